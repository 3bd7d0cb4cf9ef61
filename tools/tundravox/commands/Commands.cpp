/*
 * Defines the table of subcommands that ties each name to its help text, its options and the
 * function that runs it, and two helpers with which commands end early. The table is built once,
 * on the first call of allCommands, and the help printer reads the same entries, so a command's
 * help and its declared options cannot drift apart. The numbers inside the help strings are plain
 * text, though: the ranges and defaults that apply are the ones each run function passes when it
 * reads its arguments. fail and stoppedBefore both yield an exit code, which the run functions
 * return directly.
 */
#include "tundravox/commands/Commands.h"

#include "tundravox/terminal/Interruption.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
// Shared by every command that loads the plug-in, which leaves out only presets. The name matters
// beyond parsing: printCommandHelp looks for an option called "plugin" to decide whether to add
// the list of search places to a command's help.
const OptionRule pluginOption{"plugin", "BUNDLE", "load the VST3 bundle BUNDLE instead of searching for one"};
// This rule and the next are shared by render and shot, where a missing option means 0. The state
// command spells out its own pair, because there the options are steps that follow loading and no
// default is promised.
const OptionRule chaziOption{"chazi", "X", "the chazi amount, 0 to 100 (default 0)"};
const OptionRule shangtouOption{"shangtou", "Y", "the shangtou amount, 0 to 100 (default 0)"};
// For render only. The override promised here comes from parseSettings, which uses the preset's
// values as the defaults of --chazi and --shangtou: a preset at 40 and 10 with --chazi 60 gives 60
// and 10.
const OptionRule presetOption{
    "preset", "NAME|FILE",
    "start from a factory preset ('tundravox presets' lists them) or a .vstpreset file; "
    "--chazi and --shangtou given with it override its values"};
} // namespace

// The reference stays valid until the program ends, so callers may keep pointers into the table.
// Nothing can change it after it is built.
const std::vector<Command>& allCommands()
{
    // Each entry fills Command's fields in their declared order: name, summary, usages, options,
    // description, run, opensWindows. Only shot gives the last one; the others keep its default,
    // false. In an option rule a null value name marks a plain switch, and a fourth field such as
    // 'j' adds a one-letter form. The order of entries is the order in the program's help.
    // Summaries start in lower case and have no full stop, since the command help adds both. A
    // usage that starts with "[OPTION]" marks a command that takes no files, so its help omits the
    // "--" line.
    static const std::vector<Command> commands{
        {"info",
         "show the plug-in's factory records, layouts, parameters, latency and tail",
         {"[OPTION]..."},
         {{"json", nullptr, "print the same facts as one JSON object"}, pluginOption},
         "Prints which plug-in was loaded and from where, the records its factory gives, the channel "
         "layouts it accepts and its parameters.",
         runInfo},
        {"render",
         "process audio files through the plug-in",
         {"IN OUT [OPTION]...", "--demo OUT [OPTION]...", "--out-dir DIR IN... [OPTION]..."},
         {{"demo", nullptr, "render a built-in 6 s sung vowel instead of an input file"},
          {"out-dir", "DIR", "render every IN into the folder DIR, on several workers at once"},
          {"suffix", "S", "with --out-dir: add S to each output's name (default none)"},
          {"jobs", "N", "with --out-dir: render N files at a time (default: the number of cores)", 'j'},
          presetOption,
          chaziOption,
          shangtouOption,
          {"chazi-to", "X", "move chazi from --chazi at the first sample to X at the input's end"},
          {"shangtou-to", "Y", "move shangtou from --shangtou at the first sample to Y at the input's end"},
          {"tail", "SECONDS",
           "render SECONDS of the effect's tail after the input (default: the tail the "
           "plug-in reports, 1.5 s)"},
          {"no-tail", nullptr, "end the output with the input's last sample, to keep its exact length"},
          {"bits", "B",
           "write 16 or 24-bit integer (dithered) or 32f, 32-bit float (default: 32f for WAV "
           "and AIFF, 24 for FLAC)"},
          {"block", "N", "process in blocks of N samples, 1 to 65536 (default 512)"},
          {"rate", "R", "resample the input to R Hz first, 8000 to 384000"},
          {"allow-truncated", nullptr, "render a file cut shorter than its header says, with a warning"},
          pluginOption},
         "The plug-in is at --chazi and --shangtou from the first sample, as in a DAW's bounce: it is "
         "prepared at them, so the effect does not fade in. "
         "Reads WAV (8 to 32-bit integer, 32 and 64-bit float, extensible, RF64, W64), AIFF, FLAC and Ogg "
         "Vorbis at 8000 to 384000 Hz, mono or stereo, block by block, so memory stays small for any "
         "length. Writes the format OUT's extension names: .wav, .flac, .aif or .aiff (the Windows build "
         "reads WAV and AIFF and writes WAV). With --out-dir each IN is written to DIR under its own name, "
         "in its "
         "own format where that is written, else in WAV; a file that fails is reported and the others "
         "go on. An existing output is replaced only when its render succeeded, never when it is an "
         "input, a folder or a device; a symbolic link is followed. Ctrl-C stops at the next block and "
         "leaves no partial file.",
         runRender},
        {"shot",
         "picture the plug-in's editor",
         {"OUT.png [OPTION]..."},
         {chaziOption,
          shangtouOption,
          {"level", "L", "the input level the lamps show, 0 to 1 (default 0)"},
          {"phase", "DEGREES", "the spinning ornament's angle (default 0)"},
          {"scale", "S", "the window's scale, 1 to 4 (default 1)"},
          {"host-scale", "S",
           "the display scale the host announces to the editor, as a DAW does at 150 % (1.5), 1 to 4 "
           "(default 1)"},
          {"plain-host", nullptr,
           "host the editor through the VST3 interfaces alone, as a DAW not built on JUCE does, and "
           "announce --host-scale only before attaching it, or no scale at all without it, leaving the "
           "editor to its window's DPI (Windows)"},
          pluginOption},
         "Opens the editor in snapshot mode in a real window (on a private X server when there is no "
         "display) and writes its pixels.",
         runShot,
         true},
        {"state",
         "save or restore the plug-in's state as a host does",
         {"[OPTION]..."},
         {{"load", "FILE", "restore the state saved in FILE first"},
          {"load-own", "FILE", "restore the plug-in's own state in FILE first instead"},
          {"chazi", "X", "then set chazi to X, 0 to 100"},
          {"shangtou", "Y", "then set shangtou to Y, 0 to 100"},
          {"save", "FILE", "then save the state into FILE"},
          {"save-own", "FILE", "then save the plug-in's own state into FILE"},
          {"save-preset", "FILE",
           "then save the settings as a VST3 preset file (.vstpreset), which hosts load from their preset "
           "folders"},
          pluginOption},
         "Prints the parameters' values after loading and setting them. The state file is the blob a host "
         "keeps in its project. The plug-in's own state is the part of it the plug-in writes, the bytes "
         "the web edition's WAM saves and loads, so a preset moves between the two.",
         runState},
        {"presets",
         "list the factory presets",
         {"[OPTION]..."},
         {{"json", nullptr, "print them as one JSON list"}},
         "Prints each factory preset's name, its chazi and shangtou and what it does to a voice, in English "
         "and Chinese, gentlest first. The installers put them as .vstpreset files where hosts look for "
         "presets shared by all users: /usr/share/vst3/presets/ORVEN SOL/Quorvane Tundravox on Linux, "
         "%PROGRAMDATA%\\VST3 Presets\\ORVEN SOL\\Quorvane Tundravox on Windows. 'render --preset NAME' "
         "renders with one.",
         runPresets},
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

// Hands the exit code back unchanged, so that a caller can report and leave in one statement, as
// in return fail("info", error, 1).
int fail(const char* command, const juce::String& message, int exitCode)
{
    std::cerr << command << ": " << message << "\n";
    return exitCode;
}

// An empty result means carry on. Otherwise the message is already printed and the caller has only
// to return the code, for example 130 after SIGINT, which is signal 2.
std::optional<int> stoppedBefore(const char* command, const juce::File& output)
{
    // The request is looked at once, at this moment, so a command that writes several files has to
    // ask again before each of them.
    if (!stopRequested())
        return std::nullopt;
    // The message promises that the output is untouched, which holds only if the caller asks
    // before it changes anything at that path.
    return fail(command, "stopped; " + output.getFullPathName() + " is left as it was", stoppedExitCode());
}

} // namespace tundra::cli
