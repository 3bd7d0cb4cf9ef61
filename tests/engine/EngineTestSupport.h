#pragma once

#include "engine/EnginePreparation.h"
#include "shell/TundraProcessor.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tundra::test
{

// A voice-like test signal: a wandering harmonic tone with syllable-like bursts, peaks above
// the soft-clip threshold and stretches of near silence. Deterministic for a given seed.
std::vector<float> voiceLikeSignal(int numSamples, double sampleRate, std::uint32_t seed);

inline EngineState preparedState(double sampleRate)
{
    EngineState state;
    prepareEngineState(state, sampleRate);
    return state;
}

inline bool sameBits(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

// A processor with a mono or stereo bus, driven the way a host would.
class ProcessorRig
{
public:
    explicit ProcessorRig(int channels);

    void setParameters(float chazi, float shangtou);
    void prepare(double sampleRate);

    // Renders the channels in place in blocks of the given sizes, taken in turn; before
    // each block, the schedule (if any) sets the parameters for that block's index.
    struct Settings
    {
        float chazi;
        float shangtou;
    };
    void render(std::vector<std::vector<float>>& channels, const std::vector<int>& blockSizes,
                const std::vector<Settings>& schedule = {});

    TundraProcessor processor;
};

} // namespace tundra::test
