/*
 * Picks a knob's caption from its value and paints the title with a coloured tag below it. The
 * value is used twice, once to choose the words and again to colour the tag, so the two agree only
 * when both calls get the same value.
 */
#include "editor/painters/KnobCaption.h"

#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"
#include "editor/painters/UiText.h"

#include <array>

namespace tundra
{

namespace
{
// Upper bounds of the caption bands; values from the last bound on take the last caption.
constexpr std::array<float, 4> captionBounds{0.5f, 30.0f, 60.0f, 90.0f};

juce::String captionFor(const std::array<const uiText::Utf8Char*, 5>& captions, float value)
{
    std::size_t band = 0;
    // The bounds are exclusive: 30 is not below 30, so it moves on to caption 2. A NaN fails every
    // comparison and stops at index 4, still within the five captions.
    while (band < captionBounds.size() && !(value < captionBounds[band]))
        ++band;
    return uiText::utf8(captions[band]);
}

// A slightly irregular banner with pinched sides, w wide from its left edge.
juce::Path tagPath(float left, float w)
{
    // The heights are fixed and only the sides follow the caller, so they must stay in step with
    // the caption's text box, which spans 420.5 to 450.5.
    juce::Path tag;
    tag.startNewSubPath(left, 421.0f);
    tag.lineTo(left + w, 422.5f);
    tag.lineTo(left + w - 4.0f, 436.0f);
    tag.lineTo(left + w + 1.0f, 451.0f);
    tag.lineTo(left - 1.0f, 450.0f);
    tag.lineTo(left + 4.0f, 436.0f);
    tag.closeSubPath();
    return tag;
}
} // namespace

juce::String chaziCaption(float value)
{
    return captionFor(uiText::chaziCaptions, value);
}

juce::String shangtouCaption(float value)
{
    return captionFor(uiText::shangtouCaptions, value);
}

void paintKnobCaptionLayer(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title,
                           const juce::String& caption, float value)
{
    if (!paintKit::isVisible(g, area))
        return;

    g.setColour(palette::labelText);
    g.setFont(uiFont(28.0f, true));
    g.drawText(title, area.withHeight(38.0f), juce::Justification::centred, true);

    // The tag is centred under the knob.
    const auto font = uiFont(18.0f, true);
    // Leaves 18 on each side of the text, more than the 4 that the pinched sides take.
    const auto w = juce::GlyphArrangement::getStringWidth(font, caption) + 36.0f;
    const auto left = area.getX() + area.getWidth() / 2.0f - w / 2.0f;
    const auto tag = tagPath(left, w);
    // The same 0.5 as the first caption bound, so the grey tag goes with the first caption; change
    // both together.
    const auto silent = value < 0.5f;

    g.setColour(juce::Colours::black.withAlpha(0.2f));
    g.fillPath(tag, juce::AffineTransform::translation(1.5f, 2.5f));
    g.setColour(silent ? juce::Colour(0xff9c8f86)
                       : palette::ruleRed.interpolatedWith(juce::Colour(0xffe8120c), value / 100.0f));
    g.fillPath(tag);

    g.setColour(silent ? juce::Colours::white : juce::Colour(0xffffd76a));
    g.setFont(font);
    g.drawText(caption, juce::Rectangle<float>(left, 420.5f, w, 30.0f), juce::Justification::centred, true);
}

} // namespace tundra
