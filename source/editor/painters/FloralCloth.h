/*
 * Declares the cloth painter, whose peonies and leaves ignore the passed area.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

void drawFloralCloth(juce::Graphics& g, juce::Rectangle<float> area);

} // namespace tundra
