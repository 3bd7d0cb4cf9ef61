/*
 * Checks that support::forEachBlock and support::streamThrough cut a stream into consecutive
 * blocks that cover it exactly. The tests reduce each block to a Cut and compare whole lists of
 * them with the expected ones. The first test looks at the cutting alone, the second sends real
 * audio through a processor that doubles it, and the third covers lengths that make no progress.
 */
#include "support/BlockStream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tundra::test
{
namespace
{

// A block's place in the stream as plain numbers; the equality lets EXPECT_EQ compare whole
// vectors.
struct Cut
{
    int index, first, length;
    bool operator==(const Cut& other) const
    {
        return index == other.index && first == other.first && length == other.length;
    }
};

// The lengths repeat from the start once used up, so {4, 1} asks for 4, 1, 4, 1 and so on. The
// list must hold at least one entry, as its size is the divisor.
std::vector<Cut> cuts(int total, std::vector<int> lengths)
{
    std::vector<Cut> blocks;
    size_t next = 0;
    support::forEachBlock(
        total, [&] { return lengths[next++ % lengths.size()]; },
        [&](support::Block block) {
            blocks.push_back({block.index, block.first, block.length});
        });
    return blocks;
}

TEST(BlockStream, CutsTheStreamAsTheLengthsSayAndTheLastBlockAtTheEnd)
{
    struct Case
    {
        int total;
        std::vector<int> lengths;
        std::vector<Cut> expected;
    };
    // The last block is cut to what is left: 1300 samples in blocks of 512 leave 1300 - 1024 =
    // 276. A stream of 0 samples has no blocks, not one empty block.
    const Case cases[] = {
        {1024, {512}, {{0, 0, 512}, {1, 512, 512}}},
        {1300, {512}, {{0, 0, 512}, {1, 512, 512}, {2, 1024, 276}}},
        {10, {4, 1}, {{0, 0, 4}, {1, 4, 1}, {2, 5, 4}, {3, 9, 1}}},
        {5, {0, 3}, {{0, 0, 0}, {1, 0, 3}, {2, 3, 0}, {3, 3, 2}}}, // empty blocks as hosts send them
        {7, {100}, {{0, 0, 7}}},
        {0, {512}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cuts(c.total, c.lengths), c.expected) << c.total << " samples";
}

// Doubles what it is given and notes each block's length and where it starts in the stream.
struct DoublingProcessor
{
    const float* start;
    std::vector<Cut> seen;

    void processBlock(juce::AudioBuffer<float>& block, juce::MidiBuffer&)
    {
        // The pointer difference is the block's offset in samples only because the block refers to
        // the stream's own memory, so this also shows that no copy is processed.
        seen.push_back({(int) seen.size(), (int) (block.getReadPointer(0) - start), block.getNumSamples()});
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample(ch, i, 2.0f * block.getSample(ch, i));
    }
};

TEST(BlockStream, ProcessesEverySampleInPlaceOnceAfterItsBlocksHook)
{
    juce::AudioBuffer<float> audio(2, 1000);
    // Each sample gets a value of its own, 0 to 1999, which float holds exactly, so the doubled
    // values can be compared without a tolerance.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            audio.setSample(ch, i, (float) (i + 1000 * ch));
    DoublingProcessor processor{audio.getReadPointer(0), {}};
    std::vector<Cut> announced;

    support::streamThrough(processor, audio, 384,
                           [&](support::Block block)
                           {
                               // With block.index blocks seen so far, the earlier ones are done
                               // and this one has not been processed yet.
                               EXPECT_EQ(processor.seen.size(), (size_t) block.index)
                                   << "announced after processing";
                               announced.push_back({block.index, block.first, block.length});
                           });

    const std::vector<Cut> expected = {{0, 0, 384}, {1, 384, 384}, {2, 768, 232}};
    EXPECT_EQ(processor.seen, expected);
    EXPECT_EQ(announced, expected);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(audio.getSample(ch, i), 2.0f * (float) (i + 1000 * ch))
                << "channel " << ch << " sample " << i;
}

// Lengths that stay 0 would never end the stream: a fixed length of 0 or less is refused before any
// block, a length function after the longest run of empty blocks a stream may send.
TEST(BlockStream, AStreamThatCannotMoveOnIsRefusedRatherThanEndless)
{
    // The longest permitted run of zeros and then a 5 still gets through; in the {0} case below
    // the zeros go on past that limit and it throws.
    std::vector<int> longestRun(support::maxEmptyBlocksInARow, 0);
    longestRun.push_back(5);
    ASSERT_EQ(cuts(5, longestRun).size(), longestRun.size());
    EXPECT_EQ(cuts(5, longestRun).back(), (Cut{support::maxEmptyBlocksInARow, 0, 5}));
    EXPECT_THROW(cuts(5, {0}), std::invalid_argument);

    juce::AudioBuffer<float> audio(1, 8);
    audio.clear();
    DoublingProcessor processor{audio.getReadPointer(0), {}};
    for (const int length : {0, -1})
        EXPECT_THROW(support::streamThrough(processor, audio, length), std::invalid_argument) << length;
    EXPECT_TRUE(processor.seen.empty());
}

} // namespace
} // namespace tundra::test
