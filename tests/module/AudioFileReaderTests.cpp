/*
 * Checks that audio opened from memory behaves like the same bytes opened as a file. Each
 * comparison opens both readers, drains them with readAll and compares the facts and samples. The
 * inputs are files made by sox, the fuzzer's seed files and short byte strings that must be
 * refused.
 */
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"
#include "tundravox/audio/AudioFileReader.h"

#include <gtest/gtest.h>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;

// The facts are copied before the first read, so comparing them with samples tests what the reader
// announced against what it delivered.
struct Read
{
    tundra::cli::AudioFileFacts facts;
    std::vector<float> samples; // channel after channel
};

// Reads in blocks of up to 1000 frames and gathers each channel separately before joining them. A
// stereo file of 2500 frames may arrive as 1000, 1000 and 500; samples then holds the first
// channel at 0 to 2499 and the second at 2500 to 4999.
Read readAll(tundra::cli::AudioFileReader& reader)
{
    const auto channels = reader.facts().channels;
    Read result{reader.facts(), {}};
    std::vector<std::vector<float>> block((size_t) channels, std::vector<float>(1000));
    std::vector<float*> pointers;
    for (auto& channel : block)
        pointers.push_back(channel.data());
    std::vector<std::vector<float>> all((size_t) channels);
    // Zero or a negative count ends the loop. Only the first got frames are appended, because the
    // rest of the block may still hold samples of the previous read.
    for (int got; (got = reader.read(pointers.data(), 1000)) > 0;)
        for (int c = 0; c < channels; ++c)
            all[(size_t) c].insert(all[(size_t) c].end(), block[(size_t) c].begin(),
                                   block[(size_t) c].begin() + got);
    for (const auto& channel : all)
        result.samples.insert(result.samples.end(), channel.begin(), channel.end());
    return result;
}

// The reader a fuzzer drives on memory gives what the program reads from the file.
TEST(AudioFileReader, MemoryReadsAsTheFileDoes)
{
    const tundra::test::ScratchFolder folder("tundravox-reader");
    for (const auto* name : {"a.wav", "a.w64", "a.aiff", "a.flac", "a.ogg"})
    {
        const auto file = folder[name];
        // 0.2 seconds at 22050 Hz is 4410 frames, more than four of readAll's blocks, so the
        // readers are compared across several reads and a partial one.
        ASSERT_EQ(runCommand({"sox", "-n", "-r", "22050", "-c", "2", "-b", "16", path(file), "synth", "0.2",
                              "sine", "500", "gain", "-6"})
                      .exitCode,
                  0);
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));

        juce::String error;
        auto fromFile = tundra::cli::openAudioFile(file, error);
        ASSERT_NE(fromFile, nullptr) << error;
        // bytes is declared before the reader and so outlives it, whether or not the reader refers
        // to that memory.
        auto fromMemory = tundra::cli::openAudioMemory(bytes.getData(), bytes.getSize(), error);
        ASSERT_NE(fromMemory, nullptr) << error;

        const auto a = readAll(*fromFile), b = readAll(*fromMemory);
        EXPECT_EQ(a.facts.channels, 2) << name;
        EXPECT_EQ(a.facts.frames, b.facts.frames) << name;
        EXPECT_EQ(a.facts.promisedFrames, b.facts.promisedFrames) << name;
        EXPECT_EQ(a.facts.format, b.facts.format) << name;
        // Two channels, so 4410 announced frames must yield 8820 samples.
        EXPECT_EQ((juce::int64) a.samples.size(), 2 * a.facts.frames) << name;
        EXPECT_EQ(a.samples, b.samples) << name;
    }
}

// The same on every seed of the file fuzzer, broken headers among them: both readers open the
// file or both refuse it, and then agree on every fact and sample.
TEST(AudioFileReader, MemoryAndFileAgreeOnTheFuzzersSeeds)
{
    const juce::File seeds(TUNDRA_SOURCE_DIR "/tests/fuzz/corpus-files");
    const auto files = seeds.findChildFiles(juce::File::findFiles, true);
    // Without this, a missing or empty seed folder would let the test pass with nothing compared.
    ASSERT_FALSE(files.isEmpty()) << seeds.getFullPathName();
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        juce::String fileError, memoryError;
        auto fromFile = tundra::cli::openAudioFile(file, fileError);
        auto fromMemory = tundra::cli::openAudioMemory(bytes.getData(), bytes.getSize(), memoryError);
        const auto name = file.getRelativePathFrom(seeds);
        ASSERT_EQ(fromFile == nullptr, fromMemory == nullptr) << name << ": " << fileError << memoryError;
        // The assertion above has shown that both are null or neither is, so testing one is
        // enough.
        if (fromFile == nullptr)
            continue;
        const auto a = readAll(*fromFile), b = readAll(*fromMemory);
        EXPECT_EQ(a.facts.frames, b.facts.frames) << name;
        EXPECT_EQ(a.facts.promisedFrames, b.facts.promisedFrames) << name;
        EXPECT_EQ(a.facts.sampleRate, b.facts.sampleRate) << name;
        // Bit for bit: the seeds hold NaNs, which never compare equal.
        ASSERT_EQ(a.samples.size(), b.samples.size()) << name;
        // The sizes must already be known to match, or memcmp could read past the shorter vector.
        EXPECT_EQ(std::memcmp(a.samples.data(), b.samples.data(), sizeof(float) * a.samples.size()), 0)
            << name;
    }
}

// Memory that holds no audio, or only part of a header, is refused, never read past its end.
TEST(AudioFileReader, MemoryWithoutAudioIsRefused)
{
    // The third input needs its explicit length of 16: built from the bare literal, the string
    // would end at the first zero byte, after 5 characters. Its size field announces 36 more bytes
    // (0x24) where only 8 follow.
    const std::string inputs[] = {"", "RIFF", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "not audio at all"};
    for (const auto& input : inputs)
    {
        juce::String error;
        EXPECT_EQ(tundra::cli::openAudioMemory(input.data(), input.size(), error), nullptr) << input;
        EXPECT_TRUE(error.contains("not an audio file")) << error;
    }
}
} // namespace
