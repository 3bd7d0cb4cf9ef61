/*
 * Unwraps and rebuilds the nested layers of a saved state: a binary XML document of the host, an
 * encoded element inside it, and the plug-in's own binary XML inside that. Reading goes inward
 * through hostStateChunk and pluginStateIn, while hostStateFor wraps in the other direction. Each
 * reading step gives an empty block when its layer is absent, so the yes-or-no checks can be
 * chained without separate error handling.
 */
#include "tundravox/commands/StateBlob.h"

#include "shell/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace tundra::cli
{

namespace
{
// JUCE's VST3 host keeps each state base-64 encoded in an element of this document.
constexpr const char* hostRoot = "VST3PluginState";
} // namespace

const char* const componentChunk = "IComponent";
const char* const controllerChunk = "IEditController";

juce::MemoryBlock hostStateChunk(const juce::MemoryBlock& hostBlob, const char* element)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary(hostBlob.getData(), (int) hostBlob.getSize());
    const auto* chunk =
        host != nullptr && host->hasTagName(hostRoot) ? host->getChildByName(element) : nullptr;
    juce::MemoryBlock state;
    // A missing element and text that does not decode both end as an empty block, so callers
    // cannot tell them apart.
    if (chunk == nullptr || !state.fromBase64Encoding(chunk->getAllSubText().trim()))
        return {};
    return state;
}

juce::MemoryBlock pluginStateIn(const juce::MemoryBlock& hostBlob)
{
    const auto state = hostStateChunk(hostBlob, componentChunk);
    if (state.isEmpty())
        return {};

    // The plug-in's blob comes first, JUCE's own record of the bypass after it.
    const auto* begin = static_cast<const char*>(state.getData());
    const auto* end = begin + state.getSize();
    const char magic[] = "VC2!";
    // The end of the pattern is magic + 4, which leaves out the string's closing zero. Without a
    // match, at equals end and the size test below rejects it.
    const auto* at = std::search(begin, end, magic, magic + 4);
    if (end - at <= 8)
        return {};
    const auto length = (std::int64_t) juce::ByteOrder::littleEndianInt(at + 4);
    // A block is 8 bytes of header, the text, and a closing zero, hence length + 9: a length of
    // 100 gives 109 bytes, or 60 if only 60 remain. The 64-bit type keeps the sum from wrapping
    // for a huge stored length.
    return {at, (size_t) std::clamp<std::int64_t>(length + 9, 0, end - at)};
}

juce::MemoryBlock hostStateFor(const juce::MemoryBlock& pluginState)
{
    juce::XmlElement host(hostRoot);
    // MemoryBlock's own text form is not standard base-64, so this must stay paired with
    // fromBase64Encoding in hostStateChunk.
    host.createNewChildElement(componentChunk)->addTextElement(pluginState.toBase64Encoding());
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary(host, blob);
    return blob;
}

bool holdsTundravoxPluginState(const juce::MemoryBlock& pluginState)
{
    const auto parameters =
        juce::AudioProcessor::getXmlFromBinary(pluginState.getData(), (int) pluginState.getSize());
    if (parameters == nullptr || !parameters->hasTagName("PARAMS"))
        return false;
    // One known parameter is enough, so a state that lacks the other is still accepted.
    for (const auto* parameter : parameters->getChildWithTagNameIterator("PARAM"))
        if (const auto id = parameter->getStringAttribute("id");
            id == parameterIds::chazi || id == parameterIds::shangtou)
            return true;
    return false;
}

bool holdsTundravoxState(const juce::MemoryBlock& hostBlob)
{
    return holdsTundravoxPluginState(pluginStateIn(hostBlob));
}

} // namespace tundra::cli
