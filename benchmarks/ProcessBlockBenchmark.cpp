#include "BenchmarkProcessor.h"
#include "BenchmarkSignal.h"

namespace tundra::bench
{
namespace
{

// processBlock on 512-sample stereo blocks at 48 kHz. With a second setting given, the
// parameters alternate between the two every block, so both ramps are always running.
void processBlock(benchmark::State& state, float chazi, float shangtou, float otherChazi, float otherShangtou)
{
    const auto owned = preparedProcessor(chazi, shangtou);
    auto& processor = *owned;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    size_t offset = 0;
    long samples = 0;
    bool other = false;

    for (auto _ : state)
    {
        copySourceBlock(buffer, offset);
        offset = nextOffset(offset);

        other = !other;
        processor.chaziValue->store(other ? otherChazi : chazi);
        processor.shangtouValue->store(other ? otherShangtou : shangtou);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        samples += blockSize;
    }
    setSampleCounters(state, samples);
}

// Silent blocks long after loud audio at full amounts, whose echo leaves the longest tail: a
// decaying tail is where denormals would slow the engine down, so compare it with steady_100_100.
void silenceAfterLoudAudio(benchmark::State& state)
{
    const auto owned = preparedProcessor(100.0f, 100.0f);
    auto& processor = *owned;

    // Two seconds of the voice, then twenty of silence before the timing starts.
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    const int loudBlocks = (int) (2.0 * sampleRate) / blockSize;
    const int silentBlocks = (int) (20.0 * sampleRate) / blockSize;
    for (int i = 0; i < loudBlocks + silentBlocks; ++i)
    {
        buffer.clear();
        if (i < loudBlocks)
            copySourceBlock(buffer, (size_t) (i * blockSize));
        processor.processBlock(buffer, midi);
    }

    long samples = 0;
    for (auto _ : state)
    {
        buffer.clear();
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        samples += blockSize;
    }
    setSampleCounters(state, samples);
}

BENCHMARK_CAPTURE(processBlock, steady_0_0, 0.0f, 0.0f, 0.0f, 0.0f)->Apply(repeated);
BENCHMARK_CAPTURE(processBlock, steady_100_0, 100.0f, 0.0f, 100.0f, 0.0f)->Apply(repeated);
BENCHMARK_CAPTURE(processBlock, steady_0_100, 0.0f, 100.0f, 0.0f, 100.0f)->Apply(repeated);
BENCHMARK_CAPTURE(processBlock, steady_100_100, 100.0f, 100.0f, 100.0f, 100.0f)->Apply(repeated);
BENCHMARK_CAPTURE(processBlock, ramping_every_block, 40.0f, 60.0f, 60.0f, 40.0f)->Apply(repeated);
BENCHMARK(silenceAfterLoudAudio)->Apply(repeated);

} // namespace
} // namespace tundra::bench
