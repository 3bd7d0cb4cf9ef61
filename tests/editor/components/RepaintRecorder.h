#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tundra
{

// Records the areas a component asks to have repainted, in its own coordinates.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    std::vector<juce::Rectangle<int>> areas;
    int wholeRepaints = 0;

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++wholeRepaints;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}
};

} // namespace tundra
