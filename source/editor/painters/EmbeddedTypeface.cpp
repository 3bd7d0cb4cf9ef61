#include "editor/painters/EmbeddedTypeface.h"

#include "TundraFonts.h"

namespace tundra
{

bool isSystemTypefaceInstalled(const juce::String& family)
{
    return juce::Font::findAllTypefaceNames().contains(family);
}

namespace
{
juce::Typeface::Ptr standInTypeface(bool bold)
{
    // Loaded once per weight; the typeface keeps its own copy of the font data.
    static const juce::Typeface::Ptr regular = juce::Typeface::createSystemTypefaceFor(
        tundraFonts::NotoSansCJKscRegularui_otf, (size_t) tundraFonts::NotoSansCJKscRegularui_otfSize);
    static const juce::Typeface::Ptr heavy = juce::Typeface::createSystemTypefaceFor(
        tundraFonts::NotoSansCJKscBoldui_otf, (size_t) tundraFonts::NotoSansCJKscBoldui_otfSize);
    return bold ? heavy : regular;
}
} // namespace

juce::Font standInFont(float height, bool bold)
{
    // No fallback: the stand-in holds every character the editor draws, and a system
    // fallback would make the picture depend on the machine.
    return juce::Font(juce::FontOptions(standInTypeface(bold)).withHeight(height).withFallbackEnabled(false));
}

} // namespace tundra
