#pragma once

#include "editor/painters/DialArcs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace tundra
{

// A circular knob bound to one parameter. It keeps no value of its own: it reads the
// parameter whenever it needs one and writes through an attachment that brackets every
// change with the host's change gestures.
class BasinKnob : public juce::Component
{
public:
    BasinKnob(juce::RangedAudioParameter& parameter, const juce::String& title, juce::Colour colour);
    ~BasinKnob() override;

    // The parameter's current value in its own units (0..100).
    float getDisplayValue() const;

    // Called on the message thread after every value the attachment reports.
    std::function<void()> onChange;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    void valueReported();

    juce::RangedAudioParameter& parameter;
    juce::Colour knobColour;
    juce::ParameterAttachment attachment;
    DialArcs dialArcs;
    float dragValue = 0.0f;
    juce::Point<float> lastDragPosition;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BasinKnob)
};

} // namespace tundra
