/* The error results of glibc's float functions, as glibc's math_errf.c makes them. */
#include <errno.h>

#include "math_config.h"

float __math_invalidf(float x)
{
    float y = (x - x) / (x - x);
    if (isnan(x))
        return y;
    errno = EDOM;
    return y;
}
