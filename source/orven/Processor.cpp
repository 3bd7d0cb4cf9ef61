#include "orven/Processor.h"

#include "orven/SavedText.h"

#include <cmath>

namespace orven
{

namespace
{
constexpr int latencyPollMilliseconds = 100;

// The XML reader keeps repeated attributes, the state tree reads the first and its writer keeps
// the last, so each child keeps only the first, and what is saved later is what was restored.
// A value that reads as not-a-number would reach the audio as NaN; dropping it lets the
// parameter take its default instead. Other values are limited by the parameter's range.
void tidyRestoredChildren(juce::ValueTree& state)
{
    for (auto child : state)
    {
        juce::Array<juce::Identifier> names;
        for (int i = 0; i < child.getNumProperties(); ++i)
            names.addIfNotAlreadyThere(child.getPropertyName(i));
        for (const auto& name : names)
        {
            const auto first = child.getProperty(name);
            while (child.hasProperty(name))
                child.removeProperty(name, nullptr);
            if (name.toString() != "value" || !std::isnan((double) first))
                child.setProperty(name, first, nullptr);
        }
    }
}

// Text that JUCE's XML parser would read past or never finish counts as unreadable.
bool carriesParsableText(const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;
    const auto length = (int) juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    const auto textSize = juce::jmin(sizeInBytes - 8, length);
    return textSize <= 0 || isParsableStateText(static_cast<const char*>(data) + 8, textSize);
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
    if (!carriesParsableText(data, sizeInBytes))
        return;
    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(apvts.state.getType()))
        return;

    auto state = juce::ValueTree::fromXml(*xml);
    tidyRestoredChildren(state);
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
