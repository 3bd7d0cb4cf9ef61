// A tick repaints only where the lamps and the spinner change. These tests paint a run of ticks
// as a window does, only inside the areas the stage asked for, and require the picture after
// every tick to equal a whole repaint of the window at that moment.
#include "RepaintRecorder.h"
#include "editor/components/Stage.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/TickRepaintAreas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace tundra
{
namespace
{

juce::Image windowImage(float scale)
{
    return {juce::Image::ARGB, juce::roundToInt(780.0f * scale), juce::roundToInt(520.0f * scale), true,
            juce::SoftwareImageType()};
}

// Paints the stage and its knobs into the window image through the scale, inside the device
// pixels of some stage areas, or whole.
void paintStage(Stage& stage, juce::Image& window, float scale,
                const std::vector<juce::Rectangle<int>>* areas = nullptr)
{
    juce::Graphics g(window);
    if (areas != nullptr)
    {
        juce::RectangleList<int> pixels;
        for (const auto& area : *areas)
            pixels.add((area.toFloat() * scale).getSmallestIntegerContainer());
        if (!g.reduceClipRegion(pixels))
            return;
    }
    g.addTransform(juce::AffineTransform::scale(scale));
    stage.paintEntireComponent(g, true);
}

// The first differing pixel, if any.
std::optional<juce::Point<int>> firstDifference(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(da.getLinePointer(y), db.getLinePointer(y),
                        (size_t) (a.getWidth() * da.pixelStride)) != 0)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return juce::Point<int>(x, y);
    return std::nullopt;
}

bool insideAnimatedAreas(juce::Rectangle<int> area)
{
    return stageGeometry::spinnerBounds.contains(area) || stageGeometry::lampBounds.contains(area);
}

// One tick of a run: the input peak the tick takes, shangtou set before it, and shangtou set
// after it but before the window paints (a host's automation between a tick and its paint).
struct Step
{
    float peakDb;
    std::optional<float> shangtouBefore, shangtouAfter;
};

// Silence; a loud attack with shangtou at 100 (every lamp lit and flickering, the spinner
// gathering speed: ghosts and speed arcs appear, the angle wraps), shangtou moved while the
// lamps flicker; full level without flicker (the lamps hold still) until shangtou moves between
// a tick and its paint; a faint flicker that changes some lamps' colours and not their
// neighbours'; then a long decay to silence (lamps go out one by one, arcs and ghosts leave).
std::vector<Step> run()
{
    std::vector<Step> steps(6, Step{-120.0f, {}, {}});
    steps.push_back({0.0f, 100.0f, {}});
    for (int i = 0; i < 24; ++i)
        steps.push_back({-12.0f - (float) (i % 5), {}, {}});
    steps.push_back({-18.0f, {}, 35.0f});
    steps.push_back({-18.0f, 60.0f, {}});
    steps.push_back({-6.0f, 0.0f, {}});
    for (int i = 0; i < 6; ++i)
        steps.push_back({-6.0f, {}, i == 3 ? std::optional<float>(50.0f) : std::nullopt});
    steps.push_back({-6.0f, 0.1f, {}});
    for (int i = 0; i < 30; ++i)
        steps.push_back({-6.0f, {}, {}});
    for (int i = 0; i < 40; ++i)
        steps.push_back({-120.0f, {}, i == 20 ? std::optional<float>(0.0f) : std::nullopt});
    return steps;
}

class TickRepaint : public testing::TestWithParam<float>
{
protected:
    TickRepaint()
    {
        stage.setBounds(0, 0, 780, 520);
        stage.setVisible(true);
        stage.setCachedComponentImage(recorder);
    }

    void setShangtou(float value)
    {
        auto& parameter = *processor.apvts.getParameter("shangtou");
        parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    }

    TundraProcessor processor;
    Stage stage{processor, ShotConfig{}};
    RepaintRecorder* recorder = new RepaintRecorder; // owned by the stage
};

TEST_P(TickRepaint, PaintingOnlyTheAreasATickNamesShowsWhatAWholeRepaintShows)
{
    const auto scale = GetParam();
    auto window = windowImage(scale);
    paintStage(stage, window, scale);

    auto tick = 0;
    auto ticksLeavingLampsAlone = 0;
    for (const auto& step : run())
    {
        SCOPED_TRACE("tick " + std::to_string(tick++));
        recorder->areas.clear();
        if (step.shangtouBefore)
            setShangtou(*step.shangtouBefore);
        const auto beforeTick = recorder->areas.size();
        processor.inputPeakDb.store(step.peakDb);
        stage.timerCallback();

        const std::vector<juce::Rectangle<int>> tickAreas(recorder->areas.begin() + (long) beforeTick,
                                                          recorder->areas.end());
        for (const auto& area : tickAreas)
            EXPECT_TRUE(insideAnimatedAreas(area)) << area.toString();
        if (std::none_of(tickAreas.begin(), tickAreas.end(),
                         [](auto area) { return area.intersects(stageGeometry::lampBounds); }))
            ++ticksLeavingLampsAlone;

        if (step.shangtouAfter)
            setShangtou(*step.shangtouAfter);
        paintStage(stage, window, scale, &recorder->areas);

        auto whole = windowImage(scale);
        paintStage(stage, whole, scale);
        const auto difference = firstDifference(window, whole);
        EXPECT_FALSE(difference.has_value()) << "first at " << difference->toString();
        if (difference)
            return;
    }
    // The silent ticks after the first leave the dark lamps alone.
    EXPECT_GE(ticksLeavingLampsAlone, 5);
}

INSTANTIATE_TEST_SUITE_P(Scales, TickRepaint, testing::Values(1.0f, 2.0f));

TEST(TickRepaintAreas, AreasFollowOnlyTheElementsWhoseLookChanged)
{
    const StageAnimation start{0.5f, 1.0f, 2.0f, 0.3f};
    struct Case
    {
        const char* name;
        StageAnimation next;
        float shangtou;
        bool lamps, spinner;
    };
    const std::vector<Case> cases{
        {"nothing moves", start, 0.0f, false, false},
        // A level change too small to change any lamp's colours leaves every lamp as it was.
        {"level by a hair", {0.50001f, 1.0f, 2.0f, 0.3f}, 0.0f, false, false},
        {"flicker without shangtou", {0.5f, 1.0f, 2.0f, 0.75f}, 0.0f, false, false},
        {"flicker with shangtou", start, 80.0f, true, false},
        {"level", {0.6f, 1.0f, 2.0f, 0.3f}, 0.0f, true, false},
        {"turn", {0.5f, 1.04f, 2.0f, 0.3f}, 0.0f, false, true},
        {"speed", {0.5f, 1.0f, 2.1f, 0.3f}, 0.0f, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TickRepaintAreas areas;
        const auto first = areas.next(start, 0.0f);
        EXPECT_TRUE(first.containsRectangle(stageGeometry::lampBounds));
        EXPECT_TRUE(first.intersects(stageGeometry::spinnerBounds));

        const auto changed = areas.next(c.next, c.shangtou);
        EXPECT_EQ(changed.intersects(stageGeometry::lampBounds), c.lamps);
        EXPECT_EQ(changed.intersects(stageGeometry::spinnerBounds), c.spinner);
        // A lamp's glow, never the whole wire; the spinner's reach, never its whole area.
        EXPECT_FALSE(changed.containsRectangle(stageGeometry::lampBounds));
        EXPECT_FALSE(changed.containsRectangle(stageGeometry::spinnerBounds));
    }
}

} // namespace
} // namespace tundra
