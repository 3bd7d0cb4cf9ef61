// The animated layers and the backdrop blit are drawn through cached shapes, tight clips and
// part images for speed. These tests keep a plain, step-by-step rendering of the same pictures
// and require the painters to match it in every byte, at several states and scales, painted
// whole and as a clipped tick repaint.
#include "editor/painters/BackdropBlit.h"
#include "editor/painters/DialArcs.h"
#include "editor/painters/SpinnerShapes.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/StageLamps.h"
#include "editor/painters/StageSpinner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace tundra
{
namespace
{

constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Angle 0 points up and angles grow clockwise, since y runs downwards: a quarter turn gives
// (distance, 0).
juce::Point<float> polarPoint(float angle, float distance)
{
    return {distance * std::sin(angle), -distance * std::cos(angle)};
}

// Draws one upright body around the origin; the caller's transform turns and places it. Later
// shapes cover earlier ones, so the order of the fills and strokes is part of the picture.
void plainBody(juce::Graphics& g)
{
    constexpr float r = 56.0f;
    g.setColour(juce::Colour(0xffd8141a));
    g.fillPath(makeScallopedOctagon(r, 0.9f));
    g.setColour(juce::Colour(0xffffd23a));
    g.strokePath(makeScallopedOctagon(0.86f * r, 0.9f), juce::PathStrokeType(4.0f));
    g.setColour(juce::Colour(0xff17904f));
    g.fillPath(makeScallopedOctagon(0.62f * r, 0.94f));
    g.setColour(juce::Colour(0xff8a0a0e));
    g.strokePath(makeScallopedOctagon(r, 0.9f), juce::PathStrokeType(1.4f));

    // Petals reach 0.44 * 56 = 24.64 from the centre, inside the green shape of 34.72.
    const auto pr = 0.44f * r;
    const auto w = 0.62f * pr;
    const juce::Colour inner(0xffe33a7a), outer(0xffffb3cf);
    for (int i = 0; i < 8; ++i)
    {
        // Each petal is built pointing up and then rotated, so its outline is stroked in its final
        // position rather than through a rotated context.
        const auto theta = (float) i * twoPi / 8.0f;
        juce::Path petal;
        petal.startNewSubPath(0.0f, -0.1f * pr);
        petal.cubicTo(-0.9f * w, -0.25f * pr, -1.05f * w, -0.92f * pr, -0.35f * w, -pr);
        petal.quadraticTo(0.0f, -0.86f * pr, 0.35f * w, -pr);
        petal.cubicTo(1.05f * w, -0.92f * pr, 0.9f * w, -0.25f * pr, 0.0f, -0.1f * pr);
        petal.closeSubPath();
        petal.applyTransform(juce::AffineTransform::rotation(theta).translated(0.0f, 0.0f));
        g.setGradientFill(juce::ColourGradient(inner, {}, outer, polarPoint(theta, pr), true));
        g.fillPath(petal);
        g.setColour(inner.darker(0.5f).withAlpha((juce::uint8) 140));
        g.strokePath(petal, juce::PathStrokeType(1.1f));
    }
    g.setColour(juce::Colour(0xffffd23a));
    g.fillEllipse(-4.48f, -4.48f, 8.96f, 8.96f);
    for (int j = 0; j < 8; ++j)
    {
        const auto e = (float) j * twoPi / 8.0f;
        // The dots' centres lie at 58.5, so with a radius of 3.5 they reach 62 from the centre.
        const auto p = polarPoint(e, r + 2.5f);
        g.setColour(juce::Colour(j % 2 == 0 ? 0xff17904f : 0xffffd23a));
        g.fillEllipse(p.x - 3.5f, p.y - 3.5f, 7.0f, 7.0f);
    }
}

// Layers go from back to front: the shadow, the fading copies that trail the body, the body itself
// and then the speed arcs.
void plainSpinner(juce::Graphics& g, float spinAngle, float spinSpeed)
{
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::spinnerBounds))
        return;
    // Reaches 1 at speed 4. The shadow then widens from 95.2 to 117.6 while its opacity falls from
    // 0.16 to 0.10.
    const auto h = juce::jlimit(0.0f, 1.0f, spinSpeed * 0.25f);
    const auto w = (0.4f * h + 1.7f) * 56.0f;
    g.setColour(juce::Colours::black.withAlpha(0.16f - 0.06f * h));
    g.fillEllipse(393.0f - w / 2.0f, 326.48f, w, 19.04f);

    // The conversion cuts off the fraction: speed 1.2 gives 1.08 and so one trailing copy, 2.3
    // gives two, and 4 gives three.
    const auto m = juce::jlimit(0, 3, (int) (spinSpeed * 0.9f));
    // Counts down so that the faintest copy, furthest behind, is painted first and the solid body,
    // k = 0, last.
    for (int k = m; k >= 0; --k)
    {
        const auto a = spinAngle - 0.16f * (float) k;
        const juce::Graphics::ScopedSaveState state(g);
        if (k > 0)
        {
            // Limits the transparency layer to a square of 66 around the centre, which holds the
            // 62 the body's dots reach.
            g.reduceClipRegion(juce::Rectangle<int>(324, 184, 132, 132));
            // The body consists of overlapping shapes, so it has to be faded as one picture;
            // giving each shape its own alpha would let the lower ones show through. The copies
            // get 0.22, 0.11 and about 0.073.
            g.beginTransparencyLayer(0.22f / (float) k);
        }
        // Rotates first and then squeezes vertically to 0.93, so the flattening stays fixed on
        // screen while the body turns beneath it.
        g.addTransform(juce::AffineTransform(std::cos(a), -std::sin(a), 390.0f, 0.93f * std::sin(a),
                                             0.93f * std::cos(a), 250.0f));
        plainBody(g);
        // The layer must be closed before the saved state goes out of scope, because that state
        // also holds the clip the layer was opened with.
        if (k > 0)
            g.endTransparencyLayer();
    }

    // The opacity grows from 0 at this threshold, so the arcs appear without a jump: speed 2.3
    // gives 0.198, and speed 4 gives 0.504, held at 0.5.
    if (spinSpeed > 1.2f)
    {
        g.setColour(juce::Colour(0xff1d3461).withAlpha(juce::jlimit(0.0f, 0.5f, (spinSpeed - 1.2f) * 0.18f)));
        for (int j = 0; j < 3; ++j)
        {
            const auto from = spinAngle + 2.09f * (float) j;
            juce::Path arc;
            arc.addCentredArc(390.0f, 250.0f, 68.0f, 62.56f, 0.0f, from, from + 0.8f, true);
            g.strokePath(arc, {2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
        }
    }
}

// Paints nine lamps along a curve, lit from the first onwards as the level rises. A dark lamp is
// still drawn, in duller colours and without a glow.
void plainLamps(juce::Graphics& g, float level, float shangtouRaw, float flickerClock)
{
    constexpr std::array<juce::uint32, 5> colours{0xffff3a3a, 0xffffd23a, 0xff3adf6a, 0xff3aa8ff, 0xffff6ad5};
    const juce::Graphics::ScopedSaveState clipped(g);
    if (!g.reduceClipRegion(stageGeometry::lampBounds))
        return;
    // With level 0.5 this is 4.5, so lamps 0 to 3 are fully lit, lamp 4 is at half brightness and
    // the rest are dark.
    const auto n = level * 9.0f;
    const auto s = shangtouRaw / 100.0f;
    for (int i = 0; i < 9; ++i)
    {
        // Lamps sit at the middles of nine equal steps of a quadratic curve. Lamp 4 has t = 0.5,
        // which puts it at (579, 67.5).
        const auto t = ((float) i + 0.5f) / 9.0f;
        const auto u = 1.0f - t;
        const auto x = u * u * 430.0f + 2.0f * u * t * 580.0f + t * t * 726.0f;
        const auto y = u * u * 52.0f + 2.0f * u * t * 84.0f + t * t * 50.0f;
        const juce::Colour c(colours[(std::size_t) i % 5]);
        auto b = juce::jlimit(0.0f, 1.0f, n - (float) i);
        if (s > 0.0f && b > 0.0f)
            b *= 1.0f - (std::sin((float) i * 1.7f + flickerClock) * 0.5f + 0.5f) * s * 0.55f;
        if (b > 0.02f)
        {
            // The gradient fades to nothing at radius 19, just inside the ellipse's half-width of
            // 19.5, so the glow ends without a visible edge.
            g.setGradientFill(juce::ColourGradient(c.withAlpha(b * 0.55f), {x, y + 10.0f}, c.withAlpha(0.0f),
                                                   {x + 19.0f, y + 10.0f}, true));
            g.fillEllipse(x - 19.5f, y - 12.0f, 39.0f, 44.0f);
        }
        g.setColour(juce::Colour(0xff2b3a2a));
        g.fillRect(juce::Rectangle<float>(x - 3.0f, y - 1.0f, 6.0f, 5.0f));
        // Brightness drives both ends of the bulb's gradient. The dark end goes from saturation
        // 0.4 and brightness 0.3 when off to 1.0 and 0.9 when fully lit.
        const auto dark = c.withSaturation(0.6f * b + 0.4f).withBrightness(0.6f * b + 0.3f);
        const auto light =
            c.withSaturation(0.65f * b + 0.35f).withBrightness(0.55f * b + 0.45f).brighter(0.4f * b);
        g.setGradientFill(
            juce::ColourGradient(light, {x - 2.5f, y + 5.0f}, dark, {x + 5.5f, y + 18.0f}, true));
        g.fillEllipse(x - 5.5f, y + 2.0f, 11.0f, 16.0f);
        g.setColour(juce::Colours::white.withAlpha(0.5f * b + 0.35f));
        g.fillEllipse(x - 3.5f, y + 4.5f, 3.0f, 5.0f);
    }
}

using Painter = std::function<void(juce::Graphics&)>;

// A window-sized picture with a background, painted at a scale, optionally clipped to the
// device pixels of some scene areas.
juce::Image render(float scale, const juce::RectangleList<int>* dirty, const Painter& paint)
{
    // A software image keeps the pixels in plain memory and uses the same renderer for both
    // pictures, which a comparison byte by byte depends on.
    juce::Image image(juce::Image::ARGB, juce::roundToInt(780.0f * scale), juce::roundToInt(520.0f * scale),
                      true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xfff3e7c9));
    if (dirty != nullptr)
    {
        // The clip is set before the scale is added, so it is given in device pixels. Each area
        // grows to whole pixels: at 1.5 the span from x = 371 to 451 becomes 556.5 to 676.5 and
        // then 556 to 677.
        juce::RectangleList<int> pixels;
        for (const auto& area : *dirty)
            pixels.add((area.toFloat() * scale).getSmallestIntegerContainer());
        g.reduceClipRegion(pixels);
    }
    g.addTransform(juce::AffineTransform::scale(scale));
    paint(g);
    return image;
}

// Both images must have the same size and format. Rows are compared separately and over their
// visible width, because a row in memory may be followed by padding.
bool sameBytes(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(da.getLinePointer(y), db.getLinePointer(y),
                        (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

// The whole window, a tick's two areas, and an area that cuts through the spinner and a lamp.
std::vector<std::unique_ptr<juce::RectangleList<int>>> clips()
{
    std::vector<std::unique_ptr<juce::RectangleList<int>>> all;
    // A null entry stands for no clip, which render takes as painting the whole window.
    all.push_back(nullptr);
    auto tick = std::make_unique<juce::RectangleList<int>>(stageGeometry::spinnerBounds);
    tick->add(stageGeometry::lampBounds);
    all.push_back(std::move(tick));
    // The right edge at x = 451 and the top at y = 60 run through the first lamp, whose bulb spans
    // about 441 to 452 across and 57 to 73 down.
    all.push_back(std::make_unique<juce::RectangleList<int>>(juce::Rectangle<int>(371, 60, 80, 220)));
    return all;
}

// Renders both painters afresh for each pairing of scale and clip, nine by default. A failure
// names the state and scale but leaves the comparison running, so one run shows each combination
// that differs.
void expectSamePictures(const Painter& painter, const Painter& plain, const std::string& what,
                        std::initializer_list<float> scales = {1.0f, 1.5f, 2.0f})
{
    for (const auto scale : scales)
        for (const auto& clip : clips())
            EXPECT_TRUE(sameBytes(render(scale, clip.get(), painter), render(scale, clip.get(), plain)))
                << what << " at scale " << scale << (clip == nullptr ? ", whole" : ", clipped");
}

TEST(AnimatedLayersExact, SpinnerMatchesThePlainRenderingInEveryByte)
{
    // Shared by the whole run, so a shape cached for one angle, speed or scale and wrongly reused
    // for the next shows up as a difference.
    SpinnerShapes shapes;
    // The speeds give zero, one, two and three trailing copies. 1.2 is also the arcs' threshold,
    // where none are drawn yet.
    for (const auto speed : {0.0f, 1.2f, 2.3f, 4.0f})
        for (const auto angle : {0.0f, 0.16f, 0.37f, 1.7308f, 2.0f, 4.71f, 6.2f})
            expectSamePictures([&](juce::Graphics& g) { paintSpinnerLayer(g, shapes, angle, speed); },
                               [&](juce::Graphics& g) { plainSpinner(g, angle, speed); },
                               "speed " + std::to_string(speed) + " angle " + std::to_string(angle));
}

TEST(AnimatedLayersExact, LampsMatchThePlainRenderingInEveryByte)
{
    // The levels cover all lamps dark, one half lit, one nearly lit (0.77 * 9 = 6.93) and all lit,
    // each with and without flicker.
    for (const auto level : {0.0f, 0.5f, 0.77f, 1.0f})
        for (const auto shangtou : {0.0f, 80.0f})
            expectSamePictures([&](juce::Graphics& g) { paintLampsLayer(g, level, shangtou, 1.3f); },
                               [&](juce::Graphics& g) { plainLamps(g, level, shangtou, 1.3f); },
                               "level " + std::to_string(level) + " shangtou " + std::to_string(shangtou));
}

TEST(DialArcsExact, KeptOutlinesFillAsTheArcsStroke)
{
    // One kept set serves the arcs in turn at each scale, so an outline kept from another arc shows.
    DialArcs arcs;
    const juce::Point<float> centre(577.0f, 269.0f);
    for (const auto scale : {1.0f, 1.5f, 2.0f})
    {
        // The repeated 0.3 asks for an arc that was just kept, and the change after it requires a
        // new outline.
        for (const auto to : {-2.0f, 0.3f, 0.3f, 2.3561945f})
        {
            const auto plain = [&](juce::Graphics& g)
            {
                juce::Path arc;
                arc.addCentredArc(centre.x, centre.y, 104.0f, 104.0f, 0.0f, -2.3561945f, to, true);
                g.strokePath(arc, {4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
            };
            const auto kept = [&](bool track)
            {
                // The returned painter outlives this call, so track is copied; a reference to it
                // would dangle. The other captures refer to variables that last through the
                // comparison.
                return [&, track](juce::Graphics& g)
                {
                    // Read while painting, when the context already has the scale, because the
                    // outline's curves are flattened to suit the physical pixel size.
                    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
                    g.fillPath(track ? arcs.track(centre, 104.0f, -2.3561945f, to, pixelScale)
                                     : arcs.value(centre, 104.0f, -2.3561945f, to, pixelScale));
                };
            };
            // One scale is passed at a time, so the same kept set meets 1.0, 1.5 and 2.0 in turn
            // instead of starting anew.
            expectSamePictures(kept(true), plain, "track to " + std::to_string(to), {scale});
            expectSamePictures(kept(false), plain, "value to " + std::to_string(to), {scale});
        }
    }
}

TEST(BackdropBlitExact, MatchesTheWholeImageDrawnInEveryByte)
{
    for (const auto scale : {1.0f, 1.25f, 1.5f, 2.0f})
    {
        // Noise with every alpha shows any shifted, resampled or missing pixel.
        juce::Image image(juce::Image::ARGB, juce::roundToInt(780.0f * scale),
                          juce::roundToInt(520.0f * scale), false, juce::SoftwareImageType());
        // A fixed seed makes the noise, and so any failure, repeatable. The image was created
        // without clearing, since the loops below write each pixel.
        juce::Random random(7);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                image.setPixelAt(x, y, juce::Colour((juce::uint32) random.nextInt()));
        // The image has the scene's size times the scale, so stretching it over the scene puts one
        // image pixel on one device pixel: at 1.25 both are 975 by 650.
        const juce::Rectangle<float> scene(0.0f, 0.0f, 780.0f, 520.0f);
        expectSamePictures([&](juce::Graphics& g) { drawStretchedWithinClip(g, image, scene); },
                           [&](juce::Graphics& g)
                           { g.drawImage(image, scene, juce::RectanglePlacement::stretchToFit); },
                           "backdrop", {scale});
    }
}

} // namespace
} // namespace tundra
