/*
 * Defines the seven text colour tables with the same macro pattern as the speaker tables, plus the
 * two helpers both sets use. RegisterStoredRamps registers each live table as 16 entries with
 * RegisterColourTable. RestoreStoredRamps copies each stored copy back over its table. The
 * register and reset entry points run these helpers over storedRamps.
 */
#include "runtime/text_colours.h"

#include <cstring>
#include <iterator>

#include "runtime/colour_tables.h"

#define WHITE_TEXT_RAMP                                                                     \
    0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC, 0x736E, 0x83F0, 0x9472, 0xA4F4, 0xB576, \
        0xC5F8, 0xD67A, 0xE6FC, 0xF77E, 0xFFFF
#define BRIGHT_TEXT_RAMP                                                                    \
    0x0000, 0x10A2, 0x2965, 0x4208, 0x52AA, 0x6B6D, 0x8410, 0x94B2, 0xAD55, 0xBDF7, 0xD6BA, \
        0xEF5D, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF
#define ORANGE_TEXT_RAMP                                                                    \
    0x0820, 0x1860, 0x3080, 0x40C0, 0x5100, 0x6140, 0x7160, 0x81A0, 0x91E0, 0xA220, 0xB240, \
        0xC280, 0xD2C0, 0xE2E0, 0xF320, 0xFB60
#define YELLOW_TEXT_RAMP                                                                    \
    0x0840, 0x18C0, 0x3140, 0x41C0, 0x5220, 0x62A0, 0x7320, 0x83A0, 0x9420, 0xA4A0, 0xB500, \
        0xC580, 0xD600, 0xE660, 0xF700, 0xFF60
// The partner's subtitles and SpeakFixed use this table, and SpeakAsPlayer falls back to it.
#define STEEL_TEXT_RAMP                                                                     \
    0x0821, 0x1082, 0x10C4, 0x1925, 0x2166, 0x29C8, 0x3209, 0x3A6B, 0x42AC, 0x4B0D, 0x534F, \
        0x5BB0, 0x63F2, 0x6453, 0x7494, 0x7CD5
#define RED_TEXT_RAMP                                                                       \
    0x0800, 0x1800, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000, \
        0xC000, 0xD000, 0xE000, 0xF000, 0xF800
#define BLUE_TEXT_RAMP                                                                      \
    0x0000, 0x0022, 0x0064, 0x0086, 0x00C8, 0x010B, 0x012D, 0x016F, 0x0191, 0x01D3, 0x0215, \
        0x0237, 0x0279, 0x029B, 0x02DE, 0x02DE

TextColourTable whiteTextRamp = {WHITE_TEXT_RAMP};
TextColourTable brightTextRamp = {BRIGHT_TEXT_RAMP};
TextColourTable orangeTextRamp = {ORANGE_TEXT_RAMP};
TextColourTable yellowTextRamp = {YELLOW_TEXT_RAMP};
TextColourTable steelTextRamp = {STEEL_TEXT_RAMP};
TextColourTable redTextRamp = {RED_TEXT_RAMP};
TextColourTable blueTextRamp = {BLUE_TEXT_RAMP};

namespace {

const StoredTextRamp storedRamps[] = {
    {whiteTextRamp, {WHITE_TEXT_RAMP}},   {brightTextRamp, {BRIGHT_TEXT_RAMP}},
    {orangeTextRamp, {ORANGE_TEXT_RAMP}}, {yellowTextRamp, {YELLOW_TEXT_RAMP}},
    {steelTextRamp, {STEEL_TEXT_RAMP}},   {redTextRamp, {RED_TEXT_RAMP}},
    {blueTextRamp, {BLUE_TEXT_RAMP}},
};

}  // namespace

// count must not exceed the entries in ramps; each table is registered as exactly 16 colours
// whatever its contents.
void RegisterStoredRamps(const StoredTextRamp* ramps, int32_t count) {
    for (int32_t i = 0; i < count; i++) RegisterColourTable(ramps[i].table, 16);
}

// Copies sizeof stored bytes, a whole TextColourTable, so table must point at storage at least
// that large; live tables declared as TextColourTable meet this.
void RestoreStoredRamps(const StoredTextRamp* ramps, int32_t count) {
    for (int32_t i = 0; i < count; i++)
        std::memcpy(ramps[i].table, ramps[i].stored, sizeof ramps[i].stored);
}

void RegisterTextColourTables() {
    RegisterStoredRamps(storedRamps, std::size(storedRamps));
}

void ResetTextColourTables() {
    RestoreStoredRamps(storedRamps, std::size(storedRamps));
}
