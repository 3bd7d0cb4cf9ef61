#include "engine/CharacterChain.h"

#include "engine/FloatBits.h"
#include "engine/SoundDesign.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float ln10Over40 = 0.0575646274f;
constexpr float ln10Over20 = 0.115129255f;
constexpr float shelfK = 1.0f / sound::shelfQ;

// The followers of the loudness compensation, in locals while a chunk runs through them.
struct Followers
{
    float inputPower;
    float outputPower;
    float makeupGain;
    float powerCoef;
    float makeupCoef;
};

Followers followersOf(const EngineState& state) noexcept
{
    return {state.inputPower, state.outputPower, state.makeupGain, state.powerCoef, state.makeupCoef};
}

void storeFollowers(EngineState& state, const Followers& f) noexcept
{
    state.inputPower = f.inputPower;
    state.outputPower = f.outputPower;
    state.makeupGain = f.makeupGain;
}

// The power of one sample, over the channels processed.
inline float powerOf(ChannelPair frame, int channels) noexcept
{
    const ChannelPair squares = frame * frame;
    return channels > 1 ? squares[0] + squares[1] : squares[0];
}

// The share of the make-up gain that the amount asks for, after following both powers.
inline float compensationGain(Followers& f, float amount, float pIn, float pOut) noexcept
{
    f.inputPower = pIn + (f.inputPower - pIn) * f.powerCoef;
    f.outputPower = pOut + (f.outputPower - pOut) * f.powerCoef;

    // Near silence the ratio of the powers means nothing, so the gain holds.
    if (f.inputPower > sound::silentInputPower && f.outputPower > sound::silentOutputPower)
    {
        const float target =
            std::clamp(std::sqrt(f.inputPower / f.outputPower), sound::makeupGainMin, sound::makeupGainMax);
        f.makeupGain = f.makeupGain + (target - f.makeupGain) * f.makeupCoef;
    }
    return 1.0f + (f.makeupGain - 1.0f) * amount;
}

// Where each sample's coefficients come from: one set for a chunk at one amount, or one set per
// sample while the amount ramps (when samples at 0 may be among them).
struct OneAmount
{
    const CharacterCoefficients c;
    bool active(int) const noexcept { return true; }
    const CharacterCoefficients& operator[](int) const noexcept { return c; }
};

struct AmountPerSample
{
    const CharacterCoefficients* c;
    const float* amounts;
    bool active(int i) const noexcept { return amounts[i] > 0.0f; }
    const CharacterCoefficients& operator[](int i) const noexcept { return c[i]; }
};

bool oneAmountThroughout(const SampleChunk& chunk) noexcept
{
    return std::all_of(chunk.chazi + 1, chunk.chazi + chunk.count,
                       [first = chunk.chazi[0]](float a) { return sameBits(a, first); });
}

// Fills c in place: a ramping chunk derives a set for every sample straight into its slot.
void deriveCoefficients(const EngineState& state, float amount, CharacterCoefficients& c) noexcept
{
    const float a = amount;
    c.amount = a;
    c.lowShelf = makeLowShelf(state.lowShelf.g, shelfK, std::exp(a * sound::lowShelfDbAtFull * ln10Over40));
    c.bell1k = makeBell(state.bell1k.g, sound::bell1kQ, std::exp(a * sound::bell1kDbAtFull * ln10Over40));
    c.bell2k9 = makeBell(state.bell2k9.g, sound::bell2k9Q, std::exp(a * sound::bell2k9DbAtFull * ln10Over40));
    c.highShelf =
        makeHighShelf(state.highShelf.g, shelfK, std::exp(a * sound::highShelfDbAtFull * ln10Over40));
    c.drive = std::exp(a * sound::driveDbAtFull * a * ln10Over20);
    c.norm = 1.0f / std::sqrt(c.drive);
    c.bias = sound::saturationBiasAtFull * a;
    c.biasOut = std::tanh(c.bias);
    c.mix = std::min(sound::saturationMixPerAmount * a, 1.0f);
}
} // namespace

CharacterCoefficients characterCoefficients(const EngineState& state, float amount) noexcept
{
    CharacterCoefficients c;
    deriveCoefficients(state, amount, c);
    return c;
}

void compensateLoudness(EngineState& state, float amount, const float dry[2], float wet[2]) noexcept
{
    auto followers = followersOf(state);
    const float gain =
        compensationGain(followers, amount, powerOf(ChannelPair{dry[0], dry[1]}, state.numChannels),
                         powerOf(ChannelPair{wet[0], wet[1]}, state.numChannels));
    storeFollowers(state, followers);
    for (int ch = 0; ch < state.numChannels; ++ch)
        wet[ch] *= gain;
}

// The chain runs over the chunk in passes, both channels side by side: the filters with
// their memories in locals, then the saturation's tanh calls on their own (a call in the
// middle would make the filters spill everything), then the rest of the voicing, then the
// compensation. Each memory still sees its samples in order, so every value is the one the
// sample-by-sample arithmetic gives.
template <typename Coefficients>
void CharacterChain::voice(EngineState& state, SampleChunk& chunk,
                           const Coefficients& coefficientsOf) noexcept
{
    const int count = chunk.count;
    const int channels = state.numChannels;

    auto lowShelf = pairOf(state.lowShelf);
    auto bell1k = pairOf(state.bell1k);
    auto bell2k9 = pairOf(state.bell2k9);
    for (int i = 0; i < count; ++i)
    {
        if (!coefficientsOf.active(i))
            continue;
        const auto& c = coefficientsOf[i];
        const auto y1 = lowShelfStep(chunk.wetFrames[i], c.lowShelf, lowShelf);
        const auto y2 = bellStep(y1, c.bell1k, bell1k);
        voiced[i] = bellStep(y2, c.bell2k9, bell2k9);
    }
    storePair(state.lowShelf, lowShelf, channels);
    storePair(state.bell1k, bell1k, channels);
    storePair(state.bell2k9, bell2k9, channels);

    // The bias makes the curve asymmetric; subtracting its image keeps 0 at 0.
    for (int i = 0; i < count; ++i)
    {
        if (!coefficientsOf.active(i))
            continue;
        const auto& c = coefficientsOf[i];
        saturated[i] = ChannelPair{};
        for (int ch = 0; ch < channels; ++ch)
            saturated[i][ch] = std::tanh(c.drive * voiced[i][ch] + c.bias);
    }

    auto highShelf = pairOf(state.highShelf);
    ChannelPair dcLastIn{state.dcLastIn[0], state.dcLastIn[1]};
    ChannelPair dcLastOut{state.dcLastOut[0], state.dcLastOut[1]};
    for (int i = 0; i < count; ++i)
    {
        if (!coefficientsOf.active(i))
            continue;
        const auto& c = coefficientsOf[i];
        const ChannelPair s = (saturated[i] - c.biasOut) * c.norm;
        const ChannelPair blocked = s - dcLastIn + sound::dcBlockerPole * dcLastOut;
        dcLastIn = s;
        dcLastOut = blocked;

        const ChannelPair y3 = voiced[i];
        const ChannelPair mixed = y3 + (blocked - y3) * c.mix;
        chunk.wetFrames[i] = highShelfStep(mixed, c.highShelf, highShelf);
    }
    storePair(state.highShelf, highShelf, channels);
    for (int ch = 0; ch < channels; ++ch)
    {
        state.dcLastIn[ch] = dcLastIn[ch];
        state.dcLastOut[ch] = dcLastOut[ch];
    }

    auto followers = followersOf(state);
    for (int i = 0; i < count; ++i)
    {
        if (!coefficientsOf.active(i))
            continue;
        chunk.wetFrames[i] *=
            compensationGain(followers, chunk.chazi[i], powerOf(chunk.dryFrames[i], channels),
                             powerOf(chunk.wetFrames[i], channels));
    }
    storeFollowers(state, followers);
}

void CharacterChain::process(EngineState& state, SampleChunk& chunk) noexcept
{
    if (chunk.count <= 0)
        return;

    if (oneAmountThroughout(chunk))
    {
        const float amount = chunk.chazi[0];
        if (!(amount > 0.0f))
            return;
        if (!sameBits(amount, held.amount))
            held = characterCoefficients(state, amount);
        voice(state, chunk, OneAmount{held});
        return;
    }

    const CharacterCoefficients* latest = &held;
    for (int i = 0; i < chunk.count; ++i)
    {
        const float amount = chunk.chazi[i];
        if (!(amount > 0.0f))
            continue;
        if (sameBits(amount, latest->amount))
            perSample[i] = *latest;
        else
            deriveCoefficients(state, amount, perSample[i]);
        latest = &perSample[i];
    }
    held = *latest;
    voice(state, chunk, AmountPerSample{perSample, chunk.chazi});
}

} // namespace tundra
