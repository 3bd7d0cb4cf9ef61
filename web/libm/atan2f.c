/* Builds e_atan2f.c with its double-underscore names spelled as the public atan2f and atanf. */
#define __ieee754_atan2f atan2f
#define __atanf atanf
#include "e_atan2f.c"
