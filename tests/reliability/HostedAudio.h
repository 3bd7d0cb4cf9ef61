#pragma once

#include "module/HostedModule.h"

#include <functional>
#include <utility>

namespace tundra::test
{

// A voice-like test signal: two partials under a slow swell, the same on every channel but
// for a small detune on the right, peaking near gain.
juce::AudioBuffer<float> voiceSignal(int channels, int samples, double sampleRate, float gain = 0.7f);

// Passes when every sample is finite and not subnormal; names the first offender otherwise.
::testing::AssertionResult isClean(const juce::AudioBuffer<float>& audio);

float rms(const juce::AudioBuffer<float>& audio);

// Streams the audio through the plug-in in place, each block as long as nextSize returns
// (cut at the end; zero-length blocks are passed on as such, which host::processInBlocks cannot).
void processInSizes(juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                    const std::function<int()>& nextSize);

// The plug-in's own settings (chazi, shangtou) carried inside a host's saved state, as the
// processor itself wrote them; NaN where they cannot be read.
std::pair<float, float> amountsIn(const juce::MemoryBlock& hostState);
std::pair<float, float> savedAmounts(juce::AudioPluginInstance& plugin);

// Sets both amounts from the host side and lets one short block carry them to the processor.
void setAmounts(juce::AudioPluginInstance& plugin, float chazi, float shangtou);

} // namespace tundra::test
