#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tundra::cli
{

// A short synthetic voice-like phrase: a sung vowel with vibrato, formants and syllables.
juce::AudioBuffer<float> makeDemoVoice(double sampleRate, int channels, double seconds);

} // namespace tundra::cli
