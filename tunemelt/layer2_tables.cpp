// Layer II allocation tables: the four of MPEG-1 (A to D) and the one of the lower rates.
#include "tunemelt/layers.h"

// Quantisation classes: 1 = 3 levels, 2 = 5, 3 = 7, 4 = 9, 5 = 15, 6 = 31 ... 17 = 65535.
static const int8_t classesAb0[16] = {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
// The tables for C and D and the lower-rate table skip class 3, so an allocation code there never
// selects 7 levels.
static const int8_t classesAb1[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17};
static const int8_t classesAb2[8] = {0, 1, 2, 3, 4, 5, 6, 17};
static const int8_t classesAb3[4] = {0, 1, 2, 17};
static const int8_t classesCd0[16] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
static const int8_t classesCd2[8] = {0, 1, 2, 4, 5, 6, 7, 8};
static const int8_t classesLsf0[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
static const int8_t classesLsf3[4] = {0, 1, 2, 4};

// Each entry holds a count, a code width and a class array. The widths 4, 3 and 2 give 16, 8 and 4
// codes, matching the lengths of the arrays they point to. The counts of a row add up to 27, 30,
// 8, 12 and 30.
const AllocationRow layer2AllocationTables[5][4] = {
    {{3, 4, classesAb0}, {8, 4, classesAb1}, {12, 3, classesAb2}, {4, 2, classesAb3}},
    {{3, 4, classesAb0}, {8, 4, classesAb1}, {12, 3, classesAb2}, {7, 2, classesAb3}},
    {{2, 4, classesCd0}, {0, 4, classesCd0}, {6, 3, classesCd2}, {0, 2, classesAb3}},
    {{2, 4, classesCd0}, {0, 4, classesCd0}, {10, 3, classesCd2}, {0, 2, classesAb3}},
    {{4, 4, classesLsf0}, {0, 4, classesLsf0}, {7, 3, classesCd2}, {19, 2, classesLsf3}},
};

// Indexed by class. For example, class 5 gives 15 levels and class 17 gives 65535.
const int32_t layer2Levels[18] = {0,   3,   5,    7,    9,    15,   31,    63,    127,
                                  255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535};
// Three samples share one code for classes 1, 2 and 4. For class 2, 5 cubed is 125 combinations,
// which fit in 7 bits. Other classes use three separate codes: class 5 has 15 levels, takes 4 bits
// each, and gives 12 bits.
const int32_t layer2GroupBits[18] = {0,  5,  7,  9,  10, 12, 15, 18, 21,
                                     24, 27, 30, 33, 36, 39, 42, 45, 48};

// X (-1) marks a combination that has no table. A caller must test for it before indexing
// layer2AllocationTables.
enum { A = allocTableA, B = allocTableB, C = allocTableC, D = allocTableD, X = -1 };
const int8_t layer2TableChoice[2][3][16] = {
    {
        {B, X, X, X, C, X, C, A, A, A, B, B, B, B, B, X},
        {A, X, X, X, C, X, C, A, A, A, A, A, A, A, A, X},
        {B, X, X, X, D, X, D, A, A, A, B, B, B, B, B, X},
    },
    {
        {B, C, C, A, A, A, B, B, B, B, B, X, X, X, X, X},
        {A, C, C, A, A, A, A, A, A, A, A, X, X, X, X, X},
        {B, D, D, A, A, A, B, B, B, B, B, X, X, X, X, X},
    },
};
