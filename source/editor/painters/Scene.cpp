/*
 * Composes a frame from the stage's layers with the two knobs on top. renderScene runs the whole
 * chain: it renders the backdrop, makes an image of the same size, and paints a SceneState, which
 * is first turned into the views that the general paintScene takes.
 */
#include "editor/painters/Scene.h"

#include "editor/painters/BasinKnobPainter.h"
#include "editor/painters/Palette.h"

namespace tundra::scene
{

namespace
{
void paintKnobAt(juce::Graphics& g, DialArcs& arcs, juce::Rectangle<int> area, const KnobView& knob,
                 juce::Colour colour)
{
    // As a child component: its own origin, clipped to its bounds.
    const juce::Graphics::ScopedSaveState saved(g);
    // The clip is cut while area is still in scene units; the translation then puts the knob's
    // origin at the area's corner. An empty clip means that nothing of the knob would show.
    if (!g.reduceClipRegion(area))
        return;
    g.addTransform(juce::AffineTransform::translation(area.getPosition().toFloat()));
    paintBasinKnob(g, arcs, (float) area.getWidth(), (float) area.getHeight(), knob.normalised, knob.value,
                   colour, knob.highlighted);
}
} // namespace

void paintScene(juce::Graphics& g, const juce::Image& backdrop, SceneCaches& caches, const StageView& view,
                const std::optional<KnobViews>& knobs)
{
    paintStageLayers(g, backdrop, stageGeometry::canvas.toFloat(), caches.spinner, view);
    if (!knobs)
        return;
    paintKnobAt(g, caches.chaziArcs, stageGeometry::knobArea(stageGeometry::Knob::chazi), (*knobs)[0],
                palette::chaziKnob);
    paintKnobAt(g, caches.shangtouArcs, stageGeometry::knobArea(stageGeometry::Knob::shangtou), (*knobs)[1],
                palette::shangtouKnob);
}

juce::Image blankImage(int width, int height)
{
    return juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::RectangleList<int> toPixels(const juce::RectangleList<int>& areas, float scale)
{
    juce::RectangleList<int> pixels;
    // At scale 1.5 an area from 10 to 25 becomes 15 to 37.5 and widens to 15 to 38, so a partly
    // covered pixel is included.
    for (const auto& area : areas)
        pixels.add((area.toFloat() * scale).getSmallestIntegerContainer());
    return pixels;
}

juce::Image renderBackdrop(float scale)
{
    // The qualifier is needed because this function's name hides the one in the enclosing
    // namespace.
    return tundra::renderBackdrop(scale, juce::SoftwareImageType());
}

void paintScene(juce::Graphics& g, const juce::Image& backdrop, const SceneState& state)
{
    // One set serves every caller without a lock, so calls must not overlap on different threads.
    static SceneCaches caches;
    const StageView view{state.chazi,
                         state.shangtou,
                         state.shangtou,
                         {state.level, state.spinAngle, state.spinSpeed, state.flickerClock}};
    const KnobViews knobs{KnobView{state.chazi / 100.0f, state.chazi, state.chaziHighlighted},
                          KnobView{state.shangtou / 100.0f, state.shangtou, state.shangtouHighlighted}};
    paintScene(g, backdrop, caches, view, knobs);
}

juce::Image renderScene(const SceneState& state, float scale)
{
    const auto backdrop = renderBackdrop(scale);
    auto image = blankImage(backdrop.getWidth(), backdrop.getHeight());
    juce::Graphics g(image);
    // The painters work in scene units, so the scale must be set before they run.
    g.addTransform(juce::AffineTransform::scale(scale));
    paintScene(g, backdrop, state);
    return image;
}

} // namespace tundra::scene
