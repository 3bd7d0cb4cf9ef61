#include "BenchmarkSignal.h"
#include "FixedIterations.h"
#include "RatioReporter.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <vector>

namespace tundra::bench
{

void setSampleCounters(benchmark::State& state, long stereoSamples)
{
    using benchmark::Counter;
    state.counters["time_per_stereo_sample"] =
        Counter((double) stereoSamples, Counter::kIsRate | Counter::kInvert);
    state.counters["x_realtime"] = Counter((double) stereoSamples / sampleRate, Counter::kIsRate);
}

void repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    fixedIterations(benchmark);
}

} // namespace tundra::bench

// The machine's speed drifts from second to second, so the floor and the cases take turns at
// random, twelve times each, unless the command line says otherwise (a later flag wins).
int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::vector<char*> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=12";
    args.insert(args.begin() + 1, {interleaved, repetitions});
    int count = (int) args.size();
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    tundra::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
