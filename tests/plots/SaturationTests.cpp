#include "measure/Saturation.h"
#include "module/HostedModule.h"
#include "plots/VoicingModel.h"

#include <cmath>

namespace
{
using tundra::test::postSaturationResponse;
using tundra::test::preSaturationResponse;

constexpr double rate = 48000.0;

// At chazi 100 the saturation runs at drive 10 and bias 0.35, its output scaled by
// 1/sqrt(drive), with the full saturated share.
constexpr double drive = 10.0, bias = 0.35;

class Saturation : public ::testing::Test
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> plugin = tundra::test::loadBuiltModule(rate);
    double toneHz = tundra::measure::saturationToneHz(rate);
};

// Loud tones come out at their own level; quiet ones keep the small-signal gain of the chain
// less the compensation's largest cut, a quarter.
TEST_F(Saturation, CompensationLevelsLoudTonesAndStopsAtItsLargestCut)
{
    ASSERT_NE(plugin, nullptr);
    tundra::measure::HostedRun run(*plugin, rate);
    for (const auto& point : tundra::measure::measureSaturation(run, 100.0f, {-15.0, -12.0, -9.0, -6.0}))
        EXPECT_NEAR(point.outputDb, point.inputDb, 0.1) << "input " << point.inputDb << " dBFS";

    const auto slope = 1.0 - std::pow(std::tanh(bias), 2.0);
    const auto smallSignal =
        std::abs(preSaturationResponse(1.0, toneHz, rate) * postSaturationResponse(1.0, toneHz, rate)) *
        std::sqrt(drive) * slope;
    const auto quiet = tundra::measure::measureSaturation(run, 100.0f, {-60.0}).front();
    EXPECT_NEAR(quiet.outputDb - quiet.inputDb, 20.0 * std::log10(smallSignal * 0.25), 0.1);
}

// A quiet tone's distortion is the bias's second harmonic: tanh(bias) x amplitude / 2 at the
// tanh, then shaped by the high shelf at twice the frequency.
TEST_F(Saturation, QuietToneDistortionIsTheBiasedSecondHarmonic)
{
    ASSERT_NE(plugin, nullptr);
    tundra::measure::HostedRun run(*plugin, rate);
    const double inputDb = -60.0;
    const auto amplitude =
        std::pow(10.0, inputDb / 20.0) * drive * std::abs(preSaturationResponse(1.0, toneHz, rate));
    const auto shelf =
        std::abs(postSaturationResponse(1.0, 2.0 * toneHz, rate) / postSaturationResponse(1.0, toneHz, rate));
    const auto expected = 100.0 * std::tanh(bias) * amplitude / 2.0 * shelf;

    const auto measured = tundra::measure::measureSaturation(run, 100.0f, {inputDb}).front();
    EXPECT_NEAR(measured.thdPercent, expected, 0.02 * expected);
}
} // namespace
