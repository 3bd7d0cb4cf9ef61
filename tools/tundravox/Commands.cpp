/*
 * Describes the subcommands in one table, pairing each name and its help texts with the function
 * that runs it, and prints their failures in one common form. The table is plain data: adding a
 * subcommand means adding an entry here and the function it points to.
 */
#include "tundravox/Commands.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
// Used by all five commands, so its wording is kept in one place.
const OptionSpec pluginOption{"plugin", "BUNDLE", "load the VST3 bundle BUNDLE instead of searching for one"};
// Shared by render and shot. The state command words its own chazi and shangtou options, because
// there they are steps that follow the loading.
const OptionSpec chaziOption{"chazi", "X", "the chazi amount, 0 to 100 (default 0)"};
const OptionSpec shangtouOption{"shangtou", "Y", "the shangtou amount, 0 to 100 (default 0)"};
} // namespace

const std::vector<Command>& allCommands()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. An option with nullptr in place of a value name, such as demo, is a flag. Ranges
    // and defaults in the texts are words only and are not enforced by this table, so a changed
    // limit has to be changed here too. Only shot sets the field after its function.
    static const std::vector<Command> commands{
        {"info",
         "show the plug-in's factory records, layouts, parameters, latency and tail",
         {"[OPTION]..."},
         {pluginOption},
         "Prints which plug-in was loaded and from where, the records its factory gives, the channel "
         "layouts it accepts and its parameters.",
         runInfo},
        {"render",
         "process an audio file through the plug-in",
         {"IN OUT [OPTION]...", "--demo OUT [OPTION]..."},
         {{"demo", nullptr, "render a built-in 6 s sung vowel instead of an input file"},
          chaziOption,
          shangtouOption,
          {"chazi-to", "X", "move chazi from --chazi to X across the file"},
          {"shangtou-to", "Y", "move shangtou from --shangtou to Y across the file"},
          {"block", "N", "process in blocks of N samples, 1 to 65536 (default 512)"},
          {"rate", "R", "resample the input to R Hz first, 8000 to 384000"},
          pluginOption},
         "Writes a 32-bit float WAV file with the input's channels (mono or stereo) and sample rate. An "
         "existing OUT is replaced only when the whole render succeeded.",
         runRender},
        {"shot",
         "picture the plug-in's editor",
         {"OUT.png [OPTION]..."},
         {chaziOption,
          shangtouOption,
          {"level", "L", "the input level the lamps show, 0 to 1 (default 0)"},
          {"phase", "DEGREES", "the spinning ornament's angle (default 0)"},
          {"scale", "S", "the window's scale, 1 to 4 (default 1)"},
          pluginOption},
         "Opens the editor in snapshot mode in a real window (on a private X server when there is no "
         "display) and writes its pixels.",
         runShot,
         true},
        {"state",
         "save or restore the plug-in's state as a host does",
         {"[OPTION]..."},
         {{"load", "FILE", "restore the state saved in FILE first"},
          {"chazi", "X", "then set chazi to X, 0 to 100"},
          {"shangtou", "Y", "then set shangtou to Y, 0 to 100"},
          {"save", "FILE", "then save the state into FILE"},
          pluginOption},
         "Prints the parameters' values after loading and setting them. The state file is the blob a host "
         "keeps in its project.",
         runState},
        {"plot",
         "measure the plug-in and draw its charts",
         {"FOLDER [OPTION]..."},
         {{"only", "CHART", "draw only CHART: voicing, saturation, echo or wobble"},
          {"rate", "R", "measure at R Hz, 8000 to 384000 (default 48000)"},
          pluginOption},
         "Writes one PNG chart per measurement into FOLDER, which is created when missing.",
         runPlot},
    };
    return commands;
}

// Returns the exit code it was given, so a command can report and leave in one statement: return
// fail("info", error, 1). The message goes to standard error, which keeps it out of output that is
// piped or saved.
int fail(const char* command, const juce::String& message, int exitCode)
{
    std::cerr << command << ": " << message << "\n";
    return exitCode;
}

} // namespace tundra::cli
