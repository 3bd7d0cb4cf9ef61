#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace tundra::host
{

// The bundle's editor hosted straight through the VST3 interfaces, as a DAW that is not built on
// JUCE hosts it (Windows only): the view in a top-level window of its own at the screen's origin,
// which takes the size the view reports and every size it asks for. scaleBeforeAttaching, when
// given, is announced once through setContentScaleFactor before the view is attached; without it
// no scale is ever announced and the editor is left to follow its window's DPI. Returns the
// window's pixels after settling, or a null image with the reason in error.
juce::Image capturePlainView(const juce::File& bundle, std::optional<float> scaleBeforeAttaching,
                             int settleMilliseconds, juce::String& error);

} // namespace tundra::host
