#include "BenchmarkSignal.h"
#include "RatioReporter.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>

namespace tundra::bench
{

const std::vector<std::vector<float>>& sourceSignal()
{
    static const auto signal = []
    {
        const int length = (int) sampleRate * 4;
        std::vector<std::vector<float>> channels(2, std::vector<float>((size_t) length));
        for (int i = 0; i < length; ++i)
        {
            const double t = i / sampleRate;
            const double syllable = std::max(0.0, std::sin(2.0 * M_PI * 3.1 * t));
            double tone = 0.0;
            for (int harmonic = 1; harmonic <= 6; ++harmonic)
                tone += std::sin(2.0 * M_PI * 190.0 * harmonic * t) / harmonic;
            channels[0][(size_t) i] = (float) (0.6 * syllable * tone);
            channels[1][(size_t) i] = (float) (0.5 * syllable * tone * std::cos(2.0 * M_PI * 0.3 * t));
        }
        return channels;
    }();
    return signal;
}

void setSampleCounters(benchmark::State& state, long stereoSamples)
{
    using benchmark::Counter;
    state.counters["time_per_stereo_sample"] =
        Counter((double) stereoSamples, Counter::kIsRate | Counter::kInvert);
    state.counters["x_realtime"] = Counter((double) stereoSamples / sampleRate, Counter::kIsRate);
}

void repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(7)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

} // namespace tundra::bench

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    tundra::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
