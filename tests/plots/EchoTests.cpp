#include "measure/Echo.h"
#include "module/HostedModule.h"

namespace
{
// A click comes back 133 ms later on the left and 151 ms on the right, at any amount.
TEST(Echo, FirstRepeatArrivesAtTheLeftAndRightDelays)
{
    for (const double rate : {44100.0, 48000.0})
    {
        auto plugin = tundra::test::loadBuiltModule(rate);
        ASSERT_NE(plugin, nullptr);
        tundra::measure::HostedRun run(*plugin, rate);
        for (const float shangtou : {50.0f, 100.0f})
        {
            const auto echo = tundra::measure::measureEcho(run, shangtou);
            EXPECT_NEAR(echo.left.firstRepeatMs, 133.0, 1.0) << "shangtou " << shangtou << " at " << rate;
            EXPECT_NEAR(echo.right.firstRepeatMs, 151.0, 1.0) << "shangtou " << shangtou << " at " << rate;
        }
    }
}
} // namespace
