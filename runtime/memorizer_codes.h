// The memorizer's key codes: 20 base-36 characters (0-9, then a-z), scrambled
// and unscrambled against a fixed key, and generated from a number.
#pragma once
#include <cstdint>

constexpr int32_t memorizerCodeLength = 20;
constexpr int32_t memorizerCodeBufferSize = 24;  // a generated code: 20 characters, "...", 0

extern const int32_t memorizerKeyTable[memorizerCodeLength];  // 0-35, one per position

// 1 when the first 20 characters are all digits or lowercase letters.
int32_t IsValidMemorizerCode(const char* text);
// Adds (subtracts) the key position by position, in place, modulo 36. 0 and the
// text unchanged for an invalid code.
int32_t ScrambleMemorizerCode(char* text);
int32_t UnscrambleMemorizerCode(char* text);
// Writes the code made from the number into out (at least 24 bytes): 20 code
// characters and "...". The same number always gives the same code.
void MakeMemorizerCode(int32_t number, char* out);
