/*
 * Paints a red cloth in the order ground, leaves, specks, peonies, so the blooms cover the leaves'
 * bases and any speck beneath them. One random state runs through the leaves and then the specks,
 * so a change in how many numbers the leaves take moves the specks too. Peonies and leaves sit at
 * fixed scene positions; the area shapes only the ground and the scatter of the specks.
 */
#include "editor/painters/FloralCloth.h"

#include "editor/painters/DrawingHelpers.h"
#include "editor/painters/PaintKit.h"
#include "editor/painters/Palette.h"

#include <array>

namespace tundra
{

namespace
{
// x and y are the centre, radius is that of the outer petal ring, and rotation is in radians.
struct PeonySpot
{
    float x, y, radius, rotation;
    bool blue;
};

// Fixed scene positions; some lie past the canvas edge and are cut by it.
constexpr std::array<PeonySpot, 12> peonies{{{18, 22, 62, 0.2f, false},
                                             {250, -6, 46, 0.9f, true},
                                             {470, 4, 54, 0.4f, false},
                                             {700, 6, 50, 1.3f, true},
                                             {790, 170, 60, 0.7f, false},
                                             {778, 410, 52, 0.1f, true},
                                             {585, 528, 60, 1.1f, false},
                                             {345, 524, 50, 0.5f, true},
                                             {110, 522, 58, 0.8f, false},
                                             {-8, 300, 56, 1.4f, true},
                                             {-4, 470, 40, 0.3f, false},
                                             {795, 525, 38, 0.6f, false}}};

constexpr std::uint32_t clothSeed = 20261116u;

void drawGround(juce::Graphics& g, juce::Rectangle<float> area)
{
    // A corner is the farthest point from the centre, so the darker red is reached only at the
    // corners.
    g.setGradientFill(paintKit::radialGradient(palette::clothRed.brighter(0.08f), area.getCentre(),
                                               juce::Colour(0xff9e0f17), area.getTopLeft()));
    g.fillRect(area);

    g.setColour(juce::Colours::black.withAlpha((juce::uint8) 11));
    for (auto yy = area.getY(); yy < area.getBottom(); yy += 3.0f)
        g.drawHorizontalLine((int) yy, area.getX(), area.getRight());
    g.setColour(juce::Colours::white.withAlpha((juce::uint8) 6));
    for (auto xx = area.getX(); xx < area.getRight(); xx += 3.0f)
        g.drawVerticalLine((int) xx, area.getY(), area.getBottom());
}

void drawLeaves(juce::Graphics& g, std::uint32_t& state)
{
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;
    for (const auto& peony : peonies)
    {
        for (int j = 0; j < 4; ++j)
        {
            const auto a = randomRange(state, 0.0f, juce::MathConstants<float>::twoPi);
            const juce::Point<float> base(peony.x + std::cos(a) * 0.7f * peony.radius,
                                          peony.y + std::sin(a) * 0.7f * peony.radius);
            const auto length = randomRange(state, 0.85f, 1.15f) * peony.radius;
            // a is measured from the x axis but drawLeaf's angle from straight up, so the quarter
            // turn makes the leaf point away from its peony. With a = 0 the base lies to the right
            // of the centre and the leaf points right, give or take 0.35.
            const auto angle = randomRange(state, -0.35f, 0.35f) + a + halfPi;
            // Of the four leaves only j = 2 is teal.
            drawLeaf(g, base, angle, length, j % 3 == 2 ? palette::leafTeal : palette::leafGreen);
        }
    }
}

void drawSpecks(juce::Graphics& g, std::uint32_t& state, juce::Rectangle<float> area)
{
    for (int i = 0; i < 70; ++i)
    {
        const auto sy = randomRange(state, area.getY(), area.getBottom());
        const auto sx = randomRange(state, area.getX(), area.getRight());
        // Blossoms take a third random number for their size and dots do not, so changing which
        // specks are blossoms moves those that follow. The 70 specks make 24 blossoms and 46 dots.
        if (i % 3 == 0)
        {
            const auto size = randomRange(state, 5.0f, 8.0f);
            drawBlossom(g, {sx, sy}, size, juce::Colours::white.withAlpha((juce::uint8) 235));
            continue;
        }
        g.setColour(i % 2 == 1 ? juce::Colour(0xfff6d24b)
                               : juce::Colours::white.withAlpha((juce::uint8) 204));
        paintKit::fillDisc(g, {sx, sy}, 3.2f);
    }
}
} // namespace

void drawFloralCloth(juce::Graphics& g, juce::Rectangle<float> area)
{
    drawGround(g, area);
    // Reseeded on every call so the cloth never changes between renders.
    auto state = clothSeed;
    drawLeaves(g, state);
    drawSpecks(g, state, area);
    for (const auto& peony : peonies)
        drawPeony(g, {peony.x, peony.y}, peony.radius, peony.rotation, peony.blue);
}

} // namespace tundra
