#pragma once

#include "presets/FactoryPresets.h"

#include <juce_core/juce_core.h>

namespace tundra::test
{

// The file the build made from the table for this preset.
inline juce::File factoryFile(const presets::FactoryPreset& preset)
{
    return juce::File(TUNDRA_FACTORY_PRESETS).getChildFile(preset.fileName());
}

inline juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

} // namespace tundra::test
