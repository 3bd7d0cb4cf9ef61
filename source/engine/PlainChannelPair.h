#pragma once

namespace tundra
{

// Two floats with the operations the engine does on a pair, each lane by lane as written: on
// each lane the same IEEE operation on the same floats as the vector type gives. A scalar
// beside a pair stands for itself on both lanes, as it does beside a vector.
struct PlainChannelPair
{
    PlainChannelPair() noexcept = default;
    PlainChannelPair(float both) noexcept : lane{both, both} {}
    PlainChannelPair(float left, float right) noexcept : lane{left, right} {}

    float& operator[](int ch) noexcept { return lane[ch]; }
    float operator[](int ch) const noexcept { return lane[ch]; }

    float lane[2]{};
};

inline PlainChannelPair operator+(PlainChannelPair x, PlainChannelPair y) noexcept
{
    return {x[0] + y[0], x[1] + y[1]};
}

inline PlainChannelPair operator-(PlainChannelPair x, PlainChannelPair y) noexcept
{
    return {x[0] - y[0], x[1] - y[1]};
}

inline PlainChannelPair operator*(PlainChannelPair x, PlainChannelPair y) noexcept
{
    return {x[0] * y[0], x[1] * y[1]};
}

inline PlainChannelPair& operator*=(PlainChannelPair& x, PlainChannelPair y) noexcept
{
    return x = x * y;
}

} // namespace tundra
