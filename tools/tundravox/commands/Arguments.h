#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace tundra::cli
{

// One option a subcommand accepts: "--name VALUE" when value names the value, a flag otherwise;
// "-L VALUE" or "-LVALUE" too when it has a one-letter name.
struct OptionRule
{
    const char* name;
    const char* value;
    const char* help;
    char letter = 0;
};

// "-L" for an option with a one-letter name, else empty.
juce::String shortFlag(const OptionRule& option);

// The words after a subcommand's name, checked against the options it declares. A word that
// begins with - is an option, and an unknown one, an option without its value or a flag given a
// value is an error; the words after -- are all positional, so "./-name" or "-- -name" gives a
// file whose name begins with -.
class Arguments
{
public:
    Arguments(const juce::StringArray& words, const std::vector<OptionRule>& accepted);

    // Why the command line is wrong, or empty.
    const juce::String& error() const { return problem; }
    bool wantsHelp() const { return help; }

    const juce::StringArray& positional() const { return words; }
    bool has(const juce::String& name) const { return options.containsKey(name); }
    juce::String text(const juce::String& name, const juce::String& fallback = {}) const;

    // A number within lo..hi; empty with error set when it is not a number or out of range.
    std::optional<double> number(const juce::String& name, double fallback, double lo, double hi,
                                 juce::String& error) const;

private:
    juce::StringArray words;
    juce::StringPairArray options;
    juce::String problem;
    bool help = false;
};

} // namespace tundra::cli
