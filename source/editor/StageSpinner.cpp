#include "editor/PaintKit.h"
#include "editor/Palette.h"
#include "editor/SpinnerShapes.h"
#include "editor/StageGeometry.h"
#include "editor/StageLayers.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
// Holds the spinner with its rim dots (62 units out, 57.7 after the squash) and their
// antialiased edges at any angle; the layer image is this size, so it is kept tight.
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

void paintShadow(juce::Graphics& g, float spinSpeed)
{
    const auto h = juce::jlimit(0.0f, 1.0f, spinSpeed * 0.25f);
    const auto w = (0.4f * h + 1.7f) * stageGeometry::spinnerRadius;
    const juce::Rectangle<float> shadow(393.0f - w / 2.0f, 326.48f, w, 19.04f);
    const juce::Graphics::ScopedSaveState state(g);
    if (!clipAround(g, shadow))
        return;
    g.setColour(juce::Colours::black.withAlpha(0.16f - 0.06f * h));
    g.fillEllipse(shadow);
}

void paintSpeedArcs(juce::Graphics& g, float spinAngle, float spinSpeed)
{
    if (!(spinSpeed > 1.2f))
        return;
    const auto c = stageGeometry::spinnerCentre;
    g.setColour(palette::ink.withAlpha(juce::jlimit(0.0f, 0.5f, (spinSpeed - 1.2f) * 0.18f)));
    for (int j = 0; j < 3; ++j)
    {
        const auto from = spinAngle + 2.09f * (float) j;
        juce::Path arc;
        arc.addCentredArc(c.x, c.y, 68.0f, 62.56f, 0.0f, from, from + 0.8f, true);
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

void paintSpinnerLayer(juce::Graphics& g, SpinnerShapes& shapes, float spinAngle, float spinSpeed)
{
    // A single-rectangle clip keeps every fill below on the renderer's fast path.
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::spinnerBounds))
        return;
    paintShadow(g, spinSpeed);

    // The oldest ghost first, the spinner itself last.
    const auto trail = juce::jlimit(0, 3, (int) (spinSpeed * 0.9f));
    for (int k = trail; k >= 0; --k)
    {
        const auto a = spinAngle - 0.16f * (float) k;
        const auto c = stageGeometry::spinnerCentre;
        const auto squash = stageGeometry::spinnerSquash;
        const juce::Graphics::ScopedSaveState state(g);
        const auto ghost = k > 0;
        if (ghost)
        {
            // A layer fades the whole ghost: a plain opacity would be undone by the body's own
            // colours. Clipping to the spinner first keeps the layer image small.
            g.reduceClipRegion(ghostBounds);
            g.beginTransparencyLayer(0.22f / (float) k);
        }
        paintSpinnerBody(g, shapes,
                         juce::AffineTransform(std::cos(a), -std::sin(a), c.x, squash * std::sin(a),
                                               squash * std::cos(a), c.y),
                         ghost);
        if (ghost)
            g.endTransparencyLayer();
    }

    paintSpeedArcs(g, spinAngle, spinSpeed);
}

} // namespace tundra
