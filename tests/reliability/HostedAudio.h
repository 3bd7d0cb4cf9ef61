#pragma once

#include "module/HostedModule.h"
#include "support/BlockStream.h"

#include <utility>

namespace tundra::test
{

// The voice-like test signal, a different seed on each channel.
juce::AudioBuffer<float> voiceSignal(int channels, int samples, double sampleRate);

// Passes when every sample is finite and not subnormal; names the first offender otherwise.
::testing::AssertionResult isClean(const juce::AudioBuffer<float>& audio);

float rms(const juce::AudioBuffer<float>& audio);

// The plug-in's own settings (chazi, shangtou) carried inside a host's saved state, as the
// processor itself wrote them; NaN where they cannot be read.
std::pair<float, float> amountsIn(const juce::MemoryBlock& hostState);
// The same in the bytes the component's getState writes.
std::pair<float, float> amountsInComponentState(const void* data, size_t size);
std::pair<float, float> savedAmounts(juce::AudioPluginInstance& plugin);

// Sets both amounts from the host side and lets one short block carry them to the processor.
void setAmounts(juce::AudioPluginInstance& plugin, float chazi, float shangtou);

} // namespace tundra::test
