#pragma once

#include <algorithm>

namespace tundra
{

// Below the lower bound gives the lower bound, otherwise the smaller of value and upper.
inline float limitTo(float value, float lower, float upper)
{
    return value < lower ? lower : std::min(value, upper);
}

} // namespace tundra
