#include "hosting/PluginHost.h"
#include "tundravox/commands/Arguments.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"
#include "tundravox/commands/StateBlob.h"
#include "tundravox/files/OutputFile.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
bool saveState(juce::AudioPluginInstance& plugin, std::unique_ptr<OutputFile> output, juce::String& error)
{
    juce::MemoryBlock blob;
    plugin.getStateInformation(blob);
    if (!output->partial().replaceWithData(blob.getData(), blob.getSize()))
    {
        error = "cannot write " + output->target().getFullPathName();
        return false;
    }
    return output->commit(error);
}
} // namespace

// Saves and restores the module's state as a DAW does (the host's state blob), so that a state
// written by one build of the module can be read back by another.
int runState(const Arguments& arguments)
{
    if (!arguments.positional().isEmpty())
        return fail("state",
                    "takes files only after --load and --save, not '" + arguments.positional()[0] + "'", 2);
    juce::String error;
    const auto chaziValue = arguments.number("chazi", 0.0, 0.0, 100.0, error);
    const auto shangtouValue = arguments.number("shangtou", 0.0, 0.0, 100.0, error);
    if (!chaziValue || !shangtouValue)
        return fail("state", error, 2);

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto loadFile = cwd.getChildFile(arguments.text("load"));
    juce::MemoryBlock loaded;
    if (arguments.has("load"))
    {
        if (const auto problem = inputProblem(loadFile); problem.isNotEmpty())
            return fail("state", problem.replace("not an audio file", "not a state file"), 1);
        if (!loadFile.loadFileAsData(loaded))
            return fail("state", "cannot read " + loadFile.getFullPathName(), 1);
        // The plug-in ignores a state it cannot use, as it must inside a host; here the user is told.
        if (!holdsTundravoxState(loaded))
            return fail("state", loadFile.getFullPathName() + " is not a saved state of Quorvane Tundravox",
                        1);
    }

    // Saving over the state just loaded is how a state file is changed, so it is allowed.
    auto output = arguments.has("save")
                      ? OutputFile::create(cwd.getChildFile(arguments.text("save")), {}, error)
                      : nullptr;
    if (arguments.has("save") && output == nullptr)
        return fail("state", error, 2);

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

    if (arguments.has("load"))
        plugin->setStateInformation(loaded.getData(), (int) loaded.getSize());
    if (arguments.has("chazi"))
        host::setParameterValue(*chazi, (float) *chaziValue);
    if (arguments.has("shangtou"))
        host::setParameterValue(*shangtou, (float) *shangtouValue);
    if (const auto stopped = output != nullptr ? stoppedBefore("state", output->target()) : std::nullopt)
        return *stopped;
    if (output != nullptr && !saveState(*plugin, std::move(output), error))
        return fail("state", error, 1);

    std::cout << "chazi " << chazi->getText(chazi->getValue(), 32) << "\n"
              << "shangtou " << shangtou->getText(shangtou->getValue(), 32) << "\n";
    return 0;
}

} // namespace tundra::cli
