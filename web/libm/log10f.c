/* Builds e_log10f.c as log10f, with __ieee754_logf there meaning the public logf. */
#define __ieee754_log10f log10f
#define __ieee754_logf logf
#include "e_log10f.c"
