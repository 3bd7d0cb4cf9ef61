/*
 * Turns a sample rate into the rate-dependent half of an EngineState, then puts its running half
 * at rest. The filter g values, follower coefficients and line lengths come first, the cleared
 * memories and write positions after. numChannels is left as it was. CharacterChain holds
 * coefficients built from these g values, so its prepare() has to run before it processes at a new
 * rate.
 */
#include "engine/EngineState.h"

#include "engine/SoundDesign.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
constexpr float pi = 3.14159274f;
// The prewarp stays below this share of the rate, away from the tangent's pole.
constexpr float prewarpLimit = 0.45f;
// The wobble line holds this many times the largest depth: room for the deepest tap, 1.15 times it.
constexpr double wobbleLineDepths = 1.6;
// Samples each line holds beyond its longest read: the interpolation's neighbours and a margin.
constexpr int lineMargin = 8;

float prewarped(float frequency, float sampleRate)
{
    // At 8 kHz the limit is 3600 Hz, so the 5500 Hz shelf is tuned there instead of past half the
    // rate, where the tangent turns negative.
    const float limit = prewarpLimit * sampleRate;
    return std::tan(std::min(limit, frequency) * pi / sampleRate);
}

float decayCoefficient(float sampleRate, float seconds)
{
    // The share of a distance left after one sample; after the given seconds 1/e, about 37%,
    // remains.
    return std::exp(-1.0f / (sampleRate * seconds));
}
} // namespace

void prepareEngineState(EngineState& state, double sampleRate)
{
    state.sampleRate = sampleRate;

    const auto fsf = (float) sampleRate;
    state.lowShelf.g = prewarped(sound::lowShelfHz, fsf);
    state.bell1k.g = prewarped(sound::bell1kHz, fsf);
    state.bell2k9.g = prewarped(sound::bell2k9Hz, fsf);
    state.highShelf.g = prewarped(sound::highShelfHz, fsf);
    state.echoBand.g = prewarped(sound::echoBandHz, fsf);
    state.echoLow.g = prewarped(sound::echoLowHz, fsf);

    state.wobbleLength =
        (int) std::ceil(sampleRate * (double) sound::wobbleDepthSeconds * wobbleLineDepths) + lineMargin;
    // The right echo is the longer one, so its length serves both channels: at 44.1 kHz, 6660 + 8
    // samples.
    state.echoLength = (int) std::ceil(sampleRate * sound::rightEchoSeconds) + lineMargin;
    for (int ch = 0; ch < 2; ++ch)
    {
        state.wobbleLine[ch].assign((size_t) state.wobbleLength, 0.0f);
        state.echoLine[ch].assign((size_t) state.echoLength, 0.0f);
    }
    state.echoDelay[0] = (float) (sampleRate * sound::leftEchoSeconds);
    state.echoDelay[1] = (float) (sampleRate * sound::rightEchoSeconds);

    state.powerCoef = decayCoefficient(fsf, sound::powerFollowerSeconds);
    // Stored as the step towards the target, unlike powerCoef, which is the share kept.
    state.makeupCoef = 1.0f - decayCoefficient(fsf, sound::makeupSmoothingSeconds);
    state.envAttackCoef = decayCoefficient(fsf, sound::envelopeAttackSeconds);
    state.envReleaseCoef = decayCoefficient(fsf, sound::envelopeReleaseSeconds);
    state.wanderCoef = decayCoefficient(fsf, sound::wanderSmoothingSeconds);

    for (auto* filter :
         {&state.lowShelf, &state.bell1k, &state.bell2k9, &state.highShelf, &state.echoBand, &state.echoLow})
        filter->channels[0] = filter->channels[1] = {};
    for (int ch = 0; ch < 2; ++ch)
        state.dcLastOut[ch] = state.dcLastIn[ch] = 0.0f;
    state.wobbleWrite = 0;
    state.echoWrite = 0;
    // Below silentInputPower, so the make-up gain holds at 1 until real input arrives.
    state.inputPower = powerAtRest;
    state.outputPower = powerAtRest;
    state.makeupGain = 1.0f;
    state.envelope = 0.0f;
    state.lfoPhase = 0.0;
    state.wanderValue = 0.0f;
    state.wanderTarget = 0.0f;
    state.wanderCountdown = 0;
    state.randomState = randomSeed;
}

} // namespace tundra
