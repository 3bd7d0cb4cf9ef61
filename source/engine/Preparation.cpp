#include "shell/TundraProcessor.h"

namespace tundra
{

void TundraProcessor::prepareToPlay(double sampleRate, int)
{
    engine.sampleRate = sampleRate;
    pendingLatencySamples.store(0, std::memory_order_relaxed);
}

} // namespace tundra
