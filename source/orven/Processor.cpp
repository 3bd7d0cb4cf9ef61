/*
 * Supplies the parts of a JUCE plug-in that do not depend on its sound: fixed answers to host
 * queries, saving and restoring of parameters, and latency reports. Settings leave as XML made
 * from the parameter tree and return through a checked read that builds a new tree. Latency takes
 * another path: a value left in an atomic is picked up by a timer and passed to the host.
 */
#include "orven/Processor.h"

#include "orven/SavedState.h"

namespace orven
{

namespace
{
constexpr int latencyPollMilliseconds = 100;

// The state tree as restored from the saved XML: each parameter the document names gets its child,
// without a value (so it takes its default) when the saved text is not a number.
juce::ValueTree restoredState(const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& apvts)
{
    juce::ValueTree state(apvts.state.getType());
    const auto rangeOf = [&apvts](const juce::String& id) -> std::optional<juce::Range<double>>
    {
        // An id without a parameter gets no range, which makes savedParameters drop that entry.
        if (apvts.getParameter(id) == nullptr)
            return std::nullopt;
        const auto range = apvts.getParameterRange(id);
        return juce::Range<double>(range.start, range.end);
    };
    for (const auto& parameter : savedParameters(xml, rangeOf))
    {
        juce::ValueTree child("PARAM");
        child.setProperty("id", parameter.id, nullptr);
        if (parameter.value)
            child.setProperty("value", *parameter.value, nullptr);
        state.appendChild(child, nullptr);
    }
    return state;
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
        writeStateBlob(*xml, destData);
}

void Processor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto xml = readStateBlob(data, sizeInBytes);
    // A blob that cannot be read, or whose root tag is not this tree's type, leaves the present
    // settings untouched.
    if (xml == nullptr || !xml->hasTagName(apvts.state.getType()))
        return;

    apvts.replaceState(restoredState(*xml, apvts));
}

bool Processor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    // Input and output must match, so mono to mono and stereo to stereo pass while mono to stereo
    // is refused.
    return layouts.getMainInputChannelSet() == output;
}

void Processor::timerCallback()
{
    // Relaxed order is enough because the integer is the whole message and no other data is
    // published with it. If several values arrive between two polls, only the last is seen.
    const auto pending = pendingLatencySamples.load(std::memory_order_relaxed);
    if (pending != getLatencySamples())
        setLatencySamples(pending);
}

} // namespace orven
