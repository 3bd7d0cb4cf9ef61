/*
 * Turns float channels into the bytes of a WAV file and back, keeping each sample's bit pattern.
 * Both directions share one pair of little-endian helpers, and the writer builds the whole file in
 * memory first. The reader walks the chunks and accepts sample data only after a format chunk has
 * announced 32-bit float.
 */
#include "render/FloatWav.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tundra::test
{

namespace
{
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((char) ((value >> (8 * i)) & 0xff));
}

std::uint32_t get(const std::string& in, size_t at, int bytes)
{
    std::uint32_t value = 0;
    // The cast to unsigned char stops a byte such as 0x80 from being sign-extended and setting the
    // bits above its own.
    for (int i = 0; i < bytes; ++i)
        value |= (std::uint32_t)(unsigned char) in[at + (size_t) i] << (8 * i);
    return value;
}
} // namespace

bool writeFloatWav(const std::string& path, const Channels& channels, int sampleRate)
{
    const auto count = (std::uint32_t) channels.size();
    // Needs at least one channel; the first one's length sets the frame count, so no other may be
    // shorter.
    const auto frames = (std::uint32_t) channels.front().size();
    const auto dataBytes = frames * count * 4;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Two channels of 3 frames add 24, giving 60 in a 68-byte file.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 3, 2); // IEEE float
    put(out, count, 2);
    put(out, (std::uint32_t) sampleRate, 4);
    put(out, (std::uint32_t) sampleRate * count * 4, 4);
    put(out, count * 4, 2);
    put(out, 32, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
        {
            std::uint32_t bits;
            std::memcpy(&bits, &channel[i], 4);
            put(out, bits, 4);
        }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), (std::streamsize) out.size());
    return file.good();
}

Channels readFloatWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0)
        return {};
    std::uint32_t format = 0, count = 0, bits = 0;
    for (size_t at = 12; at + 8 <= in.size();)
    {
        const auto name = in.substr(at, 4);
        const auto size = (size_t) get(in, at + 4, 4);
        const auto body = at + 8;
        if (body + size > in.size())
            return {};
        if (name == "fmt " && size >= 16)
        {
            format = get(in, body, 2);
            count = get(in, body + 2, 2);
            bits = get(in, body + 14, 2);
            if (format == 0xfffe && size >= 26) // extensible: the sub-format's first two bytes
                format = get(in, body + 24, 2);
        }
        else if (name == "data" && format == 3 && bits == 32 && count > 0)
        {
            // An incomplete last frame is dropped: 20 bytes in two channels give 20 / 8 = 2
            // frames.
            Channels channels(count, std::vector<float>(size / (4 * count)));
            for (size_t i = 0; i < channels.front().size(); ++i)
                for (size_t c = 0; c < count; ++c)
                {
                    const auto sample = get(in, body + 4 * (i * count + c), 4);
                    std::memcpy(&channels[c][i], &sample, 4);
                }
            return channels;
        }
        // Chunks are padded to an even length that their size does not count: a 5-byte body moves
        // on by 6.
        at = body + size + (size & 1);
    }
    return {};
}

} // namespace tundra::test
