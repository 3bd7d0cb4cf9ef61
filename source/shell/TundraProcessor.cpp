/*
 * Connects the host to the engine: the constructor caches pointers to the raw parameter values,
 * prepareToPlay gives the engine the sample rate and the current values, and processBlock loads
 * them afresh for each block it passes on. A block that arrives before the engine is prepared is
 * not processed.
 */
#include "shell/TundraProcessor.h"

#include "shell/InputLevel.h"
#include "shell/ParameterIds.h"
#include "shell/ShotConfig.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

// The audio thread shares only atomic floats (the raw parameter values and the published
// peak); being lock-free, neither their loads nor the peak's exchange can ever wait.
static_assert(std::atomic<float>::is_always_lock_free);

namespace
{
void presetParameter(juce::AudioProcessorValueTreeState& apvts, const char* id, float value)
{
    // setValueNotifyingHost takes a normalised value, so over the range 0 to 100 a preset of 35 is
    // passed as 0.35.
    if (auto* parameter = apvts.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
} // namespace

TundraProcessor::TundraProcessor()
    : orven::Processor(createParameterLayout(),
                       BusesProperties()
                           .withInput("Input", juce::AudioChannelSet::stereo(), true)
                           .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      chaziValue(apvts.getRawParameterValue(parameterIds::chazi)),
      shangtouValue(apvts.getRawParameterValue(parameterIds::shangtou))
{
    if (const auto& shot = getShotConfig(); shot.enabled)
    {
        presetParameter(apvts, parameterIds::chazi, shot.chazi);
        presetParameter(apvts, parameterIds::shangtou, shot.shangtou);
    }
}

TundraProcessor::~TundraProcessor() = default;

void TundraProcessor::prepareToPlay(double sampleRate, int)
{
    engine.prepare(sampleRate, chaziValue->load(), shangtouValue->load());
    pendingLatencySamples.store(0);
}

void TundraProcessor::releaseResources() {}

void TundraProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept
{
    const int ins = getTotalNumInputChannels();
    const int numSamples = buffer.getNumSamples();
    // Output channels without an input may arrive holding garbage, so they are silenced before any
    // early return below.
    for (int ch = ins; ch < buffer.getNumChannels(); ++ch)
        buffer.clear(ch, 0, numSamples);

    // One input with two output channels gives n = 1, and the engine then gets a null right
    // channel.
    const int n = std::min({ins, 2, buffer.getNumChannels()});
    if (n <= 0 || numSamples <= 0 || !engine.isPrepared())
        return;

    // The engine gets write pointers into this same buffer, so the input must be measured before
    // it runs.
    raiseAtomically(inputPeakDb, peakLevelDb(inputPeak(buffer, numSamples)));

    float* left = buffer.getWritePointer(0);
    float* right = n > 1 ? buffer.getWritePointer(1) : nullptr;
    engine.process(left, right, n, numSamples, chaziValue->load(), shangtouValue->load());
}

double TundraProcessor::getTailLengthSeconds() const
{
    return 1.5;
}

} // namespace tundra
