#pragma once

// GCC and Clang step several floats as one value with their vector extensions; MSVC has none,
// and TUNDRA_PLAIN_CHANNEL_PAIR asks for its path from GCC or Clang too, so that it is tested.
#if defined(__GNUC__) && !defined(TUNDRA_PLAIN_CHANNEL_PAIR)
#define TUNDRA_VECTOR_EXTENSIONS 1
#else
#define TUNDRA_VECTOR_EXTENSIONS 0
#endif
