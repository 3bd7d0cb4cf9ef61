#pragma once

#include "shell/TundraProcessor.h"

#include <memory>

namespace tundra::bench
{

// A processor at these raw parameter values, prepared for the benchmarks' rate and block length.
// On the heap, where a host creates it: on the stack its place relative to the heap's delay lines
// would change from process to process.
std::unique_ptr<TundraProcessor> preparedProcessor(float chazi, float shangtou);

// The source signal's block at offset, into both channels of buffer.
void copySourceBlock(juce::AudioBuffer<float>& buffer, size_t offset);

} // namespace tundra::bench
