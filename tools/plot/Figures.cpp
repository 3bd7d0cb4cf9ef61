/*
 * Turns measurements of the hosted plug-in into Figure descriptions, which drawFigure can paint
 * later. Each function runs one measurement per setting through the HostedRun it is given, wraps
 * the resulting curves as Series with a colour and label, and puts them on panels with fixed axis
 * ranges. Captions are built from the measure constants and the run's sample rate, so those parts
 * of the text follow a change there. Axis limits, marker delays and some settings named in the
 * captions are literals here and must be kept in step by hand.
 */
#include "plot/Figures.h"

#include "editor/painters/Palette.h"
#include "measure/Echo.h"
#include "measure/Saturation.h"
#include "measure/Voicing.h"
#include "measure/Wobble.h"

#include <cmath>

namespace tundra::plot
{

namespace
{
juce::String rateText(const measure::HostedRun& run)
{
    return juce::String(run.sampleRate() / 1000.0, 1) + " kHz";
}

// Drops any fraction: 50.0 reads as "chazi 50", and 12.5 would read as 12.
juce::String amountLabel(const char* name, float value)
{
    return juce::String(name) + " " + juce::String((int) value);
}

// Takes a linear amplitude, not decibels: 0.5 gives -6.02 and reads "-6 dBFS". It must be above
// zero, as the logarithm of 0 is not finite.
juce::String dbfs(double level)
{
    return juce::String(juce::roundToInt(20.0 * std::log10(level))) + " dBFS";
}

// Starts a little before zero, so that what happens at zero is not hidden by the frame.
Axis timeAxis(const juce::String& title, double hi, double step, int decimals)
{
    // For hi = 800 the axis starts at -10, but the ticks still start at 0.
    return {title, -hi / 80.0, hi, false, linearTicks(0.0, hi, step, decimals)};
}
} // namespace

Figure voicingFigure(measure::HostedRun& run)
{
    const std::pair<float, juce::Colour> amounts[] = {{0.0f, palette::ink.withAlpha(0.55f)},
                                                      {25.0f, palette::leafGreen},
                                                      {50.0f, palette::spinnerYellow.darker(0.25f)},
                                                      {75.0f, palette::knobHighlight.withAlpha(0.65f)},
                                                      {100.0f, palette::ruleRed}};
    // The empty braces are the series, filled below, and the markers, which this figure does
    // without. The legend keeps its default corner, top right.
    Panel panel{{"Frequency (Hz)", 20.0, 20000.0, true, decadeTicks(20.0, 20000.0)},
                {"Gain re 500 Hz (dB)", -15.0, 15.0, false, linearTicks(-15.0, 15.0, 3.0)},
                {},
                {}};
    // The two ends of the range stand out by line style: chazi 0 is dashed and chazi 100 is
    // thicker.
    for (const auto& [chazi, colour] : amounts)
        panel.series.push_back({amountLabel("chazi", chazi), measure::measureVoicing(run, chazi), colour,
                                chazi >= 100.0f ? 3.0f : 2.2f, chazi <= 0.0f, false});
    return {"Chazi voicing: small-signal frequency response",
            "White noise at " + juce::String(measure::voicingNoiseDbfs) + " dBFS RMS, " +
                juce::String(measure::voicingSettleSeconds) +
                " s to settle the loudness compensation, H = Sxy/Sxx over " +
                juce::String(measure::voicingAnalysisSeconds) + " s (Hann, " +
                juce::String(measure::voicingFrameSize) + "), normalised at 500 Hz; " + rateText(run),
            {panel}};
}

Figure saturationFigure(measure::HostedRun& run)
{
    const std::pair<float, juce::Colour> amounts[] = {{50.0f, palette::spinnerYellow.darker(0.25f)},
                                                      {100.0f, palette::ruleRed}};
    std::vector<double> levels;
    // Gives 21 levels, from -60 to 0 in steps of 3.
    for (int db = -60; db <= 0; db += 3)
        levels.push_back(db);

    // The dashed diagonal from (-60, -60) to (0, 0) is where output equals input; a point above it
    // was made louder, one below it quieter.
    Panel level{
        {"Input level (dBFS, sine peak)", -60.0, 0.0, false, linearTicks(-60.0, 0.0, 6.0)},
        {"Output level (dBFS)", -60.0, 6.0, false, linearTicks(-60.0, 6.0, 6.0)},
        {{"unchanged level", {{-60.0, 0.0}, {-60.0, 0.0}}, palette::ink.withAlpha(0.5f), 1.5f, true, false}},
        {}};
    Panel distortion{{"Input level (dBFS, sine peak)", -60.0, 0.0, false, linearTicks(-60.0, 0.0, 6.0)},
                     {"THD (%)", 0.01, 100.0, true, decadeTicks(0.01, 100.0)},
                     {},
                     {}};
    // The diagonal runs from bottom left to top right, which leaves this corner clear of it.
    level.legendCorner = juce::Justification::topLeft;
    distortion.legendCorner = juce::Justification::bottomRight;
    for (const auto& [chazi, colour] : amounts)
    {
        measure::Curve output, thd;
        // One sweep feeds both panels, so the level and distortion curves share their x values and
        // come from the same run.
        for (const auto& point : measure::measureSaturation(run, chazi, levels))
        {
            output.x.push_back(point.inputDb);
            output.y.push_back(point.outputDb);
            thd.x.push_back(point.inputDb);
            // The axis is logarithmic, so a THD of 0 would have no finite position, and drawSeries
            // would not skip it because 0 itself is finite. Clamping to the axis limits draws it
            // on the bottom edge, and 250 % on the top edge.
            thd.y.push_back(juce::jlimit(0.01, 100.0, point.thdPercent));
        }
        level.series.push_back({amountLabel("chazi", chazi), output, colour, 2.5f, false, true});
        distortion.series.push_back({amountLabel("chazi", chazi), thd, colour, 2.5f, false, true});
    }
    return {"Chazi saturation: level and distortion after the loudness compensation settles",
            "Steady " + juce::String(measure::saturationToneHz(run.sampleRate()), 1) + " Hz sine, measured " +
                juce::String(measure::saturationSettleSeconds) + " s after it starts over " +
                juce::String(measure::saturationFrameSize) + " samples; THD from harmonics 2 to Nyquist; " +
                rateText(run),
            {level, distortion}};
}

Figure echoFigure(measure::HostedRun& run)
{
    // The stronger echo first, so the weaker one stays visible on top of it.
    const std::pair<float, juce::Colour> amounts[] = {{100.0f, palette::ruleRed},
                                                      {50.0f, palette::leafGreen}};
    const std::pair<const char*, double> sides[] = {{"Left", 133.0}, {"Right", 151.0}};
    // Measured once per amount, ahead of the loop over the sides, since each response holds both
    // channels. The order matches amounts, and the index i below relies on that.
    std::vector<measure::EchoResponse> responses;
    for (const auto& amount : amounts)
        responses.push_back(measure::measureEcho(run, amount.first));

    Figure figure{"Shangtou echo: impulse response envelope", {}, {}};
    juce::StringArray repeats;
    for (size_t side = 0; side < 2; ++side)
    {
        const auto [name, delayMs] = sides[side];
        Panel panel{timeAxis(juce::String(name) + " channel: time after the click (ms)", 800.0, 50.0, 0),
                    {"Sample peak re click (dB)", -100.0, 0.0, false, linearTicks(-100.0, 0.0, 10.0)},
                    {},
                    {}};
        // Marks each multiple of the delay: 133, 266, 399, 532 and 665 on the left. The limit of
        // 790 leaves out 798, whose label would have no room before the right edge at 800.
        for (int n = 1; n * delayMs < 790.0; ++n)
            panel.markers.push_back({n * delayMs, juce::String(juce::roundToInt(n * delayMs)) + " ms"});
        juce::StringArray found;
        for (size_t i = 0; i < responses.size(); ++i)
        {
            const auto& channel = side == 0 ? responses[i].left : responses[i].right;
            panel.series.push_back({amountLabel("shangtou", amounts[i].first), channel.envelopeDb,
                                    amounts[i].second, 2.0f, false, false});
            // Values are collected in the order of amounts, and the caption spells that order out
            // as "100 / 50". Reordering amounts means changing that text too.
            found.add(juce::String(channel.firstRepeatMs, 1));
        }
        repeats.add(juce::String(name).toLowerCase() + " " + found.joinIntoString(" / ") + " ms");
        figure.panels.push_back(panel);
    }
    // Filled in last because the first repeats are known only after both sides are done.
    figure.caption = "Stereo click of " + dbfs(measure::echoClickLevel) +
                     " at chazi 0, sample peak per ms; first repeat after the direct sound at "
                     "shangtou 100 / 50: " +
                     repeats.joinIntoString(", ") + "; " + rateText(run);
    return figure;
}

Figure wobbleFigure(measure::HostedRun& run)
{
    // Far above the echo's band-pass, so that its repeats do not blur the pitch.
    constexpr double toneHz = 8000.0;
    const std::pair<float, juce::Colour> amounts[] = {{50.0f, palette::leafGreen},
                                                      {100.0f, palette::ruleRed}};
    Panel panel{timeAxis("Time (s)", 3.0, 0.25, 2),
                {"Pitch deviation (cents)", -150.0, 150.0, false, linearTicks(-150.0, 150.0, 25.0)},
                {},
                {}};
    juce::StringArray findings;
    for (const auto& [shangtou, colour] : amounts)
    {
        // One trace supplies both the curve and the rate and peak-to-peak span quoted in the
        // caption.
        const auto trace = measure::measureWobble(run, shangtou, toneHz);
        panel.series.push_back({amountLabel("shangtou", shangtou), trace.cents, colour, 2.0f, false, false});
        findings.add(amountLabel("shangtou", shangtou) + ": " + juce::String(trace.rateHz, 2) + " Hz, " +
                     juce::String(juce::roundToInt(trace.spanCents)) + " cents p-p");
    }
    return {"Shangtou wobble: pitch of a steady tone",
            juce::String(toneHz, 0) + " Hz tone at " + dbfs(measure::wobbleToneLevel) +
                ", chazi 0, instantaneous frequency per ms from the analytic "
                "signal; " +
                findings.joinIntoString("; ") + "; " + rateText(run),
            {panel}};
}

} // namespace tundra::plot
