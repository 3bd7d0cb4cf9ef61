/*
 * Checks how the shot scale reaches the editor: the window grows while the stage keeps its 780 by
 * 520 layout and is enlarged by a transform alone. Sizes, mouse positions and the backdrop are
 * each tested against that rule, with the configuration passed straight to the editor's
 * constructor rather than read from the environment.
 */
#include "editor/components/TundraEditor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tundra
{
namespace
{

// The values follow the order of ShotConfig's fields, with enabled first and scale last.
ShotConfig shotAtScale(float scale)
{
    return {true, 0.0f, 0.0f, 0.0f, 0.0f, scale};
}

// Relies on the stage being the editor's first child.
Stage& stageOf(TundraEditor& editor)
{
    auto* stage = dynamic_cast<Stage*>(editor.getChildComponent(0));
    EXPECT_NE(stage, nullptr);
    return *stage;
}

TEST(EditorWindow, TheWindowIsTheSceneTimesTheShotScaleAndNotResizable)
{
    struct Case
    {
        const char* name;
        ShotConfig shot;
        float scale;
        int width, height;
    };
    // enabled stays false here, so the editor has to ignore the 3 and open at 780 by 520.
    ShotConfig liveWithStrayScale;
    liveWithStrayScale.scale = 3.0f;
    const std::vector<Case> cases{
        {"live", {}, 1.0f, 780, 520},
        {"live ignores a stray scale", liveWithStrayScale, 1.0f, 780, 520},
        {"shot at 1", shotAtScale(1.0f), 1.0f, 780, 520},
        {"shot at 1.25", shotAtScale(1.25f), 1.25f, 975, 650},
        {"shot at 2", shotAtScale(2.0f), 2.0f, 1560, 1040},
        {"shot at 4", shotAtScale(4.0f), 4.0f, 3120, 2080},
    };
    TundraProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TundraEditor editor(processor, c.shot);
        EXPECT_EQ(editor.getWidth(), c.width);
        EXPECT_EQ(editor.getHeight(), c.height);
        EXPECT_FALSE(editor.isResizable());

        auto& stage = stageOf(editor);
        // The stage's own bounds are the same in every case; only its bounds in the parent grow,
        // for example to 975 by 650 at 1.25.
        EXPECT_EQ(stage.getBounds(), juce::Rectangle<int>(0, 0, 780, 520));
        EXPECT_EQ(stage.getTransform(), juce::AffineTransform::scale(c.scale));
        EXPECT_EQ(stage.getBoundsInParent(), juce::Rectangle<int>(0, 0, c.width, c.height));
    }
}

TEST(EditorWindow, AtScaleTwoAClickReachesTheStageAtHalfItsWindowPosition)
{
    TundraProcessor processor;
    TundraEditor editor(processor, shotAtScale(2.0f));
    // getComponentAt finds only visible components, and the editor is not shown in a window here.
    editor.setVisible(true);
    auto& stage = stageOf(editor);

    EXPECT_EQ(stage.getLocalPoint(&editor, juce::Point<int>(400, 600)), juce::Point<int>(200, 300));

    // (200, 300) lies inside the left knob's circle; its corner at (92, 158) does not.
    auto* knob = editor.getComponentAt(400, 600);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getParentComponent(), &stage);
    EXPECT_EQ(knob->getBoundsInParent(), juce::Rectangle<int>(88, 154, 230, 230));
    // Window position (184, 316) is (92, 158) on the stage: inside the knob's square bounds but
    // outside its circle, so the stage itself is hit.
    EXPECT_EQ(editor.getComponentAt(184, 316), &stage);
}

TEST(EditorWindow, TheBackdropFollowsTheShotScaleThroughTheStagesTransform)
{
    TundraProcessor processor;
    TundraEditor editor(processor, shotAtScale(2.0f));
    // The snapshot paints the editor without a window, so the backdrop is read after a paint at
    // scale 2.
    editor.createComponentSnapshot(editor.getLocalBounds());

    const auto& backdrop = stageOf(editor).getBackdrop();
    EXPECT_EQ(backdrop.getWidth(), 1560);
    EXPECT_EQ(backdrop.getHeight(), 1040);
}

} // namespace
} // namespace tundra
