#pragma once

#include "engine/InputSamples.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tundra
{

// The largest finite magnitude over all channels; 0 for a buffer flagged as clear. Four running
// maxima take four samples a step: every magnitude is a number of at least +0, never NaN, so the
// order in which they meet cannot change the largest.
inline float inputPeak(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    using Four = float __attribute__((vector_size(16)));
    using FourBits = std::int32_t __attribute__((vector_size(16)));

    float peak = 0.0f;
    if (buffer.hasBeenCleared())
        return peak;
    Four peaks{};
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const float* samples = buffer.getReadPointer(ch);
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
        {
            Four x;
            std::memcpy(&x, samples + i, sizeof x);
            // The sign bit cleared; NaN and infinity fail the test and count as silence.
            const Four magnitude = (Four) ((FourBits) x & 0x7fffffff);
            const Four finite = magnitude <= std::numeric_limits<float>::max() ? magnitude : Four{};
            peaks = peaks < finite ? finite : peaks;
        }
        for (; i < numSamples; ++i)
            peak = std::max(peak, std::abs(finiteOrSilence(samples[i])));
    }
    return std::max({peak, peaks[0], peaks[1], peaks[2], peaks[3]});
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
