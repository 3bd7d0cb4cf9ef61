/* FreeType's standard library, less setjmp and longjmp, which a WebAssembly module has only
   through emscripten's JavaScript. Only the check of a broken font's character maps jumps back;
   the module's own fonts are whole, and a broken one would stop the module. */
#include <freetype/config/ftstdlib.h>

#include <stdlib.h>

#undef ft_setjmp
#undef ft_longjmp
#define ft_setjmp(b) 0
#define ft_longjmp(b, value) abort()
