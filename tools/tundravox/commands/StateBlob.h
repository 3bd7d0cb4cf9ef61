#pragma once

#include <juce_core/juce_core.h>

namespace tundra::cli
{

// The elements of a host's state blob (JUCE's VST3 host) that hold what the component's and the
// controller's getState wrote.
extern const char* const componentChunk;
extern const char* const controllerChunk;

// The bytes one of them holds; empty when there is none.
juce::MemoryBlock hostStateChunk(const juce::MemoryBlock& hostBlob, const char* element);

// The plug-in's own state ("VC2!" and its "PARAMS" document, the bytes the web edition's WAM saves)
// inside a host's state blob, the host's record of the component's state; empty when there is none.
juce::MemoryBlock pluginStateIn(const juce::MemoryBlock& hostBlob);

// A host's state blob that hands the plug-in these bytes as its component's state.
juce::MemoryBlock hostStateFor(const juce::MemoryBlock& pluginState);

// Whether the plug-in's own state holds this plug-in's settings: its "PARAMS" document with its
// parameters.
bool holdsTundravoxPluginState(const juce::MemoryBlock& pluginState);

// The same for a host's state blob.
bool holdsTundravoxState(const juce::MemoryBlock& hostBlob);

} // namespace tundra::cli
