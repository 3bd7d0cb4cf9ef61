/*
 * Renders the same signal through the per-sample reference and through the real processor, and
 * demands identical bits. A case fixes the rate, the channel count and the cycles of block sizes
 * and settings, and both renderers walk those cycles in step, so that amount ramps start at the
 * same samples on both sides. A further test prepares one processor twice at different rates and
 * compares it with a reference that was prepared once.
 */
#include "LiteralReference.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace tundra::test
{
namespace
{

using Settings = ProcessorRig::Settings;

struct ReferenceCase
{
    const char* name;
    double sampleRate;
    int channels;
    std::vector<int> blockSizes;
    std::vector<Settings> schedule; // one entry per block, taken in turn
};

// The seed differs per channel, 11 and then 12, so swapped or mixed channels would show up as a
// mismatch.
std::vector<std::vector<float>> stereoSignal(int channels, int numSamples, double sampleRate)
{
    std::vector<std::vector<float>> signal;
    for (int ch = 0; ch < channels; ++ch)
        signal.push_back(voiceLikeSignal(numSamples, sampleRate, 11u + (std::uint32_t) ch));
    return signal;
}

void renderReference(const ReferenceCase& c, std::vector<std::vector<float>>& channels)
{
    LiteralReference reference;
    // Starting at the first settings means the first block has no ramp, just like a processor that
    // gets its parameters before it is prepared.
    reference.prepare(c.sampleRate, c.schedule.front().chazi, c.schedule.front().shangtou);
    const int total = (int) channels.front().size();
    size_t block = 0;
    for (int start = 0; start < total; ++block)
    {
        // The last block is cut to what is left. Sizes and settings cycle separately: six sizes
        // with eight settings repeat as a pair only after 24 blocks.
        const int size = std::min(c.blockSizes[block % c.blockSizes.size()], total - start);
        const auto& s = c.schedule[block % c.schedule.size()];
        float* left = channels[0].data() + start;
        // In mono, right merely repeats left; the reference neither reads nor writes it when there
        // is one channel.
        float* right = c.channels > 1 ? channels[1].data() + start : left;
        reference.process(left, right, c.channels, size, s.chazi, s.shangtou);
        start += size;
    }
}

void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiteralReferenceTest : public testing::TestWithParam<ReferenceCase>
{
};

// Held coefficients must give the same bits as recomputing everything at every sample.
TEST_P(LiteralReferenceTest, ProcessBlockMatchesPerSampleArithmeticBitForBit)
{
    const auto& c = GetParam();
    const int numSamples = (int) (c.sampleRate * 2.5);

    auto expected = stereoSignal(c.channels, numSamples, c.sampleRate);
    // The copy must be taken before the reference renders, because rendering overwrites its input.
    auto actual = expected;
    renderReference(c, expected);

    ProcessorRig rig(c.channels);
    rig.setParameters(c.schedule.front().chazi, c.schedule.front().shangtou);
    rig.prepare(c.sampleRate);
    rig.render(actual, c.blockSizes, c.schedule);

    for (int ch = 0; ch < c.channels; ++ch)
    {
        const auto& x = expected[(size_t) ch];
        const auto& y = actual[(size_t) ch];
        // Comparing bytes also catches a 0.0 against a -0.0, and the iterator gives the first bad
        // sample for the message.
        const auto mismatch =
            std::mismatch(x.begin(), x.end(), y.begin(),
                          [](float p, float q) { return std::memcmp(&p, &q, sizeof p) == 0; });
        EXPECT_TRUE(mismatch.first == x.end())
            << "channel " << ch << " first differs at sample " << (mismatch.first - x.begin());
    }
}

// Values held for an amount depend on the rate too, so a new preparation must drop them.
TEST(LiteralReference, RepreparingAtAnotherRateGivesWhatAFreshPreparationGives)
{
    ProcessorRig rig(2);
    rig.setParameters(70.0f, 70.0f);
    rig.prepare(44100.0);
    auto first = stereoSignal(2, 20000, 44100.0);
    rig.render(first, {512});
    // The parameters stay at 70 across both preparations, so values held for that amount at 44.1
    // kHz would look current if they were keyed by amount alone.
    rig.prepare(96000.0);

    auto actual = stereoSignal(2, 40000, 96000.0);
    auto expected = actual;
    rig.render(actual, {512});
    renderReference({"", 96000.0, 2, {512}, {{70.0f, 70.0f}}}, expected);
    EXPECT_TRUE(sameBits(actual[0], expected[0]));
    EXPECT_TRUE(sameBits(actual[1], expected[1]));
}

const std::vector<Settings> everyBlockChanges = {{0, 0},     {100, 100}, {37.3f, 81.9f}, {0, 64.2f},
                                                 {12.5f, 0}, {100, 0},   {0, 100},       {55.5f, 2.1f}};

// shallowWobble peaks at a depth between about 1.3 and 2.1 samples, so it crosses from linear to
// cubic interpolation. jumpsAtRampLength uses blocks of 2400 samples, exactly 50 ms at 48 kHz, so
// each ramp ends on a block boundary.
INSTANTIATE_TEST_SUITE_P(
    SteadyAndRamping, LiteralReferenceTest,
    testing::Values(ReferenceCase{"characterOnly", 48000.0, 2, {512}, {{100, 0}}},
                    ReferenceCase{"wobbleOnly", 48000.0, 2, {512}, {{0, 100}}},
                    ReferenceCase{"both", 48000.0, 2, {512}, {{100, 100}}},
                    ReferenceCase{"partial", 44100.0, 2, {333}, {{35.7f, 62.1f}}},
                    ReferenceCase{"shallowWobble", 48000.0, 2, {256}, {{0, 3.0f}}},
                    ReferenceCase{
                        "rampsEveryBlock", 48000.0, 2, {1, 7, 64, 333, 512, 4096}, everyBlockChanges},
                    ReferenceCase{"rampsMono", 48000.0, 1, {480, 17}, everyBlockChanges},
                    ReferenceCase{"rampsLowRate", 8000.0, 2, {100, 3}, everyBlockChanges},
                    ReferenceCase{"rampsHighRate", 96000.0, 2, {2048}, everyBlockChanges},
                    ReferenceCase{"jumpsAtRampLength", 48000.0, 2, {2400}, {{0, 0}, {100, 100}, {0, 0}}}),
    [](const testing::TestParamInfo<ReferenceCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tundra::test
