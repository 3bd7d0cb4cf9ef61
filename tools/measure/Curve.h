#pragma once

#include <vector>

namespace tundra::measure
{

// A measured quantity y against x, x ascending.
struct Curve
{
    std::vector<double> x, y;
};

// y at x by linear interpolation, held at the ends.
double valueAt(const Curve& curve, double x);

} // namespace tundra::measure
