#pragma once

#include "engine/Svf.h"

namespace tundra
{

// The gain responses mix the input with the filter's band and low outputs. The mixing factors
// are the leading products of each output formula, so holding them keeps every bit.

struct LowShelf
{
    SvfCoefficients svf;
    float bandGain = 0.0f; // k (A - 1)
    float lowGain = 0.0f;  // A A - 1
};

struct Bell
{
    SvfCoefficients svf;
    float bandGain = 0.0f; // k (A A - 1)
};

struct HighShelf
{
    SvfCoefficients svf;
    float inputGain = 0.0f; // A A
    float bandGain = 0.0f;  // k (1 - A) A
    float lowGain = 0.0f;   // 1 - A A
};

inline LowShelf makeLowShelf(float g0, float k, float amplitude) noexcept
{
    LowShelf f;
    f.svf = svfCoefficients(g0 / std::sqrt(amplitude), k);
    f.bandGain = k * (amplitude - 1.0f);
    f.lowGain = amplitude * amplitude - 1.0f;
    return f;
}

inline Bell makeBell(float g0, float q, float amplitude) noexcept
{
    const float k = 1.0f / (q * amplitude);
    Bell f;
    f.svf = svfCoefficients(g0, k);
    f.bandGain = k * (amplitude * amplitude - 1.0f);
    return f;
}

inline HighShelf makeHighShelf(float g0, float k, float amplitude) noexcept
{
    HighShelf f;
    f.svf = svfCoefficients(g0 * std::sqrt(amplitude), k);
    f.inputGain = amplitude * amplitude;
    f.bandGain = k * (1.0f - amplitude) * amplitude;
    f.lowGain = 1.0f - amplitude * amplitude;
    return f;
}

template <typename Memory>
inline auto lowShelfStep(decltype(Memory::s1) v0, const LowShelf& f, Memory& state) noexcept
{
    const auto v = svfStep(v0, f.svf, state);
    return v0 + f.bandGain * v.band + f.lowGain * v.low;
}

template <typename Memory>
inline auto bellStep(decltype(Memory::s1) v0, const Bell& f, Memory& state) noexcept
{
    const auto v = svfStep(v0, f.svf, state);
    return v0 + f.bandGain * v.band;
}

template <typename Memory>
inline auto highShelfStep(decltype(Memory::s1) v0, const HighShelf& f, Memory& state) noexcept
{
    const auto v = svfStep(v0, f.svf, state);
    return f.inputGain * v0 + f.bandGain * v.band + f.lowGain * v.low;
}

} // namespace tundra
