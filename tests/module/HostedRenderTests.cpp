/*
 * Streams generated audio through the built module in blocks and checks the samples that come
 * back: unchanged at 0/0, and echoed at the expected delays for a click. Both tests get their
 * instance from preparedModule, which sets channels and amounts before it prepares the plug-in,
 * and stop if it returns null.
 */
#include "module/HostedModule.h"
#include "support/BlockStream.h"

namespace
{
using tundra::test::loadBuiltModule;
using tundra::test::parameterOf;

juce::AudioBuffer<float> noise(int channels, int length)
{
    // The fixed seed gives the same samples on every run. nextFloat lies in 0..1, so the noise
    // lies between -0.8 and 0.8.
    juce::Random random(1234);
    juce::AudioBuffer<float> buffer(channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample(c, i, random.nextFloat() * 1.6f - 0.8f);
    return buffer;
}

std::unique_ptr<juce::AudioPluginInstance> preparedModule(int channels, float chazi, float shangtou,
                                                          int blockSize)
{
    auto plugin = loadBuiltModule(48000.0, blockSize);
    if (plugin == nullptr || !tundra::host::useChannels(*plugin, channels))
        return nullptr;
    tundra::host::setParameterValue(parameterOf(*plugin, "Chazi"), chazi);
    tundra::host::setParameterValue(parameterOf(*plugin, "Shangtou"), shangtou);
    tundra::host::prepareAtParameterValues(*plugin, 48000.0, blockSize);
    return plugin;
}

TEST(HostedRender, BothAmountsAtZeroLeaveTheAudioBitIdentical)
{
    for (const int channels : {1, 2})
    {
        auto plugin = preparedModule(channels, 0.0f, 0.0f, 480);
        ASSERT_NE(plugin, nullptr);
        const auto input = noise(channels, 48000);
        // A deep copy: streamThrough works in place, and `input` must stay as the reference.
        auto output = input;
        tundra::support::streamThrough(*plugin, output, 480);
        for (int c = 0; c < channels; ++c)
            EXPECT_EQ(std::memcmp(input.getReadPointer(c), output.getReadPointer(c), sizeof(float) * 48000),
                      0)
                << "channel " << c;
    }
}

// Index of the largest magnitude in [from, to). The first of equal peaks wins, and a silent range
// gives `from`.
int peakIndex(const float* samples, int from, int to)
{
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::abs(samples[i]) > std::abs(samples[best]))
            best = i;
    return best;
}

// A click at full shangtou comes back 133 ms later on the left and 151 ms on the right
// (6384 and 7248 samples at 48 kHz), plus the few samples of the echo filters' delay.
TEST(HostedRender, ClickEchoesAtTheLeftAndRightDelays)
{
    auto plugin = preparedModule(2, 0.0f, 100.0f, 256);
    ASSERT_NE(plugin, nullptr);
    juce::AudioBuffer<float> audio(2, 16000);
    audio.clear();
    audio.setSample(0, 0, 0.8f);
    audio.setSample(1, 0, 0.8f);
    tundra::support::streamThrough(*plugin, audio, 256);

    const std::pair<int, int> channels[] = {{0, 6384}, {1, 7248}};
    for (const auto& [channel, delay] : channels)
    {
        const auto* samples = audio.getReadPointer(channel);
        // The windows keep the direct click out of the echo search. Measuring from the direct peak
        // cancels any delay common to both, so the left echo may come 6384 to 6424 samples after
        // it.
        const auto direct = peakIndex(samples, 0, 400);
        const auto echo = peakIndex(samples, 4000, 16000);
        EXPECT_GE(echo - direct, delay) << "channel " << channel;
        EXPECT_LE(echo - direct, delay + 40) << "channel " << channel;
        EXPECT_GT(std::abs(samples[echo]), 1e-3f);
    }
}
} // namespace
