/*
 * Steps the wobble and echo chain one sample at a time at 48000 Hz and inspects both its output
 * and the state it leaves behind. The tests follow the random wander of the LFO rate, the depth of
 * the modulated delay, the timing and decay of the echoes, and the branch taken when the amount is
 * 0. Several write the envelope or LFO phase straight into the state before the first step, to fix
 * the delay they expect.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace tundra::test
{
namespace
{

struct ChainRig
{
    explicit ChainRig(int channels) : state(preparedState(48000.0))
    {
        // Set before prepare, which is handed the state and so already finds the right channel
        // count.
        state.numChannels = channels;
        chain.prepare(state);
    }

    // Steps once with the same input on every channel and returns the output pair.
    std::pair<float, float> step(float amount, float left, float right)
    {
        // The chain works in place: wet carries the input in and the output back.
        float wet[2] = {left, right};
        stepWobbleEcho(chain, state, amount, wet);
        return {wet[0], wet[1]};
    }

    EngineState state;
    WobbleEchoChain chain;
};

// The interval is 0.12 * 48000 = 5760 samples. The exact generator state pins the random sequence,
// and the target is that state scaled onto -1 to 1: 535790490 / 2^31 - 1 is about -0.750503.
TEST(Wander, DrawsTheFirstTargetAtOnceAndANewOneEveryHundredAndTwentyMilliseconds)
{
    ChainRig rig(2);
    rig.step(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(rig.state.randomState, 535790490u);
    EXPECT_NEAR(rig.state.wanderTarget, -0.7505032f, 1e-7f);
    EXPECT_EQ(rig.state.wanderCountdown, 5760);

    // With the step above this makes 5760 steps on the first target, so the next one must draw
    // again.
    for (int i = 1; i < 5760; ++i)
        rig.step(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(rig.state.randomState, 535790490u);
    rig.step(1.0f, 0.0f, 0.0f);
    EXPECT_NE(rig.state.randomState, 535790490u);
}

TEST(Wander, KeepsTheLfoRateBetweenFivePointFiveFiveAndSixPointFourFiveHertz)
{
    ChainRig rig(1);
    double phase = rig.state.lfoPhase;
    // Sixty targets' worth of samples, or 7.2 seconds.
    for (int i = 0; i < 60 * 5760; ++i)
    {
        rig.step(0.7f, 0.0f, 0.0f);
        ASSERT_GE(rig.state.wanderTarget, -1.0f);
        ASSERT_LT(rig.state.wanderTarget, 1.0f);
        // The phase wraps at 1, so a drop means a cycle has ended and 1 is added back. From 0.9999
        // to 0.000025 the advance is 0.000125, which is 6 Hz at 48000.
        const double advance = rig.state.lfoPhase - phase + (rig.state.lfoPhase < phase ? 1.0 : 0.0);
        ASSERT_GE(advance * 48000.0, 5.55 - 1e-4);
        ASSERT_LE(advance * 48000.0, 6.45 + 1e-4);
        phase = rig.state.lfoPhase;
    }
}

struct DepthCase
{
    float amount;
    float envelope; // 1 holds the loudness figure at its top, 0 at its bottom
    double depth;   // delay at the LFO's crest: D b^1.2 (0.7 + 0.45 t), D = 124.8
};

// A click sent in at the LFO's crest comes out of the wobble line at the deepest delay the
// amount and loudness allow, and nowhere else.
TEST(WobbleDepth, DelaysAClickAtTheLfoCrestByTheFullDepthAndNoFurther)
{
    // The third depth comes from 0.5^1.2, about 0.4353, times 124.8 * 1.15 = 143.52.
    for (const auto& c :
         {DepthCase{1.0f, 1.0f, 143.52}, DepthCase{1.0f, 0.0f, 87.36}, DepthCase{0.5f, 1.0f, 62.473}})
    {
        ChainRig rig(1);
        rig.state.envelope = c.envelope;
        // The click leaves the line once its age equals the delay, some 62 to 144 samples in. Near
        // the crest the delay hardly changes, which keeps it within a sample of its full depth.
        rig.state.lfoPhase = 0.25 - 0.009; // the crest falls some 72 samples later, mid-window
        std::vector<float> out(400);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = rig.step(c.amount, i == 0 ? 1.0f : 0.0f, 0.0f).first;

        const auto peak = std::max_element(out.begin(), out.end(),
                                           [](float x, float y) { return std::abs(x) < std::abs(y); });
        EXPECT_NEAR((double) (peak - out.begin()), c.depth, 1.0) << c.amount << " " << c.envelope;
        for (size_t i = 0; i < out.size(); ++i)
        {
            // Interpolation may spread the click over a few samples, but everything further away
            // must be exactly 0. The first echo comes thousands of samples after this window.
            if (std::abs((double) i - c.depth) > 3.0)
            {
                EXPECT_EQ(out[i], 0.0f) << "sample " << i << " for " << c.amount << " " << c.envelope;
            }
        }
    }
}

// Below one sample of depth the tap blends the newest two samples, so a click is split
// between its own sample and the next one and keeps its area.
TEST(WobbleDepth, BelowOneSampleSplitsAClickBetweenTwoNeighbours)
{
    ChainRig rig(1);
    rig.state.lfoPhase = 0.25;
    // At this amount the depth stays below 0.2 samples: 0.004^1.2 * 124.8 * 1.15 is about 0.19.
    const float first = rig.step(0.004f, 1.0f, 0.0f).first;
    const float second = rig.step(0.004f, 0.0f, 0.0f).first;
    const float third = rig.step(0.004f, 0.0f, 0.0f).first;
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(second, 0.0f);
    EXPECT_FLOAT_EQ(first + second, 1.0f);
    EXPECT_EQ(third, 0.0f);
}

TEST(Echo, RepeatsAClickAfter133MillisecondsLeftAnd151RightEachRepeatQuieter)
{
    ChainRig rig(2);
    // Room for three of the longer delays, plus 500 samples because the first sound itself comes
    // out late by the wobble delay.
    const int length = 3 * 7248 + 500;
    std::vector<float> left((size_t) length), right((size_t) length);
    for (int i = 0; i < length; ++i)
        std::tie(left[(size_t) i], right[(size_t) i]) =
            rig.step(1.0f, i == 0 ? 1.0f : 0.0f, i == 0 ? 1.0f : 0.0f);

    for (const auto& [out, delay] : {std::pair{&left, 6384}, std::pair{&right, 7248}})
    {
        const auto isSound = [](float x) { return std::abs(x) > 0.0f; };
        const auto first = std::find_if(out->begin(), out->end(), isSound);
        // Starts 200 samples on, to step over the wobbled click itself.
        const auto echo = std::find_if(first + 200, out->end(), isSound);
        ASSERT_NE(echo, out->end());
        // Measured from the first sound rather than from the input, so the wobble delay drops out.
        EXPECT_EQ(echo - first, delay);

        // A structured binding cannot be captured before C++20.
        const auto peakOf = [&, length = delay](long from)
        {
            const auto begin = first + from;
            return std::abs(*std::max_element(begin, begin + length,
                                              [](float x, float y) { return std::abs(x) < std::abs(y); }));
        };
        // Each window is one delay long, so it holds a single repeat.
        const float firstRepeat = peakOf(delay);
        const float secondRepeat = peakOf(2L * delay);
        EXPECT_GT(firstRepeat, 0.0f);
        EXPECT_GT(secondRepeat, 0.0f);
        EXPECT_LT(secondRepeat, 0.4f * firstRepeat);
    }
}

TEST(IdleBranch, PassesAudioKeepsRecordingTheWobbleLineAndErasesTheEchoLineAsItGoes)
{
    ChainRig rig(2);
    std::mt19937 random(4);
    std::uniform_real_distribution<float> sample(-0.8f, 0.8f);
    // More steps than either line has positions, so both are full of noise and a zero found later
    // was written by the idle branch.
    for (int i = 0; i < 10000; ++i)
        rig.step(0.9f, sample(random), sample(random));

    const auto before = rig.state;
    // Longer than the wobble line (208), so that is wholly rewritten, but shorter than the echo
    // line (7256), so the rest of that must keep its old contents.
    const int idle = 1000;
    std::vector<float> recorded;
    for (int i = 0; i < idle; ++i)
    {
        const float x = sample(random);
        recorded.push_back(x);
        // Opposite signs on the two channels would expose a swap or a mix between them.
        const auto [left, right] = rig.step(0.0f, x, -x);
        ASSERT_EQ(left, x);
        ASSERT_EQ(right, -x);
    }

    const auto& s = rig.state;
    const SvfState cleared;
    for (int ch = 0; ch < 2; ++ch)
    {
        for (int j = 0; j < s.echoLength; ++j)
        {
            // How far the position lies past the write index at the start of idling. With that
            // index at 7000, position 10 gives (10 - 7000 + 7256) % 7256 = 266, so it has been
            // erased.
            const int sincePass = (j - before.echoWrite + s.echoLength) % s.echoLength;
            const float expected = sincePass < idle ? 0.0f : before.echoLine[ch][(size_t) j];
            ASSERT_EQ(s.echoLine[ch][(size_t) j], expected) << "channel " << ch << " position " << j;
        }
        for (int back = 1; back <= s.wobbleLength; ++back)
        {
            const float x = recorded[(size_t) (idle - back)];
            // The length is added before the remainder because % keeps a negative sign in C++.
            const int position = (s.wobbleWrite - back + s.wobbleLength) % s.wobbleLength;
            ASSERT_EQ(s.wobbleLine[ch][(size_t) position], ch == 0 ? x : -x);
        }
        // The echo filters must be cleared too, or their memories would carry old sound into the
        // next active stretch.
        EXPECT_EQ(std::memcmp(&s.echoBand.channels[ch], &cleared, sizeof(SvfState)), 0);
        EXPECT_EQ(std::memcmp(&s.echoLow.channels[ch], &cleared, sizeof(SvfState)), 0);
    }
    expectSameModulation(s, before);

    // Completes one full turn of the echo line, counting the idle steps already made. s is a
    // reference, so it shows the state after these steps.
    for (int i = idle; i < s.echoLength; ++i)
        rig.step(0.0f, 0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ(s.echoLine[ch], std::vector<float>((size_t) s.echoLength, 0.0f));
}

} // namespace
} // namespace tundra::test
