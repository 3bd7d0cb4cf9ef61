#include "engine/EnginePreparation.h"
#include "engine/InputSamples.h"
#include "engine/Limit.h"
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

    const float level = 20.0f * std::log10(std::max(inputPeak(buffer, numSamples), 0.000001f));
    raiseAtomically(inputPeakDb, level);

    chaziSmoothed.setTargetValue(limitTo(chaziValue->load() * 0.01f, 0.0f, 1.0f));
    shangtouSmoothed.setTargetValue(limitTo(shangtouValue->load() * 0.01f, 0.0f, 1.0f));

    float* left = buffer.getWritePointer(0);
    float* right = n > 1 ? buffer.getWritePointer(1) : left;
    engine.numChannels = n;

    for (int i = 0; i < numSamples; ++i)
    {
        const float a = chaziSmoothed.getNextValue();
        const float b = shangtouSmoothed.getNextValue();

        const float dry[2] = {finiteOrSilence(left[i]), n > 1 ? finiteOrSilence(right[i]) : 0.0f};
        float wet[2] = {dry[0], dry[1]};

        if (a > 0.0f)
            characterChain.step(engine, a, dry, wet);
        wobbleEchoChain.step(engine, b, wet);

        const float m = std::max(a, b);
        left[i] = blendSoftClip(wet[0], m);
        if (n > 1)
            right[i] = blendSoftClip(wet[1], m);
    }
}

} // namespace tundra
