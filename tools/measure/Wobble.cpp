#include "measure/Wobble.h"

#include "measure/Fft.h"
#include "measure/Signals.h"

#include <algorithm>
#include <cmath>

namespace tundra::measure
{

namespace
{
// Lead-in for the loudness follower, and a margin that keeps the analytic signal's edge
// effects out of the trace.
constexpr double leadInSeconds = 0.5, marginSeconds = 0.05;

double cyclesPerSecond(const Curve& cents)
{
    // Upward crossings of the mean, with a hysteresis of a tenth of the span against jitter.
    const auto [low, high] = std::minmax_element(cents.y.begin(), cents.y.end());
    const auto mean = 0.5 * (*low + *high), hysteresis = 0.1 * (*high - *low);
    std::vector<double> crossings;
    bool below = cents.y.front() < mean;
    for (size_t i = 0; i < cents.y.size(); ++i)
    {
        if (below && cents.y[i] > mean + hysteresis)
        {
            crossings.push_back(cents.x[i]);
            below = false;
        }
        else if (!below && cents.y[i] < mean - hysteresis)
            below = true;
    }
    if (crossings.size() < 2)
        return 0.0;
    return (double) (crossings.size() - 1) / (crossings.back() - crossings.front());
}
} // namespace

WobbleTrace measureWobble(HostedRun& run, float shangtou, double toneHz, double seconds)
{
    run.prepare(1, 0.0f, shangtou);
    const auto start = run.samples(leadInSeconds);
    const auto margin = run.samples(marginSeconds);
    auto audio = sine(start + run.samples(seconds) + margin, toneHz, run.sampleRate(), wobbleToneLevel);
    run.process(audio);

    const auto length = audio.getNumSamples() - start + margin;
    const auto analytic = analyticSignal(audio.getReadPointer(0, start - margin), length);
    const auto perMs = run.samples(0.001);
    WobbleTrace trace;
    for (int from = margin + 1; from + perMs <= length - margin; from += perMs)
    {
        // Mean frequency over the millisecond: the phase advance across it.
        double advance = 0.0;
        for (int i = from; i < from + perMs; ++i)
            advance += std::arg(analytic[(size_t) i] * std::conj(analytic[(size_t) i - 1]));
        const auto frequency = advance / (2.0 * M_PI) * run.sampleRate() / perMs;
        trace.cents.x.push_back((double) (from - margin) / run.sampleRate());
        trace.cents.y.push_back(1200.0 * std::log2(frequency / toneHz));
    }
    const auto [low, high] = std::minmax_element(trace.cents.y.begin(), trace.cents.y.end());
    trace.spanCents = *high - *low;
    trace.rateHz = cyclesPerSecond(trace.cents);
    return trace;
}

} // namespace tundra::measure
