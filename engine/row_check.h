// The sanitizer build runs the hottest pixel loops without AddressSanitizer's per-access checks
// (they were a large share of every play-through's time there); each such loop checks every
// row of a buffer and every span of a scratch array it reads or writes whole instead.
#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUIL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIL_ASAN 1
#endif
#endif

#if defined(QUIL_ASAN)
// Aborts with a stack when any of the bytes lies outside its buffer.
void CheckRow(const void* at, size_t bytes, const char* what);
// A function so marked is never inlined into a checked one, nor a checked one into it (GCC and
// clang alike), so the helpers its loops call are ROW_HELPER: always inlined, unchecked there.
// Such a helper takes no local's address: GCC 12 can crash on the scope marks it brings along.
#define ROWS_CHECKED_WHOLE __attribute__((no_sanitize("address")))
#define ROW_HELPER __attribute__((always_inline))
#else
namespace {
inline void CheckRow(const void*, size_t, const char*) {}
}  // namespace
#define ROWS_CHECKED_WHOLE
#define ROW_HELPER
#endif
