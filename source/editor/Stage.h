#pragma once

#include "editor/BasinKnob.h"
#include "editor/SpinnerShapes.h"
#include "shell/ShotConfig.h"
#include "shell/TundraProcessor.h"

namespace tundra
{

// The whole scene on a fixed 780 x 520 canvas: owns both knobs, animates lamps and spinner
// from the input level and shangtou, and caches the static layers in an image.
class Stage : public juce::Component, private juce::Timer
{
public:
    // Snapshot mode (shot.enabled) freezes the animation at the configuration's values and starts no timer.
    Stage(TundraProcessor& processor, const ShotConfig& shot);
    ~Stage() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;

    static juce::Rectangle<int> knobArea(bool right);
    static juce::Rectangle<int> captionArea(bool right);
    static juce::Rectangle<int> spinnerArea();
    static juce::Rectangle<int> lampArea();

    void repaintWithin(juce::Rectangle<int> area);
    float shangtouRaw() const;

    void renderBackdrop(float scale);
    void paintBackdrop(juce::Graphics& g);
    void paintKnobCaption(juce::Graphics& g, bool right);
    void paintLamps(juce::Graphics& g);
    void paintSpinner(juce::Graphics& g);

    TundraProcessor& processor;
    BasinKnob chaziKnob;
    BasinKnob shangtouKnob;
    juce::Image backdrop;
    SpinnerShapes spinnerShapes;
    float backdropScale = 0.0f;
    float level = 0.0f;
    float spinAngle = 0.0f;
    float spinSpeed = 0.0f;
    float flickerClock = 0.0f;

    // The tests drive the tick and read the animation values directly.
    friend struct StageProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Stage)
};

} // namespace tundra
