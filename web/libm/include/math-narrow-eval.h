/*
 * Yields x unchanged, which relies on float expressions carrying no excess precision.
 */
#pragma once
#define math_narrow_eval(x) (x)
