/*
 * Turns the chunk's shangtou amounts into a swept short delay with a filtered feedback echo. A
 * control pass first follows the loudness, moves the random wander and the LFO, and stores depth,
 * send and mix for each active sample. A line pass then records the wet frames, reads the delay at
 * those depths and replaces the frames. That second pass is one template, compiled for a single
 * channel and for a pair. Write positions, filter memories and modulation live in the shared
 * EngineState and carry over from chunk to chunk.
 */
#include "engine/WobbleEchoChain.h"

#include "engine/FloatBits.h"
#include "engine/SoundDesign.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float echoBandK = 1.0f / sound::echoBandQ;
constexpr float echoLowK = 1.0f / sound::echoLowQ;
// Added to the envelope before its logarithm, which stays finite in silence (-120 dBFS).
constexpr float logGuard = 0.000001f;

int wrapBack(int index, int length) noexcept
{
    // A single addition is enough only while index is no lower than -length: with length 10, index
    // -3 becomes 7.
    return index < 0 ? index + length : index;
}

// Reads the wobble line depth samples behind the sample just written at w; at(k) is the
// line's value at position k, of one channel or of both as a pair.
template <typename Line> auto wobbleTap(const Line& at, int length, int w, float depth) noexcept
{
    // Written as a negation so that a depth that is not a number also takes this branch and never
    // reaches the cast to int.
    if (!(depth > 0.0f))
        return at(w);

    // A depth of 2.25 gives i = 2 and f = 0.25, so p0 to p3 below lie 1, 2, 3 and 4 samples back.
    const int i = (int) depth;
    const float f = depth - (float) i;

    // The cubic would need the sample at w + 1 here, which is not the newest but the next to be
    // overwritten, so the first interval is read linearly.
    if (i == 0)
        return at(w) + f * (at(wrapBack(w - 1, length)) - at(w));

    // Four-point Catmull-Rom between the samples i and i + 1 back.
    const auto p0 = at(wrapBack(w - i + 1, length));
    const auto p1 = at(wrapBack(w - i, length));
    const auto p2 = at(wrapBack(w - i - 1, length));
    const auto p3 = at(wrapBack(w - i - 2, length));
    const auto c0 = p1;
    const auto c1 = 0.5f * (p2 - p0);
    const auto c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const auto c3 = 1.5f * (p1 - p2) + 0.5f * (p3 - p0);
    // At f = 0 this gives p1 and as f nears 1 it nears p2, so the output stays continuous when the
    // depth crosses a whole number.
    return ((c3 * f + c2) * f + c1) * f + c0;
}

// The lines and echo memories of channel 0 alone.
struct MonoLines
{
    // Both line types offer the same members, which is all runLines relies on. The pointers are
    // borrowed from the state's lines and hold only while those are not resized.
    float* wobble;
    float* echo;
    int echoOffset;

    float wobbleAt(int k) const noexcept { return wobble[k]; }
    float delayed(int e, int length) const noexcept { return echo[wrapBack(e - echoOffset, length)]; }
    void record(int w, ChannelPair frame) const noexcept { wobble[w] = frame[0]; }
    void feed(int e, float x) const noexcept { echo[e] = x; }
    static void replace(ChannelPair& frame, float x) noexcept { frame[0] = x; }
    static SvfState memoryOf(const SvfFilter& filter) noexcept { return filter.channels[0]; }
    static void store(SvfFilter& filter, const SvfState& memory) noexcept { filter.channels[0] = memory; }
};

// The lines and echo memories of both channels, stepped as pairs.
struct StereoLines
{
    float* wobble[2];
    float* echo[2];
    int echoOffset[2];

    ChannelPair wobbleAt(int k) const noexcept { return ChannelPair{wobble[0][k], wobble[1][k]}; }
    ChannelPair delayed(int e, int length) const noexcept
    {
        return ChannelPair{echo[0][wrapBack(e - echoOffset[0], length)],
                           echo[1][wrapBack(e - echoOffset[1], length)]};
    }
    void record(int w, ChannelPair frame) const noexcept
    {
        wobble[0][w] = frame[0];
        wobble[1][w] = frame[1];
    }
    void feed(int e, ChannelPair x) const noexcept
    {
        echo[0][e] = x[0];
        echo[1][e] = x[1];
    }
    static void replace(ChannelPair& frame, ChannelPair x) noexcept { frame = x; }
    static SvfPair memoryOf(const SvfFilter& filter) noexcept { return pairOf(filter); }
    static void store(SvfFilter& filter, const SvfPair& memory) noexcept { storePair(filter, memory, 2); }
};

float loudnessFigure(float envelope) noexcept
{
    // Linear in decibels: 0 at or below the floor, 1 once loudnessRangeDb above it. An envelope of
    // 0.1 counts as about -20 dB.
    return std::clamp((20.0f * std::log10(envelope + logGuard) - sound::loudnessFloorDb) /
                          sound::loudnessRangeDb,
                      0.0f, 1.0f);
}

void advanceWander(EngineState& state) noexcept
{
    if (--state.wanderCountdown <= 0)
    {
        // The unsigned multiplication wraps modulo 2^32, which this generator relies on. The top
        // 24 bits fit a float exactly, so u lies in [0, 1) and the target in [-1, 1); top bits of
        // 8388608 give u = 0.5 and target 0.
        state.randomState = state.randomState * 1664525u + 1013904223u;
        const float u = (float) (state.randomState >> 8) / 16777216.0f;
        state.wanderTarget = 2.0f * u - 1.0f;
        state.wanderCountdown = (int) (state.sampleRate * sound::wanderIntervalSeconds);
    }
    // A one-pole glide toward the target: with a coefficient of 0.9, a value of 0 and a target of
    // 1, the next value is 0.1.
    state.wanderValue = state.wanderTarget + (state.wanderValue - state.wanderTarget) * state.wanderCoef;
}

float advanceLfo(EngineState& state) noexcept
{
    const float rate = sound::lfoHz + sound::lfoWanderHz * state.wanderValue;
    // The phase counts cycles, not radians, and is kept in double so that tiny steps add up
    // accurately. One subtraction wraps it as long as a step is less than a full cycle.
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
    result.depthScale = std::pow(b, sound::wobbleDepthExponent);
    result.send = sound::echoSendAtFull * b;
    // A smoothstep, flat at both ends: b = 0.5 gives 0.25 * 2 = half of echoMixAtFull, while b =
    // 0.1 gives only 0.028 of it.
    result.echoMix = sound::echoMixAtFull * b * b * (3.0f - 2.0f * b);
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
    // Active amounts are above 0, so -1 matches none of them and the first active sample computes
    // the set anew.
    amounts.amount = -1.0f;
    echoBand = svfCoefficients(state.echoBand.g, echoBandK);
    echoLow = svfCoefficients(state.echoLow.g, echoLowK);
    maxDepth = (float) (state.sampleRate * (double) sound::wobbleDepthSeconds);
    for (int ch = 0; ch < 2; ++ch)
        echoOffset[ch] = (int) state.echoDelay[ch];
}

void WobbleEchoChain::control(EngineState& state, const SampleChunk& chunk, SampleControl& out) noexcept
{
    for (int i = 0; i < chunk.count; ++i)
    {
        const float amount = chunk.shangtou[i];
        // Idle samples leave their slots in out unwritten; runLines applies the same test to the
        // amount and does not read them.
        if (!(amount > 0.0f))
            continue; // idle: envelope, LFO and wander hold still
        // A settled ramp repeats the same bits, so the power function runs only while the amount
        // moves.
        if (!sameBits(amount, amounts.amount))
            amounts = wobbleEchoAmounts(amount);

        float peak = 0.0f;
        // The louder channel drives one envelope, so both channels get the same depth and sweep
        // together.
        for (int ch = 0; ch < state.numChannels; ++ch)
            peak = std::max(peak, std::abs(chunk.wetFrames[i][ch]));
        // The coefficient is the share of the old distance that remains: at 0.9, an envelope of 1
        // over a peak of 0 falls to 0.9.
        const float envelopeCoef = peak > state.envelope ? state.envAttackCoef : state.envReleaseCoef;
        state.envelope = peak + (state.envelope - peak) * envelopeCoef;
        const float loudness = loudnessFigure(state.envelope);

        advanceWander(state);
        const float lfo = advanceLfo(state);
        // The LFO is shifted from -1..1 to 0..1, because a depth can only reach back in time; at
        // lfo = 0 the sweep stands at half its present reach.
        out.depth[i] = (lfo + 1.0f) * 0.5f * maxDepth * amounts.depthScale *
                       (sound::wobbleDepthQuiet + sound::wobbleDepthPerLoudness * loudness);
        out.send[i] = amounts.send;
        out.echoMix[i] = amounts.echoMix;
    }
}

// The lines run through the whole chunk with the echo memories in locals; the two channels
// touch nothing of each other, so they step side by side.
template <typename Lines>
void WobbleEchoChain::runLines(EngineState& state, SampleChunk& chunk, const SampleControl& sampleControl,
                               const Lines& lines) const noexcept
{
    const int wobbleLength = state.wobbleLength;
    const int echoLength = state.echoLength;
    int w = state.wobbleWrite;
    int e = state.echoWrite;
    auto band = Lines::memoryOf(state.echoBand);
    auto low = Lines::memoryOf(state.echoLow);
    const auto wobbleAt = [&lines](int k) { return lines.wobbleAt(k); };

    for (int i = 0; i < chunk.count; ++i)
    {
        // Recorded before the tap is read, since depth 0 returns the sample at w. Idle samples are
        // recorded too, so the delay has real history when the effect comes in.
        lines.record(w, chunk.wetFrames[i]);
        if (chunk.shangtou[i] > 0.0f)
        {
            const auto delayed = lines.delayed(e, echoLength);
            const auto echoReturn = svfStep(svfStep(delayed, echoBand, band).band, echoLow, low).low;

            const auto tap = wobbleTap(wobbleAt, wobbleLength, w, sampleControl.depth[i]);
            // The send scales only the filtered return, so a new tap enters the echo at full level
            // and each later pass is scaled again.
            lines.feed(e, tap + sampleControl.send[i] * echoReturn);
            Lines::replace(chunk.wetFrames[i], tap + sampleControl.echoMix[i] * echoReturn);
        }
        else
        {
            // Idle: the echo is erased as the write position passes and its filters start
            // again from rest.
            lines.feed(e, decltype(band.s1){});
            band = {};
            low = {};
        }
        advance(w, wobbleLength);
        advance(e, echoLength);
    }
    Lines::store(state.echoBand, band);
    Lines::store(state.echoLow, low);
}

void WobbleEchoChain::process(EngineState& state, SampleChunk& chunk) noexcept
{
    // Has to run before the lines: it measures peaks on wet frames that runLines then replaces,
    // and fills the depths that runLines reads.
    control(state, chunk, perSampleControl);
    if (state.numChannels > 1)
        runLines(state, chunk, perSampleControl,
                 StereoLines{{state.wobbleLine[0].data(), state.wobbleLine[1].data()},
                             {state.echoLine[0].data(), state.echoLine[1].data()},
                             {echoOffset[0], echoOffset[1]}});
    else
        runLines(state, chunk, perSampleControl,
                 MonoLines{state.wobbleLine[0].data(), state.echoLine[0].data(), echoOffset[0]});

    // An idle sample also clears the echo filters of a channel that is not processed; that
    // channel's filters are touched by nothing else, so once per chunk is the same.
    const bool anyIdle =
        std::any_of(chunk.shangtou, chunk.shangtou + chunk.count, [](float b) { return !(b > 0.0f); });
    for (int ch = state.numChannels; ch < 2 && anyIdle; ++ch)
    {
        state.echoBand.channels[ch] = {};
        state.echoLow.channels[ch] = {};
    }

    // runLines moved only local copies of the positions. The remainder lands where its stepwise
    // wrapping ended: length 100, position 90 and 32 samples give 22.
    state.wobbleWrite = (state.wobbleWrite + chunk.count) % state.wobbleLength;
    state.echoWrite = (state.echoWrite + chunk.count) % state.echoLength;
}

} // namespace tundra
