#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

// Streaming audio through a processor block by block, as a host does. Header only: the one JUCE
// piece of this library, compiled with the JUCE of whoever includes it (the plug-in's own code in
// the tests, JUCE's VST3 hosting in the host program).
namespace tundra::support
{

// One block of a stream: its number, its first sample and its length.
struct Block
{
    int index, first, length;
};

// How many empty blocks in a row a stream may send before it counts as stuck.
inline constexpr int maxEmptyBlocksInARow = 1024;

// Cuts total samples into blocks as long as nextLength says in turn, the last one cut at the
// end. A length of 0 is passed on as an empty block, as some hosts send them; lengths that stay 0
// would never end the stream, so more than maxEmptyBlocksInARow of them in a row throw
// std::invalid_argument.
template <typename NextLength, typename Process>
void forEachBlock(int total, NextLength&& nextLength, Process&& process)
{
    for (int index = 0, first = 0, emptyInARow = 0; first < total; ++index)
    {
        const int length = std::clamp((int) nextLength(), 0, total - first);
        emptyInARow = length == 0 ? emptyInARow + 1 : 0;
        if (emptyInARow > maxEmptyBlocksInARow)
            throw std::invalid_argument("the block lengths stay 0, so the stream would never end");
        process(Block{index, first, length});
        first += length;
    }
}

// Streams the audio in place through the processor (anything with JUCE's processBlock: the
// plug-in's class or a hosted instance); beforeBlock runs before each block, for automation or
// progress.
template <typename Processor>
void streamThrough(Processor& processor, juce::AudioBuffer<float>& audio,
                   const std::function<int()>& nextLength, const std::function<void(Block)>& beforeBlock = {})
{
    juce::MidiBuffer midi;
    forEachBlock(audio.getNumSamples(), nextLength,
                 [&](Block block)
                 {
                     if (beforeBlock)
                         beforeBlock(block);
                     juce::AudioBuffer<float> view(audio.getArrayOfWritePointers(), audio.getNumChannels(),
                                                   block.first, block.length);
                     processor.processBlock(view, midi);
                 });
}

// The same in blocks of one length, at least 1 sample (std::invalid_argument otherwise).
template <typename Processor>
void streamThrough(Processor& processor, juce::AudioBuffer<float>& audio, int blockLength,
                   const std::function<void(Block)>& beforeBlock = {})
{
    if (blockLength < 1)
        throw std::invalid_argument("a block is at least 1 sample long");
    streamThrough(
        processor, audio, [blockLength] { return blockLength; }, beforeBlock);
}

} // namespace tundra::support
