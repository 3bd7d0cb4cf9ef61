#include "editor/painters/StageSpinner.h"

#include "editor/painters/AnimatedLooks.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/SpinnerShapes.h"
#include "editor/painters/StageGeometry.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
// Holds the spinner with its rim dots (62 units out, 57.7 after the squash) and their
// antialiased edges at any angle; the layer image is this size, so it is kept tight. A repaint
// of the body covers all of it, so a ghost's layer has the same origin in every repaint.
const juce::Rectangle<int> ghostBounds(326, 190, 128, 120);
// The spinner's outer octagon is drawn opaque after every ghost and covers the disc of radius
// 0.95 cos(pi / 8) R = 49.1 about the centre whole, so a ghost's parts within this reach, with
// their antialiased edges at any scale from 0.5 up, would be painted over: they are left out.
constexpr float hiddenReach = 40.0f;

// The renderer's pixel scale under a transform, which its strokes are made to.
float pixelScaleUnder(juce::Graphics& g, const juce::AffineTransform& transform)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(transform);
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

// The spinner in its own frame, placed by toScene. Each part is filled inside a clip around it;
// the transform goes to the fill, so the clip stays axis-aligned in scene units.
void paintSpinnerBody(juce::Graphics& g, SpinnerShapes& shapes, const juce::AffineTransform& toScene,
                      bool ghost)
{
    shapes.forEachPart(pixelScaleUnder(g, toScene),
                       [&](const BodyPart& part)
                       {
                           if (ghost && part.reach < hiddenReach)
                               return;
                           const juce::Graphics::ScopedSaveState state(g);
                           if (!clipAround(g, part.bounds.transformedBy(toScene)))
                               return;
                           auto fill = part.fill;
                           fill.transform = toScene;
                           g.setFillType(fill);
                           g.fillPath(part.path, toScene);
                       });
}

void paintShadow(juce::Graphics& g, const SpinnerLook& look)
{
    const juce::Graphics::ScopedSaveState state(g);
    if (!clipAround(g, look.shadow))
        return;
    g.setColour(look.shadowColour);
    g.fillEllipse(look.shadow);
}

juce::Path speedArc(float angle, int j)
{
    const auto c = stageGeometry::spinnerCentre;
    const auto from = angle + 2.09f * (float) j;
    juce::Path arc;
    arc.addCentredArc(c.x, c.y, 68.0f, 62.56f, 0.0f, from, from + 0.8f, true);
    return arc;
}

juce::AffineTransform bodyTransform(float angle)
{
    const auto c = stageGeometry::spinnerCentre;
    const auto squash = stageGeometry::spinnerSquash;
    return {std::cos(angle), -std::sin(angle), c.x, squash * std::sin(angle), squash * std::cos(angle), c.y};
}

// The ghosts trail the spinner, each 0.16 radians further back.
float ghostAngle(const SpinnerLook& look, int k)
{
    return look.angle - 0.16f * (float) k;
}

void paintSpeedArcs(juce::Graphics& g, const SpinnerLook& look)
{
    if (look.arcColour.isTransparent())
        return;
    g.setColour(look.arcColour);
    for (int j = 0; j < 3; ++j)
    {
        const auto arc = speedArc(look.angle, j);
        // The round ends reach half the width past the path.
        const juce::Graphics::ScopedSaveState state(g);
        if (clipAround(g, arc.getBounds().expanded(1.0f)))
            g.strokePath(arc, roundedStroke(2.0f));
    }
}
} // namespace

juce::Path makeScallopedOctagon(float radius, float pinch)
{
    const auto vertex = [radius](int i) { return polar({}, (float) i * twoPi / 8.0f, radius); };
    juce::Path octagon;
    octagon.startNewSubPath(vertex(0));
    for (int i = 0; i < 8; ++i)
    {
        // The last edge ends exactly on the first vertex.
        const auto next = vertex((i + 1) % 8);
        octagon.quadraticTo((vertex(i) + next) * 0.5f * pinch, next);
    }
    octagon.closeSubPath();
    return octagon;
}

SpinnerLook spinnerLook(float spinAngle, float spinSpeed)
{
    SpinnerLook look;
    look.angle = spinAngle;
    look.trail = juce::jlimit(0, 3, (int) (spinSpeed * 0.9f));
    const auto h = juce::jlimit(0.0f, 1.0f, spinSpeed * 0.25f);
    const auto w = (0.4f * h + 1.7f) * stageGeometry::spinnerRadius;
    look.shadow = {393.0f - w / 2.0f, 326.48f, w, 19.04f};
    look.shadowColour = juce::Colours::black.withAlpha(0.16f - 0.06f * h);
    if (spinSpeed > 1.2f)
        look.arcColour = palette::ink.withAlpha(juce::jlimit(0.0f, 0.5f, (spinSpeed - 1.2f) * 0.18f));
    return look;
}

juce::Rectangle<float> spinnerBodyArea()
{
    return ghostBounds.toFloat();
}

std::array<juce::Rectangle<float>, 3> speedArcAreas(const SpinnerLook& look)
{
    std::array<juce::Rectangle<float>, 3> areas;
    if (!look.arcColour.isTransparent())
        for (int j = 0; j < 3; ++j)
            areas[(std::size_t) j] = speedArc(look.angle, j).getBounds().expanded(1.0f);
    return areas;
}

juce::Rectangle<int> spinnerCoveredArea()
{
    // The rectangle inside the squashed disc that the octagon covers (hiddenReach's note), two
    // units in from it for the antialiased edge and the flattening of its curves.
    const auto c = stageGeometry::spinnerCentre;
    const auto covered =
        0.95f * std::cos(juce::MathConstants<float>::pi / 8.0f) * stageGeometry::spinnerRadius;
    const auto half = covered / juce::MathConstants<float>::sqrt2;
    return juce::Rectangle<float>(2.0f * (half - 2.0f), 2.0f * (stageGeometry::spinnerSquash * half - 2.0f))
        .withCentre(c)
        .getLargestIntegerWithin();
}

juce::Rectangle<float> spinnerReach()
{
    const auto c = stageGeometry::spinnerCentre;
    // The arcs' ellipse with half the stroke, and the widest shadow (at full speed).
    const auto arcs = juce::Rectangle<float>(2.0f * 69.0f, 2.0f * 63.56f).withCentre(c);
    return spinnerBodyArea().getUnion(arcs).getUnion(spinnerLook(0.0f, 4.0f).shadow);
}

void paintSpinnerLayer(juce::Graphics& g, SpinnerShapes& shapes, float spinAngle, float spinSpeed)
{
    // A single-rectangle clip keeps every fill below on the renderer's fast path.
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::spinnerBounds))
        return;
    const auto look = spinnerLook(spinAngle, spinSpeed);
    paintShadow(g, look);

    // The oldest ghost first, the spinner itself last.
    for (int k = look.trail; k >= 0; --k)
    {
        const juce::Graphics::ScopedSaveState state(g);
        const auto ghost = k > 0;
        if (ghost)
        {
            // A layer fades the whole ghost: a plain opacity would be undone by the body's own
            // colours. Clipping to the spinner first keeps the layer image small.
            g.reduceClipRegion(ghostBounds);
            g.beginTransparencyLayer(0.22f / (float) k);
        }
        paintSpinnerBody(g, shapes, bodyTransform(ghostAngle(look, k)), ghost);
        if (ghost)
            g.endTransparencyLayer();
    }

    paintSpeedArcs(g, look);
}

} // namespace tundra
