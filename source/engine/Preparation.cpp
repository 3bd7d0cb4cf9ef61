/*
 * Prepares the engine state before the chains, because the wobble echo chain is handed that state.
 */
#include "engine/EnginePreparation.h"
#include "shell/TundraProcessor.h"

namespace tundra
{

void TundraProcessor::prepareToPlay(double sampleRate, int)
{
    prepareEngineState(engine, sampleRate);
    characterChain.prepare();
    wobbleEchoChain.prepare(engine);

    constexpr double rampSeconds = 0.05;
    chaziSmoothed.reset(sampleRate, rampSeconds);
    shangtouSmoothed.reset(sampleRate, rampSeconds);
    // Starting both ramps at the current values avoids a 50 ms glide when playback begins.
    chaziSmoothed.setCurrentAndTargetValue(chaziValue->load() * 0.01f);
    shangtouSmoothed.setCurrentAndTargetValue(shangtouValue->load() * 0.01f);

    pendingLatencySamples.store(0);
}

} // namespace tundra
