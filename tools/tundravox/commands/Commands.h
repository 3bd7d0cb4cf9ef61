#pragma once

#include "tundravox/commands/Arguments.h"

#include <optional>
#include <vector>

namespace tundra::cli
{

// A subcommand: what its help says, the options it accepts and what runs it. run returns the
// process exit code: 0 done, 1 failed, 2 a wrong command line.
struct Command
{
    const char* name;
    const char* summary;
    std::vector<const char*> usages;
    std::vector<OptionRule> options;
    const char* description;
    int (*run)(const Arguments&);
    bool opensWindows = false;
};

const std::vector<Command>& allCommands();

int runInfo(const Arguments& arguments);
int runRender(const Arguments& arguments);
int runShot(const Arguments& arguments);
int runPlot(const Arguments& arguments);
int runState(const Arguments& arguments);
int runPresets(const Arguments& arguments);

// Prints "COMMAND: message" on stderr and returns the exit code, for the commands' refusals.
int fail(const char* command, const juce::String& message, int exitCode);

// For a command about to move output into place: when SIGINT or SIGTERM asked it to stop
// first, says so and gives the exit code, 128 + the signal.
std::optional<int> stoppedBefore(const char* command, const juce::File& output);

} // namespace tundra::cli
