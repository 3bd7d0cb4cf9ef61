#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace tundra
{

// The editor's one typeface, asked for by name at a height, bold or plain.
juce::Font uiFont(float height, bool bold);

// A small deterministic generator for scattered decorations that must not move between paints.
float randomUnit(std::uint32_t& state);
float randomRange(std::uint32_t& state, float lo, float hi);

void drawBlossom(juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour);
// The pieces drawPetalRing draws each petal from, for painters that build a ring once and keep it.
float ringPetalAngle(int index, int count, float rotation);
juce::Path makeRingPetal(juce::Point<float> centre, float radius, float theta);
juce::ColourGradient ringPetalGradient(juce::Point<float> centre, float radius, float theta,
                                       juce::Colour inner, juce::Colour outer);
juce::Colour ringPetalEdgeColour(juce::Colour inner);
inline const juce::PathStrokeType ringPetalEdge(1.1f);

void drawPetalRing(juce::Graphics& g, juce::Point<float> centre, float radius, int count, float rotation,
                   juce::Colour inner, juce::Colour outer, bool highlight);
void drawLeaf(juce::Graphics& g, juce::Point<float> base, float angle, float length, juce::Colour colour);
void drawPeony(juce::Graphics& g, juce::Point<float> centre, float radius, float rotation, bool blue);

} // namespace tundra
