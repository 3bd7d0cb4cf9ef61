/*
 * Writes WAV files through JUCE's own audio format classes. createAudioFile opens the file and
 * wraps JUCE's writer in a JuceWriter, whose write takes one block at a time and whose finish must
 * come last, since it gives up the writer. Integer samples are dithered on the way; float samples
 * go through untouched, and their header is completed only after the file is closed.
 */
#include "tundravox/audio/AudioFileWriter.h"

#include "support/TpdfDither.h"
#include "tundravox/audio/FloatWavHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace tundra::cli
{

namespace
{
class JuceWriter final : public AudioFileWriter
{
public:
    JuceWriter(std::unique_ptr<juce::AudioFormatWriter> opened, juce::File written, int channelCount,
               Encoding encoding)
        : writer(std::move(opened)), path(std::move(written)), channels(channelCount),
          floats(encoding == Encoding::float32), dither(encoding == Encoding::int16 ? 16 : 24)
    {
    }

    bool write(const float* const* data, int frames) override
    {
        // JUCE's writers take float data as it is and integer data as full-scale 32-bit values.
        std::vector<const int*> pointers;
        ints.resize((size_t) channels);
        for (int c = 0; c < channels; ++c)
        {
            if (floats)
            {
                // Only the pointer's type changes: the parameter is an int array whatever the
                // format, and a float writer reads the bits as floats.
                pointers.push_back(reinterpret_cast<const int*>(data[c]));
                continue;
            }
            ints[(size_t) c].resize((size_t) frames);
            for (int i = 0; i < frames; ++i)
                ints[(size_t) c][(size_t) i] = dither.quantise(data[c][i]);
            pointers.push_back(ints[(size_t) c].data());
        }
        return writer->write(pointers.data(), frames);
    }

    bool finish() override
    {
        const auto flushed = writer->flush();
        // Destroying the writer closes the stream, which has to happen before
        // addFormatExtensionSize rewrites the header in place.
        writer.reset();
        if (flushed && floats)
            addFormatExtensionSize(path);
        return flushed;
    }

private:
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::File path;
    int channels;
    bool floats;
    support::TpdfDither dither;
    std::vector<std::vector<int>> ints;
};
} // namespace

const char* writableExtensions()
{
    return ".wav";
}

std::unique_ptr<AudioFileWriter> createAudioFile(const juce::File& file, OutputFormat format, int channels,
                                                 double sampleRate, juce::String& error)
{
    const auto bits = format.encoding == Encoding::int16 ? 16 : format.encoding == Encoding::int24 ? 24 : 32;
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        stream == nullptr
            ? nullptr
            : wav.createWriterFor(stream.get(), sampleRate, (unsigned int) channels, bits, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return nullptr;
    }
    // The writer owns the stream from here on. Had creation failed, stream would still own it and
    // free it on return.
    stream.release();
    return std::make_unique<JuceWriter>(std::move(writer), file, channels, format.encoding);
}

} // namespace tundra::cli
