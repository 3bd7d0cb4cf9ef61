/*
 * Checks what preparation derives from the sample rate and what it resets. The parameterised tests
 * take one row of expected figures per rate and compare it with a freshly prepared state, then
 * drive a rig to time the parameter ramps. The remaining tests look at the frequency limit at 8000
 * Hz and at a second preparation after audio has run. Coefficients are recomputed here in double
 * precision, so they are compared within a tolerance, while lengths and cleared lines must match
 * exactly.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tundra::test
{
namespace
{

// One row of expectations. Delays are in samples and may be fractional: 0.133 s and 0.151 s at
// 44100 Hz give 5865.3 and 6659.1. In each row the echo line is the right delay rounded up plus 8,
// here 6660 + 8 = 6668.
struct RateFigures
{
    double sampleRate;
    int wobbleLength;
    int echoLength;
    float echoDelayLeft;
    float echoDelayRight;
    int rampSamples;
};

// GoogleTest finds this overload by argument-dependent lookup; otherwise it would print the row as
// raw bytes.
void PrintTo(const RateFigures& r, std::ostream* os)
{
    *os << r.sampleRate << " Hz";
}

class PreparationTest : public testing::TestWithParam<RateFigures>
{
};

TEST_P(PreparationTest, DerivesLineLengthsDelaysAndTimeConstantsFromTheRate)
{
    const auto& r = GetParam();
    const auto state = preparedState(r.sampleRate);

    EXPECT_EQ(state.sampleRate, r.sampleRate);
    EXPECT_EQ(state.wobbleLength, r.wobbleLength);
    EXPECT_EQ(state.echoLength, r.echoLength);
    EXPECT_NEAR(state.echoDelay[0], r.echoDelayLeft, 0.01);
    EXPECT_NEAR(state.echoDelay[1], r.echoDelayRight, 0.01);
    for (int ch = 0; ch < 2; ++ch)
    {
        // Comparing whole vectors checks the length and the zeroed contents at once.
        EXPECT_EQ(state.wobbleLine[ch], std::vector<float>((size_t) r.wobbleLength, 0.0f));
        EXPECT_EQ(state.echoLine[ch], std::vector<float>((size_t) r.echoLength, 0.0f));
    }

    const double fs = r.sampleRate;
    // A time constant of T seconds becomes exp(-1 / (T fs)), the share kept from one sample to the
    // next. makeupCoef is the complement, the share that is replaced: about 0.000417 at 48000 Hz.
    EXPECT_NEAR(state.powerCoef, std::exp(-1.0 / (0.25 * fs)), 1e-7);
    EXPECT_NEAR(state.makeupCoef, 1.0 - std::exp(-1.0 / (0.05 * fs)), 1e-7);
    EXPECT_NEAR(state.envAttackCoef, std::exp(-1.0 / (0.01 * fs)), 1e-7);
    EXPECT_NEAR(state.envReleaseCoef, std::exp(-1.0 / (0.2 * fs)), 1e-7);
    EXPECT_NEAR(state.wanderCoef, std::exp(-1.0 / (0.35 * fs)), 1e-7);
}

// Frequencies above 0.45 fs are pulled down to it before prewarping.
TEST_P(PreparationTest, PrewarpsEachFilterAtItsFrequencyLimitedToJustBelowNyquist)
{
    const double fs = GetParam().sampleRate;
    const auto state = preparedState(fs);
    // The limit keeps tan on its rising branch. At 8000 Hz an unlimited 5500 Hz would lie past
    // Nyquist and give a negative g.
    const auto expected = [fs](double fc) { return std::tan(std::min(fc, 0.45 * fs) * M_PI / fs); };

    // The tolerance is relative because g runs from about 0.007 (220 Hz at 96000 Hz) to about 6.3
    // at the limit.
    const std::pair<float, double> filters[] = {{state.lowShelf.g, 220.0},  {state.bell1k.g, 1000.0},
                                                {state.bell2k9.g, 2900.0},  {state.highShelf.g, 5500.0},
                                                {state.echoBand.g, 1300.0}, {state.echoLow.g, 4200.0}};
    for (const auto& [g, fc] : filters)
        EXPECT_NEAR(g, expected(fc), 2e-6 * expected(fc)) << fc << " Hz";
}

TEST_P(PreparationTest, RampsTheAmountsLinearlyOverFiftyMilliseconds)
{
    const auto& r = GetParam();
    EngineRig rig(2);
    rig.prepare(r.sampleRate);
    // Set after prepare, so the amounts have to ramp; values set before it would be taken up at
    // once.
    rig.setParameters(100.0f, 50.0f);

    // One sample short of the ramp, the amounts are one step below their targets: with 2205 steps,
    // 1 - 1/2205 = 0.99955 for the first.
    Channels silence(2, std::vector<float>((size_t) r.rampSamples - 1, 0.0f));
    rig.render(silence, {r.rampSamples});
    EXPECT_LT(rig.engine.getChaziRamp().getCurrentValue(), 1.0f);
    EXPECT_NEAR(rig.engine.getChaziRamp().getCurrentValue(), 1.0 - 1.0 / r.rampSamples, 1e-4);
    EXPECT_NEAR(rig.engine.getShangtouRamp().getCurrentValue(), 0.5 - 0.5 / r.rampSamples, 1e-4);

    Channels oneMore(2, std::vector<float>(1, 0.0f));
    rig.render(oneMore, {1});
    // Exact equality: the last step has to land on the target, with no rounding left over from the
    // steps before it.
    EXPECT_EQ(rig.engine.getChaziRamp().getCurrentValue(), 1.0f);
    EXPECT_EQ(rig.engine.getShangtouRamp().getCurrentValue(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(CommonRates, PreparationTest,
                         testing::Values(RateFigures{8000.0, 42, 1216, 1064.0f, 1208.0f, 400},
                                         RateFigures{44100.0, 192, 6668, 5865.3f, 6659.1f, 2205},
                                         RateFigures{48000.0, 208, 7256, 6384.0f, 7248.0f, 2400},
                                         RateFigures{96000.0, 408, 14504, 12768.0f, 14496.0f, 4800}),
                         [](const testing::TestParamInfo<RateFigures>& param)
                         { return std::to_string((int) param.param.sampleRate); });

// At 8000 Hz the limit is 0.45 * 8000 = 3600 Hz. Both 5500 and 4200 Hz are pulled down to it and
// so share one g, while 2900 Hz stays as it is.
TEST(PreparationAtLowRate, ComputesTheHighShelfAndEchoLowPassForThreePointSixKilohertz)
{
    const auto state = preparedState(8000.0);
    EXPECT_EQ(state.highShelf.g, state.echoLow.g);
    EXPECT_NEAR(state.highShelf.g, std::tan(3600.0 * M_PI / 8000.0), 1e-5);
    EXPECT_NEAR(state.bell2k9.g, std::tan(2900.0 * M_PI / 8000.0), 1e-5);
}

TEST(Repreparation, ClearsAllAudioHistoryAndStartsTheAmountsAtThePresentParameters)
{
    EngineRig rig(2);
    rig.setParameters(80.0f, 90.0f);
    rig.prepare(48000.0);
    // A copy, so the audio rendered below cannot change it.
    const auto fresh = rig.engine.getState();

    auto audio = Channels(2, voiceLikeSignal(30000, 48000.0, 3));
    rig.render(audio, {512});
    // The second preparation sees other parameters than the first. The state must still equal the
    // fresh one, and the ramps must stand at the new values without gliding there.
    rig.setParameters(20.0f, 40.0f);
    rig.prepare(48000.0);

    expectSameState(rig.engine.getState(), fresh);
    EXPECT_FALSE(rig.engine.getChaziRamp().isSmoothing());
    EXPECT_FLOAT_EQ(rig.engine.getChaziRamp().getCurrentValue(), 0.2f);
    EXPECT_FLOAT_EQ(rig.engine.getShangtouRamp().getCurrentValue(), 0.4f);
}

// The rate changes between the preparations, so the lines must be resized (192 to 208 and 6668 to
// 7256) as well as cleared, and the channel that the mono bus never feeds must follow too.
TEST(Repreparation, SizesAndClearsBothChannelsLinesOnAMonoBus)
{
    EngineRig rig(1);
    rig.prepare(44100.0);
    auto audio = Channels(1, voiceLikeSignal(20000, 44100.0, 5));
    rig.setParameters(0.0f, 100.0f);
    rig.render(audio, {256});
    rig.prepare(48000.0);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ(rig.engine.getState().wobbleLine[ch], std::vector<float>(208, 0.0f));
        EXPECT_EQ(rig.engine.getState().echoLine[ch], std::vector<float>(7256, 0.0f));
    }
}

} // namespace
} // namespace tundra::test
