#include "editor/painters/TickRepaintAreas.h"

#include "editor/painters/StageGeometry.h"

namespace tundra
{

namespace
{
// Scene units around each element's area, for the antialiased edge at any pixel scale.
constexpr float edgeMargin = 1.0f;

void addWithin(juce::RectangleList<int>& areas, juce::Rectangle<float> area, juce::Rectangle<int> layer)
{
    const auto pixels = area.expanded(edgeMargin).getSmallestIntegerContainer().getIntersection(layer);
    if (!pixels.isEmpty())
        areas.add(pixels);
}

// One rectangle a layer: every fill then meets a clip of one rectangle, which the renderer
// handles far faster than the pieces that overlapping areas make.
void addBounds(juce::RectangleList<int>& areas, const juce::RectangleList<int>& layer)
{
    if (!layer.isEmpty())
        areas.add(layer.getBounds());
}

bool sameBody(const SpinnerLook& a, const SpinnerLook& b)
{
    return juce::exactlyEqual(a.angle, b.angle) && a.trail == b.trail;
}

bool sameArcs(const SpinnerLook& a, const SpinnerLook& b)
{
    return a.arcColour == b.arcColour &&
           (a.arcColour.isTransparent() || juce::exactlyEqual(a.angle, b.angle));
}

bool sameShadow(const SpinnerLook& a, const SpinnerLook& b)
{
    return a.shadow == b.shadow && a.shadowColour == b.shadowColour;
}
} // namespace

juce::RectangleList<int> TickRepaintAreas::next(const StageAnimation& animation, float shangtouRaw)
{
    const auto lampsNow = lampLooks(animation.level, shangtouRaw, animation.flickerClock);
    const auto spinnerNow = spinnerLook(animation.spinAngle, animation.spinSpeed);
    juce::RectangleList<int> spinnerAreas, lampAreas;

    if (!spinner)
        addWithin(spinnerAreas, spinnerReach(), stageGeometry::spinnerBounds);
    else
        addChangedSpinner(spinnerAreas, spinnerNow);

    if (!lamps)
        lampAreas.add(stageGeometry::lampBounds);
    else
        addChangedLamps(lampAreas, lampsNow);

    juce::RectangleList<int> areas;
    addBounds(areas, spinnerAreas);
    addBounds(areas, lampAreas);

    lamps = lampsNow;
    spinner = spinnerNow;
    return areas;
}

juce::RectangleList<int> TickRepaintAreas::afterShangtouChange(const StageAnimation& animation,
                                                               float shangtouRaw)
{
    juce::RectangleList<int> areas;
    // Unknown lamps are repainted whole by the next tick.
    if (!lamps)
        return areas;
    const auto lampsNow = lampLooks(animation.level, shangtouRaw, animation.flickerClock);
    juce::RectangleList<int> lampAreas;
    addChangedLamps(lampAreas, lampsNow);
    addBounds(areas, lampAreas);
    lamps = lampsNow;
    return areas;
}

void TickRepaintAreas::addChangedSpinner(juce::RectangleList<int>& areas, const SpinnerLook& now) const
{
    // The shadow lies below the body and the arcs, which change together: each repainted
    // element is wholly inside the areas.
    const auto layer = stageGeometry::spinnerBounds;
    const auto& last = *spinner;
    if (!sameShadow(last, now))
        for (const auto* look : {&last, &now})
            addWithin(areas, look->shadow, layer);
    if (!sameBody(last, now))
        addWithin(areas, spinnerBodyArea(), layer);
    if (!sameArcs(last, now))
        for (const auto* look : {&last, &now})
            for (const auto& arc : speedArcAreas(*look))
                if (!arc.isEmpty())
                    addWithin(areas, arc, layer);
}

void TickRepaintAreas::addChangedLamps(juce::RectangleList<int>& areas, const LampLooks& now) const
{
    // A lamp's glow reaches under its neighbours' on both sides; the one on its right would be
    // cut by the right edge of its area.
    auto repaintNext = false;
    for (std::size_t i = 0; i < now.size(); ++i)
    {
        const auto& last = (*lamps)[i];
        const auto repaint = last != now[i] || (repaintNext && !last.glow.isTransparent());
        if (repaint)
            addWithin(areas, lampGlowArea((int) i), stageGeometry::lampBounds);
        repaintNext = repaint;
    }
}

} // namespace tundra
