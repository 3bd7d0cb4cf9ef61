/*
 * Checks the processor's two parameters from three sides: the declared layout, the text shown and
 * parsed, and the value left after a host sets one. Each test builds its own processor, whose
 * parameters start at 0. Values are sent as a host would send them, normalised to 0..1, and
 * convertTo0to1 snaps and clamps them to the range on the way.
 */
#include "shell/AmountRange.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

namespace
{
TEST(Parameters, LayoutListsChaziThenShangtouWithTheirRangesAndNames)
{
    tundra::TundraProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ(parameters.size(), 2);

    const std::pair<const char*, const char*> expected[] = {{"chazi", "Chazi"}, {"shangtou", "Shangtou"}};
    for (int i = 0; i < 2; ++i)
    {
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*>(parameters[i]);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->getParameterID(), expected[i].first);
        EXPECT_EQ(parameter->getName(64), expected[i].second);
        EXPECT_EQ(parameter->getVersionHint(), 1);
        EXPECT_FLOAT_EQ(parameter->range.start, 0.0f);
        EXPECT_FLOAT_EQ(parameter->range.end, 100.0f);
        EXPECT_FLOAT_EQ(parameter->range.interval, 0.1f);
        EXPECT_FLOAT_EQ(parameter->get(), 0.0f);
        EXPECT_TRUE(parameter->getLabel().isEmpty());
        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FALSE(parameter->isMetaParameter());
    }
    // Both sides are pointers: the processor must watch the very atomics that the parameter tree
    // writes, not hold equal numbers.
    EXPECT_EQ(processor.chaziValue, processor.apvts.getRawParameterValue("chazi"));
    EXPECT_EQ(processor.shangtouValue, processor.apvts.getRawParameterValue("shangtou"));
}

// The web page paints its knobs from amountAsShown; it must give the very floats that a knob
// reads from the plug-in's parameter, or the two faces' angles and texts part.
TEST(Parameters, AmountAsShownIsWhatAKnobReadsAfterTheParameterIsSet)
{
    tundra::TundraProcessor processor;
    auto* shangtou = processor.apvts.getParameter("shangtou");
    for (int tenth = 0; tenth <= 1000; ++tenth)
    {
        const auto value = (float) tenth / 10.0f;
        shangtou->setValueNotifyingHost(shangtou->convertTo0to1(value));
        const auto shown = tundra::amountAsShown(value);
        // Exact equality is meant in all three, since the stored amount and the one converted back
        // from the 0..1 position may differ in the last bit.
        EXPECT_EQ(shown.raw, processor.shangtouValue->load()) << value;
        EXPECT_EQ(shown.normalised, shangtou->getValue()) << value;
        EXPECT_EQ(shown.value, shangtou->convertFrom0to1(shangtou->getValue())) << value;
    }
    // Off the steps and out of range, as a host may send.
    for (const auto value : {37.54f, -3.0f, 140.0f})
    {
        // 37.54 snaps to 37.5, -3 is held at 0 and 140 at 100.
        shangtou->setValueNotifyingHost(shangtou->convertTo0to1(value));
        EXPECT_EQ(tundra::amountAsShown(value).normalised, shangtou->getValue()) << value;
    }
}

TEST(Parameters, TextHasExactlyOneDecimalAndReadsBackTheLeadingNumber)
{
    tundra::TundraProcessor processor;
    auto* chazi = processor.apvts.getParameter("chazi");
    const std::pair<float, const char*> cases[] = {
        {42.0f, "42.0"}, {0.0f, "0.0"}, {100.0f, "100.0"}, {35.0f, "35.0"}, {12.3f, "12.3"}};
    // The 2 is a maximum text length, yet the expected texts have three to five characters, so the
    // formatter must not cut to it.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(chazi->getText(chazi->convertTo0to1(value), 2), text) << value;

    // Parsing gives a 0..1 value, about 0.425 here, so it is converted back before the comparison.
    EXPECT_NEAR(chazi->convertFrom0to1(chazi->getValueForText("42.5 units")), 42.5f, 1e-4f);
}

// No message loop runs between the set and the load, so the value must arrive within the call
// itself, already snapped: 33.34 to 33.3 and 0.04 to 0.
TEST(Parameters, SettingFromTheHostReachesTheRawValueAtOnce)
{
    tundra::TundraProcessor processor;
    auto* shangtou = processor.apvts.getParameter("shangtou");
    shangtou->setValueNotifyingHost(shangtou->convertTo0to1(33.34f));
    EXPECT_FLOAT_EQ(processor.shangtouValue->load(), 33.3f);
    shangtou->setValueNotifyingHost(shangtou->convertTo0to1(0.04f));
    EXPECT_FLOAT_EQ(processor.shangtouValue->load(), 0.0f);
}
} // namespace
