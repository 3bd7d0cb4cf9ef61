#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tundra::host
{

// A hosted plug-in's editor in a real top-level window at a fixed screen position, the way a
// DAW shows it. The plug-in draws into its own window embedded in this one. hostScale is the
// scale announced to the plug-in's view (IPlugViewContentScaleSupport), as a DAW on a display at
// 150 % announces 1.5; the window takes the size the view then asks for.
class EditorWindow
{
public:
    EditorWindow(juce::AudioPluginInstance& plugin, juce::Point<int> screenPosition, float hostScale = 1.0f);
    ~EditorWindow();

    bool isOpen() const { return editor != nullptr; }
    // Announces another scale to the open view, as a DAW does when its window moves to a display
    // of another scale.
    void announceScale(float hostScale);
    // The window's area on the screen, in physical pixels.
    juce::Rectangle<int> screenArea() const;
    // Runs the message loop for a while, so the plug-in maps and paints its view.
    void settle(int milliseconds) const;
    juce::Image capture() const;

private:
    juce::AudioPluginInstance& plugin;
    std::unique_ptr<juce::Component> frame;
    juce::AudioProcessorEditor* editor = nullptr;

    JUCE_DECLARE_NON_COPYABLE(EditorWindow)
};

} // namespace tundra::host
