#pragma once

#include "presets/PresetState.h"

namespace tundra::cli
{

// What --preset names: a factory preset (by its English or Chinese name, or the name its file
// has), else a .vstpreset file of this plug-in. Empty, with the reason in error, when it is
// neither, or a file that is damaged or another plug-in's.
std::optional<presets::PresetValues> chosenPreset(const juce::String& nameOrFile, juce::String& error);

} // namespace tundra::cli
