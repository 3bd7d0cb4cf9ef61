/*
 * Entry point for painting the lamps with level and flicker.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

void paintLampsLayer(juce::Graphics& g, float level, float shangtouRaw, float flickerClock);

} // namespace tundra
