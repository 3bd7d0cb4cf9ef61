/*
 * Recognises a saved state by unwrapping its layers: the host's XML, the base64 text of the
 * component in it, and the plug-in's own XML within those bytes. A layer that does not fit gives
 * false, with no reason told.
 */
#include "tundravox/commands/StateBlob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace tundra::cli
{

bool holdsTundravoxState(const juce::MemoryBlock& blob)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary(blob.getData(), (int) blob.getSize());
    const auto* component =
        host != nullptr && host->hasTagName("VST3PluginState") ? host->getChildByName("IComponent") : nullptr;
    juce::MemoryBlock state;
    if (component == nullptr || !state.fromBase64Encoding(component->getAllSubText().trim()))
        return false;

    // The plug-in's document is a binary XML block inside the component's state.
    const auto* begin = static_cast<const char*>(state.getData());
    const auto* end = begin + state.getSize();
    const char magic[] = "VC2!";
    // The block may start after other bytes, so its marker is searched for; magic + 4 leaves out
    // the string's closing zero.
    const auto* at = std::search(begin, end, magic, magic + 4);
    if (at == end)
        return false;
    const auto parameters = juce::AudioProcessor::getXmlFromBinary(at, (int) (end - at));
    if (parameters == nullptr || !parameters->hasTagName("PARAMS"))
        return false;
    // One known id is enough, and its value is not looked at.
    for (const auto* parameter : parameters->getChildWithTagNameIterator("PARAM"))
        if (parameter->getStringAttribute("id") == "chazi" ||
            parameter->getStringAttribute("id") == "shangtou")
            return true;
    return false;
}

} // namespace tundra::cli
