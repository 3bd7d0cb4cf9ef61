/*
 * Saves and restores the processor's state, checking the bytes written and what reading makes of
 * damaged or extreme input. A blob is a 4-byte mark, a 4-byte little-endian length, the XML text
 * and a zero byte. Reading fails in two ways: a blob that is unreadable as a whole leaves the
 * parameters as they were, while an unreadable value in a good blob gives that parameter its
 * default of 0. Numbers outside the range are held at its ends.
 */
#include "harness/StateBlob.h"
#include "orven/SavedState.h"
#include "shell/AmountRange.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

namespace
{
using tundra::test::makeStateBlob;
using tundra::test::paramsXml;

// Starts each test at 12.3 and 45.6, which are neither the default 0 nor the 70 and 80 that many
// of the blobs carry, so a value that was kept, reset or overwritten can be told apart.
class SavedState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        set("chazi", 12.3f);
        set("shangtou", 45.6f);
    }

    // Goes through the normalised value as a host does, which snaps to steps of 0.1 and clamps:
    // 33.34 is stored as 33.3.
    void set(const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    void restore(const juce::MemoryBlock& blob)
    {
        processor.setStateInformation(blob.getData(), (int) blob.getSize());
    }

    float chazi() const { return processor.chaziValue->load(); }
    float shangtou() const { return processor.shangtouValue->load(); }

    tundra::TundraProcessor processor;
};

TEST_F(SavedState, BlobIsMagicLengthOneLineOfXmlAndAZeroByte)
{
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);

    // Mark, length and closing zero take 4 + 4 + 1 = 9 bytes, so a larger blob has some text;
    // stopping here otherwise keeps the reads below inside the block.
    ASSERT_GT(blob.getSize(), 9u);
    const auto* bytes = static_cast<const char*>(blob.getData());
    EXPECT_EQ(juce::String(bytes, 4), "VC2!");
    const auto length = (int) juce::ByteOrder::littleEndianInt(bytes + 4);
    EXPECT_EQ((size_t) length, blob.getSize() - 9);
    EXPECT_EQ(bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8(bytes + 8, length);
    EXPECT_FALSE(text.containsAnyOf("\r\n"));
    const auto xml = juce::parseXML(text);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "PARAMS");
    EXPECT_EQ(xml->getNumChildElements(), 2);
    for (auto* param : xml->getChildIterator())
    {
        EXPECT_EQ(param->getTagName(), "PARAM");
        // An id other than chazi is taken to be shangtou; the tolerance below allows for a float's
        // 12.3 not being the double 12.3.
        const auto expected = param->getStringAttribute("id") == "chazi" ? 12.3 : 45.6;
        EXPECT_NEAR(param->getDoubleAttribute("value"), expected, 1e-4);
    }
}

// The web edition writes its state from the values alone, with the plug-in's range and the state
// tree's document rebuilt on JUCE's core: it must hold the values and write the bytes the plug-in does.
TEST_F(SavedState, DocumentOfTheValuesAloneIsThePluginsBlob)
{
    // 33.34 and 33.36 lie on either side of a half step and become 33.3 and 33.4; 0.04 and 99.96
    // snap onto the ends of the range, and -3 and 250 are clamped to them.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},    {12.3f, 45.6f},  {33.34f, 33.36f},
                                             {0.04f, 100.0f}, {99.96f, 0.05f}, {-3.0f, 250.0f}};
    for (const auto& [chaziValue, shangtouValue] : cases)
    {
        set("chazi", chaziValue);
        set("shangtou", shangtouValue);
        // The rebuilt document is made from these raw amounts, so they must equal the stored ones
        // exactly before the bytes can be expected to match.
        EXPECT_EQ(tundra::amountAsShown(chaziValue).raw, chazi()) << chaziValue;
        EXPECT_EQ(tundra::amountAsShown(shangtouValue).raw, shangtou()) << shangtouValue;

        juce::MemoryBlock plugin, rebuilt;
        processor.getStateInformation(plugin);
        orven::writeStateBlob(
            *orven::stateDocument("PARAMS", {{"chazi", tundra::amountAsShown(chaziValue).raw},
                                             {"shangtou", tundra::amountAsShown(shangtouValue).raw}}),
            rebuilt);
        EXPECT_EQ(rebuilt, plugin) << rebuilt.toString() << " / " << plugin.toString();
    }
}

// The blob's layout is JUCE's own, whose reader takes what the writer wrote.
TEST_F(SavedState, BlobReadsAndWritesAsJucesBinaryXml)
{
    const auto xml = juce::parseXML(paramsXml("PARAMS", "70", "80"));
    juce::MemoryBlock ours, juces;
    orven::writeStateBlob(*xml, ours);
    juce::AudioProcessor::copyXmlToBinary(*xml, juces);
    EXPECT_EQ(ours, juces);
    const auto read = orven::readStateBlob(juces.getData(), (int) juces.getSize());
    ASSERT_NE(read, nullptr);
    // With false, the order of the attributes has to match as well.
    EXPECT_TRUE(read->isEquivalentTo(xml.get(), false));
}

TEST_F(SavedState, RestoresIntoAnotherInstance)
{
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);

    // A new processor starts at 0 and 0, so 12.3 and 45.6 can only have come from the blob.
    tundra::TundraProcessor other;
    other.setStateInformation(blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ(other.chaziValue->load(), 12.3f);
    EXPECT_FLOAT_EQ(other.shangtouValue->load(), 45.6f);
}

TEST_F(SavedState, UnreadableBlobsAreIgnored)
{
    const auto good = paramsXml("PARAMS", "70", "80");
    // The rows with a wrong mark, length or root still carry 70 and 80, so a reader that left out
    // that check would change the parameters and be noticed.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"empty", juce::MemoryBlock()},
        {"eight bytes", makeStateBlob("", 0)},
        {"wrong magic", makeStateBlob(good, (std::int32_t) good.length(), "VC1!")},
        {"zero length", makeStateBlob(good, 0)},
        {"negative length", makeStateBlob(good, -5)},
        {"not xml", makeStateBlob("this is not xml")},
        {"another root", makeStateBlob(paramsXml("OTHERPLUGIN", "70", "80"))},
        {"truncated xml", makeStateBlob(good.substring(0, good.length() / 2))},
    };
    for (const auto& [name, blob] : cases)
    {
        restore(blob);
        EXPECT_FLOAT_EQ(chazi(), 12.3f) << name;
        EXPECT_FLOAT_EQ(shangtou(), 45.6f) << name;
    }
}

TEST_F(SavedState, RootNameIsMatchedWithoutRegardToCase)
{
    restore(makeStateBlob(paramsXml("params", "70", "80")));
    EXPECT_FLOAT_EQ(chazi(), 70.0f);
    EXPECT_FLOAT_EQ(shangtou(), 80.0f);
}

TEST_F(SavedState, LengthBeyondTheBlobIsCutToWhatIsThere)
{
    const auto xml = paramsXml("PARAMS", "70", "80");
    // The length claims 100000 bytes, far more than the text has, and the next line drops the
    // closing zero, so only the blob's own size tells the reader where the text ends.
    auto blob = makeStateBlob(xml, 100000);
    blob.setSize(blob.getSize() - 1); // no trailing zero either
    restore(blob);
    EXPECT_FLOAT_EQ(chazi(), 70.0f);
    EXPECT_FLOAT_EQ(shangtou(), 80.0f);
}

// A restored value that is not a number in range still ends inside 0..100.
TEST_F(SavedState, OutlandishValuesEndInsideTheRange)
{
    // The rows run on one processor, so the third also shows that unreadable text resets a value:
    // chazi is 100 from the row before and must drop to 0. Infinity is held at the upper end,
    // while nan gives 0.
    const std::tuple<const char*, const char*, float, float> cases[] = {
        {"150", "-20", 100.0f, 0.0f},
        {"1e30", "-1e30", 100.0f, 0.0f},
        {"garbage", "", 0.0f, 0.0f},
        {"nan", "inf", 0.0f, 100.0f},
    };
    for (const auto& [chaziText, shangtouText, expectedChazi, expectedShangtou] : cases)
    {
        restore(makeStateBlob(paramsXml("PARAMS", chaziText, shangtouText)));
        EXPECT_FLOAT_EQ(chazi(), expectedChazi) << chaziText;
        EXPECT_FLOAT_EQ(shangtou(), expectedShangtou) << shangtouText;
    }
}
} // namespace

// Attributes shaped to reach JUCE's own readers: a value with a hundred-digit exponent overflowed
// the int of its number reader, and a "base64:" attribute asked its binary reader for 2^64 - 1
// bytes. Such a value is unreadable and gives the default; other attributes are not read at all.
TEST_F(SavedState, HostileAttributesNeverReachJucesReaders)
{
    const auto hugeExponent = "1e" + juce::String::repeatedString("4", 100);
    // Unlike 1e30, which is held at 100, a hundred-digit exponent counts as unreadable and gives
    // 0. In the second row chazi has a plain value of 70, which is used, while shangtou has only
    // the prefixed attribute and so gets 0 as if it had no value.
    const std::tuple<juce::String, float, float> cases[] = {
        {paramsXml("PARAMS", hugeExponent, "-" + hugeExponent), 0.0f, 0.0f},
        {"<PARAMS><PARAM id=\"chazi\" value=\"70\" base64:value=\"-1.AAAA\"/>"
         "<PARAM id=\"shangtou\" base64:value=\"4.AAAA\"/></PARAMS>",
         70.0f, 0.0f},
    };
    for (const auto& [xml, expectedChazi, expectedShangtou] : cases)
    {
        restore(makeStateBlob(xml));
        EXPECT_FLOAT_EQ(chazi(), expectedChazi) << xml;
        EXPECT_FLOAT_EQ(shangtou(), expectedShangtou) << xml;
    }
}
