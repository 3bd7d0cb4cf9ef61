/*
 * Runs the built module through JUCE's hosting interface in call orders and block sizes that hosts
 * differ in. Most tests set the two amounts, disturb the order of preparing, releasing or
 * restoring, then stream a second of voice and read the saved amounts back. The block-size tests
 * instead render the same audio repeatedly and compare the results bit by bit.
 */
#include "HostedAudio.h"

#include <cstring>
#include <functional>

namespace
{
using namespace tundra::test;

constexpr double baseRate = 48000.0;

// Reads the amounts from the plug-in's saved state, with a small tolerance for their conversion to
// and from normalised values.
void expectAmounts(juce::AudioPluginInstance& plugin, float chazi, float shangtou)
{
    const auto [savedChazi, savedShangtou] = savedAmounts(plugin);
    EXPECT_NEAR(savedChazi, chazi, 1e-3f);
    EXPECT_NEAR(savedShangtou, shangtou, 1e-3f);
}

// Runs a second of voice through the plug-in and checks that it came out clean and audible.
void expectCleanVoice(juce::AudioPluginInstance& plugin, double rate, int channels = 2, int blockSize = 512)
{
    auto audio = voiceSignal(channels, (int) rate, rate);
    tundra::support::streamThrough(plugin, audio, blockSize);
    EXPECT_TRUE(isClean(audio)) << rate << " Hz, " << channels << " channels";
    // Silence would pass the clean check, so a minimum level is needed as well.
    EXPECT_GT(rms(audio), 0.05f) << rate << " Hz, " << channels << " channels";
}

TEST(HostCallOrder, StateRestoredBeforeTheFirstPreparationHolds)
{
    juce::MemoryBlock saved;
    {
        // The source is gone before the second plug-in loads, so the amounts can reach it only
        // through the saved bytes.
        auto source = loadBuiltModule();
        ASSERT_NE(source, nullptr);
        source->prepareToPlay(baseRate, 512);
        setAmounts(*source, 35.0f, 80.0f);
        source->getStateInformation(saved);
    }

    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    plugin->setStateInformation(saved.getData(), (int) saved.getSize());
    plugin->prepareToPlay(baseRate, 512);
    expectCleanVoice(*plugin, baseRate);
    expectAmounts(*plugin, 35.0f, 80.0f);
    EXPECT_EQ(parameterOf(*plugin, "Chazi").getCurrentValueAsText(), "35.0");
    EXPECT_EQ(parameterOf(*plugin, "Shangtou").getCurrentValueAsText(), "80.0");
}

TEST(HostCallOrder, PreparedAgainAtAnotherRateWithoutRelease)
{
    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(44100.0, 512);
    setAmounts(*plugin, 60.0f, 70.0f);
    expectCleanVoice(*plugin, 44100.0);

    // No releaseResources comes in between, so the new rate has to replace the old one on a
    // plug-in that is still prepared.
    plugin->prepareToPlay(96000.0, 512);
    expectCleanVoice(*plugin, 96000.0);
    expectAmounts(*plugin, 60.0f, 70.0f);
}

TEST(HostCallOrder, EveryRateFrom8kTo384k)
{
    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(baseRate, 512);
    setAmounts(*plugin, 100.0f, 100.0f);
    for (const double rate : {8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0,
                              176400.0, 192000.0, 352800.0, 384000.0})
    {
        plugin->releaseResources();
        plugin->prepareToPlay(rate, 512);
        expectCleanVoice(*plugin, rate);
    }
    expectAmounts(*plugin, 100.0f, 100.0f);
}

// The engine works sample by sample, so how the host cuts the audio into blocks, empty ones
// included, must not change a single output sample.
class BlockSizes : public ::testing::Test
{
protected:
    // Each call renders the same voice through a new plug-in, so no filter or echo tail from an
    // earlier run can cause a difference. nextSize supplies the block lengths, which must not
    // exceed the 8192 prepared for.
    juce::AudioBuffer<float> render(const std::function<int()>& nextSize)
    {
        auto plugin = loadBuiltModule();
        // An empty buffer differs in channel count from a real render, so the comparison fails
        // instead of crashing.
        if (plugin == nullptr)
            return {};
        plugin->prepareToPlay(baseRate, 8192);
        setAmounts(*plugin, 70.0f, 90.0f);
        auto audio = voiceSignal(2, (int) baseRate, baseRate);
        tundra::support::streamThrough(*plugin, audio, nextSize);
        EXPECT_TRUE(isClean(audio));
        return audio;
    }

    static bool sameSamples(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;
        // Compares the bytes, so even 0.0 against -0.0 counts as a difference.
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp(a.getReadPointer(ch), b.getReadPointer(ch),
                            sizeof(float) * (size_t) a.getNumSamples()))
                return false;
        return true;
    }
};

TEST_F(BlockSizes, FixedChangingAndEmptyBlocksGiveTheSameOutput)
{
    const auto reference = render([] { return 512; });
    ASSERT_GT(rms(reference), 0.05f);

    for (const int size : {1, 2, 3, 64, 511, 4096, 8192})
        EXPECT_TRUE(sameSamples(render([size] { return size; }), reference)) << "blocks of " << size;

    // The fixed seed repeats the same sizes on each run; 1 + nextInt(8192) gives 1 to 8192.
    juce::Random sizes(5);
    EXPECT_TRUE(sameSamples(render([&sizes] { return 1 + sizes.nextInt(8192); }), reference))
        << "a size that changes every call";

    // Odd calls return 0 and even ones 300, giving 0, 300, 0, 300.
    int call = 0;
    EXPECT_TRUE(sameSamples(render([&call] { return ++call % 2 == 1 ? 0 : 300; }), reference))
        << "an empty block before every block";
}

TEST(HostCallOrder, MonoAndStereoBetweenPreparations)
{
    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(baseRate, 512);
    setAmounts(*plugin, 50.0f, 100.0f);
    // Switches in both directions and back again, changing the layout only between release and
    // preparation.
    for (const int channels : {2, 1, 2, 1})
    {
        plugin->releaseResources();
        ASSERT_TRUE(tundra::host::useChannels(*plugin, channels));
        plugin->prepareToPlay(baseRate, 512);
        ASSERT_EQ(plugin->getTotalNumInputChannels(), channels);
        expectCleanVoice(*plugin, baseRate, channels);
    }
    expectAmounts(*plugin, 50.0f, 100.0f);
}
} // namespace
