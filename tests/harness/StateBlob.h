#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace tundra::test
{

// A state blob laid out as hosts store it: magic, little-endian length, text, zero byte.
inline juce::MemoryBlock makeStateBlob(const juce::String& xml, std::int32_t lengthField,
                                       const char* magic = "VC2!")
{
    juce::MemoryOutputStream out;
    out.write(magic, 4);
    out.writeInt(lengthField);
    out.write(xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte(0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock makeStateBlob(const juce::String& xml)
{
    return makeStateBlob(xml, (std::int32_t) xml.getNumBytesAsUTF8());
}

inline juce::String paramsXml(const juce::String& root, const juce::String& chazi,
                              const juce::String& shangtou)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + "><PARAM id=\"chazi\" value=\"" + chazi +
           "\"/><PARAM id=\"shangtou\" value=\"" + shangtou + "\"/></" + root + ">";
}

// The plug-in's own state at these values, as the bytes a VST3 host hands to the component.
inline std::vector<std::uint8_t> componentStateAt(const juce::String& chazi, const juce::String& shangtou)
{
    const auto blob = makeStateBlob(paramsXml("PARAMS", chazi, shangtou));
    const auto* bytes = static_cast<const std::uint8_t*>(blob.getData());
    return {bytes, bytes + blob.getSize()};
}

} // namespace tundra::test
