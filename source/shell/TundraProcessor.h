#pragma once

#include "engine/VoiceEngine.h"
#include "orven/Processor.h"

#include <atomic>

namespace tundra
{

class TundraProcessor : public orven::Processor
{
public:
    TundraProcessor();
    ~TundraProcessor() override;

    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept override;
    using orven::Processor::processBlock;
    double getTailLengthSeconds() const override;
    // Defined with the editor (TundraEditor.cpp): the editor includes the shell, never the reverse.
    juce::AudioProcessorEditor* createEditor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const VoiceEngine& getEngine() const noexcept { return engine; }

    // Raised by the audio thread to each block's input peak; the editor exchanges it with -120.
    std::atomic<float> inputPeakDb{-120.0f};
    // The parameter tree belongs to the base class, so it is built before these pointers are
    // looked up and destroyed after them.
    std::atomic<float>* const chaziValue;
    std::atomic<float>* const shangtouValue;

private:
    VoiceEngine engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TundraProcessor)
};

} // namespace tundra
