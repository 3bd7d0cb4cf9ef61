#include "engine/WobbleEchoChain.h"

#include "engine/FloatBits.h"
#include "engine/Limit.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float wobbleDepthSeconds = 0.0026f;
constexpr float echoBandK = 1.0f / 0.9f;
constexpr float echoLowK = 1.0f / 0.7071f;

int wrapBack(int index, int length)
{
    return index < 0 ? index + length : index;
}

// Reads the wobble line depth samples behind the sample just written at w.
float wobbleTap(const float* line, int length, int w, float depth)
{
    if (!(depth > 0.0f))
        return line[w];

    const int i = (int) depth;
    const float f = depth - (float) i;

    if (i == 0)
        return line[w] + f * (line[wrapBack(w - 1, length)] - line[w]);

    // Four-point Catmull-Rom between the samples i and i + 1 back.
    const float p0 = line[wrapBack(w - i + 1, length)];
    const float p1 = line[wrapBack(w - i, length)];
    const float p2 = line[wrapBack(w - i - 1, length)];
    const float p3 = line[wrapBack(w - i - 2, length)];
    const float c0 = p1;
    const float c1 = 0.5f * (p2 - p0);
    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c3 = 1.5f * (p1 - p2) + 0.5f * (p3 - p0);
    return ((c3 * f + c2) * f + c1) * f + c0;
}

float loudnessFigure(float envelope)
{
    return limitTo((20.0f * std::log10(envelope + 0.000001f) + 45.0f) / 35.0f, 0.0f, 1.0f);
}

void advanceWander(EngineState& state)
{
    if (--state.wanderCountdown <= 0)
    {
        state.randomState = state.randomState * 1664525u + 1013904223u;
        const float u = (float) (state.randomState >> 8) / 16777216.0f;
        state.wanderTarget = 2.0f * u - 1.0f;
        state.wanderCountdown = (int) (state.sampleRate * 0.12);
    }
    state.wanderValue = state.wanderTarget + (state.wanderValue - state.wanderTarget) * state.wanderCoef;
}

float advanceLfo(EngineState& state)
{
    const float rate = 6.0f + 0.45f * state.wanderValue;
    state.lfoPhase = state.lfoPhase + (double) rate / state.sampleRate;
    if (state.lfoPhase >= 1.0)
        state.lfoPhase -= 1.0;
    return std::sin(6.28318548f * (float) state.lfoPhase);
}

WobbleEchoAmounts wobbleEchoAmounts(float amount)
{
    const float b = amount;
    WobbleEchoAmounts result;
    result.amount = b;
    result.depthScale = std::pow(b, 1.2f);
    result.send = 0.42f * b;
    result.echoMix = 0.55f * b * b * (3.0f - 2.0f * b);
    return result;
}

void advanceWritePositions(EngineState& state)
{
    if (++state.wobbleWrite >= state.wobbleLength)
        state.wobbleWrite = 0;
    if (++state.echoWrite >= state.echoLength)
        state.echoWrite = 0;
}
} // namespace

void WobbleEchoChain::prepare(const EngineState& state)
{
    amounts.amount = -1.0f;
    echoBand = svfCoefficients(state.gEchoBand, echoBandK);
    echoLow = svfCoefficients(state.gEchoLow, echoLowK);
    maxDepth = (float) (state.sampleRate * (double) wobbleDepthSeconds);
    for (int ch = 0; ch < 2; ++ch)
        echoOffset[ch] = (int) state.echoDelay[ch];
}

void WobbleEchoChain::step(EngineState& state, float amount, float wet[2])
{
    if (amount > 0.0f)
        activeStep(state, amount, wet);
    else
        idleStep(state, wet);
    advanceWritePositions(state);
}

void WobbleEchoChain::activeStep(EngineState& state, float amount, float wet[2])
{
    if (!sameBits(amount, amounts.amount))
        amounts = wobbleEchoAmounts(amount);

    // The echo returns audio written long ago, so its filters need nothing of this sample and
    // can run alongside the envelope and the LFO.
    const int e = state.echoWrite;
    float echoReturn[2] = {0.0f, 0.0f};
    for (int ch = 0; ch < state.numChannels; ++ch)
    {
        const float delayed = state.echoLine[ch][(size_t) wrapBack(e - echoOffset[ch], state.echoLength)];
        const float band = svfStep(delayed, echoBand, state.echoBand[ch]).band;
        echoReturn[ch] = svfStep(band, echoLow, state.echoLow[ch]).low;
    }

    float peak = 0.0f;
    for (int ch = 0; ch < state.numChannels; ++ch)
        peak = std::max(peak, std::abs(wet[ch]));
    const float envelopeCoef = peak > state.envelope ? state.envAttackCoef : state.envReleaseCoef;
    state.envelope = peak + (state.envelope - peak) * envelopeCoef;
    const float loudness = loudnessFigure(state.envelope);

    advanceWander(state);
    const float lfo = advanceLfo(state);
    const float depth = (lfo + 1.0f) * 0.5f * maxDepth * amounts.depthScale * (0.7f + 0.45f * loudness);

    const int w = state.wobbleWrite;
    for (int ch = 0; ch < state.numChannels; ++ch)
    {
        float* wobble = state.wobbleLine[ch].data();
        wobble[w] = wet[ch];
        const float tap = wobbleTap(wobble, state.wobbleLength, w, depth);

        state.echoLine[ch][(size_t) e] = tap + amounts.send * echoReturn[ch];
        wet[ch] = tap + amounts.echoMix * echoReturn[ch];
    }
}

void WobbleEchoChain::idleStep(EngineState& state, const float wet[2])
{
    for (int ch = 0; ch < state.numChannels; ++ch)
    {
        state.wobbleLine[ch][(size_t) state.wobbleWrite] = wet[ch];
        state.echoLine[ch][(size_t) state.echoWrite] = 0.0f;
    }
    for (int ch = 0; ch < 2; ++ch)
    {
        state.echoBand[ch] = {};
        state.echoLow[ch] = {};
    }
}

} // namespace tundra
