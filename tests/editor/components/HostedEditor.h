#pragma once

#include "editor/components/Stage.h"

#include <memory>

namespace tundra
{

// The processor's editor, opened and closed the way a plug-in wrapper does it.
class HostedEditor
{
public:
    explicit HostedEditor(juce::AudioProcessor& p) : processor(p), editor(p.createEditorIfNeeded()) {}
    ~HostedEditor() { processor.editorBeingDeleted(editor.get()); }

    juce::AudioProcessorEditor* get() const { return editor.get(); }
    Stage* stage() const { return editor ? dynamic_cast<Stage*>(editor->getChildComponent(0)) : nullptr; }

private:
    juce::AudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

} // namespace tundra
