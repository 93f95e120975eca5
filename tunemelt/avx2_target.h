// Marks the functions between AVX2_TARGET_BEGIN and AVX2_TARGET_END as built for AVX2 with
// fused multiply-add (x86-64 only); they run only where the processor has both.
#pragma once

#if defined(__clang__)
#define AVX2_TARGET_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx2,fma\"))), apply_to = function)")
#define AVX2_TARGET_END _Pragma("clang attribute pop")
#else
#define AVX2_TARGET_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,fma\")")
#define AVX2_TARGET_END _Pragma("GCC pop_options")
#endif
