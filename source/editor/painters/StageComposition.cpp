/*
 * Renders the static scene into an image, and composes a paint by stretching such an image over
 * the stage and laying captions, lamps and spinner on top. The caller supplies the image and the
 * spinner shapes.
 */
#include "editor/painters/StageComposition.h"

#include "editor/painters/BackdropBlit.h"
#include "editor/painters/KnobCaption.h"
#include "editor/painters/StageBackdrop.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/StageLamps.h"
#include "editor/painters/StageSpinner.h"
#include "editor/painters/UiText.h"

namespace tundra
{

juce::Image renderBackdrop(float scale, const juce::ImageType& type)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float) stageGeometry::canvasWidth * scale),
                      juce::roundToInt((float) stageGeometry::canvasHeight * scale), true, type);
    juce::Graphics g(image);
    // The pixel size carries the scale, 1170 by 780 at 1.5, and this transform lets the painters
    // keep working in scene units.
    g.addTransform(juce::AffineTransform::scale(scale));
    paintBackdropLayers(g);
    return image;
}

void paintStageLayers(juce::Graphics& g, const juce::Image& backdrop, juce::Rectangle<float> bounds,
                      SpinnerShapes& shapes, const StageView& view)
{
    {
        // The spinner paints over this part of the backdrop whole in every paint.
        const juce::Graphics::ScopedSaveState state(g);
        // The inner scope matters: the exclusion must end before the spinner is painted, or its
        // middle would be clipped away too.
        g.excludeClipRegion(spinnerCoveredArea());
        drawStretchedWithinClip(g, backdrop, bounds);
    }

    paintKnobCaptionLayer(g, stageGeometry::captionArea(stageGeometry::Knob::chazi).toFloat(),
                          uiText::utf8(uiText::chaziTitle), chaziCaption(view.chaziValue), view.chaziValue);
    paintKnobCaptionLayer(g, stageGeometry::captionArea(stageGeometry::Knob::shangtou).toFloat(),
                          uiText::utf8(uiText::shangtouTitle), shangtouCaption(view.shangtouValue),
                          view.shangtouValue);

    const auto& a = view.animation;
    paintLampsLayer(g, a.level, view.shangtouRaw, a.flickerClock);
    paintSpinnerLayer(g, shapes, a.spinAngle, a.spinSpeed);
}

} // namespace tundra
