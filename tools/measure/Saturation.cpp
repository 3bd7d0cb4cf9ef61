/*
 * Measures level and distortion by running one sine per input level through the plug-in, skipping
 * the settling time and analysing the single frame that follows. The tone generator and the
 * harmonic sum share toneBin, which keeps the tone on an exact bin.
 */
#include "measure/Saturation.h"

#include "measure/Fft.h"
#include "measure/Signals.h"

#include <cmath>

namespace tundra::measure
{

namespace
{

int toneBin(double sampleRate)
{
    // At 48000 Hz, 1000 * 65536 / 48000 is 1365.33, so bin 1365 is used and the tone is about
    // 999.76 Hz.
    return (int) std::lround(1000.0 * saturationFrameSize / sampleRate);
}

double thdPercent(const float* samples, int fundamentalBin)
{
    Spectrum spectrum(samples, samples + saturationFrameSize);
    fft(spectrum);
    double harmonics = 0.0;
    for (int bin = 2 * fundamentalBin; bin < saturationFrameSize / 2; bin += fundamentalBin)
        harmonics += std::norm(spectrum[(size_t) bin]);
    // A ratio of two magnitudes from the same transform, so the FFT's scaling cancels out.
    return 100.0 * std::sqrt(harmonics) / std::abs(spectrum[(size_t) fundamentalBin]);
}
} // namespace

double saturationToneHz(double sampleRate)
{
    return toneBin(sampleRate) * sampleRate / saturationFrameSize;
}

std::vector<SaturationPoint> measureSaturation(HostedRun& run, float chazi,
                                               const std::vector<double>& inputLevelsDb)
{
    std::vector<SaturationPoint> points;
    const auto settle = run.samples(saturationSettleSeconds);
    for (const auto inputDb : inputLevelsDb)
    {
        // Prepared anew for each level, so no state carries over from the one before.
        run.prepare(1, chazi, 0.0f);
        auto audio = sine(settle + saturationFrameSize, saturationToneHz(run.sampleRate()), run.sampleRate(),
                          std::pow(10.0, inputDb / 20.0));
        run.process(audio);
        const auto* settled = audio.getReadPointer(0, settle);
        points.push_back(
            {inputDb, levelDb(settled, saturationFrameSize), thdPercent(settled, toneBin(run.sampleRate()))});
    }
    return points;
}

} // namespace tundra::measure
