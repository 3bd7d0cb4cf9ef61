#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// Draws a cached image stretched onto an area, as drawImage with stretchToFit does, but only
// the part of it under the clip: the renderer's whole-pixel blit otherwise walks every line of
// the image, however small the clip.
void drawStretchedWithinClip(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area);

} // namespace tundra
