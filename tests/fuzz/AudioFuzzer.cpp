// libFuzzer target: the audio path as hosts drive it. Each input is a script of blocks for one
// live processor: preparations at the rates hosts use, mono or stereo, block sizes 0..8192,
// parameter jumps and sample values from the whole float space. A second thread meanwhile does
// what the editor and the host do beside the audio: takes the published peak and saves the state.
#include "engine/AllocationCounter.h"
#include "shell/TundraProcessor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

namespace
{
constexpr int largestBlock = 8192;
// Enough blocks to cross ramps and echo repeats, few enough to keep each input quick.
constexpr int mostSamplesPerInput = 1 << 16;
constexpr double hostRates[] = {8000.0,  11025.0, 16000.0,  22050.0,  32000.0,  44100.0, 48000.0,
                                88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0};

// The largest input magnitude whose arithmetic stays inside float: beyond it the loudness
// compensation's sum of squares over two channels overflows, and the compensation holds its gain
// until the next preparation. Above it the output need not be finite (it stays so up to about 3e37).
const float overflowLevel = std::sqrt(std::numeric_limits<float>::max() / 2.0f);

[[noreturn]] void fail(const char* what, int block, int sample)
{
    std::fprintf(stderr, "audio fuzzer: %s (block %d, sample %d)\n", what, block, sample);
    std::abort();
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the editor and the host do on their own threads while the audio runs.
class Companion
{
public:
    explicit Companion(tundra::TundraProcessor& p) : processor(p), thread([this] { run(); }) {}

    ~Companion()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        for (int tick = 0; !stop; ++tick)
        {
            const float peak = processor.inputPeakDb.exchange(-120.0f);
            if (!std::isfinite(peak) || peak < -120.0f)
                fail("the published peak is not a level", -1, -1);
            if (tick % 16 == 0)
            {
                juce::MemoryBlock saved;
                processor.getStateInformation(saved);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    tundra::TundraProcessor& processor;
    std::atomic<bool> stop{false};
    std::thread thread;
};

struct Live;
Live& live();

struct Live
{
    Live()
    {
        juce::MessageManager::getInstance();
        processor = std::make_unique<tundra::TundraProcessor>();
        companion = std::make_unique<Companion>(*processor);
        // libFuzzer leaves through exit(): the thread and the processor, with the timer thread its
        // parameters keep, must end before JUCE's statics are destroyed. Exit handlers run in
        // the reverse order of their registration, so the one static that JUCE's threads make as
        // they start, which the timer's might make only after this, is made here first.
        juce::Thread::getCurrentThread();
        std::atexit(
            []
            {
                live().companion.reset();
                live().processor.reset();
            });
    }

    std::unique_ptr<tundra::TundraProcessor> processor;
    std::unique_ptr<Companion> companion;
    float input[3][largestBlock] = {};
    float audio[3][largestBlock] = {};
};

Live& live()
{
    // Kept for the whole process: libFuzzer leaves through exit().
    static auto* instance = new Live();
    return *instance;
}

float pick(FuzzedDataProvider& data, std::initializer_list<float> values)
{
    return *(values.begin() + data.ConsumeIntegralInRange<size_t>(0, values.size() - 1));
}

// A normalised value as a host sends it: the extremes, a 0.1 step of the range, or anything between.
float parameterValue(FuzzedDataProvider& data, float current)
{
    switch (data.ConsumeIntegralInRange(0, 4))
    {
    case 0:
        return current;
    case 1:
        return 0.0f;
    case 2:
        return 1.0f;
    case 3:
        return (float) data.ConsumeIntegralInRange(0, 1000) / 1000.0f;
    default:
        return data.ConsumeProbability<float>();
    }
}

// One sample value of the kinds hosts really send, and of the kinds they send by mistake.
float sampleValue(FuzzedDataProvider& data, int kind, int i, float level)
{
    constexpr float big = std::numeric_limits<float>::max();
    switch (kind)
    {
    case 0:
        return 0.0f;
    case 1:
        return (i / 7) % 2 == 0 ? 1.0f : -1.0f; // full-scale square
    case 2:
        return level * std::sin((float) i * 0.0713f);
    case 3:
        return pick(data, {1e-38f, -1e-38f, 1e-45f, -1e-45f, 0.0f, -0.0f}); // subnormals
    case 4:
        return pick(data, {big, -big, 1e30f, -1e30f, overflowLevel, -overflowLevel, 1e10f});
    case 5: // a burst of non-finite values in a sine
        return data.ConsumeIntegralInRange(0, 15) == 0 ? pick(data, {std::numeric_limits<float>::quiet_NaN(),
                                                                     std::numeric_limits<float>::infinity(),
                                                                     -std::numeric_limits<float>::infinity()})
                                                       : 0.5f * std::sin((float) i * 0.05f);
    default:
        return data.ConsumeFloatingPoint<float>(); // any float at all
    }
}

bool bothAtZero(const tundra::TundraProcessor& processor)
{
    return juce::exactlyEqual(processor.chaziValue->load(), 0.0f) &&
           juce::exactlyEqual(processor.shangtouValue->load(), 0.0f);
}

void prepare(FuzzedDataProvider& data, tundra::TundraProcessor& processor, double& rate, int& channels)
{
    channels = data.ConsumeBool() ? 2 : 1;
    const auto set = channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    if (!processor.setBusesLayout(layout))
        fail("a mono or stereo layout was refused", -1, -1);
    rate = hostRates[data.ConsumeIntegralInRange<size_t>(0, std::size(hostRates) - 1)];
    processor.prepareToPlay(rate, data.ConsumeIntegralInRange(0, largestBlock));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    auto& l = live();
    auto& processor = *l.processor;
    auto* chazi = processor.apvts.getParameter("chazi");
    auto* shangtou = processor.apvts.getParameter("shangtou");
    juce::MidiBuffer midi;

    chazi->setValueNotifyingHost(parameterValue(data, 0.0f));
    shangtou->setValueNotifyingHost(parameterValue(data, 0.0f));
    double rate = 0.0;
    int channels = 0;
    prepare(data, processor, rate, channels);

    // Since the last preparation: whether every finite input stayed at or below the overflow
    // level, and for how many samples both parameters have been 0 (the ramps then settle). A
    // preparation starts the ramps at the present values, so they start settled.
    constexpr long settledAlready = std::numeric_limits<long>::max() / 2;
    bool withinLevel = true;
    long samplesAtZero = settledAlready;

    int total = 0;
    for (int block = 0; data.remaining_bytes() > 0 && total < mostSamplesPerInput; ++block)
    {
        if (data.ConsumeIntegralInRange(0, 15) == 0)
        {
            prepare(data, processor, rate, channels);
            withinLevel = true;
            samplesAtZero = settledAlready;
        }
        const bool wasAtZero = bothAtZero(processor);
        chazi->setValueNotifyingHost(parameterValue(data, chazi->getValue()));
        shangtou->setValueNotifyingHost(parameterValue(data, shangtou->getValue()));
        const bool atZero = bothAtZero(processor);
        if (!atZero)
            samplesAtZero = -1;
        else if (!wasAtZero)
            samplesAtZero = 0;
        const bool settled = samplesAtZero >= (long) std::floor(0.05 * rate);

        const int numSamples = data.ConsumeIntegralInRange(0, largestBlock);
        // Hosts may hand over one more channel than the bus has; it must come out silent.
        const int bufferChannels = channels + (data.ConsumeIntegralInRange(0, 7) == 0 ? 1 : 0);
        const int kind = data.ConsumeIntegralInRange(0, 6);
        const float level = pick(data, {0.5f, 1.0f, 4.0f, 1e6f, overflowLevel});
        float* pointers[3] = {};
        for (int ch = 0; ch < bufferChannels; ++ch)
        {
            for (int i = 0; i < numSamples; ++i)
                l.input[ch][i] = l.audio[ch][i] = sampleValue(data, kind, i + ch, level);
            pointers[ch] = l.audio[ch];
        }
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                withinLevel = withinLevel &&
                              !(std::isfinite(l.input[ch][i]) && std::abs(l.input[ch][i]) > overflowLevel);

        juce::AudioBuffer<float> buffer(pointers, bufferChannels, numSamples);
        tundra::test::resetAllocationCount();
        {
            tundra::test::ArmedAllocationScope armed;
            processor.processBlock(buffer, midi);
        }
        if (tundra::test::countedAllocations() != 0)
            fail("processing allocated", block, -1);

        for (int ch = 0; ch < bufferChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
            {
                const float in = l.input[ch][i];
                const float out = l.audio[ch][i];
                if (ch >= channels && !sameBits(out, 0.0f))
                    fail("a channel the bus does not feed is not silent", block, i);
                if (ch < channels && withinLevel && !std::isfinite(out))
                    fail("finite input within the overflow level gave non-finite output", block, i);
                if (ch < channels && settled && std::isfinite(in) && !sameBits(out, in))
                    fail("with both parameters at 0 the output differs from the input", block, i);
            }
        total += numSamples;
        if (samplesAtZero >= 0)
            samplesAtZero += numSamples;
    }
    return 0;
}
