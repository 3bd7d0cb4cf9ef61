/*
 * Checks how the stage's animation advances from tick to tick, and which areas and images the
 * stage renews as a result. The first tests run the animation values alone against hand-computed
 * numbers. Later ones call the stage's timer callback directly and compare its values with the
 * same calculation, or read the repaint requests from a recorder installed as the stage's cached
 * image. The recorder counts whole repaints separately, and a fixture fails if one is left over at
 * its end, so steps that cause one must reset the count.
 */
#include "RepaintRecorder.h"
#include "editor/components/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tundra
{
namespace
{

// A fresh animation after one tick with this peak and shangtou.
StageAnimation afterOneTick(float peakDb, float shangtouRaw)
{
    StageAnimation animation;
    animation.advance(peakDb, shangtouRaw);
    return animation;
}

TEST(StageAnimation, TheFirstTickRisesAtOnceToThePeaksLevel)
{
    struct Case
    {
        float peakDb, level;
    };
    // The level is the peak's place between -54 and -6 dB, held within 0 to 1: for -30 it is (-30
    // + 54) / 48 = 0.5.
    const std::vector<Case> cases{{-120.0f, 0.0f}, {-60.0f, 0.0f}, {-54.0f, 0.0f}, {-30.0f, 0.5f},
                                  {-18.0f, 0.75f}, {-6.0f, 1.0f},  {0.0f, 1.0f},   {6.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(afterOneTick(c.peakDb, 0.0f).level, c.level) << c.peakDb;
}

TEST(StageAnimation, SilenceLetsTheLevelFallAndTheSpinnerSettleAtItsIdleSpeed)
{
    StageAnimation animation;
    // A rise is immediate, but in silence each tick keeps 88 percent of the level: 1, 0.88,
    // 0.7744, 0.681472.
    for (const auto& [peakDb, level] : {std::pair{0.0f, 1.0f}, std::pair{-120.0f, 0.88f},
                                        std::pair{-120.0f, 0.7744f}, std::pair{-120.0f, 0.681472f}})
    {
        animation.advance(peakDb, 0.0f);
        EXPECT_FLOAT_EQ(animation.level, level);
    }

    // Long enough for both the level and the speed to come to rest within the tolerances below.
    for (int i = 0; i < 400; ++i)
        animation.advance(-120.0f, 0.0f);
    const auto settled = animation;
    EXPECT_NEAR(settled.level, 0.0f, 1.0e-6f);
    EXPECT_NEAR(settled.spinSpeed, 0.2f, 1.0e-5f);

    animation.advance(-120.0f, 0.0f);
    // The angle may have wrapped during this tick, which makes the difference negative; one full
    // turn restores the distance moved.
    auto turned = animation.spinAngle - settled.spinAngle;
    if (turned < 0.0f)
        turned += 6.2831855f;
    // A tick turns the spinner by 0.2 of its speed, so the idle speed of 0.2 gives 0.04.
    EXPECT_NEAR(turned, 0.04f, 1.0e-5f);
    EXPECT_NEAR(animation.flickerClock - settled.flickerClock, 0.45f, 1.0e-3f);
}

TEST(StageAnimation, SpinSpeedMovesFifteenPercentTowardsAGoalSetByLevelAndShangtou)
{
    struct Case
    {
        float shangtou, speedAfterOneTick;
    };
    // At full level the goal is ((s / 100) * 1.6 + 0.25 + 0.04) * 5.
    const std::vector<Case> cases{{100.0f, 1.4175f}, {50.0f, 0.8175f}, {0.0f, 0.2175f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shangtou);
        const auto after = afterOneTick(0.0f, c.shangtou);
        EXPECT_FLOAT_EQ(after.spinSpeed, c.speedAfterOneTick);
        EXPECT_FLOAT_EQ(after.spinAngle, c.speedAfterOneTick * 0.2f);
        EXPECT_FLOAT_EQ(after.flickerClock, 0.45f);
    }

    auto second = afterOneTick(0.0f, 100.0f);
    second.advance(0.0f, 100.0f);
    // The remaining distance is 9.45 - 1.4175 = 8.0325, and 15 percent of it adds 1.204875. The
    // angle then gains 0.2 of this new speed, 0.524475, on top of the first tick's 0.2835, so the
    // speed has to be updated before the angle.
    EXPECT_FLOAT_EQ(second.spinSpeed, 2.622375f);
    EXPECT_FLOAT_EQ(second.spinAngle, 0.807975f);
    EXPECT_FLOAT_EQ(second.flickerClock, 0.9f);
}

TEST(StageAnimation, TheAngleWrapsOnceWhenItPassesTwoPi)
{
    struct Case
    {
        float before, after;
    };
    // In silence with level 0 a speed of 1 eases to 0.88 first, so the angle moves 0.176.
    const std::vector<Case> cases{
        {6.0f, 6.176f}, {6.1f, 6.276f}, {6.11f, 0.0028145f}, {6.2f, 0.0928145f}, {12.0f, 5.8928145f}};
    for (const auto& c : cases)
    {
        StageAnimation animation{0.0f, c.before, 1.0f, 0.0f};
        animation.advance(-120.0f, 0.0f);
        EXPECT_NEAR(animation.spinAngle, c.after, 1.0e-5f) << c.before;
    }
}

class StageTicks : public testing::Test
{
protected:
    StageTicks() { stage.setBounds(0, 0, 780, 520); }

    void setShangtou(float value)
    {
        auto& parameter = *processor.apvts.getParameter("shangtou");
        parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    }

    TundraProcessor processor;
    Stage stage{processor, ShotConfig{}};
};

// The tick takes the highest peak since the last one, leaving -120 for the audio thread to raise.
TEST_F(StageTicks, ATickTakesThePeakAndReadsShangtouFromTheProcessor)
{
    for (const auto& [peakDb, shangtou] : {std::pair{-30.0f, 100.0f}, std::pair{-6.0f, 37.5f}})
    {
        SCOPED_TRACE(peakDb);
        setShangtou(shangtou);
        // A new stage starts from zero like the animation in afterOneTick; the fixture's own stage
        // would carry its state from one pair to the next.
        Stage fresh(processor, ShotConfig{});
        processor.inputPeakDb.store(peakDb);
        fresh.timerCallback();
        const auto expected = afterOneTick(peakDb, shangtou);
        // Exact equality is intended: the stage must arrive at the same floats as the bare
        // animation given the same inputs.
        EXPECT_EQ(fresh.getAnimation().level, expected.level);
        EXPECT_EQ(fresh.getAnimation().spinSpeed, expected.spinSpeed);
        EXPECT_EQ(fresh.getAnimation().spinAngle, expected.spinAngle);
        // The tick has to put the floor value back, or an old peak would hold the level up on
        // later ticks.
        EXPECT_EQ(processor.inputPeakDb.load(), -120.0f);
    }
}

TEST(StageSnapshot, AShotFreezesTheAnimationAndStartsNoTimer)
{
    struct Case
    {
        const char* name;
        ShotConfig shot;
        StageAnimation expected;
        bool timer;
    };
    // A shot takes its angle in degrees and does not wrap it: 720 becomes 12.566371. The speed is
    // the goal itself, not 15 percent of the way to it. At level 0.5 and shangtou 50 that is ((0.8
    // + 0.25) * 0.5 + 0.04) * 5 = 2.825, and in silence 0.2 remains.
    const std::vector<Case> cases{
        {"live", {}, {0.0f, 0.0f, 0.0f, 0.0f}, true},
        {"half level", {true, 10.0f, 50.0f, 0.5f, 90.0f, 1.0f}, {0.5f, 1.5707963f, 2.825f, 0.0f}, false},
        {"full, two turns", {true, 0.0f, 100.0f, 1.0f, 720.0f, 2.0f}, {1.0f, 12.566371f, 9.45f, 0.0f}, false},
        {"silent", {true, 0.0f, 100.0f, 0.0f, -45.0f, 1.0f}, {0.0f, -0.78539819f, 0.2f, 0.0f}, false},
    };
    TundraProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stage stage(processor, c.shot);
        const auto frozen = stage.getAnimation();
        EXPECT_FLOAT_EQ(frozen.level, c.expected.level);
        EXPECT_NEAR(frozen.spinAngle, c.expected.spinAngle, 1.0e-5f);
        EXPECT_FLOAT_EQ(frozen.spinSpeed, c.expected.spinSpeed);
        EXPECT_EQ(frozen.flickerClock, 0.0f);
        EXPECT_EQ(stage.isTimerRunning(), c.timer);
    }
}

class StageRepaints : public StageTicks
{
protected:
    StageRepaints()
    {
        stage.setVisible(true);
        stage.setCachedComponentImage(recorder);
        // Showing the stage and installing the image can each ask for a whole repaint, which is
        // not what these tests measure.
        recorder->wholeRepaints = 0;
    }
    // Runs before the base fixture destroys the stage, so the recorder is still alive here.
    ~StageRepaints() override { EXPECT_EQ(recorder->wholeRepaints, 0); }

    RepaintRecorder* recorder = new RepaintRecorder; // owned by the stage
};

TEST_F(StageRepaints, ATickRepaintsOnlyTheSpinnerAndTheLamps)
{
    // Knowing nothing of the screen yet, the first tick repaints all that the spinner, its arcs
    // and its shadow can reach, which stays clear of the knobs, and the lamps' area.
    using Areas = std::vector<juce::Rectangle<int>>;
    stage.timerCallback();
    // The spinner's area spans x from 320 to 460, between the knob areas that end at 318 and begin
    // at 462.
    EXPECT_EQ(recorder->areas, (Areas{{320, 185, 140, 161}, {420, 40, 320, 70}}));

    // Areas are clipped to the stage, and one that falls outside is skipped; after a resize the
    // stage repaints them as at first.
    stage.setSize(400, 300);
    recorder->areas.clear();
    // Resizing repaints the whole stage, so the count is cleared again to keep the check in the
    // destructor meaningful.
    recorder->wholeRepaints = 0;
    stage.timerCallback();
    // The spinner's area is cut at x = 400 and y = 300, leaving 80 by 115. The lamps' area starts
    // at x = 420, so nothing of it remains.
    EXPECT_EQ(recorder->areas, (Areas{{320, 185, 80, 115}}));
}

TEST_F(StageRepaints, AKnobChangeRepaintsThatKnobAndTheCaptionUnderIt)
{
    using Areas = std::vector<juce::Rectangle<int>>;
    struct Case
    {
        const char* id;
        Areas expected;
    };
    // The caption's area starts at y = 380, four pixels above the knob's lower edge at 384, so the
    // two requests overlap.
    const std::vector<Case> cases{
        {"chazi", {{88, 154, 230, 230}, {88, 380, 230, 80}}},
        {"shangtou", {{462, 154, 230, 230}, {462, 380, 230, 80}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        recorder->areas.clear();
        processor.apvts.getParameter(c.id)->setValueNotifyingHost(0.35f);
        EXPECT_EQ(recorder->areas, c.expected);
    }
}

TEST_F(StageTicks, TheBackdropIsRenderedAtThePhysicalScaleAndRebuiltOnlyWhenItChanges)
{
    struct Step
    {
        float scale;
        bool rebuilt;
        int width, height;
    };
    // A change of scale as small as 0.0005 keeps the existing image, while 1.5 needs a new one of
    // 780 * 1.5 by 520 * 1.5 pixels.
    const std::vector<Step> steps{{1.0f, true, 780, 520},   {1.0005f, false, 780, 520},
                                  {1.0f, false, 780, 520},  {1.5f, true, 1170, 780},
                                  {1.5f, false, 1170, 780}, {1.0f, true, 780, 520}};
    juce::Image previous;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.scale);
        stage.createComponentSnapshot(stage.getLocalBounds(), true, s.scale);
        const auto& backdrop = stage.getBackdrop();
        // Images compare by the pixel data they share, not by content. Holding the previous image
        // keeps its data alive, so a rebuilt one is certain to differ.
        EXPECT_EQ(backdrop != previous, s.rebuilt);
        EXPECT_EQ(backdrop.getWidth(), s.width);
        EXPECT_EQ(backdrop.getHeight(), s.height);
        // Checked after a rebuild only, because at 1.0005 the stage still holds an image made for
        // 1.0.
        if (s.rebuilt)
        {
            EXPECT_FLOAT_EQ(stage.getBackdropScale(), s.scale);
        }
        previous = backdrop;
    }
}

} // namespace
} // namespace tundra
