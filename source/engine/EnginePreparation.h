#pragma once

#include "engine/EngineState.h"

namespace tundra
{

// Derives the coefficients, line lengths and time constants from the sample rate, sizes
// the lines for two channels and clears all audio history.
void prepareEngineState(EngineState& state, double sampleRate);

// Lines are sized only by preparation, so empty ones mean the host never prepared.
inline bool isPrepared(const EngineState& state)
{
    return !state.wobbleLine[0].empty();
}

} // namespace tundra
