/*
 * Draws flowers and leaves from paths and discs, and supplies the font and the repeatable random
 * numbers used with them. A peony is three petal rings painted from the largest to the smallest,
 * each petal made by the shape, gradient and edge functions here. Petals and leaves are built
 * pointing straight up from the origin, then rotated and moved, so their angles run clockwise from
 * up. The caller owns the random state: the same seed and the same order of calls give the same
 * numbers.
 */
#include "editor/painters/DrawingHelpers.h"

#include "editor/painters/EmbeddedTypeface.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr auto uiTypefaceName = "Microsoft YaHei";
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
} // namespace

juce::Font uiFont(float height, bool bold)
{
    // The font list does not change while the editor runs, so it is looked at once.
    static const bool installed = isSystemTypefaceInstalled(uiTypefaceName);
    if (!installed)
        return standInFont(height, bold);
    return juce::Font(juce::FontOptions(uiTypefaceName, height, bold ? juce::Font::bold : juce::Font::plain));
}

float randomUnit(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and the factor is 2 to the power -24, so the result runs
    // from 0 to just below 1. A state of 0 steps to 1013904223, whose top bits are 3960563, giving
    // about 0.236.
    return (float) (state >> 8) * 5.96046448e-08f;
}

// Advances the state by one step per call, so an added or removed call shifts all later values.
float randomRange(std::uint32_t& state, float lo, float hi)
{
    const auto u = randomUnit(state);
    return u * (hi - lo) + lo;
}

// size is the diameter of one petal, not of the blossom: at size 8 the petal centres lie 4.4 out
// and the flower reaches 8.4 from its centre.
void drawBlossom(juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour)
{
    g.setColour(colour);
    for (int i = 0; i < 5; ++i)
    {
        const auto theta = (float) i * twoPi / 5.0f;
        fillDisc(g, centre + juce::Point<float>(std::cos(theta), std::sin(theta)) * (0.55f * size), size);
    }
    g.setColour(juce::Colour(0xfff2b62e));
    fillDisc(g, centre, 0.55f * size);
}

float ringPetalAngle(int index, int count, float rotation)
{
    return (float) index * twoPi / (float) count + rotation;
}

juce::Path makeRingPetal(juce::Point<float> centre, float radius, float theta)
{
    const auto r = radius;
    const auto w = 0.62f * r;
    juce::Path petal;
    // Negative y points outwards here. The petal starts a tenth of the radius out, and the curve
    // between its two tips at -r dips to -0.93 r, which makes the notch.
    petal.startNewSubPath(0.0f, -0.1f * r);
    petal.cubicTo(-0.9f * w, -0.25f * r, -1.05f * w, -0.92f * r, -0.35f * w, -r);
    petal.quadraticTo(0.0f, -0.86f * r, 0.35f * w, -r);
    petal.cubicTo(1.05f * w, -0.92f * r, 0.9f * w, -0.25f * r, 0.0f, -0.1f * r);
    petal.closeSubPath();
    // The rotation must come before the move, or the petal would swing about the origin instead of
    // the ring's centre.
    petal.applyTransform(juce::AffineTransform::rotation(theta).translated(centre));
    return petal;
}

juce::ColourGradient ringPetalGradient(juce::Point<float> centre, float radius, float theta,
                                       juce::Colour inner, juce::Colour outer)
{
    // The gradient is centred on the ring, so theta only picks the rim point that fixes its
    // radius; the colours are the same in every direction.
    return radialGradient(inner, centre, outer, polar(centre, theta, radius));
}

juce::Colour ringPetalEdgeColour(juce::Colour inner)
{
    return inner.darker(0.5f).withAlpha((juce::uint8) 140);
}

void drawPetalRing(juce::Graphics& g, juce::Point<float> centre, float radius, int count, float rotation,
                   juce::Colour inner, juce::Colour outer, bool highlight)
{
    const auto r = radius;
    const auto w = 0.62f * r;
    // Each petal is filled and edged before the next one starts, so where petals overlap the later
    // one covers its neighbour's edge.
    for (int i = 0; i < count; ++i)
    {
        const auto theta = ringPetalAngle(i, count, rotation);
        const auto petal = makeRingPetal(centre, r, theta);
        g.setGradientFill(ringPetalGradient(centre, r, theta, inner, outer));
        g.fillPath(petal);
        g.setColour(ringPetalEdgeColour(inner));
        g.strokePath(petal, ringPetalEdge);

        if (highlight)
        {
            juce::Path crease;
            crease.startNewSubPath(-0.45f * w, -0.55f * r);
            crease.quadraticTo(0.0f, -0.78f * r, 0.4f * w, -0.62f * r);
            crease.applyTransform(juce::AffineTransform::rotation(theta).translated(centre));
            g.setColour(juce::Colours::white.withAlpha((juce::uint8) 178));
            g.strokePath(crease, roundedStroke(1.6f));
        }
    }
}

void drawLeaf(juce::Graphics& g, juce::Point<float> base, float angle, float length, juce::Colour colour)
{
    const auto l = length;
    const auto w = 0.36f * l;
    const auto toBase = juce::AffineTransform::rotation(angle).translated(base);

    juce::Path leaf;
    leaf.startNewSubPath(0.0f, 0.0f);
    leaf.cubicTo(w, -0.25f * l, 0.8f * w, -0.8f * l, 0.0f, -l);
    leaf.cubicTo(-0.9f * w, -0.75f * l, -w, -0.25f * l, 0.0f, 0.0f);
    leaf.closeSubPath();
    leaf.applyTransform(toBase);

    g.setGradientFill(
        linearGradient(colour.brighter(0.25f), base, colour.darker(0.35f), polar(base, angle, l)));
    g.fillPath(leaf);
    g.setColour(colour.darker(0.6f).withAlpha((juce::uint8) 178));
    g.strokePath(leaf, plainStroke(1.2f));

    juce::Path midrib;
    midrib.startNewSubPath(0.0f, -0.05f * l);
    midrib.quadraticTo(0.05f * l, -0.5f * l, 0.0f, -0.88f * l);
    midrib.applyTransform(toBase);
    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 140));
    g.strokePath(midrib, roundedStroke(1.4f));
}

void drawPeony(juce::Graphics& g, juce::Point<float> centre, float radius, float rotation, bool blue)
{
    const auto r = radius;
    g.setColour(juce::Colours::black.withAlpha((juce::uint8) 46));
    // fillDisc takes a diameter, so 2 r gives the shadow the outer ring's radius.
    fillDisc(g, centre + juce::Point<float>(2.5f, 3.5f), 2.0f * r);

    const auto base = juce::Colour(0xff3b78c9);
    const auto a = blue ? base.darker(0.3f) : juce::Colour(0xffd23b78);
    const auto b = blue ? base.brighter(0.4f) : juce::Colour(0xfff27aa8);
    const auto c = blue ? juce::Colour(0xffcfe2fb) : juce::Colour(0xfffcc3d6);
    drawPetalRing(g, centre, r, 8, rotation, a, b, true);
    drawPetalRing(g, centre, 0.68f * r, 7, rotation + 0.3f, b, c, true);
    drawPetalRing(g, centre, 0.4f * r, 6, rotation + 0.65f, a.brighter(0.2f), b, false);

    g.setColour(palette::flowerHeart);
    fillDisc(g, centre, 0.3f * r);

    // Seeded from the position, so a peony keeps its stamens on every paint.
    auto state = (std::uint32_t)(std::int64_t)(centre.y * 7.0f + centre.x * 13.0f);
    g.setColour(juce::Colour(0xffb5521b));
    for (int i = 0; i < 7; ++i)
    {
        // Angle and distance are drawn in separate statements, which fixes their order. The
        // farthest stamen ends at 0.11 r + 0.025 r = 0.135 r, inside the heart's 0.15 r.
        const auto angle = randomRange(state, 0.0f, twoPi);
        const auto distance = randomRange(state, 0.0f, 0.11f * r);
        fillDisc(g, centre + juce::Point<float>(std::cos(angle), std::sin(angle)) * distance, 0.05f * r);
    }
}

} // namespace tundra
