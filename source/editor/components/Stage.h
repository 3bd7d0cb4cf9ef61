#pragma once

#include "editor/components/BasinKnob.h"
#include "editor/painters/Scene.h"
#include "editor/painters/StageAnimation.h"
#include "editor/painters/TickRepaintAreas.h"
#include "shell/ShotConfig.h"
#include "shell/TundraProcessor.h"

namespace tundra
{

// The whole scene on the fixed canvas: owns both knobs, animates lamps and spinner from the
// input level and shangtou, and caches the static layers in an image.
class Stage : public juce::Component, private juce::Timer
{
public:
    // Snapshot mode (shot.enabled) freezes the animation at the configuration's values and starts no timer.
    Stage(TundraProcessor& processor, const ShotConfig& shot);
    ~Stage() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // One animation tick: takes the input peak and shangtou, advances and repaints the
    // animated areas. The timer calls it every 25 ms outside snapshot mode.
    void timerCallback() override;
    using juce::Timer::isTimerRunning;

    const StageAnimation& getAnimation() const noexcept { return animation; }
    // The cached static layers and the pixel scale they were rendered at; null before the first paint.
    const juce::Image& getBackdrop() const noexcept { return backdrop; }
    float getBackdropScale() const noexcept { return backdropScale; }

private:
    void repaintWithin(juce::Rectangle<int> area);
    void repaintWithin(const juce::RectangleList<int>& areas);

    TundraProcessor& processor;
    BasinKnob chaziKnob;
    BasinKnob shangtouKnob;
    juce::Image backdrop;
    scene::SceneCaches sceneCaches;
    float backdropScale = 0.0f;
    StageAnimation animation;
    // The shangtou the lamps are painted with: the value the last tick or knob change read, so
    // that the repaint areas always match what a paint shows.
    float lampShangtouRaw = processor.shangtouValue->load();
    TickRepaintAreas tickAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Stage)
};

} // namespace tundra
