#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// Whether the text after an '&' completes a reference: one of the five named entities, or a
// character reference closed by ';' that names a character (not NUL, not a surrogate, at most
// U+10FFFF) in at most the 12 decimal or 8 hexadecimal digits the parser reads.
inline bool startsCompleteReference(std::string_view rest)
{
    for (const std::string_view named : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        if (rest.substr(0, named.size()) == named)
            return true;
    if (rest.empty() || rest.front() != '#')
        return false;
    const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
    const std::size_t first = hex ? 2 : 1;
    const std::size_t mostDigits = hex ? 8 : 12;
    std::uint64_t code = 0;
    std::size_t end = first;
    for (; end < rest.size() && end - first < mostDigits; ++end)
    {
        const auto c = (unsigned char) rest[end];
        if (hex && std::isxdigit(c))
            code = code * 16 + (std::uint64_t)(std::isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        else if (!hex && std::isdigit(c))
            code = code * 10 + (std::uint64_t)(c - '0');
        else
            break;
    }
    const bool isCharacter = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    return end > first && end < rest.size() && rest[end] == ';' && isCharacter;
}

// Whether saved-state text may be handed to JUCE's XML parser. Each refusal answers a way that
// parser goes wrong on text that JUCE's XML writer never produces:
// - malformed UTF-8, and a reference cut short ("&#x" at the end of the text), make it read past
//   the end of the text;
// - a processing instruction after the declaration at the start, followed by text inside an
//   element, makes it loop for ever;
// - a document type declaration lets its entities expand a few hundred bytes into gigabytes.
inline bool isParsableStateText(const char* data, int size)
{
    if (!isWellFormedUtf8(data, size))
        return false;
    const std::string_view text(data, (std::size_t) size);
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<?", 1) != std::string_view::npos)
        return false;
    for (auto i = text.find('&'); i != std::string_view::npos; i = text.find('&', i + 1))
        if (!startsCompleteReference(text.substr(i + 1)))
            return false;
    return true;
}

} // namespace orven
