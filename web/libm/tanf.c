/* Only __tanf is renamed here; __kernel_tanf keeps its internal name. */
#define __tanf tanf
#include "s_tanf.c"
