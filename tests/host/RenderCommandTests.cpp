/*
 * Tests the render command from outside, by starting the built program and judging its exit code,
 * its printed output and the files it leaves. The fixture gives each test a temporary folder of
 * its own, writes WAV inputs there with JUCE and reads the results back the same way. A run goes
 * through tundravox(), which reports a failed start as an ordinary result, so the tests check the
 * exit code before they trust an output file.
 */
#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
struct Run
{
    int exitCode;
    juce::String output;
};

Run tundravox(juce::StringArray args)
{
    args.insert(0, TUNDRAVOX_PROGRAM);
    juce::ChildProcess process;
    if (!process.start(args))
        return {-1, "could not start"};
    // Reading comes before waiting: it drains the pipe until the program closes it, so a long
    // output can't fill the pipe and stall the child.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(60000);
    return {(int) process.getExitCode(), output};
}

class RenderCommand : public ::testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File file(const char* name) const { return folder.getChildFile(name); }

    // At 32 bits JUCE writes floats, so the samples reach the file unrounded; 16 bits would
    // quantise them.
    void writeWav(const juce::File& target, const juce::AudioBuffer<float>& audio, int bits = 32) const
    {
        juce::WavAudioFormat wav;
        auto stream = target.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(stream.get(), 48000.0, (unsigned int) audio.getNumChannels(), bits, {}, 0));
        ASSERT_NE(writer, nullptr);
        // The writer owns the stream once it exists. Releasing only after the check means a failed
        // creation still frees the stream here, and a successful one doesn't free it twice.
        stream.release();
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }

    juce::AudioBuffer<float> readWav(const juce::File& source) const
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(source.createInputStream().release(), true));
        // An unreadable file becomes a buffer with no channels, which fails the callers' channel
        // checks rather than crashing.
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> audio((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    // The random name keeps runs at the same time apart, since TearDown deletes the whole folder.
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

// No amounts are passed, so this rests on the defaults leaving the samples alone. 20000 frames
// make 540 blocks of 37 and a last one of 20, which covers a short final block too.
TEST_F(RenderCommand, ZeroAmountsCopyTheFileBitForBitAtAnyBlockSize)
{
    juce::Random random(7);
    juce::AudioBuffer<float> input(1, 20000);
    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample(0, i, random.nextFloat() - 0.5f);
    writeWav(file("in.wav"), input);

    const auto run = tundravox(
        {"render", file("in.wav").getFullPathName(), file("out.wav").getFullPathName(), "--block", "37"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto output = readWav(file("out.wav"));
    ASSERT_EQ(output.getNumChannels(), 1);
    // Has to stop the test on a mismatch, because the memcmp below reads 20000 samples from both
    // buffers.
    ASSERT_EQ(output.getNumSamples(), input.getNumSamples());
    EXPECT_EQ(std::memcmp(output.getReadPointer(0), input.getReadPointer(0), sizeof(float) * 20000), 0);
}

TEST_F(RenderCommand, RefusesBadInputAndLeavesNoOutputBehind)
{
    juce::AudioBuffer<float> threeChannels(3, 100);
    threeChannels.clear();
    writeWav(file("three.wav"), threeChannels, 16);
    file("text.wav").replaceWithText("not audio");

    const std::pair<juce::StringArray, const char*> cases[] = {
        {{"render", file("missing.wav").getFullPathName(), file("out.wav").getFullPathName()},
         "no such file"},
        {{"render", file("text.wav").getFullPathName(), file("out.wav").getFullPathName()},
         "not a supported"},
        {{"render", file("three.wav").getFullPathName(), file("out.wav").getFullPathName()}, "channel count"},
        {{"render", "--demo", file("out.wav").getFullPathName(), "--chazi", "150"}, "--chazi"},
        {{"render", "--demo", file("out.wav").getFullPathName(), "--shangtou", "loud"}, "--shangtou"},
        {{"render", "--demo", file("out.wav").getFullPathName(), "--volume", "3"}, "unknown option"},
    };
    for (const auto& [args, message] : cases)
    {
        const auto run = tundravox(args);
        EXPECT_NE(run.exitCode, 0) << args.joinIntoString(" ");
        // The message tells a real refusal from a program that didn't start, whose exit code of -1
        // is nonzero as well.
        EXPECT_TRUE(run.output.contains(message)) << run.output;
        EXPECT_FALSE(file("out.wav").exists()) << args.joinIntoString(" ");
    }
    // The two files are the inputs three.wav and text.wav; a leftover under any other name would
    // raise the count.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2);
}
} // namespace
