/*
 * Asks the processor what a host asks: which bus layouts it takes, its fixed properties and its
 * latency. The first two tests are plain calls on a new processor. The last one needs a running
 * message loop, because a latency stored in pendingLatencySamples reaches the host only when the
 * processor's timer fires.
 */
#include "harness/MessageLoop.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

juce::AudioProcessor::BusesLayout layoutOf(std::initializer_list<Set> inputs,
                                           std::initializer_list<Set> outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    for (const auto& set : inputs)
        layout.inputBuses.add(set);
    for (const auto& set : outputs)
        layout.outputBuses.add(set);
    return layout;
}

TEST(ProcessorQueries, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    tundra::TundraProcessor processor;
    // A disabled bus and a missing bus are separate cases: the first is in the list with no
    // channels, the second leaves the list empty. Equal sides are not enough either, as the 5.1
    // row shows.
    const std::tuple<const char*, juce::AudioProcessor::BusesLayout, bool> cases[] = {
        {"mono -> mono", layoutOf({Set::mono()}, {Set::mono()}), true},
        {"stereo -> stereo", layoutOf({Set::stereo()}, {Set::stereo()}), true},
        {"mono -> stereo", layoutOf({Set::mono()}, {Set::stereo()}), false},
        {"stereo -> mono", layoutOf({Set::stereo()}, {Set::mono()}), false},
        {"disabled -> stereo", layoutOf({Set::disabled()}, {Set::stereo()}), false},
        {"no input -> stereo", layoutOf({}, {Set::stereo()}), false},
        {"stereo -> no output", layoutOf({Set::stereo()}, {}), false},
        {"5.1 -> 5.1", layoutOf({Set::create5point1()}, {Set::create5point1()}), false},
    };
    for (const auto& [name, layout, accepted] : cases)
        EXPECT_EQ(processor.checkBusesLayoutSupported(layout), accepted) << name;
}

TEST(ProcessorQueries, IdentityProgramsTailAndBuses)
{
    tundra::TundraProcessor processor;
    EXPECT_EQ(processor.getName(), "Quorvane Tundravox");
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_DOUBLE_EQ(processor.getTailLengthSeconds(), 1.5);
    EXPECT_EQ(processor.getLatencySamples(), 0);

    EXPECT_EQ(processor.getNumPrograms(), 1);
    // Selecting a program that does not exist must leave the only one, 0, current; names are also
    // asked for with indices outside the range.
    processor.setCurrentProgram(3);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    for (const int index : {0, 1, -1, 7})
        EXPECT_TRUE(processor.getProgramName(index).isEmpty()) << index;

    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_TRUE(processor.getBus(false, 0)->isEnabledByDefault());
}

// Counts only the notices that carry a latency change, so an unrelated notice cannot upset the
// exact counts in the test below.
class LatencyWatcher : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++latencyChanges;
    }
    int latencyChanges = 0;
};

// The base's timer carries a latency set from any thread to the host on the message thread.
TEST(ProcessorQueries, PendingLatencyReachesTheHostThroughTheTimer)
{
    tundra::TundraProcessor processor;
    LatencyWatcher watcher;
    processor.addListener(&watcher);

    // Runs the message loop until the processor reports the given latency; JUCE calls timers from
    // that loop, so merely waiting would not do.
    const auto reaches = [&processor](int samples)
    { return tundra::test::runMessageLoopUntil([&] { return processor.getLatencySamples() == samples; }); };

    processor.pendingLatencySamples = 64;
    EXPECT_TRUE(reaches(64));
    EXPECT_EQ(watcher.latencyChanges, 1);

    // 0 is a value to deliver like any other, not a mark for nothing pending, so going back to it
    // must give a second notice.
    processor.pendingLatencySamples = 0;
    EXPECT_TRUE(reaches(0));
    EXPECT_EQ(watcher.latencyChanges, 2);

    // The watcher is destroyed before the processor, which was declared first, so it has to leave
    // the listener list while it still exists.
    processor.removeListener(&watcher);
}
} // namespace
