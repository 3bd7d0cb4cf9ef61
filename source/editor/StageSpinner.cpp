#include "editor/DrawingHelpers.h"
#include "editor/PaintKit.h"
#include "editor/StageGeometry.h"
#include "editor/StageLayers.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
// Holds the spinner with its rim dots and strokes at any angle.
const juce::Rectangle<int> ghostBounds(324, 184, 132, 132);

// The spinner in its own frame, origin at its centre.
void paintSpinnerBody(juce::Graphics& g)
{
    constexpr auto r = stageGeometry::spinnerRadius;
    const auto outline = makeScallopedOctagon(r, 0.9f);
    g.setColour(juce::Colour(0xffd8141a));
    g.fillPath(outline);
    g.setColour(juce::Colour(0xffffd23a));
    g.strokePath(makeScallopedOctagon(0.86f * r, 0.9f), plainStroke(4.0f));
    g.setColour(juce::Colour(0xff17904f));
    g.fillPath(makeScallopedOctagon(0.62f * r, 0.94f));
    g.setColour(juce::Colour(0xff8a0a0e));
    g.strokePath(outline, plainStroke(1.4f));

    drawPetalRing(g, {}, 0.44f * r, 8, 0.0f, juce::Colour(0xffe33a7a), juce::Colour(0xffffb3cf), false);
    g.setColour(juce::Colour(0xffffd23a));
    fillDisc(g, {}, 0.16f * r);

    for (int j = 0; j < 8; ++j)
    {
        g.setColour(juce::Colour(j % 2 == 0 ? 0xff17904f : 0xffffd23a));
        fillDisc(g, polar({}, (float) j * twoPi / 8.0f, r + 2.5f), 7.0f);
    }
}

void paintShadow(juce::Graphics& g, float spinSpeed)
{
    const auto h = juce::jlimit(0.0f, 1.0f, spinSpeed * 0.25f);
    const auto w = (0.4f * h + 1.7f) * stageGeometry::spinnerRadius;
    g.setColour(juce::Colours::black.withAlpha(0.16f - 0.06f * h));
    g.fillEllipse(393.0f - w / 2.0f, 326.48f, w, 19.04f);
}

void paintSpeedArcs(juce::Graphics& g, float spinAngle, float spinSpeed)
{
    if (!(spinSpeed > 1.2f))
        return;
    const auto c = stageGeometry::spinnerCentre;
    g.setColour(juce::Colour(0xff1d3461).withAlpha(juce::jlimit(0.0f, 0.5f, (spinSpeed - 1.2f) * 0.18f)));
    for (int j = 0; j < 3; ++j)
    {
        const auto from = spinAngle + 2.09f * (float) j;
        juce::Path arc;
        arc.addCentredArc(c.x, c.y, 68.0f, 62.56f, 0.0f, from, from + 0.8f, true);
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

void paintSpinnerLayer(juce::Graphics& g, float spinAngle, float spinSpeed)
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
        g.addTransform(juce::AffineTransform(std::cos(a), -std::sin(a), c.x, squash * std::sin(a),
                                             squash * std::cos(a), c.y));
        paintSpinnerBody(g);
        if (ghost)
            g.endTransparencyLayer();
    }

    paintSpeedArcs(g, spinAngle, spinSpeed);
}

} // namespace tundra
