#include "BenchmarkSignal.h"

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
    float envelope = 1e-3f;
    float phase = 0.0f;
};

// The per-sample work no implementation of the effect can avoid at full settings: four
// filter steps and one tanh per channel, and one square root, one log10 and one sine per
// stereo sample, each fed from the running signal so that none can be hoisted or dropped.
// It runs in the engine's floating-point mode: with denormals on, the filters' memories sink
// into subnormal limit cycles in the source's pauses and the floor times those instead.
void floorOfPerSampleCalls(benchmark::State& state)
{
    const auto& source = sourceSignal();
    const auto data = std::make_unique<FloorData>();
    auto& d = *data;
    const float a1 = 0.9f, a2 = 0.05f, a3 = 0.003f;
    size_t offset = 0;
    long samples = 0;

    for (auto _ : state)
    {
        const juce::ScopedNoDenormals noDenormals;
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n(source[(size_t) ch].begin() + (long) offset, blockSize, d.work[ch]);
        offset = (offset + blockSize) % (source[0].size() - blockSize);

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
                x = std::tanh(x);
                sum += x * x;
                d.work[ch][i] = x;
            }
            d.power = sum + (d.power - sum) * 0.999f;
            d.envelope = std::abs(d.work[0][i]) + (d.envelope - std::abs(d.work[0][i])) * 0.99f;
            // The wrap as arithmetic: a branch here would be taken once in 8000 samples, and
            // what the compiler makes of it would change the floor from build to build.
            d.phase += 0.000125f;
            d.phase -= (float) (d.phase >= 1.0f);
            const float gain = std::sqrt(1e-3f / (d.power + 1e-9f));
            const float loudness = std::log10(d.envelope + 1e-6f);
            const float lfo = std::sin(6.28318548f * d.phase);
            d.work[0][i] *= gain + 1e-3f * (loudness + lfo);
        }
        benchmark::DoNotOptimize(d.work);
        benchmark::ClobberMemory();
        samples += blockSize;
    }
    setSampleCounters(state, samples);
}

} // namespace

BENCHMARK(floorOfPerSampleCalls)->Name("floor")->Apply(repeated);

} // namespace tundra::bench
