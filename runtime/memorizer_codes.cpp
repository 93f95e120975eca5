/*
 * Converts the memorizer's 20-character base-36 codes. ApplyKey first checks the text with
 * IsValidMemorizerCode, then shifts each position forward or back by its memorizerKeyTable entry,
 * modulo 36. MakeMemorizerCode derives a code from a number alone.
 */
#include "runtime/memorizer_codes.h"

#include <cmath>
#include <cstring>

const int32_t memorizerKeyTable[memorizerCodeLength] = {7,  29, 3, 18, 33, 12, 25, 0,  21, 9,
                                                        34, 16, 5, 27, 11, 30, 2,  23, 14, 35};

namespace {

constexpr int64_t codeStartOffset = 4711;
constexpr int64_t codeStepOffset = 1013;
constexpr int32_t chunkLength = 5;
constexpr double chunkRange = 60466176.0;  // 36 to the fifth

int32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    // -1 marks uppercase letters, punctuation or the terminator, all of which IsValidMemorizerCode
    // rejects.
    return -1;
}

char DigitFor(int32_t v) {
    return static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
}

// Adds sign * key to every position, modulo 36.
int32_t ApplyKey(char* text, int32_t sign) {
    if (!IsValidMemorizerCode(text)) return 0;
    for (int32_t i = 0; i < memorizerCodeLength; i++) {
        // The +36 keeps the sum non-negative when unscrambling: 10 - 29 + 36 = 17, written as 'h'.
        const int32_t v = (DigitValue(text[i]) + sign * memorizerKeyTable[i] + 36) % 36;
        text[i] = DigitFor(v);
    }
    return 1;
}

}  // namespace

int32_t IsValidMemorizerCode(const char* text) {
    if (text == nullptr) return 0;
    for (int32_t i = 0; i < memorizerCodeLength; i++)
        if (DigitValue(text[i]) < 0) return 0;  // the terminator fails too
    return 1;
}

int32_t ScrambleMemorizerCode(char* text) {
    return ApplyKey(text, 1);
}

int32_t UnscrambleMemorizerCode(char* text) {
    return ApplyKey(text, -1);
}

void MakeMemorizerCode(int32_t number, char* out) {
    int64_t v = number + codeStartOffset;
    char* p = out;
    for (int32_t chunk = 0; chunk < 4; chunk++) {
        // Each of the four chunks comes from |sin(cos(v))| scaled to 36 to the fifth and is
        // written as five digits, most significant first; v moves on by codeStepOffset for each
        // chunk.
        auto n = static_cast<int32_t>(std::fabs(std::sin(std::cos(static_cast<double>(v)))) *
                                      chunkRange);
        for (int32_t i = chunkLength - 1; i >= 0; i--) {
            p[i] = DigitFor(n % 36);
            n /= 36;
        }
        p += chunkLength;
        v += codeStepOffset;
    }
    // Copies "..." together with its terminator, so the code fills 20 + 4 = 24 bytes.
    std::memcpy(p, "...", 4);
}
