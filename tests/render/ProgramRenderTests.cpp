#include "harness/BlockRendering.h"
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"
#include "render/FloatWav.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>

namespace tundra::test
{
namespace
{
constexpr int rate = 48000;
constexpr int tailFrames = rate / 2;

// Two seconds of voice that open with a full-scale click on each side: a render that fades the
// effect in differs most in its first 50 ms and in the echoes of that click.
Channels clickedVoice()
{
    Channels audio{voiceLikeSignal(2 * rate, rate, 3), voiceLikeSignal(2 * rate, rate, 4)};
    audio[0][0] = 0.95f;
    audio[1][0] = -0.9f;
    return audio;
}

// The processor driven directly, its parameters set before it is prepared, over the input and
// half a second of tail.
Channels processedDirectly(Channels audio, Settings settings, int blockSize)
{
    for (auto& channel : audio)
        channel.resize(channel.size() + tailFrames, 0.0f);
    ProcessorRig rig((int) audio.size());
    rig.setParameters(settings.chazi, settings.shangtou);
    rig.prepare(rate);
    rig.render(audio, {blockSize});
    return audio;
}

// Where two renders first part, and by how much they differ at most, for the failure message.
std::string difference(const std::vector<float>& x, const std::vector<float>& y)
{
    if (x.size() != y.size())
        return "lengths " + std::to_string(x.size()) + " and " + std::to_string(y.size());
    size_t first = x.size();
    float largest = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::memcmp(&x[i], &y[i], sizeof(float)) != 0)
        {
            first = std::min(first, i);
            largest = std::max(largest, std::abs(x[i] - y[i]));
        }
    return "first differing sample " + std::to_string(first) + ", largest difference " +
           std::to_string(largest);
}

class ProgramRender : public ::testing::Test
{
protected:
    std::string path(const juce::String& name) const
    {
        return folder.root.getChildFile(name).getFullPathName().toStdString();
    }

    ProgramResult run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "render");
        for (const char* option : {"--tail", "0.5", "--plugin", TUNDRA_BUILT_VST3_BUNDLE})
            args.push_back(option);
        return runProgram(args);
    }

    ScratchFolder folder{"tundra-program-render"};
};

TEST_F(ProgramRender, EqualsTheProcessorPreparedAtTheSettingsFromTheFirstSample)
{
    const auto input = clickedVoice();
    ASSERT_TRUE(writeFloatWav(path("in.wav"), input, rate));
    for (const auto settings : {Settings{35.0f, 80.0f}, Settings{100.0f, 100.0f}, Settings{0.0f, 100.0f}})
        for (const int blockSize : {128, 512})
        {
            SCOPED_TRACE(std::to_string(settings.chazi) + "/" + std::to_string(settings.shangtou) +
                         " in blocks of " + std::to_string(blockSize));
            const auto result =
                run({path("in.wav"), path("out.wav"), "--chazi", std::to_string(settings.chazi), "--shangtou",
                     std::to_string(settings.shangtou), "--block", std::to_string(blockSize)});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            const auto rendered = readFloatWav(path("out.wav"));
            const auto expected = processedDirectly(input, settings, blockSize);
            ASSERT_EQ(rendered.size(), expected.size());
            for (size_t c = 0; c < expected.size(); ++c)
                EXPECT_TRUE(sameBits(rendered[c], expected[c]))
                    << "channel " << c << ": " << difference(rendered[c], expected[c]);
        }
}

// One plug-in renders both files in turn: the second starts from --chazi again, not from where
// the first one's move ended.
TEST_F(ProgramRender, EveryFileOfABatchMovesFromTheStartSettingAtSampleZero)
{
    const auto input = clickedVoice();
    for (const char* name : {"a.wav", "b.wav"})
        ASSERT_TRUE(writeFloatWav(path(name), input, rate));
    const auto result = run({"--out-dir", path("out"), "--jobs", "1", path("a.wav"), path("b.wav"), "--chazi",
                             "35", "--chazi-to", "100", "--shangtou", "80"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // The move's first block is at the start setting: it plays as a render held there.
    constexpr int blockSize = 512;
    auto start = processedDirectly(input, {35.0f, 80.0f}, blockSize);
    for (auto& channel : start)
        channel.resize(blockSize);
    for (const char* name : {"a.wav", "b.wav"})
    {
        auto rendered = readFloatWav(path("out/" + juce::String(name)));
        ASSERT_EQ(rendered.size(), 2u) << name;
        for (size_t c = 0; c < 2; ++c)
        {
            ASSERT_GT(rendered[c].size(), (size_t) blockSize) << name;
            rendered[c].resize(blockSize);
            EXPECT_TRUE(sameBits(rendered[c], start[c]))
                << name << " channel " << c << ": " << difference(rendered[c], start[c]);
        }
    }
}
} // namespace
} // namespace tundra::test
