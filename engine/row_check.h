// The sanitizer build runs the hottest pixel loops without AddressSanitizer's per-access checks
// (they were a large share of every play-through's time there); each such loop checks every
// row of a buffer it reads or writes whole before it starts instead.
#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUIL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIL_ASAN 1
#endif
#endif

#if defined(QUIL_ASAN) || defined(QUIL_ROW_CHECKS)
// Aborts with a stack when any of the bytes lies outside its buffer.
void CheckRow(const void* at, size_t bytes, const char* what);
#define ROWS_CHECKED_WHOLE __attribute__((no_sanitize("address")))
#else
namespace {
inline void CheckRow(const void*, size_t, const char*) {}
}  // namespace
#define ROWS_CHECKED_WHOLE
#endif
