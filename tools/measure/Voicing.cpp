/*
 * Estimates the frequency response by comparing noise before and after the plug-in. Both signals
 * are cut into windowed frames at the same positions, and their spectra are summed over the frames
 * before the division that gives the gain per bin.
 */
#include "measure/Voicing.h"

#include "measure/Fft.h"
#include "measure/Signals.h"

#include <cmath>

namespace tundra::measure
{

namespace
{

Spectrum windowedFrame(const float* samples, const std::vector<double>& window)
{
    Spectrum frame(window.size());
    for (size_t i = 0; i < window.size(); ++i)
        frame[i] = samples[i] * window[i];
    fft(frame);
    return frame;
}
} // namespace

Curve measureVoicing(HostedRun& run, float chazi)
{
    run.prepare(1, chazi, 0.0f);
    const auto settle = run.samples(voicingSettleSeconds);
    const auto input =
        gaussianNoise(settle + run.samples(voicingAnalysisSeconds), std::pow(10.0, voicingNoiseDbfs / 20.0));
    // The plug-in works in place, so the input is kept apart for the comparison.
    auto output = input;
    run.process(output);

    // Welch averaging over Hann frames with half overlap: H = Sxy / Sxx.
    std::vector<double> window(voicingFrameSize);
    for (int i = 0; i < voicingFrameSize; ++i)
        window[(size_t) i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / voicingFrameSize);
    Spectrum cross(voicingFrameSize / 2);
    std::vector<double> power(voicingFrameSize / 2);
    // At 48000 Hz the 60 s of analysis hold 350 of these half-overlapping frames.
    for (int start = settle; start + voicingFrameSize <= input.getNumSamples(); start += voicingFrameSize / 2)
    {
        const auto x = windowedFrame(input.getReadPointer(0, start), window);
        const auto y = windowedFrame(output.getReadPointer(0, start), window);
        for (size_t k = 0; k < cross.size(); ++k)
        {
            // Summed as complex numbers, so output that is unrelated to the input tends to average
            // out instead of adding to the gain.
            cross[k] += std::conj(x[k]) * y[k];
            power[k] += std::norm(x[k]);
        }
    }

    Curve response;
    const auto binHz = run.sampleRate() / voicingFrameSize;
    for (size_t k = 1; k < cross.size(); ++k)
    {
        // At 48000 Hz a bin is about 2.93 Hz wide, so bins 1 to 6 fall below 20 Hz and are
        // dropped.
        const auto frequency = (double) k * binHz;
        if (frequency < 20.0 || frequency > 20000.0)
            continue;
        response.x.push_back(frequency);
        response.y.push_back(20.0 * std::log10(std::abs(cross[k]) / power[k]));
    }
    const auto reference = valueAt(response, 500.0);
    for (auto& gain : response.y)
        gain -= reference;
    return response;
}

} // namespace tundra::measure
