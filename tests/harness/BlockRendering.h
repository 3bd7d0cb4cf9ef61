#pragma once

#include "engine/VoiceEngine.h"
#include "shell/TundraProcessor.h"
#include "support/BlockStream.h"
#include "support/VoiceLikeSignal.h"

#include <cstring>
#include <functional>
#include <vector>

// The rigs that render test signals block by block, through the engine alone or through the
// processor as a host drives it.
namespace tundra::test
{

using Channels = std::vector<std::vector<float>>;
using support::voiceLikeSignal;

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
    virtual void stream(Channels& channels, const std::function<int()>& nextLength,
                        const std::function<void(support::Block)>& beforeBlock) = 0;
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
    void stream(Channels& channels, const std::function<int()>& nextLength,
                const std::function<void(support::Block)>& beforeBlock) override;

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
    void stream(Channels& channels, const std::function<int()>& nextLength,
                const std::function<void(support::Block)>& beforeBlock) override;
};

} // namespace tundra::test
