/*
 * Builds test audio, measures it, and sets or reads the two amounts of a hosted plug-in. Reading
 * goes inward through layers: savedAmounts asks the plug-in for its state, amountsIn unwraps the
 * host's XML around it, and amountsInComponentState parses the PARAMS XML inside. A layer that
 * cannot be read yields NaN instead of an error, so callers need no separate success flag.
 */
#include "HostedAudio.h"

#include "support/VoiceLikeSignal.h"

#include <cmath>
#include <limits>

namespace tundra::test
{

juce::AudioBuffer<float> voiceSignal(int channels, int samples, double sampleRate)
{
    juce::AudioBuffer<float> audio(channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        audio.copyFrom(ch, 0, support::voiceLikeSignal(samples, sampleRate, 1u + (std::uint32_t) ch).data(),
                       samples);
    return audio;
}

::testing::AssertionResult isClean(const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto x = audio.getSample(ch, i);
            // Zero is neither non-finite nor subnormal, so digital silence passes.
            if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL)
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << " is " << x;
        }
    return ::testing::AssertionSuccess();
}

float rms(const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        sum += juce::square((double) audio.getRMSLevel(ch, 0, audio.getNumSamples()));
    // Averages the channels' squares, so levels of 0.3 and 0.4 give sqrt(0.25 / 2), about 0.354;
    // jmax makes a buffer without channels give 0.
    return (float) std::sqrt(sum / juce::jmax(1, audio.getNumChannels()));
}

std::pair<float, float> amountsIn(const juce::MemoryBlock& hostState)
{
    const auto head = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int) hostState.getSize());
    const auto* component = head != nullptr ? head->getChildByName("IComponent") : nullptr;
    juce::MemoryBlock own;
    // Null data of size 0 fails to parse, which gives the same NaN pair as any other unreadable
    // state.
    if (component == nullptr || !own.fromBase64Encoding(component->getAllSubText()))
        return amountsInComponentState(nullptr, 0);
    return amountsInComponentState(own.getData(), own.getSize());
}

std::pair<float, float> amountsInComponentState(const void* data, size_t size)
{
    // NaN equals nothing, itself included, so an unreadable state cannot pass an equality check.
    constexpr auto unreadable = std::numeric_limits<float>::quiet_NaN();
    std::pair<float, float> amounts{unreadable, unreadable};

    const auto xml = juce::AudioProcessor::getXmlFromBinary(data, (int) size);
    if (xml == nullptr || !xml->hasTagName("PARAMS"))
        return amounts;
    // An id that is missing keeps its NaN, other ids are skipped, and of repeated ids the last one
    // wins.
    for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
    {
        const auto value = (float) param->getDoubleAttribute("value", unreadable);
        if (param->getStringAttribute("id") == "chazi")
            amounts.first = value;
        else if (param->getStringAttribute("id") == "shangtou")
            amounts.second = value;
    }
    return amounts;
}

std::pair<float, float> savedAmounts(juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation(state);
    return amountsIn(state);
}

void setAmounts(juce::AudioPluginInstance& plugin, float chazi, float shangtou)
{
    host::setParameterValue(parameterOf(plugin, "Chazi"), chazi);
    host::setParameterValue(parameterOf(plugin, "Shangtou"), shangtou);
    // Needs a prepared plug-in that no other thread is processing, because the block is run right
    // here.
    juce::AudioBuffer<float> carrier(plugin.getTotalNumInputChannels(), 1);
    carrier.clear();
    juce::MidiBuffer midi;
    plugin.processBlock(carrier, midi);
}

} // namespace tundra::test
