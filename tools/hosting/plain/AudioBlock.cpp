/*
 * Builds the buffers for one process call with known values planted around them, and checks
 * afterwards that those values are intact. The constructor allocates the samples, then the pointer
 * lists, then the records, and points data at the result. Filling and checking go through the
 * block's own pointer lists, so they work even after the handed-over copies have been changed.
 */
#include "hosting/plain/AudioBlock.h"

#include <algorithm>
#include <functional>

namespace tundra::host::plain
{

namespace
{
constexpr int guardSamples = 16;
constexpr int trapBusChannels = 2;
} // namespace

using namespace Steinberg;

AudioBlock::AudioBlock(std::vector<int> inputBusChannels, std::vector<int> outputBusChannels, int numSamples)
    : samplesPerChannel(numSamples)
{
    // Every channel, trap channels included, is made before any pointer is taken.
    auto withTrapBus = [](std::vector<int> counts)
    {
        counts.push_back(trapBusChannels);
        return counts;
    };
    // The extra bus is added to a copy of the counts, so numInputs and numOutputs below still
    // count real buses only. With one stereo input, inputRecords has two entries and numInputs is
    // 1.
    inputs = makeBuses(withTrapBus(inputBusChannels));
    outputs = makeBuses(withTrapBus(outputBusChannels));
    inputRecords = makeRecords(inputs, inputPointers);
    outputRecords = makeRecords(outputs, outputPointers);

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = (int32) inputBusChannels.size();
    data.numOutputs = (int32) outputBusChannels.size();
    data.inputs = inputRecords.data();
    data.outputs = outputRecords.data();
    data.inputParameterChanges = parametersIn.get();
    data.outputParameterChanges = parametersOut.get();
}

std::vector<AudioBlock::Channels> AudioBlock::makeBuses(const std::vector<int>& channelCounts)
{
    std::vector<Channels> buses;
    for (size_t index = 0; index < channelCounts.size(); ++index)
    {
        auto& bus = buses.emplace_back();
        const auto isTrapBus = index + 1 == channelCounts.size();
        // One channel more than the bus has: the trap behind its last pointer.
        for (int channel = 0; channel <= channelCounts[index]; ++channel)
        {
            // For 64 samples this makes 96 floats: guards at 0 to 15 and 80 to 95, with the
            // channel pointer at 16. When storage grows, its inner vectors are moved and keep
            // their heap buffers, so pointers already taken stay valid.
            auto& samples = storage.emplace_back((size_t) (samplesPerChannel + 2 * guardSamples), trapValue);
            bus.push_back(samples.data() + guardSamples);
            if (!isTrapBus && channel < channelCounts[index])
                std::fill_n(bus.back(), samplesPerChannel, 0.0f);
        }
    }
    return buses;
}

std::vector<Vst::AudioBusBuffers> AudioBlock::makeRecords(const std::vector<Channels>& buses,
                                                          std::vector<Channels>& handedOver)
{
    // The records point into handedOver, so its lists must not be resized once the records exist.
    handedOver = buses;
    std::vector<Vst::AudioBusBuffers> records(buses.size());
    for (size_t bus = 0; bus < buses.size(); ++bus)
    {
        // The last pointer is the trap channel and is left out of the count: a stereo bus holds
        // three pointers and reports 2.
        records[bus].numChannels = (int32) buses[bus].size() - 1;
        records[bus].channelBuffers32 = handedOver[bus].data();
    }
    return records;
}

void AudioBlock::fillOutputs(float value)
{
    // Both bounds stop one short, which leaves out the trap bus and each bus's trap channel.
    for (size_t bus = 0; bus + 1 < outputs.size(); ++bus)
        for (size_t channel = 0; channel + 1 < outputs[bus].size(); ++channel)
            std::fill_n(outputs[bus][channel], samplesPerChannel, value);
}

bool AudioBlock::trapsUntouched() const
{
    const auto isTrap = [](float sample) { return std::equal_to<float>()(sample, trapValue); };
    for (const auto* side : {&inputs, &outputs})
        for (size_t bus = 0; bus < side->size(); ++bus)
            for (size_t channel = 0; channel < (*side)[bus].size(); ++channel)
            {
                const auto* samples = (*side)[bus][channel];
                // Guards are checked on every channel, but the samples between them only on trap
                // channels, since real channels hold audio.
                const auto isTrapChannel = bus + 1 == side->size() || channel + 1 == (*side)[bus].size();
                if (!std::all_of(samples - guardSamples, samples, isTrap) ||
                    !std::all_of(samples + samplesPerChannel, samples + samplesPerChannel + guardSamples,
                                 isTrap) ||
                    (isTrapChannel && !std::all_of(samples, samples + samplesPerChannel, isTrap)))
                    return false;
            }
    return true;
}

} // namespace tundra::host::plain
