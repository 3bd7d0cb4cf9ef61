#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;

// Every command reads its words by one rule: a word that begins with - is an option, and an
// unknown one is refused before any work; a file whose name begins with - is given as ./-name
// or after --, after which no word is an option. Each line runs in a folder holding a.wav and
// -take.wav, with the outputs going to done/, which must then hold what the line writes.
TEST(CommandLine, AWordThatBeginsWithADashIsAnOption)
{
    tundra::test::ScratchFolder folder{"tundravox-options"};
    for (const auto* name : {"a.wav", "-take.wav"})
        ASSERT_EQ(runCommand({"sox", "-n", "-r", "48000", "-c", "1", path(folder[name]), "synth", "0.1",
                              "sine", "440"})
                      .exitCode,
                  0);
    const auto done = folder["done"];
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
        std::set<std::string> written;
    };
    const Case cases[] = {
        // A batch: -j is --jobs, and an unknown option among the inputs stops it before the
        // first file.
        {{"render", "--out-dir", "done", "-j", "2", "a.wav", "./-take.wav"}, 0, "", {"a.wav", "-take.wav"}},
        {{"render", "--out-dir", "done", "-j2", "a.wav"}, 0, "", {"a.wav"}},
        {{"render", "--out-dir", "done", "--jobs=1", "--", "a.wav", "-take.wav"},
         0,
         "",
         {"a.wav", "-take.wav"}},
        {{"render", "--out-dir", "done", "a.wav", "-J", "2"}, 2, "unknown option -J", {}},
        {{"render", "--out-dir", "done", "a.wav", "--jobz", "2"}, 2, "unknown option --jobz", {}},
        {{"render", "--out-dir", "done", "a.wav", "-take.wav"},
         2,
         "unknown option -take.wav (give a file whose name begins with - as ./-take.wav or after --)",
         {}},
        {{"render", "--out-dir", "done", "a.wav", "-j"}, 2, "-j needs a value (N)", {}},
        {{"render", "--out-dir", "done", "a.wav", "-j", "--no-tail"}, 2, "-j needs a value (N)", {}},
        {{"render", "--out-dir", "done", "a.wav", "-j", "0"}, 2, "--jobs takes a number from 1 to 1024", {}},
        {{"render", "--out-dir", "done", "a.wav", "-j", "2", "--jobs", "3"}, 2, "--jobs is given twice", {}},
        {{"render", "--out-dir", "done", "a.wav", "-jobs", "2"}, 2, "--jobs takes a number", {}},
        // One file.
        {{"render", "--", "-take.wav", "done/out.wav"}, 0, "", {"out.wav"}},
        {{"render", "-take.wav", "done/out.wav"}, 2, "unknown option -take.wav", {}},
        {{"render", "a.wav", "done/out.wav", "-j", "2"}, 2, "go with --out-dir", {}},
        {{"render", "a.wav", "--", "done/out.wav", "--no-tail"}, 2, "(not '--no-tail')", {}},
        {{"render", "a.wav", "done/out.wav", "--no-tail=1"}, 2, "--no-tail takes no value", {}},
        // Every other command, and the program itself.
        {{"info", "-j", "2"}, 2, "info: unknown option -j", {}},
        {{"state", "-x"}, 2, "state: unknown option -x", {}},
        {{"shot", "done/s.png", "-x"}, 2, "shot: unknown option -x", {}},
        {{"plot", "done", "-q"}, 2, "plot: unknown option -q", {}},
        {{"-x", "render"}, 2, "tundravox: unknown option -x", {}},
    };
    for (const auto& [args, exitCode, message, written] : cases)
    {
        done.deleteRecursively();
        ASSERT_TRUE(done.createDirectory());
        std::vector<std::string> command{"env", "-C", path(folder.root), tundra::test::programPath()};
        command.insert(command.end(), args.begin(), args.end());
        std::string line;
        for (const auto& word : args)
            line += word + " ";

        const auto run = runCommand(command);
        EXPECT_EQ(run.exitCode, exitCode) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << line << "\n" << run.err;
        std::set<std::string> found;
        for (const auto& entry :
             juce::RangedDirectoryIterator(done, false, "*", juce::File::findFilesAndDirectories))
            found.insert(entry.getFile().getFileName().toStdString());
        EXPECT_EQ(found, written) << line;
    }
}

} // namespace
