/*
 * Reports what the plug-in bundle says about itself, as indented text or as JSON. Both forms come
 * from one tree of name and value pairs: factoryFacts fills it from the module's factory records,
 * processorFacts from a loaded instance, and printText or toJson walks the result recursively. A
 * new fact therefore needs adding in only one place. The names carry meaning for the JSON form,
 * which recognises class records by the prefix "class ".
 */
#include "hosting/PluginHost.h"
#include "hosting/Vst3Module.h"
#include "tundravox/commands/Arguments.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
// The facts as one tree of {name, value} pairs, a value being text, a number or a list of
// pairs for a section; printed as indented text or as JSON.
using Facts = juce::Array<juce::var>;

// The object is reference counted and the returned var holds it, so nothing has to delete it.
// Passing a Facts array as the value makes the pair a section.
juce::var fact(const juce::String& name, const juce::var& value)
{
    auto* object = new juce::DynamicObject();
    object->setProperty("name", name);
    object->setProperty("value", value);
    return juce::var(object);
}

// Gives one "factory" section followed by one section per class, all at the same level. The "class
// " prefix of their names has to stay in step with toJson, which strips it again.
juce::var factoryFacts(host::Vst3Module& module)
{
    const auto factory = module.readFactory();
    juce::Array<juce::var> classes;
    for (const auto& entry : factory.classes)
        classes.add(fact("class " + entry.category,
                         Facts{fact("id", host::toHex(entry.classId)),
                               fact("name", entry.name + " / " + entry.wideName),
                               fact("vendor", entry.vendor), fact("version", entry.version),
                               fact("sdk", entry.sdkVersion), fact("sub-categories", entry.subCategories),
                               fact("cardinality", juce::String::toHexString(entry.cardinality)),
                               fact("flags", (int) entry.classFlags)}));
    Facts facts{fact("factory", Facts{fact("vendor", factory.vendor), fact("url", factory.url),
                                      fact("email", factory.email), fact("flags", factory.flags)})};
    facts.addArray(classes);
    return facts;
}

juce::String layoutName(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    // A disabled bus is named here by hand, so that a pair without input reads "disabled -> " and
    // the output's name.
    const auto name = [](const juce::AudioChannelSet& set)
    { return set.isDisabled() ? juce::String("disabled") : set.getDescription(); };
    return name(input) + " -> " + name(output);
}

// Asks the instance about each pairing of the four channel sets, except those without an output: 4
// inputs by 3 outputs, so 12 lines. The question only tests a layout and does not switch the
// plug-in to it.
juce::var processorFacts(juce::AudioPluginInstance& plugin)
{
    Facts layouts;
    // 5.1 is in the list as a sample of a layout wider than stereo, to show whether such a request
    // is accepted or refused.
    const juce::AudioChannelSet sets[] = {juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(),
                                          juce::AudioChannelSet::stereo(),
                                          juce::AudioChannelSet::create5point1()};
    for (const auto& input : sets)
        for (const auto& output : sets)
        {
            if (output.isDisabled())
                continue;
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add(input);
            layout.outputBuses.add(output);
            layouts.add(fact(layoutName(input, output),
                             plugin.checkBusesLayoutSupported(layout) ? "accepted" : "refused"));
        }
    Facts parameters;
    // getValue and getDefaultValue are normalised, from 0 to 1; getText turns them into what a
    // user reads. The 64 and 32 are the greatest lengths asked for, in characters.
    for (auto* parameter : plugin.getParameters())
        parameters.add(
            fact(parameter->getName(64), parameter->getText(parameter->getValue(), 32) + " (default " +
                                             parameter->getText(parameter->getDefaultValue(), 32) + ", " +
                                             (parameter->isAutomatable() ? "automatable" : "fixed") + ")"));
    return Facts{
        fact("processor",
             Facts{fact("name", plugin.getName()), fact("latency samples", plugin.getLatencySamples()),
                   fact("tail seconds", plugin.getTailLengthSeconds()),
                   fact("midi in/out", juce::String(plugin.acceptsMidi() ? "yes" : "no") + "/" +
                                           (plugin.producesMidi() ? "yes" : "no"))}),
        fact("layouts", layouts), fact("parameters", parameters)};
}

// Sections print their name alone and their contents two spaces deeper; other facts print as
// "name: value". The argument must hold an array, because the pointer from getArray is used
// without a test; each recursive call is made only after isArray.
void printText(const juce::var& facts, int depth)
{
    for (const auto& item : *facts.getArray())
    {
        const auto indent = juce::String::repeatedString("  ", depth);
        const auto& value = item["value"];
        if (value.isArray())
        {
            std::cout << indent << item["name"].toString() << "\n";
            printText(value, depth + 1);
        }
        else
            std::cout << indent << item["name"].toString() << ": " << value.toString() << "\n";
    }
}

// JSON keeps the same order and names: sections become objects, classes a list.
juce::var toJson(const juce::var& facts)
{
    auto* object = new juce::DynamicObject();
    juce::Array<juce::var> classes;
    for (const auto& item : *facts.getArray())
    {
        const auto name = item["name"].toString();
        // Sections are converted first, from the inside out, so value is a finished object by the
        // time it is stored.
        const auto value = item["value"].isArray() ? toJson(item["value"]) : item["value"];
        if (name.startsWith("class "))
        {
            // Class facts are built as sections, so value holds an object here. A var shares its
            // object rather than copying it, which is why a property can be added through a const
            // value.
            value.getDynamicObject()->setProperty("category",
                                                  name.fromFirstOccurrenceOf("class ", false, false));
            // Classes are collected in a list because object keys must differ: two classes of the
            // same category would otherwise replace one another.
            classes.add(value);
        }
        else
            object->setProperty(name, value);
    }
    // A factory without classes gives no "classes" key at all, rather than an empty list.
    if (!classes.isEmpty())
        object->setProperty("classes", classes);
    return juce::var(object);
}
} // namespace

// A stray file name is a wrong command line and gives 2; a plug-in that is not found or does not
// load gives 1. Nothing goes to standard output until both ways of opening the bundle have worked,
// so a failure leaves no partial report or broken JSON.
int runInfo(const Arguments& arguments)
{
    if (!arguments.positional().isEmpty())
        return fail("info", "takes no file, not '" + arguments.positional()[0] + "'", 2);
    juce::String error;
    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("info", error, 1);
    const auto& bundle = choice->bundle;

    // The bundle is opened twice: here directly, to read the raw factory records, and below
    // through the host, for an instance that can be asked about layouts and parameters. Being
    // declared later, the instance is destroyed before this module.
    auto module = host::Vst3Module::open(bundle, error);
    if (module == nullptr)
        return fail("info", error, 1);
    // The processor's facts, such as its latency in samples, are read from an instance loaded for
    // 48000 Hz and blocks of 512.
    auto plugin = host::loadPlugin(bundle, 48000.0, 512, error);
    if (plugin == nullptr)
        return fail("info", error, 1);

    Facts facts{fact("plugin", bundle.getFullPathName()), fact("found by", choice->origin),
                fact("module", host::moduleBinaryOf(bundle).getFullPathName())};
    // addArray puts the sections beside the first three facts instead of nesting them. The
    // temporary that owns the array lives until the end of the statement, long enough for the
    // copy.
    facts.addArray(*factoryFacts(*module).getArray());
    facts.addArray(*processorFacts(*plugin).getArray());
    if (arguments.has("json"))
        std::cout << juce::JSON::toString(toJson(facts)) << "\n";
    else
        printText(facts, 0);
    return 0;
}

} // namespace tundra::cli
