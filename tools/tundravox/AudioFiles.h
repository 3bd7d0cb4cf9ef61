#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tundra::cli
{

struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Reads a whole audio file (WAV or AIFF); false with a reason in error otherwise.
bool readAudio(const juce::File& file, Audio& audio, juce::String& error);

// Writes a 32-bit float WAV through a temporary file beside the target, so that a failed
// write never leaves a half-written file behind.
bool writeWav(const juce::File& file, const Audio& audio, juce::String& error);

// The same audio at another rate (windowed-sinc interpolation).
Audio resampled(const Audio& audio, double newRate);

// A short synthetic voice-like phrase: a sung vowel with vibrato, formants and syllables.
Audio makeDemoVoice(double sampleRate, int channels, double seconds);

} // namespace tundra::cli
