/*
 * Paints the unmoving part of the stage in scene units, from the back forward: cloth over the
 * whole canvas, the paper panel on it, then title, ornament, subtitle, decorations and hints.
 * Later layers cover earlier ones, so the order matters. The title's measured bounds flow back to
 * the caller and decide where the skewered berries go; the other positions are fixed numbers or
 * come from stageGeometry.
 */
#include "editor/painters/StageBackdrop.h"

#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/FloralCloth.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/ScenePainters.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/UiText.h"

namespace tundra
{

using namespace paintKit;

namespace
{
void paintPanel(juce::Graphics& g)
{
    // The shadow shows 5 units past the ink plate on the right and 8 below it.
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRoundedRectangle({35.0f, 34.0f, 716.0f, 464.0f}, 22.0f);
    g.setColour(palette::ink);
    g.fillRoundedRectangle({34.0f, 30.0f, 712.0f, 460.0f}, 22.0f);

    // Inset by 7 units on every side, which leaves the ink plate visible as a frame.
    const juce::Rectangle<float> paper(41.0f, 37.0f, 698.0f, 446.0f);
    g.setGradientFill(
        linearGradient(palette::paperTop, {41.0f, 37.0f}, juce::Colour(0xffe8dfc6), {41.0f, 483.0f}));
    g.fillRoundedRectangle(paper, 16.0f);
    g.setGradientFill(linearGradient(juce::Colours::white.withAlpha(0.45f), {41.0f, 37.0f},
                                     juce::Colours::white.withAlpha(0.0f), {301.0f, 257.0f}));
    g.fillRoundedRectangle(paper, 16.0f);

    g.setColour(palette::ruleRed.withAlpha(0.55f));
    g.drawRoundedRectangle({49.0f, 45.0f, 682.0f, 430.0f}, 11.0f, 1.4f);
    g.setColour(palette::ruleRed.withAlpha(0.3f));
    g.drawRoundedRectangle({53.0f, 49.0f, 674.0f, 422.0f}, 8.0f, 0.8f);
}

// Draws the gilded title and returns its outline bounds, which place the ornament beside it.
juce::Rectangle<float> paintTitle(juce::Graphics& g)
{
    const auto title = textOutlinePath(uiText::utf8(uiText::title), uiFont(70.0f, true), 70.0f, 118.0f);
    const auto bounds = title.getBounds();
    const auto top = bounds.getTopLeft();
    const juce::Point<float> bottom(bounds.getX(), bounds.getBottom());
    const auto thick = roundedStroke(12.0f);

    // Widest stroke first: 6 of its 12 units lie outside the glyphs, and the 6.5 stroke covers the
    // inner 3.25 of those, leaving a dark red rim of 2.75 around the gold. The final fill hides
    // what falls inside the glyphs.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.strokePath(title, thick, juce::AffineTransform::translation(3.0f, 5.0f));
    g.setColour(juce::Colour(0xff6e0909));
    g.strokePath(title, thick);
    g.setGradientFill(linearGradient(juce::Colour(0xffffe27a), top, juce::Colour(0xffe0a020), bottom));
    g.strokePath(title, roundedStroke(6.5f));
    g.setGradientFill(linearGradient(juce::Colour(0xffff4a32), top, juce::Colour(0xffc0100c), bottom));
    g.fillPath(title);

    const juce::Graphics::ScopedSaveState state(g);
    // Limits the gloss to the top 36 % of the glyph bounds; the saved state lifts this clip on
    // return, so later layers are not cut off.
    g.reduceClipRegion(juce::roundToInt(bounds.getX()), juce::roundToInt(bounds.getY()),
                       juce::roundToInt(bounds.getWidth()),
                       juce::roundToInt(juce::jmax(bounds.getHeight() * 0.36f, 0.0f)));
    g.setColour(juce::Colours::white.withAlpha(0.18f));
    g.fillPath(title);
    return bounds;
}

void paintDecorations(juce::Graphics& g)
{
    g.setColour(palette::wire);
    juce::Path wire;
    // The same three points drive wirePoint, so lamps placed by it lie on this curve.
    wire.startNewSubPath(stageGeometry::wireStart);
    wire.quadraticTo(stageGeometry::wireControl, stageGeometry::wireEnd);
    g.strokePath(wire, plainStroke(1.6f));

    const juce::Colour frost(0xff3c5a92);
    drawSnowflake(g, {712.0f, 150.0f}, 13.0f, frost.withAlpha(0.35f));
    drawSnowflake(g, {386.0f, 160.0f}, 9.0f, frost.withAlpha(0.3f));
    drawSnowflake(g, {70.0f, 196.0f}, 10.0f, frost.withAlpha(0.28f));

    drawScallion(g, {600.0f, 470.0f}, -0.07f, 0.62f);
    drawChiliPepper(g, {728.0f, 52.0f}, 0.15f, 0.62f);
    drawChiliPepper(g, {738.0f, 50.0f}, -0.18f, 0.55f);
}

void paintSubtitle(juce::Graphics& g)
{
    g.setColour(palette::ink.withAlpha(0.8f));
    g.setFont(uiFont(14.0f, false));
    // The last argument lets text too wide for its box end in an ellipsis.
    g.drawText(uiText::utf8(uiText::subtitle), juce::Rectangle<float>(72.0f, 134.0f, 320.0f, 20.0f),
               juce::Justification::centredLeft, true);
}

void paintHints(juce::Graphics& g)
{
    g.setColour(palette::labelText.withAlpha(0.5f));
    g.setFont(uiFont(12.5f, false));
    g.drawText(uiText::utf8(uiText::dragHint), juce::Rectangle<float>(300.0f, 412.0f, 180.0f, 18.0f),
               juce::Justification::centred, true);
    g.drawText(uiText::utf8(uiText::fineHint), juce::Rectangle<float>(300.0f, 431.0f, 180.0f, 18.0f),
               juce::Justification::centred, true);
}
} // namespace

void paintBackdropLayers(juce::Graphics& g)
{
    drawFloralCloth(g, stageGeometry::canvas.toFloat());
    paintPanel(g);
    const auto title = paintTitle(g);
    // Measured from the unstroked outline's right edge; the title's thick stroke reaches 6 units
    // past that, within the gap of 34.
    drawCandiedHawthorns(g, {title.getRight() + 34.0f, 46.0f}, 0.28f, 0.78f);
    paintSubtitle(g);
    paintDecorations(g);
    paintHints(g);
}

} // namespace tundra
