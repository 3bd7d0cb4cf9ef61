#include "hosting/EditorWindow.h"

#include "hosting/XDisplay.h"

namespace tundra::host
{

namespace
{
// Keeps the size of the editor in it, which changes when the plug-in asks for another.
class Frame : public juce::Component
{
public:
    Frame() { setOpaque(true); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
    void childBoundsChanged(juce::Component* child) override
    {
        setSize(child->getWidth(), child->getHeight());
    }
};
} // namespace

EditorWindow::EditorWindow(juce::AudioPluginInstance& hosted, juce::Point<int> screenPosition,
                           float hostScale)
    : plugin(hosted)
{
    editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
        return;
    announceScale(hostScale);

    frame = std::make_unique<Frame>();
    frame->addAndMakeVisible(editor);
    frame->setSize(editor->getWidth(), editor->getHeight());
    frame->setTopLeftPosition(screenPosition);
    frame->addToDesktop(0);
    frame->setVisible(true);
}

void EditorWindow::announceScale(float hostScale)
{
    // JUCE's VST3 hosting hands this on through setContentScaleFactor and asks the view its size.
    editor->setScaleFactor(hostScale);
}

EditorWindow::~EditorWindow()
{
    if (editor != nullptr)
    {
        frame->removeChildComponent(editor);
        delete editor;
    }
    frame.reset();
}

juce::Rectangle<int> EditorWindow::screenArea() const
{
    if (frame == nullptr)
        return {};
    const auto scale = frame->getDesktopScaleFactor();
    return (frame->getScreenBounds().toFloat() * scale).toNearestInt();
}

void EditorWindow::settle(int milliseconds) const
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

juce::Image EditorWindow::capture() const
{
    return captureScreen(screenArea());
}

} // namespace tundra::host
