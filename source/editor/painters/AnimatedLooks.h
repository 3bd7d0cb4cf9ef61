#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tundra
{

// What decides the pixels of each animated element, so that a tick can tell which elements
// change on screen and repaint only where they are.

inline constexpr int lampCount = 9;

// One lamp's colours; two lamps with equal looks paint the same pixels. A glow of transparent
// black is none.
struct LampLook
{
    juce::Colour glow, dark, light, highlight;

    bool operator==(const LampLook& other) const noexcept
    {
        return glow == other.glow && dark == other.dark && light == other.light &&
               highlight == other.highlight;
    }
    bool operator!=(const LampLook& other) const noexcept { return !(*this == other); }
};

using LampLooks = std::array<LampLook, lampCount>;

LampLooks lampLooks(float level, float shangtouRaw, float flickerClock);
// Everything lamp i draws lies inside this area: its glow holds the cap and the bulb.
juce::Rectangle<float> lampGlowArea(int lamp);

// The spinner's values that its pixels follow: its angle, the number of ghosts, its shadow and
// the speed arcs' colour (transparent when there are none).
struct SpinnerLook
{
    float angle = 0.0f;
    int trail = 0;
    juce::Rectangle<float> shadow;
    juce::Colour shadowColour, arcColour;
};

SpinnerLook spinnerLook(float spinAngle, float spinSpeed);

// The areas the spinner's elements draw in: the body with its ghosts at any angle, and for a
// look each speed arc (empty when the arcs are off); the shadow is the look's own. Everything
// the spinner draws at any look lies inside its reach.
juce::Rectangle<float> spinnerBodyArea();
std::array<juce::Rectangle<float>, 3> speedArcAreas(const SpinnerLook& look);
juce::Rectangle<float> spinnerReach();

} // namespace tundra
