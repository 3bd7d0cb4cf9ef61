#include "orven/SavedState.h"

#include "orven/SavedNumber.h"
#include "orven/SavedText.h"

namespace orven
{

namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" in little-endian order

// Whether the blob may go to JUCE's XML reader: a blob of 8 bytes or fewer is turned away before
// any reading, and other text must be of the kind that reader reads within the text and finishes.
bool isFitForXmlReader(const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;
    const auto length = (int) juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    const auto textSize = juce::jmin(sizeInBytes - 8, length);
    return textSize <= 0 || isParsableStateText(static_cast<const char*>(data) + 8, textSize);
}
} // namespace

void writeStateBlob(const juce::XmlElement& xml, juce::MemoryBlock& dest)
{
    {
        juce::MemoryOutputStream out(dest, false);
        out.writeInt((int) stateMagic);
        out.writeInt(0);
        xml.writeTo(out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte(0);
    }
    const auto length = juce::ByteOrder::swapIfBigEndian((juce::uint32) dest.getSize() - 9);
    std::memcpy(juce::addBytesToPointer(dest.getData(), 4), &length, sizeof(length));
}

std::unique_ptr<juce::XmlElement> readStateBlob(const void* data, int sizeInBytes)
{
    if (!isFitForXmlReader(data, sizeInBytes))
        return nullptr;
    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != stateMagic)
        return nullptr;
    const auto length = (int) juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (length <= 0)
        return nullptr;
    return juce::parseXML(
        juce::String::fromUTF8(static_cast<const char*>(data) + 8, juce::jmin(sizeInBytes - 8, length)));
}

// As ValueTree::createXml writes a child: its properties as attributes, a number as var's text.
std::unique_ptr<juce::XmlElement> stateDocument(const juce::String& type,
                                                const std::vector<std::pair<juce::String, float>>& values)
{
    auto xml = std::make_unique<juce::XmlElement>(type);
    for (const auto& [id, value] : values)
    {
        auto* child = xml->createNewChildElement("PARAM");
        child->setAttribute("id", id);
        child->setAttribute("value", juce::var((double) value).toString());
    }
    return xml;
}

// Built from what was read and checked here: JUCE's own conversion would hand "base64:" attributes
// to its binary reader and leave the values to its number reader, both of which trust the text.
std::vector<SavedParameter> savedParameters(const juce::XmlElement& xml, const RangeLookup& rangeOf)
{
    std::vector<SavedParameter> saved;
    for (auto* element : xml.getChildWithTagNameIterator("PARAM"))
    {
        const auto id = element->getStringAttribute("id");
        const auto range = rangeOf(id);
        const auto seen = std::any_of(saved.begin(), saved.end(), [&](const auto& s) { return s.id == id; });
        if (!range || seen)
            continue;
        auto value = readSavedNumber(element->getStringAttribute("value").toStdString());
        if (value)
            value = juce::jlimit(range->getStart(), range->getEnd(), *value);
        saved.push_back({id, value});
    }
    return saved;
}

} // namespace orven
