#pragma once

#include "engine/ChannelPair.h"

namespace tundra
{

constexpr int chunkLength = 64;

// A stretch of samples that the chains process stage by stage: each stage runs over the
// whole stretch before the next one starts, so that neighbouring samples overlap in the
// processor instead of each waiting for the whole chain of the one before. The stages keep
// the order of every state update, so each sample sees exactly the per-sample arithmetic.
struct SampleChunk
{
    int count = 0;
    float chazi[chunkLength];    // ramped amount a of each sample
    float shangtou[chunkLength]; // ramped amount b of each sample
    ChannelPair dryFrames[chunkLength];
    ChannelPair wetFrames[chunkLength];
};

} // namespace tundra
