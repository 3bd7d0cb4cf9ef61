#include "hosting/PluginHost.h"
#include "presets/PresetState.h"
#include "tundravox/commands/Arguments.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"
#include "tundravox/commands/StateBlob.h"
#include "tundravox/files/OutputFile.h"

#include <iostream>
#include <utility>
#include <vector>

namespace tundra::cli
{

namespace
{
// What a state file holds: the host's record, the plug-in's own bytes in it, or a VST3 preset.
enum class StateKind
{
    host,
    own,
    preset
};

// Writes the partial file only: the caller moves it into place once every output is written.
bool writeState(juce::AudioPluginInstance& plugin, StateKind kind, const OutputFile& output,
                juce::String& error)
{
    juce::MemoryBlock blob;
    if (kind == StateKind::preset)
        blob = presets::presetOfPlugin(plugin, output.target().getFileNameWithoutExtension(), error);
    else
        plugin.getStateInformation(blob);
    if (kind == StateKind::own)
        blob = pluginStateIn(blob);
    if (blob.isEmpty())
    {
        if (error.isEmpty())
            error = "the module saved no state of the plug-in's own";
        return false;
    }
    if (!output.partial().replaceWithData(blob.getData(), blob.getSize()))
    {
        error = "cannot write " + output.target().getFullPathName();
        return false;
    }
    return true;
}
} // namespace

// Saves and restores the module's state as a DAW does (the host's state blob), so that a state
// written by one build of the module can be read back by another; or the plug-in's own state in it,
// the bytes the web edition keeps, so that a preset moves between the two.
int runState(const Arguments& arguments)
{
    if (!arguments.positional().isEmpty())
        return fail("state",
                    "takes files only after --load and --save, not '" + arguments.positional()[0] + "'", 2);
    if (arguments.has("load") && arguments.has("load-own"))
        return fail("state", "takes --load or --load-own, not both", 2);
    juce::String error;
    const auto chaziValue = arguments.number("chazi", 0.0, 0.0, 100.0, error);
    const auto shangtouValue = arguments.number("shangtou", 0.0, 0.0, 100.0, error);
    if (!chaziValue || !shangtouValue)
        return fail("state", error, 2);

    const bool loads = arguments.has("load") || arguments.has("load-own");
    const bool loadsOwn = arguments.has("load-own");
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto loadFile = cwd.getChildFile(arguments.text(loadsOwn ? "load-own" : "load"));
    juce::MemoryBlock loaded;
    if (loads)
    {
        if (const auto problem = inputProblem(loadFile); problem.isNotEmpty())
            return fail("state", problem.replace("not an audio file", "not a state file"), 1);
        if (!loadFile.loadFileAsData(loaded))
            return fail("state", "cannot read " + loadFile.getFullPathName(), 1);
        // The plug-in ignores a state it cannot use, as it must inside a host; here the user is told.
        if (loadsOwn ? !holdsTundravoxPluginState(loaded) : !holdsTundravoxState(loaded))
        {
            const auto otherKind = loadsOwn ? holdsTundravoxState(loaded) : holdsTundravoxPluginState(loaded);
            const juce::String why = !otherKind ? " is not a saved state of Quorvane Tundravox"
                                     : loadsOwn
                                         ? " is a host's state of Quorvane Tundravox: give it to --load"
                                         : " is the plug-in's own state of Quorvane Tundravox: give it to "
                                           "--load-own";
            return fail("state", loadFile.getFullPathName() + why, 1);
        }
        if (loadsOwn)
            loaded = hostStateFor(loaded);
    }

    // Saving over the state just loaded is how a state file is changed, so it is allowed.
    std::vector<std::pair<std::unique_ptr<OutputFile>, StateKind>> outputs;
    for (const auto& [option, kind] :
         {std::pair{"save", StateKind::host}, std::pair{"save-own", StateKind::own},
          std::pair{"save-preset", StateKind::preset}})
        if (arguments.has(option))
        {
            auto output = OutputFile::create(cwd.getChildFile(arguments.text(option)), {}, error);
            if (output == nullptr)
                return fail("state", error, 2);
            outputs.emplace_back(std::move(output), kind);
        }

    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("state", error, 1);
    auto plugin = host::loadPlugin(choice->bundle, 48000.0, 512, error);
    if (plugin == nullptr)
        return fail("state", error, 1);
    auto* chazi = host::findParameter(*plugin, "Chazi");
    auto* shangtou = host::findParameter(*plugin, "Shangtou");
    if (chazi == nullptr || shangtou == nullptr)
        return fail("state",
                    "the module at " + choice->bundle.getFullPathName() + " is not Quorvane Tundravox", 1);

    if (loads)
        plugin->setStateInformation(loaded.getData(), (int) loaded.getSize());
    if (arguments.has("chazi"))
        host::setParameterValue(*chazi, (float) *chaziValue);
    if (arguments.has("shangtou"))
        host::setParameterValue(*shangtou, (float) *shangtouValue);
    // The files go together: all are written before any replaces its target, so a failure leaves
    // them all as they were (the partial files go with the outputs).
    for (const auto& [output, kind] : outputs)
    {
        if (const auto stopped = stoppedBefore("state", output->target()))
            return *stopped;
        if (!writeState(*plugin, kind, *output, error))
            return fail("state", error, 1);
    }
    for (const auto& output : outputs)
        if (!output.first->commit(error))
            return fail("state", error, 1);

    std::cout << "chazi " << chazi->getText(chazi->getValue(), 32) << "\n"
              << "shangtou " << shangtou->getText(shangtou->getValue(), 32) << "\n";
    return 0;
}

} // namespace tundra::cli
