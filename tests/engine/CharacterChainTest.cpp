/*
 * Checks the character chain from its coefficients up to its place in the block loop. The
 * coefficient, silence and loudness tests work on a bare EngineState, one sample at a time, so
 * that followers and gains can be set up exactly. The last test drives a full engine, because
 * skipping the chain at amount 0 is decided by the loop and not by the chain.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tundra::test
{
namespace
{

struct SaturationFigures
{
    float amount;
    float drive;
    float norm;
    float bias;
    float mix;
};

TEST(CharacterCoefficients, GiveTheSaturationFiguresOfFullAndHalfAmount)
{
    const auto state = preparedState(48000.0);
    // At 0.5 the drive is 20 * 0.5 * 0.5 = 5 dB, a factor of 1.77828, and the norm is 1 /
    // sqrt(1.77828) = 0.74989. At 1 / 1.4 the mix just reaches its limit of 1.
    for (const auto& f : {SaturationFigures{1.0f, 10.0f, 0.31623f, 0.35f, 1.0f},
                          SaturationFigures{0.5f, 1.77828f, 0.74989f, 0.175f, 0.7f},
                          SaturationFigures{1.0f / 1.4f, 3.23746f, 0.55577f, 0.25f, 1.0f}})
    {
        const auto c = characterCoefficients(state, f.amount);
        EXPECT_NEAR(c.drive, f.drive, 1e-4 * f.drive) << f.amount;
        EXPECT_NEAR(c.norm, f.norm, 1e-4) << f.amount;
        EXPECT_NEAR(c.bias, f.bias, 1e-6) << f.amount;
        EXPECT_NEAR(c.biasOut, std::tanh(f.bias), 1e-6) << f.amount;
        EXPECT_NEAR(c.mix, f.mix, 1e-6) << f.amount;
    }
}

TEST(CharacterChain, GivesExactSilenceForSilenceFromClearedMemories)
{
    for (const float amount : {1e-4f, 0.3f, 0.5f, 1.0f})
    {
        auto state = preparedState(48000.0);
        CharacterChain chain;
        // Exact zeros need the shaped bias to cancel completely against the biasOut subtracted
        // from it; a rounding difference would leak into the DC blocker and the high shelf.
        const float dry[2] = {0.0f, 0.0f};
        for (int i = 0; i < 100; ++i)
        {
            float wet[2] = {0.0f, 0.0f};
            stepCharacter(chain, state, amount, dry, wet);
            ASSERT_EQ(wet[0], 0.0f) << amount;
            ASSERT_EQ(wet[1], 0.0f) << amount;
        }
        EXPECT_EQ(state.dcLastOut[0], 0.0f);
        EXPECT_EQ(state.highShelf.channels[1].s2, 0.0f);
    }
}

// Feeds constant dry and wet levels so that the followers see an exact power ratio.
void runCompensation(EngineState& state, float amount, float dryLevel, float wetLevel, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float dry[2] = {dryLevel, dryLevel};
        // Rebuilt for each sample because compensateLoudness scales wet in place; reusing it would
        // feed the gain back into the measured power.
        float wet[2] = {wetLevel, wetLevel};
        compensateLoudness(state, amount, dry, wet);
    }
}

TEST(LoudnessCompensation, SettlesTowardsTheLevelRatioWithAFiftyMillisecondTimeConstant)
{
    auto state = preparedState(48000.0);
    // Two channels at 0.1 and 0.2 give powers of 0.02 and 0.08, so the target is sqrt(0.02 / 0.08)
    // = 0.5 from the first sample.
    state.inputPower = 2.0f * 0.01f; // followers already settled on four times the power out
    state.outputPower = 2.0f * 0.04f;

    // 2400 samples are 50 ms, one time constant, which leaves 1 / e of the distance from 1 to 0.5:
    // a gain of about 0.684.
    runCompensation(state, 1.0f, 0.1f, 0.2f, 2400);
    EXPECT_NEAR(state.makeupGain, 0.5 + 0.5 * std::exp(-1.0), 2e-3);
    runCompensation(state, 1.0f, 0.1f, 0.2f, 48000);
    EXPECT_NEAR(state.makeupGain, 0.5f, 1e-4);
}

TEST(LoudnessCompensation, LimitsTheTargetToAQuarterAndFourTimes)
{
    struct Case
    {
        float dryLevel, wetLevel, gain;
    };
    // The level ratios are 1/6 and 6, both outside the limits. 96000 samples are 40 time
    // constants, so the gain has settled.
    for (const auto& c : {Case{0.1f, 0.6f, 0.25f}, Case{0.6f, 0.1f, 4.0f}})
    {
        auto state = preparedState(48000.0);
        runCompensation(state, 1.0f, c.dryLevel, c.wetLevel, 96000);
        EXPECT_NEAR(state.makeupGain, c.gain, 1e-3 * c.gain) << c.dryLevel << " in, " << c.wetLevel << " out";
    }
}

TEST(LoudnessCompensation, HoldsTheGainInSilenceAndAppliesTheAmountsShareOfIt)
{
    // The applied gain is 1 + (3 - 1) * amount, so 0.5 gives 2 and 0.25 gives 1.5.
    for (const auto& [amount, gain] : {std::pair{1.0f, 3.0f}, std::pair{0.5f, 2.0f}, std::pair{0.25f, 1.5f}})
    {
        auto state = preparedState(48000.0);
        state.makeupGain = 3.0f;
        const float dry[2] = {0.0f, 0.0f};
        float wet[2] = {0.001f, -0.002f};
        compensateLoudness(state, amount, dry, wet);
        EXPECT_EQ(state.makeupGain, 3.0f);
        EXPECT_FLOAT_EQ(wet[0], 0.001f * gain);
        EXPECT_FLOAT_EQ(wet[1], -0.002f * gain);
    }
}

// With the amount at 0 the block loop skips the chain, so its memories and followers must
// come out of a stretch of loud audio exactly as they went in.
TEST(CharacterChainInTheBlockLoop, FreezesItsStateWhileTheAmountIsZero)
{
    EngineRig rig(2);
    rig.setParameters(100.0f, 0.0f);
    rig.prepare(48000.0);
    auto loud = Channels(2, voiceLikeSignal(24000, 48000.0, 9));
    rig.render(loud, {512});

    // The chain keeps running while the smoothed amount falls, so the state is copied only after
    // 2400 samples, or 50 ms, have let the ramp end.
    rig.setParameters(0.0f, 0.0f);
    Channels rampDown(2, std::vector<float>(2400, 0.25f));
    rig.render(rampDown, {2400});
    const auto frozen = rig.engine.getState();

    auto more = Channels(2, voiceLikeSignal(24000, 48000.0, 10));
    rig.render(more, {512});
    expectSameCharacterState(rig.engine.getState(), frozen);
    // Shows that the loud stretch had moved the gain; otherwise a chain that never ran would pass
    // too.
    EXPECT_NE(frozen.makeupGain, 1.0f);
}

} // namespace
} // namespace tundra::test
