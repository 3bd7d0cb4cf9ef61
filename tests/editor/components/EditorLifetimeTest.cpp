#include "HostedEditor.h"
#include "module/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tundra
{
namespace
{

// Stands in for a host's audio thread: blocks of noise for as long as the test runs.
class AudioThread
{
public:
    explicit AudioThread(TundraProcessor& p) : processor(p)
    {
        processor.prepareToPlay(48000.0, 256);
        thread = std::thread([this] { run(); });
    }
    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    std::atomic<int> blocks{0};

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        juce::Random random(7);
        while (running)
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample(channel, i, random.nextFloat() * 0.5f - 0.25f);
            processor.processBlock(buffer, midi);
            ++blocks;
        }
    }

    TundraProcessor& processor;
    std::atomic<bool> running{true};
    std::thread thread;
};

TEST(EditorLifetime, OpensAndClosesTwoHundredTimesWhileAudioRuns)
{
    TundraProcessor processor;
    AudioThread audio(processor);

    for (int i = 0; i < 200; ++i)
    {
        HostedEditor editor(processor);
        ASSERT_NE(editor.get(), nullptr);
        ASSERT_NE(editor.stage(), nullptr);
        editor.stage()->timerCallback();
        if (i % 20 == 0)
            editor.get()->createComponentSnapshot(editor.get()->getLocalBounds());
    }

    EXPECT_EQ(processor.getActiveEditor(), nullptr);
    EXPECT_GT(audio.blocks.load(), 0);
}

// JUCE's leak detector and assertions report on the error stream, the leaks only when the
// process ends, so the loop above runs again in a child process that exits normally.
TEST(EditorLifetime, LeavesNoLeakAndNoAssertionBehind)
{
#if !JUCE_DEBUG
    GTEST_SKIP() << "JUCE's leak detector and assertions are compiled out of this build";
#else
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    const auto child = test::runCommand(
        {self.toStdString(), "--gtest_filter=EditorLifetime.OpensAndClosesTwoHundredTimesWhileAudioRuns"});
    const juce::String output = child.out + child.err;

    EXPECT_EQ(child.exitCode, 0) << output;
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
    EXPECT_FALSE(output.contains("JUCE Assertion failure")) << output;
    EXPECT_FALSE(output.contains("Leaked objects detected")) << output;
    EXPECT_FALSE(output.contains("Dangling pointer deletion")) << output;
#endif
}

} // namespace
} // namespace tundra
