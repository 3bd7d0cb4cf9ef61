#pragma once

#include "engine/EngineState.h"
#include "engine/SampleChunk.h"
#include "engine/Svf.h"

namespace tundra
{

// What the wobble-and-echo chain derives from its amount alone.
struct WobbleEchoAmounts
{
    float amount = -1.0f;
    float depthScale = 0.0f; // b^1.2
    float send = 0.0f;
    float echoMix = 0.0f;
};

// The shangtou effect: a short delay swept by a wandering sine LFO whose depth follows the
// loudness, and a dark feedback echo. Idle, it keeps the wobble line recording and erases
// the echo line as the write position passes.
class WobbleEchoChain
{
public:
    // Derives the fixed per-rate figures from a prepared engine and drops held amounts.
    void prepare(const EngineState& state);

    // For every sample of the chunk: replaces wet when its shangtou amount is above 0, runs
    // the idle bookkeeping otherwise; always advances the lines.
    void process(EngineState& state, SampleChunk& chunk) noexcept;

private:
    // What each active sample's line stage needs from the envelope, LFO and amount.
    struct SampleControl
    {
        float depth[chunkLength];
        float send[chunkLength];
        float echoMix[chunkLength];
    };

    void control(EngineState& state, const SampleChunk& chunk, SampleControl& out) noexcept;
    template <typename Lines>
    void runLines(EngineState& state, SampleChunk& chunk, const SampleControl& sampleControl,
                  const Lines& lines) const noexcept;

    WobbleEchoAmounts amounts;
    SvfCoefficients echoBand;
    SvfCoefficients echoLow;
    float maxDepth = 0.0f;
    int echoOffset[2] = {0, 0};
    SampleControl perSampleControl; // a member, for the same placement as the chunk
};

} // namespace tundra
