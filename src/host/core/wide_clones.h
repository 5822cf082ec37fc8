// HOST_WIDE_CLONES before a function with loops the compiler does several values to an
// instruction: it is also built for processors with 256-bit vectors and the one to run is
// chosen at start-up. Only wider vectors, no fused multiply-adds, so both give the same values.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__)
#define HOST_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HOST_WIDE_CLONES
#endif
