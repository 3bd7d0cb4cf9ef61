#include "hosting/EditorWindow.h"
#include "module/HostedModule.h"
#include "module/ProgramRun.h"

namespace
{
using tundra::test::loadBuiltModule;
using tundra::test::parameterOf;

// The right knob's centre in the editor: its area starts at (462, 154) and is 230 wide.
constexpr int knobX = 462 + 115, knobY = 154 + 115;

class EditorInARealWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = loadBuiltModule();
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, 512);
        window = std::make_unique<tundra::host::EditorWindow>(*plugin, juce::Point<int>(0, 0));
        ASSERT_TRUE(window->isOpen());
        window->settle(800);
    }

    void TearDown() override
    {
        window.reset();
        plugin.reset();
    }

    // Drives the real pointer with xdotool while the message loop keeps running.
    void xdotool(const juce::StringArray& words) const
    {
        std::vector<std::string> command{"xdotool"};
        for (const auto& word : words)
            command.push_back(word.toStdString());
        tundra::test::ProgramRun process(command);
        while (process.running())
            window->settle(10);
        const auto result = process.finish();
        ASSERT_NE(result.exitCode, 127) << "xdotool is not installed";
        ASSERT_EQ(result.exitCode, 0) << result.err;
        window->settle(300);
    }

    float shangtou() const { return parameterOf(*plugin, "Shangtou").getValue() * 100.0f; }

    static juce::String at(int x, int y) { return juce::String(x) + " " + juce::String(y); }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<tundra::host::EditorWindow> window;
};

TEST_F(EditorInARealWindow, OpensAtTheEditorsSize)
{
    EXPECT_EQ(window->screenArea().getWidth(), 780);
    EXPECT_EQ(window->screenArea().getHeight(), 520);
}

// A host on a scaled display announces its scale, and announces another when its window moves to
// a display of another scale: the window takes each size, and the right knob is where the scene
// at that scale shows it.
TEST_F(EditorInARealWindow, FollowsEveryScaleTheHostAnnounces)
{
    for (const auto scale : {1.5f, 2.0f, 1.0f})
    {
        SCOPED_TRACE(scale);
        window->announceScale(scale);
        window->settle(500);
        EXPECT_EQ(window->screenArea().getWidth(), juce::roundToInt(780 * scale));
        EXPECT_EQ(window->screenArea().getHeight(), juce::roundToInt(520 * scale));

        parameterOf(*plugin, "Shangtou").setValueNotifyingHost(0.0f);
        xdotool(juce::StringArray::fromTokens(
            "mousemove " + at(juce::roundToInt(knobX * scale), juce::roundToInt(knobY * scale)) + " click 4",
            false));
        EXPECT_NEAR(shangtou(), 4.0f, 0.051f);
    }
}

TEST_F(EditorInARealWindow, DraggingTheRightKnobUpRaisesShangtou)
{
    xdotool(juce::StringArray::fromTokens("mousemove " + at(knobX, knobY) + " mousedown 1 mousemove " +
                                              at(knobX, knobY - 10) + " mousemove " + at(knobX, knobY - 30) +
                                              " mousemove " + at(knobX, knobY - 44) + " mouseup 1",
                                          false));
    EXPECT_NEAR(shangtou(), 20.0f, 0.051f);

    xdotool(juce::StringArray::fromTokens("mousemove " + at(knobX, knobY) + " click --repeat 2 --delay 60 1",
                                          false));
    EXPECT_NEAR(shangtou(), 0.0f, 1e-6f);

    xdotool(juce::StringArray::fromTokens("mousemove " + at(knobX, knobY) + " click 4", false));
    EXPECT_NEAR(shangtou(), 4.0f, 0.051f);
}
} // namespace
