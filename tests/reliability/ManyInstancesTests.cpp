/*
 * Runs many plug-in instances on several audio threads while the test thread, acting as the host,
 * automates them and saves their states. AudioWorkers owns the threads: its constructor starts
 * them and its destructor stops and joins them, so its scope marks the loaded phase. The saved
 * states are examined only after that, by loading each into a separate instance. Saves must hold
 * automation values, which is why the default 0 is kept out of the automation.
 */
#include "HostedAudio.h"
#include "harness/MessageLoop.h"

#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
using namespace tundra::test;

constexpr int instanceCount = 16;
constexpr int threadCount = 8;
constexpr int blockSize = 256;
constexpr double rate = 48000.0;

// TUNDRA_STRESS_SECONDS shortens or lengthens the run; 10 s unless told.
int stressSeconds()
{
    // Text that is not a number reads as 0, so it gives a run of 1 s, as does 0 itself.
    return juce::jmax(1,
                      juce::SystemStats::getEnvironmentVariable("TUNDRA_STRESS_SECONDS", "10").getIntValue());
}

// Automation values: multiples of 0.5 in 0.5..100, never the default 0.
float automationValue(int step)
{
    return 0.5f + 0.5f * (float) (step % 200);
}

bool isAutomationValue(float value)
{
    // Doubling puts the 0.5 grid on whole numbers: 12.5 becomes 25 and passes, 12.3 becomes 24.6
    // and fails. NaN fails the range comparisons.
    return value >= 0.5f && value <= 100.0f && std::abs(value * 2.0f - std::round(value * 2.0f)) < 1e-3f;
}

// Each thread plays its two instances in turn, like a host's audio worker, and counts blocks
// that come out with NaN, infinite or subnormal samples.
class AudioWorkers
{
public:
    explicit AudioWorkers(std::vector<std::unique_ptr<juce::AudioPluginInstance>>& plugins)
    {
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([this, &plugins, t] { play(plugins, t); });
    }

    ~AudioWorkers()
    {
        // Must come before the joins, since play loops until it sees this.
        running = false;
        for (auto& thread : threads)
            thread.join();
    }

    std::array<std::atomic<int>, instanceCount> blocks{};
    std::atomic<int> uncleanBlocks{0};

private:
    void play(std::vector<std::unique_ptr<juce::AudioPluginInstance>>& plugins, int t)
    {
        const auto voice = voiceSignal(2, (int) rate, rate);
        juce::AudioBuffer<float> block(2, blockSize);
        juce::MidiBuffer midi;
        // Wrapping at 48000 - 256 = 47744 keeps a whole block readable from any position. After
        // 47616 comes 47872 % 47744 = 128, so the next pass cuts the voice at other places.
        for (int position = 0; running;
             position = (position + blockSize) % (voice.getNumSamples() - blockSize))
            for (int index = t; index < instanceCount; index += threadCount)
            {
                // processBlock writes its output over the block, so each instance needs the input
                // copied in again.
                for (int ch = 0; ch < 2; ++ch)
                    block.copyFrom(ch, 0, voice, ch, position, blockSize);
                plugins[(size_t) index]->processBlock(block, midi);
                if (!isClean(block))
                    ++uncleanBlocks;
                ++blocks[(size_t) index];
            }
    }

    // Declared before the threads and so initialised before any of them can read it.
    std::atomic<bool> running{true};
    std::vector<std::thread> threads;
};

TEST(ManyInstances, SixteenOnEightThreadsWhileTheHostAutomatesAndSaves)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    for (int i = 0; i < instanceCount; ++i)
    {
        plugins.push_back(loadBuiltModule(rate, blockSize));
        ASSERT_NE(plugins.back(), nullptr);
        plugins.back()->prepareToPlay(rate, blockSize);
        // Replaces the default 0 before anything is saved; a state still holding 0 would fail
        // isAutomationValue later.
        setAmounts(*plugins.back(), automationValue(i), automationValue(i + 7));
    }

    std::vector<juce::MemoryBlock> saved;
    {
        AudioWorkers workers(plugins);
        const auto end = juce::Time::getMillisecondCounter() + 1000u * (juce::uint32) stressSeconds();
        for (int step = 0; juce::Time::getMillisecondCounter() < end; ++step)
        {
            for (int i = 0; i < instanceCount; ++i)
            {
                tundra::host::setParameterValue(parameterOf(*plugins[(size_t) i], "Chazi"),
                                                automationValue(step + i));
                tundra::host::setParameterValue(parameterOf(*plugins[(size_t) i], "Shangtou"),
                                                automationValue(3 * step + i));
            }
            // Saves go round the instances: step 40 saves instance 2, and step 340 gives 17 % 16,
            // instance 1.
            if (step % 20 == 0)
                plugins[(size_t) (step / 20) % instanceCount]->getStateInformation(saved.emplace_back());
            runMessageLoop(1);
        }

        EXPECT_EQ(workers.uncleanBlocks.load(), 0);
        RecordProperty("blocksOfFirstInstance", workers.blocks[0].load());
        RecordProperty("savedStates", (int) saved.size());
        for (int i = 0; i < instanceCount; ++i)
            EXPECT_GT(workers.blocks[(size_t) i].load(), 10) << "instance " << i;
    }

    auto checker = loadBuiltModule(rate, blockSize);
    ASSERT_NE(checker, nullptr);
    juce::MemoryBlock untouched;
    checker->getStateInformation(untouched);
    // Keeps the loop below from passing on few or no states; the eleventh save comes at step 200.
    ASSERT_GT(saved.size(), 10u);
    for (size_t k = 0; k < saved.size(); ++k)
    {
        const auto amounts = amountsIn(saved[k]);
        ASSERT_TRUE(isAutomationValue(amounts.first) && isAutomationValue(amounts.second))
            << "blob " << k << " holds " << amounts.first << ", " << amounts.second;

        // Going back to the defaults first means that a load which changes nothing shows up as 0,
        // 0 instead of passing on values left by the previous blob.
        checker->setStateInformation(untouched.getData(), (int) untouched.getSize());
        ASSERT_EQ(savedAmounts(*checker), std::make_pair(0.0f, 0.0f));
        checker->setStateInformation(saved[k].getData(), (int) saved[k].getSize());
        ASSERT_EQ(savedAmounts(*checker), amounts) << "blob " << k;
    }
}
} // namespace
