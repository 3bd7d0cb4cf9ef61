/*
 * Sets up processors and input blocks for the benchmarks and the floor's recorder, so that both
 * run the engine under the same conditions.
 */
#include "BenchmarkProcessor.h"

#include "BenchmarkSignal.h"

namespace tundra::bench
{

std::unique_ptr<TundraProcessor> preparedProcessor(float chazi, float shangtou)
{
    auto processor = std::make_unique<TundraProcessor>();
    // Stored before prepareToPlay, so the values are in place when preparation runs.
    processor->chaziValue->store(chazi);
    processor->shangtouValue->store(shangtou);
    processor->setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor->prepareToPlay(sampleRate, blockSize);
    return processor;
}

void copySourceBlock(juce::AudioBuffer<float>& buffer, size_t offset)
{
    const auto& source = sourceSignal();
    for (int ch = 0; ch < 2; ++ch)
        buffer.copyFrom(ch, 0, source[(size_t) ch].data() + offset, blockSize);
}

} // namespace tundra::bench
