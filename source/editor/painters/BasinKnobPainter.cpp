/*
 * Paints a whole knob from the outside in: ticks, track and scale labels, then the shaded basin,
 * the turning flower and pointer, a gloss and the value box. paintBasinKnob derives nested radii
 * from the width and hands them to the helpers as a Dial. The normalised value sets the lit ticks,
 * the value arc and the rotation, while the display value is used for the text alone. Several
 * parts are skipped when the clip misses them, so a small repaint costs less.
 */
#include "editor/painters/BasinKnobPainter.h"

#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/UiText.h"

namespace tundra
{

using namespace paintKit;

namespace
{
constexpr float startAngle = -2.3561945f;

float angleOf(float t)
{
    return t * 4.712389f - 2.3561945f;
}

juce::Path arcPath(juce::Point<float> c, float radius, float from, float to)
{
    juce::Path arc;
    arc.addCentredArc(c.x, c.y, radius, radius, 0.0f, from, to, true);
    return arc;
}

struct Dial
{
    juce::Point<float> c;
    float dialRadius, bodyRadius, faceRadius;
};

void paintDial(juce::Graphics& g, DialArcs& arcs, const Dial& d, float v)
{
    const auto dialR = d.dialRadius;
    // Steps of 5 % give 21 ticks; every fifth is longer and thicker, at 0, 25, 50, 75 and 100 %.
    for (int i = 0; i <= 20; ++i)
    {
        const auto t = (float) i / 20.0f;
        const auto a = angleOf(t);
        const auto major = i % 5 == 0;
        const auto inner = polar(d.c, a, major ? dialR - 9.0f : dialR - 5.0f);
        const auto outer = polar(d.c, a, major ? dialR + 2.0f : dialR);
        // The margin of 2 covers half the widest stroke, 1.3, which the bare end points leave out.
        if (!isVisible(g, juce::Rectangle<float>(inner, outer).expanded(2.0f)))
            continue;
        // The small tolerance keeps rounding from leaving the tick at the value itself dark. At v
        // = 0.5 ticks 0 to 10 light up; at 0 none does, not even the first.
        g.setColour(v > 0.0f && t <= v + 0.0001f ? palette::knobHighlight
                                                 : palette::ink.withAlpha((juce::uint8) 140));
        g.drawLine({inner, outer}, major ? 2.6f : 1.6f);
    }

    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    g.setColour(palette::ink.withAlpha((juce::uint8) 38));
    g.fillPath(arcs.track(d.c, dialR + 7.0f, startAngle, -startAngle, pixelScale));
    if (v > 0.0f)
    {
        g.setColour(palette::knobHighlight);
        g.fillPath(arcs.value(d.c, dialR + 7.0f, startAngle, angleOf(v), pixelScale));
    }

    g.setColour(palette::ink.withAlpha((juce::uint8) 191));
    g.setFont(uiFont(12.0f, true));
    // The sweep is symmetric about the top, so -startAngle is also the angle of the value 1.
    for (const auto& [text, angle] :
         {std::pair{uiText::scaleLow, startAngle}, std::pair{uiText::scaleHigh, -startAngle}})
    {
        const auto box = juce::Rectangle<float>(34.0f, 16.0f)
                             .withCentre(polar(d.c, angle, dialR + 15.0f) + juce::Point<float>(0.0f, 6.0f));
        if (isVisible(g, box))
            g.drawText(uiText::utf8(text), box, juce::Justification::centred, true);
    }
}

void paintBasin(juce::Graphics& g, const Dial& d, juce::Colour knobColour)
{
    const auto r = d.bodyRadius;
    const auto f = d.faceRadius;
    const auto c = d.c;

    g.setColour(juce::Colours::black.withAlpha((juce::uint8) 64));
    fillDisc(g, c + juce::Point<float>(1.5f, 4.0f), 2.0f * r + 2.0f);
    g.setColour(juce::Colours::black.withAlpha((juce::uint8) 26));
    fillDisc(g, c + juce::Point<float>(2.0f, 6.0f), 2.0f * r + 8.0f);

    // Light falls from the upper left on the body. The face below runs the other way, darker at
    // the upper left, which makes it look sunken.
    g.setGradientFill(linearGradient(knobColour.brighter(0.55f), c + juce::Point<float>(-0.6f * r, -0.7f * r),
                                     knobColour.darker(0.45f), c + juce::Point<float>(0.7f * r, 0.8f * r)));
    fillDisc(g, c, 2.0f * r);

    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 115));
    g.strokePath(arcPath(c, r - 3.5f, -2.4f, -0.9f), roundedStroke(2.6f));

    const auto face = circleAround(c, 2.0f * f);
    g.setGradientFill(radialGradient(juce::Colour(0xffd9d2c0), c + juce::Point<float>(-0.5f * f, -0.6f * f),
                                     juce::Colours::white, c + juce::Point<float>(0.2f * f, 0.3f * f)));
    g.fillEllipse(face);

    // Clear out to 75 % of the face's radius, then darkening to about 22 % black at the rim.
    auto shading = radialGradient(juce::Colour(0x00ffffff), c, juce::Colour(0x38000000),
                                  c + juce::Point<float>(f, 0.0f));
    shading.addColour(0.75, juce::Colour(0x00ffffff));
    g.setGradientFill(shading);
    g.fillEllipse(face);

    g.setColour(knobColour.darker(0.6f).withAlpha((juce::uint8) 128));
    g.drawEllipse(face, 1.2f);
}

// The flower and the pointer, drawn pointing up; the caller turns them to the value.
void paintMotif(juce::Graphics& g, const Dial& d)
{
    const auto f = d.faceRadius;
    const auto h = 0.12f * f;
    const auto c = d.c;
    const auto heart = c + juce::Point<float>(0.0f, h);

    // The leaves go first so that the petals cover their inner ends; the smaller ring and the
    // heart follow on top.
    drawLeaf(g, c + juce::Point<float>(-4.0f, h + 4.0f), -2.3f, 0.62f * f, palette::leafGreen);
    drawLeaf(g, c + juce::Point<float>(4.0f, h + 4.0f), 2.3f, 0.62f * f, palette::leafTeal);
    drawPetalRing(g, heart, 0.44f * f, 7, 0.2f, juce::Colour(0xffd0242a), juce::Colour(0xffff7a7a), true);
    drawPetalRing(g, heart, 0.27f * f, 6, 0.6f, juce::Colour(0xffe8433f), juce::Colour(0xffffb0a8), false);
    g.setColour(palette::flowerHeart);
    fillDisc(g, heart, h);

    const juce::Point<float> pointer(c.x, c.y - (d.bodyRadius - 5.5f));
    g.setColour(juce::Colours::white);
    fillDisc(g, pointer, 13.0f);
    g.setColour(palette::knobHighlight);
    fillDisc(g, pointer, 9.0f);
}
} // namespace

void paintBasinKnob(juce::Graphics& g, DialArcs& arcs, float width, float height, float normalised,
                    float displayValue, juce::Colour knobColour, bool highlighted)
{
    // The height only moves the centre. A width of 150 gives a dial radius of 57, a body of 41 and
    // a face of 30; the 18 units left outside the dial hold the track, which runs 7 units out.
    const auto dialRadius = width / 2.0f - 18.0f;
    const Dial d{{width / 2.0f, height / 2.0f}, dialRadius, dialRadius - 16.0f, dialRadius - 27.0f};
    const auto f = d.faceRadius;

    paintDial(g, arcs, d, normalised);
    // The shadows reach 10 units past the body; the flower and gloss stay inside it.
    if (isVisible(g, circleAround(d.c, 2.0f * d.bodyRadius + 20.0f)))
        paintBasin(g, d, knobColour);
    if (isVisible(g, circleAround(d.c, 2.0f * d.bodyRadius)))
    {
        // Restoring the state ends the rotation here, so the gloss and the value box below stay
        // upright at every value.
        const juce::Graphics::ScopedSaveState state(g);
        g.addTransform(juce::AffineTransform::rotation(angleOf(normalised), d.c.x, d.c.y));
        paintMotif(g, d);
    }

    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 140));
    g.fillEllipse(juce::Rectangle<float>(0.55f * f, 0.22f * f)
                      .withCentre(d.c + juce::Point<float>(-0.35f * f, -0.6f * f)));

    // The box sits in the gap at the bottom of the sweep, from 10 units inside the dial radius to
    // 14 outside it.
    const juce::Rectangle<float> box(d.c.x - 27.0f, d.c.y + dialRadius - 10.0f, 54.0f, 24.0f);
    if (!isVisible(g, box))
        return;
    g.setColour(highlighted ? palette::knobHighlight : palette::ink);
    g.fillRoundedRectangle(box, 12.0f);
    g.setColour(juce::Colours::white);
    g.setFont(uiFont(15.5f, true));
    g.drawText(basinKnobValueText(displayValue), box, juce::Justification::centred, true);
}

juce::String basinKnobValueText(float displayValue)
{
    // Rounded to tenths first, so the whole-number test sees what would be shown: 49.96 becomes
    // 50.0 and prints "50", while 12.34 prints "12.3".
    const auto a = std::round((double) displayValue * 10.0) / 10.0;
    const auto b = std::round(a);
    // After that rounding the difference is either about 0 or at least about 0.1, so half a tenth
    // separates the two cases despite floating-point error.
    if (std::abs(a - b) < 0.05)
        return juce::String((int) b);
    return juce::String(a, 1);
}

} // namespace tundra
