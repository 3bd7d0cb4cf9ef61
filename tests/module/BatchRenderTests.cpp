/*
 * Tests rendering many files with --out-dir, and the image formats of the shot command. The batch
 * fixture fills a takes folder with four short tones and one file that isn't audio; the tests run
 * the program on them and look into a done folder beside it. They check exit codes, messages and
 * which files exist, since a batch can fail in part and still have written good outputs.
 */
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;
using tundra::test::runProgram;

class BatchRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only takes is made here. The done folder is left for the program to create, so the tests
        // cover that too.
        folder.root.getChildFile("takes").createDirectory();
        for (const auto* name : {"a.wav", "b.flac", "c.ogg", "d.wav"})
            ASSERT_EQ(runCommand({"sox", "-n", "-r", "48000", "-c", "2", path(take(name)), "synth", "0.3",
                                  "sine", "330", "gain", "-12"})
                          .exitCode,
                      0);
        // The extension promises audio, so the failure shows only when the content is opened.
        take("broken.wav").replaceWithText("not audio");
    }

    juce::File take(const char* name) const { return folder.root.getChildFile("takes").getChildFile(name); }
    juce::File done(const char* name) const { return folder.root.getChildFile("done").getChildFile(name); }

    tundra::test::ScratchFolder folder{"tundravox-batch"};
};

// A file that fails is reported by name and the others are still written, each in its own
// format where one is written (Ogg falls back to WAV); the exit code says one failed.
TEST_F(BatchRender, AFailureIsReportedAndTheOthersGoOn)
{
    // Five inputs on three workers, with the broken one second, so there is work left after the
    // failure.
    const auto run =
        runProgram({"render", "--out-dir", path(folder.root.getChildFile("done")), path(take("a.wav")),
                    path(take("broken.wav")), path(take("b.flac")), path(take("c.ogg")), path(take("d.wav")),
                    "--suffix", "_fx", "--jobs", "3", "--no-tail"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(path(take("broken.wav")) + " is not an audio file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 5 files failed"), std::string::npos) << run.err;
    for (const auto* name : {"a_fx.wav", "b_fx.flac", "c_fx.wav", "d_fx.wav"})
    {
        EXPECT_TRUE(done(name).existsAsFile()) << name;
        // 0.3 seconds at 48000 Hz is 14400 frames. The exact match relies on --no-tail, without
        // which the output may run longer than its input.
        EXPECT_EQ(runCommand({"soxi", "-s", path(done(name))}).out, "14400\n") << name;
    }
    EXPECT_FALSE(done("broken_fx.wav").exists());
    // Counts folders as well as files, so a partial or temporary item left beside the four outputs
    // would be noticed.
    EXPECT_EQ(folder.root.getChildFile("done").getNumberOfChildFiles(juce::File::findFilesAndDirectories), 4);
}

TEST_F(BatchRender, AllWrittenIsSuccessOnAnyNumberOfWorkers)
{
    // Both passes share one done folder, so the second also needs the program to accept outputs
    // that already exist. The exit code is what speaks for that pass, as the files are there from
    // the first.
    for (const auto* jobs : {"1", "4"})
    {
        const auto run = runProgram({"render", "--out-dir", path(folder.root.getChildFile("done")),
                                     path(take("a.wav")), path(take("d.wav")), "--jobs", jobs});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(done("a.wav").existsAsFile() && done("d.wav").existsAsFile());
    }
}

// Batches that would write one file twice or over an input are refused before any work.
TEST_F(BatchRender, OutputsThatCollideOrOverwriteAnInputAreRefused)
{
    folder.root.getChildFile("other").createDirectory();
    // Same name in a different folder: the two inputs are distinct, but both map to done/a.wav.
    const auto sameName = folder.root.getChildFile("other").getChildFile("a.wav");
    ASSERT_TRUE(take("a.wav").copyFileTo(sameName));
    const auto original = take("a.wav").loadFileAsString();

    const auto twice = runProgram(
        {"render", "--out-dir", path(folder.root.getChildFile("done")), path(take("a.wav")), path(sameName)});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("would both be written to"), std::string::npos) << twice.err;
    // Neither input may have been rendered before the clash was found.
    EXPECT_FALSE(done("a.wav").exists());

    // Into the inputs' own folder without a suffix, every output is its input.
    const auto over = runProgram({"render", "--out-dir", path(folder.root.getChildFile("takes")),
                                  path(take("a.wav")), path(take("d.wav"))});
    // This case ends with 1, the code of a batch with failed files, whereas the name clash above
    // ends with 2.
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_NE(over.err.find("the same file"), std::string::npos) << over.err;
    // The content was loaded before either run, so any write over the input would show here.
    EXPECT_EQ(take("a.wav").loadFileAsString(), original);

    // Without --out-dir the second path is the output, and --jobs has no batch to apply to.
    const auto misplaced = runProgram({"render", path(take("a.wav")), path(take("x.wav")), "--jobs", "2"});
    EXPECT_EQ(misplaced.exitCode, 2);
    EXPECT_NE(misplaced.err.find("go with --out-dir"), std::string::npos) << misplaced.err;
}

// shot writes the format its extension names.
TEST(ShotFormats, PngAndJpegByTheExtension)
{
    const tundra::test::ScratchFolder folder("tundravox-shot");
    // Neither signature contains a zero byte, so the strings keep their full 4 and 3 bytes, and
    // that length decides how much of the file is compared.
    const std::pair<const char*, std::string> outputs[] = {{"editor.png", "\x89PNG"},
                                                           {"editor.jpg", "\xff\xd8\xff"}};
    for (const auto& [name, magic] : outputs)
    {
        const auto file = folder.root.getChildFile(name);
        const auto run = runProgram({"shot", path(file)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes)) << name;
        EXPECT_EQ(std::string(static_cast<const char*>(bytes.getData()), magic.size()), magic) << name;
    }
}
} // namespace
