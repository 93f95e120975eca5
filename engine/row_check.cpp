/*
 * Under AddressSanitizer, CheckRow aborts with the span and a stack when any byte of it is
 * poisoned; empty spans pass.
 */
#include "engine/row_check.h"

#if defined(QUIL_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

void CheckRow(const void* at, size_t bytes, const char* what) {
    if (bytes == 0 || __asan_region_is_poisoned(const_cast<void*>(at), bytes) == nullptr) return;
    std::fprintf(stderr, "pixel rows: %zu bytes of %s at %p leave their buffer\n", bytes, what, at);
    __sanitizer_print_stack_trace();
    std::abort();
}
#endif
