/*
 * Two tests work an editor on the test thread while an AudioThread drives the same processor. The
 * first opens and closes the editor over and over. The second lets HostAutomation move both
 * parameters from a further thread, then compares the knobs with the last values sent and with the
 * picture a newly opened editor draws. Both finish by checking that no audio block came out
 * non-finite.
 */
#include "AudioThread.h"
#include "editor/components/HostedEditor.h"
#include "harness/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using tundra::test::AudioThread;
using tundra::test::runMessageLoop;

TEST(EditorUnderLoad, ThousandOpenCloseCyclesWhileAudioRuns)
{
    tundra::TundraProcessor processor;
    AudioThread audio(processor);
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        tundra::HostedEditor editor(processor);
        ASSERT_NE(editor.stage(), nullptr);
        // Called directly, so that each cycle gets a timer tick however briefly its editor lives.
        editor.stage()->timerCallback();
        if (cycle % 100 == 0)
            editor.get()->createComponentSnapshot(editor.get()->getLocalBounds());
        if (cycle % 10 == 0)
            runMessageLoop(1);
    }
    runMessageLoop(50);
    EXPECT_EQ(processor.getActiveEditor(), nullptr);
    // Without this, the zero expected below would also hold if no block had run.
    EXPECT_GT(audio.blocks.load(), 0);
    EXPECT_EQ(audio.nonFiniteBlocks.load(), 0);
}

class HostAutomation
{
public:
    // Sets both parameters once a millisecond, as a host plays automation, from its own thread.
    HostAutomation(tundra::TundraProcessor& processor, int steps)
        : thread(
              [&processor, steps, this]
              {
                  auto& chazi = *processor.apvts.getParameter("chazi");
                  auto& shangtou = *processor.apvts.getParameter("shangtou");
                  auto next = std::chrono::steady_clock::now();
                  for (int step = 1; step <= steps; ++step)
                  {
                      chazi.setValueNotifyingHost((float) (step % 1000) / 1000.0f);
                      shangtou.setValueNotifyingHost((float) ((7 * step) % 1000) / 1000.0f);
                      // Advancing a fixed schedule keeps the time spent in the setters from adding
                      // up; a late step does not sleep and so catches up.
                      next += std::chrono::milliseconds(1);
                      std::this_thread::sleep_until(next);
                  }
                  done = true;
              })
    {
    }
    ~HostAutomation() { thread.join(); }

    // Declared before the thread, so that it is initialised before the lambda can write to it.
    std::atomic<bool> done{false};

private:
    std::thread thread;
};

juce::Image knobPicture(const tundra::HostedEditor& editor, int index)
{
    auto* knob = editor.stage()->getChildComponent(index);
    return knob->createComponentSnapshot(knob->getLocalBounds());
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    // Equal bounds come first because the loops run over a's size and must stay inside b.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

TEST(EditorUnderLoad, KnobsShowTheLastValuesOfOneKilohertzAutomation)
{
    constexpr int steps = 1900; // ends at 90 and 30
    tundra::TundraProcessor processor;
    AudioThread audio(processor);
    juce::Image shown[2];
    {
        tundra::HostedEditor editor(processor);
        ASSERT_NE(editor.stage(), nullptr);
        {
            HostAutomation automation(processor, steps);
            while (!automation.done)
                runMessageLoop(5);
        }
        // done only says that the last values were sent; editor updates may still be waiting for
        // the message loop.
        runMessageLoop(100);

        auto* chaziKnob = dynamic_cast<tundra::BasinKnob*>(editor.stage()->getChildComponent(0));
        auto* shangtouKnob = dynamic_cast<tundra::BasinKnob*>(editor.stage()->getChildComponent(1));
        ASSERT_NE(chaziKnob, nullptr);
        ASSERT_NE(shangtouKnob, nullptr);
        // The last step sends 1900 % 1000 = 900, or 0.9, shown as 90; shangtou gets 13300 % 1000 =
        // 300, shown as 30.
        EXPECT_NEAR(chaziKnob->getDisplayValue(), (float) (steps % 1000) / 10.0f, 1e-3f);
        EXPECT_NEAR(shangtouKnob->getDisplayValue(), (float) ((7 * steps) % 1000) / 10.0f, 1e-3f);
        shown[0] = knobPicture(editor, 0);
        shown[1] = knobPicture(editor, 1);
    }

    // A freshly opened editor draws the same values from scratch.
    tundra::HostedEditor fresh(processor);
    EXPECT_TRUE(samePixels(shown[0], knobPicture(fresh, 0)));
    EXPECT_TRUE(samePixels(shown[1], knobPicture(fresh, 1)));
    EXPECT_EQ(audio.nonFiniteBlocks.load(), 0);
}
} // namespace
