#include "engine/CharacterChain.h"

#include "engine/FloatBits.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float ln10Over40 = 0.0575646274f;
constexpr float ln10Over20 = 0.115129255f;
constexpr float shelfK = 1.0f / 0.7f;
constexpr float bell1kQ = 1.3f;
constexpr float bell2k9Q = 1.4f;
constexpr float dcBlockerPole = 0.9995f;
} // namespace

CharacterCoefficients characterCoefficients(const EngineState& state, float amount) noexcept
{
    const float a = amount;
    CharacterCoefficients c;
    c.amount = a;
    c.lowShelf = makeLowShelf(state.gLowShelf, shelfK, std::exp(a * -9.0f * ln10Over40));
    c.bell1k = makeBell(state.gBell1k, bell1kQ, std::exp(a * 9.0f * ln10Over40));
    c.bell2k9 = makeBell(state.gBell2k9, bell2k9Q, std::exp(a * 11.0f * ln10Over40));
    c.highShelf = makeHighShelf(state.gHighShelf, shelfK, std::exp(a * -10.0f * ln10Over40));
    c.drive = std::exp(a * 20.0f * a * ln10Over20);
    c.norm = 1.0f / std::sqrt(c.drive);
    c.bias = 0.35f * a;
    c.biasOut = std::tanh(c.bias);
    c.mix = std::min(1.4f * a, 1.0f);
    return c;
}

void compensateLoudness(EngineState& state, float amount, const float dry[2], float wet[2]) noexcept
{
    float pIn = dry[0] * dry[0];
    float pOut = wet[0] * wet[0];
    if (state.numChannels > 1)
    {
        pIn += dry[1] * dry[1];
        pOut += wet[1] * wet[1];
    }

    state.inputPower = pIn + (state.inputPower - pIn) * state.powerCoef;
    state.outputPower = pOut + (state.outputPower - pOut) * state.powerCoef;

    // Near silence the ratio of the powers means nothing, so the gain holds.
    if (state.inputPower > 1e-7f && state.outputPower > 1e-10f)
    {
        const float target = std::clamp(std::sqrt(state.inputPower / state.outputPower), 0.25f, 4.0f);
        state.makeupGain = state.makeupGain + (target - state.makeupGain) * state.makeupCoef;
    }

    const float gain = 1.0f + (state.makeupGain - 1.0f) * amount;
    for (int ch = 0; ch < state.numChannels; ++ch)
        wet[ch] *= gain;
}

// The channels are independent up to the loudness compensation; stepping them side by side
// in stages lets their filter chains and saturations overlap.
template <int channels> void CharacterChain::voice(EngineState& state, SampleChunk& chunk) noexcept
{
    for (int i = 0; i < chunk.count; ++i)
    {
        const float amount = chunk.chazi[i];
        if (!(amount > 0.0f))
            continue;
        if (!sameBits(amount, coefficients.amount))
            coefficients = characterCoefficients(state, amount);
        const auto& c = coefficients;

        float y3[2];
        float saturated[2];
        for (int ch = 0; ch < channels; ++ch)
        {
            const float y1 = lowShelfStep(chunk.wet[ch][i], c.lowShelf, state.lowShelf[ch]);
            const float y2 = bellStep(y1, c.bell1k, state.bell1k[ch]);
            y3[ch] = bellStep(y2, c.bell2k9, state.bell2k9[ch]);
        }
        // The bias makes the curve asymmetric; subtracting its image keeps 0 at 0.
        for (int ch = 0; ch < channels; ++ch)
            saturated[ch] = (std::tanh(c.drive * y3[ch] + c.bias) - c.biasOut) * c.norm;
        for (int ch = 0; ch < channels; ++ch)
        {
            const float blocked = saturated[ch] - state.dcLastIn[ch] + dcBlockerPole * state.dcLastOut[ch];
            state.dcLastIn[ch] = saturated[ch];
            state.dcLastOut[ch] = blocked;

            const float mixed = y3[ch] + (blocked - y3[ch]) * c.mix;
            chunk.wet[ch][i] = highShelfStep(mixed, c.highShelf, state.highShelf[ch]);
        }
    }
}

void CharacterChain::process(EngineState& state, SampleChunk& chunk) noexcept
{
    if (state.numChannels > 1)
        voice<2>(state, chunk);
    else
        voice<1>(state, chunk);

    // The voicing never reads what the compensation writes, so it can run ahead of it.
    for (int i = 0; i < chunk.count; ++i)
    {
        const float amount = chunk.chazi[i];
        if (!(amount > 0.0f))
            continue;
        const float dry[2] = {chunk.dry[0][i], chunk.dry[1][i]};
        float wet[2] = {chunk.wet[0][i], chunk.wet[1][i]};
        compensateLoudness(state, amount, dry, wet);
        chunk.wet[0][i] = wet[0];
        chunk.wet[1][i] = wet[1];
    }
}

} // namespace tundra
