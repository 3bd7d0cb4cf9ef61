/*
 * Sums six harmonics of a pitch wandering between 140 and 220 Hz, gates them into bursts and adds
 * faint noise; the seed changes only the noise, not the tone.
 */
#include "support/VoiceLikeSignal.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tundra::support
{

std::vector<float> voiceLikeSignal(int numSamples, double sampleRate, std::uint32_t seed)
{
    constexpr double pi = 3.14159265358979323846;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> signal((size_t) std::max(0, numSamples));
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const double pitch = 180.0 + 40.0 * std::sin(2.0 * pi * 0.7 * t);
        phase += pitch / sampleRate;
        // The negative half of each cycle becomes 0, leaving only the noise between bursts.
        const double syllable = std::max(0.0, std::sin(2.0 * pi * 3.1 * t));
        double tone = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            tone += std::sin(2.0 * pi * harmonic * phase) / harmonic;
        // The last 0.4 s of every 2 s are exactly 0 and draw no noise from the generator.
        const bool silent = std::fmod(t, 2.0) > 1.6;
        signal[(size_t) i] =
            silent ? 0.0f : (float) (1.1 * syllable * syllable * tone) + 0.01f * noise(random);
    }
    return signal;
}

} // namespace tundra::support
