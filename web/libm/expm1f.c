/* Gives s_expm1f.c's function the public name expm1f, which tanhf.c also uses. */
#define __expm1f expm1f
#include "s_expm1f.c"
