#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace tundra::bench
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Two channels of the tests' voice-like signal, long enough that blocks do not repeat for a while.
const std::vector<std::vector<float>>& sourceSignal();

// Reports time per stereo sample and the multiple of real time at 48 kHz.
void setSampleCounters(benchmark::State& state, long stereoSamples);

// Reports the fastest repetition beside the usual statistics of the repetitions.
void repeated(benchmark::internal::Benchmark* benchmark);

} // namespace tundra::bench
