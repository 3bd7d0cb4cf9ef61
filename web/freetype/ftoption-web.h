/* FreeType's own options, less what the web module has no use for: the editor's typefaces are
   plain OpenType fonts in memory, never compressed files, nor SVG glyphs, nor Mac resource forks. */
#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_SVG
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
