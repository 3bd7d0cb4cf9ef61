/*
 * Returns the filled outline of a stroked dial arc, reusing the last one when nothing about the
 * request has changed. track and value run the same lookup on separate slots, so using both in one
 * paint evicts neither.
 */
#include "editor/painters/DialArcs.h"

#include "editor/painters/PaintKit.h"

namespace tundra
{

const juce::Path& DialArcs::track(juce::Point<float> centre, float radius, float from, float to,
                                  float pixelScale)
{
    return outlineOf(trackArc, centre, radius, from, to, pixelScale);
}

const juce::Path& DialArcs::value(juce::Point<float> centre, float radius, float from, float to,
                                  float pixelScale)
{
    return outlineOf(valueArc, centre, radius, from, to, pixelScale);
}

const juce::Path& DialArcs::outlineOf(Kept& kept, juce::Point<float> centre, float radius, float from,
                                      float to, float pixelScale)
{
    // Any other value may stroke differently, so only the very same arc is reused.
    const auto same = kept.centre == centre && juce::exactlyEqual(kept.radius, radius) &&
                      juce::exactlyEqual(kept.from, from) && juce::exactlyEqual(kept.to, to) &&
                      juce::exactlyEqual(kept.pixelScale, pixelScale);
    // A fresh slot holds zeros, so an all-zero request would match it before anything was stroked;
    // the empty outline gives that case away.
    if (same && !kept.outline.isEmpty())
        return kept.outline;

    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    // This also changes the path that earlier callers of this slot still hold by reference.
    kept = {centre, radius, from, to, pixelScale, {}};
    paintKit::roundedStroke(4.0f).createStrokedPath(kept.outline, arc, {}, pixelScale);
    return kept.outline;
}

} // namespace tundra
