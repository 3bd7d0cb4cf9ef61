/*
 * Builds the phrase by adding harmonics of a stepping pitch, each weighted by three resonance
 * curves, then shapes the sum with a half-second envelope. Only the first channel is computed, so
 * at least one is needed; the others are copies of it.
 */
#include "tundravox/audio/DemoVoice.h"

namespace tundra::cli
{

juce::AudioBuffer<float> makeDemoVoice(double sampleRate, int channels, double seconds)
{
    struct Formant
    {
        double frequency, bandwidth, gain;
    };
    // An open "a" vowel.
    const Formant formants[] = {{750.0, 90.0, 1.0}, {1150.0, 110.0, 0.6}, {2800.0, 170.0, 0.25}};

    const auto length = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> audio(channels, length);
    auto* left = audio.getWritePointer(0);

    double phase = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        // The pitch climbs a step each half second and starts over every 2 s: 150, 162.5, 175,
        // then 187.5 Hz, with 1.2 % vibrato either way.
        const auto pitch = 150.0 * (1.0 + 0.25 * std::floor(std::fmod(t, 2.0) / 0.5) / 3.0) *
                           (1.0 + 0.012 * std::sin(2.0 * juce::MathConstants<double>::pi * 5.5 * t));
        // Phase is summed in cycles, since working it out from t would make it jump whenever the
        // pitch changes. Dropping whole cycles is inaudible because harmonics are whole multiples.
        phase += pitch / sampleRate;
        phase -= std::floor(phase);

        double sample = 0.0;
        // Stops short of half the sample rate, where harmonics would alias.
        for (int harmonic = 1; harmonic * pitch < 0.45 * sampleRate && harmonic < 60; ++harmonic)
        {
            const auto frequency = harmonic * pitch;
            double weight = 0.0;
            for (const auto& f : formants)
                weight += f.gain / (1.0 + std::pow((frequency - f.frequency) / f.bandwidth, 2.0));
            sample += weight / harmonic * std::sin(2.0 * juce::MathConstants<double>::pi * harmonic * phase);
        }

        // Syllables of 0.5 s with soft attacks and releases.
        const auto syllable = std::fmod(t, 0.5) / 0.5;
        // The factor 1.1 ends the arch early, leaving about 45 ms of silence between syllables.
        const auto envelope =
            std::sin(juce::MathConstants<double>::pi * juce::jlimit(0.0, 1.0, syllable * 1.1));
        left[i] = (float) (0.35 * envelope * envelope * sample);
    }
    for (int channel = 1; channel < channels; ++channel)
        audio.copyFrom(channel, 0, audio, 0, 0, length);
    return audio;
}

} // namespace tundra::cli
