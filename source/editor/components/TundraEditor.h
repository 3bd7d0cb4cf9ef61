#pragma once

#include "editor/components/Stage.h"
#include "shell/ShotConfig.h"
#include "shell/TundraProcessor.h"

namespace tundra
{

// The plug-in window: a fixed-size frame around the stage, enlarged in snapshot mode.
class TundraEditor : public juce::AudioProcessorEditor
{
public:
    explicit TundraEditor(TundraProcessor& processor);
    TundraEditor(TundraProcessor& processor, const ShotConfig& shot);
    ~TundraEditor() override;

    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;

private:
    Stage stage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TundraEditor)
};

} // namespace tundra
