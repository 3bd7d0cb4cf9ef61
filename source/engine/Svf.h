#pragma once

#include "engine/EngineState.h"

#include <cmath>

namespace tundra
{

// The divisions of a filter step depend only on g and k, so a filter whose g and k have not
// changed keeps them between samples; the arithmetic is the same either way.
struct SvfCoefficients
{
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
};

struct SvfOutput
{
    float band = 0.0f;
    float low = 0.0f;
};

inline SvfCoefficients svfCoefficients(float g, float k) noexcept
{
    SvfCoefficients c;
    c.a1 = 1.0f / (1.0f + g * (g + k));
    c.a2 = g * c.a1;
    c.a3 = g * c.a2;
    return c;
}

// One trapezoidal (zero-delay-feedback) step of a state-variable filter.
inline SvfOutput svfStep(float v0, const SvfCoefficients& c, SvfState& state) noexcept
{
    const float v3 = v0 - state.s2;
    const float v1 = c.a1 * state.s1 + c.a2 * v3;
    const float v2 = state.s2 + c.a2 * state.s1 + c.a3 * v3;
    state.s1 = 2.0f * v1 - state.s1;
    state.s2 = 2.0f * v2 - state.s2;
    return {v1, v2};
}

inline SvfOutput svfStep(float v0, float g, float k, SvfState& state) noexcept
{
    return svfStep(v0, svfCoefficients(g, k), state);
}

} // namespace tundra
