// libFuzzer target: arbitrary bytes as the host's saved state of a live, prepared processor.
#include "harness/StateBlob.h"
#include "orven/SavedText.h"
#include "shell/TundraProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
[[noreturn]] void fail(const char* what, float chazi, float shangtou)
{
    std::fprintf(stderr, "state fuzzer: %s (chazi %g, shangtou %g)\n", what, (double) chazi,
                 (double) shangtou);
    std::abort();
}

// Whether the bytes are a blob that must replace the settings: magic, a positive length, and the
// text up to that length (or the end) fit for JUCE's parser and parsing with a PARAMS root.
bool isRestoringBlob(const std::uint8_t* data, size_t size)
{
    if (size <= 8 || std::memcmp(data, "VC2!", 4) != 0)
        return false;
    const auto length = (std::int32_t) juce::ByteOrder::littleEndianInt(data + 4);
    if (length <= 0)
        return false;
    const auto textSize = (int) std::min((size_t) length, size - 8);
    const auto* text = (const char*) data + 8;
    if (!orven::isParsableStateText(text, textSize))
        return false;
    const auto xml = juce::parseXML(juce::String::fromUTF8(text, textSize));
    return xml != nullptr && xml->hasTagName("PARAMS");
}

// A saved blob whose XML is a PARAMS root with one PARAM per parameter, each with an id and a value.
bool holdsOnlyTheParameters(const juce::MemoryBlock& blob)
{
    const auto* bytes = static_cast<const char*>(blob.getData());
    const auto length = (int) juce::ByteOrder::littleEndianInt(bytes + 4);
    const auto xml = juce::parseXML(juce::String::fromUTF8(bytes + 8, length));
    if (xml == nullptr || xml->getTagName() != "PARAMS" || xml->getNumChildElements() != 2)
        return false;
    for (const auto* param : xml->getChildIterator())
        if (param->getTagName() != "PARAM" || param->getNumAttributes() != 2 || !param->hasAttribute("id") ||
            !param->hasAttribute("value"))
            return false;
    return true;
}

bool isAmount(float value)
{
    return std::isfinite(value) && value >= 0.0f && value <= 100.0f;
}

// One processor for the whole run, prepared once, as a host keeps its instance.
struct LiveProcessor
{
    LiveProcessor()
    {
        juce::MessageManager::getInstance();
        processor = std::make_unique<tundra::TundraProcessor>();
        processor->prepareToPlay(48000.0, audio.getNumSamples());
        presetBlob = tundra::test::makeStateBlob(tundra::test::paramsXml("PARAMS", "12.3", "45.6"));
        restore(presetBlob.getData(), presetBlob.getSize());
        presetChazi = chazi();
        presetShangtou = shangtou();
    }

    void restore(const void* data, size_t size) { processor->setStateInformation(data, (int) size); }
    float chazi() const { return processor->chaziValue->load(); }
    float shangtou() const { return processor->shangtouValue->load(); }

    // The values the audio sees must stay finite whatever was restored.
    bool processesFinite()
    {
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample(ch, i, std::sin((float) i * 0.3f) * 0.9f);
        processor->processBlock(audio, midi);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (!std::isfinite(audio.getSample(ch, i)))
                    return false;
        return true;
    }

    std::unique_ptr<tundra::TundraProcessor> processor;
    juce::MemoryBlock presetBlob;
    // The preset as the parameters hold it, snapped to their steps.
    float presetChazi = 0.0f;
    float presetShangtou = 0.0f;
    juce::AudioBuffer<float> audio{2, 32};
    juce::MidiBuffer midi;
};

LiveProcessor& live()
{
    // Kept for the whole process: libFuzzer leaves through exit().
    static auto* instance = new LiveProcessor();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return -1;
    auto& p = live();

    // Starting from the preset by a restore also proves an earlier input did not spoil restoring.
    p.restore(p.presetBlob.getData(), p.presetBlob.getSize());
    if (!juce::exactlyEqual(p.chazi(), p.presetChazi) || !juce::exactlyEqual(p.shangtou(), p.presetShangtou))
        fail("the processor no longer restores a well-formed blob", p.chazi(), p.shangtou());

    p.restore(data, size);
    const auto chazi = p.chazi();
    const auto shangtou = p.shangtou();

    if (!isRestoringBlob(data, size))
    {
        if (!juce::exactlyEqual(chazi, p.presetChazi) || !juce::exactlyEqual(shangtou, p.presetShangtou))
            fail("a blob that must be ignored changed the settings", chazi, shangtou);
        return 0;
    }

    if (!isAmount(chazi) || !isAmount(shangtou))
        fail("a restored value lies outside 0..100", chazi, shangtou);
    if (!p.processesFinite())
        fail("restored settings gave non-finite audio", chazi, shangtou);

    // What the processor saves now must hold nothing of the input but the two values, and
    // restore to the same values.
    juce::MemoryBlock saved;
    p.processor->getStateInformation(saved);
    if (!holdsOnlyTheParameters(saved))
        fail("the state saved after a restore holds more than the parameters", chazi, shangtou);
    p.restore(p.presetBlob.getData(), p.presetBlob.getSize());
    p.restore(saved.getData(), saved.getSize());
    if (!juce::exactlyEqual(p.chazi(), chazi) || !juce::exactlyEqual(p.shangtou(), shangtou))
        fail("the state saved after a restore does not restore the same values", p.chazi(), p.shangtou());
    return 0;
}
