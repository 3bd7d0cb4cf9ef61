#pragma once

#include "editor/painters/DialArcs.h"
#include "editor/painters/SpinnerShapes.h"
#include "editor/painters/StageComposition.h"
#include "editor/painters/StageGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// The editor's whole picture composed from the free painters: the stage's layers and both knobs.
// The stage paints it in its window, where the knobs are components that paint themselves with
// the same painter; tests, benchmarks and the web edition paint frames of it without a window.
namespace tundra::scene
{

// What painting the scene keeps from one frame to the next, as the stage and its knobs keep
// their own.
struct SceneCaches
{
    SpinnerShapes spinner;
    DialArcs chaziArcs, shangtouArcs;
};

// A knob as a frame shows it: its parameter's normalised value (0..1), the same in the
// parameter's units, and whether the mouse is over it or drags it.
struct KnobView
{
    float normalised = 0.0f;
    float value = 0.0f;
    bool highlighted = false;
};

// The chazi knob, then the shangtou knob.
using KnobViews = std::array<KnobView, 2>;

// One paint of the scene in scene units: the backdrop image stretched onto the canvas, the
// captions, the lamps, the spinner and both knobs at their areas; without knob views the knobs
// are left to a window's knob components, which paint themselves with the same painter. The
// caller sets the transform and clip.
void paintScene(juce::Graphics& g, const juce::Image& backdrop, SceneCaches& caches, const StageView& view,
                const std::optional<KnobViews>& knobs);

// A frame's state in one record, for pictures made outside the stage.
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

// The static layers at a pixel scale, as the stage caches them, in a software image.
juce::Image renderBackdrop(float scale);

// The whole scene of a state, knobs included, with caches kept for the process.
void paintScene(juce::Graphics& g, const juce::Image& backdrop, const SceneState& state);

juce::Image renderScene(const SceneState& state, float scale);

} // namespace tundra::scene
