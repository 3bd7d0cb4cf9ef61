/*
 * Draws the row of lamps along the wire as a level meter with flicker. The layer painter turns the
 * level into a brightness from 0 to 1 for each lamp, and the lamp painter derives glow, body and
 * highlight from that one number. No state is kept between calls, so the same arguments give the
 * same picture.
 */
#include "editor/PaintKit.h"
#include "editor/Palette.h"
#include "editor/StageGeometry.h"
#include "editor/StageLayers.h"

#include <array>

namespace tundra
{

namespace
{
constexpr std::array<juce::uint32, 5> lampColours{0xffff3a3a, 0xffffd23a, 0xff3adf6a, 0xff3aa8ff, 0xffff6ad5};
constexpr int lampCount = 9;

void paintLamp(juce::Graphics& g, juce::Point<float> p, juce::Colour c, float b)
{
    const auto x = p.x;
    const auto y = p.y;
    // The glow holds the whole lamp.
    const juce::Graphics::ScopedSaveState state(g);
    if (!paintKit::clipAround(g, {x - 19.5f, y - 12.0f, 39.0f, 44.0f}))
        return;
    if (b > 0.02f)
    {
        // The gradient fades to nothing 19 units out, inside the ellipse's edge, so no rim shows.
        g.setGradientFill(paintKit::radialGradient(c.withAlpha(b * 0.55f), {x, y + 10.0f}, c.withAlpha(0.0f),
                                                   {x + 19.0f, y + 10.0f}));
        g.fillEllipse(x - 19.5f, y - 12.0f, 39.0f, 44.0f);
    }

    g.setColour(palette::wire);
    g.fillRect(juce::Rectangle<float>(x - 3.0f, y - 1.0f, 6.0f, 5.0f));

    // An unlit lamp keeps saturation 0.4 and brightness 0.3, so its colour stays recognisable.
    const auto dark = c.withSaturation(0.6f * b + 0.4f).withBrightness(0.6f * b + 0.3f);
    const auto light =
        c.withSaturation(0.65f * b + 0.35f).withBrightness(0.55f * b + 0.45f).brighter(0.4f * b);
    g.setGradientFill(paintKit::radialGradient(light, {x - 2.5f, y + 5.0f}, dark, {x + 5.5f, y + 18.0f}));
    g.fillEllipse(x - 5.5f, y + 2.0f, 11.0f, 16.0f);

    g.setColour(juce::Colours::white.withAlpha(0.5f * b + 0.35f));
    g.fillEllipse(x - 3.5f, y + 4.5f, 3.0f, 5.0f);
}
} // namespace

void paintLampsLayer(juce::Graphics& g, float level, float shangtouRaw, float flickerClock)
{
    // A single-rectangle clip keeps every fill below on the renderer's fast path.
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::lampBounds))
        return;

    const auto lit = level * (float) lampCount;
    const auto s = shangtouRaw / 100.0f;
    for (int i = 0; i < lampCount; ++i)
    {
        const auto t = ((float) i + 0.5f) / (float) lampCount;
        // Level 0.6 gives lit 5.4: lamps 0 to 4 are full, lamp 5 is at 0.4 and the rest are dark.
        auto b = juce::jlimit(0.0f, 1.0f, lit - (float) i);
        // Flicker only dims: at s = 1 a lamp keeps at least 45% of its brightness. The i * 1.7
        // phase keeps neighbours out of step.
        if (s > 0.0f && b > 0.0f)
            b *= 1.0f - (std::sin((float) i * 1.7f + flickerClock) * 0.5f + 0.5f) * s * 0.55f;
        paintLamp(g, stageGeometry::wirePoint(t),
                  juce::Colour(lampColours[(std::size_t) i % lampColours.size()]), b);
    }
}

} // namespace tundra
