/*
 * Feeds a plug-in loud audio at full amounts, then silence, and follows how its tail dies away.
 * Each silent block must be clean, and its peak goes into a per-second table. The expectations on
 * that table come last: an audible start, a quiet end and no lasting growth between.
 */
#include "HostedAudio.h"
#include "support/BlockStream.h"

#include <algorithm>
#include <vector>

namespace
{
using namespace tundra::test;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Full amounts leave the longest tail (feedback echo). How fast the silent blocks of a decaying
// tail run is measured by the engine benchmark (silenceAfterLoudAudio).
TEST(Silence, ThirtySecondsAfterLoudAudioDecayBelowMinus120Dbfs)
{
    auto plugin = loadBuiltModule(rate, blockSize);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(rate, blockSize);
    setAmounts(*plugin, 100.0f, 100.0f);

    auto loud = voiceSignal(2, 2 * (int) rate, rate);
    tundra::support::streamThrough(*plugin, loud, blockSize);
    ASSERT_TRUE(isClean(loud));

    constexpr int seconds = 30;
    // 48000 / 512 truncates to 93, so a counted second lasts about 0.99 s and block 2789, the
    // last, still falls in slot 29.
    const int blocksPerSecond = (int) rate / blockSize;
    std::vector<float> peakPerSecond(seconds, 0.0f);
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < seconds * blocksPerSecond; ++i)
    {
        // The block still holds the previous output, which would otherwise be fed back in as
        // input.
        block.clear();
        plugin->processBlock(block, midi);
        ASSERT_TRUE(isClean(block)) << "silent block " << i;
        auto& peak = peakPerSecond[(size_t) (i / blocksPerSecond)];
        peak = std::max(peak, block.getMagnitude(0, blockSize));
    }

    EXPECT_GT(peakPerSecond.front(), 1e-3f) << "the echo tail should still sound right after the audio";
    EXPECT_LT(peakPerSecond.back(), 1e-6f) << "below -120 dBFS after 30 s";
    // Comparing across five seconds lets an echo rise briefly from one second to the next.
    for (size_t s = 5; s < peakPerSecond.size(); ++s)
        EXPECT_LE(peakPerSecond[s], peakPerSecond[s - 5]) << "second " << s;
    RecordProperty("lastSecondPeak", juce::String(peakPerSecond.back()).toStdString());
}
} // namespace
