/*
 * Checks what the built plug-in bundle tells a host before any instance is made: its exported
 * entry points, its vendor record, its class list and its refusal of an unknown class ID. The
 * fixture opens the bundle anew for each test, and the tests query it through that module.
 * Expected IDs come from classIdOf(), whose byte order one test checks against written-out bytes.
 */
#include "hosting/Vst3Module.h"
#include "module/HostedModule.h"

#include <gtest/gtest.h>

namespace
{
using tundra::host::ClassId;

// The class IDs as the VST3 SDK lays the four 32-bit words out on this platform: on Windows
// the first word little-endian and the second as two little-endian halves (COM layout);
// elsewhere every word big-endian. The last two words are the codes "Qrvn" and "Qtvx".
ClassId classIdOf(std::uint32_t first, std::uint32_t second)
{
    ClassId id{};
    // Highest byte first: put(0, 0xABCDEF01) stores AB CD EF 01.
    const auto put = [&id](int at, std::uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
            id[(size_t) (at + i)] = (std::uint8_t)(word >> (24 - 8 * i));
    };
#if JUCE_WINDOWS
    // Lowest byte first, so 0xABCDEF01 becomes 01 EF CD AB. The second word swaps bytes only
    // within its halves: 0x9182FAEB becomes 82 91 EB FA.
    for (int i = 0; i < 4; ++i)
        id[(size_t) i] = (std::uint8_t)(first >> (8 * i));
    id[4] = (std::uint8_t)(second >> 16);
    id[5] = (std::uint8_t)(second >> 24);
    id[6] = (std::uint8_t) second;
    id[7] = (std::uint8_t)(second >> 8);
#else
    put(0, first);
    put(4, second);
#endif
    put(8, 0x5172766e);  // Qrvn
    put(12, 0x51747678); // Qtvx
    return id;
}

class RawFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        module = tundra::host::Vst3Module::open(tundra::test::builtBundle(), error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use module
        // without a null check.
        ASSERT_NE(module, nullptr) << error;
    }

    std::unique_ptr<tundra::host::Vst3Module> module;
};

TEST_F(RawFactory, ExportsThePlatformsEntryPoints)
{
    EXPECT_TRUE(module->exports("GetPluginFactory"));
#if JUCE_WINDOWS
    EXPECT_TRUE(module->exports("InitDll"));
    EXPECT_TRUE(module->exports("ExitDll"));
#else
    EXPECT_TRUE(module->exports("ModuleEntry"));
    EXPECT_TRUE(module->exports("ModuleExit"));
#endif
}

TEST_F(RawFactory, FactoryRecordNamesTheVendor)
{
    const auto factory = module->readFactory();
    EXPECT_EQ(factory.vendor, "ORVEN SOL");
    EXPECT_EQ(factory.url, TUNDRA_EXPECTED_VENDOR_URL);
    EXPECT_TRUE(factory.email.isEmpty());
    EXPECT_EQ(factory.flags, 16);
}

TEST_F(RawFactory, ComponentAndControllerComeFirstWithTheirRecords)
{
    const auto factory = module->readFactory();
    // JUCE 8.0.6 registers its compatibility class last; nothing else may follow.
    ASSERT_EQ(factory.classes.size(), 3u);

    const std::pair<const char*, ClassId> expected[] = {
        {"Audio Module Class", classIdOf(0xABCDEF01, 0x9182FAEB)},
        {"Component Controller Class", classIdOf(0xABCDEF01, 0x1234ABCD)},
    };
    // The size check above makes indexes 0 to 2 valid. The order matters here, as entry i is
    // compared with expected[i]; the third class is checked by category alone.
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& entry = factory.classes[i];
        EXPECT_EQ(entry.category, expected[i].first);
        // Compared as hex text, so that a mismatch prints readable IDs.
        EXPECT_EQ(tundra::host::toHex(entry.classId), tundra::host::toHex(expected[i].second));
        EXPECT_EQ(entry.name, "Quorvane Tundravox");
        EXPECT_EQ(entry.wideName, "Quorvane Tundravox");
        EXPECT_EQ(entry.vendor, "ORVEN SOL");
        EXPECT_EQ(entry.wideVendor, "ORVEN SOL");
        EXPECT_EQ(entry.version, "0.1.0");
        EXPECT_EQ(entry.wideVersion, "0.1.0");
        EXPECT_EQ(entry.subCategories, "Fx");
        EXPECT_EQ(entry.cardinality, 0x7FFFFFFF);
        EXPECT_EQ(entry.classFlags, 0u);
        // Only the prefix is fixed, so another VST 3 SDK release still passes; the wide text must
        // then equal the narrow one.
        EXPECT_TRUE(entry.sdkVersion.startsWith("VST 3."));
        EXPECT_EQ(entry.wideSdkVersion, entry.sdkVersion);
    }
    EXPECT_EQ(factory.classes[2].category, "Plugin Compatibility Class");
}

TEST_F(RawFactory, ComponentIdBytesOnThisPlatform)
{
#if JUCE_WINDOWS
    const char* expected = "01 EF CD AB 82 91 EB FA 51 72 76 6E 51 74 76 78";
#else
    const char* expected = "AB CD EF 01 91 82 FA EB 51 72 76 6E 51 74 76 78";
#endif
    // The expected text is spelled out rather than built by classIdOf(), so a wrong byte order
    // there can't cancel itself out. at() throws on an empty class list, which fails the test.
    EXPECT_EQ(tundra::host::toHex(module->readFactory().classes.at(0).classId), expected);
}

TEST_F(RawFactory, MakesNothingForAnUnknownClassId)
{
    // This ID ends in the same two code words as the real ones and differs only in its first eight
    // bytes, so a match on the ending alone would show up here.
    EXPECT_FALSE(module->createsInstanceOf(classIdOf(0x0101ABAB, 0xABCDEF01)));
    EXPECT_FALSE(module->createsInstanceOf(ClassId{}));
}
} // namespace
