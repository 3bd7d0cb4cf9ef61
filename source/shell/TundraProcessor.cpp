#include "shell/TundraProcessor.h"

#include "shell/ShotConfig.h"

namespace tundra
{

namespace
{
void presetParameter(juce::AudioProcessorValueTreeState& apvts, const char* id, float value)
{
    if (auto* parameter = apvts.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
} // namespace

TundraProcessor::TundraProcessor()
    : orven::Processor(createParameterLayout(),
                       BusesProperties()
                           .withInput("Input", juce::AudioChannelSet::stereo(), true)
                           .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    chaziValue = apvts.getRawParameterValue("chazi");
    shangtouValue = apvts.getRawParameterValue("shangtou");

    if (const auto& shot = getShotConfig(); shot.enabled)
    {
        presetParameter(apvts, "chazi", shot.chazi);
        presetParameter(apvts, "shangtou", shot.shangtou);
    }
}

TundraProcessor::~TundraProcessor() = default;

void TundraProcessor::releaseResources() {}

double TundraProcessor::getTailLengthSeconds() const
{
    return 1.5;
}

} // namespace tundra
