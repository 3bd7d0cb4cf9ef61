#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tundra::host
{

// Loads the bundle's plug-in through JUCE's VST3 hosting, as a DAW does. Call on the message
// thread. Null, with the reason in error, when the bundle holds no loadable plug-in.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const juce::File& bundle, double sampleRate,
                                                      int blockSize, juce::String& error);

// A parameter of the hosted plug-in by the name the host shows, or null.
juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name);

// Sets a parameter given in its own units (0..100 for the plug-in's amounts).
void setParameterValue(juce::AudioProcessorParameter& parameter, float value, float maximum = 100.0f);

// Prepares the plug-in so that the parameter values last set hold from its first sample, as after
// a DAW restores a session: no ramp from earlier values. A VST3 processor takes parameter changes
// only with a block, so a block of no samples hands them over and a second preparation starts
// the processor at them. Call on the message thread, before any block is processed.
void prepareAtParameterValues(juce::AudioPluginInstance& plugin, double sampleRate, int blockSize);

// Configures mono or stereo in and out; false when the plug-in refuses the layout.
bool useChannels(juce::AudioPluginInstance& plugin, int channels);

} // namespace tundra::host
