#include "tundravox/commands/StateBlob.h"

#include "shell/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace tundra::cli
{

namespace
{
// JUCE's VST3 host keeps the component's state base-64 encoded in this element.
constexpr const char* hostRoot = "VST3PluginState";
constexpr const char* componentElement = "IComponent";
} // namespace

juce::MemoryBlock pluginStateIn(const juce::MemoryBlock& hostBlob)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary(hostBlob.getData(), (int) hostBlob.getSize());
    const auto* component =
        host != nullptr && host->hasTagName(hostRoot) ? host->getChildByName(componentElement) : nullptr;
    juce::MemoryBlock state;
    if (component == nullptr || !state.fromBase64Encoding(component->getAllSubText().trim()))
        return {};

    // The plug-in's blob comes first, JUCE's own record of the bypass after it.
    const auto* begin = static_cast<const char*>(state.getData());
    const auto* end = begin + state.getSize();
    const char magic[] = "VC2!";
    const auto* at = std::search(begin, end, magic, magic + 4);
    if (end - at <= 8)
        return {};
    const auto length = (std::int64_t) juce::ByteOrder::littleEndianInt(at + 4);
    return {at, (size_t) std::clamp<std::int64_t>(length + 9, 0, end - at)};
}

juce::MemoryBlock hostStateFor(const juce::MemoryBlock& pluginState)
{
    juce::XmlElement host(hostRoot);
    host.createNewChildElement(componentElement)->addTextElement(pluginState.toBase64Encoding());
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
