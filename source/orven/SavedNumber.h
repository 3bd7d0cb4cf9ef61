#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace orven
{

// Longer than any number JUCE's writer produces; a bound keeps hostile text short.
constexpr std::size_t longestSavedNumber = 32;

// Reads a saved parameter value: a decimal number (optional sign, fraction and exponent) or an
// infinity, with blanks around it allowed and nothing else. Too large for a double reads as an
// infinity, too small as zero. Not-a-number, anything longer than the bound and any other text
// give nothing. Unlike the C library's readers, it ignores the locale.
inline std::optional<double> readSavedNumber(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (text.size() > longestSavedNumber)
        return std::nullopt;

    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;

    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
    {
        // Within the bound, only a negative exponent can make a number too small.
        const auto exponent = text.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && text[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (error != std::errc() || std::isnan(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace orven
