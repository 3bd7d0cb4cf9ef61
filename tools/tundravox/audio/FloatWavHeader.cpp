/*
 * Rewrites the chunks ahead of a float WAV's audio without moving the audio. It reads the start of
 * the file, walks the chunks up to the data, builds a replacement of exactly the same length in
 * memory and writes it over the old bytes. Every check comes before the write, so a refused file
 * is left untouched.
 */
#include "tundravox/audio/FloatWavHeader.h"

namespace tundra::cli
{

namespace
{
juce::uint32 little32(const juce::uint8* bytes)
{
    return (juce::uint32) bytes[0] | ((juce::uint32) bytes[1] << 8) | ((juce::uint32) bytes[2] << 16) |
           ((juce::uint32) bytes[3] << 24);
}

void putLittle32(juce::MemoryOutputStream& out, juce::uint32 value)
{
    out.writeInt((int) value);
}
} // namespace

bool addFormatExtensionSize(const juce::File& wav)
{
    constexpr int headerLimit = 4096;
    juce::MemoryBlock header;
    {
        // The inner scope closes the reader before the same file is opened for writing.
        juce::FileInputStream in(wav);
        if (!in.openedOk() || in.readIntoMemoryBlock(header, headerLimit) < 12)
            return false;
    }
    const auto* bytes = static_cast<const juce::uint8*>(header.getData());
    const auto size = (juce::int64) header.getSize();
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;

    const juce::uint8* format = nullptr;
    juce::uint32 factFrames = 0;
    auto hasFact = false;
    juce::int64 offset = 12;
    // Ends with offset at the data chunk, or past the bytes read when no such chunk begins within
    // them.
    while (offset + 8 <= size && std::memcmp(bytes + offset, "data", 4) != 0)
    {
        const auto chunkSize = little32(bytes + offset + 4);
        // Plain float format, or the extensible one whose sub-format is float.
        const auto* body = bytes + offset + 8;
        // A format chunk that already has 18 bytes matches neither size, so such a file is
        // refused.
        if (std::memcmp(bytes + offset, "fmt ", 4) == 0 && offset + 8 + chunkSize <= size &&
            ((chunkSize == 16 && body[0] == 3 && body[1] == 0) ||
             (chunkSize == 40 && body[0] == 0xfe && body[1] == 0xff && body[24] == 3 && body[25] == 0)))
            format = body;
        if (std::memcmp(bytes + offset, "fact", 4) == 0 && chunkSize == 4 && offset + 12 <= size)
        {
            factFrames = little32(bytes + offset + 8);
            hasFact = true;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte.
        offset += 8 + (juce::int64) chunkSize + (chunkSize & 1);
    }
    constexpr int wanted = 26 + 12 + 8; // format, fact, and the smallest padding chunk
    // A 16-byte format and a fact chunk take 24 + 12 = 36 bytes, less than the 46 wanted, and are
    // refused. A 40-byte format alone takes 48 and fits, with 2 bytes of padding.
    if (format == nullptr || offset + 8 > size || offset - 12 < wanted)
        return false;
    // Files without a fact chunk get one, as the format asks of non-PCM data.
    const auto blockAlign = (juce::uint32) format[12] | ((juce::uint32) format[13] << 8);
    // Data bytes over bytes per frame: 8000 bytes of stereo 32-bit float make 1000 frames.
    if (!hasFact && blockAlign > 0)
        factFrames = little32(bytes + offset + 4) / blockAlign;

    juce::MemoryOutputStream rewritten;
    rewritten.write("fmt ", 4);
    putLittle32(rewritten, 18);
    rewritten.writeShort(3); // IEEE float
    // Keeps channels, rates, block size and bit depth; only the format tag before them is
    // replaced, so an extensible header becomes a plain one.
    rewritten.write(format + 2, 14);
    rewritten.writeShort(0);
    rewritten.write("fact", 4);
    putLittle32(rewritten, 4);
    putLittle32(rewritten, factFrames);
    const auto padding = (juce::uint32)(offset - 12 - (juce::int64) rewritten.getDataSize() - 8);
    rewritten.write("JUNK", 4);
    putLittle32(rewritten, padding);
    rewritten.writeRepeatedByte(0, padding);

    juce::FileOutputStream out(wav);
    // Flushing first lets a failure of the buffered write show in the status.
    return out.openedOk() && out.setPosition(12) && out.write(rewritten.getData(), rewritten.getDataSize()) &&
           (out.flush(), out.getStatus().wasOk());
}

} // namespace tundra::cli
