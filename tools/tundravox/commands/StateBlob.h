#pragma once

#include <juce_core/juce_core.h>

namespace tundra::cli
{

// Whether a host's state blob holds this plug-in's settings: the host's record of the
// component's state, and in it the plug-in's own "PARAMS" document with its parameters.
bool holdsTundravoxState(const juce::MemoryBlock& blob);

} // namespace tundra::cli
