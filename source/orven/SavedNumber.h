#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orven
{

// Longer than any number JUCE's writer produces; a bound keeps hostile text short.
constexpr std::size_t longestSavedNumber = 32;

struct NumberReading
{
    const char* stop;
    bool outOfRange;
};

// std::from_chars in its general format. Emscripten's standard library has none for double, so
// there strtod reads, in the C locale that the browser's module always runs in, with what strtod
// reads but from_chars does not (hexadecimal, leading blanks) turned away.
inline NumberReading readDecimal(std::string_view text, double& value)
{
#if !defined(__EMSCRIPTEN__)
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return {stop, error == std::errc::result_out_of_range};
#else
    const std::string copy(text);
    if (copy.find_first_of("xX") != std::string::npos || std::isspace((unsigned char) copy.front()))
        return {text.data(), false};
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &stop);
    const bool outOfRange = errno == ERANGE;
    if (!outOfRange)
        value = read;
    return {text.data() + (stop - copy.c_str()), outOfRange};
#endif
}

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
    const auto [stop, outOfRange] = readDecimal(text, value);
    if (stop != text.data() + text.size())
        return std::nullopt;
    if (outOfRange)
    {
        // Within the bound, only a negative exponent can make a number too small.
        const auto exponent = text.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && text[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (std::isnan(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace orven
