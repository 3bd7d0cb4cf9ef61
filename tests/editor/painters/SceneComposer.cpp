/*
 * Renders the scene off-screen by painting the backdrop and animated layers first and the two
 * knobs over them. renderScene() makes the backdrop at the requested scale, sizes the picture from
 * it and then draws in scene units through a scaling transform. The shapes and dial arcs live in
 * function statics, so they are shared by successive renders.
 */
#include "editor/painters/SceneComposer.h"

#include "editor/BasinKnobPainter.h"
#include "editor/Palette.h"
#include "editor/SpinnerShapes.h"
#include "editor/StageLayers.h"

namespace tundra::scene
{

namespace
{
void paintKnobAt(juce::Graphics& g, DialArcs& arcs, juce::Rectangle<int> area, float value,
                 juce::Colour colour, bool highlighted)
{
    // A child component: its own origin, clipped to its bounds.
    const juce::Graphics::ScopedSaveState saved(g);
    // The clip must be set before the translation, while area is still in scene coordinates.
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
    // Each knob has its own arcs, so painting one does not disturb what the other keeps.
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
    // The qualification is needed because the function of the same name in this namespace hides
    // the outer one.
    return tundra::renderBackdrop(scale, juce::SoftwareImageType());
}

void paintScene(juce::Graphics& g, const juce::Image& backdrop, const SceneState& state)
{
    // The order follows StageView, not SceneState, where flickerClock comes before the spin
    // values. They are all floats, so a swap would compile unnoticed.
    const StageView view{state.chazi,
                         state.shangtou,
                         state.shangtou,
                         {state.level, state.spinAngle, state.spinSpeed, state.flickerClock}};
    paintStageLayers(g, backdrop, stageGeometry::canvas.toFloat(), spinnerShapes(), view);
    paintKnobAt(g, dialArcs(false), stageGeometry::knobArea(false), state.chazi, palette::chaziKnob,
                state.chaziHighlighted);
    paintKnobAt(g, dialArcs(true), stageGeometry::knobArea(true), state.shangtou, palette::shangtouKnob,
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
