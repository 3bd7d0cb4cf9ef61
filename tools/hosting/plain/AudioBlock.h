#pragma once

#include "hosting/plain/ParameterChanges.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <vector>

namespace tundra::host::plain
{

// The audio of one process call as a host lays it out: channels of samples per bus, the bus
// records that point at them and the ProcessData that points at those, with the host's
// parameter changes in and out. Every field of data is the caller's to change before the call,
// wrongly too. Around what data hands over lie traps: samples before and after every channel,
// a pointer after every bus's channels and a bus after the last, all holding trapValue, so that
// a plug-in that reads or writes beyond what it was given is seen doing so.
class AudioBlock
{
public:
    static constexpr float trapValue = 12345.0f;

    // One entry per bus: its channel count.
    AudioBlock(std::vector<int> inputBusChannels, std::vector<int> outputBusChannels, int numSamples);
    // One stereo input bus and one stereo output bus.
    explicit AudioBlock(int numSamples) : AudioBlock({2}, {2}, numSamples) {}
    AudioBlock(const AudioBlock&) = delete;
    AudioBlock& operator=(const AudioBlock&) = delete;

    int numSamples() const { return samplesPerChannel; }
    float* input(int bus, int channel) { return inputs[(size_t) bus][(size_t) channel]; }
    float* output(int bus, int channel) { return outputs[(size_t) bus][(size_t) channel]; }
    // Fills every output channel with value, as a host's buffer holds what was there before.
    void fillOutputs(float value);
    // Whether every trap still holds trapValue.
    bool trapsUntouched() const;

    ParameterChanges& changesIn() { return *parametersIn; }
    ParameterChanges& changesOut() { return *parametersOut; }

    Steinberg::Vst::ProcessData data{};

private:
    using Channels = std::vector<float*>;

    std::vector<Channels> makeBuses(const std::vector<int>& channelCounts);
    std::vector<Steinberg::Vst::AudioBusBuffers> makeRecords(const std::vector<Channels>& buses,
                                                             std::vector<Channels>& handedOver);

    int samplesPerChannel;
    std::vector<std::vector<float>> storage;
    std::vector<Channels> inputs, outputs;
    // The pointer arrays the bus records hand over: copies, which the caller may spoil.
    std::vector<Channels> inputPointers, outputPointers;
    std::vector<Steinberg::Vst::AudioBusBuffers> inputRecords, outputRecords;
    Owned<ParameterChanges> parametersIn{new ParameterChanges()};
    Owned<ParameterChanges> parametersOut{new ParameterChanges()};
};

} // namespace tundra::host::plain
