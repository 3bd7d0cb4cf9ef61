#pragma once

#include <vector>

namespace tundra::support
{

// A short synthetic voice-like phrase: a sung vowel with vibrato, formants and syllables, one
// channel of `seconds` at the rate. What the host program's --demo and the web page play.
std::vector<float> demoVoice(double sampleRate, double seconds);

} // namespace tundra::support
