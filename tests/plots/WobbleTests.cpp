#include "measure/Wobble.h"
#include "module/HostedModule.h"

namespace
{
// The pitch of a steady tone swings around six times a second; the wander of the rate stays
// within 5.5 to 6.5 Hz.
TEST(Wobble, PitchSwingsAtAboutSixHertz)
{
    constexpr double rate = 48000.0;
    auto plugin = tundra::test::loadBuiltModule(rate);
    ASSERT_NE(plugin, nullptr);
    tundra::measure::HostedRun run(*plugin, rate);

    const auto trace = tundra::measure::measureWobble(run, 100.0f, 8000.0, 4.0);
    EXPECT_GE(trace.rateHz, 5.5);
    EXPECT_LE(trace.rateHz, 6.5);
    // A rate read off a trace that does not swing would mean nothing.
    EXPECT_GT(trace.spanCents, 100.0);

    const auto still = tundra::measure::measureWobble(run, 0.0f, 8000.0, 1.0);
    EXPECT_LT(still.spanCents, 1.0);
}
} // namespace
