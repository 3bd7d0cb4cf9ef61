#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tundra::cli
{

// Positional words and "--name value" options of one subcommand.
class Arguments
{
public:
    Arguments(const juce::StringArray& words, const juce::StringArray& flagsWithoutValue = {});

    const juce::StringArray& positional() const { return words; }
    bool has(const juce::String& name) const { return options.containsKey(name); }
    juce::String text(const juce::String& name, const juce::String& fallback = {}) const;

    // A number within lo..hi; empty with error set when it is missing a value, not a number,
    // or out of range.
    std::optional<double> number(const juce::String& name, double fallback, double lo, double hi,
                                 juce::String& error) const;

    // Options that this subcommand does not know, so typos are refused instead of ignored.
    juce::StringArray unknownOptions(const juce::StringArray& known) const;

private:
    juce::StringArray words;
    juce::StringPairArray options;
};

} // namespace tundra::cli
