// The memorizer's key codes: validity, scrambling and its inverse, generation.
#include "runtime/memorizer_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* validCode = "0123456789abcdefghij";

TEST(MemorizerCodes, ValidOnlyWithTwentyDigitsOrLowercaseLetters) {
    struct Case {
        const char* text;
        int32_t valid;
    } cases[] = {
        {validCode, 1},
        {"zzzzzzzzzzzzzzzzzzzz and more after it", 1},
        {"0123456789abcdefghiJ", 0},  // a capital letter
        {"0123456789 bcdefghij", 0},  // a space
        {"0123456789abcdefghi", 0},   // 19 characters
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        EXPECT_EQ(IsValidMemorizerCode(c.text), c.valid);
    }
}

TEST(MemorizerCodes, KeyValuesLieInBase36) {
    for (int32_t k : memorizerKeyTable) {
        EXPECT_GE(k, 0);
        EXPECT_LE(k, 35);
    }
}

TEST(MemorizerCodes, ScramblingAddsTheKeyAndUnscramblingRestores) {
    // The '~' after the 20 characters checks that scrambling stops at position 20 and leaves the
    // rest of the string alone.
    char code[] = "0123456789abcdefghij~";
    ASSERT_EQ(ScrambleMemorizerCode(code), 1);
    EXPECT_STRNE(code, "0123456789abcdefghij~");
    EXPECT_EQ(code[20], '~');  // only the first 20 characters count
    EXPECT_EQ(IsValidMemorizerCode(code), 1);
    for (int32_t i = 0; i < memorizerCodeLength; i++) {
        // Position i of the input holds digit value i, so with a key of 30 at position 12 ('c')
        // the result is (12 + 30) % 36 = 6, written '6'.
        const int32_t expected = (i + memorizerKeyTable[i]) % 36;  // position i held value i
        const char c = code[i];
        // Maps the scrambled character back to its base-36 value: '0'-'9' give 0-9 and 'a'-'z'
        // give 10-35.
        EXPECT_EQ(c < 'a' ? c - '0' : c - 'a' + 10, expected) << "position " << i;
    }
    ASSERT_EQ(UnscrambleMemorizerCode(code), 1);
    EXPECT_STREQ(code, "0123456789abcdefghij~");
}

TEST(MemorizerCodes, AZWithAKeyAboveZeroWrapsToTheDigitBelowTheKey) {
    char code[] = "zzzzzzzzzzzzzzzzzzzz";
    ASSERT_EQ(ScrambleMemorizerCode(code), 1);
    for (int32_t i = 0; i < memorizerCodeLength; i++) {
        const int32_t k = memorizerKeyTable[i];
        // 'z' is 35, so 35 + k wraps mod 36 to k - 1; for example, k = 3 gives 38 % 36 = 2. A key
        // of 0 leaves 35.
        const int32_t v = k > 0 ? k - 1 : 35;
        EXPECT_EQ(code[i], v < 10 ? '0' + v : 'a' + v - 10) << "position " << i;
    }
}

TEST(MemorizerCodes, AnInvalidCodeIsLeftAsItWas) {
    // Capital letters fail the validity check, so both calls return 0 and neither string changes.
    char code[] = "0123456789ABCDEFGHIJ";
    EXPECT_EQ(ScrambleMemorizerCode(code), 0);
    EXPECT_STREQ(code, "0123456789ABCDEFGHIJ");
    char shortCode[] = "0123";
    EXPECT_EQ(UnscrambleMemorizerCode(shortCode), 0);
    EXPECT_STREQ(shortCode, "0123");
}

TEST(MemorizerCodes, AGeneratedCodeIsTwentyCharactersAndDotsTheSameForTheSameNumber) {
    // Negative numbers and INT32_MAX are included to check that any int yields a valid code.
    for (int32_t number : {0, 1, 2, 77, -5, 0x7FFFFFFF}) {
        SCOPED_TRACE(number);
        char first[memorizerCodeBufferSize];
        char again[memorizerCodeBufferSize];
        // Prefilling with '#' makes a missing terminator show up as a wrong strlen.
        std::memset(first, '#', sizeof first);
        MakeMemorizerCode(number, first);
        MakeMemorizerCode(number, again);
        // 23 is the 20 code characters plus the trailing "...".
        EXPECT_EQ(std::strlen(first), 23u);
        EXPECT_EQ(IsValidMemorizerCode(first), 1);
        EXPECT_STREQ(first + 20, "...");
        EXPECT_STREQ(first, again);
    }
    // A chunk below 36^4 is padded: the code still has its 20 characters.
    int32_t padded = 0;
    char code[memorizerCodeBufferSize] = "";
    // Searches for the first number whose code starts with '0', which shows that the padding zero
    // is written; the assert stops the test if none turns up within a million tries.
    while (padded < 1000000) {
        MakeMemorizerCode(padded, code);
        if (code[0] == '0') break;
        padded++;
    }
    ASSERT_EQ(code[0], '0');
    EXPECT_EQ(std::strlen(code), 23u);
    EXPECT_EQ(IsValidMemorizerCode(code), 1);

    char one[memorizerCodeBufferSize];
    char two[memorizerCodeBufferSize];
    MakeMemorizerCode(1, one);
    MakeMemorizerCode(2, two);
    EXPECT_STRNE(one, two);
}

}  // namespace
