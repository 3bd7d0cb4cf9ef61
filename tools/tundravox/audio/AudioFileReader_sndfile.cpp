/*
 * Reads audio through libsndfile, from a file or from memory, and hands it out as one float array
 * per channel. Both sources pass through opened, which weighs the library's handle against the
 * length and rate found in the header, closes a handle it refuses and gives an accepted one to
 * SndfileReader. For memory, the callbacks keep their place in a MemoryFile that must stay at one
 * address while the handle is open, so the reader owns it along with the handle.
 */
#include "tundravox/audio/AudioFileReader.h"

#include "tundravox/audio/DeclaredLength.h"
#include "tundravox/audio/SampleRateRange.h"

#include <sndfile.h>

#include <vector>

#include <algorithm>

namespace tundra::cli
{

namespace
{
// libsndfile packs the container in the high bits and the encoding in the low 16, so each mask
// picks out one: 0x010003 gives WAV 24-bit integer. An encoding not listed leaves the container's
// name alone.
juce::String formatName(int format)
{
    juce::String container;
    switch (format & SF_FORMAT_TYPEMASK)
    {
    case SF_FORMAT_WAV:
        container = "WAV";
        break;
    case SF_FORMAT_WAVEX:
        container = "WAV (extensible)";
        break;
    case SF_FORMAT_RF64:
        container = "RF64";
        break;
    case SF_FORMAT_W64:
        container = "W64";
        break;
    case SF_FORMAT_AIFF:
        container = "AIFF";
        break;
    case SF_FORMAT_FLAC:
        container = "FLAC";
        break;
    case SF_FORMAT_OGG:
        container = "Ogg";
        break;
    default:
        container = "audio";
        break;
    }
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return container + " 8-bit integer";
    case SF_FORMAT_PCM_16:
        return container + " 16-bit integer";
    case SF_FORMAT_PCM_24:
        return container + " 24-bit integer";
    case SF_FORMAT_PCM_32:
        return container + " 32-bit integer";
    case SF_FORMAT_FLOAT:
        return container + " 32-bit float";
    case SF_FORMAT_DOUBLE:
        return container + " 64-bit float";
    case SF_FORMAT_VORBIS:
        return container + " Vorbis";
    case SF_FORMAT_OPUS:
        return container + " Opus";
    default:
        return container;
    }
}

// libsndfile opens more containers than these; opened turns the others away. The list matches the
// names in formatName, so a container added here needs a name there.
bool isReadable(int format)
{
    switch (format & SF_FORMAT_TYPEMASK)
    {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_W64:
    case SF_FORMAT_AIFF:
    case SF_FORMAT_FLAC:
    case SF_FORMAT_OGG:
        return true;
    default:
        return false;
    }
}

// Memory seen through libsndfile's virtual input.
struct MemoryFile
{
    // Borrowed from the caller and not freed here.
    const char* data;
    sf_count_t size, position = 0;
};

SF_VIRTUAL_IO memoryCallbacks()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) { return static_cast<MemoryFile*>(user)->size; };
    io.seek = [](sf_count_t offset, int whence, void* user)
    {
        auto& file = *static_cast<MemoryFile*>(user);
        // With 100 bytes, SEEK_END and -20 land on 80, while -120 would fall before the start and
        // returns -1. The limits are compared with base moved to the other side, so the sum cannot
        // overflow.
        const auto base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.size : 0;
        // As with a file, a seek past the end succeeds and the reads there find nothing.
        if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base)
            return (sf_count_t) -1;
        return file.position = base + offset;
    };
    io.read = [](void* destination, sf_count_t count, void* user)
    {
        auto& file = *static_cast<MemoryFile*>(user);
        // After a seek past the end the distance left is negative; it must not reach jlimit, whose
        // upper limit would then lie below the lower.
        if (file.position >= file.size)
            return (sf_count_t) 0;
        const auto available = juce::jlimit<sf_count_t>(0, file.size - file.position, count);
        std::memcpy(destination, file.data + file.position, (size_t) available);
        file.position += available;
        return available;
    };
    io.write = [](const void*, sf_count_t, void*) { return (sf_count_t) 0; };
    io.tell = [](void* user) { return static_cast<MemoryFile*>(user)->position; };
    return io;
}

class SndfileReader final : public AudioFileReader
{
public:
    SndfileReader(SNDFILE* opened, const SF_INFO& info, std::optional<DeclaredLength> declared,
                  std::unique_ptr<MemoryFile> memory)
        : file(opened), source(std::move(memory))
    {
        known.channels = info.channels;
        known.sampleRate = info.samplerate;
        // A file cut short counts the frames it really holds, so read stops there; promisedFrames
        // keeps the header's claim for comparison.
        known.frames =
            declared ? juce::jmin((juce::int64) info.frames, declared->presentFrames) : info.frames;
        known.promisedFrames = declared ? declared->promisedFrames : info.frames;
        known.format = formatName(info.format);
    }
    // The body runs before the members are destroyed, so the MemoryFile is still alive when
    // libsndfile closes.
    ~SndfileReader() override { sf_close(file); }

    int read(float* const* channels, int maximum) override
    {
        // The buffer holds a stereo block whatever the channel count, so a file's header
        // cannot size it; files of more channels are read in fewer frames at a time.
        const auto fitting = juce::jmax(1, interleavedSamples / known.channels);
        // Two channels allow 8192 frames and six allow 2730. Beyond 16384 channels the division
        // gives 0, and jmax still lets one frame through.
        const auto wanted =
            (sf_count_t) std::min<juce::int64>({maximum, blockFrames, fitting, known.frames - position});
        if (wanted <= 0)
            return 0;
        // Grows past the usual size only when one frame alone is larger, which keeps that single
        // frame in bounds.
        interleaved.resize((size_t) juce::jmax(interleavedSamples, known.channels));
        const auto got = sf_readf_float(file, interleaved.data(), wanted);
        // No frames means the end, unless the library has recorded an error.
        if (got <= 0)
            return sf_error(file) != SF_ERR_NO_ERROR ? -1 : 0;
        for (int c = 0; c < known.channels; ++c)
            for (sf_count_t i = 0; i < got; ++i)
                channels[c][i] = interleaved[(size_t) (i * known.channels + c)];
        position += got;
        return (int) got;
    }

private:
    SNDFILE* file;
    std::unique_ptr<MemoryFile> source;
    static constexpr int interleavedSamples = 2 * blockFrames;
    std::vector<float> interleaved;
    juce::int64 position = 0;
};

std::unique_ptr<AudioFileReader> opened(SNDFILE* file, const SF_INFO& info, juce::InputStream& header,
                                        std::unique_ptr<MemoryFile> memory, const juce::String& name,
                                        juce::String& error)
{
    // Read before the handle is judged: when libsndfile rejects the rate there is no handle, and
    // the message needs the rate from the header.
    const auto declared = declaredLength(header);
    // libsndfile refuses a rate it cannot hold with an internal error; say what it is.
    if (file == nullptr && declared && declared->waveRate &&
        (*declared->waveRate < lowestRate || *declared->waveRate > highestRate))
    {
        error = name + " is not a readable audio file: its header gives a sample rate of " +
                juce::String(*declared->waveRate) + " Hz; the plug-in takes " + juce::String(lowestRate) +
                " to " + juce::String(highestRate) + " Hz";
        return nullptr;
    }
    if (file == nullptr || !isReadable(info.format))
    {
        // With no handle, sf_strerror(nullptr) gives the reason for the failed open.
        error = name + " is not an audio file this program reads (" + readableFormats() + ")" +
                (file == nullptr ? ": " + juce::String(sf_strerror(nullptr)).trimCharactersAtEnd(".")
                                 : juce::String());
        if (file != nullptr)
            sf_close(file);
        return nullptr;
    }
    if (info.channels <= 0 || info.frames < 0)
    {
        sf_close(file);
        error = name + " holds no audio channels";
        return nullptr;
    }
    // Integer data read as float is scaled to -1..1; float data is passed on as it is.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // From here on the reader closes the handle; the refusals above did so themselves.
    return std::make_unique<SndfileReader>(file, info, declared, std::move(memory));
}
} // namespace

const char* readableFormats()
{
    return "WAV, RF64, W64, AIFF, FLAC or Ogg Vorbis";
}

std::unique_ptr<AudioFileReader> openAudioFile(const juce::File& file, juce::String& error)
{
    SF_INFO info{};
    auto* handle = sf_open(file.getFullPathName().toRawUTF8(), SFM_READ, &info);
    juce::FileInputStream header(file);
    return opened(handle, info, header, nullptr, file.getFullPathName(), error);
}

std::unique_ptr<AudioFileReader> openAudioMemory(const void* data, size_t size, juce::String& error)
{
    auto memory = std::make_unique<MemoryFile>(MemoryFile{static_cast<const char*>(data), (sf_count_t) size});
    auto io = memoryCallbacks();
    SF_INFO info{};
    // libsndfile keeps this pointer for its callbacks; moving the unique_ptr afterwards does not
    // change the address it holds.
    auto* handle = sf_open_virtual(&io, SFM_READ, &info, memory.get());
    juce::MemoryInputStream header(data, size, false);
    return opened(handle, info, header, std::move(memory), "the data", error);
}

} // namespace tundra::cli
