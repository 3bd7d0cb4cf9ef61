/*
 * Turns the word given to --preset into a pair of values, trying the factory presets first and
 * then a file. Every refusal leaves its reason in error, which has to be empty on entry because it
 * also decides whether the file is parsed.
 */
#include "tundravox/commands/PresetChoice.h"

#include "presets/FactoryPresets.h"
#include "tundravox/files/OutputFile.h"

namespace tundra::cli
{

std::optional<presets::PresetValues> chosenPreset(const juce::String& nameOrFile, juce::String& error)
{
    // A factory name wins even when a file of the same name lies in the current folder.
    if (const auto* preset = presets::findFactoryPreset(nameOrFile))
        return presets::PresetValues{preset->chazi, preset->shangtou};
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(nameOrFile);
    if (!file.exists())
    {
        error = "--preset " + nameOrFile +
                " is neither a factory preset ('tundravox presets' lists them) nor a file";
        return std::nullopt;
    }
    if (const auto problem = inputProblem(file); problem.isNotEmpty())
    {
        // inputProblem words its refusals for audio files, so the phrase is changed to suit; its
        // other messages pass unaltered.
        error = problem.replace("not an audio file", "not a preset file");
        return std::nullopt;
    }
    // The size is checked before anything is read, so a huge file is never loaded.
    juce::MemoryBlock bytes;
    if (file.getSize() > presets::largestPresetFile)
        error = "is " + juce::String(file.getSize()) + " bytes, larger than a preset can be";
    else if (!file.loadFileAsData(bytes))
        error = "cannot be read";
    // Parsed only if neither the size check nor the reading failed, which keeps their message from
    // being replaced.
    const auto values =
        error.isEmpty() ? presets::readPresetValues(bytes.getData(), bytes.getSize(), error) : std::nullopt;
    // The reasons are sentence endings such as "cannot be read"; the path put in front completes
    // them.
    if (!values)
        error = file.getFullPathName() + " " + error;
    return values;
}

} // namespace tundra::cli
