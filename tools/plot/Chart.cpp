/*
 * Paints a figure into an image: title and caption on top, then the panels stacked downwards.
 * drawFigure cuts a strip for each panel and hands it to drawPanel, which joins the plot area and
 * the two axes in a Mapping. Grid, markers and curves take their pixel positions from that one
 * Mapping, so they line up. Later layers cover earlier ones: grid, markers, curves, legend.
 * linearTicks and decadeTicks paint nothing; they make the tick lists an Axis carries.
 */
#include "plot/Chart.h"

#include "editor/painters/Palette.h"

#include <cmath>

namespace tundra::plot
{

namespace
{
constexpr int headerHeight = 84, sidePadding = 24;
// These margins must hold what drawGridAndAxes puts outside the plot at fixed offsets: on the left
// the tick labels and a title centred 62 pixels out, below it tick labels from 6 to 24 pixels and
// a title from 30 to 50.
constexpr int leftMargin = 78, rightMargin = 18, topMargin = 14, bottomMargin = 58;

juce::Font font(float height, bool bold = false)
{
    return juce::FontOptions(height).withStyle(bold ? "Bold" : "Regular");
}

// Maps lo to 0 and hi to 1 without clamping, so values off the axis land outside the plot. On a
// logarithmic axis from 20 to 20000, 200 gives log(10) / log(1000), a third of the way. There lo,
// hi and the value must be above zero, and on both kinds lo and hi must differ.
double position(const Axis& axis, double value)
{
    if (axis.logarithmic)
        return std::log(value / axis.lo) / std::log(axis.hi / axis.lo);
    return (value - axis.lo) / (axis.hi - axis.lo);
}

// Holds references to the axes, so the Panel they belong to must outlive it.
struct Mapping
{
    juce::Rectangle<float> area;
    const Axis& x;
    const Axis& y;

    float px(double value) const { return area.getX() + (float) position(x, value) * area.getWidth(); }
    // Pixel rows grow downwards, so the position is subtracted from the bottom edge.
    float py(double value) const { return area.getBottom() - (float) position(y, value) * area.getHeight(); }
};

void drawGridAndAxes(juce::Graphics& g, const Mapping& map)
{
    const auto area = map.area;
    g.setColour(juce::Colours::white.withAlpha(0.55f));
    g.fillRect(area);

    g.setFont(font(14.0f));
    for (const auto& tick : map.x.ticks)
    {
        const auto x = map.px(tick.value);
        g.setColour(palette::ink.withAlpha(tick.label.isEmpty() ? 0.07f : 0.16f));
        g.drawVerticalLine(juce::roundToInt(x), area.getY(), area.getBottom());
        g.setColour(palette::ink);
        g.drawText(tick.label, juce::Rectangle<float>(x - 40.0f, area.getBottom() + 6.0f, 80.0f, 18.0f),
                   juce::Justification::centredTop);
    }
    for (const auto& tick : map.y.ticks)
    {
        const auto y = map.py(tick.value);
        g.setColour(palette::ink.withAlpha(tick.label.isEmpty() ? 0.07f : 0.16f));
        g.drawHorizontalLine(juce::roundToInt(y), area.getX(), area.getRight());
        g.setColour(palette::ink);
        g.drawText(tick.label, juce::Rectangle<float>(area.getX() - 70.0f, y - 9.0f, 64.0f, 18.0f),
                   juce::Justification::centredRight);
    }

    g.setColour(palette::ink);
    g.drawRect(area, 1.5f);
    g.setFont(font(15.0f, true));
    g.drawText(map.x.title,
               juce::Rectangle<float>(area.getX(), area.getBottom() + 30.0f, area.getWidth(), 20.0f),
               juce::Justification::centred);
    // The y title reads upwards along the left edge.
    const auto centre = juce::Point<float>(area.getX() - 62.0f, area.getCentreY());
    // The title is laid out level around centre, then turned a quarter anticlockwise about that
    // point. The saved state undoes the rotation on return, so later layers are painted upright.
    juce::Graphics::ScopedSaveState rotated(g);
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, centre.x, centre.y));
    g.drawText(map.y.title, juce::Rectangle<float>(centre.x - 200.0f, centre.y - 10.0f, 400.0f, 20.0f),
               juce::Justification::centred);
}

void drawMarkers(juce::Graphics& g, const Mapping& map, const std::vector<Marker>& markers)
{
    g.setFont(font(13.0f));
    for (const auto& marker : markers)
    {
        const auto x = map.px(marker.x);
        g.setColour(palette::ruleRed.withAlpha(0.45f));
        const float dashes[] = {5.0f, 4.0f};
        g.drawDashedLine(juce::Line<float>(x, map.area.getY(), x, map.area.getBottom()), dashes, 2, 1.2f);
        g.setColour(palette::ruleRed);
        g.drawText(marker.label, juce::Rectangle<float>(x + 4.0f, map.area.getBottom() - 19.0f, 90.0f, 16.0f),
                   juce::Justification::centredLeft);
    }
}

void stroke(juce::Graphics& g, const juce::Path& path, const Series& series)
{
    const juce::PathStrokeType type(series.thickness, juce::PathStrokeType::curved,
                                    juce::PathStrokeType::rounded);
    if (!series.dashed)
    {
        g.strokePath(path, type);
        return;
    }
    const float dashes[] = {9.0f, 6.0f};
    juce::Path dashed;
    // The dashed stroke comes back as an outline, 9 pixels on and 6 off, so it is filled and not
    // stroked again.
    type.createDashedStroke(dashed, path, dashes, 2);
    g.fillPath(dashed);
}

void drawSeries(juce::Graphics& g, const Mapping& map, const Series& series)
{
    juce::Path path;
    bool open = false;
    for (size_t i = 0; i < series.points.x.size(); ++i)
    {
        const auto value = series.points.y[i];
        // A NaN or infinite value leaves a gap: the next finite point starts a new sub-path
        // instead of being joined across it. Only y is tested, and y must hold at least as many
        // values as x.
        if (!std::isfinite(value))
        {
            open = false;
            continue;
        }
        const juce::Point<float> point(map.px(series.points.x[i]), map.py(value));
        if (open)
            path.lineTo(point);
        else
            path.startNewSubPath(point);
        open = true;
        if (series.dots)
        {
            g.setColour(series.colour);
            g.fillEllipse(juce::Rectangle<float>(7.0f, 7.0f).withCentre(point));
        }
    }

    g.setColour(series.colour);
    stroke(g, path, series);
}

void drawLegend(juce::Graphics& g, const Mapping& map, const std::vector<Series>& series,
                juce::Justification corner)
{
    constexpr float rowHeight = 22.0f, swatch = 30.0f;
    g.setFont(font(14.0f));
    float width = 0.0f;
    for (const auto& s : series)
        width = juce::jmax(width, juce::GlyphArrangement::getStringWidth(g.getCurrentFont(), s.label));
    // The width is 8 of padding, the 30 swatch, a gap of 8, the widest label and 8 more, hence
    // width + swatch + 24. Three series make a box 3 * 22 + 10 = 76 high, with 5 spare above and
    // below the rows.
    const auto box = corner.appliedToRectangle(
        juce::Rectangle<float>(width + swatch + 24.0f, rowHeight * (float) series.size() + 10.0f),
        map.area.reduced(10.0f));
    g.setColour(palette::paperTop.withAlpha(0.92f));
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(palette::ink.withAlpha(0.35f));
    g.drawRoundedRectangle(box, 4.0f, 1.0f);

    auto y = box.getY() + 5.0f + rowHeight * 0.5f;
    for (const auto& s : series)
    {
        const auto left = box.getX() + 8.0f;
        juce::Path line;
        line.startNewSubPath(left, y);
        line.lineTo(left + swatch, y);
        g.setColour(s.colour);
        stroke(g, line, s);
        if (s.dots)
            g.fillEllipse(juce::Rectangle<float>(7.0f, 7.0f).withCentre({left + swatch * 0.5f, y}));
        g.setColour(palette::ink);
        g.drawText(s.label, juce::Rectangle<float>(left + swatch + 8.0f, y - 10.0f, width + 4.0f, 20.0f),
                   juce::Justification::centredLeft);
        y += rowHeight;
    }
}

void drawPanel(juce::Graphics& g, juce::Rectangle<int> bounds, const Panel& panel)
{
    const auto area = bounds.toFloat()
                          .withTrimmedLeft((float) leftMargin)
                          .withTrimmedRight((float) rightMargin)
                          .withTrimmedTop((float) topMargin)
                          .withTrimmedBottom((float) bottomMargin);
    const Mapping map{area, panel.x, panel.y};
    drawGridAndAxes(g, map);
    {
        juce::Graphics::ScopedSaveState clipped(g);
        // Since position does not clamp, the clip is what keeps curves and marker labels inside
        // the frame. It ends with this block, before the legend is drawn.
        g.reduceClipRegion(area.toNearestInt());
        drawMarkers(g, map, panel.markers);
        for (const auto& series : panel.series)
            drawSeries(g, map, series);
    }
    if (!panel.series.empty())
        drawLegend(g, map, panel.series, panel.legendCorner);
}
} // namespace

juce::Image drawFigure(const Figure& figure, int width, int panelHeight)
{
    // Two panels of 400 give 84 + 800 + 8 = 892. The last 8 pixels stay empty below the lowest
    // panel.
    const auto height = headerHeight + panelHeight * (int) figure.panels.size() + 8;
    juce::Image image(juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(palette::paperTop);
    g.setColour(palette::ruleRed);
    g.fillRect(0, 0, width, 6);

    g.setColour(palette::ink);
    g.setFont(font(25.0f, true));
    g.drawText(figure.title, juce::Rectangle<int>(sidePadding, 16, width - 2 * sidePadding, 32),
               juce::Justification::centredLeft);
    g.setColour(palette::ink.withAlpha(0.8f));
    g.setFont(font(15.0f));
    g.drawText(figure.caption, juce::Rectangle<int>(sidePadding, 50, width - 2 * sidePadding, 22),
               juce::Justification::centredLeft);

    auto rest =
        juce::Rectangle<int>(sidePadding, headerHeight, width - 2 * sidePadding, height - headerHeight);
    for (const auto& panel : figure.panels)
        drawPanel(g, rest.removeFromTop(panelHeight), panel);
    return image;
}

std::vector<Tick> linearTicks(double lo, double hi, double step, int decimals, const juce::String& unit)
{
    std::vector<Tick> ticks;
    // Counting whole steps avoids the rounding error that repeated adding would build up, and 1e-9
    // keeps an end tick that rounding puts just outside. From -10 with step 4 the first index is
    // ceil(-2.5) = -2, a tick at -8. The step must be above zero.
    for (auto i = (long) std::ceil(lo / step - 1e-9); (double) i * step <= hi + 1e-9; ++i)
        ticks.push_back({(double) i * step, juce::String((double) i * step, decimals) + unit});
    return ticks;
}

std::vector<Tick> decadeTicks(double lo, double hi, const juce::String& unit)
{
    std::vector<Tick> ticks;
    // Starts at the power of ten at or below lo, which must be above zero: for 20 that is decade
    // 1, whose first candidate, 10, is then skipped.
    for (auto decade = (int) std::floor(std::log10(lo)); std::pow(10.0, decade) <= hi; ++decade)
        for (int mantissa = 1; mantissa <= 9; ++mantissa)
        {
            const auto value = mantissa * std::pow(10.0, decade);
            // The 0.1 % of slack keeps ticks at lo and hi when pow is slightly off.
            if (value < lo * 0.999 || value > hi * 1.001)
                continue;
            const auto labelled = mantissa == 1 || mantissa == 2 || mantissa == 5;
            // Below 1 the decade sets the decimals: 0.05 lies in decade -2 and gets two.
            const auto text = value >= 1000.0 ? juce::String(value / 1000.0) + "k"
                                              : juce::String(value, juce::jmax(0, -decade));
            ticks.push_back({value, labelled ? text + unit : juce::String()});
        }
    return ticks;
}

} // namespace tundra::plot
