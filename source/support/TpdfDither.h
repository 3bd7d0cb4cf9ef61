#pragma once

#include <cstdint>

namespace tundra::support
{

// Rounds samples to a given number of bits with triangular (TPDF) dither of one step peak to
// peak either way, so the rounding error is noise that does not follow the signal.
class TpdfDither
{
public:
    explicit TpdfDither(int bits);

    // The sample as a 32-bit integer whose top bits hold the rounded value, clipped to full scale.
    std::int32_t quantise(float sample);

private:
    float uniform();

    double steps;
    std::int64_t lowest, highest;
    int shift;
    std::uint64_t state = 0x9e3779b97f4a7c15ull; // a fixed seed keeps renders repeatable
};

} // namespace tundra::support
