#pragma once

#include "engine/CharacterChain.h"
#include "engine/EngineState.h"
#include "engine/WobbleEchoChain.h"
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
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using orven::Processor::processBlock;
    double getTailLengthSeconds() const override;
    juce::AudioProcessorEditor* createEditor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Raised by the audio thread to each block's input peak; the editor exchanges it with -120.
    std::atomic<float> inputPeakDb{-120.0f};
    std::atomic<float>* chaziValue = nullptr;
    std::atomic<float>* shangtouValue = nullptr;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> chaziSmoothed;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> shangtouSmoothed;
    EngineState engine;

private:
    // Per-rate figures and the values held for the present amounts of the two chains.
    CharacterChain characterChain;
    WobbleEchoChain wobbleEchoChain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TundraProcessor)
};

} // namespace tundra
