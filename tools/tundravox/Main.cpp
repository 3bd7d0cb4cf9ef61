/*
 * Picks the subcommand named by the first word and runs it with JUCE set up as that command needs.
 * main collects the words, answers the help and version options itself and passes the rest to
 * runCommand, which checks them against the command's own options before it starts JUCE. On Linux
 * the X display is dealt with before that start, in one way for commands that open windows and in
 * another for those that do not.
 */
#include "hosting/XDisplay.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/Help.h"
#include "tundravox/terminal/Interruption.h"

#include <juce_events/juce_events.h>

#include <iostream>

#if JUCE_WINDOWS
#include <windows.h>
// CommandLineToArgvW, which needs windows.h first.
#include <shellapi.h>
#endif

namespace
{
using namespace tundra::cli;

int runCommand(const Command& command, const juce::StringArray& words)
{
    const Arguments arguments(words, command.options);
    // Tested before the error, so a command line that has both gets the help and exit code 0.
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
        tundra::host::keepOffXServers();
#endif
        juce::ScopedJuceInitialiser_GUI juce;
        return command.run(arguments);
    }
#if JUCE_LINUX
    // Editors need an X display before JUCE opens one.
    tundra::host::prepareXlibForHosting();
    // Declared before the JUCE initialiser, so it is destroyed after it and the display outlasts
    // JUCE.
    tundra::host::XDisplay display(3200, 2200);
    if (!display.isOpen())
        return fail(command.name, display.error(), 1);
#endif
    juce::ScopedJuceInitialiser_GUI juce;
    return command.run(arguments);
}

// The words after the program's name. Windows hands main() its words in the console's code page,
// which cannot hold a Chinese file or preset name: they come from the wide command line there.
juce::StringArray commandLineWords([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
    juce::StringArray words;
#if JUCE_WINDOWS
    int count = 0;
    if (auto** wide = CommandLineToArgvW(GetCommandLineW(), &count))
    {
        for (int i = 1; i < count; ++i)
            words.add(juce::String(wide[i]));
        // The array is one block that the caller has to free; by now each word has been copied
        // into a juce::String.
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        words.add(juce::String::fromUTF8(argv[i]));
#endif
    return words;
}
} // namespace

int main(int argc, char** argv)
{
    stopOnSignals();
    auto words = commandLineWords(argc, argv);

    // With no words this gives an empty string and the removal does nothing, so the message at the
    // end asks for a command.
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
