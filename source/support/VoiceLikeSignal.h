#pragma once

#include <cstdint>
#include <vector>

namespace tundra::support
{

// The voice-like signal the tests and the benchmarks feed the engine: a wandering harmonic tone
// with syllable-like bursts, peaks above the soft-clip threshold and stretches of near silence.
// Deterministic for a given seed, and different for different seeds, so that channels differ.
// The demo voice is not used for this: it is made to be listened to, and has neither the
// silences nor the seeds.
std::vector<float> voiceLikeSignal(int numSamples, double sampleRate, std::uint32_t seed);

} // namespace tundra::support
