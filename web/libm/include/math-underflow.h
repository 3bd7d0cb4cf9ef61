/*
 * Drops x unevaluated, so no underflow exception is forced for tiny results.
 */
#pragma once
#define math_check_force_underflow(x) ((void) 0)
