/*
 * Computes the engine's sound one sample at a time, with the formulas written out and the
 * coefficients worked out afresh for each sample. After prepare, process smooths both amounts,
 * runs characterStep while the first is above 0, then wobbleEchoStep, and last blends in the soft
 * clip. Filter memories, followers, delay lines and write positions live in one EngineState and
 * carry over between calls, so the result depends on the order of the samples but not on block
 * borders alone.
 */
#include "LiteralReference.h"

#include "engine/EngineState.h"
#include "engine/SoftClip.h"

#include <algorithm>
#include <cmath>

namespace tundra::test
{

namespace
{
struct Outputs
{
    float v1;
    float v2;
};

// State-variable filter step: v1 is the band-pass and v2 the low-pass output. With g = k = 1 and
// cleared memories, an input of 1 gives v1 = v2 = 1/3 and leaves both memories at 2/3.
Outputs svf(float v0, float g, float k, SvfState& s)
{
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = v0 - s.s2;
    const float v1 = a1 * s.s1 + a2 * v3;
    const float v2 = s.s2 + a2 * s.s1 + a3 * v3;
    // The memories change only after both outputs are computed, since each output reads the old
    // values.
    s.s1 = 2.0f * v1 - s.s1;
    s.s2 = 2.0f * v2 - s.s2;
    return {v1, v2};
}

// At DC v1 is 0 and v2 equals the input, so the gain is A * A; far above the corner both vanish
// and the input passes unchanged.
float lowShelf(float v0, float g0, float k, float A, SvfState& s)
{
    const auto v = svf(v0, g0 / std::sqrt(A), k, s);
    return v0 + k * (A - 1.0f) * v.v1 + (A * A - 1.0f) * v.v2;
}

// At the centre frequency v1 is v0 / k, which makes the gain A * A there and 1 far away.
float bell(float v0, float g0, float q, float A, SvfState& s)
{
    const float k = 1.0f / (q * A);
    const auto v = svf(v0, g0, k, s);
    return v0 + k * (A * A - 1.0f) * v.v1;
}

// Mirror of the low shelf: DC passes at gain 1 and high frequencies get A * A.
float highShelf(float v0, float g0, float k, float A, SvfState& s)
{
    const auto v = svf(v0, g0 * std::sqrt(A), k, s);
    return A * A * v0 + k * (1.0f - A) * A * v.v1 + (1.0f - A * A) * v.v2;
}

float limit(float x, float lower, float upper)
{
    return x < lower ? lower : std::min(x, upper);
}

// Adds the length once, so the index must not lie below -length; wrap(-2, 100) is 98.
int wrap(int index, int length)
{
    return index < 0 ? index + length : index;
}
} // namespace

void LiteralReference::prepare(double sampleRate, float chazi, float shangtou)
{
    prepareEngineState(state, sampleRate);
    chaziAmount.reset(sampleRate, 0.05);
    shangtouAmount.reset(sampleRate, 0.05);
    // Sets current and target together, so the first block starts at the setting instead of
    // ramping to it.
    chaziAmount.setCurrentAndTargetValue(chazi * 0.01f);
    shangtouAmount.setCurrentAndTargetValue(shangtou * 0.01f);
}

void LiteralReference::characterStep(float a, const float dry[2], float wet[2])
{
    // 0.0575646274 is ln(10) / 40, so A * A is the full gain: at a = 1 this shelf cuts by 9 dB.
    const float lowA = std::exp(a * -9.0f * 0.0575646274f);
    const float bell1kA = std::exp(a * 9.0f * 0.0575646274f);
    const float bell2k9A = std::exp(a * 11.0f * 0.0575646274f);
    const float highA = std::exp(a * -10.0f * 0.0575646274f);
    // The amount enters twice, so the drive in dB grows with its square: 5 dB at 0.5 but 20 dB at
    // 1.
    const float drive = std::exp(a * 20.0f * a * 0.115129255f);
    const float norm = 1.0f / std::sqrt(drive);
    const float bias = 0.35f * a;
    const float biasOut = std::tanh(bias);
    const float mix = std::min(1.4f * a, 1.0f);

    for (int ch = 0; ch < state.numChannels; ++ch)
    {
        const float y1 = lowShelf(wet[ch], state.lowShelf.g, 1.0f / 0.7f, lowA, state.lowShelf.channels[ch]);
        const float y2 = bell(y1, state.bell1k.g, 1.3f, bell1kA, state.bell1k.channels[ch]);
        const float y3 = bell(y2, state.bell2k9.g, 1.4f, bell2k9A, state.bell2k9.channels[ch]);
        const float s = (std::tanh(drive * y3 + bias) - biasOut) * norm;
        // Blocks DC that the biased tanh produces: for a constant s the output fades by a factor
        // of 0.9995 per sample.
        const float d = s - state.dcLastIn[ch] + 0.9995f * state.dcLastOut[ch];
        state.dcLastIn[ch] = s;
        state.dcLastOut[ch] = d;
        const float z = y3 + (d - y3) * mix;
        wet[ch] = highShelf(z, state.highShelf.g, 1.0f / 0.7f, highA, state.highShelf.channels[ch]);
    }

    float pIn = 0.0f;
    float pOut = 0.0f;
    for (int ch = 0; ch < state.numChannels; ++ch)
    {
        pIn += dry[ch] * dry[ch];
        pOut += wet[ch] * wet[ch];
    }
    state.inputPower = pIn + (state.inputPower - pIn) * state.powerCoef;
    state.outputPower = pOut + (state.outputPower - pOut) * state.powerCoef;
    // In near silence the gain holds its last value, and the division below never sees a power
    // close to 0.
    if (state.inputPower > 1e-7f && state.outputPower > 1e-10f)
    {
        const float target = limit(std::sqrt(state.inputPower / state.outputPower), 0.25f, 4.0f);
        state.makeupGain = state.makeupGain + (target - state.makeupGain) * state.makeupCoef;
    }
    const float gain = 1.0f + (state.makeupGain - 1.0f) * a;
    for (int ch = 0; ch < state.numChannels; ++ch)
        wet[ch] *= gain;
}

void LiteralReference::wobbleEchoStep(float b, float wet[2])
{
    // Both channels use the same positions, which advance once at the end whichever branch ran.
    const int w = state.wobbleWrite;
    const int e = state.echoWrite;
    if (b > 0.0f)
    {
        float p = 0.0f;
        for (int ch = 0; ch < state.numChannels; ++ch)
            p = std::max(p, std::abs(wet[ch]));
        const float coef = p > state.envelope ? state.envAttackCoef : state.envReleaseCoef;
        state.envelope = p + (state.envelope - p) * coef;
        // Maps -45 dB to 0 and -10 dB to 1; an envelope of 0.1 is -20 dB and gives 25 / 35 = 0.71.
        // The small offset keeps the logarithm finite at 0.
        const float t = limit((20.0f * std::log10(state.envelope + 0.000001f) + 45.0f) / 35.0f, 0.0f, 1.0f);

        state.wanderCountdown -= 1;
        if (state.wanderCountdown <= 0)
        {
            // Unsigned overflow wraps by definition, so the sequence is repeatable. The upper 24
            // bits fit a float exactly, which puts u in [0, 1) and the target in [-1, 1).
            state.randomState = state.randomState * 1664525u + 1013904223u;
            const float u = (float) (state.randomState >> 8) / 16777216.0f;
            state.wanderTarget = 2.0f * u - 1.0f;
            state.wanderCountdown = (int) (state.sampleRate * 0.12);
        }
        state.wanderValue = state.wanderTarget + (state.wanderValue - state.wanderTarget) * state.wanderCoef;

        const float rate = 6.0f + 0.45f * state.wanderValue;
        state.lfoPhase = state.lfoPhase + (double) rate / state.sampleRate;
        if (state.lfoPhase >= 1.0)
            state.lfoPhase -= 1.0;
        const float lfo = std::sin(6.28318548f * (float) state.lfoPhase);

        const auto D = (float) (state.sampleRate * (double) 0.0026f);
        // At 48 kHz D is 124.8 samples, so the depth peaks at 124.8 * 1.15 = 143.5. The wobble
        // line must be longer than that plus the two older samples the cubic reads.
        const float depth = (lfo + 1.0f) * 0.5f * D * std::pow(b, 1.2f) * (0.7f + 0.45f * t);
        const float send = 0.42f * b;
        const float mix = 0.55f * b * b * (3.0f - 2.0f * b);

        for (int ch = 0; ch < state.numChannels; ++ch)
        {
            auto& L = state.wobbleLine[ch];
            auto& E = state.echoLine[ch];
            const int n = state.wobbleLength;
            // Stored before reading, so a depth of 0 returns the current sample without delay.
            L[(size_t) w] = wet[ch];
            float tap = L[(size_t) w];
            if (depth > 0.0f)
            {
                const int i = (int) depth;
                const float f = depth - (float) i;
                // Below one sample the cubic would need w + 1, which holds the oldest sample
                // rather than a newer one, so this case is linear.
                if (i == 0)
                {
                    tap = L[(size_t) w] + f * (L[(size_t) wrap(w - 1, n)] - L[(size_t) w]);
                }
                else
                {
                    // Cubic through four neighbours, running from p1 at f = 0 to p2 at f = 1. A
                    // depth of 3.25 gives i = 3 and f = 0.25, between the samples 3 and 4 back.
                    const float p0 = L[(size_t) wrap(w - i + 1, n)];
                    const float p1 = L[(size_t) wrap(w - i, n)];
                    const float p2 = L[(size_t) wrap(w - i - 1, n)];
                    const float p3 = L[(size_t) wrap(w - i - 2, n)];
                    const float c0 = p1;
                    const float c1 = 0.5f * (p2 - p0);
                    const float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
                    const float c3 = 1.5f * (p1 - p2) + 0.5f * (p3 - p0);
                    tap = ((c3 * f + c2) * f + c1) * f + c0;
                }
            }
            const int r = wrap(e - (int) state.echoDelay[ch], state.echoLength);
            const float x = E[(size_t) r];
            const float band = svf(x, state.echoBand.g, 1.0f / 0.9f, state.echoBand.channels[ch]).v1;
            const float low = svf(band, state.echoLow.g, 1.0f / 0.7071f, state.echoLow.channels[ch]).v2;
            // The filtered echo is fed back with at most 0.42 of its level, so repeats die away.
            E[(size_t) e] = tap + send * low;
            wet[ch] = tap + mix * low;
        }
    }
    else
    {
        for (int ch = 0; ch < state.numChannels; ++ch)
        {
            // The wobble line keeps recording so that real past audio is there when the amount
            // rises, while zeros and cleared filters drop the old echoes. Envelope, LFO and wander
            // stay as they were.
            state.wobbleLine[ch][(size_t) w] = wet[ch];
            state.echoLine[ch][(size_t) e] = 0.0f;
        }
        for (int ch = 0; ch < 2; ++ch)
            state.echoBand.channels[ch] = state.echoLow.channels[ch] = SvfState{};
    }
    state.wobbleWrite = w + 1 == state.wobbleLength ? 0 : w + 1;
    state.echoWrite = e + 1 == state.echoLength ? 0 : e + 1;
}

void LiteralReference::process(float* left, float* right, int numChannels, int numSamples, float chazi,
                               float shangtou)
{
    juce::ScopedNoDenormals noDenormals;
    if (numSamples <= 0)
        return;
    chaziAmount.setTargetValue(limit(chazi * 0.01f, 0.0f, 1.0f));
    shangtouAmount.setTargetValue(limit(shangtou * 0.01f, 0.0f, 1.0f));
    state.numChannels = numChannels;
    for (int i = 0; i < numSamples; ++i)
    {
        // Both ramps advance on each sample, even when a chain is skipped, so they stay in step
        // with the audio.
        const float a = chaziAmount.getNextValue();
        const float b = shangtouAmount.getNextValue();
        // The right pointer is not read in mono. This copy stays untouched as the dry level for
        // the loudness compensation.
        const float in[2] = {left[i], numChannels > 1 ? right[i] : 0.0f};
        float wet[2] = {in[0], in[1]};
        if (a > 0.0f)
            characterStep(a, in, wet);
        wobbleEchoStep(b, wet);
        const float m = std::max(a, b);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            float y = wet[ch];
            // Skipped when both amounts are 0, because even adding a zero would turn -0.0 into 0.0
            // and break the exact pass-through.
            if (m > 0.0f)
                y = y + (softClip(y) - y) * m;
            (ch == 0 ? left : right)[i] = y;
        }
    }
}

} // namespace tundra::test
