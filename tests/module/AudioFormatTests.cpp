#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;
using tundra::test::runProgram;

class AudioFormats : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Half a second of a stereo tone, made by sox in each format.
        const auto made = runCommand({"sox", "-n", "-r", "44100", "-c", "2", "-b", "24", path(source),
                                      "synth", "0.5", "sine", "440", "gain", "-6"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    tundra::test::ScratchFolder folder{"tundravox-formats"};
    juce::File source = folder["source.wav"];
};

// Every format the program reads renders to the input's length; all but Vorbis, which is
// lossy and pads its frames, keep the samples within the input's own precision.
TEST_F(AudioFormats, EveryReadFormatRendersAtItsLength)
{
    const std::vector<std::vector<std::string>> inputs = {
        {"-b", "8", "-e", "unsigned-integer", "u8.wav"},
        {"-b", "16", "s16.wav"},
        {"-b", "24", "s24.wav"},
        {"-b", "32", "-e", "signed-integer", "s32.wav"},
        {"-b", "32", "-e", "floating-point", "f32.wav"},
        {"-b", "64", "-e", "floating-point", "f64.wav"},
        {"-b", "24", "-t", "wav", "extensible.wav"}, // sox writes WAVE_FORMAT_EXTENSIBLE above 16 bits
        {"-b", "24", "w64.w64"},
        {"-b", "16", "aiff.aiff"},
        {"-b", "24", "flac.flac"},
        {"ogg.ogg"},
    };
    for (const auto& options : inputs)
    {
        const auto input = folder.root.getChildFile(options.back());
        std::vector<std::string> convert{"sox", path(source)};
        convert.insert(convert.end(), options.begin(), options.end() - 1);
        convert.push_back(path(input));
        ASSERT_EQ(runCommand(convert).exitCode, 0) << options.back();

        const auto output = folder.root.getChildFile("out-" + options.back() + ".wav");
        const auto run = runProgram({"render", path(input), path(output), "--no-tail"});
        ASSERT_EQ(run.exitCode, 0) << options.back() << ": " << run.err;
        EXPECT_EQ(runCommand({"soxi", "-s", path(output)}).out, runCommand({"soxi", "-s", path(input)}).out)
            << options.back();
        if (options.back() != "ogg.ogg")
        {
            // The rendered copy at amounts 0 differs from the source only by the input's quantisation.
            const auto difference =
                runCommand({"sox", "-m", "-v", "1", path(output), "-v", "-1", path(source), "-n", "stat"});
            const auto at = difference.err.find("Maximum amplitude:");
            ASSERT_NE(at, std::string::npos) << difference.err;
            const auto step = options.back() == "u8.wav" ? 1.0 / 128.0 : 1.0 / 32768.0;
            EXPECT_LT(std::stod(difference.err.substr(at + 18)), 3.0 * step) << options.back();
        }
    }
}

// Each written format and depth reads back in sox without a warning and with the bits asked for.
TEST_F(AudioFormats, OutputsReadBackInSoxWithoutWarnings)
{
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string, std::string>> outputs = {
        {"float.wav", {}, "32", "Floating Point PCM"},
        {"s16.wav", {"--bits", "16"}, "16", "Signed Integer PCM"},
        {"s24.wav", {"--bits", "24"}, "24", "Signed Integer PCM"},
        {"default.flac", {}, "24", "FLAC"},
        {"s16.flac", {"--bits", "16"}, "16", "FLAC"},
        {"float.aiff", {}, "32", "Floating Point PCM"},
        {"s16.aif", {"--bits", "16"}, "16", "Signed Integer PCM"},
    };
    for (const auto& [name, options, bits, encoding] : outputs)
    {
        const auto output = folder.root.getChildFile(name);
        std::vector<std::string> args{"render", path(source), path(output)};
        args.insert(args.end(), options.begin(), options.end());
        const auto run = runProgram(args);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;

        const auto read = runCommand({"sox", path(output), "-n"});
        EXPECT_EQ(read.exitCode, 0) << name;
        EXPECT_EQ(read.err, "") << name;
        EXPECT_EQ(runCommand({"soxi", "-b", path(output)}).out, bits + "\n") << name;
        EXPECT_EQ(runCommand({"soxi", "-e", path(output)}).out, encoding + "\n") << name;
    }
}

// Reducing to 16 bits adds triangular dither: a steady level of a quarter step, which plain
// rounding would turn into silence, survives on average.
TEST_F(AudioFormats, SixteenBitsAreDithered)
{
    const auto quiet = folder.root.getChildFile("quiet.wav");
    ASSERT_EQ(runCommand({"sox", "-n", "-r", "48000", "-c", "1", "-b", "32", "-e", "floating-point",
                          path(quiet), "synth", "1", "sine", "0", "dcshift", std::to_string(0.25 / 32768.0)})
                  .exitCode,
              0);
    const auto output = folder.root.getChildFile("quiet16.wav");
    ASSERT_EQ(runProgram({"render", path(quiet), path(output), "--bits", "16", "--no-tail"}).exitCode, 0);
    const auto stat = runCommand({"sox", path(output), "-n", "stat"}).err;
    const auto at = stat.find("Mean    amplitude:");
    ASSERT_NE(at, std::string::npos) << stat;
    EXPECT_NEAR(std::stod(stat.substr(at + 18)) * 32768.0, 0.25, 0.05) << stat;
}

// --rate resamples while streaming: the length scales with the rate and the pitch stays.
TEST_F(AudioFormats, RateConvertsKeepingLengthAndPitch)
{
    const auto output = folder.root.getChildFile("at48k.wav");
    const auto run = runProgram({"render", path(source), path(output), "--rate", "48000", "--no-tail"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(runCommand({"soxi", "-r", path(output)}).out, "48000\n");
    EXPECT_EQ(runCommand({"soxi", "-s", path(output)}).out, "24000\n");
    const auto stat = runCommand({"sox", path(output), "-n", "remix", "1", "stat"}).err;
    const auto at = stat.find("Rough   frequency:");
    ASSERT_NE(at, std::string::npos) << stat;
    EXPECT_NEAR(std::stod(stat.substr(at + 18)), 440.0, 5.0) << stat;
}
} // namespace
