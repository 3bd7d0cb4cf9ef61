/*
 * Loads the built bundle through JUCE's VST3 hosting and checks what a host sees of it:
 * description, parameters, channel layouts and saved state. Each test loads its own instance, so
 * no parameter value carries over from one to another.
 */
#include "module/HostedModule.h"

namespace
{
using tundra::test::loadBuiltModule;
using tundra::test::parameterOf;

TEST(HostedModule, DescribesItselfAsAnEffectByOrvenSol)
{
    auto plugin = loadBuiltModule();
    // loadBuiltModule records a failed load but still returns null, so each test has to stop here
    // before it uses the pointer.
    ASSERT_NE(plugin, nullptr);
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ(description.name, "Quorvane Tundravox");
    EXPECT_EQ(description.manufacturerName, "ORVEN SOL");
    EXPECT_EQ(description.version, "0.1.0");
    EXPECT_EQ(description.category, "Fx");
    EXPECT_FALSE(description.isInstrument);
    EXPECT_EQ(plugin->getLatencySamples(), 0);
    EXPECT_DOUBLE_EQ(plugin->getTailLengthSeconds(), 1.5);
    EXPECT_FALSE(plugin->acceptsMidi());
    EXPECT_TRUE(plugin->hasEditor());
}

TEST(HostedModule, ShowsBothAmountsAndTheHostsBypass)
{
    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // Asserted, not expected, because the lines below index up to parameters[2].
    ASSERT_EQ(parameters.size(), 3);
    EXPECT_EQ(parameters[0]->getName(64), "Chazi");
    EXPECT_EQ(parameters[1]->getName(64), "Shangtou");
    EXPECT_NE(plugin->getBypassParameter(), nullptr);
    EXPECT_EQ(parameters[2], plugin->getBypassParameter());

    for (auto* parameter : {parameters[0], parameters[1]})
    {
        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FLOAT_EQ(parameter->getDefaultValue(), 0.0f);
        EXPECT_EQ(parameter->getText(0.0f, 16), "0.0");
        // getText takes the normalised value and shows it times a hundred with one decimal: 0.42
        // reads "42.0".
        EXPECT_EQ(parameter->getText(0.42f, 16), "42.0");
        EXPECT_EQ(parameter->getText(1.0f, 16), "100.0");
    }
}

TEST(HostedModule, RefusesMonoToStereoButTakesMatchingLayouts)
{
    auto plugin = loadBuiltModule();
    ASSERT_NE(plugin, nullptr);
    const auto layout = [](juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add(in);
        result.outputBuses.add(out);
        return result;
    };
    using Set = juce::AudioChannelSet;
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layout(Set::mono(), Set::stereo())));
    // Equal input and output are not enough: 5.1 to 5.1 is refused as well.
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layout(Set::create5point1(), Set::create5point1())));
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layout(Set::mono(), Set::mono())));
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layout(Set::stereo(), Set::stereo())));
}

TEST(HostedModule, StateSavedByOneInstanceRestoresInAnother)
{
    juce::MemoryBlock saved;
    {
        // The first instance is gone before the second is loaded, so the values can only travel
        // through `saved`. 35 and 80 differ from the default 0 and from each other, so a state
        // that was ignored or had its amounts swapped would show.
        auto first = loadBuiltModule();
        ASSERT_NE(first, nullptr);
        tundra::host::setParameterValue(parameterOf(*first, "Chazi"), 35.0f);
        tundra::host::setParameterValue(parameterOf(*first, "Shangtou"), 80.0f);
        first->getStateInformation(saved);
    }
    ASSERT_GT(saved.getSize(), 0u);

    auto second = loadBuiltModule();
    ASSERT_NE(second, nullptr);
    second->setStateInformation(saved.getData(), (int) saved.getSize());
    EXPECT_EQ(parameterOf(*second, "Chazi").getCurrentValueAsText(), "35.0");
    EXPECT_EQ(parameterOf(*second, "Shangtou").getCurrentValueAsText(), "80.0");
}
} // namespace
