#pragma once

#include <complex>
#include <vector>

namespace tundra::measure
{

using Spectrum = std::vector<std::complex<double>>;

// In-place transform by JUCE's FFT, in single precision like the audio it measures; the size
// must be a power of two. The inverse is scaled by 1/N.
void fft(Spectrum& data, bool inverse = false);

// The analytic signal of a real record (the record plus j times its Hilbert transform), so
// that its magnitude is the envelope and its phase steps give the instantaneous frequency.
Spectrum analyticSignal(const float* samples, int count);

} // namespace tundra::measure
