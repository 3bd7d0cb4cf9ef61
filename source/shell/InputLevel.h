#pragma once

#include "engine/InputSamples.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace tundra
{

// The largest finite magnitude over all channels; 0 for a buffer flagged as clear.
inline float inputPeak(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    float peak = 0.0f;
    if (buffer.hasBeenCleared())
        return peak;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const float* samples = buffer.getReadPointer(ch);
        for (int i = 0; i < numSamples; ++i)
            peak = std::max(peak, std::abs(finiteOrSilence(samples[i])));
    }
    return peak;
}

// Only ever raises the shared figure; a failed exchange reloads current and the test repeats,
// so a concurrent reset by the editor is never overwritten by a lower level.
inline void raiseAtomically(std::atomic<float>& shared, float level) noexcept
{
    float current = shared.load();
    while (level > current && !shared.compare_exchange_weak(current, level))
    {
    }
}

} // namespace tundra
