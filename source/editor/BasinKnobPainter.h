#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// The basin knob's picture in its own coordinates. normalised is the parameter's 0..1 value,
// displayValue the same in parameter units (for the value text only).
void paintBasinKnob(juce::Graphics& g, float width, float height, float normalised, float displayValue,
                    juce::Colour knobColour, bool highlighted);

// The value box's text: whole values without a decimal point, others with one.
juce::String basinKnobValueText(float displayValue);

} // namespace tundra
