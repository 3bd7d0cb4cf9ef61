#pragma once

#include "measure/Curve.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace tundra::plot
{

struct Tick
{
    double value;
    juce::String label; // empty for a grid line without a label
};

struct Axis
{
    juce::String title;
    double lo = 0.0, hi = 1.0;
    bool logarithmic = false;
    std::vector<Tick> ticks;
};

struct Series
{
    juce::String label;
    measure::Curve points;
    juce::Colour colour;
    float thickness = 2.5f;
    bool dashed = false;
    bool dots = false; // a marker at every point, for sparse measurements
};

// A vertical line with a short label at the top of the plot, such as an expected delay.
struct Marker
{
    double x;
    juce::String label;
};

struct Panel
{
    Axis x, y;
    std::vector<Series> series;
    std::vector<Marker> markers;
    // The corner of the plot that the legend takes: one the curves leave free.
    juce::Justification legendCorner = juce::Justification::topRight;
};

// A picture of one or more panels stacked under a title and a one-line caption.
struct Figure
{
    juce::String title, caption;
    std::vector<Panel> panels;
};

juce::Image drawFigure(const Figure& figure, int width, int panelHeight);

// Labelled ticks every step from lo to hi, labels with the given decimals and unit.
std::vector<Tick> linearTicks(double lo, double hi, double step, int decimals = 0,
                              const juce::String& unit = {});

// 1-2-5 labels per decade with unlabelled lines between them, for a logarithmic axis.
std::vector<Tick> decadeTicks(double lo, double hi, const juce::String& unit = {});

} // namespace tundra::plot
