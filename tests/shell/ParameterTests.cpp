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
    EXPECT_EQ(processor.chaziValue, processor.apvts.getRawParameterValue("chazi"));
    EXPECT_EQ(processor.shangtouValue, processor.apvts.getRawParameterValue("shangtou"));
}

TEST(Parameters, TextHasExactlyOneDecimalAndReadsBackTheLeadingNumber)
{
    tundra::TundraProcessor processor;
    auto* chazi = processor.apvts.getParameter("chazi");
    const std::pair<float, const char*> cases[] = {
        {42.0f, "42.0"}, {0.0f, "0.0"}, {100.0f, "100.0"}, {35.0f, "35.0"}, {12.3f, "12.3"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(chazi->getText(chazi->convertTo0to1(value), 2), text) << value;

    EXPECT_NEAR(chazi->convertFrom0to1(chazi->getValueForText("42.5 units")), 42.5f, 1e-4f);
}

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
