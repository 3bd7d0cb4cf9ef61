/*
 * Runs the effect over one host block: it publishes the input peak, aims both ramps at the current
 * parameter values and then works through the block in chunks. Each chunk is copied out of the
 * buffer, passes the character chain and then the wobble echo chain, and is written back over the
 * input through the soft clip. Until the engine is prepared, input channels pass through
 * unchanged.
 */
#include "engine/EnginePreparation.h"
#include "engine/InputSamples.h"
#include "engine/Limit.h"
#include "engine/SampleChunk.h"
#include "engine/SoftClip.h"
#include "shell/TundraProcessor.h"

#include <algorithm>

namespace tundra
{

// The audio thread shares only atomic floats (the raw parameter values and the published
// peak); being lock-free, neither their loads nor the peak's exchange can ever wait.
static_assert(std::atomic<float>::is_always_lock_free);

void TundraProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int ins = getTotalNumInputChannels();
    const int numSamples = buffer.getNumSamples();
    for (int ch = ins; ch < buffer.getNumChannels(); ++ch)
        buffer.clear(ch, 0, numSamples);

    const int n = std::min({ins, 2, buffer.getNumChannels()});
    if (n <= 0 || numSamples <= 0 || !isPrepared(engine))
        return;

    // The floor keeps the logarithm finite: a silent block gives -120 dB, a peak of 0.5 about -6
    // dB.
    const float level = 20.0f * std::log10(std::max(inputPeak(buffer, numSamples), 0.000001f));
    raiseAtomically(inputPeakDb, level);

    chaziSmoothed.setTargetValue(limitTo(chaziValue->load() * 0.01f, 0.0f, 1.0f));
    shangtouSmoothed.setTargetValue(limitTo(shangtouValue->load() * 0.01f, 0.0f, 1.0f));

    float* left = buffer.getWritePointer(0);
    float* right = n > 1 ? buffer.getWritePointer(1) : left;
    engine.numChannels = n;

    SampleChunk chunk;
    for (int start = 0; start < numSamples; start += chunk.count)
    {
        // The last chunk takes what remains: 150 samples run as 64, 64 and 22.
        chunk.count = std::min(chunkLength, numSamples - start);
        for (int i = 0; i < chunk.count; ++i)
        {
            chunk.chazi[i] = chaziSmoothed.getNextValue();
            chunk.shangtou[i] = shangtouSmoothed.getNextValue();
            chunk.dry[0][i] = chunk.wet[0][i] = finiteOrSilence(left[start + i]);
            chunk.dry[1][i] = chunk.wet[1][i] = n > 1 ? finiteOrSilence(right[start + i]) : 0.0f;
        }

        characterChain.process(engine, chunk);
        wobbleEchoChain.process(engine, chunk);

        for (int i = 0; i < chunk.count; ++i)
        {
            // When both ramps are at 0 the blend returns its input, so nothing is clipped.
            const float m = std::max(chunk.chazi[i], chunk.shangtou[i]);
            left[start + i] = blendSoftClip(chunk.wet[0][i], m);
            if (n > 1)
                right[start + i] = blendSoftClip(chunk.wet[1][i], m);
        }
    }
}

} // namespace tundra
