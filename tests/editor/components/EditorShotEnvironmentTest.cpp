#include "HostedEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tundra
{
namespace
{

// getShotConfig reads the environment once per process, so this binary holds only this test
// and sets the variables before anything reads them.
TEST(EditorShotEnvironment, TheHostsEditorTakesScaleAndFrozenSceneFromTheEnvironment)
{
    ASSERT_EQ(setenv("TUNDRA_SHOT", "35,50,0.5,90", 1), 0);
    ASSERT_EQ(setenv("TUNDRA_SHOT_SCALE", "1.25", 1), 0);

    TundraProcessor processor;
    HostedEditor editor(processor);
    ASSERT_NE(editor.get(), nullptr);
    EXPECT_EQ(editor.get()->getWidth(), 975);
    EXPECT_EQ(editor.get()->getHeight(), 650);

    auto* stage = editor.stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->isTimerRunning());
    const auto frozen = stage->getAnimation();
    EXPECT_FLOAT_EQ(frozen.level, 0.5f);
    EXPECT_NEAR(frozen.spinAngle, 1.5707963f, 1.0e-5f);
    EXPECT_FLOAT_EQ(frozen.spinSpeed, 2.825f);
}

} // namespace
} // namespace tundra
