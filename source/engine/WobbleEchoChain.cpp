#include "engine/WobbleEchoChain.h"

#include "engine/FloatBits.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float echoBandK = 1.0f / 0.9f;
constexpr float echoLowK = 1.0f / 0.7071f;

int wrapBack(int index, int length) noexcept
{
    return index < 0 ? index + length : index;
}

// Reads the wobble line depth samples behind the sample just written at w.
float wobbleTap(const float* line, int length, int w, float depth) noexcept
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

float loudnessFigure(float envelope) noexcept
{
    return std::clamp((20.0f * std::log10(envelope + 0.000001f) + 45.0f) / 35.0f, 0.0f, 1.0f);
}

void advanceWander(EngineState& state) noexcept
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

float advanceLfo(EngineState& state) noexcept
{
    const float rate = 6.0f + 0.45f * state.wanderValue;
    state.lfoPhase = state.lfoPhase + (double) rate / state.sampleRate;
    if (state.lfoPhase >= 1.0)
        state.lfoPhase -= 1.0;
    return std::sin(6.28318548f * (float) state.lfoPhase);
}

WobbleEchoAmounts wobbleEchoAmounts(float amount) noexcept
{
    const float b = amount;
    WobbleEchoAmounts result;
    result.amount = b;
    result.depthScale = std::pow(b, 1.2f);
    result.send = 0.42f * b;
    result.echoMix = 0.55f * b * b * (3.0f - 2.0f * b);
    return result;
}

void advance(int& position, int length) noexcept
{
    if (++position == length)
        position = 0;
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

void WobbleEchoChain::control(EngineState& state, const SampleChunk& chunk, SampleControl& out) noexcept
{
    for (int i = 0; i < chunk.count; ++i)
    {
        const float amount = chunk.shangtou[i];
        if (!(amount > 0.0f))
            continue; // idle: envelope, LFO and wander hold still
        if (!sameBits(amount, amounts.amount))
            amounts = wobbleEchoAmounts(amount);

        float peak = 0.0f;
        for (int ch = 0; ch < state.numChannels; ++ch)
            peak = std::max(peak, std::abs(chunk.wetFrames[i][ch]));
        const float envelopeCoef = peak > state.envelope ? state.envAttackCoef : state.envReleaseCoef;
        state.envelope = peak + (state.envelope - peak) * envelopeCoef;
        const float loudness = loudnessFigure(state.envelope);

        advanceWander(state);
        const float lfo = advanceLfo(state);
        out.depth[i] = (lfo + 1.0f) * 0.5f * maxDepth * amounts.depthScale * (0.7f + 0.45f * loudness);
        out.send[i] = amounts.send;
        out.echoMix[i] = amounts.echoMix;
    }
}

// One channel's lines and echo filters touch nothing of the other channel, so each channel
// runs through the whole chunk on its own.
void WobbleEchoChain::runLines(EngineState& state, SampleChunk& chunk, const SampleControl& sampleControl,
                               int ch) const noexcept
{
    float* wobble = state.wobbleLine[ch].data();
    float* echo = state.echoLine[ch].data();
    int w = state.wobbleWrite;
    int e = state.echoWrite;

    for (int i = 0; i < chunk.count; ++i)
    {
        wobble[w] = chunk.wetFrames[i][ch];
        if (chunk.shangtou[i] > 0.0f)
        {
            const float delayed = echo[wrapBack(e - echoOffset[ch], state.echoLength)];
            const float band = svfStep(delayed, echoBand, state.echoBand[ch]).band;
            const float echoReturn = svfStep(band, echoLow, state.echoLow[ch]).low;

            const float tap = wobbleTap(wobble, state.wobbleLength, w, sampleControl.depth[i]);
            echo[e] = tap + sampleControl.send[i] * echoReturn;
            chunk.wetFrames[i][ch] = tap + sampleControl.echoMix[i] * echoReturn;
        }
        else
        {
            // Idle: the echo is erased as the write position passes and its filters start
            // again from rest.
            echo[e] = 0.0f;
            state.echoBand[ch] = {};
            state.echoLow[ch] = {};
        }
        advance(w, state.wobbleLength);
        advance(e, state.echoLength);
    }
}

void WobbleEchoChain::process(EngineState& state, SampleChunk& chunk) noexcept
{
    SampleControl sampleControl;
    control(state, chunk, sampleControl);
    for (int ch = 0; ch < state.numChannels; ++ch)
        runLines(state, chunk, sampleControl, ch);

    // An idle sample also clears the echo filters of a channel that is not processed; that
    // channel's filters are touched by nothing else, so once per chunk is the same.
    const bool anyIdle =
        std::any_of(chunk.shangtou, chunk.shangtou + chunk.count, [](float b) { return !(b > 0.0f); });
    for (int ch = state.numChannels; ch < 2 && anyIdle; ++ch)
    {
        state.echoBand[ch] = {};
        state.echoLow[ch] = {};
    }

    state.wobbleWrite = (state.wobbleWrite + chunk.count) % state.wobbleLength;
    state.echoWrite = (state.echoWrite + chunk.count) % state.echoLength;
}

} // namespace tundra
