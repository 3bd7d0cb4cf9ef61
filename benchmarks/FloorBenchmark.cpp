#include "BenchmarkSignal.h"

#include <cmath>

namespace tundra::bench
{
namespace
{

struct Integrators
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// The per-sample work no implementation of the effect can avoid at full settings: four
// filter steps and one tanh per channel, and one square root, one log10 and one sine per
// stereo sample, each fed from the running signal so that none can be hoisted or dropped.
void floorOfPerSampleCalls(benchmark::State& state)
{
    const auto& source = sourceSignal();
    std::vector<std::vector<float>> work(2, std::vector<float>((size_t) blockSize));
    Integrators filters[2][4];
    const float a1 = 0.9f, a2 = 0.05f, a3 = 0.003f;
    float power = 1e-3f, envelope = 1e-3f, phase = 0.0f;
    size_t offset = 0;
    long samples = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n(source[(size_t) ch].begin() + (long) offset, blockSize, work[(size_t) ch].begin());
        offset = (offset + blockSize) % (source[0].size() - blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            float sum = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
            {
                float x = work[(size_t) ch][(size_t) i];
                for (auto& f : filters[ch])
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
                work[(size_t) ch][(size_t) i] = x;
            }
            power = sum + (power - sum) * 0.999f;
            envelope = std::abs(work[0][(size_t) i]) + (envelope - std::abs(work[0][(size_t) i])) * 0.99f;
            phase += 0.000125f;
            phase -= phase >= 1.0f ? 1.0f : 0.0f;
            const float gain = std::sqrt(1e-3f / (power + 1e-9f));
            const float loudness = std::log10(envelope + 1e-6f);
            const float lfo = std::sin(6.28318548f * phase);
            work[0][(size_t) i] *= gain + 1e-3f * (loudness + lfo);
        }
        benchmark::DoNotOptimize(work[0].data());
        benchmark::DoNotOptimize(work[1].data());
        benchmark::ClobberMemory();
        samples += blockSize;
    }
    setSampleCounters(state, samples);
}

} // namespace

BENCHMARK(floorOfPerSampleCalls)->Name("floor")->Apply(repeated);

} // namespace tundra::bench
