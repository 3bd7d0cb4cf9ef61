/*
 * Builds the two float parameters that the processor's constructor passes to its base class, both
 * with the same range, a default of 0 and the same text format.
 */
#include "shell/AmountRange.h"
#include "shell/ParameterIds.h"
#include "shell/TundraProcessor.h"

namespace tundra
{

namespace
{
std::unique_ptr<juce::AudioParameterFloat> makeAmountParameter(const char* id, const char* name)
{
    // One decimal matches the range's steps of 0.1, so 50 is shown as "50.0".
    const auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction(
        [](float value, int) { return juce::String(value, 1); });

    return std::make_unique<juce::AudioParameterFloat>(juce::ParameterID{id, 1}, name, amountRange(), 0.0f,
                                                       attributes);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TundraProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add(makeAmountParameter(parameterIds::chazi, "Chazi"));
    layout.add(makeAmountParameter(parameterIds::shangtou, "Shangtou"));
    return layout;
}

} // namespace tundra
