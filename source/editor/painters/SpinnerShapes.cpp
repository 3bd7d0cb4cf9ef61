/*
 * Builds the spinner body's filled shapes once and derives stroke outlines from them for each new
 * pixel scale asked for. Every shape becomes a BodyPart whose bounds and reach are measured up
 * front, so painting can clip or skip it without walking its path. The filled shapes must exist
 * before any outlines are made, because the petal edges and the outer edge are traced from the
 * stored paths.
 */
#include "editor/painters/SpinnerShapes.h"

#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/StageSpinner.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
constexpr auto r = stageGeometry::spinnerRadius;
const juce::Colour petalInner(0xffe33a7a);
const juce::Colour petalOuter(0xffffb3cf);
constexpr float petalRadius = 0.44f * r;
// Enough scales for both turning directions at a few display scales; the oldest goes first.
constexpr std::size_t maxKeptScales = 16;

// The curves stay inside their control points, so the farthest point bounds the shape.
float reachOf(const juce::Path& path)
{
    auto reach = 0.0f;
    const auto extend = [&reach](float x, float y)
    { reach = juce::jmax(reach, juce::Point<float>(x, y).getDistanceFromOrigin()); };
    for (juce::Path::Iterator i(path); i.next();)
    {
        // A close element brings no point of its own, so its coordinates must not be measured.
        if (i.elementType == juce::Path::Iterator::closePath)
            continue;
        extend(i.x1, i.y1);
        if (i.elementType == juce::Path::Iterator::quadraticTo ||
            i.elementType == juce::Path::Iterator::cubicTo)
            extend(i.x2, i.y2);
        if (i.elementType == juce::Path::Iterator::cubicTo)
            extend(i.x3, i.y3);
    }
    return reach;
}

BodyPart partOf(juce::Path path, juce::FillType fill)
{
    // Both measurements come before the return, which moves the path away.
    const auto bounds = path.getBounds();
    const auto reach = reachOf(path);
    return {std::move(path), bounds, reach, std::move(fill)};
}

BodyPart outlineOf(const juce::Path& path, const juce::PathStrokeType& stroke, float pixelScale,
                   juce::Colour colour)
{
    // What the renderer's strokePath makes before it fills the outline.
    juce::Path outline;
    stroke.createStrokedPath(outline, path, {}, pixelScale);
    return partOf(std::move(outline), colour);
}

BodyPart dotOf(juce::Point<float> centre, float diameter, juce::Colour colour)
{
    juce::Path dot;
    dot.addEllipse(circleAround(centre, diameter));
    return partOf(std::move(dot), colour);
}
} // namespace

SpinnerShapes::SpinnerShapes()
    : outer(partOf(makeScallopedOctagon(r, 0.9f), juce::Colour(0xffd8141a))),
      inner(partOf(makeScallopedOctagon(0.62f * r, 0.94f), palette::leafGreen)),
      centreDot(dotOf({}, 0.16f * r, palette::spinnerYellow))
{
    for (int i = 0; i < 8; ++i)
    {
        const auto theta = ringPetalAngle(i, 8, 0.0f);
        petals[(std::size_t) i] = partOf(makeRingPetal({}, petalRadius, theta),
                                         ringPetalGradient({}, petalRadius, theta, petalInner, petalOuter));
        // Dots sit 45 degrees apart at radius 58.5, so with their own radius of 3.5 they reach 62
        // units; even ones are green, odd ones yellow.
        rimDots[(std::size_t) i] = dotOf(polar({}, (float) i * twoPi / 8.0f, r + 2.5f), 7.0f,
                                         i % 2 == 0 ? palette::leafGreen : palette::spinnerYellow);
    }
}

// The reference points into the outlines vector and holds only until a later call adds or erases
// an entry, so a visitor run by forEachPart must not ask for another scale meanwhile.
const SpinnerShapes::Outlines& SpinnerShapes::outlinesAt(float pixelScale)
{
    for (const auto& kept : outlines)
        if (juce::exactlyEqual(kept.pixelScale, pixelScale)) // a neighbouring value may flatten otherwise
            return kept;

    // Making room first keeps the vector at no more than maxKeptScales entries. New ones are
    // appended, so the front one was made earliest, even if it was used recently.
    if (outlines.size() >= maxKeptScales)
        outlines.erase(outlines.begin());

    Outlines made;
    made.pixelScale = pixelScale;
    made.rim = outlineOf(makeScallopedOctagon(0.86f * r, 0.9f), plainStroke(4.0f), pixelScale,
                         palette::spinnerYellow);
    made.edge = outlineOf(outer.path, plainStroke(1.4f), pixelScale, juce::Colour(0xff8a0a0e));
    for (std::size_t i = 0; i < petals.size(); ++i)
        made.petalEdges[i] =
            outlineOf(petals[i].path, ringPetalEdge, pixelScale, ringPetalEdgeColour(petalInner));
    outlines.push_back(std::move(made));
    return outlines.back();
}

} // namespace tundra
