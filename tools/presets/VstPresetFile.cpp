/*
 * Turns a preset's chunks into the bytes of a VST3 preset file and back, and builds the XML of the
 * metadata chunk. The writer lays down a 48-byte header, the chunk data and then a list of IDs,
 * offsets and sizes, so it adds up the sizes before it writes the first byte. The reader follows
 * the header to the list and copies no chunk until the whole list has passed its checks. Both
 * sides share the sizes and IDs below, so a change of layout has to be made in both.
 */
#include "presets/VstPresetFile.h"

#include <algorithm>
#include <vector>

namespace tundra::presets
{

// The audio component's class ID words ABCDEF01 9182FAEB 'Qrvn' 'Qtvx', as the VST3 SDK prints
// an ID: the same text on every platform.
const char* const componentClassId = "ABCDEF019182FAEB5172766E51747678";

namespace
{
constexpr int classIdLength = 32;
// 'VST3', the format version, the class ID and where the chunk list begins.
constexpr juce::int64 headerSize = 4 + 4 + classIdLength + 8;
constexpr juce::int64 listHeaderSize = 4 + 4;
constexpr juce::int64 entrySize = 4 + 8 + 8;
constexpr juce::int32 formatVersion = 1;

struct Entry
{
    juce::String id;
    juce::int64 offset, size;
};

void writeId(juce::MemoryOutputStream& out, const char* id)
{
    out.write(id, 4);
}

// Stops at a zero byte, so the result can be shorter than four characters; it then equals none of
// the IDs compared here.
juce::String idAt(const char* at)
{
    return juce::String(juce::CharPointer_ASCII(at), 4);
}

// Four printable ASCII bytes, as every chunk ID the SDK defines.
bool isChunkId(const char* at)
{
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    return std::all_of(at, at + 4, [](char c) { return c >= 0x20 && c < 0x7f; });
}

// A stored value above the signed range comes out negative, which the range checks in
// readPresetFile refuse.
juce::int64 int64At(const char* at)
{
    return (juce::int64) juce::ByteOrder::littleEndianInt64(at);
}

juce::String idText(const juce::String& id)
{
    return "'" + id + "'";
}
} // namespace

juce::MemoryBlock writePresetFile(const PresetChunks& chunks)
{
    std::vector<std::pair<const char*, const juce::MemoryBlock*>> parts{{"Comp", &chunks.component},
                                                                        {"Cont", &chunks.controller}};
    // An empty controller chunk stays: it is what a controller that saves nothing writes.
    if (!chunks.info.isEmpty())
        parts.emplace_back("Info", &chunks.info);
    // With 100 component bytes, 20 controller bytes and no info, the list starts at 48 + 100 + 20
    // = 168 and the file ends at 168 + 8 + 2 * 20 = 216.
    auto listOffset = headerSize;
    for (const auto& part : parts)
        listOffset += (juce::int64) part.second->getSize();

    juce::MemoryOutputStream out;
    writeId(out, "VST3");
    out.writeInt(formatVersion);
    out.write(componentClassId, classIdLength);
    out.writeInt64(listOffset);
    for (const auto& part : parts)
        out.write(part.second->getData(), part.second->getSize());
    writeId(out, "List");
    out.writeInt((int) parts.size());
    // Walks the parts again in the order their data was written, since each offset depends on the
    // sizes before it: in the example above, Comp is at 48 and Cont at 148.
    auto offset = headerSize;
    for (const auto& [id, data] : parts)
    {
        writeId(out, id);
        out.writeInt64(offset);
        out.writeInt64((juce::int64) data->getSize());
        offset += (juce::int64) data->getSize();
    }
    return out.getMemoryBlock();
}

std::optional<PresetChunks> readPresetFile(const void* data, size_t size, juce::String& error)
{
    const auto* bytes = static_cast<const char*>(data);
    const auto length = (juce::int64) size;
    if (length > largestPresetFile)
    {
        error = "is " + juce::String(length) + " bytes, larger than a preset can be (" +
                juce::String(largestPresetFile) + ")";
        return std::nullopt;
    }
    // The length is tested first, as the reads at fixed positions below rely on at least 56 bytes.
    if (length < headerSize + listHeaderSize || idAt(bytes) != "VST3")
    {
        error = "is not a VST3 preset (no 'VST3' header)";
        return std::nullopt;
    }
    if (const auto version = (juce::int32) juce::ByteOrder::littleEndianInt(bytes + 4);
        version != formatVersion)
    {
        error = "is a VST3 preset of format version " + juce::String(version) + ", not 1";
        return std::nullopt;
    }
    const auto classId = juce::String(juce::CharPointer_ASCII(bytes + 8), classIdLength);
    if (!classId.equalsIgnoreCase(componentClassId))
    {
        // The field may hold any bytes, so the message keeps only its hexadecimal digits.
        error = "is a preset of another plug-in (class ID " +
                classId.retainCharacters("0123456789ABCDEFabcdef") + "), not of Quorvane Tundravox";
        return std::nullopt;
    }
    const auto listOffset = int64At(bytes + headerSize - 8);
    // Subtracting from length, which is at least 56 here, cannot overflow; adding to an offset
    // taken from the file could.
    if (listOffset < headerSize || listOffset > length - listHeaderSize)
    {
        error = "says its chunk list is at byte " + juce::String(listOffset) + ", outside its " +
                juce::String(length) + " bytes";
        return std::nullopt;
    }
    if (idAt(bytes + listOffset) != "List")
    {
        error = "has no chunk list at byte " + juce::String(listOffset) + ", where its header says";
        return std::nullopt;
    }
    // Through 32 signed bits first, so that FFFFFFFF reads as -1 and is refused; then 64 bits, so
    // that count * entrySize cannot overflow.
    const auto count = (juce::int64)(juce::int32) juce::ByteOrder::littleEndianInt(bytes + listOffset + 4);
    // The list is the file's last part, so the count says exactly how long the file is.
    if (count < 1 || listOffset + listHeaderSize + count * entrySize != length)
    {
        error =
            "has a chunk list of " + juce::String(count) + " entries that does not end where the file ends";
        return std::nullopt;
    }

    std::vector<Entry> entries;
    for (juce::int64 i = 0; i < count; ++i)
    {
        const auto* at = bytes + listOffset + listHeaderSize + i * entrySize;
        const Entry entry{idAt(at), int64At(at + 4), int64At(at + 12)};
        if (!isChunkId(at))
        {
            error = "has a chunk list entry whose ID is not text";
            return std::nullopt;
        }
        // Every chunk lies between the header and the list: no offset or size can overflow here.
        if (entry.offset < headerSize || entry.offset > listOffset || entry.size < 0 ||
            entry.size > listOffset - entry.offset)
        {
            error = "says its " + idText(entry.id) + " chunk is " + juce::String(entry.size) +
                    " bytes at byte " + juce::String(entry.offset) + ", outside the chunks' bytes " +
                    juce::String(headerSize) + " to " + juce::String(listOffset);
            return std::nullopt;
        }
        for (const auto& other : entries)
        {
            if (other.id == entry.id)
            {
                error = "has two " + idText(entry.id) + " chunks";
                return std::nullopt;
            }
            // Ends are exclusive: chunks at 48 to 148 and 148 to 168 pass, while 48 to 148 and 147
            // to 168 do not.
            if (entry.offset < other.offset + other.size && other.offset < entry.offset + entry.size)
            {
                error = "has chunks " + idText(other.id) + " and " + idText(entry.id) + " that overlap";
                return std::nullopt;
            }
        }
        entries.push_back(entry);
    }

    PresetChunks chunks;
    bool hasComponent = false;
    for (const auto& entry : entries)
    {
        // An entry with another ID has been checked like the rest but is skipped here, so an extra
        // chunk does not make the preset unreadable.
        auto* target = entry.id == "Comp"   ? &chunks.component
                       : entry.id == "Cont" ? &chunks.controller
                       : entry.id == "Info" ? &chunks.info
                                            : nullptr;
        // Remembers that the entry was there, not that it held data: a Comp chunk of size 0 is
        // accepted.
        hasComponent = hasComponent || target == &chunks.component;
        if (target != nullptr)
            target->replaceAll(bytes + entry.offset, (size_t) entry.size);
    }
    if (!hasComponent)
    {
        error = "has no 'Comp' chunk, the plug-in's state";
        return std::nullopt;
    }
    return chunks;
}

juce::MemoryBlock presetInfo(const juce::String& name)
{
    // Written out rather than through JUCE's XML writer, which would spell every Chinese character
    // as a character reference.
    juce::String text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MetaInfo>\n";
    // The first pair spells out the type for the braced ones after it. In each value the ampersand
    // is replaced first; done last, it would escape the ampersands that the other replacements put
    // in.
    for (const auto& [id, value] : {std::pair<const char*, juce::String>{"MediaType", "VstPreset"},
                                    {"PlugInName", "Quorvane Tundravox"},
                                    {"PlugInCategory", "Fx"},
                                    {"Name", name}})
        text << "  <Attr id=\"" << id << "\" value=\""
             << value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;")
             << "\" type=\"string\" flags=\"writeProtected\"/>\n";
    text << "</MetaInfo>\n";
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

} // namespace tundra::presets
