/*
 * Prints the program's help, one command's help and the version as plain text wrapped to a fixed
 * width. The command and option lists come from the table in allCommands, and each entry goes
 * through printOption, which puts the flags on the left and leaves the wrapping of the text to
 * printWrapped. The section on finding the plug-in asks the same search functions that the
 * commands use, so it reflects the environment and the disk at the time help is printed.
 */
#include "tundravox/commands/Help.h"

#include "tundravox/commands/PluginSearch.h"

namespace tundra::cli
{

namespace
{
// Lines end at column 79 at the latest, unless a single word is too long to fit. Option texts
// start after 24 characters.
constexpr int width = 79, optionColumn = 24;

// Words of text laid out from column indent on, the cursor standing at column.
void printWrapped(std::ostream& out, const juce::String& text, int indent, int column = 0)
{
    // The empty last argument means that quote marks do not hold words together, so quoted phrases
    // in the help wrap like any other text. Empty text gives no words and prints just the line
    // end.
    for (const auto& word : juce::StringArray::fromTokens(text, " ", {}))
    {
        // The 1 is the space before the word: at column 70 a word of 8 letters ends at 79 and
        // stays, one of 9 moves down. Asking for column > indent keeps an overlong word from
        // leaving an empty line before it, as it could not fit on the next line either.
        if (column > indent && column + 1 + word.length() > width)
        {
            out << "\n";
            column = 0;
        }
        // Left of the indent the gap is filled up to it, which aligns both the first line after
        // the flags and each continued line. Past it one space parts the words, and at column 0
        // with no indent there is none.
        const auto start = column < indent ? indent : column + (column > 0 ? 1 : 0);
        out << juce::String::repeatedString(" ", start - column) << word;
        column = start + word.length();
    }
    out << "\n";
}

void printOption(std::ostream& out, const juce::String& flags, const juce::String& help)
{
    // The flags share a line with their text only if at least two spaces remain between them. "
    // --chazi X" makes a lead of 15, and 17 is within 24, so the text follows after 9 spaces. "
    // --preset NAME|FILE" makes 24, and 26 is too wide, so its text starts on the next line.
    const auto lead = "  " + flags;
    out << lead;
    if (lead.length() + 2 > optionColumn)
        out << "\n";
    // The column passed on must match where the cursor really is: 0 after the line break above,
    // else the end of the flags.
    printWrapped(out, help, optionColumn, lead.length() + 2 > optionColumn ? 0 : lead.length());
}

// A path as the user would type it, so that help (and a manual page made from it) does not
// carry the home folder of whoever ran it.
juce::String shownPath(const juce::File& file)
{
    // If the home folder is the root, as for some service accounts, every path lies below it and
    // /usr/lib/vst3 would be shown as ~/usr/lib/vst3; such paths are printed in full instead.
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return !home.isRoot() && file.isAChildOf(home) ? "~/" + file.getRelativePathFrom(home)
                                                   : file.getFullPathName();
}

void printPluginSearch(std::ostream& out)
{
    out << "\nPlug-in:\n";
    printWrapped(out, "Without --plugin the first of these that exists is loaded:", 0);
    const auto order = pluginSearchOrder();
    // A set variable is always the first candidate, so looking at the front is enough. When it is
    // unset this line still tells the reader that it exists. front() needs a non-empty list, which
    // pluginSearchOrder gives on every platform.
    if (order.front().origin != "$TUNDRA_PLUGIN")
        printOption(out, "$TUNDRA_PLUGIN", "the bundle it names, when set");
    for (const auto& candidate : order)
        printOption(out, candidate.origin, shownPath(candidate.bundle));
    // One line however long, as the manual page made from this help leaves it out: it tells of
    // the machine the help runs on.
    juce::String error;
    // Empty arguments hold no --plugin, so this follows the search order just as a command without
    // that option would. The error text is dropped, since the line below says the same in short.
    const auto choice = choosePlugin(Arguments({}, {}), error);
    out << (choice ? "Found now: " + shownPath(choice->bundle) : juce::String("None of these exists now."))
        << "\n";
}
} // namespace

void printProgramHelp(std::ostream& out)
{
    out << "Usage: tundravox COMMAND [ARGUMENT]... [OPTION]...\n";
    printWrapped(out,
                 "Hosts the Quorvane Tundravox VST3 plug-in as a DAW does: renders audio files through it, "
                 "shows its records, saves and restores its state and pictures its editor.",
                 0);
    out << "\nCommands:\n";
    for (const auto& command : allCommands())
        printOption(out, command.name, command.summary);
    out << "\nOptions:\n";
    printOption(out, "-h, --help", "display this help and exit");
    printOption(out, "    --version", "output version information and exit");
    out << "\n";
    printWrapped(out,
                 "'tundravox COMMAND --help' describes a command and its options. A word that begins with - "
                 "is an option, and one the command does not know is refused before any work; give a file "
                 "whose name begins with - as ./-name, or after --, which ends the options.",
                 0);
    out << "\n";
    printWrapped(out,
                 "A render is at the settings it is given from its first sample, as a DAW's bounce of a "
                 "session is; --chazi-to and --shangtou-to move from there across the input.",
                 0);
    printPluginSearch(out);
    out << "\nExit status:\n";
    printOption(out, "0", "done");
    printOption(out, "1", "the command failed (unreadable input, a plug-in that does not load, ...)");
    printOption(out, "2", "the command line is wrong");
    printOption(out, "130, 143",
                "stopped by SIGINT or SIGTERM; nothing half-written is left (a signal that comes once the "
                "output is in place changes nothing)");
}

void printCommandHelp(const Command& command, std::ostream& out)
{
    // "Usage: " and "  or:  " are both seven characters, which lines up the alternative forms
    // under the first.
    for (size_t i = 0; i < command.usages.size(); ++i)
        out << (i == 0 ? "Usage: " : "  or:  ") << "tundravox " << command.name << " " << command.usages[i]
            << "\n";
    // The summary becomes the first sentence: "list the factory presets" is printed as "List the
    // factory presets." and the description follows it.
    printWrapped(out,
                 juce::String(command.summary).substring(0, 1).toUpperCase() +
                     juce::String(command.summary).substring(1) + ". " + command.description,
                 0);
    out << "\nOptions:\n";
    // Options without a letter get four spaces in place of a short flag such as "-j, ", so that
    // all the long names start in the same column.
    for (const auto& option : command.options)
        printOption(out,
                    (option.letter != 0 ? shortFlag(option) + ", --" : juce::String("    --")) + option.name +
                        (option.value != nullptr ? " " + juce::String(option.value) : juce::String()),
                    option.help);
    printOption(out, "-h, --help", "display this help and exit");
    // Commands that take files: say how to give one whose name looks like an option.
    if (std::any_of(command.usages.begin(), command.usages.end(),
                    [](const char* usage) { return !juce::String(usage).startsWith("[OPTION]"); }))
        printOption(out, "    --", "take every word after it as a file, even one that begins with -");
    // Commands that load no plug-in, such as presets, have no such option and skip the search
    // section.
    if (std::any_of(command.options.begin(), command.options.end(),
                    [](const OptionRule& option) { return juce::String(option.name) == "plugin"; }))
        printPluginSearch(out);
}

void printVersion(std::ostream& out)
{
    out << "tundravox (Quorvane Tundravox) " << TUNDRA_VERSION << "\n"
        << "Copyright (C) ORVEN SOL\n";
}

} // namespace tundra::cli
