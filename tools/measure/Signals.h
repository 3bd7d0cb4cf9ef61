#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tundra::measure
{

// Mono test signals, repeatable from run to run.
juce::AudioBuffer<float> gaussianNoise(int length, double rms);
juce::AudioBuffer<float> sine(int length, double frequency, double sampleRate, double amplitude);

// Level in dB of a full-scale sine's RMS (so a sine's level is its peak in dBFS).
double levelDb(const float* samples, int count);

} // namespace tundra::measure
