#pragma once

#include "engine/EngineState.h"
#include "engine/SampleChunk.h"
#include "engine/SvfResponses.h"

namespace tundra
{

// Everything the character chain derives from its amount alone.
struct CharacterCoefficients
{
    float amount = -1.0f;
    LowShelf lowShelf;
    Bell bell1k;
    Bell bell2k9;
    HighShelf highShelf;
    float drive = 0.0f;
    float norm = 0.0f;
    float bias = 0.0f;
    float biasOut = 0.0f;
    float mix = 0.0f;
};

CharacterCoefficients characterCoefficients(const EngineState& state, float amount) noexcept;

// Brings the chain's output level back towards the dry level, then applies the share of
// the make-up gain that the amount asks for.
void compensateLoudness(EngineState& state, float amount, const float dry[2], float wet[2]) noexcept;

// The chazi effect: voicing curve, biased saturation and loudness compensation. Its
// coefficients are rederived only when the amount differs from the previous sample's.
class CharacterChain
{
public:
    // Drops the held coefficients, which depend on the prepared filter frequencies.
    void prepare() { held.amount = -1.0f; }

    // Replaces wet for the processed channels of every sample whose chazi amount is above 0
    // and leaves the other samples, and all of the chain's state, as they were.
    void process(EngineState& state, SampleChunk& chunk) noexcept;

private:
    template <typename Coefficients>
    void voice(EngineState& state, SampleChunk& chunk, const Coefficients& coefficientsOf) noexcept;

    CharacterCoefficients held;                   // for the latest amount
    CharacterCoefficients perSample[chunkLength]; // while the amount changes within a chunk
    ChannelPair voiced[chunkLength];              // the filters' output, before the saturation
    ChannelPair saturated[chunkLength];
};

} // namespace tundra
