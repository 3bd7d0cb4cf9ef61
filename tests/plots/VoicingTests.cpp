#include "measure/Voicing.h"
#include "module/HostedModule.h"
#include "plots/VoicingModel.h"

#include <cmath>

namespace
{
using tundra::test::voicingModelDb;

// The measured small-signal voicing, normalised at 500 Hz, follows the product of the four
// filters' responses from 50 Hz to 10 kHz: the saturation, the compensation and the DC
// blocker leave its shape alone.
TEST(Voicing, MeasuredCurveMatchesTheFourFilters)
{
    constexpr double rate = 48000.0;
    auto plugin = tundra::test::loadBuiltModule(rate);
    ASSERT_NE(plugin, nullptr);
    tundra::measure::HostedRun run(*plugin, rate);

    for (const float chazi : {50.0f, 100.0f})
    {
        const auto measured = tundra::measure::measureVoicing(run, chazi);
        const auto amount = chazi / 100.0;
        for (double frequency = 50.0; frequency <= 10000.0; frequency *= std::pow(2.0, 1.0 / 24.0))
        {
            const auto expected =
                voicingModelDb(amount, frequency, rate) - voicingModelDb(amount, 500.0, rate);
            const auto error = tundra::measure::valueAt(measured, frequency) - expected;
            EXPECT_NEAR(error, 0.0, 1.0) << "chazi " << chazi << " at " << frequency << " Hz";
        }
    }
}
} // namespace
