#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// The static scene, drawn only into the cached backdrop image.
void paintBackdropLayers(juce::Graphics& g);

} // namespace tundra
