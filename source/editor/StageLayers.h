#pragma once

#include "editor/StageAnimation.h"

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

class SpinnerShapes;

// The stage's layers as free painters in scene units; the Stage decides when each runs.
juce::Path makeScallopedOctagon(float radius, float pinch);
juce::String chaziCaption(float value);
juce::String shangtouCaption(float value);

// The static scene, drawn only into the cached backdrop image.
void paintBackdropLayers(juce::Graphics& g);
// The static scene at a pixel scale, in a new image of the given type.
juce::Image renderBackdrop(float scale, const juce::ImageType& type);
// Label and caption tag in the caption area under a knob.
void paintKnobCaptionLayer(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title,
                           const juce::String& caption, float value);
void paintLampsLayer(juce::Graphics& g, float level, float shangtouRaw, float flickerClock);
void paintSpinnerLayer(juce::Graphics& g, SpinnerShapes& shapes, float spinAngle, float spinSpeed);
// An area that the spinner's opaque outer octagon covers whole at every angle, edges included:
// what is drawn there before the spinner never shows.
juce::Rectangle<int> spinnerCoveredArea();

// What one paint of the stage shows besides the knobs, which paint themselves on top.
struct StageView
{
    float chaziValue = 0.0f; // the knobs' values, 0..100, for the captions
    float shangtouValue = 0.0f;
    float shangtouRaw = 0.0f; // the parameter's raw value, for the lamps' flicker
    StageAnimation animation;
};

// The stage's paint in its order: the backdrop image stretched onto bounds, both captions,
// the lamps, the spinner.
void paintStageLayers(juce::Graphics& g, const juce::Image& backdrop, juce::Rectangle<float> bounds,
                      SpinnerShapes& shapes, const StageView& view);

} // namespace tundra
