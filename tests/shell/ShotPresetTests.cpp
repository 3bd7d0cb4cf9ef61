/*
 * Builds one processor under a preset taken from the environment and compares its parameter texts,
 * raw value and shot settings with what the test run expects.
 */
#include "shell/ShotConfig.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

// Run by ctest with TUNDRA_SHOT set and the expected parameter texts in EXPECT_CHAZI and
// EXPECT_SHANGTOU.
TEST(ShotPreset, ConstructorSnapsThePresetToTheParameterSteps)
{
    // An unset variable reads as "?", which matches no number, so a run without expectations
    // fails.
    const auto expected = [](const char* name)
    { return juce::SystemStats::getEnvironmentVariable(name, "?"); };

    tundra::TundraProcessor processor;
    auto& parameters = processor.apvts;
    EXPECT_EQ(parameters.getParameter("chazi")->getCurrentValueAsText(), expected("EXPECT_CHAZI"));
    EXPECT_EQ(parameters.getParameter("shangtou")->getCurrentValueAsText(), expected("EXPECT_SHANGTOU"));
    EXPECT_EQ(juce::String(processor.chaziValue->load(), 1), expected("EXPECT_CHAZI"));

    const auto& shot = tundra::getShotConfig();
    EXPECT_EQ(shot.enabled, juce::SystemStats::getEnvironmentVariable("TUNDRA_SHOT", {}).isNotEmpty());
    // An enabled run must therefore also supply a scale of 3.
    EXPECT_FLOAT_EQ(shot.scale, shot.enabled ? 3.0f : 1.0f);
}
