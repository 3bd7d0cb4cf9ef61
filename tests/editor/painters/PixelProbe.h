/*
 * Reads single pixels by scene position, compares colours by their largest channel difference, and
 * searches regions for pixels that satisfy a predicate. The searches work in pixel coordinates, so
 * only at() applies a scale.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Reading rendered pictures back in scene units.
namespace tundra::probe
{

inline juce::Colour at(const juce::Image& image, float x, float y, float scale = 1.0f)
{
    // Rounding down instead of truncating keeps -0.5 at pixel -1, outside the picture, instead of
    // moving it onto column 0. At scale 2, x = 10.4 reads column 20.
    return image.getPixelAt((int) std::floor(x * scale), (int) std::floor(y * scale));
}

inline int channelDistance(juce::Colour a, juce::Colour b)
{
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()));
}

inline bool near(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return channelDistance(a, b) <= tolerance;
}

// Every pixel of a region that passes a test, in pixel coordinates.
inline std::vector<juce::Point<int>>
pixelsWhere(const juce::Image& image, juce::Rectangle<int> region,
            const std::function<bool(juce::Colour, juce::Point<int>)>& test)
{
    std::vector<juce::Point<int>> found;
    // Clipping lets a region hang over the edge; one wholly outside gives an empty result.
    const auto area = region.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test(image.getPixelAt(x, y), {x, y}))
                found.push_back({x, y});
    return found;
}

inline bool anyPixelWhere(const juce::Image& image, juce::Rectangle<int> region,
                          const std::function<bool(juce::Colour)>& test)
{
    // The whole region is scanned even after a match, so the test is called for each pixel in it.
    return !pixelsWhere(image, region, [&](juce::Colour c, juce::Point<int>) { return test(c); }).empty();
}

} // namespace tundra::probe
