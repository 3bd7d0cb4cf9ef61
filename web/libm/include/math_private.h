/* What glibc's float functions take from glibc's internal headers, for building them alone. */
#pragma once

#include <errno.h>
#include <stdint.h>
#include <string.h>

#define attribute_hidden
/* Only a branch hint; the condition's value is passed through. */
#define __glibc_likely(c) __builtin_expect((c), 1)
#define __glibc_unlikely(c) __builtin_expect((c), 0)

/* Copies the bits with memcpy, since a pointer cast would break the aliasing rules. The local lets
   d be any expression, while i must be a 4-byte variable: 1.0f gives 0x3f800000. */
#define GET_FLOAT_WORD(i, d)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        float get_float_word_ = (d);                                                                         \
        memcpy(&(i), &get_float_word_, 4);                                                                   \
    } while (0)
/* The reverse copy; a signed i keeps its bit pattern through the uint32_t. */
#define SET_FLOAT_WORD(d, i)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        uint32_t set_float_word_ = (i);                                                                      \
        memcpy(&(d), &set_float_word_, 4);                                                                   \
    } while (0)

/* Under a wrapper that defines __atanf as atanf, this declares atanf. */
float __atanf(float);
float __kernel_tanf(float, float, int);

#define __set_errno(e) (errno = (e))

/* Tests the bits with the sign masked off: above 0x7f800000 is a NaN, and a clear bit 22 makes it
   signalling. So 0x7f800001 gives 1, while the quiet 0x7fc00000 and infinity give 0. */
static inline int issignaling(float x)
{
    uint32_t i;
    memcpy(&i, &x, 4);
    return (i & 0x7fffffff) > 0x7f800000 && (i & 0x00400000) == 0;
}
