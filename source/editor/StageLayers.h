#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// The stage's layers as free painters in scene units; the Stage decides when each runs.
juce::Path makeScallopedOctagon(float radius, float pinch);
juce::String chaziCaption(float value);
juce::String shangtouCaption(float value);

// The static scene, drawn only into the cached backdrop image.
void paintBackdropLayers(juce::Graphics& g);
// Label and caption tag under the knob whose left edge is knobX (88 or 462).
void paintKnobCaptionLayer(juce::Graphics& g, float knobX, const juce::String& title, const juce::String& caption,
                           float value);
void paintLampsLayer(juce::Graphics& g, float level, float shangtouRaw, float flickerClock);
class SpinnerShapes;
void paintSpinnerLayer(juce::Graphics& g, SpinnerShapes& shapes, float spinAngle, float spinSpeed);

} // namespace tundra
