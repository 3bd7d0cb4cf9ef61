#pragma once

#include "editor/painters/DialArcs.h"

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// The basin knob's picture in its own coordinates. normalised is the parameter's 0..1 value,
// displayValue the same in parameter units (for the value text only). arcs keeps the dial's
// stroked arcs between paints.
void paintBasinKnob(juce::Graphics& g, DialArcs& arcs, float width, float height, float normalised,
                    float displayValue, juce::Colour knobColour, bool highlighted);

// The value box's text: whole values without a decimal point, others with one.
juce::String basinKnobValueText(float displayValue);

} // namespace tundra
