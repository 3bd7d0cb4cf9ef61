#pragma once

#include "engine/VoiceEngine.h"
#include "shell/TundraProcessor.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Test signals and the rigs that render them block by block, through the engine alone or
// through the processor as a host drives it.
namespace tundra::test
{

using Channels = std::vector<std::vector<float>>;

// A voice-like test signal: a wandering harmonic tone with syllable-like bursts, peaks above
// the soft-clip threshold and stretches of near silence. Deterministic for a given seed.
std::vector<float> voiceLikeSignal(int numSamples, double sampleRate, std::uint32_t seed);

inline bool sameBits(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

// Raw parameter values for one block.
struct Settings
{
    float chazi;
    float shangtou;
};

// Renders the channels in place in blocks of the given sizes, taken in turn; each block is
// processed with the schedule's entry for its index, or with the present settings if there is
// no schedule.
class BlockRenderer
{
public:
    virtual ~BlockRenderer() = default;

    void setParameters(float chazi, float shangtou);
    void render(Channels& channels, const std::vector<int>& blockSizes,
                const std::vector<Settings>& schedule = {});

private:
    virtual void setRawValues(Settings settings) = 0;
    virtual void processBlock(std::vector<float*>& channels, int numSamples) = 0;
};

// The engine on its own, as the shell drives it.
class EngineRig : public BlockRenderer
{
public:
    explicit EngineRig(int channels) : numChannels(channels) {}

    void prepare(double sampleRate) { engine.prepare(sampleRate, settings.chazi, settings.shangtou); }

    VoiceEngine engine;

private:
    void setRawValues(Settings s) override { settings = s; }
    void processBlock(std::vector<float*>& channels, int numSamples) override;

    int numChannels;
    Settings settings{0.0f, 0.0f};
};

// A processor with a mono or stereo bus, driven the way a host would.
class ProcessorRig : public BlockRenderer
{
public:
    using Settings = test::Settings;

    explicit ProcessorRig(int channels);

    void prepare(double sampleRate);
    const VoiceEngine& engine() const { return processor.getEngine(); }

    TundraProcessor processor;

private:
    void setRawValues(Settings settings) override;
    void processBlock(std::vector<float*>& channels, int numSamples) override;
};

} // namespace tundra::test
