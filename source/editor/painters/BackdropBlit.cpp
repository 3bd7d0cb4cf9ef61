#include "editor/painters/BackdropBlit.h"

namespace tundra
{

void drawStretchedWithinClip(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    if (!image.isValid())
        return;
    const auto toArea = juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit)
                            .getTransformToFit(image.getBounds().toFloat(), area);
    const auto visible = g.getClipBounds()
                             .toFloat()
                             .transformedBy(toArea.inverted())
                             .getSmallestIntegerContainer()
                             .getIntersection(image.getBounds());
    if (visible.isEmpty())
        return;

    // The part's offset may come out a hair off its whole pixel; the low quality lets the
    // renderer round it and blit, where the whole image's zero offset would blit anyway.
    const juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed(
        image.getClippedImage(visible),
        juce::AffineTransform::translation(visible.getPosition().toFloat()).followedBy(toArea));
}

} // namespace tundra
