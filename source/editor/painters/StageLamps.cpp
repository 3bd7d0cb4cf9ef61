/*
 * Paints a row of coloured lamps along the wire as a level meter with flicker. The level, raw
 * shangtou value and flicker clock become a brightness per lamp, each brightness becomes a set of
 * colours, and only then is anything drawn. Looks and positions are worked out without a graphics
 * context.
 */
#include "editor/painters/StageLamps.h"

#include "editor/painters/AnimatedLooks.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/StageGeometry.h"

namespace tundra
{

namespace
{
constexpr std::array<juce::uint32, 5> lampColours{0xffff3a3a, 0xffffd23a, 0xff3adf6a, 0xff3aa8ff, 0xffff6ad5};

juce::Point<float> lampPosition(int lamp)
{
    // Each lamp takes the middle of its equal share of t, so none sits on the wire's ends.
    return stageGeometry::wirePoint(((float) lamp + 0.5f) / (float) lampCount);
}

juce::Colour lampColour(int lamp)
{
    return juce::Colour(lampColours[(std::size_t) lamp % lampColours.size()]);
}

LampLook lookOf(juce::Colour c, float b)
{
    LampLook look;
    if (b > 0.02f)
        look.glow = c.withAlpha(b * 0.55f);
    // Unlit glass is not black: at b = 0 this keeps saturation 0.4 and brightness 0.3, rising to
    // 1.0 and 0.9 at b = 1.
    look.dark = c.withSaturation(0.6f * b + 0.4f).withBrightness(0.6f * b + 0.3f);
    look.light = c.withSaturation(0.65f * b + 0.35f).withBrightness(0.55f * b + 0.45f).brighter(0.4f * b);
    look.highlight = juce::Colours::white.withAlpha(0.5f * b + 0.35f);
    return look;
}

void paintLamp(juce::Graphics& g, int lamp, const LampLook& look)
{
    const auto [x, y] = lampPosition(lamp);
    const auto c = lampColour(lamp);
    const juce::Graphics::ScopedSaveState state(g);
    if (!paintKit::clipAround(g, lampGlowArea(lamp)))
        return;
    if (!look.glow.isTransparent())
    {
        // The gradient ends 19 units out, inside the ellipse's half width of 19.5, so the glow
        // fades out before its edge.
        g.setGradientFill(
            paintKit::radialGradient(look.glow, {x, y + 10.0f}, c.withAlpha(0.0f), {x + 19.0f, y + 10.0f}));
        g.fillEllipse(lampGlowArea(lamp));
    }

    g.setColour(palette::wire);
    g.fillRect(juce::Rectangle<float>(x - 3.0f, y - 1.0f, 6.0f, 5.0f));

    g.setGradientFill(
        paintKit::radialGradient(look.light, {x - 2.5f, y + 5.0f}, look.dark, {x + 5.5f, y + 18.0f}));
    g.fillEllipse(x - 5.5f, y + 2.0f, 11.0f, 16.0f);

    g.setColour(look.highlight);
    g.fillEllipse(x - 3.5f, y + 4.5f, 3.0f, 5.0f);
}
} // namespace

LampLooks lampLooks(float level, float shangtouRaw, float flickerClock)
{
    const auto lit = level * (float) lampCount;
    const auto s = shangtouRaw / 100.0f;
    LampLooks looks;
    for (int i = 0; i < lampCount; ++i)
    {
        // Lamps fill in index order: with lit at 2.5 the values run 1, 1, 0.5, then 0.
        auto b = juce::jlimit(0.0f, 1.0f, lit - (float) i);
        // The factor swings between 1 and 1 - 0.55 s, so down to 0.45 at s = 1; the 1.7 per lamp
        // keeps neighbours out of step.
        if (s > 0.0f && b > 0.0f)
            b *= 1.0f - (std::sin((float) i * 1.7f + flickerClock) * 0.5f + 0.5f) * s * 0.55f;
        looks[(std::size_t) i] = lookOf(lampColour(i), b);
    }
    return looks;
}

juce::Rectangle<float> lampGlowArea(int lamp)
{
    const auto [x, y] = lampPosition(lamp);
    return {x - 19.5f, y - 12.0f, 39.0f, 44.0f};
}

void paintLampsLayer(juce::Graphics& g, float level, float shangtouRaw, float flickerClock)
{
    // A single-rectangle clip keeps every fill below on the renderer's fast path.
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::lampBounds))
        return;

    const auto looks = lampLooks(level, shangtouRaw, flickerClock);
    for (int i = 0; i < lampCount; ++i)
        paintLamp(g, i, looks[(std::size_t) i]);
}

} // namespace tundra
