#include "HostedAudio.h"
#include "harness/MessageLoop.h"
#include "harness/StateBlob.h"
#include "module/PlainHosted.h"

#include <atomic>
#include <thread>

namespace
{
using namespace Steinberg;
using tundra::host::plain::AudioBlock;
using PlainHostThreads = tundra::test::PlainHosted;

bool outputsFinite(AudioBlock& block)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.numSamples(); ++i)
            if (!std::isfinite(block.output(0, channel)[i]))
                return false;
    return true;
}

std::pair<float, float> amountsIn(const std::vector<std::uint8_t>& componentState)
{
    return tundra::test::amountsInComponentState(componentState.data(), componentState.size());
}

// Some hosts save and restore the plug-in on a worker thread while its audio thread runs, and set
// and read parameters from yet another (a control surface's, a script's). Through the bare VST3
// interfaces, for a second: the audio stays finite and inside what the host handed over, with the
// host's own automation on shangtou; every state saved meanwhile holds values on the parameters'
// grid; and once the threads are done, a state loaded is what the plug-in holds and the controller
// reports.
TEST_F(PlainHostThreads, StateAndParametersFromOtherThreadsWhileProcessRuns)
{
    ASSERT_EQ(plugin->start(), kResultOk);
    const auto chazi = idOf("Chazi"), shangtou = idOf("Shangtou");
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0}, badBlocks{0}, saves{0}, badSaves{0}, loads{0}, badLoads{0}, badReadings{0};

    std::thread audio(
        [&]
        {
            AudioBlock block(256);
            for (int n = 0; running; ++n)
            {
                tundra::test::fillVoice(block, n * block.numSamples());
                block.changesIn().clear();
                if (n % 4 == 0)
                    block.changesIn().add(shangtou, n % block.numSamples(), (n % 101) / 100.0);
                if (plugin->processor().process(block.data) != kResultOk || !outputsFinite(block) ||
                    !block.trapsUntouched())
                    ++badBlocks;
                ++blocks;
            }
        });
    std::thread states(
        [&]
        {
            for (int n = 0; running; ++n)
            {
                const auto saved = plugin->state();
                const auto [savedChazi, savedShangtou] = saved ? amountsIn(*saved) : std::pair{-1.0f, -1.0f};
                const auto onGrid = [](float value) {
                    return value >= 0 && value <= 100 &&
                           std::abs(value * 10 - std::round(value * 10)) < 1e-3f;
                };
                badSaves += !onGrid(savedChazi) || !onGrid(savedShangtou);
                ++saves;
                const auto loaded = saved && n % 2 == 0
                                        ? *saved
                                        : tundra::test::componentStateAt(juce::String(n % 1001 / 10.0), "50");
                badLoads += plugin->setState(loaded) != kResultOk;
                ++loads;
            }
        });
    std::thread parameters(
        [&]
        {
            for (int n = 0; running; ++n)
            {
                plugin->controller().setParamNormalized(chazi, (n % 1001) / 1000.0);
                const auto shown = plugin->controller().getParamNormalized(shangtou);
                badReadings += !(shown >= 0 && shown <= 1);
                std::this_thread::yield();
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    running = false;
    for (auto* thread : {&audio, &states, &parameters})
        thread->join();

    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(badBlocks.load(), 0) << "of " << blocks.load() << " blocks";
    EXPECT_GT(saves.load(), 0);
    EXPECT_EQ(badSaves.load(), 0) << "of " << saves.load() << " states saved";
    EXPECT_EQ(badLoads.load(), 0) << "of " << loads.load() << " states loaded";
    EXPECT_EQ(badReadings.load(), 0);

    // Restarts left pending by the threads' loads may still arrive; the controller ends at the last.
    ASSERT_EQ(plugin->setState(tundra::test::componentStateAt("12.5", "60")), kResultOk);
    EXPECT_EQ(amountsIn(plugin->state().value_or(std::vector<std::uint8_t>{})), std::pair(12.5f, 60.0f));
    EXPECT_TRUE(tundra::test::runMessageLoopUntil(
        [&]
        {
            return std::abs(plugin->controller().getParamNormalized(chazi) - 0.125) < 1e-6 &&
                   std::abs(plugin->controller().getParamNormalized(shangtou) - 0.6) < 1e-6;
        }))
        << "the controller reports " << plugin->controller().getParamNormalized(chazi) << " and "
        << plugin->controller().getParamNormalized(shangtou);
}

} // namespace
