/* Renames __hypotf before e_hypotf.c is read, so the symbol is hypotf. */
#define __hypotf hypotf
#include "e_hypotf.c"
