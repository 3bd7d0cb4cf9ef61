// Makes the factory presets from the table at build time: loads the built module as a host does,
// sets each preset's values and writes what its component and controller save, so a file holds
// exactly the bytes the plug-in itself writes for those values.
//   tundra_make_presets BUNDLE FOLDER

#include "hosting/PluginHost.h"
#include "hosting/XDisplay.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetState.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
int makePresets(const juce::File& bundle, const juce::File& folder)
{
    using namespace tundra;
    juce::String error;
    auto plugin = host::loadPlugin(bundle, 48000.0, 512, error);
    auto* chazi = plugin != nullptr ? host::findParameter(*plugin, "Chazi") : nullptr;
    auto* shangtou = plugin != nullptr ? host::findParameter(*plugin, "Shangtou") : nullptr;
    if (chazi == nullptr || shangtou == nullptr)
    {
        std::cerr << "tundra_make_presets: " << (error.isNotEmpty() ? error : "not Quorvane Tundravox")
                  << "\n";
        return 1;
    }
    // A row renamed in the table leaves no file of its old name behind.
    folder.createDirectory();
    for (const auto& stale : folder.findChildFiles(juce::File::findFiles, false, "*.vstpreset"))
        stale.deleteFile();
    for (const auto& preset : presets::factoryPresets())
    {
        host::setParameterValue(*chazi, preset.chazi);
        host::setParameterValue(*shangtou, preset.shangtou);
        const auto file = presets::presetOfPlugin(*plugin, preset.displayName(), error);
        if (file.isEmpty() ||
            !folder.getChildFile(preset.fileName()).replaceWithData(file.getData(), file.getSize()))
        {
            std::cerr << "tundra_make_presets: " << preset.fileName() << ": "
                      << (error.isNotEmpty() ? error : "cannot be written") << "\n";
            return 1;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tundra_make_presets BUNDLE FOLDER\n";
        return 2;
    }
#if JUCE_LINUX
    tundra::host::keepOffXServers();
#endif
    juce::ScopedJuceInitialiser_GUI juce;
    return makePresets(juce::File(juce::String::fromUTF8(argv[1])),
                       juce::File(juce::String::fromUTF8(argv[2])));
}
