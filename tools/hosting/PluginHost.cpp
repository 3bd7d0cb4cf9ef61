/*
 * Loads a VST3 plug-in through JUCE's hosting classes and sets up its channels, parameters and
 * starting state for rendering. Failures to load come back as null with a reason.
 */
#include "hosting/PluginHost.h"

#include "hosting/Vst3Module.h"

namespace tundra::host
{

std::unique_ptr<juce::AudioPluginInstance> loadPlugin(const juce::File& bundle, double sampleRate,
                                                      int blockSize, juce::String& error)
{
    if (!bundle.exists())
    {
        error = "no plug-in at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile(descriptions, bundle.getFullPathName());
    if (descriptions.isEmpty())
    {
        // JUCE reports only an empty list, so the binary is loaded once more to get the system's
        // own reason; if that load succeeds, the message goes without one.
        const auto reason = loaderError(moduleBinaryOf(bundle));
        error = bundle.getFullPathName() + " holds no VST3 plug-in that loads" +
                (reason.isEmpty() ? juce::String() : ": " + reason);
        return nullptr;
    }
    return format.createInstanceFromDescription(*descriptions[0], sampleRate, blockSize, error);
}

juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(256) == name)
            return parameter;
    return nullptr;
}

// Converts to the host's 0..1 range, taking the parameter's own range to start at 0: 25 of 100
// becomes 0.25, and 150 is limited to 1.
void setParameterValue(juce::AudioProcessorParameter& parameter, float value, float maximum)
{
    parameter.setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, value / maximum));
}

void prepareAtParameterValues(juce::AudioPluginInstance& plugin, double sampleRate, int blockSize)
{
    plugin.prepareToPlay(sampleRate, blockSize);
    // JUCE passes inputs and outputs in one buffer, so it needs the larger of the two channel
    // counts even with no samples in it.
    juce::AudioBuffer<float> noSamples(
        juce::jmax(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 0);
    juce::MidiBuffer midi;
    plugin.processBlock(noSamples, midi);
    plugin.releaseResources();
    plugin.prepareToPlay(sampleRate, blockSize);
}

bool useChannels(juce::AudioPluginInstance& plugin, int channels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet(channels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    return plugin.setBusesLayout(layout);
}

} // namespace tundra::host
