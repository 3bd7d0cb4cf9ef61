/*
 * Passes double-precision spectra through a single-precision FFT, and builds the analytic signal
 * from a forward transform, a one-sided spectrum and the inverse.
 */
#include "measure/Fft.h"

#include <juce_dsp/juce_dsp.h>

namespace tundra::measure
{

void fft(Spectrum& data, bool inverse)
{
    const juce::dsp::FFT transform(juce::roundToInt(std::log2((double) data.size())));
    jassert((size_t) transform.getSize() == data.size());
    std::vector<juce::dsp::Complex<float>> in(data.begin(), data.end()), out(data.size());
    transform.perform(in.data(), out.data(), inverse);
    std::copy(out.begin(), out.end(), data.begin());
}

Spectrum analyticSignal(const float* samples, int count)
{
    // Rounds up to the power of two that fft needs: 1000 samples give 1024, whose last 24 stay
    // zero and are cut off again at the end.
    size_t size = 1;
    while (size < (size_t) count)
        size <<= 1;
    Spectrum data(size);
    for (int i = 0; i < count; ++i)
        data[(size_t) i] = samples[i];

    // Keep DC and Nyquist, double the positive frequencies, drop the negative ones.
    fft(data);
    for (size_t k = 1; k < size / 2; ++k)
        data[k] *= 2.0;
    for (size_t k = size / 2 + 1; k < size; ++k)
        data[k] = 0.0;
    fft(data, true);
    data.resize((size_t) count);
    return data;
}

} // namespace tundra::measure
