#include "measure/Echo.h"

#include "measure/Fft.h"

#include <algorithm>
#include <cmath>

namespace tundra::measure
{

namespace
{
constexpr double directWindowMs = 5.0;

size_t peakIndex(const std::vector<double>& values, size_t from, size_t to)
{
    return (size_t) std::distance(values.begin(),
                                  std::max_element(values.begin() + (long) from, values.begin() + (long) to));
}

EchoChannel analyse(const float* samples, int count, double sampleRate)
{
    // Timing from the analytic envelope, whose peak does not depend on where the ringing of
    // the echo's band-pass crosses zero.
    const auto analytic = analyticSignal(samples, count);
    std::vector<double> envelope(analytic.size());
    std::transform(analytic.begin(), analytic.end(), envelope.begin(),
                   [](auto value) { return std::abs(value); });

    // Repeats only ever shrink, so after the direct sound the loudest moment is the first one.
    const auto msToSamples = sampleRate / 1000.0;
    const auto window = (size_t) (directWindowMs * msToSamples);
    const auto direct = peakIndex(envelope, 0, window);
    const auto repeat = peakIndex(envelope, direct + window, envelope.size());

    // The picture shows sample peaks: the analytic envelope of a lone click has long tails.
    EchoChannel channel;
    channel.firstRepeatMs = (double) (repeat - direct) / msToSamples;
    const auto perMs = (int) std::lround(msToSamples);
    for (int start = 0; start + perMs <= count; start += perMs)
    {
        const auto peak = juce::FloatVectorOperations::findMaximum(samples + start, perMs);
        const auto trough = juce::FloatVectorOperations::findMinimum(samples + start, perMs);
        const auto magnitude = juce::jmax(peak, -trough) / echoClickLevel;
        channel.envelopeDb.x.push_back(start / msToSamples);
        channel.envelopeDb.y.push_back(20.0 * std::log10(juce::jmax(magnitude, 1.0e-6f)));
    }
    return channel;
}
} // namespace

EchoResponse measureEcho(HostedRun& run, float shangtou, double seconds)
{
    run.prepare(2, 0.0f, shangtou);
    juce::AudioBuffer<float> audio(2, run.samples(seconds));
    audio.clear();
    audio.setSample(0, 0, echoClickLevel);
    audio.setSample(1, 0, echoClickLevel);
    run.process(audio);
    return {analyse(audio.getReadPointer(0), audio.getNumSamples(), run.sampleRate()),
            analyse(audio.getReadPointer(1), audio.getNumSamples(), run.sampleRate())};
}

} // namespace tundra::measure
