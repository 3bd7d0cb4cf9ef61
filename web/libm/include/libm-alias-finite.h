/*
 * Expands to nothing, so using it creates no second symbol.
 */
#pragma once
#define libm_alias_finite(from, to)
