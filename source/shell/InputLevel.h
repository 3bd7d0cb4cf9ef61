#pragma once

#include "engine/InputSamples.h"
#include "engine/VectorExtensions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tundra
{

#if TUNDRA_VECTOR_EXTENSIONS
// Raises peak to the largest finite magnitude among the first samples, four a step with four
// running maxima: every magnitude is a number of at least +0, never NaN, so the order in which
// they meet cannot change the largest. Returns how many samples it took.
inline int raiseToPeakByFours(float& peak, const float* samples, int numSamples) noexcept
{
    using Four = float __attribute__((vector_size(16)));
    using FourBits = std::int32_t __attribute__((vector_size(16)));

    Four peaks{};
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
    peak = std::max({peak, peaks[0], peaks[1], peaks[2], peaks[3]});
    return i;
}
#else
// Without vector extensions the sample-by-sample loop takes them all.
inline int raiseToPeakByFours(float&, const float*, int) noexcept
{
    return 0;
}
#endif

// The largest finite magnitude over all channels; 0 for a buffer flagged as clear.
inline float inputPeak(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    float peak = 0.0f;
    if (buffer.hasBeenCleared())
        return peak;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const float* samples = buffer.getReadPointer(ch);
        for (int i = raiseToPeakByFours(peak, samples, numSamples); i < numSamples; ++i)
            peak = std::max(peak, std::abs(finiteOrSilence(samples[i])));
    }
    return peak;
}

// A peak in dBFS, with -120 dBFS for silence.
inline float peakLevelDb(float peak) noexcept
{
    return 20.0f * std::log10(std::max(peak, 0.000001f));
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
