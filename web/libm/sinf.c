/* Makes s_sinf.c define sinf directly, with no alias needed. */
#define __sinf sinf
#include "s_sinf.c"
