#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tundra::bench
{

// A fixed number of iterations instead of a time when TUNDRA_BENCH_ITERATIONS says so, for
// counting instructions under valgrind (benchmarks/instructions).
inline void fixedIterations(benchmark::internal::Benchmark* benchmark)
{
    if (const char* iterations = std::getenv("TUNDRA_BENCH_ITERATIONS"))
        benchmark->Iterations(std::atol(iterations));
}

} // namespace tundra::bench
