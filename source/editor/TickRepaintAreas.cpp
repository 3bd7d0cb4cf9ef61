#include "editor/TickRepaintAreas.h"

#include "editor/StageGeometry.h"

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
    juce::RectangleList<int> areas;

    if (!spinner)
        addWithin(areas, spinnerReach(), stageGeometry::spinnerBounds);
    else
        addChangedSpinner(areas, spinnerNow);

    if (!lamps)
        areas.add(stageGeometry::lampBounds);
    else
        addChangedLamps(areas, lampsNow);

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
    addChangedLamps(areas, lampsNow);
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
