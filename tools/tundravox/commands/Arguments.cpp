#include "tundravox/commands/Arguments.h"

namespace tundra::cli
{

namespace
{
const OptionRule* find(const std::vector<OptionRule>& accepted, const juce::String& name)
{
    for (const auto& option : accepted)
        if (name == option.name)
            return &option;
    return nullptr;
}
} // namespace

Arguments::Arguments(const juce::StringArray& input, const std::vector<OptionRule>& accepted)
{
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
        if (!word.startsWith("--"))
        {
            words.add(word);
            continue;
        }

        const auto equals = word.indexOfChar('=');
        const auto name = equals < 0 ? word.substring(2) : word.substring(2, equals);
        const auto* option = find(accepted, name);
        if (option == nullptr)
        {
            fail("unknown option --" + name);
            continue;
        }
        if (options.containsKey(name))
            fail("--" + name + " is given twice");
        if (option->value == nullptr)
        {
            if (equals >= 0)
                fail("--" + name + " takes no value");
            options.set(name, {});
        }
        else if (equals >= 0)
            options.set(name, word.substring(equals + 1));
        else if (i + 1 < input.size() && !input[i + 1].startsWith("--"))
            options.set(name, input[++i]);
        else
            fail("--" + name + " needs a value (" + option->value + ")");
    }
}

juce::String Arguments::text(const juce::String& name, const juce::String& fallback) const
{
    return has(name) ? options[name] : fallback;
}

std::optional<double> Arguments::number(const juce::String& name, double fallback, double lo, double hi,
                                        juce::String& error) const
{
    if (!has(name))
        return fallback;

    const auto raw = options[name].trim();
    const auto value = raw.getDoubleValue();
    const auto isNumber = raw.isNotEmpty() && raw.containsOnly("0123456789+-.eE") && std::isfinite(value);
    if (!isNumber || value < lo || value > hi)
    {
        if (error.isEmpty())
            error = "--" + name + " takes a number from " + juce::String(lo) + " to " + juce::String(hi) +
                    ", not '" + raw + "'";
        return std::nullopt;
    }
    return value;
}

} // namespace tundra::cli
