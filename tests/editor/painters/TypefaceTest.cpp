/*
 * Exercises the embedded typeface that uiFont falls back to when Microsoft YaHei is not installed.
 * The fixture decides whether a test runs, and the bodies then go from what the font reports,
 * through its glyph table, to the outlines and pixels it produces. The glyph test draws its
 * characters from everyUiText, so new editor text is covered once it is listed there.
 */
#include "editor/painters/BasinKnobPainter.h"
#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/EmbeddedTypeface.h"
#include "editor/painters/KnobCaption.h"
#include "editor/painters/UiText.h"

#include <gtest/gtest.h>

namespace tundra
{
namespace
{

class StandInTypeface : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so the bodies can assume the
        // embedded typeface.
        if (isSystemTypefaceInstalled("Microsoft YaHei"))
            GTEST_SKIP() << "the named typeface is installed here, so no stand-in is used";
    }
};

// Every text the editor draws, including the captions of every band.
juce::StringArray everyUiText()
{
    juce::StringArray texts;
    for (const auto* t :
         {uiText::title, uiText::subtitle, uiText::dragHint, uiText::fineHint, uiText::chaziTitle,
          uiText::shangtouTitle, uiText::scaleLow, uiText::scaleHigh, uiText::valueCharacters})
        texts.add(uiText::utf8(t));
    // The values are spread so that one lands in each caption band; a band without a value here
    // would leave its characters unchecked.
    for (const auto value : {0.0f, 10.0f, 40.0f, 70.0f, 95.0f})
        texts.addArray({chaziCaption(value), shangtouCaption(value)});
    for (const auto value : {0.0f, 12.3f, 37.5f, 100.0f})
        texts.add(basinKnobValueText(value));
    return texts;
}

TEST_F(StandInTypeface, UiFontUsesTheEmbeddedWeightAtTheAskedHeight)
{
    for (const auto bold : {false, true})
    {
        const auto font = uiFont(12.0f, bold);
        EXPECT_FLOAT_EQ(font.getHeight(), 12.0f);
        EXPECT_EQ(font.getTypefaceName(), "Noto Sans CJK SC");
        EXPECT_EQ(font.getTypefaceStyle(), bold ? "Bold" : "Regular");
        EXPECT_FALSE(font.getFallbackEnabled()) << "a system fallback would differ between machines";
    }
}

TEST_F(StandInTypeface, HasAGlyphForEveryCharacterTheEditorDraws)
{
    for (const auto bold : {false, true})
    {
        const auto typeface = uiFont(20.0f, bold).getTypefacePtr();
        // Fatal, because the pointer is dereferenced right below.
        ASSERT_NE(typeface, nullptr);
        // Glyph 0, or none, is the missing-glyph box; a character outside the subset gets it.
        EXPECT_FALSE(typeface->getNominalGlyphForCodepoint(0x416).has_value());

        for (const auto& text : everyUiText())
        {
            // Iterating a juce::String yields whole code points, not UTF-8 bytes, so each
            // ideograph is looked up once.
            for (const auto character : text)
            {
                const auto glyph = typeface->getNominalGlyphForCodepoint(character);
                EXPECT_TRUE(glyph.has_value() && *glyph != 0)
                    << text << ": " << juce::String::charToString(character) << (bold ? " bold" : " plain");
            }
        }
    }
}

TEST_F(StandInTypeface, GlyphOutlinesAreCharacterShapesNotBoxes)
{
    // Distinct characters give distinct outlines; a missing-glyph box would repeat one shape.
    const auto font = uiFont(40.0f, true);
    const auto outline = [&font](const uiText::Utf8Char* character)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, uiText::utf8(character), 0.0f, 0.0f);
        juce::Path path;
        glyphs.createPath(path);
        return path;
    };
    const auto frozen = outline(u8"冻");
    const auto field = outline(u8"原");
    const auto one = outline(u8"1");
    EXPECT_FALSE(frozen.isEmpty());
    EXPECT_NE(frozen.toString(), field.toString());
    EXPECT_LT(one.getBounds().getWidth(), frozen.getBounds().getWidth() * 0.7f)
        << "a digit is narrower than an ideograph";
}

TEST_F(StandInTypeface, BoldIsHeavierThanPlain)
{
    const auto inkOf = [](bool bold)
    {
        // The image starts fully transparent, so after drawing in opaque black a pixel's alpha is
        // its glyph coverage and the sum measures the ink.
        juce::Image image(juce::Image::ARGB, 200, 60, true, juce::SoftwareImageType());
        {
            juce::Graphics g(image);
            g.setColour(juce::Colours::black);
            g.setFont(uiFont(40.0f, bold));
            g.drawText(uiText::utf8(uiText::title), juce::Rectangle<float>(0.0f, 0.0f, 200.0f, 60.0f),
                       juce::Justification::centred, true);
        }
        double ink = 0.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ink += image.getPixelAt(x, y).getFloatAlpha();
        return ink;
    };
    const auto plain = inkOf(false);
    // Rules out a nearly blank picture, whose ratio would mean nothing: 300 is 2.5 % of the 200 x
    // 60 = 12000 pixels.
    EXPECT_GT(plain, 300.0);
    EXPECT_GT(inkOf(true), plain * 1.15);
}

} // namespace
} // namespace tundra
