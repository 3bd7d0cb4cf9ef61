#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tundra::measure
{

// The plug-in as the measurements drive it: a fresh preparation at fixed amounts, then whole
// buffers streamed through in host-sized blocks.
class HostedRun
{
public:
    HostedRun(juce::AudioPluginInstance& plugin, double sampleRate);

    // Starts from cleared state, as a host does before playback; throws when the plug-in lacks
    // the two amounts or refuses the channel count.
    void prepare(int channels, float chazi, float shangtou);

    // Processes in place; channels must match the last preparation.
    void process(juce::AudioBuffer<float>& audio);

    double sampleRate() const { return rate; }
    int samples(double seconds) const { return (int) std::lround(seconds * rate); }

private:
    static constexpr int blockSize = 512;
    juce::AudioPluginInstance& plugin;
    double rate;
};

} // namespace tundra::measure
