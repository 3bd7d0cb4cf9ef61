#pragma once

#include "engine/SoundDesign.h"

#include <cmath>

namespace tundra
{

// Identity up to the threshold, then a tanh knee with slope 1 there and its ceiling a knee above.
inline float softClip(float x) noexcept
{
    using namespace sound;
    const float magnitude = std::abs(x);
    if (magnitude <= softClipThreshold)
        return x;
    return std::copysign(
        softClipThreshold + softClipKnee * std::tanh((magnitude - softClipThreshold) / softClipKnee), x);
}

// The final stage, blended in by the larger of the two amounts.
inline float blendSoftClip(float y, float amount) noexcept
{
    return amount > 0.0f ? y + (softClip(y) - y) * amount : y;
}

} // namespace tundra
