/*
 * Draws the scene's ornaments as vector shapes with fixed proportions. Three painters work in a
 * local frame: they save the graphics state and add the transform that placement makes from
 * position, angle and scale, and the saved state takes it off again on return. The snowflake
 * instead computes its points in the caller's coordinates. Later calls cover earlier ones, so the
 * order of fills and strokes is part of the shape. Text is only turned into a path here.
 */
#include "editor/painters/ScenePainters.h"

#include "editor/painters/PaintKit.h"

namespace tundra
{

using namespace paintKit;

void drawChiliPepper(juce::Graphics& g, juce::Point<float> position, float angle, float scale)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(placement(position, angle, scale));

    // The flesh runs from the shoulders at y = 6 down to a tip at (8, 56) and back. The cap,
    // spanning y = 0 to 8 and one unit wider on either side, later hides the straight top edge.
    juce::Path body;
    body.startNewSubPath(-6.0f, 6.0f);
    body.cubicTo(-9.0f, 26.0f, -4.0f, 44.0f, 8.0f, 56.0f);
    body.cubicTo(4.0f, 40.0f, 6.0f, 22.0f, 6.0f, 6.0f);
    body.closeSubPath();
    g.setGradientFill(
        linearGradient(juce::Colour(0xffff3b22), {-6.0f, 10.0f}, juce::Colour(0xff9a0c08), {8.0f, 50.0f}));
    g.fillPath(body);
    g.setColour(juce::Colour(0xff6b0705));
    g.strokePath(body, plainStroke(0.9f));

    // The cast picks withAlpha's 0 to 255 overload, since a plain int would be ambiguous with the
    // float one; 153 is 60 % opacity.
    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 153));
    g.drawLine(-3.0f, 14.0f, -3.0f, 30.0f, 1.4f);

    g.setColour(juce::Colour(0xff2f7d2b));
    g.fillRoundedRectangle(-7.0f, 0.0f, 14.0f, 8.0f, 3.0f);
    g.drawLine(0.0f, 0.0f, 2.0f, -9.0f, 2.2f);
}

void drawScallion(juce::Graphics& g, juce::Point<float> position, float angle, float scale)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(placement(position, angle, scale));

    for (int i = 0; i < 3; ++i)
    {
        // o fans the leaves out: -9, 0 and 9 put the upper tip corners at y = -30.4, -16 and -1.6.
        // Near the root it counts only 0.3, so the leaves start out together.
        const auto o = (float) (i - 1) * 9.0f;
        const auto tipX = 205.0f + 6.0f * (float) i;
        juce::Path leaf;
        leaf.startNewSubPath(96.0f, -4.0f);
        leaf.cubicTo(130.0f, 0.3f * o - 6.0f, 170.0f, o - 10.0f, tipX, 1.6f * o - 16.0f);
        leaf.lineTo(tipX, 1.6f * o - 10.0f);
        leaf.cubicTo(170.0f, o - 2.0f, 130.0f, 0.3f * o + 3.0f, 96.0f, 4.0f);
        leaf.closeSubPath();
        g.setGradientFill(linearGradient(juce::Colour(0xff5faa50), {96.0f, 0.0f}, juce::Colour(0xff327b24),
                                         {210.0f, 0.0f}));
        g.fillPath(leaf);
        g.setColour(juce::Colour(0xff27601c));
        g.strokePath(leaf, plainStroke(0.9f));
    }

    // Drawn after the leaves so that its end at x = 104 covers their roots, which start at x = 96.
    juce::Path stalk;
    stalk.addRoundedRectangle(0.0f, -7.0f, 104.0f, 14.0f, 7.0f);
    g.setGradientFill(
        linearGradient(juce::Colours::white, {0.0f, -7.0f}, juce::Colour(0xffd9e6c6), {0.0f, 7.0f}));
    g.fillPath(stalk);
    g.setGradientFill(
        linearGradient(juce::Colour(0x00ffffff), {60.0f, 0.0f}, juce::Colour(0xff9ccb6a), {104.0f, 0.0f}));
    g.fillPath(stalk);
    g.setColour(juce::Colour(0xff7d9361));
    g.strokePath(stalk, plainStroke(1.0f));

    g.setColour(juce::Colour(0xffb8c6a2));
    for (const auto y : {-3.0f, 0.5f, 3.5f})
        g.drawLine(8.0f, y, 70.0f, y, 0.6f);

    g.setColour(juce::Colour(0xffcbb79a));
    // Six root hairs start between y = -4 and 4 and spread to between -8 and 9; i % 3 varies their
    // ends between x = -9, -12 and -15.
    for (int i = 0; i < 6; ++i)
        g.drawLine(1.0f, 1.6f * (float) i - 4.0f, -9.0f - 3.0f * (float) (i % 3), 3.4f * (float) i - 8.0f,
                   0.9f);
}

void drawSnowflake(juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour)
{
    const auto s = size;
    juce::Path flake;
    // All arms and twigs go into one path that is stroked once, so a translucent colour does not
    // build up where they meet.
    for (int k = 0; k < 6; ++k)
    {
        const auto a = (float) k * juce::MathConstants<float>::twoPi / 6.0f;
        flake.startNewSubPath(centre);
        flake.lineTo(polar(centre, a, s));
        for (const auto w : {0.45f, 0.72f})
        {
            const auto armPoint = polar(centre, a, w * s);
            const auto branch = (1.1f - 0.5f * w) * 0.26f * s;
            for (const auto side : {-0.8f, 0.8f})
            {
                flake.startNewSubPath(armPoint);
                flake.lineTo(polar(armPoint, a + side, branch));
            }
        }
    }
    g.setColour(colour);
    g.strokePath(flake, roundedStroke(0.11f * s));
}

void drawCandiedHawthorns(juce::Graphics& g, juce::Point<float> position, float angle, float scale)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(placement(position, angle, scale));

    const juce::Rectangle<float> stick(-2.2f, -6.0f, 4.4f, 118.0f);
    g.setColour(juce::Colour(0xffc99a5b));
    g.fillRoundedRectangle(stick, 2.0f);
    g.setColour(juce::Colour(0xff8d6534));
    g.drawRoundedRectangle(stick, 2.0f, 0.8f);

    // From the bottom berry up, so each upper berry overlaps the one below.
    for (int index = 3; index >= 0; --index)
    {
        const auto t = 8.0f + 22.0f * (float) index;
        // Radii shrink from 12.5 at the top to 11.3 at index 3. Centres are 22 apart, less than
        // two neighbouring radii together, such as 11.3 + 11.7 = 23, so the berries overlap.
        const auto v = 12.5f - 0.4f * (float) index;
        const juce::Point<float> centre(0.0f, t);

        g.setColour(juce::Colours::black.withAlpha((juce::uint8) 46));
        fillDisc(g, {1.5f, t + 2.0f}, 2.0f * v);
        g.setGradientFill(radialGradient(juce::Colour(0xffff5a3d), {-0.35f * v, t - 0.4f * v},
                                         juce::Colour(0xff98100f), {v, t + v}));
        fillDisc(g, centre, 2.0f * v);
        g.setColour(juce::Colour(0xff6e0b0b));
        g.drawEllipse(circleAround(centre, 2.0f * v), 1.0f);
        g.setColour(juce::Colours::white.withAlpha((juce::uint8) 217));
        g.fillEllipse(juce::Rectangle<float>(0.55f * v, 0.32f * v).withCentre({-0.38f * v, t - 0.48f * v}));
        g.setColour(juce::Colours::white.withAlpha((juce::uint8) 89));
        g.drawEllipse(circleAround({-0.5f, t - 0.5f}, 1.7f * v), 0.9f);
        g.setColour(juce::Colour(0xff3d2a10));
        fillDisc(g, {0.45f * v, t + 0.15f * v}, 2.6f);
    }

    juce::Path drip;
    drip.startNewSubPath(-9.0f, 84.0f);
    drip.quadraticTo(-10.0f, 92.0f, -7.0f, 95.0f);
    g.setColour(juce::Colour(0xffffb08a).withAlpha((juce::uint8) 204));
    g.strokePath(drip, roundedStroke(2.0f));
}

// x is the left end and baselineY the baseline of a single unwrapped line; empty text gives an
// empty path.
juce::Path textOutlinePath(const juce::String& text, const juce::Font& font, float x, float baselineY)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, x, baselineY);
    juce::Path outline;
    glyphs.createPath(outline);
    return outline;
}

} // namespace tundra
