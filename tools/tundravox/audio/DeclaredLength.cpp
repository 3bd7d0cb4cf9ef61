/*
 * Works out from a file's header how many frames it promises and how many its bytes can hold.
 * declaredLength recognises the kind by the first 16 bytes and passes it to riff, wave64 or aiff;
 * these walk the chunks for the frame size and the start of the sound data, and lengthOf turns
 * both into frames. A length comes out only when the frame description precedes the data. An empty
 * result means no usable statement, and the scan moves the stream's position.
 */
#include "tundravox/audio/DeclaredLength.h"

namespace tundra::cli
{

namespace
{
struct Bytes
{
    juce::InputStream& stream;
    juce::int64 size;

    // count bytes at offset, or false when the file is shorter.
    bool at(juce::int64 offset, void* destination, int count)
    {
        return offset >= 0 && offset + count <= size && stream.setPosition(offset) &&
               stream.read(destination, count) == count;
    }
};

// Least significant byte first: 0x44 0xAC gives 0xAC44, or 44100. The result has room for 8 bytes.
juce::uint64 little(const juce::uint8* bytes, int count)
{
    juce::uint64 value = 0;
    for (int i = count; --i >= 0;)
        value = (value << 8) | bytes[i];
    return value;
}

juce::uint64 big(const juce::uint8* bytes, int count)
{
    juce::uint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// A frame's bytes from a WAV format chunk: channels times whole bytes per sample, as readers
// count them, whatever its block-align field claims.
juce::int64 waveFrameBytes(const juce::uint8* format)
{
    // Two channels of 24 bits make 2 * 3 = 6 bytes; 12 bits round up to 2 bytes a sample. The
    // caller must supply 16 bytes of the chunk.
    return (juce::int64) little(format + 2, 2) * (((juce::int64) little(format + 14, 2) + 7) / 8);
}

std::optional<DeclaredLength> lengthOf(juce::int64 dataStart, juce::uint64 dataBytes, juce::int64 frameBytes,
                                       juce::int64 fileSize)
{
    // Also the case when no format chunk came before the data; the divisions below need a positive
    // size.
    if (frameBytes <= 0)
        return std::nullopt;
    // The cap lets a huge 64-bit size become a signed number without turning negative.
    const auto promised =
        (juce::int64) juce::jmin<juce::uint64>(dataBytes, (juce::uint64) 1 << 62) / frameBytes;
    // Data said to start past the end of the file holds none of its frames.
    const auto present = dataStart > fileSize ? 0 : (fileSize - dataStart) / frameBytes;
    // With data from byte 44, 6 bytes a frame and 6000 bytes declared, a file of 3044 bytes
    // promises 1000 frames and has 500. Taking the smaller count also keeps chunks after the data
    // from counting as sound.
    return DeclaredLength{promised, juce::jmin(promised, present), {}};
}

// Visits the chunks after a RIFF or IFF file's 12-byte header: a four-letter name and a 32-bit
// size, padded to an even length; visit(name, body offset, size) returns false to stop.
template <typename Visit> void eachChunk(Bytes& file, bool bigEndian, Visit&& visit)
{
    // Each step moves at least 8 bytes, so the walk ends even on sizes of zero.
    for (juce::int64 offset = 12; offset + 8 <= file.size;)
    {
        juce::uint8 header[8];
        if (!file.at(offset, header, 8))
            return;
        const auto size = bigEndian ? big(header + 4, 4) : little(header + 4, 4);
        if (!visit(header, offset + 8, size))
            return;
        // A chunk at 12 with a body of 5 bytes puts the next one at 12 + 8 + 5 + 1 = 26.
        offset += 8 + (juce::int64) size + (juce::int64)(size & 1);
    }
}

std::optional<DeclaredLength> riff(Bytes& file, bool rf64)
{
    juce::int64 frameBytes = 0;
    juce::uint64 ds64DataBytes = 0;
    std::optional<juce::uint32> rate;
    std::optional<DeclaredLength> length;
    eachChunk(file, false,
              [&](const juce::uint8* name, juce::int64 body, juce::uint64 size)
              {
                  juce::uint8 bytes[16];
                  // ds64 holds the RIFF size first, then the data size in bytes 8 to 15.
                  if (std::memcmp(name, "ds64", 4) == 0 && file.at(body, bytes, 16))
                      ds64DataBytes = little(bytes + 8, 8);
                  else if (std::memcmp(name, "fmt ", 4) == 0 && file.at(body, bytes, 16))
                  {
                      frameBytes = waveFrameBytes(bytes);
                      rate = (juce::uint32) little(bytes + 4, 4);
                  }
                  else if (std::memcmp(name, "data", 4) == 0)
                  {
                      // RF64 sets the 32-bit size to 0xffffffff when the real one is in ds64; in
                      // plain WAV that value is taken literally.
                      length = lengthOf(body, rf64 && size == 0xffffffff ? ds64DataBytes : size, frameBytes,
                                        file.size);
                      return false;
                  }
                  return true;
              });
    if (length)
        length->waveRate = rate;
    return length;
}

std::optional<DeclaredLength> wave64(Bytes& file)
{
    // Chunk GUIDs share their last twelve bytes; the first four name the chunk.
    static const juce::uint8 tail[] = {0xf3, 0xac, 0xd3, 0x11, 0x8c, 0xd1,
                                       0x00, 0xc0, 0x4f, 0x8e, 0xdb, 0x8a};
    juce::int64 frameBytes = 0;
    // The file header takes 40 bytes: two 16-byte GUIDs and an 8-byte size.
    for (juce::int64 offset = 40; offset + 24 <= file.size;)
    {
        juce::uint8 header[24];
        if (!file.at(offset, header, 24))
            break;
        const auto size = little(header + 16, 8);
        // Sizes here include the 24-byte chunk header, so a smaller one is invalid, and zero would
        // hold the loop in place. The upper limit keeps the sums below in range.
        if (size < 24 || size > ((juce::uint64) 1 << 62))
            break;
        const auto named = [&](const char* id)
        { return std::memcmp(header, id, 4) == 0 && std::memcmp(header + 4, tail, 12) == 0; };
        juce::uint8 body[16];
        if (named("fmt ") && file.at(offset + 24, body, 16))
            frameBytes = waveFrameBytes(body);
        else if (named("data"))
            return lengthOf(offset + 24, size - 24, frameBytes, file.size);
        // Chunks start on multiples of 8: a size of 42 moves on by 48.
        offset += (juce::int64)((size + 7) & ~(juce::uint64) 7);
    }
    return std::nullopt;
}

// The bytes of one frame that an AIFF or AIFF-C common chunk describes, or 0 for compressed data.
juce::int64 aiffFrameBytes(Bytes& file, juce::int64 body, bool compressedKind)
{
    juce::uint8 bytes[22];
    // AIFF-C adds a four-letter type at byte 18, hence 22 bytes rather than 18.
    if (!file.at(body, bytes, compressedKind ? 22 : 18))
        return 0;
    const auto channels = (juce::int64) big(bytes, 2);
    const auto bits = (juce::int64) big(bytes + 6, 2);
    if (!compressedKind)
        return channels * ((bits + 7) / 8);
    const juce::String type((const char*) bytes + 18, 4);
    if (type == "fl32" || type == "FL32")
        return channels * 4;
    if (type == "fl64" || type == "FL64")
        return channels * 8;
    return type == "NONE" || type == "sowt" || type == "twos" ? channels * ((bits + 7) / 8) : 0;
}

std::optional<DeclaredLength> aiff(Bytes& file, bool compressedKind)
{
    // A count of -1 says that no common chunk has been seen; sound data met before one is passed
    // over.
    juce::int64 frameBytes = 0, frames = -1;
    std::optional<DeclaredLength> length;
    eachChunk(file, true,
              [&](const juce::uint8* name, juce::int64 body, juce::uint64)
              {
                  juce::uint8 bytes[4];
                  if (std::memcmp(name, "COMM", 4) == 0 && file.at(body + 2, bytes, 4))
                  {
                      frames = (juce::int64) big(bytes, 4);
                      frameBytes = aiffFrameBytes(file, body, compressedKind);
                      return frameBytes > 0;
                  }
                  if (std::memcmp(name, "SSND", 4) == 0 && frames >= 0 && file.at(body, bytes, 4))
                  {
                      // The body opens with an offset and a block size of 4 bytes each, and the
                      // sound starts that offset further on. lengthOf divides the product again,
                      // which gives back the header's frame count.
                      length =
                          lengthOf(body + 8 + (juce::int64) big(bytes, 4),
                                   (juce::uint64) frames * (juce::uint64) frameBytes, frameBytes, file.size);
                      return false;
                  }
                  return true;
              });
    return length;
}
} // namespace

std::optional<DeclaredLength> declaredLength(juce::InputStream& stream)
{
    Bytes file{stream, stream.getTotalLength()};
    juce::uint8 start[16];
    if (!file.at(0, start, 16))
        return std::nullopt;
    const auto is = [&](const char* id, int at) { return std::memcmp(start + at, id, 4) == 0; };
    if ((is("RIFF", 0) || is("RF64", 0)) && is("WAVE", 8))
        return riff(file, is("RF64", 0));
    if (is("riff", 0) && start[4] == 0x2e && start[5] == 0x91)
        return wave64(file);
    if (is("FORM", 0) && (is("AIFF", 8) || is("AIFC", 8)))
        return aiff(file, is("AIFC", 8));
    return std::nullopt;
}

} // namespace tundra::cli
