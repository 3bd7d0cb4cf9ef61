/* The define must precede the include, so that s_atanf.c defines atanf. */
#define __atanf atanf
#include "s_atanf.c"
