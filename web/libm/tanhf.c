/* Builds s_tanhf.c as tanhf; both renames must come before the include. */
#define __tanhf tanhf
/* Matches the name under which expm1f.c builds its function. */
#define __expm1f expm1f
#include "s_tanhf.c"
