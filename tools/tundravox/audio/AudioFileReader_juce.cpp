/*
 * Reads audio through JUCE's format readers and hands it out as float blocks. opened takes two
 * streams over the same data: declaredLength scans one for what the header promises, and the other
 * goes to JUCE for decoding. JuceReader combines both answers into its facts, then walks forward
 * from position until the frames present are used up.
 */
#include "tundravox/audio/AudioFileReader.h"

#include "tundravox/audio/DeclaredLength.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

namespace tundra::cli
{

namespace
{
class JuceReader final : public AudioFileReader
{
public:
    JuceReader(std::unique_ptr<juce::AudioFormatReader> opened, std::optional<DeclaredLength> declared)
        : reader(std::move(opened))
    {
        known.channels = (int) reader->numChannels;
        known.sampleRate = reader->sampleRate;
        // JUCE's length is cut to the frames that lie in the file: with 1000 promised and 600
        // there, frames is 600 and promisedFrames 1000. Without a declared length, JUCE's count
        // serves for both.
        known.frames =
            declared ? juce::jmin(reader->lengthInSamples, declared->presentFrames) : reader->lengthInSamples;
        known.promisedFrames = declared ? declared->promisedFrames : reader->lengthInSamples;
        known.format = reader->getFormatName() + " " + juce::String(reader->bitsPerSample) + "-bit " +
                       (reader->usesFloatingPointData ? "float" : "integer");
    }

    int read(float* const* channels, int maximum) override
    {
        // A file of 20000 frames, asked for 10000 at a time, gives 8192, 8192, 3616 and then 0.
        const auto wanted = (int) std::min<juce::int64>({maximum, blockFrames, known.frames - position});
        if (wanted <= 0)
            return 0;
        if (!reader->read(channels, known.channels, position, wanted))
            return -1;
        // Moves on only after a good read, so position stays at the first frame not yet delivered.
        position += wanted;
        return wanted;
    }

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 position = 0;
};

std::unique_ptr<AudioFileReader> opened(std::unique_ptr<juce::InputStream> stream,
                                        std::unique_ptr<juce::InputStream> header, const juce::String& name,
                                        juce::String& error)
{
    if (stream == nullptr || header == nullptr)
    {
        error = "cannot read " + name;
        return nullptr;
    }
    const auto declared = declaredLength(*header);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(std::move(stream)));
    if (reader == nullptr)
    {
        error = name + " is not an audio file this program reads (" + readableFormats() + ")";
        return nullptr;
    }
    if (reader->numChannels == 0 || reader->lengthInSamples < 0)
    {
        error = name + " holds no audio channels";
        return nullptr;
    }
    return std::make_unique<JuceReader>(std::move(reader), declared);
}
} // namespace

const char* readableFormats()
{
    return "WAV or AIFF";
}

std::unique_ptr<AudioFileReader> openAudioFile(const juce::File& file, juce::String& error)
{
    return opened(file.createInputStream(), file.createInputStream(), file.getFullPathName(), error);
}

std::unique_ptr<AudioFileReader> openAudioMemory(const void* data, size_t size, juce::String& error)
{
    // false leaves the bytes uncopied, so both streams look into the caller's memory.
    return opened(std::make_unique<juce::MemoryInputStream>(data, size, false),
                  std::make_unique<juce::MemoryInputStream>(data, size, false), "the data", error);
}

} // namespace tundra::cli
