#include "support/TpdfDither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace tundra::test
{
namespace
{

// The rounded value in steps of the given bits, from the 32-bit word the writers take.
double steps(std::int32_t word, int bits)
{
    return (double) (word >> (32 - bits));
}

TEST(TpdfDither, FullScaleClipsToTheLargestCodesAtEachDepth)
{
    for (const int bits : {16, 24})
    {
        support::TpdfDither dither(bits);
        const auto top = std::ldexp(1.0, bits - 1);
        EXPECT_EQ(steps(dither.quantise(4.0f), bits), top - 1) << bits << " bits";
        EXPECT_EQ(steps(dither.quantise(-4.0f), bits), -top) << bits << " bits";
        EXPECT_EQ(dither.quantise(4.0f) & ((1 << (32 - bits)) - 1), 0) << "the low bits stay clear";
    }
}

// Triangular dither of one step either way: the error never reaches 1.5 steps, averages out to
// nothing, and has the variance of a uniform rounding plus two uniform draws, 1/4 of a step squared.
TEST(TpdfDither, RoundingErrorIsUnbiasedTriangularNoise)
{
    support::TpdfDither dither(16);
    constexpr int count = 200000;
    double sum = 0.0, squares = 0.0, largest = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const auto sample = 0.3f * (float) std::sin(0.001 * i);
        const auto error = steps(dither.quantise(sample), 16) - (double) sample * 32768.0;
        sum += error;
        squares += error * error;
        largest = std::max(largest, std::abs(error));
    }
    EXPECT_LT(largest, 1.5);
    EXPECT_NEAR(sum / count, 0.0, 0.01);
    EXPECT_NEAR(squares / count, 0.25, 0.02);
}

TEST(TpdfDither, TheSameSamplesGiveTheSameCodesEveryRender)
{
    support::TpdfDither first(24), second(24);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(first.quantise(0.001f * (float) i), second.quantise(0.001f * (float) i)) << i;
}

} // namespace
} // namespace tundra::test
