#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace tundra::bench
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Two channels of the tests' voice-like signal, long enough that blocks do not repeat for a while.
const std::vector<std::vector<float>>& sourceSignal();
// The offset of the block after the one at offset: the blocks go round the signal.
size_t nextOffset(size_t offset);

// Reports time per stereo sample and the multiple of real time at 48 kHz.
void setSampleCounters(benchmark::State& state, long stereoSamples);

// Reports the fastest repetition beside the usual statistics of the repetitions.
void repeated(benchmark::internal::Benchmark* benchmark);

} // namespace tundra::bench
