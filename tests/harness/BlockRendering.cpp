/*
 * Feeds test audio in place through either rig in blocks of varying length. render supplies two
 * callbacks, one giving the next length and one setting the parameters, and the rig's stream runs
 * them around its own processing. Parameters set this way stay in the rig after render returns, so
 * a later call without a schedule goes on with them.
 */
#include "harness/BlockRendering.h"

namespace tundra::test
{

void BlockRenderer::setParameters(float chazi, float shangtou)
{
    setRawValues({chazi, shangtou});
}

void BlockRenderer::render(Channels& channels, const std::vector<int>& blockSizes,
                           const std::vector<Settings>& schedule)
{
    size_t next = 0;
    // blockSizes must not be empty, as its size is the divisor; sizes {64, 100} give 64, 100, 64
    // and so on.
    stream(
        channels, [&] { return blockSizes[next++ % blockSizes.size()]; },
        [&](support::Block block)
        {
            // With two entries, block 3 takes entry 1.
            if (!schedule.empty())
                setRawValues(schedule[(size_t) block.index % schedule.size()]);
        });
}

void EngineRig::stream(Channels& channels, const std::function<int()>& nextLength,
                       const std::function<void(support::Block)>& beforeBlock)
{
    support::forEachBlock((int) channels.front().size(), nextLength,
                          [&](support::Block block)
                          {
                              // Must run before process, which reads the settings this callback
                              // may just have replaced.
                              beforeBlock(block);
                              engine.process(channels[0].data() + block.first,
                                             numChannels > 1 ? channels[1].data() + block.first : nullptr,
                                             numChannels, block.length, settings.chazi, settings.shangtou);
                          });
}

ProcessorRig::ProcessorRig(int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    processor.setBusesLayout(layout);
}

void ProcessorRig::setRawValues(Settings settings)
{
    processor.chaziValue->store(settings.chazi);
    processor.shangtouValue->store(settings.shangtou);
}

void ProcessorRig::prepare(double sampleRate)
{
    processor.setRateAndBufferSizeDetails(sampleRate, 512);
    processor.prepareToPlay(sampleRate, 512);
}

void ProcessorRig::stream(Channels& channels, const std::function<int()>& nextLength,
                          const std::function<void(support::Block)>& beforeBlock)
{
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data());
    // The buffer refers to the channels' own memory, so processing writes straight into them; they
    // must not be resized meanwhile.
    juce::AudioBuffer<float> audio(pointers.data(), (int) pointers.size(), (int) channels.front().size());
    support::streamThrough(processor, audio, nextLength, beforeBlock);
}

} // namespace tundra::test
