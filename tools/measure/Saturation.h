#pragma once

#include "measure/HostedRun.h"

#include <vector>

namespace tundra::measure
{

struct SaturationPoint
{
    double inputDb = 0.0;    // sine peak, dBFS
    double outputDb = 0.0;   // output RMS + 3 dB, so a clean sine reads its peak
    double thdPercent = 0.0; // harmonics 2..Nyquist against the fundamental
};

// Output level and harmonic distortion of a steady sine near 1 kHz at each input level, once
// the loudness compensation has settled on it.
std::vector<SaturationPoint> measureSaturation(HostedRun& run, float chazi,
                                               const std::vector<double>& inputLevelsDb);

// The sine's frequency: about 1 kHz, a whole number of cycles per analysis frame so that the
// harmonics fall exactly on bins and no window is needed.
double saturationToneHz(double sampleRate);

inline constexpr double saturationSettleSeconds = 2.0;
inline constexpr int saturationFrameSize = 65536;

} // namespace tundra::measure
