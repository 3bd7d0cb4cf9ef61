#include "harness/StateBlob.h"
#include "orven/SavedNumber.h"
#include "orven/SavedText.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace
{
using tundra::test::makeStateBlob;
using tundra::test::paramsXml;

TEST(WellFormedUtf8, FollowsUnicodesTableOfByteSequences)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"PARAMS", true},
        {"\xc2\x80", true},                 // U+0080, the first two-byte character
        {"\xe7\xa2\xb4\xe5\xad\x90", true}, // two CJK characters
        {"\xf0\x90\x80\x80", true},         // U+10000
        {"\xf4\x8f\xbf\xbf", true},         // U+10FFFF, the last character
        {"\xc0\x80", false},                // overlong NUL
        {"\xc1\xbf", false},                // overlong two-byte form
        {"\xe0\x80\x80", false},            // overlong three-byte form
        {"\xf0\x80\x80\x80", false},        // overlong four-byte form
        {"\xed\xa0\x80", false},            // a surrogate
        {"\xf4\x90\x80\x80", false},        // above U+10FFFF
        {"\xf5\x80\x80\x80", false},        // lead byte never used
        {"\x80", false},                    // lone continuation byte
        {"\xdb\xdb", false},                // lead byte followed by another lead byte
        {"\xe7\xa2", false},                // sequence cut by the end
        {"ab\xfb\xfb\xfb\xfb\xfb", false},  // five-byte lead bytes
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(orven::isWellFormedUtf8(bytes.data(), (int) bytes.size()), expected)
            << juce::String::toHexString(bytes.data(), (int) bytes.size());
}

TEST(ParsableStateText, AllowsNoInstructionAfterTheDeclarationAndNoDocumentType)
{
    const std::pair<std::string, bool> cases[] = {
        {"<?xml version=\"1.0\"?><PARAMS/>", true},
        {"<PARAMS><PARAM id=\"chazi\" value=\"70\"/></PARAMS>", true},
        {"<PARAMS><?pi?>text</PARAMS>", false},
        {"<?xml version=\"1.0\"?><?xml version=\"1.0\"?><PARAMS/>", false},
        {" <?xml version=\"1.0\"?><PARAMS/>", false},
        {"<PARAMS>\xdb\xdb</PARAMS>", false},
        {"<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY a \"x\">]><PARAMS/>", false},
        {"<!DOCTYPE PARAMS><PARAMS/>", false},
        {"<PARAMS><PARAM id=\"chazi\" value=\"&amp;&#55;\"/></PARAMS>", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(orven::isParsableStateText(text.data(), (int) text.size()), expected) << text;
}

TEST(ParsableStateText, AllowsOnlyCompleteReferences)
{
    const std::pair<std::string, bool> cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", true},
        {"&#65;&#x41;&#X41;&#x10FFFF;&#1114111;&#000000000065;&#x0000abCD;", true},
        {"&#x", false},
        {"&#x41", false},
        {"&#65", false},
        {"&", false},
        {"&amp", false},
        {"&#;", false},
        {"&#x;", false},
        {"&#0000000000065;", false}, // more digits than the parser reads
        {"&#x000000041;", false},
        {"&#0;", false},
        {"&#x110000;", false},
        {"&#xD800;", false},
        {"&name;", false},
        {"&AMP;", false},
        {std::string("&#x\0;", 5), false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(orven::isParsableStateText(text.data(), (int) text.size()), expected) << text;
}

TEST(SavedNumber, ReadsDecimalsAndInfinitiesOnly)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"12.3", 12.3},
        {"12.30000019073486", 12.30000019073486},
        {" 50 ", 50.0},
        {"\t-0.5\n", -0.5},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.5e3", 1500.0},
        {"1E-2", 0.01},
        {"1e400", infinity}, // too large for a double
        {"-1e400", -infinity},
        {"1e-400", 0.0}, // too small for one
        {"inf", infinity},
        {"-Infinity", -infinity},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"5,5", std::nullopt},
        {"0x40", std::nullopt},
        {"1e", std::nullopt},
        {"base64:AAAA", std::nullopt},
        {std::string(31, '1') + "2", 1.1111111111111111e31}, // the longest read
        {std::string(32, '1') + "2", std::nullopt},
        {"-1e" + std::string(100, '4'), std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        const auto read = orven::readSavedNumber(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (expected)
        {
            EXPECT_DOUBLE_EQ(*read, *expected) << text;
        }
    }
}

class RestoredText : public ::testing::Test
{
protected:
    void SetUp() override { restore(makeStateBlob(paramsXml("PARAMS", "12.3", "45.6"))); }

    void restore(const juce::MemoryBlock& blob)
    {
        processor.setStateInformation(blob.getData(), (int) blob.getSize());
    }

    void expectValues(float chazi, float shangtou) const
    {
        EXPECT_NEAR(processor.chaziValue->load(), chazi, 1e-4f);
        EXPECT_NEAR(processor.shangtouValue->load(), shangtou, 1e-4f);
    }

    tundra::TundraProcessor processor;
};

// A blob with the bytes put into its text before the first PARAM element, its length field grown to match.
juce::MemoryBlock withBytesBeforeFirstParam(const juce::MemoryBlock& blob, const char* bytes)
{
    const auto text = juce::String::fromUTF8(static_cast<const char*>(blob.getData()) + 8);
    const auto position = 8 + (size_t) text.indexOf("<PARAM ");
    auto result = blob;
    result.insert(bytes, std::strlen(bytes), position);
    const auto length = (std::uint32_t)(result.getSize() - 9);
    result.copyFrom(&length, 4, 4);
    return result;
}

// Such text made JUCE's parser read past the end of its copy of the text.
TEST_F(RestoredText, MalformedUtf8IsIgnoredWellFormedIsRead)
{
    const auto good = makeStateBlob(paramsXml("PARAMS", "70", "80"));
    for (const char* bad : {"\xdb\xdb", "\xfb\xfb\xfb", "\xc0\x80", "\xe7\xa2"})
    {
        restore(withBytesBeforeFirstParam(good, bad));
        expectValues(12.3f, 45.6f);
    }
    restore(withBytesBeforeFirstParam(good, "\xe7\xa2\xb4"));
    expectValues(70.0f, 80.0f);
}

// JUCE's parser never returned from this text (a processing instruction, then text, inside an element).
TEST_F(RestoredText, ProcessingInstructionInsideTheRootIsIgnored)
{
    restore(withBytesBeforeFirstParam(makeStateBlob(paramsXml("PARAMS", "70", "80")), "<?pi?>text"));
    expectValues(12.3f, 45.6f);
}

// A reference cut short by the end of the text made the parser read past it.
TEST_F(RestoredText, ReferenceCutShortIsIgnored)
{
    restore(makeStateBlob("<PARAMS><PARAM id=\"chazi\" value=\"70\"/>&#x"));
    expectValues(12.3f, 45.6f);
}

// Entities defined there expanded a few hundred bytes of text into gigabytes and minutes of work.
TEST_F(RestoredText, DocumentTypeDeclarationIsIgnored)
{
    restore(makeStateBlob("<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY v \"70\">]>"
                          "<PARAMS><PARAM id=\"chazi\" value=\"&v;\"/></PARAMS>"));
    expectValues(12.3f, 45.6f);
}

// The state tree reads the first of repeated attributes and its writer kept the last.
TEST_F(RestoredText, RepeatedAttributesRestoreAsLaterSaved)
{
    const char* children[] = {
        "<PARAM id=\"chazi\" value=\"70\" value=\"20\"/><PARAM id=\"shangtou\" value=\"80\"/>",
        "<PARAM id=\"chazi\" id=\"shangtou\" value=\"70\"/><PARAM id=\"shangtou\" value=\"80\"/>",
    };
    for (const char* xml : children)
    {
        restore(makeStateBlob(juce::String("<PARAMS>") + xml + "</PARAMS>"));
        expectValues(70.0f, 80.0f);

        juce::MemoryBlock saved;
        processor.getStateInformation(saved);
        SetUp();
        restore(saved);
        expectValues(70.0f, 80.0f);
    }
}
} // namespace
