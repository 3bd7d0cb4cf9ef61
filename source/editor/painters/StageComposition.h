#pragma once

#include "editor/painters/StageAnimation.h"

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

class SpinnerShapes;

// The static scene at a pixel scale, in a new image of the given type.
juce::Image renderBackdrop(float scale, const juce::ImageType& type);

// What one paint of the stage shows besides the knobs, which paint themselves on top.
struct StageView
{
    float chaziValue = 0.0f; // the knobs' values, 0..100, for the captions
    float shangtouValue = 0.0f;
    float shangtouRaw = 0.0f; // the parameter's raw value, for the lamps' flicker
    StageAnimation animation;
};

// The stage's paint in its order, its layers free painters in scene units: the backdrop image
// stretched onto bounds, both captions, the lamps, the spinner. The Stage decides when it runs.
void paintStageLayers(juce::Graphics& g, const juce::Image& backdrop, juce::Rectangle<float> bounds,
                      SpinnerShapes& shapes, const StageView& view);

} // namespace tundra
