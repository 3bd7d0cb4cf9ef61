/*
 * Runs the same arithmetic on PlainChannelPair and on the compiler's own two-float vector type,
 * and requires equal bits in each lane. The first test applies a table of operators to edge-case
 * values; the second pushes noise through three chained filter steps. Both build their code once
 * per pair type from a template, so a difference can only come from the pair itself. The first
 * mismatch ends the test that finds it.
 */
#include "engine/PlainChannelPair.h"
#include "engine/FloatBits.h"
#include "engine/SvfResponses.h"
#include "engine/VectorExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

// Without vector extensions the plain pair is the channel pair, and every engine test runs on it.
#if TUNDRA_VECTOR_EXTENSIONS

namespace tundra::test
{
namespace
{

using VectorPair = float __attribute__((vector_size(8)));

bool sameLanes(PlainChannelPair plain, VectorPair vector)
{
    return sameBits(plain[0], vector[0]) && sameBits(plain[1], vector[1]);
}

// std::function gives the differently typed lambdas one type, so a single table can hold them.
// Each takes both pairs and the scalar and uses what it needs; the arguments are copies, so x *= y
// leaves the caller's values alone.
template <typename Pair> struct Operation
{
    const char* name;
    std::function<Pair(Pair, Pair, float)> apply;
};

// Both instantiations list the operators in the same order, which the test relies on when it
// matches them by index.
template <typename Pair> std::vector<Operation<Pair>> operations()
{
    return {{"x + y", [](Pair x, Pair y, float) { return x + y; }},
            {"x - y", [](Pair x, Pair y, float) { return x - y; }},
            {"x * y", [](Pair x, Pair y, float) { return x * y; }},
            {"s + y", [](Pair, Pair y, float s) { return s + y; }},
            {"s - y", [](Pair, Pair y, float s) { return s - y; }},
            {"s * y", [](Pair, Pair y, float s) { return s * y; }},
            {"x + s", [](Pair x, Pair, float s) { return x + s; }},
            {"x - s", [](Pair x, Pair, float s) { return x - s; }},
            {"x * s", [](Pair x, Pair, float s) { return x * s; }},
            {"x *= y", [](Pair x, Pair y, float) { return x *= y; }},
            {"x *= s", [](Pair x, Pair, float s) { return x *= s; }}};
}

// Signed zeros, subnormals, overflow, infinities and one NaN: wherever an operation took the
// lanes or the operands in another order, or rounded otherwise, some pair of these would show it.
TEST(PlainChannelPair, EveryOperationGivesTheVectorTypesBitsOnEachLane)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,
                            -0.0f,
                            1.0e-40f,
                            -3.0e-39f,
                            1.0f,
                            -1.5f,
                            0.1f,
                            1.0f / 3.0f,
                            3.0e38f,
                            -3.0e38f,
                            infinity,
                            -infinity,
                            std::numeric_limits<float>::quiet_NaN()};
    const auto plain = operations<PlainChannelPair>();
    const auto vector = operations<VectorPair>();

    // Four nested loops over 13 values give 28561 cases for each operator.
    for (size_t op = 0; op < plain.size(); ++op)
        for (const float x0 : values)
            for (const float x1 : values)
                for (const float y0 : values)
                    for (const float y1 : values)
                    {
                        // The scalar borrows x1 instead of adding a fifth loop. It still meets
                        // every value of x0, y0 and y1.
                        const float s = x1;
                        const auto expected = vector[op].apply(VectorPair{x0, x1}, VectorPair{y0, y1}, s);
                        const auto actual =
                            plain[op].apply(PlainChannelPair{x0, x1}, PlainChannelPair{y0, y1}, s);
                        ASSERT_TRUE(sameLanes(actual, expected))
                            << plain[op].name << " with x = {" << x0 << ", " << x1 << "}, y = {" << y0 << ", "
                            << y1 << "}, s = " << s;
                    }
}

template <typename Pair> struct Memory
{
    // The braces zero the lanes; without an initialiser a local vector would start with
    // indeterminate values.
    Pair s1{};
    Pair s2{};
};

// The engine's filter steps are written once for any pair; on a noisy stream the two pairs keep
// the same bits in every output and memory, starting from memories that start at zero.
TEST(PlainChannelPair, TheFilterStepsGiveTheVectorTypesBits)
{
    // The shelves have an amplitude below 1 and the bell one above it, so no filter is at the
    // unity setting, where the output would merely repeat the input.
    const auto lowShelf = makeLowShelf(0.03f, 1.0f / 0.7f, 0.35f);
    const auto bell = makeBell(0.2f, 1.3f, 2.8f);
    const auto highShelf = makeHighShelf(0.6f, 1.0f / 0.7f, 0.31f);
    Memory<PlainChannelPair> plain[3];
    Memory<VectorPair> vector[3];

    std::mt19937 random(3);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (int i = 0; i < 4000; ++i)
    {
        const float left = sample(random);
        const float right = sample(random);
        const auto p = highShelfStep(
            bellStep(lowShelfStep(PlainChannelPair{left, right}, lowShelf, plain[0]), bell, plain[1]),
            highShelf, plain[2]);
        const auto v = highShelfStep(
            bellStep(lowShelfStep(VectorPair{left, right}, lowShelf, vector[0]), bell, vector[1]), highShelf,
            vector[2]);
        // The memories are compared at every sample as well as the output, so a failure names the
        // filter and the sample where the two pairs first part.
        ASSERT_TRUE(sameLanes(p, v)) << "at sample " << i;
        for (int f = 0; f < 3; ++f)
            ASSERT_TRUE(sameLanes(plain[f].s1, vector[f].s1) && sameLanes(plain[f].s2, vector[f].s2))
                << "filter " << f << " at sample " << i;
    }
}

} // namespace
} // namespace tundra::test

#endif
