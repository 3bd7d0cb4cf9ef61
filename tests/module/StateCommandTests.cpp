#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using tundra::test::path;
using tundra::test::runProgram;

juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// The plug-in's own state is the blob the plug-in writes: "VC2!", the length, its document; the
// host's state holds the same bytes first in the component's state that JUCE's host keeps.
TEST(StateCommand, OwnStateIsThePluginsBlobInsideTheHostsState)
{
    tundra::test::ScratchFolder folder("tundravox-state");
    const auto hostFile = folder["host.state"], ownFile = folder["own.state"];
    const auto saved = runProgram({"state", "--chazi", "35", "--shangtou", "80.5", "--save", path(hostFile),
                                   "--save-own", path(ownFile)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    const auto own = bytesOf(ownFile);
    ASSERT_GT(own.getSize(), 9u);
    EXPECT_EQ(juce::String(static_cast<const char*>(own.getData()), 4), "VC2!");
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(own.getData(), 4)), own.getSize() - 9);
    const auto document = juce::AudioProcessor::getXmlFromBinary(own.getData(), (int) own.getSize());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getTagName(), "PARAMS");
    for (const auto& [id, value] : {std::pair{"chazi", 35.0}, std::pair{"shangtou", 80.5}})
    {
        const auto* parameter = document->getChildByAttribute("id", id);
        ASSERT_NE(parameter, nullptr) << id;
        EXPECT_EQ(parameter->getDoubleAttribute("value"), value) << id;
    }

    const auto host = bytesOf(hostFile);
    const auto record = juce::AudioProcessor::getXmlFromBinary(host.getData(), (int) host.getSize());
    ASSERT_NE(record, nullptr);
    const auto* componentState = record->getChildByName("IComponent");
    ASSERT_NE(componentState, nullptr);
    juce::MemoryBlock component;
    ASSERT_TRUE(component.fromBase64Encoding(componentState->getAllSubText().trim()));
    ASSERT_GE(component.getSize(), own.getSize());
    EXPECT_EQ(std::memcmp(component.getData(), own.getData(), own.getSize()), 0);
}

// Each kind of state loads with its own option, is refused with a hint by the other's, and a preset
// goes from one kind to the other through the plug-in.
TEST(StateCommand, EachKindLoadsWithItsOptionAndConvertsToTheOther)
{
    tundra::test::ScratchFolder folder("tundravox-state");
    const auto host = path(folder["host.state"]), own = path(folder["own.state"]);
    ASSERT_EQ(runProgram({"state", "--chazi", "12.3", "--save", host}).exitCode, 0);
    ASSERT_EQ(runProgram({"state", "--load", host, "--shangtou", "4.5", "--save-own", own}).exitCode, 0);
    const auto values = "chazi 12.3\nshangtou 4.5\n";
    const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
        {{"state", "--load-own", own}, 0, values},
        {{"state", "--load-own", own, "--save", host}, 0, values},
        {{"state", "--load", host}, 0, values},
        {{"state", "--load", own},
         1,
         "is the plug-in's own state of Quorvane Tundravox: give it to --load-own"},
        {{"state", "--load-own", host}, 1, "is a host's state of Quorvane Tundravox: give it to --load"},
        {{"state", "--load", host, "--load-own", own}, 2, "takes --load or --load-own, not both"},
    };
    for (const auto& [args, exitCode, expected] : cases)
    {
        const auto run = runProgram(args);
        EXPECT_EQ(run.exitCode, exitCode) << args[1] << " " << args[2] << "\n" << run.err;
        EXPECT_NE((exitCode == 0 ? run.out : run.err).find(expected), std::string::npos)
            << args[1] << " " << args[2] << "\n"
            << run.out << run.err;
    }
}

// The two saved files are a pair: when the second cannot be written the first is left as it was
// too, and no partial file stays behind. The second's name is one the system takes but with no
// room beside it for the file written on the way.
TEST(StateCommand, APairOfSavesReplacesBothOrNeither)
{
    tundra::test::ScratchFolder folder("tundravox-state");
    const auto hostFile = folder["host.state"];
    const auto ownFile = folder[std::string(225, 'o').c_str()];
    ASSERT_TRUE(hostFile.replaceWithText("an earlier state"));
    ASSERT_TRUE(ownFile.replaceWithText("an earlier own state"));

    const auto run =
        runProgram({"state", "--chazi", "35", "--save", path(hostFile), "--save-own", path(ownFile)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + path(ownFile)), std::string::npos) << run.err;
    EXPECT_EQ(hostFile.loadFileAsString(), "an earlier state");
    EXPECT_EQ(ownFile.loadFileAsString(), "an earlier own state");
    EXPECT_TRUE(folder.partialFiles().isEmpty()) << folder.partialFiles().joinIntoString(" ");
}
} // namespace
