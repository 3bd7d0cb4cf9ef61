#include "AllocationCounter.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace tundra::test
{
namespace
{

// Runs the given work on a thread of its own, the way a host's audio thread would.
template <typename Work> void onAudioThread(Work&& work)
{
    std::thread thread(std::forward<Work>(work));
    thread.join();
}

TEST(AllocationCounter, CountsOnlyTheArmedThreadWhileArmed)
{
    resetAllocationCount();
    onAudioThread(
        []
        {
            ArmedAllocationScope armed;
            ::operator delete(::operator new(16));
            void* volatile block = std::malloc(16);
            std::free(block);
        });
    EXPECT_EQ(countedAllocations(), 4);
    ::operator delete(::operator new(16));
    EXPECT_EQ(countedAllocations(), 4);
}

struct Configuration
{
    int channels;
    std::vector<ProcessorRig::Settings> schedule;
};

// Every block size from 1 to 4096 in turn, with the settings moving through 0, small, partial
// and full amounts so that ramps run, stop and restart; then both amounts held at full.
TEST(RealtimeSafety, ProcessBlockNeverAllocatesAtAnySettingBlockSizeOrChannelCount)
{
    const std::vector<ProcessorRig::Settings> moving = {{0, 0},  {0.1f, 0},   {100, 100},     {0, 100},
                                                        {55, 0}, {100, 0.1f}, {37.2f, 88.8f}, {0, 0}};
    for (const auto& config :
         {Configuration{2, moving}, Configuration{1, moving}, Configuration{2, {{100, 100}}},
          Configuration{1, {{0, 100}}}, Configuration{2, {{100, 0}}}})
    {
        ProcessorRig rig(config.channels);
        rig.prepare(48000.0);
        const auto voice = voiceLikeSignal(4096, 48000.0, 31);
        std::vector<std::vector<float>> storage((size_t) config.channels, voice);
        std::vector<float*> pointers;
        for (auto& channel : storage)
            pointers.push_back(channel.data());

        resetAllocationCount();
        onAudioThread(
            [&]
            {
                juce::MidiBuffer midi;
                for (int size = 1; size <= 4096; ++size)
                {
                    const auto& s = config.schedule[(size_t) size % config.schedule.size()];
                    rig.setParameters(s.chazi, s.shangtou);
                    juce::AudioBuffer<float> buffer(pointers.data(), config.channels, size);
                    ArmedAllocationScope armed;
                    rig.processor.processBlock(buffer, midi);
                }
            });
        EXPECT_EQ(countedAllocations(), 0) << config.channels << " channels";
    }
}

} // namespace
} // namespace tundra::test
