#pragma once

#include <cmath>

namespace tundra
{

// Identity up to 0.85, then a tanh knee with slope 1 at the threshold and a ceiling of 0.98.
inline float softClip(float x) noexcept
{
    const float magnitude = std::abs(x);
    if (magnitude <= 0.85f)
        return x;
    return std::copysign(0.85f + 0.13f * std::tanh((magnitude - 0.85f) / 0.13f), x);
}

// The final stage, blended in by the larger of the two amounts.
inline float blendSoftClip(float y, float amount) noexcept
{
    return amount > 0.0f ? y + (softClip(y) - y) * amount : y;
}

} // namespace tundra
