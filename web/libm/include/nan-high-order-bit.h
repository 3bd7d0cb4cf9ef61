/*
 * Zero means a set top mantissa bit marks a quiet NaN, as issignaling assumes.
 */
#pragma once
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0
