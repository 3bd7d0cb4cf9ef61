#include "orven/Processor.h"

#include <cmath>

namespace orven
{

namespace
{
constexpr int latencyPollMilliseconds = 100;

// A saved value that reads as not-a-number would reach the audio as NaN; dropping it lets
// the parameter take its default instead. Other values are limited by the parameter's range.
void dropNonNumericValues(juce::ValueTree& state)
{
    for (auto child : state)
        if (std::isnan((double) child.getProperty("value")))
            child.removeProperty("value", nullptr);
}
} // namespace

Processor::Processor(juce::AudioProcessorValueTreeState::ParameterLayout layout, const BusesProperties& buses)
    : juce::AudioProcessor(buses), apvts(*this, nullptr, "PARAMS", std::move(layout)),
      pendingLatencySamples(0)
{
    startTimer(latencyPollMilliseconds);
}

Processor::~Processor() = default;

const juce::String Processor::getName() const
{
    return "Quorvane Tundravox";
}

double Processor::getTailLengthSeconds() const
{
    return 0.0;
}
bool Processor::acceptsMidi() const
{
    return false;
}
bool Processor::producesMidi() const
{
    return false;
}
bool Processor::hasEditor() const
{
    return true;
}

int Processor::getNumPrograms()
{
    return 1;
}
int Processor::getCurrentProgram()
{
    return 0;
}
void Processor::setCurrentProgram(int) {}
const juce::String Processor::getProgramName(int)
{
    return {};
}
void Processor::changeProgramName(int, const juce::String&) {}

void Processor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void Processor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(apvts.state.getType()))
        return;

    auto state = juce::ValueTree::fromXml(*xml);
    dropNonNumericValues(state);
    apvts.replaceState(state);
}

bool Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

void Processor::timerCallback()
{
    const auto pending = pendingLatencySamples.load(std::memory_order_relaxed);
    if (pending != getLatencySamples())
        setLatencySamples(pending);
}

} // namespace orven
