#pragma once

#include <cstring>

namespace orven
{

// Whether the bytes are well-formed UTF-8 (Unicode's table of well-formed byte sequences:
// no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence). JUCE's own
// check lets malformed continuation bytes through, and its XML parser then reads past the text.
inline bool isWellFormedUtf8(const char* text, int size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < size;)
    {
        const unsigned lead = bytes[i];
        int extra = 0;
        unsigned low = 0x80, high = 0xbf;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (size - i <= extra)
            return false;
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned next = bytes[i + k];
            if (next < (k == 1 ? low : 0x80u) || next > (k == 1 ? high : 0xbfu))
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// Whether saved-state text may be handed to JUCE's XML parser: well-formed UTF-8, no
// processing instruction after the declaration at the start (the parser loops for ever on one
// followed by text inside an element) and no document type declaration (its entities may expand
// a few hundred bytes into gigabytes). JUCE's XML writer never produces any of these.
inline bool isParsableStateText(const char* text, int size)
{
    if (!isWellFormedUtf8(text, size))
        return false;
    constexpr char doctype[] = "<!DOCTYPE";
    constexpr int doctypeSize = (int) sizeof(doctype) - 1;
    for (int i = 0; i + 1 < size; ++i)
    {
        if (i > 0 && text[i] == '<' && text[i + 1] == '?')
            return false;
        if (size - i >= doctypeSize && std::memcmp(text + i, doctype, doctypeSize) == 0)
            return false;
    }
    return true;
}

} // namespace orven
