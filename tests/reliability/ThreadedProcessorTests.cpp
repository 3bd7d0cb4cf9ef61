#include "AudioThread.h"
#include "editor/components/HostedEditor.h"
#include "harness/MessageLoop.h"
#include "harness/StateBlob.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tundra::test::AudioThread;
using tundra::test::runMessageLoop;
using tundra::test::runMessageLoopUntil;

float gridValue(int step)
{
    return 0.5f * (float) (1 + step % 200);
}

void setAmount(tundra::TundraProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

TEST(ThreadedProcessor, AudioRunsWhileTheMessageThreadChangesSavesAndRestores)
{
    tundra::TundraProcessor processor;
    std::vector<juce::MemoryBlock> saved;
    float lastChazi = 0.0f, lastShangtou = 0.0f;
    {
        AudioThread audio(processor);
        const auto end = juce::Time::getMillisecondCounter() + 1000;
        for (int step = 0; juce::Time::getMillisecondCounter() < end; ++step)
        {
            lastChazi = gridValue(step);
            lastShangtou = gridValue(7 * step);
            if (step % 10 == 5)
            {
                const auto blob = tundra::test::makeStateBlob(
                    tundra::test::paramsXml("PARAMS", juce::String(lastChazi), juce::String(lastShangtou)));
                processor.setStateInformation(blob.getData(), (int) blob.getSize());
            }
            else
            {
                setAmount(processor, "chazi", lastChazi);
                setAmount(processor, "shangtou", lastShangtou);
            }
            if (step % 100 == 0)
                processor.getStateInformation(saved.emplace_back());
            if (step % 50 == 0)
                runMessageLoop(1);
        }
        EXPECT_GT(audio.blocks.load(), 0);
        EXPECT_EQ(audio.nonFiniteBlocks.load(), 0);
    }
    EXPECT_FLOAT_EQ(processor.chaziValue->load(), lastChazi);
    EXPECT_FLOAT_EQ(processor.shangtouValue->load(), lastShangtou);

    // Blob k was saved right after step 100 k set its values; neighbours hold other values.
    tundra::TundraProcessor restored;
    for (size_t k = 0; k < saved.size(); ++k)
    {
        restored.setStateInformation(saved[k].getData(), (int) saved[k].getSize());
        ASSERT_FLOAT_EQ(restored.chaziValue->load(), gridValue(100 * (int) k)) << "blob " << k;
        ASSERT_FLOAT_EQ(restored.shangtouValue->load(), gridValue(700 * (int) k)) << "blob " << k;
    }
}

// The stage's timer takes inputPeakDb (exchange with -120) while the audio thread raises it.
TEST(ThreadedProcessor, StageTakesTheInputPeakWhileTheAudioRaisesIt)
{
    tundra::TundraProcessor processor;
    tundra::HostedEditor editor(processor);
    ASSERT_NE(editor.stage(), nullptr);
    {
        AudioThread audio(processor, 0.5f);
        // A steady -6 dBFS peak drives the stage's level to its top. The peak is published while
        // the first block runs, before the audio thread counts it, so both are waited for.
        EXPECT_TRUE(runMessageLoopUntil(
            [&] { return editor.stage()->getAnimation().level > 0.99f && audio.blocks.load() > 0; }));
    }
    editor.stage()->timerCallback();
    EXPECT_EQ(processor.inputPeakDb.load(), -120.0f);
}
} // namespace
