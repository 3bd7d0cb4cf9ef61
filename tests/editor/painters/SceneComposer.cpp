#include "editor/painters/SceneComposer.h"

#include "editor/BackdropBlit.h"
#include "editor/BasinKnobPainter.h"
#include "editor/SpinnerShapes.h"
#include "editor/StageLayers.h"
#include "editor/UiText.h"

namespace tundra::scene
{

namespace
{
void paintKnobAt(juce::Graphics& g, DialArcs& arcs, juce::Rectangle<int> area, float value,
                 juce::Colour colour, bool highlighted)
{
    // A child component: its own origin, clipped to its bounds.
    const juce::Graphics::ScopedSaveState saved(g);
    if (!g.reduceClipRegion(area))
        return;
    g.addTransform(juce::AffineTransform::translation(area.getPosition().toFloat()));
    paintBasinKnob(g, arcs, (float) area.getWidth(), (float) area.getHeight(), value / 100.0f, value, colour,
                   highlighted);
}

// Built once and kept, as the stage and its knobs keep their own.
SpinnerShapes& spinnerShapes()
{
    static SpinnerShapes shapes;
    return shapes;
}

DialArcs& dialArcs(bool right)
{
    static DialArcs left, rightArcs;
    return right ? rightArcs : left;
}
} // namespace

juce::Image blankImage(int width, int height)
{
    return juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::RectangleList<int> toPixels(const juce::RectangleList<int>& areas, float scale)
{
    juce::RectangleList<int> pixels;
    for (const auto& area : areas)
        pixels.add((area.toFloat() * scale).getSmallestIntegerContainer());
    return pixels;
}

juce::Image renderBackdrop(float scale)
{
    auto image = blankImage(juce::roundToInt(780.0f * scale), juce::roundToInt(520.0f * scale));
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    paintBackdropLayers(g);
    return image;
}

void paintScene(juce::Graphics& g, const juce::Image& backdrop, const SceneState& state)
{
    drawStretchedWithinClip(g, backdrop, {0.0f, 0.0f, 780.0f, 520.0f});
    paintKnobCaptionLayer(g, 88.0f, uiText::utf8(uiText::chaziTitle), chaziCaption(state.chazi), state.chazi);
    paintKnobCaptionLayer(g, 462.0f, uiText::utf8(uiText::shangtouTitle), shangtouCaption(state.shangtou),
                          state.shangtou);
    paintLampsLayer(g, state.level, state.shangtou, state.flickerClock);
    paintSpinnerLayer(g, spinnerShapes(), state.spinAngle, state.spinSpeed);
    paintKnobAt(g, dialArcs(false), chaziKnobArea, state.chazi, juce::Colour(0xff1d3461),
                state.chaziHighlighted);
    paintKnobAt(g, dialArcs(true), shangtouKnobArea, state.shangtou, juce::Colour(0xffb8231c),
                state.shangtouHighlighted);
}

juce::Image renderScene(const SceneState& state, float scale)
{
    const auto backdrop = renderBackdrop(scale);
    auto image = blankImage(backdrop.getWidth(), backdrop.getHeight());
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    paintScene(g, backdrop, state);
    return image;
}

} // namespace tundra::scene
