#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tundra::presets
{

// The chunks of a .vstpreset file that this plug-in's presets carry: what the component's and the
// controller's getState wrote, and the metadata some hosts sort and name presets by.
struct PresetChunks
{
    juce::MemoryBlock component;  // 'Comp'
    juce::MemoryBlock controller; // 'Cont'
    juce::MemoryBlock info;       // 'Info', empty for none
};

// The component's class ID as a preset file's header holds it (32 hexadecimal digits).
extern const char* const componentClassId;

// No preset of ours comes near this; a larger file is refused before it is read.
constexpr juce::int64 largestPresetFile = 1 << 20;

// Steinberg's preset file: the header, the chunks in order and the chunk list at the end. The
// same chunks give the same bytes.
juce::MemoryBlock writePresetFile(const PresetChunks& chunks);

// The chunks of a preset file of this plug-in; empty, with the reason in error, when the bytes are
// not one: too short, another format or class, a header or chunk list that points outside the
// file or lies about its size, chunks that overlap or repeat, or no 'Comp' chunk.
std::optional<PresetChunks> readPresetFile(const void* data, size_t size, juce::String& error);

// The 'Info' chunk for a preset of this name: the attributes hosts show in their preset browsers.
juce::MemoryBlock presetInfo(const juce::String& name);

} // namespace tundra::presets
