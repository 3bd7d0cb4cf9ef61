#pragma once

#include <juce_graphics/juce_graphics.h>

// The scene's geometry in scene units: the canvas that the editor, the stage and the backdrop
// share, and the areas that more than one layer or component uses.
namespace tundra::stageGeometry
{

inline constexpr int canvasWidth = 780;
inline constexpr int canvasHeight = 520;
inline const juce::Rectangle<int> canvas{0, 0, canvasWidth, canvasHeight};

// The two knobs, left to right.
enum class Knob
{
    chazi,
    shangtou
};

inline constexpr int knobLeft(Knob knob)
{
    return knob == Knob::shangtou ? 462 : 88;
}

// Each knob's bounds, and the label and caption tag under it.
inline juce::Rectangle<int> knobArea(Knob knob)
{
    return {knobLeft(knob), 154, 230, 230};
}
inline juce::Rectangle<int> captionArea(Knob knob)
{
    return {knobLeft(knob), 380, 230, 80};
}

// The lamp wire: a quadratic curve across the upper right of the panel.
inline constexpr juce::Point<float> wireStart{430.0f, 52.0f};
inline constexpr juce::Point<float> wireControl{580.0f, 84.0f};
inline constexpr juce::Point<float> wireEnd{726.0f, 50.0f};

inline juce::Point<float> wirePoint(float t)
{
    const auto u = 1.0f - t;
    return {u * u * wireStart.x + 2.0f * u * t * wireControl.x + t * t * wireEnd.x,
            u * u * wireStart.y + 2.0f * u * t * wireControl.y + t * t * wireEnd.y};
}

// The areas each animated layer stays inside: the spinner with its trail, arcs and shadow (the
// shadow reaches 5.52 units below the stage's spinner repaint area), and the lamps with their glow.
inline const juce::Rectangle<int> spinnerBounds{308, 168, 164, 178};
inline const juce::Rectangle<int> lampBounds{420, 40, 320, 70};

inline constexpr juce::Point<float> spinnerCentre{390.0f, 250.0f};
inline constexpr float spinnerSquash = 0.93f;
inline constexpr float spinnerRadius = 56.0f;

} // namespace tundra::stageGeometry
