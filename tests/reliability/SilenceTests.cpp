#include "HostedAudio.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using namespace tundra::test;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + (long) values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Processes the block and returns how long the call took, in seconds.
double timedBlock(juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    const auto start = std::chrono::steady_clock::now();
    plugin.processBlock(block, midi);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Full amounts leave the longest tail (feedback echo); denormals in a decaying tail are what
// would slow a silent block down, so silent blocks are timed against loud ones of the same run.
TEST(Silence, ThirtySecondsAfterLoudAudioDecayAndStayFast)
{
    auto plugin = loadBuiltModule(rate, blockSize);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(rate, blockSize);
    setAmounts(*plugin, 100.0f, 100.0f);

    auto loud = voiceSignal(2, 2 * (int) rate, rate);
    std::vector<double> loudTimes;
    for (int start = 0; start + blockSize <= loud.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block(loud.getArrayOfWritePointers(), 2, start, blockSize);
        loudTimes.push_back(timedBlock(*plugin, block));
    }
    ASSERT_TRUE(isClean(loud));

    constexpr int seconds = 30;
    const int blocksPerSecond = (int) rate / blockSize;
    std::vector<float> peakPerSecond(seconds, 0.0f);
    std::vector<double> lateSilentTimes;
    juce::AudioBuffer<float> block(2, blockSize);
    for (int i = 0; i < seconds * blocksPerSecond; ++i)
    {
        block.clear();
        const auto elapsed = timedBlock(*plugin, block);
        ASSERT_TRUE(isClean(block)) << "silent block " << i;
        auto& peak = peakPerSecond[(size_t) (i / blocksPerSecond)];
        peak = std::max(peak, block.getMagnitude(0, blockSize));
        if (i >= (seconds - 10) * blocksPerSecond)
            lateSilentTimes.push_back(elapsed);
    }

    EXPECT_GT(peakPerSecond.front(), 1e-3f) << "the echo tail should still sound right after the audio";
    EXPECT_LT(peakPerSecond.back(), 1e-6f) << "below -120 dBFS after 30 s";
    for (size_t s = 5; s < peakPerSecond.size(); ++s)
        EXPECT_LE(peakPerSecond[s], peakPerSecond[s - 5]) << "second " << s;

    const auto slowdown = median(lateSilentTimes) / median(loudTimes);
    RecordProperty("silentOverLoudBlockTime", juce::String(slowdown, 3).toStdString());
    RecordProperty("lastSecondPeak", juce::String(peakPerSecond.back()).toStdString());
    EXPECT_LE(slowdown, 3.0);
}
} // namespace
