#pragma once

#include "engine/ChannelPair.h"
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

template <typename Value> struct SvfOutputOf
{
    Value band{};
    Value low{};
};
using SvfOutput = SvfOutputOf<float>;

// The memories of one filter for both channels, stepped together.
struct SvfPair
{
    ChannelPair s1{};
    ChannelPair s2{};
};

inline SvfPair pairOf(const SvfFilter& filter) noexcept
{
    const auto& m = filter.channels;
    return {ChannelPair{m[0].s1, m[1].s1}, ChannelPair{m[0].s2, m[1].s2}};
}

inline void storePair(SvfFilter& filter, const SvfPair& pair, int numChannels) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        filter.channels[ch] = {pair.s1[ch], pair.s2[ch]};
}

inline SvfCoefficients svfCoefficients(float g, float k) noexcept
{
    SvfCoefficients c;
    c.a1 = 1.0f / (1.0f + g * (g + k));
    c.a2 = g * c.a1;
    c.a3 = g * c.a2;
    return c;
}

// One trapezoidal (zero-delay-feedback) step of a state-variable filter, for one channel
// (SvfState) or for both at once (SvfPair).
template <typename Memory>
inline SvfOutputOf<decltype(Memory::s1)> svfStep(decltype(Memory::s1) v0, const SvfCoefficients& c,
                                                 Memory& state) noexcept
{
    const auto v3 = v0 - state.s2;
    const auto v1 = c.a1 * state.s1 + c.a2 * v3;
    const auto v2 = state.s2 + c.a2 * state.s1 + c.a3 * v3;
    state.s1 = 2.0f * v1 - state.s1;
    state.s2 = 2.0f * v2 - state.s2;
    return {v1, v2};
}

inline SvfOutput svfStep(float v0, float g, float k, SvfState& state) noexcept
{
    return svfStep(v0, svfCoefficients(g, k), state);
}

} // namespace tundra
