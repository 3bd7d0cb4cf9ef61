#pragma once

#include <cmath>

namespace tundra
{

// A NaN or infinity from upstream would stay in every memory of the engine, so it counts as
// silence everywhere the engine looks at the input.
inline float finiteOrSilence(float x) noexcept
{
    return std::isfinite(x) ? x : 0.0f;
}

} // namespace tundra
