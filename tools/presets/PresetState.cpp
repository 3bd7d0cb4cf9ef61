/*
 * Converts between preset files and the two parameter values. Reading goes from readPresetValues
 * to valuesInComponentState, which checks the blob's framing, then its text, then the XML and the
 * two amounts, each step running only if the one before held. Writing takes the state the hosted
 * plug-in saves and packs its chunks unchanged.
 */
#include "presets/PresetState.h"

#include "orven/SavedText.h"
#include "shell/ParameterIds.h"
#include "tundravox/commands/StateBlob.h"

#include <cstring>

namespace tundra::presets
{

namespace
{
constexpr const char* privateDataTag = "JUCEPrivateData";

// What JUCE's VST3 layer appends to the plug-in's blob: 8 zero bytes, its record of N bytes, N as
// 8 bytes and the tag. Whether the REST bytes after the blob are exactly that.
bool isPrivateRecord(const char* rest, size_t size)
{
    const auto tagLength = std::strlen(privateDataTag);
    // The smallest record is 16 + 15 = 31 bytes. With 41 bytes N must be 10: zeros at 0, the
    // record at 8, N at 18 and the tag at 26.
    if (size < 16 + tagLength || std::memcmp(rest + size - tagLength, privateDataTag, tagLength) != 0)
        return false;
    const auto recordSize = juce::ByteOrder::littleEndianInt64(rest + size - tagLength - 8);
    const auto zero = juce::ByteOrder::littleEndianInt64(rest);
    return zero == 0 && recordSize == (juce::uint64)(size - 16 - tagLength);
}

std::optional<float> amountIn(const juce::XmlElement& parameters, const char* id)
{
    for (const auto* parameter : parameters.getChildWithTagNameIterator("PARAM"))
        if (parameter->getStringAttribute("id") == id)
        {
            const auto text = parameter->getStringAttribute("value");
            const auto value = text.getDoubleValue();
            // getDoubleValue reads a leading number and ignores what follows, so "12abc" would
            // pass as 12 without the character check.
            if (text.isEmpty() || !text.containsOnly("0123456789.-+eE") || !(value >= 0.0 && value <= 100.0))
                return std::nullopt;
            return (float) value;
        }
    return std::nullopt;
}
} // namespace

std::optional<PresetValues> valuesInComponentState(const juce::MemoryBlock& component, juce::String& error)
{
    const auto* bytes = static_cast<const char*>(component.getData());
    const auto size = component.getSize();
    // The length is a signed 32-bit number, so a negative one stays negative when widened and
    // fails the test below. In 64 bits, adding 9 cannot overflow.
    const auto textLength =
        size > 8 ? (juce::int64)(juce::int32) juce::ByteOrder::littleEndianInt(bytes + 4) : 0;
    const bool framed = size > 8 && std::memcmp(bytes, "VC2!", 4) == 0 && textLength > 0 &&
                        textLength + 9 <= (juce::int64) size && bytes[textLength + 8] == 0;
    // Four bytes of magic, four of length, the text and a zero byte: 100 bytes of text make a blob
    // of 109. The value means something only when framed is true, and the conditions below use it
    // only then.
    const auto blobSize = (size_t) textLength + 9;
    const bool ends = framed && (blobSize == size || isPrivateRecord(bytes + blobSize, size - blobSize));
    // The plug-in's own guard against what makes JUCE's XML parser read past the text or hang.
    const bool parsable = ends && orven::isParsableStateText(bytes + 8, (int) textLength);
    const auto parameters =
        parsable ? juce::AudioProcessor::getXmlFromBinary(bytes, (int) blobSize) : nullptr;
    const auto chazi = parameters != nullptr && parameters->hasTagName("PARAMS")
                           ? amountIn(*parameters, parameterIds::chazi)
                           : std::nullopt;
    // A chazi that was found also proves parameters is not null.
    const auto shangtou = chazi ? amountIn(*parameters, parameterIds::shangtou) : std::nullopt;
    if (!chazi || !shangtou)
    {
        error =
            "has a 'Comp' chunk that is not a state of Quorvane Tundravox (its chazi and shangtou, 0 to 100)";
        return std::nullopt;
    }
    return PresetValues{*chazi, *shangtou};
}

std::optional<PresetValues> readPresetValues(const void* data, size_t size, juce::String& error)
{
    const auto chunks = readPresetFile(data, size, error);
    return chunks ? valuesInComponentState(chunks->component, error) : std::nullopt;
}

juce::MemoryBlock presetOfPlugin(juce::AudioPluginInstance& plugin, const juce::String& name,
                                 juce::String& error)
{
    juce::MemoryBlock hostBlob;
    plugin.getStateInformation(hostBlob);
    PresetChunks chunks{cli::hostStateChunk(hostBlob, cli::componentChunk),
                        cli::hostStateChunk(hostBlob, cli::controllerChunk), presetInfo(name)};
    // Only the component chunk is required here; an empty controller chunk is passed on.
    if (chunks.component.isEmpty())
    {
        error = "the module saved no state of its component";
        return {};
    }
    return writePresetFile(chunks);
}

} // namespace tundra::presets
