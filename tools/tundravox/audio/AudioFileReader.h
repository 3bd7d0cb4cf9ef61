#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace tundra::cli
{

struct AudioFileFacts
{
    int channels = 0;
    double sampleRate = 0.0;
    juce::int64 frames = 0;         // frames the file holds
    juce::int64 promisedFrames = 0; // frames its header promises; more than frames when cut short
    juce::String format;            // as the user knows it: "WAV 24-bit integer", "FLAC 16-bit", ...
};

// An audio file read block by block, whatever its length. Opening reads the headers only.
class AudioFileReader
{
public:
    virtual ~AudioFileReader() = default;

    const AudioFileFacts& facts() const { return known; }

    // Reads up to maximum frames (at most blockFrames at a time) into one array per channel.
    // The count read: 0 at the end of the file, -1 when the file cannot be read further.
    virtual int read(float* const* channels, int maximum) = 0;

    // The most frames one call to read takes.
    static constexpr int blockFrames = 8192;

protected:
    AudioFileFacts known;
};

// Null, with what is wrong in error, when the file or memory holds no audio this build reads.
std::unique_ptr<AudioFileReader> openAudioFile(const juce::File& file, juce::String& error);
// The memory must outlive the reader.
std::unique_ptr<AudioFileReader> openAudioMemory(const void* data, size_t size, juce::String& error);

// The formats this build reads, for messages and help.
const char* readableFormats();

} // namespace tundra::cli
