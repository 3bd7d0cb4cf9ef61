#pragma once

#include "hosting/PluginHost.h"

#include <gtest/gtest.h>

namespace tundra::test
{

// The bundle this build made, unless $TUNDRA_VST3 names another.
inline juce::File builtBundle()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("TUNDRA_VST3", {});
    return juce::File(fromEnvironment.isNotEmpty() ? fromEnvironment
                                                   : juce::String(TUNDRA_BUILT_VST3_BUNDLE));
}

// The built module loaded through JUCE's VST3 hosting, as a DAW loads it.
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltModule(double sampleRate = 48000.0,
                                                                  int blockSize = 512)
{
    juce::String error;
    auto plugin = host::loadPlugin(builtBundle(), sampleRate, blockSize, error);
    EXPECT_NE(plugin, nullptr) << error;
    return plugin;
}

inline juce::AudioProcessorParameter& parameterOf(juce::AudioPluginInstance& plugin, const char* name)
{
    auto* parameter = host::findParameter(plugin, name);
    if (parameter == nullptr)
        throw std::runtime_error(std::string("no parameter ") + name);
    return *parameter;
}

} // namespace tundra::test
