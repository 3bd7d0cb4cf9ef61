#pragma once

#include "hosting/plain/AudioBlock.h"
#include "hosting/plain/PlainPlugin.h"
#include "module/HostedModule.h"

#include <cmath>

namespace tundra::test
{

// The built module opened through its exported entry points, and one plug-in of it driven through
// the bare VST3 interfaces by our plain host.
class PlainHosted : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        module = host::Vst3Module::open(builtBundle(), error);
        ASSERT_NE(module, nullptr) << error;
        plugin = host::plain::PlainPlugin::create(*module, error);
        ASSERT_NE(plugin, nullptr) << error;
    }
    void TearDown() override
    {
        plugin.reset();
        module.reset();
    }

    Steinberg::Vst::ParamID idOf(const char* title)
    {
        const auto id = plugin->parameterId(title);
        EXPECT_TRUE(id.has_value()) << "no parameter " << title;
        return id.value_or(0);
    }

    std::unique_ptr<host::Vst3Module> module;
    std::unique_ptr<host::plain::PlainPlugin> plugin;
};

// A voice-like test signal in every input channel: a sum of partials, different per channel.
inline void fillVoice(host::plain::AudioBlock& block, int firstSample = 0)
{
    for (int channel = 0; channel < block.data.inputs[0].numChannels; ++channel)
        for (int i = 0; i < block.numSamples(); ++i)
        {
            const auto t = (double) (firstSample + i) / 48000.0;
            block.input(0, channel)[i] = (float) (0.3 * std::sin(2 * M_PI * 220.0 * t + channel) +
                                                  0.1 * std::sin(2 * M_PI * 1330.0 * t));
        }
}

} // namespace tundra::test
