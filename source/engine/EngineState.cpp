/*
 * Brings the engine state to a fresh start for one sample rate. Filter frequencies, line lengths,
 * echo delays and follower coefficients are derived first, then every memory, follower and write
 * position is reset. It allocates, and it leaves the channel count alone.
 */
#include "engine/EngineState.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float pi = 3.14159274f;

float prewarped(float frequency, float sampleRate)
{
    // The tangent runs away near half the sample rate, so at 8000 Hz both 4200 and 5500 become
    // 3600.
    const float limit = 0.45f * sampleRate;
    return std::tan(std::min(limit, frequency) * pi / sampleRate);
}

float decayCoefficient(float sampleRate, float seconds)
{
    // The share of a follower's distance left after one sample; after the given seconds about 37%
    // remains.
    return std::exp(-1.0f / (sampleRate * seconds));
}
} // namespace

void prepareEngineState(EngineState& state, double sampleRate)
{
    state.sampleRate = sampleRate;

    const auto fsf = (float) sampleRate;
    state.gLowShelf = prewarped(220.0f, fsf);
    state.gBell1k = prewarped(1000.0f, fsf);
    state.gBell2k9 = prewarped(2900.0f, fsf);
    state.gHighShelf = prewarped(5500.0f, fsf);
    state.gEchoBand = prewarped(1300.0f, fsf);
    state.gEchoLow = prewarped(4200.0f, fsf);

    // At 48000 Hz, 199.68 rounds up to 200, plus 8 spare samples.
    state.wobbleLength = (int) std::ceil(sampleRate * (double) wobbleDepthSeconds * 1.6) + 8;
    state.echoLength = (int) std::ceil(sampleRate * 0.151) + 8;
    for (int ch = 0; ch < 2; ++ch)
    {
        state.wobbleLine[ch].assign((size_t) state.wobbleLength, 0.0f);
        state.echoLine[ch].assign((size_t) state.echoLength, 0.0f);
    }
    state.echoDelay[0] = (float) (sampleRate * 0.133);
    state.echoDelay[1] = (float) (sampleRate * 0.151);

    state.powerCoef = decayCoefficient(fsf, 0.25f);
    // Unlike its neighbours, this is the share moved towards the target per sample.
    state.makeupCoef = 1.0f - decayCoefficient(fsf, 0.05f);
    state.envAttackCoef = decayCoefficient(fsf, 0.01f);
    state.envReleaseCoef = decayCoefficient(fsf, 0.2f);
    state.wanderCoef = decayCoefficient(fsf, 0.35f);

    for (auto* filter :
         {state.lowShelf, state.bell1k, state.bell2k9, state.highShelf, state.echoBand, state.echoLow})
        filter[0] = filter[1] = {};
    for (int ch = 0; ch < 2; ++ch)
        state.dcLastOut[ch] = state.dcLastIn[ch] = 0.0f;
    state.wobbleWrite = 0;
    state.echoWrite = 0;
    // Starting below the compensation's thresholds holds the make-up gain at 1 until real signal
    // arrives.
    state.inputPower = 1e-9f;
    state.outputPower = 1e-9f;
    state.makeupGain = 1.0f;
    state.envelope = 0.0f;
    state.lfoPhase = 0.0;
    state.wanderValue = 0.0f;
    state.wanderTarget = 0.0f;
    state.wanderCountdown = 0;
    state.randomState = 0x1234567u;
}

} // namespace tundra
