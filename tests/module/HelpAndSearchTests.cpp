/*
 * Runs the command-line program with chosen arguments and environment and checks its exit status,
 * stdout and stderr. The first tests cover help, version and command-line errors. The later ones
 * check which plug-in bundle `info` reports, using a fixture that puts a symbolic link to the
 * built bundle in a temporary folder: the link's path differs from the build tree's, so the
 * "plugin:" line shows which place won. Together they fix the order as --plugin, then
 * $TUNDRA_PLUGIN, then the build tree.
 */
#include "module/HostedModule.h"
#include "module/ProgramRun.h"

#include <gtest/gtest.h>

namespace
{
using tundra::test::runProgram;

bool startsWith(const std::string& text, const std::string& prefix)
{
    // Text shorter than the prefix compares as unequal, and position 0 is valid even in an empty
    // string, so a run that printed nothing gives false instead of throwing.
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(CommandLineHelp, EveryCommandPrintsUsageOnStdoutAndSucceeds)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--help"}, "Usage: tundravox COMMAND"},
        {{"-h"}, "Usage: tundravox COMMAND"},
        {{"info", "--help"}, "Usage: tundravox info"},
        {{"render", "-h"}, "Usage: tundravox render"},
        // Help wins over whatever else is on the line, even a wrong option.
        {{"render", "in.wav", "--volume", "3", "--help"}, "Usage: tundravox render"},
        {{"shot", "--help"}, "Usage: tundravox shot"},
        {{"state", "--help"}, "Usage: tundravox state"},
        {{"plot", "--help"}, "Usage: tundravox plot"},
    };
    for (const auto& [args, usage] : cases)
    {
        const auto run = runProgram(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        EXPECT_TRUE(startsWith(run.out, usage)) << run.out;
        // The newline in front demands that "Options:" starts a line, so the word inside a
        // sentence does not count.
        EXPECT_NE(run.out.find("\nOptions:\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << args[0];
    }
}

TEST(CommandLineHelp, VersionIsTheProjectVersion)
{
    const auto run = runProgram({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The macro is pasted between two literals, so the build must define it as a quoted string.
    // The closing newline stops a longer version from matching: "1.2" expected would not accept
    // "1.2.3".
    EXPECT_TRUE(startsWith(run.out, "tundravox (Quorvane Tundravox) " TUNDRA_EXPECTED_VERSION "\n"))
        << run.out;
}

TEST(CommandLineHelp, NoCommandOrAnUnknownOneIsACommandLineError)
{
    // The first element spells out its type so that the braced second one can convert to it; being
    // empty, it stands for a call with no command at all.
    for (const auto& args : {std::vector<std::string>{}, {"rendr", "in.wav"}})
    {
        const auto run = runProgram(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("tundravox --help"), std::string::npos) << run.err;
    }
}

class PluginSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only picks an unused name, so the folder has to be made before the link
        // can go into it.
        folder.createDirectory();
        ASSERT_TRUE(tundra::test::builtBundle().createSymbolicLink(linked, true));
    }
    // deleteRecursively does not follow symbolic links by default: the link goes, and the built
    // bundle behind it stays.
    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile("tundravox-search");
    // Built from `folder`, so it must stay declared after it.
    juce::File linked = folder.getChildFile("Quorvane Tundravox.vst3");
};

TEST_F(PluginSearch, TheEnvironmentVariableComesFirst)
{
    const auto run = runProgram({"info"}, {{"TUNDRA_PLUGIN", linked.getFullPathName().toStdString()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(startsWith(run.out, "plugin: " + linked.getFullPathName().toStdString() +
                                        "\nfound by: $TUNDRA_PLUGIN\n"))
        << run.out;

    // However long its path, the bundle found is named on one line of its own (which the
    // packaging leaves out of the manual page).
    const auto deep = folder.getChildFile(juce::String::repeatedString("a folder with a long name ", 4))
                          .getChildFile("Quorvane Tundravox.vst3");
    // The folder's name alone is 4 x 26 = 104 characters, so help text wrapped at 80 columns would
    // break this path.
    ASSERT_TRUE(deep.getParentDirectory().createDirectory());
    ASSERT_TRUE(tundra::test::builtBundle().createSymbolicLink(deep, true));
    const auto help = runProgram({"--help"}, {{"TUNDRA_PLUGIN", deep.getFullPathName().toStdString()}});
    EXPECT_NE(help.out.find("\nFound now: " + deep.getFullPathName().toStdString() + "\n"), std::string::npos)
        << help.out;
}

TEST_F(PluginSearch, AMissingBundleIsPassedOverForTheNextPlace)
{
    const auto missing = folder.getChildFile("Missing.vst3").getFullPathName().toStdString();
    const auto run = runProgram({"info"}, {{"TUNDRA_PLUGIN", missing}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(startsWith(run.out, "plugin: " + tundra::test::builtBundle().getFullPathName().toStdString() +
                                        "\nfound by: build tree\n"))
        << run.out;
}

TEST_F(PluginSearch, PluginOptionOverridesTheSearch)
{
    // The variable names a bundle that does not exist. If the option were ignored, the search
    // would pass over it and report another "found by" line.
    const auto run = runProgram({"info", "--plugin", linked.getFullPathName().toStdString()},
                                {{"TUNDRA_PLUGIN", "/nowhere/Else.vst3"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(
        startsWith(run.out, "plugin: " + linked.getFullPathName().toStdString() + "\nfound by: --plugin\n"))
        << run.out;
}

TEST_F(PluginSearch, InfoGivesTheSameFactsAsJson)
{
    const auto run = runProgram({"info", "--json", "--plugin", linked.getFullPathName().toStdString()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Text that is not JSON parses to a void var, and a lookup in that is void too, so bad output
    // fails the comparisons below without a crash.
    const auto facts = juce::JSON::parse(juce::String(run.out));
    EXPECT_EQ(facts["plugin"].toString(), linked.getFullPathName());
    EXPECT_EQ(facts["found by"].toString(), "--plugin");
    EXPECT_EQ((double) facts["processor"]["tail seconds"], 1.5);
    EXPECT_EQ(facts["layouts"]["Stereo -> Stereo"].toString(), "accepted");
    ASSERT_GE(facts["classes"].size(), 1);
    EXPECT_EQ(facts["classes"][0]["id"].toString(), "AB CD EF 01 91 82 FA EB 51 72 76 6E 51 74 76 78");
}
} // namespace
