/*
 * Prints a report on one plug-in to standard output, first from its module and then from a loaded
 * instance. runInfo checks the arguments, chooses the bundle, opens the module for the factory
 * records and only then loads the plug-in for its layouts and parameters. Each step needs the one
 * before it, and the first that fails ends the command with a message.
 */
#include "host/PluginHost.h"
#include "host/Vst3Module.h"
#include "tundravox/Arguments.h"
#include "tundravox/Commands.h"
#include "tundravox/PluginSearch.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
void printFactory(host::Vst3Module& module)
{
    const auto factory = module.readFactory();
    std::cout << "factory\n"
              << "  vendor: " << factory.vendor << "\n"
              << "  url: " << factory.url << "\n"
              << "  email: " << factory.email << "\n"
              << "  flags: " << factory.flags << "\n";
    // One block per class the factory lists; with no classes, only the factory's own lines appear.
    // The class id and the cardinality are printed in hexadecimal.
    for (const auto& entry : factory.classes)
        std::cout << "class " << entry.category << "\n"
                  << "  id: " << host::toHex(entry.classId) << "\n"
                  << "  name: " << entry.name << " / " << entry.wideName << "\n"
                  << "  vendor: " << entry.vendor << "\n"
                  << "  version: " << entry.version << "\n"
                  << "  sdk: " << entry.sdkVersion << "\n"
                  << "  sub-categories: " << entry.subCategories << "\n"
                  << "  cardinality: " << juce::String::toHexString(entry.cardinality) << "\n"
                  << "  flags: " << entry.classFlags << "\n";
}

// Gives texts such as "Mono -> Stereo", with a bus that has no channels named "disabled".
juce::String layoutName(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    const auto name = [](const juce::AudioChannelSet& set)
    { return set.isDisabled() ? juce::String("disabled") : set.getDescription(); };
    return name(input) + " -> " + name(output);
}

void printProcessor(juce::AudioPluginInstance& plugin)
{
    std::cout << "processor\n"
              << "  name: " << plugin.getName() << "\n"
              << "  latency: " << plugin.getLatencySamples() << " samples\n"
              << "  tail: " << plugin.getTailLengthSeconds() << " s\n"
              << "  midi in/out: " << (plugin.acceptsMidi() ? "yes" : "no") << "/"
              << (plugin.producesMidi() ? "yes" : "no") << "\n"
              << "layouts\n";

    // Tried in every pairing of input and output. Leaving out the four pairs without an output
    // gives 12 lines; those with a disabled input show whether the plug-in can run with nothing
    // coming in.
    const juce::AudioChannelSet sets[] = {juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(),
                                          juce::AudioChannelSet::stereo(),
                                          juce::AudioChannelSet::create5point1()};
    for (const auto& input : sets)
        for (const auto& output : sets)
        {
            if (output.isDisabled())
                continue;
            // Built anew for each pair, because add appends a bus: a layout that was reused would
            // grow by two buses each time round.
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add(input);
            layout.outputBuses.add(output);
            std::cout << "  " << layoutName(input, output) << ": "
                      << (plugin.checkBusesLayoutSupported(layout) ? "accepted" : "refused") << "\n";
        }

    std::cout << "parameters\n";
    // Parameter values run from 0 to 1 inside the host, so getText is used to show them in the
    // plug-in's own terms. Names are limited to 64 characters and values to 32.
    for (auto* parameter : plugin.getParameters())
        std::cout << "  " << parameter->getName(64) << ": " << parameter->getText(parameter->getValue(), 32)
                  << " (default " << parameter->getText(parameter->getDefaultValue(), 32) << ", "
                  << (parameter->isAutomatable() ? "automatable" : "fixed") << ")\n";
}
} // namespace

int runInfo(const Arguments& arguments)
{
    // Wrong usage exits with 2, the later failures with 1, so a script can tell them apart.
    if (!arguments.positional().isEmpty())
        return fail("info", "takes no file, not '" + arguments.positional()[0] + "'", 2);
    juce::String error;
    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("info", error, 1);
    // Refers into choice, which therefore has to stay alive until the end of the function.
    const auto& bundle = choice->bundle;

    auto module = host::Vst3Module::open(bundle, error);
    if (module == nullptr)
        return fail("info", error, 1);
    std::cout << "plugin: " << bundle.getFullPathName() << " (" << choice->origin << ")\n"
              << "module: " << host::moduleBinaryOf(bundle).getFullPathName() << "\n";
    // Printed before the plug-in is loaded, so the factory records are still shown when no
    // instance can be created.
    printFactory(*module);

    // Declared after module and so destroyed before it when the function returns.
    auto plugin = host::loadPlugin(bundle, 48000.0, 512, error);
    if (plugin == nullptr)
        return fail("info", error, 1);
    printProcessor(*plugin);
    return 0;
}

} // namespace tundra::cli
