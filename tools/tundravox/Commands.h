#pragma once

#include <juce_core/juce_core.h>

namespace tundra::cli
{

// Each subcommand takes the words after its name and returns the process exit code.
int runInfo(const juce::StringArray& args);
int runRender(const juce::StringArray& args);
int runShot(const juce::StringArray& args);
int runPlot(const juce::StringArray& args);
int runState(const juce::StringArray& args);

} // namespace tundra::cli
