/*
 * Stops the optimiser from folding or dropping float operations, using asm statements that emit no
 * instructions.
 */
#pragma once
/* The "+r" operand says the asm may change the copy, so later arithmetic cannot be folded from a
   known x. */
#define math_opt_barrier(x)                                                                                  \
    ({                                                                                                       \
        __typeof(x) math_opt_barrier_ = (x);                                                                 \
        __asm__("" : "+r"(math_opt_barrier_));                                                               \
        math_opt_barrier_;                                                                                   \
    })
/* Volatile and input only: x is still computed although nothing reads the result. */
#define math_force_eval(x)                                                                                   \
    ({                                                                                                       \
        __typeof(x) math_force_eval_ = (x);                                                                  \
        __asm__ __volatile__("" : : "r"(math_force_eval_));                                                  \
    })
