/*
 * Loads the plug-in, changes its state as the options ask and prints the two resulting values. The
 * order is fixed: a blob from --load first, then single values on top, then --save, then the
 * printout. So --load a --chazi 30 --save b writes a's state with chazi at 30. Usage errors return
 * 2, other failures 1.
 */
#include "host/PluginHost.h"
#include "tundravox/Arguments.h"
#include "tundravox/Commands.h"
#include "tundravox/PluginSearch.h"

#include <iostream>

namespace tundra::cli
{

// Saves and restores the module's state as a DAW does (the host's state blob), so that a state
// written by one build of the module can be read back by another.
int runState(const Arguments& arguments)
{
    if (!arguments.positional().isEmpty())
        return fail("state",
                    "takes files only after --load and --save, not '" + arguments.positional()[0] + "'", 2);
    juce::String error;
    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("state", error, 1);
    const auto& bundle = choice->bundle;
    // No audio is rendered here; the rate and block size are needed merely to load the plug-in.
    auto plugin = host::loadPlugin(bundle, 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << "state: " << error << "\n";
        return 1;
    }
    auto* chazi = host::findParameter(*plugin, "Chazi");
    auto* shangtou = host::findParameter(*plugin, "Shangtou");
    if (chazi == nullptr || shangtou == nullptr)
    {
        std::cerr << "state: the module at " << bundle.getFullPathName() << " is not Quorvane Tundravox\n";
        return 1;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    if (arguments.has("load"))
    {
        juce::MemoryBlock blob;
        if (!cwd.getChildFile(arguments.text("load")).loadFileAsData(blob) || blob.isEmpty())
        {
            std::cerr << "state: cannot read " << arguments.text("load") << "\n";
            return 1;
        }
        plugin->setStateInformation(blob.getData(), (int) blob.getSize());
    }
    // An option that is absent leaves its control at the loaded value. A bad number returns before
    // --save is reached, so that file is not written.
    for (auto [name, parameter] : {std::pair{"chazi", chazi}, std::pair{"shangtou", shangtou}})
        if (arguments.has(name))
        {
            const auto value = arguments.number(name, 0.0, 0.0, 100.0, error);
            if (!value)
            {
                std::cerr << "state: " << error << "\n";
                return 2;
            }
            host::setParameterValue(*parameter, (float) *value);
        }
    if (arguments.has("save"))
    {
        juce::MemoryBlock blob;
        plugin->getStateInformation(blob);
        if (!cwd.getChildFile(arguments.text("save")).replaceWithData(blob.getData(), blob.getSize()))
        {
            std::cerr << "state: cannot write " << arguments.text("save") << "\n";
            return 1;
        }
    }
    // getValue is on JUCE's 0 to 1 scale; getText turns it into the plug-in's own wording, at most
    // 32 characters.
    std::cout << "chazi " << chazi->getText(chazi->getValue(), 32) << "\n"
              << "shangtou " << shangtou->getText(shangtou->getValue(), 32) << "\n";
    return 0;
}

} // namespace tundra::cli
