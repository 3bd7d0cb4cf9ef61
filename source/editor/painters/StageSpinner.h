#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

class SpinnerShapes;

juce::Path makeScallopedOctagon(float radius, float pinch);
void paintSpinnerLayer(juce::Graphics& g, SpinnerShapes& shapes, float spinAngle, float spinSpeed);
// An area that the spinner's opaque outer octagon covers whole at every angle, edges included:
// what is drawn there before the spinner never shows.
juce::Rectangle<int> spinnerCoveredArea();

} // namespace tundra
