#include "host/XDisplay.h"
#include "tundravox/Commands.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
struct Command
{
    const char* name;
    int (*run)(const juce::StringArray&);
    const char* usage;
    bool opensWindows = false;
};

const Command commands[] = {
    {"info", tundra::cli::runInfo, "info [--plugin BUNDLE]"},
    {"render", tundra::cli::runRender,
     "render [IN.wav|--demo] OUT.wav [--chazi X] [--shangtou Y] [--chazi-to X] [--shangtou-to Y] [--block N] "
     "[--rate R] [--plugin BUNDLE]"},
    {"shot", tundra::cli::runShot,
     "shot OUT.png [--chazi X] [--shangtou Y] [--level L] [--phase DEGREES] [--scale S] [--plugin BUNDLE]",
     true},
    {"state", tundra::cli::runState, "state [--load IN.state] [--chazi X] [--shangtou Y] [--save OUT.state] [--plugin BUNDLE]"},
    {"plot", tundra::cli::runPlot,
     "plot OUT-FOLDER [--only voicing|saturation|echo|wobble] [--rate R] [--plugin BUNDLE]"},
};

int usage()
{
    std::cerr << "tundravox: hosts the Quorvane Tundravox VST3 module as a DAW does.\nusage:\n";
    for (const auto& command : commands)
        std::cerr << "  tundravox " << command.usage << "\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    if (args.isEmpty())
        return usage();

    const auto name = args[0];
    args.remove(0);

    for (const auto& command : commands)
    {
        if (name != command.name)
            continue;
        if (!command.opensWindows)
        {
            juce::ScopedJuceInitialiser_GUI juce;
            return command.run(args);
        }
#if JUCE_LINUX
        // Editors need an X display before JUCE opens one.
        tundra::host::prepareXlibForHosting();
        tundra::host::XDisplay display(3200, 2200);
        if (!display.isOpen())
        {
            std::cerr << "tundravox: " << display.error() << "\n";
            return 1;
        }
#endif
        juce::ScopedJuceInitialiser_GUI juce;
        return command.run(args);
    }
    return usage();
}
