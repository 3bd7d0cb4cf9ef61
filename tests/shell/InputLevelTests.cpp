#include "shell/InputLevel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace tundra::test
{
namespace
{

std::uint32_t bitsOf(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// One value among quieter ones, at every place of every channel, in stretches that end inside a
// step of four samples and on one: the value counts by its magnitude only when it is finite, and
// a NaN or infinity does not hide the quieter samples that share its place in the step.
TEST(InputPeak, IsTheLargestFiniteMagnitudeWhereverItLies)
{
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value, counted;
    };
    const Case cases[] = {{0.5f, 0.5f},          {-0.75f, 0.75f},   {largest, largest}, {-largest, largest},
                          {infinity, 0.0f},      {-infinity, 0.0f}, {nan, 0.0f},        {-nan, 0.0f},
                          {-1.0e-40f, 1.0e-40f}, {-0.0f, 0.0f}};

    for (const float quiet : {-0.0f, -0.125f})
        for (const int length : {1, 3, 4, 5, 8, 11})
            for (const auto& c : cases)
                for (int ch = 0; ch < 2; ++ch)
                    for (int at = 0; at < length; ++at)
                    {
                        // Samples past the stretch are not part of the block.
                        juce::AudioBuffer<float> buffer(2, length + 4);
                        for (int k = 0; k < 2; ++k)
                        {
                            juce::FloatVectorOperations::fill(buffer.getWritePointer(k), quiet, length);
                            juce::FloatVectorOperations::fill(buffer.getWritePointer(k) + length, 8.0f, 4);
                        }
                        buffer.setSample(ch, at, c.value);

                        const float expected = std::max(c.counted, std::abs(quiet));
                        ASSERT_EQ(bitsOf(inputPeak(buffer, length)), bitsOf(expected))
                            << c.value << " at " << at << " of " << length << " on channel " << ch
                            << " among " << quiet;
                    }
}

} // namespace
} // namespace tundra::test
