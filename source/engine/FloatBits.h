#pragma once

#include <cstdint>
#include <cstring>

namespace tundra
{

// Held values are reused only for the very same amount, so the test is on the bits.
inline bool sameBits(float x, float y) noexcept
{
    std::uint32_t bx = 0;
    std::uint32_t by = 0;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&by, &y, sizeof y);
    return bx == by;
}

} // namespace tundra
