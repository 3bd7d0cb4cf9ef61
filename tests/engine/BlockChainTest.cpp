/*
 * Runs whole signals through the engine and checks properties that hold across its chains: exact
 * pass-through at zero, mono matching stereo, and non-finite input counting as silence. These
 * tests compare output bits rather than using tolerances, mostly between two renders that must
 * agree. The last test checks the soft clipper directly, without an engine.
 */
#include "EngineTestSupport.h"
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tundra::test
{
namespace
{

// Each entry is a schedule of chazi and shangtou percentages. The first four hold one setting; the
// fifth moves through five, so changes of setting are covered too.
const std::vector<Settings> settingsToCover[] = {
    {{100, 0}}, {{0, 100}}, {{100, 100}}, {{42.5f, 17.3f}}, {{0, 0}, {100, 100}, {30, 0}, {0, 70}, {65, 65}}};

// Takes the audio by value because render overwrites it, which leaves the caller's input intact
// for comparison. The schedule must not be empty, since its first entry sets the parameters before
// prepare.
Channels rendered(int busChannels, Channels audio, const std::vector<Settings>& schedule,
                  const std::vector<int>& blocks = {512, 31})
{
    EngineRig rig(busChannels);
    rig.setParameters(schedule.front().chazi, schedule.front().shangtou);
    rig.prepare(48000.0);
    rig.render(audio, blocks, schedule);
    return audio;
}

TEST(BlockChain, PassesTheInputBitForBitWithBothAmountsAtZero)
{
    auto input = voiceLikeSignal(20000, 48000.0, 21);
    // These samples expose arithmetic that should not happen: -0.0 equals 0.0 in a float
    // comparison but differs in bits, a denormal vanishes where denormals are flushed, and 3.5
    // would be bent by the soft clip.
    input[5] = -0.0f;
    input[6] = std::numeric_limits<float>::denorm_min();
    input[7] = 3.5f;
    const Channels audio = {input, voiceLikeSignal(20000, 48000.0, 22)};
    const auto output = rendered(2, audio, {{0, 0}}, {1, 64, 4096});
    EXPECT_TRUE(sameBits(output[0], audio[0]));
    EXPECT_TRUE(sameBits(output[1], audio[1]));
}

// With a silent right channel nothing of the stereo path may reach the left one.
TEST(BlockChain, MonoGivesTheLeftChannelOfStereoWithASilentRightAndLeavesChannelOneUnused)
{
    const auto voice = voiceLikeSignal(48000, 48000.0, 23);
    for (const auto& schedule : settingsToCover)
    {
        const auto stereo = rendered(2, {voice, std::vector<float>(voice.size(), 0.0f)}, schedule);
        EngineRig mono(1);
        mono.setParameters(schedule.front().chazi, schedule.front().shangtou);
        mono.prepare(48000.0);
        Channels audio = {voice};
        mono.render(audio, {512, 31}, schedule);

        EXPECT_TRUE(sameBits(audio[0], stereo[0]));
        const auto& e = mono.engine.getState();
        // A default-constructed filter memory is the yardstick: channel 1 must still hold the same
        // bytes after a mono render.
        const SvfState cleared;
        for (const auto* filter : {&e.lowShelf, &e.bell1k, &e.bell2k9, &e.highShelf, &e.echoBand, &e.echoLow})
            EXPECT_EQ(std::memcmp(&filter->channels[1], &cleared, sizeof cleared), 0);
        EXPECT_EQ(e.wobbleLine[1], std::vector<float>(e.wobbleLine[1].size(), 0.0f));
        EXPECT_EQ(e.echoLine[1], std::vector<float>(e.echoLine[1].size(), 0.0f));
        EXPECT_EQ(e.dcLastIn[1], 0.0f);
    }
}

// A NaN or infinity must count as silence: later audio comes out as if it had been 0.
TEST(BlockChain, TreatsNonFiniteInputAsSilenceAtEverySetting)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto left = voiceLikeSignal(30000, 48000.0, 25);
    auto right = voiceLikeSignal(30000, 48000.0, 26);
    auto leftSilenced = left, rightSilenced = right;
    for (const auto& [index, value] : {std::pair{3, nan}, std::pair{100, inf}, std::pair{200, -inf}})
    {
        // The right channel is hit one frame later than the left, as with left[3] and right[4], so
        // a bad sample in one channel must not silence the good one beside it.
        left[(size_t) index] = right[(size_t) index + 1] = value;
        leftSilenced[(size_t) index] = rightSilenced[(size_t) index + 1] = 0.0f;
    }

    for (const auto& schedule : settingsToCover)
    {
        const auto poisoned = rendered(2, {left, right}, schedule);
        const auto silenced = rendered(2, {leftSilenced, rightSilenced}, schedule);
        for (int ch = 0; ch < 2; ++ch)
        {
            // Needed besides the bit comparison, which would also pass if both renders held the
            // same NaN.
            EXPECT_TRUE(std::all_of(poisoned[(size_t) ch].begin(), poisoned[(size_t) ch].end(),
                                    [](float x) { return std::isfinite(x); }));
            EXPECT_TRUE(sameBits(poisoned[(size_t) ch], silenced[(size_t) ch]));
        }
    }
}

TEST(SoftClip, KeepsSmallValuesAndBendsLargeOnesBelowTheCeilingBlendedByTheAmount)
{
    // For an input of 2.0 the excess over 0.85 is 1.15, and tanh(1.15 / 0.13) is almost 1, so the
    // result is about 0.98. At amount 0.5 the blend gives about (2 + 0.98) / 2 = 1.49.
    const float knee = 0.85f + 0.13f * std::tanh(1.15f / 0.13f);
    struct Case
    {
        float y, amount, expected;
    };
    for (const auto& c :
         {Case{2.0f, 1.0f, knee}, Case{2.0f, 0.5f, 0.5f * (2.0f + knee)}, Case{-2.0f, 1.0f, -knee},
          Case{-0.5f, 1.0f, -0.5f}, Case{0.85f, 1.0f, 0.85f}, Case{2.0f, 0.0f, 2.0f}})
        EXPECT_FLOAT_EQ(blendSoftClip(c.y, c.amount), c.expected) << c.y << " at " << c.amount;

    EXPECT_LE(softClip(1e6f), 0.98f);
    EXPECT_GE(softClip(-1e6f), -0.98f);
    // One float step above 0.85 the curve must still rise by nearly the same step, so there is no
    // jump or kink where the bending begins.
    const float justAbove = std::nextafter(0.85f, 1.0f);
    EXPECT_NEAR(softClip(justAbove) - 0.85f, justAbove - 0.85f, 1e-7f);
}

} // namespace
} // namespace tundra::test
