/*
 * Runs a block of audio through two effect chains in place, in stretches of at most chunkLength
 * samples. For each stretch the ramps give one amount per sample, the input becomes equal dry and
 * wet frames, the character chain and then the wobble-echo chain work on the chunk, and the wet
 * frames go back through a blended soft clip. Both chains share one state record, so what one
 * stretch leaves there is where the next begins.
 */
#include "engine/VoiceEngine.h"

#include "engine/InputSamples.h"
#include "engine/SampleChunk.h"
#include "engine/SoftClip.h"
#include "engine/SoundDesign.h"

#include <algorithm>

namespace tundra
{

namespace
{
float amountOf(float raw) noexcept
{
    return std::clamp(raw * sound::amountPerParameterUnit, 0.0f, 1.0f);
}

// A settled ramp gives its target at every sample, so it fills the chunk without a test each.
void takeAmounts(VoiceEngine::AmountRamp& ramp, float* amounts, int count) noexcept
{
    if (!ramp.isSmoothing())
    {
        std::fill_n(amounts, count, ramp.getTargetValue());
        return;
    }
    for (int i = 0; i < count; ++i)
        amounts[i] = ramp.getNextValue();
}
} // namespace

void VoiceEngine::prepare(double sampleRate, float chaziRaw, float shangtouRaw)
{
    // Must come first: the wobble-echo chain derives its coefficients and echo offsets from the
    // state filled here.
    prepareEngineState(state, sampleRate);
    characterChain.prepare();
    wobbleEchoChain.prepare(state);

    chaziSmoothed.reset(sampleRate, sound::parameterRampSeconds);
    shangtouSmoothed.reset(sampleRate, sound::parameterRampSeconds);
    // Setting current and target together leaves no ramp pending, so the first block starts at
    // these amounts instead of gliding to them.
    chaziSmoothed.setCurrentAndTargetValue(chaziRaw * sound::amountPerParameterUnit);
    shangtouSmoothed.setCurrentAndTargetValue(shangtouRaw * sound::amountPerParameterUnit);
}

void VoiceEngine::process(float* left, float* right, int numChannels, int numSamples, float chaziRaw,
                          float shangtouRaw) noexcept
{
    if (!isPrepared())
        return;
    juce::ScopedNoDenormals noDenormals;

    chaziSmoothed.setTargetValue(amountOf(chaziRaw));
    shangtouSmoothed.setTargetValue(amountOf(shangtouRaw));

    const bool stereo = numChannels > 1;
    state.numChannels = stereo ? 2 : 1;

    for (int start = 0; start < numSamples; start += chunk.count)
    {
        chunk.count = std::min(chunkLength, numSamples - start);
        takeAmounts(chaziSmoothed, chunk.chazi, chunk.count);
        takeAmounts(shangtouSmoothed, chunk.shangtou, chunk.count);
        for (int i = 0; i < chunk.count; ++i)
        {
            // Frames are pairs even in mono, where the second channel is silence and right is
            // never read.
            const ChannelPair in{finiteOrSilence(left[start + i]),
                                 stereo ? finiteOrSilence(right[start + i]) : 0.0f};
            chunk.dryFrames[i] = chunk.wetFrames[i] = in;
        }

        characterChain.process(state, chunk);
        wobbleEchoChain.process(state, chunk);

        for (int i = 0; i < chunk.count; ++i)
        {
            // The larger amount sets the blend, so either effect alone can bring the clip in: 0.2
            // and 0.7 give 0.7.
            const float m = std::max(chunk.chazi[i], chunk.shangtou[i]);
            left[start + i] = blendSoftClip(chunk.wetFrames[i][0], m);
            if (stereo)
                right[start + i] = blendSoftClip(chunk.wetFrames[i][1], m);
        }
    }
}

} // namespace tundra
