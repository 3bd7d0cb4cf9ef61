#pragma once

#include <juce_graphics/juce_graphics.h>

// Small geometry and stroke shorthands shared by the painters.
namespace tundra::paintKit
{

// The point at an angle (radians clockwise from straight up) and a distance from a centre.
inline juce::Point<float> polar(juce::Point<float> centre, float angle, float distance)
{
    return {centre.x + distance * std::sin(angle), centre.y - distance * std::cos(angle)};
}

inline juce::Rectangle<float> circleAround(juce::Point<float> centre, float diameter)
{
    return juce::Rectangle<float>(diameter, diameter).withCentre(centre);
}

inline void fillDisc(juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse(circleAround(centre, diameter));
}

// Curved joints and rounded ends.
inline juce::PathStrokeType roundedStroke(float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

// Mitered joints and butt ends.
inline juce::PathStrokeType plainStroke(float width)
{
    return juce::PathStrokeType(width);
}

inline juce::ColourGradient linearGradient(juce::Colour from, juce::Point<float> start, juce::Colour to,
                                           juce::Point<float> end)
{
    return {from, start, to, end, false};
}

inline juce::ColourGradient radialGradient(juce::Colour from, juce::Point<float> centre, juce::Colour to,
                                           juce::Point<float> edge)
{
    return {from, centre, to, edge, true};
}

// Repaints are clipped to small areas; layers wholly outside the clip are skipped.
inline bool isVisible(const juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.clipRegionIntersects(area.getSmallestIntegerContainer());
}

// The renderer sizes each fill's scanline table to the clip's bounds, so a small shape in a wide
// clip costs far more than its pixels. Cutting the clip to an area that holds the whole shape
// keeps every pixel (the margin covers antialiased edges); the transform must not rotate, or the
// clip would become a path. Call inside a saved state.
inline bool clipAround(juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.reduceClipRegion(area.getSmallestIntegerContainer().expanded(2));
}

// A picture drawn in its own units: scaled, then rotated, then moved to its position.
inline juce::AffineTransform placement(juce::Point<float> position, float angle, float scale)
{
    return juce::AffineTransform::scale(scale).rotated(angle).translated(position);
}

} // namespace tundra::paintKit
