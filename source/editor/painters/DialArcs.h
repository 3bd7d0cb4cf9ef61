#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// The knob dial's two stroked arcs, kept from one paint to the next: stroking a long arc costs
// far more than filling the few pixels a small repaint shows of it. Each outline is what the
// renderer's strokePath would make, rebuilt only when its arc or the pixel scale changes.
class DialArcs
{
public:
    // The outline of the arc about centre from one angle to another, rounded ends, 4 wide.
    const juce::Path& track(juce::Point<float> centre, float radius, float from, float to, float pixelScale);
    const juce::Path& value(juce::Point<float> centre, float radius, float from, float to, float pixelScale);

private:
    struct Kept
    {
        juce::Point<float> centre;
        float radius = 0.0f, from = 0.0f, to = 0.0f, pixelScale = 0.0f;
        juce::Path outline;
    };

    static const juce::Path& outlineOf(Kept& kept, juce::Point<float> centre, float radius, float from,
                                       float to, float pixelScale);

    Kept trackArc, valueArc;
};

} // namespace tundra
