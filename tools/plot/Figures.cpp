#include "plot/Figures.h"

#include "measure/Echo.h"
#include "measure/Saturation.h"
#include "measure/Voicing.h"
#include "measure/Wobble.h"
#include "plot/Palette.h"

namespace tundra::plot
{

namespace
{
juce::String rateText(const measure::HostedRun& run)
{
    return juce::String(run.sampleRate() / 1000.0, 1) + " kHz";
}

juce::String amountLabel(const char* name, float value)
{
    return juce::String(name) + " " + juce::String((int) value);
}

Axis timeAxis(const juce::String& title, double hi, double step, int decimals)
{
    return {title, 0.0, hi, false, linearTicks(0.0, hi, step, decimals)};
}
} // namespace

Figure voicingFigure(measure::HostedRun& run)
{
    const std::pair<float, juce::Colour> amounts[] = {{0.0f, palette::ink.withAlpha(0.55f)},
                                                      {25.0f, palette::green},
                                                      {50.0f, palette::gold.darker(0.25f)},
                                                      {75.0f, palette::brightRed.withAlpha(0.65f)},
                                                      {100.0f, palette::red}};
    Panel panel{{"Frequency (Hz)", 20.0, 20000.0, true, decadeTicks(20.0, 20000.0)},
                {"Gain re 500 Hz (dB)", -15.0, 15.0, false, linearTicks(-15.0, 15.0, 3.0)},
                {},
                {}};
    for (const auto& [chazi, colour] : amounts)
        panel.series.push_back({amountLabel("chazi", chazi), measure::measureVoicing(run, chazi), colour,
                                chazi >= 100.0f ? 3.0f : 2.2f, chazi <= 0.0f, false});
    return {"Chazi voicing: small-signal frequency response",
            "White noise at -40 dBFS RMS, 2 s to settle the loudness compensation, H = Sxy/Sxx over 16 s "
            "(Hann, 16384), normalised at 500 Hz; " +
                rateText(run),
            {panel}};
}

Figure saturationFigure(measure::HostedRun& run)
{
    const std::pair<float, juce::Colour> amounts[] = {{50.0f, palette::gold.darker(0.25f)},
                                                      {100.0f, palette::red}};
    std::vector<double> levels;
    for (int db = -60; db <= 0; db += 3)
        levels.push_back(db);

    Panel level{
        {"Input level (dBFS, sine peak)", -60.0, 0.0, false, linearTicks(-60.0, 0.0, 6.0)},
        {"Output level (dBFS)", -60.0, 6.0, false, linearTicks(-60.0, 6.0, 6.0)},
        {{"unchanged level", {{-60.0, 0.0}, {-60.0, 0.0}}, palette::ink.withAlpha(0.5f), 1.5f, true, false}},
        {}};
    Panel distortion{{"Input level (dBFS, sine peak)", -60.0, 0.0, false, linearTicks(-60.0, 0.0, 6.0)},
                     {"THD (%)", 0.01, 100.0, true, decadeTicks(0.01, 100.0)},
                     {},
                     {}};
    for (const auto& [chazi, colour] : amounts)
    {
        measure::Curve output, thd;
        for (const auto& point : measure::measureSaturation(run, chazi, levels))
        {
            output.x.push_back(point.inputDb);
            output.y.push_back(point.outputDb);
            thd.x.push_back(point.inputDb);
            thd.y.push_back(juce::jlimit(0.01, 100.0, point.thdPercent));
        }
        level.series.push_back({amountLabel("chazi", chazi), output, colour, 2.5f, false, true});
        distortion.series.push_back({amountLabel("chazi", chazi), thd, colour, 2.5f, false, true});
    }
    return {
        "Chazi saturation: level and distortion after the loudness compensation settles",
        "Steady " + juce::String(measure::saturationToneHz(run.sampleRate()), 1) +
            " Hz sine, measured 2 s after it starts over 65536 samples; THD from harmonics 2 to Nyquist; " +
            rateText(run),
        {level, distortion}};
}

Figure echoFigure(measure::HostedRun& run)
{
    const std::pair<float, juce::Colour> amounts[] = {{50.0f, palette::green}, {100.0f, palette::red}};
    const std::pair<const char*, double> sides[] = {{"Left", 133.0}, {"Right", 151.0}};
    std::vector<measure::EchoResponse> responses;
    for (const auto& amount : amounts)
        responses.push_back(measure::measureEcho(run, amount.first));

    Figure figure{"Shangtou echo: impulse response envelope", {}, {}};
    juce::StringArray repeats;
    for (size_t side = 0; side < 2; ++side)
    {
        Panel panel{
            timeAxis(juce::String(sides[side].first) + " channel: time after the click (ms)", 800.0, 50.0, 0),
            {"Envelope re click (dB)", -100.0, 0.0, false, linearTicks(-100.0, 0.0, 10.0)},
            {},
            {}};
        for (int n = 1; n * sides[side].second < 800.0; ++n)
            panel.markers.push_back(
                {n * sides[side].second, juce::String((int) (n * sides[side].second)) + " ms"});
        for (size_t i = 0; i < responses.size(); ++i)
        {
            const auto& channel = side == 0 ? responses[i].left : responses[i].right;
            panel.series.push_back({amountLabel("shangtou", amounts[i].first), channel.envelopeDb,
                                    amounts[i].second, 2.0f, false, false});
            repeats.add(juce::String(sides[side].first) + " " + juce::String(channel.firstRepeatMs, 1));
        }
        figure.panels.push_back(panel);
    }
    figure.caption =
        "Stereo click of -6 dBFS at chazi 0, analytic envelope, peak per ms; first repeat (ms, 50/100): " +
        repeats.joinIntoString(", ") + "; " + rateText(run);
    return figure;
}

Figure wobbleFigure(measure::HostedRun& run)
{
    constexpr double toneHz = 1000.0;
    const std::pair<float, juce::Colour> amounts[] = {{50.0f, palette::green}, {100.0f, palette::red}};
    Panel panel{timeAxis("Time (s)", 3.0, 0.25, 2),
                {"Pitch deviation (cents)", -150.0, 150.0, false, linearTicks(-150.0, 150.0, 25.0)},
                {},
                {}};
    juce::StringArray findings;
    for (const auto& [shangtou, colour] : amounts)
    {
        const auto trace = measure::measureWobble(run, shangtou, toneHz);
        panel.series.push_back({amountLabel("shangtou", shangtou), trace.cents, colour, 2.0f, false, false});
        findings.add(amountLabel("shangtou", shangtou) + ": " + juce::String(trace.rateHz, 2) + " Hz, " +
                     juce::String(trace.spanCents, 0) + " cents peak to peak");
    }
    return {"Shangtou wobble: pitch of a steady tone",
            juce::String(toneHz, 0) +
                " Hz tone at -12 dBFS, chazi 0, instantaneous frequency per ms from the analytic "
                "signal; " +
                findings.joinIntoString("; ") + "; " + rateText(run),
            {panel}};
}

} // namespace tundra::plot
