/*
 * Writes WAV, FLAC and AIFF files through libsndfile. createAudioFile opens a handle and passes it
 * to a SndfileWriter, which interleaves each block, since callers give one array per channel and
 * libsndfile takes whole frames. Call finish once, after the last write: it closes the file and,
 * for float WAV, then has the header rewritten. If finish is not called, the destructor closes the
 * handle without that last step.
 */
#include "tundravox/audio/AudioFileWriter.h"

#include "support/TpdfDither.h"
#include "tundravox/audio/FloatWavHeader.h"

#include <sndfile.h>

#include <vector>

namespace tundra::cli
{

namespace
{
int sndfileFormat(OutputFormat format)
{
    // RF64 falls back to plain WAV while the file stays under 4 GB.
    const auto container = format.container == Container::wav    ? SF_FORMAT_RF64
                           : format.container == Container::flac ? SF_FORMAT_FLAC
                                                                 : SF_FORMAT_AIFF;
    const auto encoding = format.encoding == Encoding::int16   ? SF_FORMAT_PCM_16
                          : format.encoding == Encoding::int24 ? SF_FORMAT_PCM_24
                                                               : SF_FORMAT_FLOAT;
    return container | encoding;
}

class SndfileWriter final : public AudioFileWriter
{
public:
    SndfileWriter(SNDFILE* opened, juce::File written, OutputFormat format, int channelCount)
        : file(opened), path(std::move(written)),
          floatWav(format.container == Container::wav && format.encoding == Encoding::float32),
          channels(channelCount), floats(format.encoding == Encoding::float32),
          dither(format.encoding == Encoding::int16 ? 16 : 24)
    {
    }
    ~SndfileWriter() override
    {
        if (file != nullptr)
            sf_close(file);
    }

    bool write(const float* const* data, int frames) override
    {
        const auto count = (size_t) frames * (size_t) channels;
        if (floats)
        {
            interleavedFloats.resize(count);
            // Frame by frame, channels side by side: in stereo, frame 3 of channel 1 lands at 3 *
            // 2 + 1 = 7.
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c)
                    interleavedFloats[(size_t) (i * channels + c)] = data[c][i];
            return sf_writef_float(file, interleavedFloats.data(), frames) == frames;
        }
        // libsndfile takes integers at full 32-bit scale and keeps the upper bits the encoding has
        // room for, so quantise has to give values on that scale.
        interleavedInts.resize(count);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                interleavedInts[(size_t) (i * channels + c)] = dither.quantise(data[c][i]);
        return sf_writef_int(file, interleavedInts.data(), frames) == frames;
    }

    bool finish() override
    {
        const auto closed = sf_close(file) == 0;
        // Cleared even when closing failed, so the destructor does not close the handle a second
        // time.
        file = nullptr;
        if (closed && floatWav)
            addFormatExtensionSize(path);
        return closed;
    }

private:
    SNDFILE* file;
    juce::File path;
    bool floatWav;
    int channels;
    bool floats;
    support::TpdfDither dither;
    std::vector<float> interleavedFloats;
    std::vector<int> interleavedInts;
};
} // namespace

const char* writableExtensions()
{
    return ".wav, .flac, .aif or .aiff";
}

std::unique_ptr<AudioFileWriter> createAudioFile(const juce::File& file, OutputFormat format, int channels,
                                                 double sampleRate, juce::String& error)
{
    SF_INFO info{};
    info.samplerate = (int) sampleRate;
    info.channels = channels;
    info.format = sndfileFormat(format);
    auto* handle = sf_open(file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    if (handle == nullptr)
    {
        // There is no handle after a failed open; passing null asks libsndfile for the error of
        // that open.
        error = "cannot write " + file.getFullPathName() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // Has to be set before the first frame is written.
    if (format.container == Container::wav)
        sf_command(handle, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    return std::make_unique<SndfileWriter>(handle, file, format, channels);
}

} // namespace tundra::cli
