#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tundra::presets
{

// One of the factory presets, as resources/presets/factory-presets.json lists it.
struct FactoryPreset
{
    int number; // 1 for the first, the gentlest
    juce::String zh, en;
    float chazi, shangtou;
    juce::String zhLine, enLine;

    // "01 轻描 Light Touch": the number keeps the table's order in a host's alphabetical menu.
    juce::String displayName() const;
    // The display name with ".vstpreset": hosts show a preset by its file name.
    juce::String fileName() const;
};

// The table, read once from the copy built into the program.
const std::vector<FactoryPreset>& factoryPresets();

// The preset whose English name, Chinese name or display name is this (English ignoring case),
// or null.
const FactoryPreset* findFactoryPreset(const juce::String& name);

} // namespace tundra::presets
