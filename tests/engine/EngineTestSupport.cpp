/*
 * Lets tests drive a chain one stereo frame at a time and compare engine states. The step
 * functions wrap the frame in a chunk with a count of 1, run the chain and copy the wet frame back
 * over the caller's array. The comparisons build on each other: expectSameState adds the echo
 * filters, delay lines and write positions to the two narrower ones.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace tundra::test
{

namespace
{
SampleChunk oneSampleChunk(float chazi, float shangtou, const float dry[2], const float wet[2])
{
    SampleChunk chunk;
    chunk.count = 1;
    chunk.chazi[0] = chazi;
    chunk.shangtou[0] = shangtou;
    chunk.dryFrames[0] = ChannelPair{dry[0], dry[1]};
    chunk.wetFrames[0] = ChannelPair{wet[0], wet[1]};
    return chunk;
}

void takeWet(const SampleChunk& chunk, float wet[2])
{
    for (int ch = 0; ch < 2; ++ch)
        wet[ch] = chunk.wetFrames[0][ch];
}

bool sameFilters(const SvfFilter& x, const SvfFilter& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Array references keep sizeof at two floats; as plain parameters the arrays would decay to
// pointers and sizeof would measure a pointer.
bool sameFloats(const float (&x)[2], const float (&y)[2])
{
    return std::memcmp(x, y, sizeof x) == 0;
}
} // namespace

void stepCharacter(CharacterChain& chain, EngineState& state, float amount, const float dry[2], float wet[2])
{
    auto chunk = oneSampleChunk(amount, 0.0f, dry, wet);
    chain.process(state, chunk);
    takeWet(chunk, wet);
}

void stepWobbleEcho(WobbleEchoChain& chain, EngineState& state, float amount, float wet[2])
{
    // The wet frame also fills the dry slot, and the amount goes in as shangtou with chazi at 0.
    auto chunk = oneSampleChunk(0.0f, amount, wet, wet);
    chain.process(state, chunk);
    takeWet(chunk, wet);
}

void expectSameCharacterState(const EngineState& x, const EngineState& y)
{
    EXPECT_TRUE(sameFilters(x.lowShelf, y.lowShelf));
    EXPECT_TRUE(sameFilters(x.bell1k, y.bell1k));
    EXPECT_TRUE(sameFilters(x.bell2k9, y.bell2k9));
    EXPECT_TRUE(sameFilters(x.highShelf, y.highShelf));
    EXPECT_TRUE(sameFloats(x.dcLastIn, y.dcLastIn));
    EXPECT_TRUE(sameFloats(x.dcLastOut, y.dcLastOut));
    EXPECT_EQ(x.inputPower, y.inputPower);
    EXPECT_EQ(x.outputPower, y.outputPower);
    EXPECT_EQ(x.makeupGain, y.makeupGain);
}

void expectSameModulation(const EngineState& x, const EngineState& y)
{
    EXPECT_EQ(x.envelope, y.envelope);
    EXPECT_EQ(x.lfoPhase, y.lfoPhase);
    EXPECT_EQ(x.wanderValue, y.wanderValue);
    EXPECT_EQ(x.wanderTarget, y.wanderTarget);
    EXPECT_EQ(x.wanderCountdown, y.wanderCountdown);
    EXPECT_EQ(x.randomState, y.randomState);
}

void expectSameState(const EngineState& x, const EngineState& y)
{
    expectSameCharacterState(x, y);
    expectSameModulation(x, y);
    EXPECT_TRUE(sameFilters(x.echoBand, y.echoBand));
    EXPECT_TRUE(sameFilters(x.echoLow, y.echoLow));
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_TRUE(sameBits(x.wobbleLine[ch], y.wobbleLine[ch])) << "wobble line " << ch;
        EXPECT_TRUE(sameBits(x.echoLine[ch], y.echoLine[ch])) << "echo line " << ch;
    }
    EXPECT_TRUE(sameFloats(x.echoDelay, y.echoDelay));
    // Equal line contents are not enough: with different write positions the next sample would
    // read other delays.
    EXPECT_EQ(x.wobbleWrite, y.wobbleWrite);
    EXPECT_EQ(x.echoWrite, y.echoWrite);
}

} // namespace tundra::test
