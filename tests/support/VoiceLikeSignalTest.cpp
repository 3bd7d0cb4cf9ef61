#include "support/VoiceLikeSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tundra::test
{
namespace
{

// What the engine and shell tests count on: a seed gives one signal and another seed another,
// its peaks reach past the soft clip's 0.85, and each 2 s ends in 0.4 s of silence.
TEST(VoiceLikeSignal, IsSeededReachesTheSoftClipAndPausesEveryTwoSeconds)
{
    for (const double rate : {8000.0, 48000.0, 192000.0})
    {
        const auto length = (int) (4.0 * rate);
        const auto signal = support::voiceLikeSignal(length, rate, 7);
        ASSERT_EQ(signal.size(), (size_t) length);
        EXPECT_EQ(signal, support::voiceLikeSignal(length, rate, 7));
        EXPECT_NE(signal, support::voiceLikeSignal(length, rate, 8));

        float peak = 0.0f;
        for (const auto x : signal)
            peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.85f) << rate << " Hz";
        EXPECT_LT(peak, 4.0f) << rate << " Hz";

        for (const double pause : {1.6, 3.6})
        {
            const auto from = (size_t) std::ceil((pause + 0.01) * rate),
                       to = (size_t) ((pause + 0.39) * rate);
            EXPECT_TRUE(std::all_of(signal.begin() + (long) from, signal.begin() + (long) to,
                                    [](float x) { return std::fpclassify(x) == FP_ZERO; }))
                << rate << " Hz, pause at " << pause << " s";
        }
    }
}

} // namespace
} // namespace tundra::test
