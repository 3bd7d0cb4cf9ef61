#include "orven/Processor.h"

#include "orven/SavedNumber.h"
#include "orven/SavedText.h"

namespace orven
{

namespace
{
constexpr int latencyPollMilliseconds = 100;

// The state tree as restored from the saved XML, built from what was read and checked here: JUCE's
// own conversion would hand "base64:" attributes to its binary reader and leave the values to its
// number reader, both of which trust the text. Each parameter takes its first PARAM child and that
// child's first "value"; a value that does not read as a number is left out, so the parameter takes
// its default, and a number outside the range is limited to it.
juce::ValueTree restoredState(const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& apvts)
{
    juce::ValueTree state(apvts.state.getType());
    for (auto* element : xml.getChildWithTagNameIterator("PARAM"))
    {
        const auto id = element->getStringAttribute("id");
        if (apvts.getParameter(id) == nullptr || state.getChildWithProperty("id", id).isValid())
            continue;
        juce::ValueTree child("PARAM");
        child.setProperty("id", id, nullptr);
        if (const auto value = readSavedNumber(element->getStringAttribute("value").toStdString()))
        {
            const auto range = apvts.getParameterRange(id);
            child.setProperty("value", juce::jlimit((double) range.start, (double) range.end, *value),
                              nullptr);
        }
        state.appendChild(child, nullptr);
    }
    return state;
}

// Whether the blob may go to JUCE's XML reader: a blob of 8 bytes or fewer is turned away before
// any reading, and other text must be of the kind that reader reads within the text and finishes.
bool isFitForXmlReader(const void* data, int sizeInBytes)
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

// The product's name comes from the plug-in's build configuration, so the base serves any product.
const juce::String Processor::getName() const
{
    return JucePlugin_Name;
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
    if (!isFitForXmlReader(data, sizeInBytes))
        return;
    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(apvts.state.getType()))
        return;

    apvts.replaceState(restoredState(*xml, apvts));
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
