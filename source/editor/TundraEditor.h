/*
 * Declares the plug-in's editor component, which is built on a processor and paints itself.
 */
#pragma once

#include "shell/TundraProcessor.h"

namespace tundra
{

class TundraEditor : public juce::AudioProcessorEditor
{
public:
    explicit TundraEditor(TundraProcessor& processor);
    ~TundraEditor() override;

    void paint(juce::Graphics& g) override;
};

} // namespace tundra
