#pragma once

namespace tundra
{

// One value of both channels side by side. An operation on a pair is, on each channel, the
// same IEEE operation on the same floats as on a single float; one instruction does both.
using ChannelPair = float __attribute__((vector_size(8)));

} // namespace tundra
