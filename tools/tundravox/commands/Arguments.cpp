/*
 * Sorts the words of a command line into positional words and options in one pass of the
 * constructor, then answers typed queries about them. Each option is looked up in the subcommand's
 * rules and stored under its long name, whichever form was typed. Mistakes do not throw: the first
 * one is kept as text for the caller to check before using the values.
 */
#include "tundravox/commands/Arguments.h"

namespace tundra::cli
{

namespace
{
// An option's word split into how it names the option ("--jobs", "-j") and a value given in
// the same word ("--jobs=4", "-j4").
struct OptionWord
{
    juce::String given;
    std::optional<juce::String> value;
};

OptionWord split(const juce::String& word)
{
    // "--jobs=4" splits at the equals sign and "-j4" after its second character. "-j=4" also gives
    // 4, since an equals sign at the split is skipped.
    const auto at = word.startsWith("--") ? word.indexOfChar('=') : (word.length() > 2 ? 2 : -1);
    if (at < 0)
        return {word, std::nullopt};
    return {word.substring(0, at), word.substring(at + (word[at] == '=' ? 1 : 0))};
}

// Only whole names match, not abbreviations. The pointer leads into the caller's list, so it lasts
// no longer than that list.
const OptionRule* find(const std::vector<OptionRule>& accepted, const juce::String& given)
{
    for (const auto& option : accepted)
        if (given == "--" + juce::String(option.name) || given == shortFlag(option))
            return &option;
    return nullptr;
}
} // namespace

juce::String shortFlag(const OptionRule& option)
{
    return option.letter != 0
               ? "-" + juce::String::charToString((juce::juce_wchar)(unsigned char) option.letter)
               : juce::String();
}

Arguments::Arguments(const juce::StringArray& input, const std::vector<OptionRule>& accepted)
{
    // Parsing goes on after a mistake, so a later --help is still noticed.
    const auto fail = [this](const juce::String& why)
    {
        if (problem.isEmpty())
            problem = why;
    };
    for (int i = 0; i < input.size(); ++i)
    {
        const auto& word = input[i];
        if (word == "-h" || word == "--help")
        {
            help = true;
            continue;
        }
        if (word == "--")
        {
            for (++i; i < input.size(); ++i)
                words.add(input[i]);
            break;
        }
        // A lone - is a name, as everywhere.
        if (!word.startsWith("-") || word == "-")
        {
            words.add(word);
            continue;
        }

        const auto [given, value] = split(word);
        const auto* option = find(accepted, given);
        if (option == nullptr)
        {
            fail(word.startsWith("--")
                     ? "unknown option " + given
                     : "unknown option " + word + " (give a file whose name begins with - as ./" + word +
                           " or after --)");
            continue;
        }
        const juce::String name(option->name);
        // "-j 2 --jobs 4" counts as a repeat, because both forms share one key.
        if (options.containsKey(name))
            fail("--" + name + " is given twice");
        if (option->value == nullptr)
        {
            if (value)
                fail(given + " takes no value");
            // A flag is stored with empty text, so has() finds it.
            options.set(name, {});
        }
        else if (value)
            options.set(name, *value);
        else if (i + 1 < input.size() && !input[i + 1].startsWith("--"))
            options.set(name, input[++i]);
        else
            fail(given + " needs a value (" + option->value + ")");
    }
}

juce::String Arguments::text(const juce::String& name, const juce::String& fallback) const
{
    return has(name) ? options[name] : fallback;
}

std::optional<double> Arguments::number(const juce::String& name, double fallback, double lo, double hi,
                                        juce::String& error) const
{
    // The fallback is returned without a range check.
    if (!has(name))
        return fallback;

    const auto raw = options[name].trim();
    const auto value = raw.getDoubleValue();
    // The character test rejects "12abc", which would otherwise read as 12; the finite test
    // rejects "1e999".
    const auto isNumber = raw.isNotEmpty() && raw.containsOnly("0123456789+-.eE") && std::isfinite(value);
    if (!isNumber || value < lo || value > hi)
    {
        // An earlier message is kept, so several calls can share one error string.
        if (error.isEmpty())
            error = "--" + name + " takes a number from " + juce::String(lo) + " to " + juce::String(hi) +
                    ", not '" + raw + "'";
        return std::nullopt;
    }
    return value;
}

} // namespace tundra::cli
