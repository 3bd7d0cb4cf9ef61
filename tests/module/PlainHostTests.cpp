/*
 * Drives the plug-in through the bare VST3 interfaces: audio through process, a parameter change,
 * its text, and a state saved and restored.
 */
#include "module/PlainHosted.h"

#include <algorithm>

namespace
{
using namespace Steinberg;
using tundra::host::plain::AudioBlock;
using PlainHost = tundra::test::PlainHosted;

// Compares both channels of the first bus by value, so 0.0 and -0.0 count as equal here.
bool outputEqualsInput(AudioBlock& block)
{
    for (int channel = 0; channel < 2; ++channel)
        if (!std::equal(block.input(0, channel), block.input(0, channel) + block.numSamples(),
                        block.output(0, channel)))
            return false;
    return true;
}

TEST_F(PlainHost, PlaysTheEffectAndKeepsItsStateThroughTheBareInterfaces)
{
    ASSERT_EQ(plugin->start(), kResultOk);
    AudioBlock block(512);
    tundra::test::fillVoice(block);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    EXPECT_TRUE(outputEqualsInput(block)) << "0/0 gives the input back";

    const auto chazi = idOf("Chazi");
    // Changes carry a sample offset and a normalised value: 0.35 from sample 0 is the "35.0"
    // checked below.
    block.changesIn().add(chazi, 0, 0.35);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    EXPECT_FALSE(outputEqualsInput(block));
    EXPECT_TRUE(block.trapsUntouched());

    Vst::String128 text{};
    ASSERT_EQ(plugin->controller().getParamStringByValue(chazi, 0.35, text), kResultOk);
    EXPECT_EQ(tundra::host::fromUtf16(text, 128), "35.0");

    const auto saved = plugin->state();
    ASSERT_TRUE(saved.has_value());
    block.changesIn().clear();
    // Moves the value away from the saved one, so that restoring the state has something to undo.
    block.changesIn().add(chazi, 0, 0.8);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    ASSERT_EQ(plugin->setState(*saved), kResultOk);
    EXPECT_EQ(plugin->state(), saved);
}

} // namespace
