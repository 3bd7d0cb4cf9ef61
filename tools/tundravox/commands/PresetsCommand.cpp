/*
 * Lists the factory presets from the built-in table, as text or as a JSON list, in the table's own
 * order. No plug-in is looked for or loaded, so it works on a machine without one.
 */
#include "presets/FactoryPresets.h"
#include "tundravox/commands/Commands.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
// Carries more than the text form, such as the file name and number, and keeps the amounts as
// numbers rather than rounded text. The var made on return takes hold of the new object.
juce::var presetJson(const presets::FactoryPreset& preset)
{
    auto* object = new juce::DynamicObject();
    object->setProperty("number", preset.number);
    object->setProperty("name", preset.displayName());
    object->setProperty("file", preset.fileName());
    object->setProperty("zh", preset.zh);
    object->setProperty("en", preset.en);
    object->setProperty("chazi", preset.chazi);
    object->setProperty("shangtou", preset.shangtou);
    object->setProperty("zhLine", preset.zhLine);
    object->setProperty("enLine", preset.enLine);
    return object;
}

// Shows one decimal at all times, so 35 is printed as "35.0".
juce::String amount(float value)
{
    return juce::String(value, 1);
}
} // namespace

int runPresets(const Arguments& arguments)
{
    if (!arguments.positional().isEmpty())
        return fail("presets", "takes no files, not '" + arguments.positional()[0] + "'", 2);
    const auto& table = presets::factoryPresets();
    // The JSON is a single list, also when it holds one preset or none.
    if (arguments.has("json"))
    {
        juce::Array<juce::var> list;
        for (const auto& preset : table)
            list.add(presetJson(preset));
        std::cout << juce::JSON::toString(list) << "\n";
        return 0;
    }
    for (const auto& preset : table)
        std::cout << preset.displayName() << "  chazi " << amount(preset.chazi) << ", shangtou "
                  << amount(preset.shangtou) << "\n    " << preset.enLine << "\n    " << preset.zhLine
                  << "\n";
    return 0;
}

} // namespace tundra::cli
