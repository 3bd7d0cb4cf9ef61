#pragma once
/* Each file is compiled under its public name (see the wrappers), so no aliases are made. */
#define libm_alias_float(from, to)
#define libm_alias_float_other(from, to)
#define strong_alias(from, to)
