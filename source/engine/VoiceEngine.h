#pragma once

#include "engine/CharacterChain.h"
#include "engine/EngineState.h"
#include "engine/SampleChunk.h"
#include "engine/WobbleEchoChain.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tundra
{

// The whole effect behind one entry point: the state record, both chains and the two
// amount ramps. Plain C++ on JUCE's audio basics; it knows nothing of the host or the editor.
class VoiceEngine
{
public:
    using AmountRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // Sizes the lines for the rate, derives every coefficient, clears all audio history and
    // starts both ramps at the given raw parameter values (0..100). Allocates.
    void prepare(double sampleRate, float chaziRaw, float shangtouRaw);

    // Lines are sized only by preparation, so empty ones mean the engine was never prepared.
    bool isPrepared() const noexcept { return !state.wobbleLine[0].empty(); }

    // Processes numChannels (1 or 2) channels in place; right is unused for one channel. The
    // raw values are ramped to over 50 ms. Does nothing before the first preparation.
    void process(float* left, float* right, int numChannels, int numSamples, float chaziRaw,
                 float shangtouRaw) noexcept;

    const EngineState& getState() const noexcept { return state; }
    const AmountRamp& getChaziRamp() const noexcept { return chaziSmoothed; }
    const AmountRamp& getShangtouRamp() const noexcept { return shangtouSmoothed; }

private:
    AmountRamp chaziSmoothed;
    AmountRamp shangtouSmoothed;
    EngineState state;
    // Per-rate figures and the values held for the present amounts of the two chains.
    CharacterChain characterChain;
    WobbleEchoChain wobbleEchoChain;
    // The stretch in flight; a member rather than on the stack, so that its place beside the
    // state and the lines is the same in every process.
    SampleChunk chunk;
};

} // namespace tundra
