#pragma once

#include "presets/VstPresetFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tundra::presets
{

struct PresetValues
{
    float chazi, shangtou;
};

// The parameter values a 'Comp' chunk holds, when it is what this plug-in's component writes: its
// "VC2!" blob of a "PARAMS" document with both parameters, 0 to 100, then nothing or the VST3
// layer's own record of the bypass. Empty, with the reason in error, otherwise.
std::optional<PresetValues> valuesInComponentState(const juce::MemoryBlock& component, juce::String& error);

// A preset file's values: its chunks read and its 'Comp' chunk checked.
std::optional<PresetValues> readPresetValues(const void* data, size_t size, juce::String& error);

// The preset file of the hosted plug-in's current settings, its chunks as the component and the
// controller save them, under this name for hosts that show the 'Info' chunk. Empty, with the
// reason in error, when the module saves no state of its own. Call on the message thread.
juce::MemoryBlock presetOfPlugin(juce::AudioPluginInstance& plugin, const juce::String& name,
                                 juce::String& error);

} // namespace tundra::presets
