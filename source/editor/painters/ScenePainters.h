/*
 * Free painters for ornaments, plus a text-to-path helper; position, angle and scale place a
 * drawing made around its own origin, whereas the snowflake is built directly around centre.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

void drawChiliPepper(juce::Graphics& g, juce::Point<float> position, float angle, float scale);
void drawScallion(juce::Graphics& g, juce::Point<float> position, float angle, float scale);
void drawSnowflake(juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour);
void drawCandiedHawthorns(juce::Graphics& g, juce::Point<float> position, float angle, float scale);
juce::Path textOutlinePath(const juce::String& text, const juce::Font& font, float x, float baselineY);

} // namespace tundra
