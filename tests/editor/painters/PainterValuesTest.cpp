/*
 * Checks the painters' helper functions by their returned values, without painting an image. The
 * random generator is tested through the state its caller owns, captions and value text through
 * inputs around their limits, and the octagon by walking its path segments.
 */
#include "editor/painters/BasinKnobPainter.h"
#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/KnobCaption.h"
#include "editor/painters/StageSpinner.h"
#include "editor/painters/UiText.h"

#include <gtest/gtest.h>

#include <vector>

namespace tundra
{
namespace
{

TEST(RandomGenerator, FollowsTheCongruentialSequenceFromZero)
{
    std::uint32_t state = 0;
    // The state advances first and the result is the new state over 2^32: 1013904223 / 4294967296
    // is about 0.236068.
    EXPECT_FLOAT_EQ(randomUnit(state), 0.23606795f);
    EXPECT_EQ(state, 1013904223u);
    EXPECT_FLOAT_EQ(randomUnit(state), 0.27856690f);
    EXPECT_EQ(state, 1196435762u);
}

TEST(RandomGenerator, EmptyRangeGivesItsBoundButStillAdvances)
{
    std::uint32_t state = 12345;
    std::uint32_t reference = 12345;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(randomRange(state, 7.25f, 7.25f), 7.25f);
        // One plain draw per call keeps the states level. If an empty range returned early without
        // drawing, later values in the sequence would shift.
        randomUnit(reference);
        EXPECT_EQ(state, reference);
    }
}

TEST(RandomGenerator, StaysInsideTheHalfOpenRange)
{
    std::uint32_t state = 20261116;
    for (int i = 0; i < 10000; ++i)
    {
        const auto v = randomRange(state, -2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        // The upper bound is strict, so float rounding must not lift a draw near the top to 3.
        ASSERT_LT(v, 3.0f);
    }
}

struct CaptionCase
{
    float value;
    const uiText::Utf8Char* chazi;
    const uiText::Utf8Char* shangtou;
};

TEST(Captions, ChangeAtTheBandBounds)
{
    // Each band includes its lower bound: 0.5, 30, 60 and 90 start a new caption. 29.9 stays in
    // the lower band, so values are not rounded to whole numbers first.
    const std::vector<CaptionCase> cases{
        {0.0f, u8"没味儿", u8"清醒"},          {0.4f, u8"没味儿", u8"清醒"},
        {0.5f, u8"有点意思", u8"微醺"},        {29.9f, u8"有点意思", u8"微醺"},
        {30.0f, u8"内味儿来了", u8"上头了"},   {59.9f, u8"内味儿来了", u8"上头了"},
        {60.0f, u8"嘎嘎纯", u8"DNA 动了"},     {89.9f, u8"嘎嘎纯", u8"DNA 动了"},
        {90.0f, u8"纯纯老铁", u8"急急如律令"}, {100.0f, u8"纯纯老铁", u8"急急如律令"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(chaziCaption(c.value), uiText::utf8(c.chazi));
        EXPECT_EQ(shangtouCaption(c.value), uiText::utf8(c.shangtou));
    }
}

TEST(BasinKnobValueText, ShowsWholeValuesWithoutADecimalPoint)
{
    // Values round to one decimal and a zero decimal is dropped: 42.04 becomes 42.0, then 42, and
    // 99.96 becomes 100. The half in 12.25 rounds up.
    const std::vector<std::pair<float, const char*>> cases{
        {0.0f, "0"},      {37.5f, "37.5"}, {42.04f, "42"}, {99.96f, "100"},
        {12.25f, "12.3"}, {100.0f, "100"}, {63.0f, "63"},  {0.1f, "0.1"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(basinKnobValueText(value), juce::String(text)) << value;
}

TEST(ScallopedOctagon, CurvesBetweenEightVerticesWithPinchedControlPoints)
{
    constexpr float r = 56.0f;
    constexpr float k = 0.9f;
    const auto vertex = [](int i)
    {
        // Vertices run clockwise from the top, and vertex(8) meets vertex(0) again, so the last
        // edge needs no wrap.
        const auto a = (float) i * juce::MathConstants<float>::twoPi / 8.0f;
        return juce::Point<float>(r * std::sin(a), -r * std::cos(a));
    };

    const auto octagon = makeScallopedOctagon(r, k);
    juce::Path::Iterator it(octagon);
    ASSERT_TRUE(it.next());
    ASSERT_EQ(it.elementType, juce::Path::Iterator::startNewSubPath);
    EXPECT_NEAR(it.x1, 0.0f, 1e-4f);
    EXPECT_NEAR(it.y1, -r, 1e-4f);

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(it.next());
        ASSERT_EQ(it.elementType, juce::Path::Iterator::quadraticTo);
        // The control point is the chord's midpoint scaled towards the centre: for edge 0, (19.80,
        // -47.80) * 0.9 = (17.82, -43.02).
        const auto control = (vertex(i) + vertex(i + 1)) * 0.5f * k;
        EXPECT_NEAR(it.x1, control.x, 1e-3f);
        EXPECT_NEAR(it.y1, control.y, 1e-3f);
        EXPECT_NEAR(it.x2, vertex(i + 1).x, 1e-3f);
        EXPECT_NEAR(it.y2, vertex(i + 1).y, 1e-3f);
    }
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.elementType, juce::Path::Iterator::closePath);
    EXPECT_FALSE(it.next());
}

TEST(ScallopedOctagon, PinchPullsEdgesInsideTheCircle)
{
    // Vertices lie on the circle; with k < 1 every edge bows inwards, so the shape fits in it.
    const auto bounds = makeScallopedOctagon(40.0f, 0.8f).getBounds();
    EXPECT_NEAR(bounds.getY(), -40.0f, 1e-3f);
    EXPECT_NEAR(bounds.getBottom(), 40.0f, 1e-3f);
    EXPECT_LE(bounds.getRight(), 40.0f + 1e-3f);
    EXPECT_TRUE(makeScallopedOctagon(40.0f, 0.8f).contains(0.0f, 0.0f));
    // Halfway between vertices 0 and 1, just inside the chord: cut off by a pinched edge,
    // held by a bulging one.
    const juce::Point<float> nearChord(13.39f, -32.34f);
    // The point is 35 from the centre and the chord's midpoint 36.96. A curve's middle lies at
    // 36.96 * (1 + k) / 2: 33.3 for k = 0.8, which excludes the point, and 38.8 for 1.1, which
    // includes it.
    EXPECT_FALSE(makeScallopedOctagon(40.0f, 0.8f).contains(nearChord));
    EXPECT_TRUE(makeScallopedOctagon(40.0f, 1.1f).contains(nearChord));
}

} // namespace
} // namespace tundra
