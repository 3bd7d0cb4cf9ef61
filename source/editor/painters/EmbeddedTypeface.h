#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

// True where the system has a typeface of this family.
bool isSystemTypefaceInstalled(const juce::String& family);

// The stand-in compiled into the plug-in (a subset of Noto Sans CJK SC) for machines that lack
// the editor's typeface, so text never depends on whatever fonts a machine has.
juce::Font standInFont(float height, bool bold);

} // namespace tundra
