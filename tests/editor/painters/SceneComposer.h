#pragma once

#include "editor/StageGeometry.h"

#include <juce_graphics/juce_graphics.h>

// Composes the editor's picture from the free painters the way the stage and its knobs do,
// so tests and benchmarks can render it without a window.
namespace tundra::scene
{

struct SceneState
{
    float chazi = 0.0f;    // 0..100
    float shangtou = 0.0f; // 0..100
    float level = 0.0f;
    float flickerClock = 0.0f;
    float spinAngle = 0.0f;
    float spinSpeed = 0.0f;
    bool chaziHighlighted = false;
    bool shangtouHighlighted = false;
};

inline const juce::Rectangle<int> spinnerArea = stageGeometry::spinnerBounds;
inline const juce::Rectangle<int> lampArea = stageGeometry::lampBounds;

juce::Image blankImage(int width, int height);

// Scene-unit areas as the device pixels a window repaints at a scale, rounded outwards.
juce::RectangleList<int> toPixels(const juce::RectangleList<int>& areas, float scale);

// The static layers at a pixel scale, as the stage caches them.
juce::Image renderBackdrop(float scale);

// One paint of the whole scene in scene units: the backdrop image, the animated layers and
// both knobs at their areas. The caller sets the transform and clip.
void paintScene(juce::Graphics& g, const juce::Image& backdrop, const SceneState& state);

juce::Image renderScene(const SceneState& state, float scale);

} // namespace tundra::scene
