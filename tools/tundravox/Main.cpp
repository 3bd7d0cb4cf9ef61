#include "hosting/XDisplay.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/Help.h"
#include "tundravox/terminal/Interruption.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using namespace tundra::cli;

int runCommand(const Command& command, const juce::StringArray& words)
{
    const Arguments arguments(words, command.options);
    if (arguments.wantsHelp())
    {
        printCommandHelp(command, std::cout);
        return 0;
    }
    if (arguments.error().isNotEmpty())
        return fail(command.name,
                    arguments.error() + "\nTry 'tundravox " + command.name + " --help' for more information.",
                    2);
    if (!command.opensWindows)
    {
#if JUCE_LINUX
        // The module connects to an X server when one is there, and Xlib ends the process when
        // that server goes away: work that needs no window is kept from any display.
        setenv("DISPLAY", ":99999", 1);
#endif
        juce::ScopedJuceInitialiser_GUI juce;
        return command.run(arguments);
    }
#if JUCE_LINUX
    // Editors need an X display before JUCE opens one.
    tundra::host::prepareXlibForHosting();
    tundra::host::XDisplay display(3200, 2200);
    if (!display.isOpen())
        return fail(command.name, display.error(), 1);
#endif
    juce::ScopedJuceInitialiser_GUI juce;
    return command.run(arguments);
}
} // namespace

int main(int argc, char** argv)
{
    stopOnSignals();
    juce::StringArray words;
    for (int i = 1; i < argc; ++i)
        words.add(juce::String::fromUTF8(argv[i]));

    const auto name = words[0];
    words.remove(0);
    if (name == "-h" || name == "--help")
    {
        printProgramHelp(std::cout);
        return 0;
    }
    if (name == "--version")
    {
        printVersion(std::cout);
        return 0;
    }
    for (const auto& command : allCommands())
        if (name == command.name)
            return runCommand(command, words);

    std::cerr << (name.isEmpty()         ? juce::String("tundravox: give a command")
                  : name.startsWith("-") ? "tundravox: unknown option " + name
                                         : "tundravox: unknown command '" + name + "'")
              << "\nTry 'tundravox --help' for more information.\n";
    return 2;
}
