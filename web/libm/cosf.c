/* Builds s_cosf.c with __cosf spelled cosf, its public name. */
#define __cosf cosf
#include "s_cosf.c"
