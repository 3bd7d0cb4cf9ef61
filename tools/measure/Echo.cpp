#include "measure/Echo.h"

#include "measure/Fft.h"

#include <algorithm>
#include <cmath>

namespace tundra::measure
{

namespace
{
constexpr float clickLevel = 0.5f;
constexpr double directWindowMs = 5.0;

size_t peakIndex(const std::vector<double>& values, size_t from, size_t to)
{
    return (size_t) std::distance(values.begin(),
                                  std::max_element(values.begin() + (long) from, values.begin() + (long) to));
}

EchoChannel analyse(const float* samples, int count, double sampleRate)
{
    const auto analytic = analyticSignal(samples, count);
    std::vector<double> envelope(analytic.size());
    std::transform(analytic.begin(), analytic.end(), envelope.begin(),
                   [](auto value) { return std::abs(value) / clickLevel; });

    // Repeats only ever shrink, so after the direct sound the loudest moment is the first one.
    const auto msToSamples = sampleRate / 1000.0;
    const auto direct = peakIndex(envelope, 0, (size_t) (directWindowMs * msToSamples));
    const auto repeat =
        peakIndex(envelope, direct + (size_t) (directWindowMs * msToSamples), envelope.size());

    EchoChannel channel;
    channel.firstRepeatMs = (double) (repeat - direct) / msToSamples;
    const auto perMs = (size_t) std::lround(msToSamples);
    for (size_t start = 0; start + perMs <= envelope.size(); start += perMs)
    {
        const auto peak = envelope[peakIndex(envelope, start, start + perMs)];
        channel.envelopeDb.x.push_back((double) start / msToSamples);
        channel.envelopeDb.y.push_back(20.0 * std::log10(std::max(peak, 1e-6)));
    }
    return channel;
}
} // namespace

EchoResponse measureEcho(HostedRun& run, float shangtou, double seconds)
{
    run.prepare(2, 0.0f, shangtou);
    juce::AudioBuffer<float> audio(2, run.samples(seconds));
    audio.clear();
    audio.setSample(0, 0, clickLevel);
    audio.setSample(1, 0, clickLevel);
    run.process(audio);
    return {analyse(audio.getReadPointer(0), audio.getNumSamples(), run.sampleRate()),
            analyse(audio.getReadPointer(1), audio.getNumSamples(), run.sampleRate())};
}

} // namespace tundra::measure
