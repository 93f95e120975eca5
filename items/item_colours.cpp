/*
 * Holds the three text colour ramps as writable globals. storedRamps keeps a constant copy of
 * each, built from the same macro, so each pair starts equal. RegisterItemColourTables passes each
 * writable table to RegisterColourTable with its 16 entries. ResetItemColourTables copies the
 * stored values back over the tables, restoring the initial colours whatever has been written to
 * them since.
 */
#include "items/item_colours.h"

#include <cstring>

#include "runtime/colour_tables.h"

#define CYAN_TEXT_RAMP                                                                      \
    0x0041, 0x00C3, 0x0166, 0x01E8, 0x026A, 0x02EC, 0x036E, 0x03F0, 0x0472, 0x04F4, 0x0576, \
        0x05F8, 0x067A, 0x06FC, 0x079E, 0x07FF
#define GREEN_TEXT_RAMP                                                                     \
    0x0040, 0x08C0, 0x1160, 0x11E0, 0x1A60, 0x1AE0, 0x2360, 0x23E0, 0x2C60, 0x34E0, 0x3560, \
        0x3DE0, 0x3E60, 0x46E0, 0x4F80, 0x4FE0
#define COPPER_TEXT_RAMP                                                                    \
    0x1021, 0x1861, 0x2882, 0x30C2, 0x40E3, 0x4903, 0x5944, 0x6164, 0x7185, 0x79C5, 0x89E6, \
        0x9226, 0xA247, 0xAA67, 0xBAA8, 0xC2C8

TextColourTable cyanTextRamp = {CYAN_TEXT_RAMP};
TextColourTable greenTextRamp = {GREEN_TEXT_RAMP};
TextColourTable copperTextRamp = {COPPER_TEXT_RAMP};

namespace {

struct StoredRamp {
    uint16_t* table;
    TextColourTable stored;
};

const StoredRamp storedRamps[] = {
    {cyanTextRamp, {CYAN_TEXT_RAMP}},
    {greenTextRamp, {GREEN_TEXT_RAMP}},
    {copperTextRamp, {COPPER_TEXT_RAMP}},
};

}  // namespace

void RegisterItemColourTables() {
    for (const StoredRamp& ramp : storedRamps) RegisterColourTable(ramp.table, 16);
}

void ResetItemColourTables() {
    // sizeof ramp.stored is the whole array, so one full table is copied per ramp.
    for (const StoredRamp& ramp : storedRamps)
        std::memcpy(ramp.table, ramp.stored, sizeof ramp.stored);
}
