/*
 * Detects Wine once per process and, only there, picks software images and the window's software
 * renderer.
 */
#include "editor/components/WineRendering.h"

namespace tundra
{

namespace
{
bool runningUnderWine()
{
#if JUCE_WINDOWS
    // Only Wine's ntdll exports this.
    static const bool wine = juce::DynamicLibrary("ntdll.dll").getFunction("wine_get_version") != nullptr;
    return wine;
#else
    return false;
#endif
}
} // namespace

const juce::ImageType& cachedImageType()
{
    // Both are static because callers receive a reference that must outlive the call.
    static const juce::NativeImageType native;
    static const juce::SoftwareImageType software;
    return runningUnderWine() ? static_cast<const juce::ImageType&>(software) : native;
}

void useSoftwareRendererUnderWine(juce::Component& component)
{
    if (!runningUnderWine())
        return;
    // The peer is null until the component is in a window, so an earlier call changes nothing.
    if (auto* peer = component.getPeer())
        if (const auto software = peer->getAvailableRenderingEngines().indexOf("Software Renderer");
            software >= 0)
            peer->setCurrentRenderingEngine(software);
}

} // namespace tundra
