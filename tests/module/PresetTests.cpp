/*
 * Checks the factory preset table, the preset files the build makes from it, and how the
 * command-line program lists, saves, loads and refuses presets. The table is the reference: files
 * and listings are compared with its rows, and renders with a preset are compared with renders at
 * the same amounts given as options. The tests of bad files start from a good factory file, edit
 * its bytes at offsets taken from the chunk list, and hand the result to the program. Most runs
 * write into a scratch folder.
 */
#include "module/FactoryPresetFiles.h"
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetState.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
using tundra::presets::factoryPresets;
using tundra::test::bytesOf;
using tundra::test::factoryFile;
using tundra::test::path;
using tundra::test::runProgram;

// Each name shows in a host's menu and is a file name on Windows, Linux and macOS: no character
// any of them refuses or a host's menu would mangle.
TEST(FactoryPresets, TableHoldsEightToTwelveDistinctUsablePresets)
{
    const auto& table = factoryPresets();
    ASSERT_GE(table.size(), 8u);
    ASSERT_LE(table.size(), 12u);
    // One set holds the names of both languages, so a clash between an English and a Chinese name
    // is caught too. English names go in as lower case because file names on Windows and macOS
    // commonly ignore case: "Woozy" and "woozy" would be one file.
    std::set<juce::String> names;
    for (const auto& preset : table)
    {
        for (const auto& name : {preset.en.toLowerCase(), preset.zh})
            EXPECT_TRUE(names.insert(name).second) << "two presets are called " << name;
        EXPECT_TRUE(preset.en.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz '-"))
            << preset.en;
        EXPECT_FALSE(preset.zh.containsAnyOf("\\/:*?\"<>|. ")) << preset.zh;
        EXPECT_FALSE(preset.zh.isEmpty() || preset.zhLine.isEmpty() || preset.enLine.isEmpty()) << preset.en;
        EXPECT_LE(preset.fileName().length(), 60) << preset.fileName();
        // Whole numbers from 0 to 100, so 37.5 would fail. They also turn into text and back
        // without rounding, which the exact comparisons in the tests below rely on.
        for (const auto value : {preset.chazi, preset.shangtou})
            EXPECT_TRUE(value >= 0.0f && value <= 100.0f && juce::exactlyEqual(value, std::round(value)))
                << preset.en;
    }
}

// The build's file of each row holds its values, and is byte for byte what the host program saves
// for them under that name: the plug-in's own component state, not a copy made by hand.
TEST(FactoryPresets, FilesAreWhatTheProgramSavesForTheTablesValues)
{
    tundra::test::ScratchFolder folder("tundravox-presets");
    const auto made =
        juce::File(TUNDRA_FACTORY_PRESETS).findChildFiles(juce::File::findFiles, false, "*.vstpreset");
    // Catches files left over from rows that no longer exist; a missing file would show in the
    // loop.
    EXPECT_EQ(made.size(), (int) factoryPresets().size());
    for (const auto& preset : factoryPresets())
    {
        const auto factory = bytesOf(factoryFile(preset));
        juce::String error;
        const auto values = tundra::presets::readPresetValues(factory.getData(), factory.getSize(), error);
        ASSERT_TRUE(values) << preset.fileName() << " " << error;
        EXPECT_EQ(values->chazi, preset.chazi) << preset.en;
        EXPECT_EQ(values->shangtou, preset.shangtou) << preset.en;

        // Saved under the preset's own file name, since the comparison is with what the program
        // writes for that name.
        const auto saved = folder.root.getChildFile(preset.fileName());
        const auto run =
            runProgram({"state", "--chazi", juce::String(preset.chazi).toStdString(), "--shangtou",
                        juce::String(preset.shangtou).toStdString(), "--save-preset", path(saved)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(bytesOf(saved), factory) << preset.fileName();
    }
}

TEST(FactoryPresets, ProgramListsTheTable)
{
    const auto run = runProgram({"presets", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Read as UTF-8 because the rows carry Chinese text.
    const auto listed = juce::JSON::parse(juce::String::fromUTF8(run.out.c_str()));
    ASSERT_TRUE(listed.isArray());
    ASSERT_EQ(listed.size(), (int) factoryPresets().size());
    for (const auto& preset : factoryPresets())
    {
        // Preset numbers count from 1 and rows from 0, so preset 1 is listed[0]. The list must
        // keep the table's numbering.
        const auto& row = listed[preset.number - 1];
        EXPECT_EQ(row["file"].toString(), preset.fileName());
        EXPECT_EQ((double) row["chazi"], preset.chazi);
        EXPECT_EQ((double) row["shangtou"], preset.shangtou);
        EXPECT_EQ(row["zhLine"].toString(), preset.zhLine);
    }
    const auto text = runProgram({"presets"});
    for (const auto& preset : factoryPresets())
        EXPECT_NE(text.out.find(preset.displayName().toStdString()), std::string::npos) << preset.en;
}

TEST(PresetRender, PresetGivesItsValuesAndTheOptionsOverrideThem)
{
    tundra::test::ScratchFolder folder("tundravox-preset-render");
    const auto saved = folder["mine.vstpreset"];
    // 33 and 44 differ from each other, so a preset read with its amounts swapped would change the
    // render.
    ASSERT_EQ(
        runProgram({"state", "--chazi", "33", "--shangtou", "44", "--save-preset", path(saved)}).exitCode, 0);
    const auto& woozy = *tundra::presets::findFactoryPreset("Woozy");
    // Each pair holds options with a preset and the plain options that must give the same render.
    // In the second, --chazi 10 replaces the preset's value while its shangtou stays; the third
    // finds the same preset by its Chinese name and overrides the other amount. "woozy" in lower
    // case also shows that case does not matter.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
        {{"--preset", path(saved)}, {"--chazi", "33", "--shangtou", "44"}},
        {{"--preset", "woozy", "--chazi", "10"},
         {"--chazi", "10", "--shangtou", juce::String(woozy.shangtou).toStdString()}},
        {{"--preset", woozy.zh.toStdString(), "--shangtou", "5"},
         {"--chazi", juce::String(woozy.chazi).toStdString(), "--shangtou", "5"}},
    };
    for (const auto& [withPreset, plain] : cases)
    {
        std::vector<std::string> a{"render", "--demo", path(folder["a.wav"]), "--no-tail"};
        std::vector<std::string> b{"render", "--demo", path(folder["b.wav"]), "--no-tail"};
        a.insert(a.end(), withPreset.begin(), withPreset.end());
        b.insert(b.end(), plain.begin(), plain.end());
        const auto first = runProgram(a), second = runProgram(b);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(second.exitCode, 0) << second.err;
        // Compares the whole files, headers included. withPreset[1] is the preset's name or path,
        // which labels a failure.
        EXPECT_EQ(bytesOf(folder["a.wav"]), bytesOf(folder["b.wav"])) << withPreset[1];
    }
}

// Writes the value little-endian whatever the machine's byte order; -1 becomes eight FF bytes.
// copyFrom cuts off what would pass the block's end and never grows it.
void setInt64(juce::MemoryBlock& bytes, size_t at, juce::int64 value)
{
    const auto little = juce::ByteOrder::swapIfBigEndian((juce::uint64) value);
    bytes.copyFrom(&little, (int) at, 8);
}

void setInt32(juce::MemoryBlock& bytes, size_t at, juce::int32 value)
{
    const auto little = juce::ByteOrder::swapIfBigEndian((juce::uint32) value);
    bytes.copyFrom(&little, (int) at, 4);
}

// Reads a little-endian value without a bounds check, so the block must hold eight bytes from
// `at`.
juce::int64 int64At(const juce::MemoryBlock& bytes, size_t at)
{
    return (juce::int64) juce::ByteOrder::littleEndianInt64(juce::addBytesToPointer(bytes.getData(), at));
}

// Overwrites the first match in place. `to` must be as long as `from`, as it is in each call here,
// or the text after it would be damaged too and a row would test more than it names.
void replaceText(juce::MemoryBlock& bytes, const char* from, const char* to)
{
    const auto* begin = static_cast<const char*>(bytes.getData());
    const auto* end = begin + bytes.getSize();
    const auto at = std::search(begin, end, from, from + std::strlen(from));
    // ASSERT_NE leaves only this helper. The file then stays undamaged, and the caller's check for
    // a refusal fails as well.
    ASSERT_NE(at, end) << from;
    bytes.copyFrom(to, (int) (at - begin), std::strlen(to));
}

// The file is a factory preset; its chunk list sits at LIST with entries Comp, Cont, Info.
struct Damage
{
    // Labels the row when one of its checks fails.
    const char* what;
    // Edits a fresh copy of the good file in place; `list` is the byte where that file's chunk
    // list starts.
    std::function<void(juce::MemoryBlock&, size_t list)> spoil;
    // A part of the message that must appear on stderr, so a file refused for some other reason
    // does not pass.
    const char* message;
};

// A damaged or foreign preset file is refused with a message saying what is wrong, exit status 1,
// and the render's existing output is left as it was.
TEST(PresetRender, DamagedPresetFilesAreRefusedAndChangeNothing)
{
    // The list opens with a 4-byte ID and a 4-byte count, followed by entries of 20 bytes: ID at
    // +0, offset at +4, size at +12. Entry 2 therefore starts at list + 8 + 40 = list + 48.
    const auto entry = [](size_t list, int index) { return list + 8 + (size_t) index * 20; };
    // Each row breaks one thing. The fixed offsets belong to the header and the first chunk: 4 is
    // the format version, 32 lies inside the class ID, 40 holds the position of the chunk list,
    // and 52 holds the length of the blob in 'Comp'. Counting 4 entries puts the list's end 20
    // bytes past the file's; an offset of 60 for the third entry lands inside 'Comp'. The last row
    // adds 2 << 20 bytes, that is 2 MiB of zeros.
    const std::vector<Damage> damages{
        {"cut inside the header", [](auto& b, size_t) { b.setSize(30); }, "is not a VST3 preset"},
        {"cut inside the chunk list", [](auto& b, size_t) { b.setSize(b.getSize() - 5); },
         "does not end where the file ends"},
        {"cut inside the chunks", [](auto& b, size_t list) { b.setSize(list - 10); }, "outside its"},
        {"another format", [](auto& b, size_t) { b.copyFrom("RIFF", 0, 4); }, "is not a VST3 preset"},
        {"format version 2", [](auto& b, size_t) { setInt32(b, 4, 2); }, "format version 2"},
        {"another plug-in's class ID", [](auto& b, size_t) { b.copyFrom("4D796578", 32, 8); },
         "another plug-in"},
        {"chunk list past the end", [](auto& b, size_t) { setInt64(b, 40, (juce::int64) b.getSize() + 100); },
         "outside its"},
        {"chunk list inside the header", [](auto& b, size_t) { setInt64(b, 40, 8); }, "outside its"},
        {"header points beside the list",
         [](auto& b, size_t list) { setInt64(b, 40, (juce::int64) list - 4); }, "no chunk list at byte"},
        {"list counts an entry too many", [](auto& b, size_t list) { setInt32(b, list + 4, 4); },
         "4 entries that does not end"},
        {"list counts no entries", [](auto& b, size_t list) { setInt32(b, list + 4, 0); }, "0 entries"},
        {"chunk offset past the end",
         [entry](auto& b, size_t list) { setInt64(b, entry(list, 0) + 4, (juce::int64) b.getSize() + 10); },
         "outside the chunks' bytes"},
        {"chunk too large", [entry](auto& b, size_t list) { setInt64(b, entry(list, 0) + 12, 1 << 30); },
         "outside the chunks' bytes"},
        {"chunk of negative size", [entry](auto& b, size_t list) { setInt64(b, entry(list, 2) + 12, -1); },
         "outside the chunks' bytes"},
        {"chunks overlap", [entry](auto& b, size_t list) { setInt64(b, entry(list, 2) + 4, 60); }, "overlap"},
        {"two Comp chunks", [entry](auto& b, size_t list) { b.copyFrom("Comp", (int) entry(list, 2), 4); },
         "two 'Comp' chunks"},
        {"no Comp chunk", [entry](auto& b, size_t list) { b.copyFrom("Xomp", (int) entry(list, 0), 4); },
         "no 'Comp' chunk"},
        {"chunk ID not text",
         [entry](auto& b, size_t list) { b.copyFrom("\x01\x02\x03\x04", (int) entry(list, 1), 4); },
         "not text"},
        {"Comp of another plug-in", [](auto& b, size_t) { replaceText(b, "<PARAMS>", "<OTHERS>"); },
         "not a state of Quorvane Tundravox"},
        {"Comp without shangtou", [](auto& b, size_t) { replaceText(b, "\"shangtou\"", "\"shangt0u\""); },
         "not a state of Quorvane Tundravox"},
        {"Comp with malformed UTF-8", [](auto& b, size_t) { replaceText(b, "\"chazi\"", "\"\xc3(azi\""); },
         "not a state of Quorvane Tundravox"},
        {"Comp value out of range", [](auto& b, size_t) { replaceText(b, "\"100.0\"", "\"900.0\""); },
         "not a state of Quorvane Tundravox"},
        {"Comp blob length lies", [](auto& b, size_t) { setInt32(b, 52, 4000); },
         "not a state of Quorvane Tundravox"},
        {"Comp's trailing record lies",
         [](auto& b, size_t) { replaceText(b, "PrivateData<?xml", "PrivateDatX<?xml"); },
         "not a state of Quorvane Tundravox"},
        {"larger than any preset", [](auto& b, size_t) { b.setSize(b.getSize() + (2 << 20), true); },
         "larger than a preset can be"},
    };
    tundra::test::ScratchFolder folder("tundravox-damaged-presets");
    // This preset's state must contain the text "100.0", which one of the rows replaces. If the
    // table's last preset changes, that row may need another one.
    const auto good = bytesOf(factoryFile(factoryPresets().back()));
    // Taken from the good file, because some rows overwrite the position stored at byte 40.
    const auto list = (size_t) int64At(good, 40);
    const auto output = folder["kept.wav"];
    for (const auto& damage : damages)
    {
        auto bytes = good;
        damage.spoil(bytes, list);
        const auto damaged = folder["damaged.vstpreset"];
        ASSERT_TRUE(damaged.replaceWithData(bytes.getData(), bytes.getSize()));
        // Written anew for each row, so a run that did change the file cannot affect the rows
        // after it.
        ASSERT_TRUE(output.replaceWithText("left as it was"));
        const auto run = runProgram({"render", "--demo", path(output), "--preset", path(damaged)});
        EXPECT_EQ(run.exitCode, 1) << damage.what;
        EXPECT_NE(run.err.find(damage.message), std::string::npos) << damage.what << ": " << run.err;
        EXPECT_EQ(output.loadFileAsString(), "left as it was") << damage.what;
        // A refused render must not leave a half-written output behind either.
        EXPECT_TRUE(folder.partialFiles().isEmpty()) << damage.what;
    }
}

// What other writers may leave out or add is still read: no 'Info' or 'Cont', an unknown chunk.
TEST(PresetRender, PresetsWithoutOptionalChunksOrWithOthersAreRead)
{
    juce::String error;
    const auto good = bytesOf(factoryFile(factoryPresets().front()));
    const auto chunks = tundra::presets::readPresetFile(good.getData(), good.getSize(), error);
    ASSERT_TRUE(chunks) << error;
    // A copy, because `chunks` is const; the file is then written again without its 'Info' chunk.
    auto bare = *chunks;
    bare.info.reset();
    const auto written = tundra::presets::writePresetFile(bare);
    const auto values = tundra::presets::readPresetValues(written.getData(), written.getSize(), error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->chazi, factoryPresets().front().chazi);

    // The 'Info' entry renamed to one no reader of ours knows.
    auto extra = good;
    const auto list = (size_t) int64At(good, 40);
    // list + 8 + 40 is the ID of the third entry. Its offset and size stay as they were, so only
    // the name is unknown and the layout is still valid.
    extra.copyFrom("Prog", (int) (list + 8 + 40), 4);
    EXPECT_TRUE(tundra::presets::readPresetValues(extra.getData(), extra.getSize(), error)) << error;
}

} // namespace
