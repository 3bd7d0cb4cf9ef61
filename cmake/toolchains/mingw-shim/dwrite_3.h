// The Windows SDK gives this flag enum a constexpr operator|, which JUCE uses; mingw-w64 12
// gives it none.
#pragma once
#include_next <dwrite_3.h>

constexpr DWRITE_GLYPH_IMAGE_FORMATS operator| (DWRITE_GLYPH_IMAGE_FORMATS a, DWRITE_GLYPH_IMAGE_FORMATS b)
{
    return static_cast<DWRITE_GLYPH_IMAGE_FORMATS> (static_cast<int> (a) | static_cast<int> (b));
}
