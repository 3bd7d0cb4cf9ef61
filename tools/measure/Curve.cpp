/*
 * Looks up a sampled curve by binary search, giving 0 for an empty one.
 */
#include "measure/Curve.h"

#include <algorithm>
#include <iterator>

namespace tundra::measure
{

double valueAt(const Curve& curve, double x)
{
    if (curve.x.empty())
        return 0.0;
    const auto above = std::upper_bound(curve.x.begin(), curve.x.end(), x);
    if (above == curve.x.begin())
        return curve.y.front();
    if (above == curve.x.end())
        return curve.y.back();
    // Here x[i - 1] <= x < x[i], so the divisor stays above zero even where x values repeat.
    const auto i = (size_t) std::distance(curve.x.begin(), above);
    const auto t = (x - curve.x[i - 1]) / (curve.x[i] - curve.x[i - 1]);
    return curve.y[i - 1] + t * (curve.y[i] - curve.y[i - 1]);
}

} // namespace tundra::measure
