#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace orven
{

// The maker's reusable processor base: owns the parameter tree, answers the host's fixed
// queries, keeps the settings as XML in the host's state blob and forwards latency changes
// from any thread to the host on the message thread.
class Processor : public juce::AudioProcessor, private juce::Timer
{
public:
    Processor(juce::AudioProcessorValueTreeState::ParameterLayout layout, const BusesProperties& buses);
    ~Processor() override;

    const juce::String getName() const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState apvts;
    std::atomic<int> pendingLatencySamples;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Processor)
};

} // namespace orven
