#pragma once

#include "engine/CharacterChain.h"
#include "engine/WobbleEchoChain.h"
#include "harness/BlockRendering.h"

namespace tundra::test
{

inline EngineState preparedState(double sampleRate)
{
    EngineState state;
    prepareEngineState(state, sampleRate);
    return state;
}

// One sample through a chain, the way the block loop hands it a chunk of one.
void stepCharacter(CharacterChain& chain, EngineState& state, float amount, const float dry[2], float wet[2]);
void stepWobbleEcho(WobbleEchoChain& chain, EngineState& state, float amount, float wet[2]);

// Field-by-field comparisons of engine states, bit for bit: what the character chain keeps,
// what drives the wobble (envelope, LFO, wander), and everything.
void expectSameCharacterState(const EngineState& x, const EngineState& y);
void expectSameModulation(const EngineState& x, const EngineState& y);
void expectSameState(const EngineState& x, const EngineState& y);

} // namespace tundra::test
