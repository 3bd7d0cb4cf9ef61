/*
 * Paints editor artwork into off-screen JUCE images and checks chosen pixels against expected
 * colours, alphas and positions. paintOnto supplies the graphics context, and small wrappers such
 * as lamps and knob paint one layer or control per call on a blank image, so leftover ink cannot
 * affect a result. The probe helpers then read single pixels or search a region. Sample points are
 * written in unscaled scene coordinates, and tests that render at scale 2 pass the scale on. The
 * repaint test works differently: it paints a second state over a first through a clip and
 * compares the result with a full paint.
 */
#include "editor/painters/BasinKnobPainter.h"
#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/FloralCloth.h"
#include "editor/painters/KnobCaption.h"
#include "editor/painters/PixelProbe.h"
#include "editor/painters/Scene.h"
#include "editor/painters/ScenePainters.h"
#include "editor/painters/SpinnerShapes.h"
#include "editor/painters/StageComposition.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/StageLamps.h"
#include "editor/painters/StageSpinner.h"
#include "editor/painters/UiText.h"

#include <gtest/gtest.h>

namespace tundra
{
namespace
{

using scene::blankImage;

// Many checks compare these colours exactly, so their sample points must lie inside solid areas,
// away from antialiased edges.
const juce::Colour ink(0xff1d3461);
const juce::Colour red(0xffe0251b);

// A juce::Image is a handle to shared pixels, so painting through g also shows in the returned
// copy. The callback runs before the return, which lets callers capture locals by reference.
template <typename Paint> juce::Image paintOnto(juce::Image image, Paint&& paint)
{
    juce::Graphics g(image);
    paint(g);
    return image;
}

TEST(BackdropPicture, PanelFrameIsInkAtEveryScale)
{
    for (const auto scale : {1.0f, 2.0f})
    {
        const auto backdrop = scene::renderBackdrop(scale);
        ASSERT_EQ(backdrop.getWidth(), juce::roundToInt(780 * scale));
        // The frame shows between its outer edge (34) and the paper (41), top to bottom.
        for (const auto y : {80.0f, 260.0f, 440.0f})
        {
            // 37.5 is the middle of the band from 34 to 41, and 742.5 is its mirror image: 780 -
            // 37.5.
            EXPECT_EQ(probe::at(backdrop, 37.5f, y, scale), ink) << scale << " left " << y;
            EXPECT_EQ(probe::at(backdrop, 742.5f, y, scale), ink) << scale << " right " << y;
        }
        EXPECT_FALSE(probe::near(probe::at(backdrop, 45.0f, 260.0f, scale), ink, 40))
            << "the paper starts at 41";
    }
}

TEST(FloralClothPicture, IsTheSameOnEveryCallWhateverWasDrawnBefore)
{
    // The differing colour underneath must vanish completely. One translucent cloth pixel, or
    // random state carried over from the first call to the second, would make the images differ.
    const auto cloth = [](juce::Colour underneath)
    {
        return paintOnto(blankImage(780, 520),
                         [underneath](juce::Graphics& g)
                         {
                             g.fillAll(underneath);
                             drawFloralCloth(g, {0.0f, 0.0f, 780.0f, 520.0f});
                         });
    };
    const auto first = cloth(juce::Colours::transparentBlack);
    const auto second = cloth(juce::Colours::limegreen);
    // ASSERT stops at the first mismatch; EXPECT could report up to 780 * 520 = 405600 failures.
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < 780; ++x)
            ASSERT_EQ(first.getPixelAt(x, y), second.getPixelAt(x, y)) << x << "," << y;
    // The loop above would also pass for a single solid colour, so two distant pixels must differ.
    EXPECT_NE(first.getPixelAt(10, 260), first.getPixelAt(400, 260)) << "the cloth is not a flat fill";
}

// Glow alpha just below lamp i's bulb, where only the glow paints.
float glowBelow(const juce::Image& lamps, int lamp)
{
    // Lamps hang at the centres of nine equal parts of the wire: lamp 0 at 0.5 / 9, lamp 8 at 8.5
    // / 9.
    const auto p = stageGeometry::wirePoint(((float) lamp + 0.5f) / 9.0f);
    // Scene coordinates serve directly as pixel indices here, so the image must be painted at
    // scale 1.
    return lamps.getPixelAt((int) p.x, (int) (p.y + 22.0f)).getFloatAlpha();
}

// The image starts out transparent, so any alpha read from it comes from the lamps layer alone.
juce::Image lamps(float level, float shangtou, float flickerClock)
{
    return paintOnto(blankImage(780, 520),
                     [=](juce::Graphics& g) { paintLampsLayer(g, level, shangtou, flickerClock); });
}

TEST(LampsPicture, LightFromTheLeftInProportionToTheLevel)
{
    struct Case
    {
        float level;
        int fullyLit; // lamps before this are fully lit
        bool partial; // the next one glows at half brightness
    };
    // Nine lamps share the level: 0.5 * 9 = 4.5, so lamps 0 to 3 are fully lit and lamp 4 is at
    // half.
    for (const auto& c : {Case{0.0f, 0, false}, Case{0.5f, 4, true}, Case{1.0f, 9, false}})
    {
        SCOPED_TRACE(c.level);
        const auto image = lamps(c.level, 0.0f, 0.0f);
        const auto full = glowBelow(lamps(1.0f, 0.0f, 0.0f), 0);
        // Without this, a layer that painted no glow would satisfy the comparisons with full,
        // since both sides would be 0.
        ASSERT_GT(full, 0.1f);
        for (int i = 0; i < 9; ++i)
        {
            const auto glow = glowBelow(image, i);
            // The partial flag matters at level 0: lamp 0 equals fullyLit there, yet must fall
            // through to the exact zero check. At level 1 fullyLit is 9, so all lamps take the
            // first branch.
            if (i < c.fullyLit)
                EXPECT_NEAR(glow, full, 0.02f) << "lamp " << i;
            else if (i == c.fullyLit && c.partial)
                EXPECT_NEAR(glow, full * 0.5f, 0.03f) << "lamp " << i;
            else
                EXPECT_EQ(glow, 0.0f) << "lamp " << i;
        }
    }
}

TEST(LampsPicture, UnlitBulbIsDarkerThanALitOne)
{
    const auto bulbBrightness = [](const juce::Image& image, int lamp)
    {
        const auto p = stageGeometry::wirePoint(((float) lamp + 0.5f) / 9.0f);
        return probe::at(image, p.x + 1.5f, p.y + 13.0f).getBrightness();
    };
    const auto dark = lamps(0.0f, 0.0f, 0.0f);
    const auto lit = lamps(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_LT(bulbBrightness(dark, i), 0.45f) << i;
        // The margin of 0.3 demands a clear difference between lit and unlit, not just a rounding
        // step.
        EXPECT_GT(bulbBrightness(lit, i), bulbBrightness(dark, i) + 0.3f) << i;
    }
}

TEST(LampsPicture, FlickerDimsALampByUpTo55PercentAtFullShangtou)
{
    // With the clock at a quarter turn lamp 0's flicker is at its deepest: brightness 0.45,
    // the same as a steady lamp at that brightness.
    const auto clock = juce::MathConstants<float>::halfPi;
    // Level 0.45 / 9 = 0.05 lights 0.05 * 9 = 0.45 of a lamp, so lamp 0 gets steady brightness
    // 0.45. Both sides reach the same brightness by different routes, hence the exact comparison.
    EXPECT_EQ(glowBelow(lamps(1.0f, 100.0f, clock), 0), glowBelow(lamps(0.45f / 9.0f, 0.0f, 0.0f), 0));
    EXPECT_EQ(glowBelow(lamps(1.0f, 0.0f, clock), 0), glowBelow(lamps(1.0f, 0.0f, 0.0f), 0))
        << "no flicker without shangtou";
}

struct TagCase
{
    float value;
    juce::Colour body;
    // Largest channel distance accepted between the tag body and the expected colour; 0 demands an
    // exact match.
    int tolerance;
    juce::Colour captionInk;
};

TEST(CaptionPicture, TagAndCaptionColoursFollowTheValue)
{
    const juce::Colour grey(0xff9c8f86), gold(0xffffd76a);
    // The switch to red and gold lies between 0.4 and 0.5. From there the body blends from
    // 0xffc9241c towards 0xffe8120c: halfway, red is (201 + 232) / 2 = 216.5, green 27 and blue
    // 20. The tolerances absorb the rounding and the small step already made at 0.5.
    const std::vector<TagCase> cases{{0.0f, grey, 0, juce::Colours::white},
                                     {0.4f, grey, 0, juce::Colours::white},
                                     {0.5f, juce::Colour(0xffc9241c), 1, gold},
                                     {50.0f, juce::Colour(216, 27, 20), 2, gold},
                                     {100.0f, juce::Colour(0xffe8120c), 0, gold}};
    for (const auto knobX : {88.0f, 462.0f})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(knobX) + " at " + juce::String(c.value));
            const auto image = paintOnto(blankImage(780, 520),
                                         [&](juce::Graphics& g)
                                         {
                                             paintKnobCaptionLayer(g, {knobX, 380.0f, 230.0f, 80.0f},
                                                                   uiText::utf8(uiText::chaziTitle),
                                                                   chaziCaption(c.value), c.value);
                                         });
            // Below the caption text, above the tag's bottom edge.
            EXPECT_LE(probe::channelDistance(probe::at(image, knobX + 115.0f, 448.5f), c.body), c.tolerance);

            // Rows 424 to 445 hold the caption and end above the 448.5 row used for the body
            // colour.
            const juce::Rectangle<int> captionBox((int) knobX, 424, 230, 22);
            const auto other = c.captionInk == gold ? juce::Colours::white : gold;
            // Antialiased glyph edges blend with the tag, so one pixel of the pure ink is enough
            // here, while the other ink must not occur at all.
            EXPECT_TRUE(
                probe::anyPixelWhere(image, captionBox, [&](juce::Colour p) { return p == c.captionInk; }));
            EXPECT_FALSE(probe::anyPixelWhere(image, captionBox, [&](juce::Colour p) { return p == other; }));
        }
    }
}

TEST(CaptionPicture, LabelIsCentredOverTheKnob)
{
    const auto image =
        paintOnto(blankImage(780, 520),
                  [](juce::Graphics& g)
                  {
                      paintKnobCaptionLayer(g, {462.0f, 380.0f, 230.0f, 80.0f},
                                            uiText::utf8(uiText::shangtouTitle), shangtouCaption(0.0f), 0.0f);
                  });
    // The region ends at row 418, above the caption's rows. The alpha limit drops faint pixels
    // that would blur the label's extent.
    const auto label = probe::pixelsWhere(
        image, {462, 380, 230, 38}, [](juce::Colour c, juce::Point<int>) { return c.getAlpha() > 128; });
    // With no pixels, left and right would keep their starting values and the midpoint would mean
    // nothing, so the test stops here.
    ASSERT_FALSE(label.empty());
    // Each bound starts at the opposite extreme, so the first pixel found sets both.
    auto left = 780, right = 0;
    for (const auto& p : label)
    {
        left = juce::jmin(left, p.x);
        right = juce::jmax(right, p.x);
    }
    // The knob area is 230 wide, so its centre is 462 + 115 = 577.
    EXPECT_NEAR((float) (left + right) / 2.0f, 462.0f + 115.0f, 2.0f);
    EXPECT_TRUE(probe::anyPixelWhere(image, {462, 380, 230, 38},
                                     [](juce::Colour c) { return c == juce::Colour(0xff2a2320); }));
}

// v is the dial position from 0 to 1, and the displayed value is v * 100: 0.42 shows as 42. A new
// DialArcs per call keeps shapes from one picture out of the next.
juce::Image knob(float v, bool highlighted, juce::Colour colour = ink)
{
    DialArcs arcs;
    return paintOnto(blankImage(230, 230), [&](juce::Graphics& g)
                     { paintBasinKnob(g, arcs, 230.0f, 230.0f, v, v * 100.0f, colour, highlighted); });
}

TEST(KnobPicture, ValueBoxIsRedOnlyWhileHighlighted)
{
    for (const auto highlighted : {false, true})
    {
        // Both samples sit 5 pixels inside the box, at 88 + 5 and 142 - 5, to stay clear of the
        // digits between them.
        const auto image = knob(0.42f, highlighted);
        // Box from (88, 202) to (142, 226): sample beside the text.
        EXPECT_EQ(probe::at(image, 93.0f, 214.0f), highlighted ? red : ink);
        EXPECT_EQ(probe::at(image, 137.0f, 214.0f), highlighted ? red : ink);
        EXPECT_TRUE(probe::anyPixelWhere(image, {100, 205, 30, 18},
                                         [](juce::Colour c) { return c == juce::Colours::white; }))
            << "the value text is white";
        EXPECT_EQ(probe::at(image, 115.0f, 228.0f).getAlpha(), 0) << "nothing below the box";
    }
}

// The angle of the red pointer dot, from the centroid of the red pixels on its circle.
float pointerAngle(const juce::Image& image)
{
    const auto dots = probe::pixelsWhere(
        image, image.getBounds(),
        [](juce::Colour c, juce::Point<int> p)
        {
            // Adding 0.5 measures from the pixel's centre, which keeps the centroid from leaning
            // half a pixel up and left.
            const auto d =
                juce::Point<float>((float) p.x + 0.5f, (float) p.y + 0.5f).getDistanceFrom({115.0f, 115.0f});
            // The ring from 70 to 81 around the centre leaves out the ticks, sampled at radius 95,
            // and the value box, which begins 87 below the centre.
            return d > 70.0f && d < 81.0f && c == red;
        });
    EXPECT_GT(dots.size(), 20u);
    juce::Point<float> sum;
    // The sum is not divided by the count, because atan2 needs the direction and not the length.
    for (const auto& p : dots)
        sum +=
            juce::Point<float>((float) p.x + 0.5f, (float) p.y + 0.5f) - juce::Point<float>(115.0f, 115.0f);
    // Image y grows downwards, so atan2(x, -y) gives the angle clockwise from straight up: an
    // offset of (1, -1) yields a quarter of pi.
    return std::atan2(sum.x, -sum.y);
}

TEST(KnobPicture, PointerTurnsWithTheValue)
{
    // The dial sweeps 4.712389 rad, or 270 degrees, from -135 to +135. At 0.25 the pointer is at
    // -2.3561945 + 0.25 * 4.712389 = -1.178097.
    EXPECT_NEAR(pointerAngle(knob(0.0f, false)), -2.3561945f, 0.03f) << "towards the 0 label";
    EXPECT_NEAR(pointerAngle(knob(0.5f, false)), 0.0f, 0.03f) << "straight up";
    EXPECT_NEAR(pointerAngle(knob(1.0f, false)), 2.3561945f, 0.03f) << "towards the 100 label";
    // With a green knob colour the pointer must still be red, since pointerAngle counts no other
    // pixels.
    EXPECT_NEAR(pointerAngle(knob(0.25f, false, juce::Colour(0xff2f7d2b))), -1.178097f, 0.03f);
}

TEST(KnobPicture, TicksLightUpToTheValue)
{
    struct Case
    {
        float v;
        int active;
    };
    // Tick i lights once v reaches i / 20: 0.5 lights ticks 0 to 10, which is 11, and 0.97 lights
    // 0 to 19. Zero is the exception: tick 0 stays unlit at 0 and lights at 0.001.
    for (const auto& c : {Case{0.0f, 0}, Case{0.001f, 1}, Case{0.5f, 11}, Case{0.97f, 20}, Case{1.0f, 21}})
    {
        const auto image = knob(c.v, false);
        int active = 0;
        for (int i = 0; i <= 20; ++i)
        {
            const auto a = (float) i / 20.0f * 4.712389f - 2.3561945f;
            const auto p = probe::at(image, 115.0f + 95.0f * std::sin(a), 115.0f - 95.0f * std::cos(a));
            // A sample that missed its tick would read as transparent, and so pass as unlit.
            ASSERT_GT(p.getAlpha(), 0) << "tick " << i;
            // Comparing channels tolerates shading. Ink has more blue than red, so it cannot count
            // as lit.
            const auto isRed = p.getRed() > p.getBlue() + 80;
            if (isRed)
                ++active;
            EXPECT_EQ(isRed, i < c.active) << "tick " << i << " at " << c.v;
        }
        EXPECT_EQ(active, c.active) << c.v;
    }
}

TEST(SpinnerPicture, ShadowWidensWithSpeed)
{
    SpinnerShapes shapes;
    struct Case
    {
        float speed, halfWidth;
    };
    // Speeds 4 and 9 share a half width, so the widening has stopped by speed 4.
    for (const auto& c : {Case{0.0f, 47.6f}, Case{4.0f, 58.8f}, Case{9.0f, 58.8f}})
    {
        const auto image = paintOnto(blankImage(780, 520),
                                     [&](juce::Graphics& g) { paintSpinnerLayer(g, shapes, 0.0f, c.speed); });
        // At speed 0 the left edge lies at 393 - 47.6 = 345.4: 348.4 must be painted and 343.4
        // clear.
        EXPECT_GT(probe::at(image, 393.0f - c.halfWidth + 3.0f, 336.0f).getAlpha(), 0) << c.speed;
        EXPECT_EQ(probe::at(image, 393.0f - c.halfWidth - 2.0f, 336.0f).getAlpha(), 0) << c.speed;
        EXPECT_EQ(probe::at(image, 393.0f + c.halfWidth + 2.0f, 336.0f).getAlpha(), 0) << c.speed;
    }
}

TEST(SpinnerPicture, GhostsAppearFromSpeed10Over9AtAFifthOpacity)
{
    SpinnerShapes shapes;
    // With the spinner turned 0.16 rad the first ghost's top rim dot stands straight up, clear
    // of the spinner itself.
    const auto ghostDot = [&](float speed)
    {
        const auto image = paintOnto(blankImage(780, 520),
                                     [&](juce::Graphics& g) { paintSpinnerLayer(g, shapes, 0.16f, speed); });
        // The rim dot lies 0.93 * 58.5 = 54.4 above the spinner's centre (390, 250), at about y
        // 195.6.
        return probe::at(image, 390.0f, 250.0f - 0.93f * 58.5f);
    };
    EXPECT_EQ(ghostDot(1.1f).getAlpha(), 0) << "no trail below 10/9";
    const auto dot = ghostDot(1.2f);
    EXPECT_NEAR(dot.getAlpha(), 0.22f * 255.0f, 3.0f);
    // Pixels are stored premultiplied, so at alpha 56 a channel has about 56 steps and the
    // recovered colour is a few units off. Alpha is raised to 1 so that hue alone is compared.
    EXPECT_TRUE(probe::near(dot.withAlpha(1.0f), juce::Colour(0xff17904f), 4)) << "an even rim dot is green";
}

TEST(SpinnerPicture, SpeedArcsOnlyAboveSpeed1Point2)
{
    SpinnerShapes shapes;
    // The first arc starts at the spinner's angle, on the ellipse of radii 68 and 62.56.
    const auto arcPixel = [&](float speed)
    {
        const auto image = paintOnto(blankImage(780, 520),
                                     [&](juce::Graphics& g) { paintSpinnerLayer(g, shapes, 0.0f, speed); });
        // Samples 0.4 rad clockwise from the top, at about (416.5, 192.4), away from the arc's end
        // at angle 0.
        return probe::at(image, 390.0f + 68.0f * std::sin(0.4f), 250.0f - 62.56f * std::cos(0.4f)).getAlpha();
    };
    // The threshold is exclusive: exactly 1.2 still draws no arc.
    EXPECT_EQ(arcPixel(1.2f), 0);
    EXPECT_GT(arcPixel(2.0f), 0);
    EXPECT_GT(arcPixel(4.0f), arcPixel(2.0f));
    EXPECT_EQ(arcPixel(4.0f), arcPixel(9.0f)) << "full alpha from about 3.98 on";
}

} // namespace
} // namespace tundra

namespace tundra
{
namespace
{

TEST(ClippedRepaint, MatchesTheFullPaintInsideTheClip)
{
    // One animation tick: only the spinner and lamp areas are repainted over the last frame.
    // Edge pixels may differ by a step of antialiasing under another clip.
    const scene::SceneState before{20.0f, 0.0f, 0.1f, 0.0f, 0.3f, 0.2f, false, false};
    const scene::SceneState after{20.0f, 100.0f, 0.9f, 2.0f, 1.1f, 3.5f, true, false};
    for (const auto scale : {1.0f, 2.0f})
    {
        const auto backdrop = scene::renderBackdrop(scale);
        const auto full = [&](const scene::SceneState& state)
        {
            auto image = blankImage(backdrop.getWidth(), backdrop.getHeight());
            juce::Graphics g(image);
            g.addTransform(juce::AffineTransform::scale(scale));
            scene::paintScene(g, backdrop, state);
            return image;
        };
        // Stands for the frame already on screen, which the clipped paint below partly overwrites.
        auto repainted = full(before);
        // RectangleList keeps its rectangles from overlapping, so the comparison loop visits no
        // pixel twice.
        juce::RectangleList<int> dirty(scene::spinnerArea);
        dirty.add(scene::lampArea);
        const auto pixelAreas = scene::toPixels(dirty, scale);
        {
            juce::Graphics g(repainted);
            // The clip is in physical pixels, so it must be set before the scale transform. Set
            // afterwards, it would be scaled a second time and cover the wrong area at scale 2.
            g.reduceClipRegion(pixelAreas);
            g.addTransform(juce::AffineTransform::scale(scale));
            scene::paintScene(g, backdrop, after);
        }
        const auto expected = full(after);
        // Outside the clip the last frame stays: the left knob still shows its old value.
        const auto valueBox = juce::Point<int>(115 + 88, 154 + 214) * scale;
        ASSERT_EQ(repainted.getPixelAt(valueBox.x, valueBox.y),
                  full(before).getPixelAt(valueBox.x, valueBox.y));
        // Shows that the previous check has force: the two states really differ at this pixel,
        // (203, 368) at scale 1 and (406, 736) at scale 2.
        ASSERT_NE(repainted.getPixelAt(valueBox.x, valueBox.y), expected.getPixelAt(valueBox.x, valueBox.y));
        for (const auto& pixels : pixelAreas)
        {
            for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
                for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                    ASSERT_TRUE(probe::near(repainted.getPixelAt(x, y), expected.getPixelAt(x, y), 2))
                        << "scale " << scale << " at " << x << "," << y;
        }
    }
}

} // namespace
} // namespace tundra

namespace tundra
{
namespace
{

bool inked(const juce::Image& image, juce::Point<float> p)
{
    // Above 128 means more than half opaque, so a faint antialiased fringe does not count as ink.
    return probe::at(image, p.x, p.y).getAlpha() > 128;
}

TEST(HelperPicture, LeafPointsAlongItsAngle)
{
    // Angles are clockwise from straight up: +2.3 points down and to the right.
    const juce::Point<float> base(60.0f, 60.0f);
    for (const auto angle : {0.0f, 2.3f, -2.3f, 1.0f})
    {
        const auto image = paintOnto(blankImage(120, 120), [&](juce::Graphics& g)
                                     { drawLeaf(g, base, angle, 40.0f, juce::Colour(0xff17904f)); });
        // Unit vector for a clockwise angle with y pointing down: 2.3 gives about (0.75, 0.67),
        // down and to the right.
        const juce::Point<float> along(std::sin(angle), -std::cos(angle));
        EXPECT_TRUE(inked(image, base + along * 20.0f)) << angle;
        EXPECT_FALSE(inked(image, base - along * 10.0f)) << angle;
        EXPECT_FALSE(inked(image, base + along * 44.0f)) << angle << ": the tip ends at the length";
    }
}

TEST(HelperPicture, PetalRingWithoutPetalsDrawsNothingAndKeepsTheFill)
{
    for (const auto count : {0, -3})
    {
        const auto image = paintOnto(blankImage(60, 60),
                                     [count](juce::Graphics& g)
                                     {
                                         g.setColour(juce::Colours::blue);
                                         // The blue set before this call must survive it. If the
                                         // ring changed the colour before finding no petals to
                                         // draw, the square below would not be blue.
                                         drawPetalRing(g, {30.0f, 30.0f}, 25.0f, count, 0.0f,
                                                       juce::Colours::red, juce::Colours::yellow, true);
                                         g.fillRect(0, 0, 4, 4);
                                     });
        EXPECT_EQ(image.getPixelAt(1, 1), juce::Colours::blue);
        // This point is 20 above the centre, within the ring's radius of 25, where a petal could
        // show.
        EXPECT_EQ(image.getPixelAt(30, 10).getAlpha(), 0);
    }
}

TEST(HelperPicture, SixPetalsStartStraightUpEverySixtyDegrees)
{
    const juce::Point<float> centre(60.0f, 60.0f);
    const auto image = paintOnto(
        blankImage(120, 120), [&](juce::Graphics& g)
        { drawPetalRing(g, centre, 40.0f, 6, 0.0f, juce::Colours::red, juce::Colours::yellow, false); });
    const auto at = [&](float degrees, float distance)
    {
        const auto a = juce::degreesToRadians(degrees);
        return inked(image, centre + juce::Point<float>(std::sin(a), -std::cos(a)) * distance);
    };
    for (int i = 0; i < 6; ++i)
    {
        const auto axis = 60.0f * (float) i;
        EXPECT_TRUE(at(axis, 34.0f)) << axis;
        EXPECT_FALSE(at(axis, 43.0f)) << axis << ": beyond the tip";
        // Distance 39 is still within the ring's radius of 40, so it is the gap between narrowing
        // petals that leaves this point empty.
        EXPECT_FALSE(at(axis + 30.0f, 39.0f)) << axis + 30.0f << ": between two tips";
    }
}

TEST(FloralClothPicture, AnEmptyAreaStillGetsTheFixedLeavesAndPeonies)
{
    const auto image = paintOnto(blankImage(780, 520), [](juce::Graphics& g) { drawFloralCloth(g, {}); });
    // The flowers sit at fixed scene positions and ignore the area, whereas the ground and weave
    // checked below depend on it.
    EXPECT_TRUE(inked(image, {470.0f, 20.0f})) << "peony 2";
    EXPECT_TRUE(inked(image, {18.0f, 22.0f})) << "peony 0";
    EXPECT_EQ(probe::at(image, 400.0f, 260.0f).getAlpha(), 0) << "no ground or weave";
    EXPECT_EQ(probe::at(image, 5.0f, 200.0f).getAlpha(), 0);
}

} // namespace
} // namespace tundra
