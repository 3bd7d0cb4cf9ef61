#pragma once

#include "engine/EngineState.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tundra::test
{

// The engine's arithmetic transcribed literally, recomputing every coefficient at every
// sample. The engine must match it bit for bit; finite input only.
class LiteralReference
{
public:
    void prepare(double sampleRate, float chazi, float shangtou);
    void process(float* left, float* right, int numChannels, int numSamples, float chazi, float shangtou);

private:
    void characterStep(float a, const float dry[2], float wet[2]);
    void wobbleEchoStep(float b, float wet[2]);

    EngineState state;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> chaziAmount;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> shangtouAmount;
};

} // namespace tundra::test
