/*
 * Puts the plug-in into a known state for a measurement, then streams audio through it in
 * fixed-size blocks. prepare() must come before process(), since it sets the channel count,
 * amounts and rate.
 */
#include "measure/HostedRun.h"

#include "hosting/PluginHost.h"
#include "support/BlockStream.h"

#include <stdexcept>

namespace tundra::measure
{

HostedRun::HostedRun(juce::AudioPluginInstance& instance, double sampleRate)
    : plugin(instance), rate(sampleRate)
{
}

void HostedRun::prepare(int channels, float chazi, float shangtou)
{
    auto* chaziParameter = host::findParameter(plugin, "Chazi");
    auto* shangtouParameter = host::findParameter(plugin, "Shangtou");
    if (chaziParameter == nullptr || shangtouParameter == nullptr)
        throw std::runtime_error("the module has no Chazi and Shangtou parameters");

    // Released first because the channel layout is changed while unprepared; the amounts are set
    // before preparing, so processing begins at them.
    plugin.releaseResources();
    if (!host::useChannels(plugin, channels))
        throw std::runtime_error("the module refuses " + std::to_string(channels) + " channels");
    host::setParameterValue(*chaziParameter, chazi);
    host::setParameterValue(*shangtouParameter, shangtou);
    host::prepareAtParameterValues(plugin, rate, blockSize);
}

void HostedRun::process(juce::AudioBuffer<float>& audio)
{
    support::streamThrough(plugin, audio, blockSize);
}

} // namespace tundra::measure
