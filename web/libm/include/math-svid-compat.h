/*
 * Zero leaves out code conditional on glibc's old SVID error handling.
 */
#pragma once
#define LIBM_SVID_COMPAT 0
