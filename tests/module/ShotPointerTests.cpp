#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// Last: its macros (None, Bool) would spoil the headers above.
#include <X11/Xlib.h>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;
using tundra::test::runProgram;

// The editor's picture at scale 2 (a window of 1560 x 1040 at the screen's origin) with the
// display's pointer placed first.
juce::Image shotWithPointerAt(const tundra::test::ScratchFolder& folder, juce::Point<int> pointer)
{
    const auto moved =
        runCommand({"xdotool", "mousemove", std::to_string(pointer.x), std::to_string(pointer.y)});
    EXPECT_EQ(moved.exitCode, 0) << moved.err;
    const auto file =
        folder.root.getChildFile("at-" + juce::String(pointer.x) + "-" + juce::String(pointer.y) + ".png");
    const auto run = runProgram({"shot", path(file), "--scale", "2", "--chazi", "35", "--shangtou", "80"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return juce::ImageFileFormat::loadFrom(file);
}

int pixelsDiffering(const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return differing;
}

// A picture-making command gives the same picture wherever the pointer lies: over a knob, where
// the editor paints the value box in its hover colour, as far from the window.
TEST(ShotAndThePointer, ThePictureIsTheSameWithThePointerOverEitherKnob)
{
    // Xvfb starts afresh, its pointer back at the centre, whenever its last client leaves: this
    // connection keeps the pointer where xdotool puts it until the program has made its picture.
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> keeper(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(keeper, nullptr);
    const tundra::test::ScratchFolder folder("tundravox-shot-pointer");
    const auto away = shotWithPointerAt(folder, {1900, 1070});
    ASSERT_TRUE(away.isValid());
    ASSERT_EQ(away.getWidth(), 1560);

    // The knobs' centres, (203, 269) and (577, 269) in the scene, at scale 2.
    const std::pair<const char*, juce::Point<int>> places[] = {{"over the left knob", {406, 538}},
                                                               {"over the right knob", {1154, 538}}};
    for (const auto& [where, pointer] : places)
    {
        const auto picture = shotWithPointerAt(folder, pointer);
        ASSERT_TRUE(picture.isValid()) << where;
        ASSERT_EQ(picture.getBounds(), away.getBounds()) << where;
        EXPECT_EQ(pixelsDiffering(picture, away), 0) << "the pointer " << where;
    }
}
} // namespace
