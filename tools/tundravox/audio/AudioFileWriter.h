#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace tundra::cli
{

enum class Container
{
    wav,
    flac,
    aiff
};

enum class Encoding
{
    int16,
    int24,
    float32
};

struct OutputFormat
{
    Container container;
    Encoding encoding;
};

// The format the output's extension names, at the bits given ("16", "24", "32f") or the
// container's default (32-bit float for WAV and AIFF, 24 for FLAC); empty with the reason when
// the extension or the bits are not written by this build.
std::optional<OutputFormat> outputFormatFor(const juce::File& file, const juce::String& bits,
                                            juce::String& error);

// The extensions written by this build, for messages and help.
const char* writableExtensions();

// An audio file written block by block. Integer encodings get TPDF dither.
class AudioFileWriter
{
public:
    virtual ~AudioFileWriter() = default;
    virtual bool write(const float* const* channels, int frames) = 0;
    // Completes the headers; false when the file could not be written whole.
    virtual bool finish() = 0;
};

std::unique_ptr<AudioFileWriter> createAudioFile(const juce::File& file, OutputFormat format, int channels,
                                                 double sampleRate, juce::String& error);

} // namespace tundra::cli
