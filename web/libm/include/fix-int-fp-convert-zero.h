/*
 * Leaves out glibc's workaround for integer zeros that convert to -0.
 */
#pragma once
#define FIX_INT_FP_CONVERT_ZERO 0
