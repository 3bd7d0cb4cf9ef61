#include "shell/ShotConfig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ShotCase
{
    const char* shot;
    const char* scale;
    bool enabled;
    float chazi, shangtou, level, phaseDegrees, expectedScale;
};

class ShotConfigParsing : public ::testing::TestWithParam<ShotCase>
{
};

TEST_P(ShotConfigParsing, ReadsEachPieceWithinItsBounds)
{
    const auto& c = GetParam();
    const auto config = tundra::parseShotConfig(c.shot, c.scale);
    EXPECT_EQ(config.enabled, c.enabled);
    EXPECT_FLOAT_EQ(config.chazi, c.chazi);
    EXPECT_FLOAT_EQ(config.shangtou, c.shangtou);
    EXPECT_FLOAT_EQ(config.level, c.level);
    EXPECT_FLOAT_EQ(config.phaseDegrees, c.phaseDegrees);
    EXPECT_FLOAT_EQ(config.scale, c.expectedScale);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, ShotConfigParsing,
    ::testing::Values(ShotCase{"", "3", false, 0, 0, 0, 0, 1},                  // off: the scale is not read
                      ShotCase{"35,80", "", true, 35, 80, 0, 0, 1},             // missing pieces read 0
                      ShotCase{"150,-5,2,720", "", true, 100, 0, 1, 720, 1},    // limits; phase unbounded
                      ShotCase{"50,,0.5", "", true, 50, 0, 0.5f, 0, 1},         // an empty piece reads 0
                      ShotCase{" 12.5 ,1,0,0,99", "", true, 12.5f, 1, 0, 0, 1}, // trimmed; fifth ignored
                      ShotCase{"abc", "", true, 0, 0, 0, 0, 1},                 // letters read 0
                      ShotCase{"1", "0.5", true, 1, 0, 0, 0, 1}, ShotCase{"1", "9", true, 1, 0, 0, 0, 4},
                      ShotCase{"1", "2.5", true, 1, 0, 0, 0, 2.5f}, ShotCase{"1", "", true, 1, 0, 0, 0, 1}));

// Infinite readings are bounded like any other; not-a-number counts as 0 (the scale as 1) and
// an infinite phase as 0, so nothing downstream ever sees a non-finite value.
INSTANTIATE_TEST_SUITE_P(NonFinite, ShotConfigParsing,
                         ::testing::Values(ShotCase{"inf,-inf,inf,inf", "inf", true, 100, 0, 1, 0, 4},
                                           ShotCase{"nan,nan,nan,nan", "nan", true, 0, 0, 0, 0, 1}));
} // namespace
