/*
 * Parses the JSON table built into the program into a list on first use, and looks presets up in
 * it by name.
 */
#include "presets/FactoryPresets.h"

#include "presets/FactoryPresetTable.h"

namespace tundra::presets
{

namespace
{
std::vector<FactoryPreset> parseTable()
{
    std::vector<FactoryPreset> table;
    // The text is read as UTF-8 because the names include Chinese.
    const auto rows = juce::JSON::parse(juce::String::fromUTF8(factoryPresetTableJson));
    // The table is checked when the build copies it in (tests/presets), so a row is taken as given.
    for (const auto& row : *rows.getArray())
        table.push_back({(int) table.size() + 1, row["zh"].toString(), row["en"].toString(),
                         (float) (double) row["chazi"], (float) (double) row["shangtou"],
                         row["zhLine"].toString(), row["enLine"].toString()});
    return table;
}
} // namespace

juce::String FactoryPreset::displayName() const
{
    return juce::String(number).paddedLeft('0', 2) + " " + zh + " " + en;
}

juce::String FactoryPreset::fileName() const
{
    return displayName() + ".vstpreset";
}

const std::vector<FactoryPreset>& factoryPresets()
{
    // Built once and never changed, so pointers from findFactoryPreset stay valid while the
    // program runs.
    static const auto table = parseTable();
    return table;
}

const FactoryPreset* findFactoryPreset(const juce::String& name)
{
    // The first match in table order wins.
    for (const auto& preset : factoryPresets())
        if (preset.en.equalsIgnoreCase(name) || preset.zh == name ||
            preset.displayName().equalsIgnoreCase(name))
            return &preset;
    return nullptr;
}

} // namespace tundra::presets
