/*
 * Synthesises the phrase additively: each sample sums sine harmonics of a moving pitch, weighted
 * by their distance from three formants and shaped by a syllable envelope.
 */
#include "support/DemoVoice.h"

#include <algorithm>
#include <cmath>

namespace tundra::support
{

std::vector<float> demoVoice(double sampleRate, double seconds)
{
    struct Formant
    {
        double frequency, bandwidth, gain;
    };
    // An open "a" vowel.
    const Formant formants[] = {{750.0, 90.0, 1.0}, {1150.0, 110.0, 0.6}, {2800.0, 170.0, 0.25}};
    constexpr double pi = 3.141592653589793238;

    std::vector<float> voice((size_t) std::max(0, (int) (seconds * sampleRate)));
    double phase = 0.0;
    for (size_t i = 0; i < voice.size(); ++i)
    {
        const auto t = (double) i / sampleRate;
        // The pitch climbs every half second through 150, 162.5, 175 and 187.5 Hz, then starts
        // over after 2 s; the second factor adds a vibrato of 1.2 % either way.
        const auto pitch = 150.0 * (1.0 + 0.25 * std::floor(std::fmod(t, 2.0) / 0.5) / 3.0) *
                           (1.0 + 0.012 * std::sin(2.0 * pi * 5.5 * t));
        // Adding up increments keeps the wave continuous when the pitch jumps; whole cycles can be
        // dropped because every harmonic is a whole multiple.
        phase += pitch / sampleRate;
        phase -= std::floor(phase);

        double sample = 0.0;
        // Stopping at 0.45 of the rate keeps the harmonics below the Nyquist frequency, so none
        // alias.
        for (int harmonic = 1; harmonic * pitch < 0.45 * sampleRate && harmonic < 60; ++harmonic)
        {
            const auto frequency = harmonic * pitch;
            double weight = 0.0;
            for (const auto& f : formants)
                weight += f.gain / (1.0 + std::pow((frequency - f.frequency) / f.bandwidth, 2.0));
            sample += weight / harmonic * std::sin(2.0 * pi * harmonic * phase);
        }

        // Syllables of 0.5 s with soft attacks and releases.
        const auto syllable = std::fmod(t, 0.5) / 0.5;
        // The factor 1.1 ends the arch after about 0.45 s, leaving a short gap in which the pitch
        // changes unheard.
        const auto envelope = std::sin(pi * std::clamp(syllable * 1.1, 0.0, 1.0));
        voice[i] = (float) (0.35 * envelope * envelope * sample);
    }
    return voice;
}

} // namespace tundra::support
