#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace tundra
{

// A shape of the spinner body in its own frame, with its bounds there, its farthest point from
// the centre, and its fill.
struct BodyPart
{
    juce::Path path;
    juce::Rectangle<float> bounds;
    float reach = 0.0f;
    juce::FillType fill;
};

// The spinner body's paths and gradients, built once, and its stroke outlines. A renderer
// strokes with a precision that follows its pixel scale, so the outlines are kept for each
// scale met; under a turning transform that scale takes only a few neighbouring values.
class SpinnerShapes
{
public:
    SpinnerShapes();

    // Calls visit with every part of the body in drawing order, with the outlines for the
    // renderer's pixel scale under the body's transform.
    template <typename Visit> void forEachPart(float pixelScale, Visit&& visit)
    {
        const auto& o = outlinesAt(pixelScale);
        visit(outer);
        visit(o.rim);
        visit(inner);
        visit(o.edge);
        for (std::size_t i = 0; i < petals.size(); ++i)
        {
            visit(petals[i]);
            visit(o.petalEdges[i]);
        }
        visit(centreDot);
        for (const auto& dot : rimDots)
            visit(dot);
    }

private:
    struct Outlines
    {
        float pixelScale = 0.0f;
        BodyPart rim, edge;
        std::array<BodyPart, 8> petalEdges;
    };

    const Outlines& outlinesAt(float pixelScale);

    BodyPart outer, inner, centreDot;
    std::array<BodyPart, 8> petals, rimDots;
    std::vector<Outlines> outlines;
};

} // namespace tundra
