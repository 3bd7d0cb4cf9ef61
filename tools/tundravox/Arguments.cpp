/*
 * Splits a subcommand's words into positional ones and named options in the constructor, then
 * answers questions about them. Options are kept as text under their names without the dashes, and
 * are turned into numbers and checked for range only when asked for.
 */
#include "tundravox/Arguments.h"

namespace tundra::cli
{

Arguments::Arguments(const juce::StringArray& input, const juce::StringArray& flagsWithoutValue)
{
    for (int i = 0; i < input.size(); ++i)
    {
        const auto& word = input[i];
        if (!word.startsWith("--"))
        {
            words.add(word);
            continue;
        }
        // A listed flag is stored as "1" and leaves the next word alone. Otherwise the next word
        // is taken as the value even when it starts with a dash, so "--phase -90" works; the
        // increment keeps it from being read again as a word of its own.
        const auto name = word.substring(2);
        const auto takesValue = !flagsWithoutValue.contains(name) && i + 1 < input.size();
        options.set(name, takesValue ? input[++i] : juce::String("1"));
    }
}

juce::String Arguments::text(const juce::String& name, const juce::String& fallback) const
{
    return has(name) ? options[name] : fallback;
}

std::optional<double> Arguments::number(const juce::String& name, double fallback, double lo, double hi,
                                        juce::String& error) const
{
    // The fallback is returned as it is, without a check against lo and hi.
    if (!has(name))
        return fallback;

    // getDoubleValue reads "12abc" as 12, so the character check is what refuses it; isfinite
    // refuses values too large for a double. Both lo and hi are themselves allowed.
    const auto raw = options[name].trim();
    const auto value = raw.getDoubleValue();
    const auto isNumber = raw.isNotEmpty() && raw.containsOnly("0123456789+-.eE") && std::isfinite(value);
    if (!isNumber || value < lo || value > hi)
    {
        error = "--" + name + " takes a number from " + juce::String(lo) + " to " + juce::String(hi) +
                ", not '" + raw + "'";
        return std::nullopt;
    }
    return value;
}

juce::StringArray Arguments::unknownOptions(const juce::StringArray& known) const
{
    juce::StringArray unknown;
    // The known names are compared without dashes; the dashes are put back for the message.
    for (const auto& name : options.getAllKeys())
        if (!known.contains(name))
            unknown.add("--" + name);
    return unknown;
}

} // namespace tundra::cli
