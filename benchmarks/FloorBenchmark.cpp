#include "BenchmarkSignal.h"
#include "RecordedCalls.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>

namespace tundra::bench
{
namespace
{

struct Integrators
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// Everything the floor reads and writes, in one page-aligned block: its place relative to
// the source signal is then the same in every process.
struct alignas(4096) FloorData
{
    float work[2][blockSize] = {};
    Integrators filters[2][4];
    float power = 1e-3f;
    float results = 0.0f;
};

// The per-sample work no implementation of the effect can avoid at full settings: four filter
// steps per channel and one square root per stereo sample, and the library calls the engine
// makes, with the very arguments it passes them on the benchmark signal (tundra_floor_recorder
// records them from the engine at build time): the time of tanh, log10 and sin depends on their
// arguments, so a floor fed with the signal's own values would move whenever the signal does,
// and the engine not. It runs in the engine's floating-point mode: with denormals on, the
// filters' memories sink into subnormal limit cycles in the source's pauses and the floor times
// those instead.
void floorOfPerSampleCalls(benchmark::State& state)
{
    static const auto calls = readRecordedCalls(TUNDRA_FLOOR_CALLS);
    if (calls.blocks() == 0)
    {
        state.SkipWithError("the engine's recorded calls are missing: build tundra_floor_calls");
        return;
    }
    const auto& source = sourceSignal();
    const auto data = std::make_unique<FloorData>();
    auto& d = *data;
    const float a1 = 0.9f, a2 = 0.05f, a3 = 0.003f;
    size_t offset = 0;
    size_t block = 0;
    long samples = 0;

    for (auto _ : state)
    {
        const juce::ScopedNoDenormals noDenormals;
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n(source[(size_t) ch].begin() + (long) offset, blockSize, d.work[ch]);
        offset = nextOffset(offset);

        for (int i = 0; i < blockSize; ++i)
        {
            float sum = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
            {
                float x = d.work[ch][i];
                for (auto& f : d.filters[ch])
                {
                    const float v3 = x - f.s2;
                    const float v1 = a1 * f.s1 + a2 * v3;
                    const float v2 = f.s2 + a2 * f.s1 + a3 * v3;
                    f.s1 = 2.0f * v1 - f.s1;
                    f.s2 = 2.0f * v2 - f.s2;
                    x = x + 0.3f * v1 + 0.2f * v2;
                }
                sum += x * x;
                d.work[ch][i] = x;
            }
            d.power = sum + (d.power - sum) * 0.999f;
            d.work[0][i] *= std::sqrt(1e-3f / (d.power + 1e-9f));
        }

        // The block's calls in the engine's order for each function; their results add up, so
        // that none can be dropped.
        float results = 0.0f;
        const auto replay = [block, &results](LibraryFunction f, auto function)
        {
            const float* arguments = calls.arguments[f].data();
            for (auto k = calls.starts[f][block]; k < calls.starts[f][block + 1]; ++k)
                results += function(arguments[k]);
        };
        replay(tanhCall, [](float x) { return std::tanh(x); });
        replay(log10Call, [](float x) { return std::log10(x); });
        replay(sinCall, [](float x) { return std::sin(x); });
        d.results += results;
        block = (block + 1) % calls.blocks();

        benchmark::DoNotOptimize(d.work);
        benchmark::DoNotOptimize(d.results);
        benchmark::ClobberMemory();
        samples += blockSize;
    }
    setSampleCounters(state, samples);
}

} // namespace

BENCHMARK(floorOfPerSampleCalls)->Name("floor")->Apply(repeated);

} // namespace tundra::bench
