#include "module/ProgramRun.h"
#include "module/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
using tundra::test::readWav;
using tundra::test::writeWav;

struct Run
{
    int exitCode;
    std::string output;
};

Run tundravox(const juce::StringArray& args)
{
    std::vector<std::string> words;
    for (const auto& arg : args)
        words.push_back(arg.toStdString());
    auto result = tundra::test::runProgram(words);
    return {result.exitCode, result.out + result.err};
}

class RenderCommand : public ::testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File file(const char* name) const { return folder.getChildFile(name); }

    // Renders input into the named file with the given options and reads the result back.
    juce::AudioBuffer<float> rendered(const juce::File& input, const char* name,
                                      const juce::StringArray& options)
    {
        juce::StringArray args{"render", input.getFullPathName(), file(name).getFullPathName(), "--no-tail"};
        args.addArray(options);
        const auto run = tundravox(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readWav(file(name));
    }

    juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("tundravox-render-" + juce::String::toHexString(juce::Random().nextInt64()));
};

TEST_F(RenderCommand, DemoSignalRendersToAStereoFile)
{
    const auto run = tundravox(
        {"render", "--demo", file("demo.wav").getFullPathName(), "--chazi", "50", "--shangtou", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto audio = readWav(file("demo.wav"));
    EXPECT_EQ(audio.getNumChannels(), 2);
    EXPECT_GT(audio.getNumSamples(), 48000);
    EXPECT_GT(audio.getMagnitude(0, audio.getNumSamples()), 0.01f);
}

TEST_F(RenderCommand, ZeroAmountsCopyTheFileBitForBitAtAnyBlockSize)
{
    juce::Random random(7);
    juce::AudioBuffer<float> input(1, 20000);
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample(0, i, random.nextFloat() - 0.5f);
    writeWav(file("in.wav"), input);

    const auto run = tundravox({"render", file("in.wav").getFullPathName(), file("out.wav").getFullPathName(),
                                "--block", "37", "--no-tail"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto output = readWav(file("out.wav"));
    ASSERT_EQ(output.getNumChannels(), 1);
    ASSERT_EQ(output.getNumSamples(), input.getNumSamples());
    EXPECT_EQ(std::memcmp(output.getReadPointer(0), input.getReadPointer(0), sizeof(float) * 20000), 0);
}

// RMS of a - b against the RMS of b over samples from..from+count of every channel.
double relativeDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from,
                          int count)
{
    double difference = 0.0, reference = 0.0;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = from; i < from + count; ++i)
        {
            difference += juce::square((double) a.getSample(c, i) - b.getSample(c, i));
            reference += juce::square((double) b.getSample(c, i));
        }
    return std::sqrt(difference / reference);
}

TEST_F(RenderCommand, ChaziAutomationMovesFromTheStartToTheEndSetting)
{
    juce::Random random(11);
    juce::AudioBuffer<float> input(1, 4 * 48000);
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample(0, i, 0.5f * random.nextFloat() - 0.25f);
    writeWav(file("in.wav"), input);

    const auto moving = rendered(file("in.wav"), "moving.wav", {"--chazi-to", "100"});
    const auto end = rendered(file("in.wav"), "end.wav", {"--chazi", "100"});
    ASSERT_EQ(moving.getNumSamples(), input.getNumSamples());
    ASSERT_EQ(end.getNumSamples(), input.getNumSamples());

    // The first block plays at the start setting, chazi 0, which leaves the input as it is.
    EXPECT_EQ(std::memcmp(moving.getReadPointer(0), input.getReadPointer(0), sizeof(float) * 512), 0);
    // Over the last tenth of a second the automation is within 2.5 of the end setting; the
    // loudness compensation, a quarter second behind, accounts for most of what remains.
    const auto late = input.getNumSamples() - 4800;
    EXPECT_LT(relativeDifference(moving, end, late, 4800), 0.1);
    EXPECT_GT(relativeDifference(moving, input, late, 4800), 0.5);
}

// The echo's first repeat of a click tells the shangtou amount at the time: its level grows
// with the amount.
TEST_F(RenderCommand, ShangtouAutomationMovesFromTheStartToTheEndSetting)
{
    constexpr int length = 3 * 48000, earlyClick = 100, lateClick = length - 14400, echoDelay = 6384;
    juce::AudioBuffer<float> input(2, length);
    input.clear();
    for (const auto click : {earlyClick, lateClick})
        for (int c = 0; c < 2; ++c)
            input.setSample(c, click, 0.5f);
    writeWav(file("clicks.wav"), input);

    const auto moving =
        rendered(file("clicks.wav"), "moving.wav", {"--shangtou", "50", "--shangtou-to", "100"});
    const auto start = rendered(file("clicks.wav"), "start.wav", {"--shangtou", "50"});
    const auto end = rendered(file("clicks.wav"), "end.wav", {"--shangtou", "100"});
    for (const auto* output : {&moving, &start, &end})
        ASSERT_EQ(output->getNumSamples(), length);
    const auto repeat = [](const juce::AudioBuffer<float>& audio, int click)
    { return audio.getMagnitude(0, click + echoDelay, 600); };

    EXPECT_NEAR(repeat(moving, earlyClick) / repeat(start, earlyClick), 1.0, 0.1);
    EXPECT_NEAR(repeat(moving, lateClick) / repeat(end, lateClick), 1.0, 0.05);
    EXPECT_GT(repeat(moving, lateClick) / repeat(start, lateClick), 1.5);
}

// An echo cut at the input's last sample loses its repeats: by default the plug-in's tail of
// 1.5 s is rendered after the input.
TEST_F(RenderCommand, TheTailCarriesTheEchoPastTheInput)
{
    constexpr int length = 48000, click = length - 100;
    juce::AudioBuffer<float> input(2, length);
    input.clear();
    for (int c = 0; c < 2; ++c)
        input.setSample(c, click, 0.5f);
    writeWav(file("click.wav"), input);

    const std::pair<juce::StringArray, int> cases[] = {
        {{}, length + 72000},
        {{"--tail", "0.5"}, length + 24000},
        {{"--no-tail"}, length},
    };
    for (const auto& [options, expected] : cases)
    {
        juce::StringArray args{"render", file("click.wav").getFullPathName(),
                               file("out.wav").getFullPathName(), "--shangtou", "100"};
        args.addArray(options);
        const auto run = tundravox(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto output = readWav(file("out.wav"));
        EXPECT_EQ(output.getNumSamples(), expected) << options.joinIntoString(" ");
        // The first repeat, 133 ms after the click, lies wholly in the tail.
        if (output.getNumSamples() == length + 72000)
        {
            EXPECT_GT(output.getMagnitude(0, click + 6000, 1000), 0.01f);
        }
    }
}
} // namespace
