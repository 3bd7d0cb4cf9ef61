#pragma once

#include "engine/VectorExtensions.h"

#if !TUNDRA_VECTOR_EXTENSIONS
#include "engine/PlainChannelPair.h"
#endif

namespace tundra
{

// One value of both channels side by side. An operation on a pair is, on each channel, the
// same IEEE operation on the same floats as on a single float; with vector extensions one
// instruction does both.
#if TUNDRA_VECTOR_EXTENSIONS
using ChannelPair = float __attribute__((vector_size(8)));
#else
using ChannelPair = PlainChannelPair;
#endif

} // namespace tundra
