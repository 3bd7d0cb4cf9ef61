#pragma once

#include "tundravox/commands/Arguments.h"

#include <optional>
#include <vector>

namespace tundra::cli
{

// A place the program looks for the plug-in, and why it looks there.
struct PluginCandidate
{
    juce::File bundle;
    juce::String origin;
};

// Where the plug-in is looked for when --plugin is not given, first first.
std::vector<PluginCandidate> pluginSearchOrder();

// The bundle given by --plugin, else the first of the search order that exists; empty with
// the reason in error when there is none or --plugin names no bundle.
std::optional<PluginCandidate> choosePlugin(const Arguments& arguments, juce::String& error);

} // namespace tundra::cli
