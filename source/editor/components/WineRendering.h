#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tundra
{

// Under Wine, JUCE's Direct2D renderer shows a black window and its Direct2D images lose their
// gradients (Wine's Direct2D and DirectComposition are incomplete). So there the editor draws
// with JUCE's software renderer and caches software images; on Windows itself and elsewhere
// nothing changes.

// Switches the window around the component to the software renderer under Wine.
void useSoftwareRendererUnderWine(juce::Component& component);

// The image type for cached pictures: JUCE's native one, or a software image under Wine.
const juce::ImageType& cachedImageType();

} // namespace tundra
