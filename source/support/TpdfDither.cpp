/*
 * Scales samples to the chosen bit depth, adds noise and rounds; each quantise call advances the
 * one generator state twice, so results depend on the order of calls.
 */
#include "support/TpdfDither.h"

#include <cmath>

namespace tundra::support
{

TpdfDither::TpdfDither(int bits)
    : steps(std::ldexp(1.0, bits - 1)), lowest(-(std::int64_t) steps), highest((std::int64_t) steps - 1),
      shift(32 - bits)
{
}

float TpdfDither::uniform()
{
    // xorshift64*: fast, and plenty for dither.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return (float) ((state * 0x2545f4914f6cdd1dull) >> 40) * (1.0f / 16777216.0f);
}

std::int32_t TpdfDither::quantise(float sample)
{
    const auto noise = (double) uniform() - (double) uniform();
    auto value = (std::int64_t) std::floor((double) sample * steps + noise + 0.5);
    // At 16 bits a sample of 1.0 scales to 32768, one above the highest value, 32767.
    value = value < lowest ? lowest : value > highest ? highest : value;
    return (std::int32_t)(value * ((std::int64_t) 1 << shift));
}

} // namespace tundra::support
