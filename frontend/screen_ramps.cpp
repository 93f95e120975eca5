/*
 * Holds the live 16-colour text ramps of the front-end screens and the load/save mark colour, each
 * starting equal to a stored copy. Every ramp is written once as a macro that feeds both its
 * global table and the matching entry of storedRamps, so the two begin identical.
 * RegisterScreenRamps passes the pairs and the single mark colour to the runtime's registries.
 * ResetScreenRamps hands the same pairs to RestoreStoredRamps and sets the mark colour back from
 * storedMarkColour by hand, since it has no stored entry.
 */
#include "frontend/screen_ramps.h"

#include <iterator>

#include "runtime/colour_tables.h"
#include "runtime/text_colours.h"

// Each ramp macro lists exactly 16 values and is expanded twice: once into the live table below
// and once into its storedRamps entry. Editing a value here changes both, whereas editing only one
// initialiser would leave the pair out of step.
#define EXTRAS_ORANGE_RAMP                                                                  \
    0x0000, 0x2060, 0x30A0, 0x4900, 0x5940, 0x7180, 0x81C0, 0x9A21, 0xAA61, 0xC2A1, 0xD2E1, \
        0xEB41, 0xF383, 0xF3E5, 0xF468, 0xF4AA
#define EXTRAS_RED_RAMP                                                                     \
    0x0000, 0x1800, 0x2800, 0x4000, 0x5800, 0x6801, 0x8001, 0x9801, 0xA801, 0xC002, 0xD802, \
        0xE802, 0xF803, 0xF8C5, 0xF968, 0xF988
#define OPTIONS_GREEN_RAMP                                                                  \
    0x0040, 0x08C0, 0x1160, 0x11E0, 0x1A60, 0x1AE0, 0x2360, 0x23E0, 0x2C60, 0x34E0, 0x3560, \
        0x3DE0, 0x3E60, 0x46E0, 0x4F80, 0x4FE0
#define OPTIONS_TEAL_RAMP                                                                   \
    0x0000, 0x00A3, 0x0106, 0x0968, 0x09CA, 0x0A2D, 0x128F, 0x1311, 0x1374, 0x1BD6, 0x1C38, \
        0x1C9B, 0x2CFC, 0x3D3C, 0x557C, 0x65BD
#define SLOT_CYAN_RAMP                                                                      \
    0x0041, 0x00C3, 0x0166, 0x01E8, 0x026A, 0x02EC, 0x036E, 0x03F0, 0x0472, 0x04F4, 0x0576, \
        0x05F8, 0x067A, 0x06FC, 0x079E, 0x07FF
#define FILM_WHITE_RAMP                                                                     \
    0x1082, 0x2104, 0x3186, 0x4208, 0x528A, 0x630C, 0x738E, 0x8410, 0x9492, 0xA514, 0xB596, \
        0xC618, 0xD69A, 0xE71C, 0xF79E, 0xFFFF
#define FILM_RED_RAMP                                                                       \
    0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000, \
        0xC000, 0xD000, 0xE000, 0xF000, 0xF800
#define FILM_CYAN_RAMP                                                                      \
    0x0041, 0x00E4, 0x0166, 0x0208, 0x028A, 0x032D, 0x03AF, 0x0431, 0x04D3, 0x0555, 0x05F8, \
        0x067A, 0x06FC, 0x079E, 0x07FF, 0x1FFF
#define FILM_ORANGE_RAMP                                                                    \
    0x0000, 0x1040, 0x2080, 0x30C0, 0x4900, 0x5940, 0x69A0, 0x79E0, 0x8A20, 0x9A60, 0xAAA0, \
        0xBAE0, 0xD320, 0xE380, 0xF3C0, 0xFC00
#define FILM_AMBER_RAMP                                                                     \
    0x0820, 0x1880, 0x30C0, 0x4120, 0x5160, 0x61C0, 0x7200, 0x8260, 0x92C0, 0xA300, 0xB360, \
        0xC3A0, 0xD400, 0xE440, 0xF4A0, 0xFCE0
#define FILM_RED_ORANGE_RAMP                                                                \
    0x1020, 0x2040, 0x3880, 0x48A0, 0x58E0, 0x7100, 0x8140, 0x9960, 0xA9A0, 0xC1E0, 0xD200, \
        0xEA40, 0xFA80, 0xFAC1, 0xFB24, 0xFBA6
#define FILM_VIOLET_RAMP                                                                    \
    0x0801, 0x1004, 0x1806, 0x2828, 0x302B, 0x382D, 0x4030, 0x4852, 0x5854, 0x6056, 0x6859, \
        0x787B, 0x807E, 0x88DE, 0x915F, 0x99FF
#define FILM_GREEN_RAMP                                                                     \
    0x0040, 0x08C0, 0x0961, 0x11E1, 0x1A61, 0x1AE1, 0x2361, 0x2401, 0x2C82, 0x2D02, 0x3582, \
        0x3602, 0x3E82, 0x3F22, 0x4764, 0x5766
#define FILM_LAVENDER_RAMP                                                                  \
    0x0801, 0x1843, 0x2865, 0x3087, 0x40A9, 0x50EA, 0x590C, 0x692E, 0x7950, 0x8172, 0x91B4, \
        0xA1D5, 0xA9F7, 0xB258, 0xBAB9, 0xC33A
#define FILM_YELLOW_RAMP                                                                    \
    0x0840, 0x18C0, 0x2940, 0x39A0, 0x4A20, 0x5AA0, 0x6B20, 0x7BA0, 0x8C20, 0x9C80, 0xAD00, \
        0xBD80, 0xCE00, 0xDE80, 0xEF00, 0xFF60
#define FILM_SEA_GREEN_RAMP                                                                 \
    0x0821, 0x1063, 0x18C5, 0x1906, 0x2168, 0x29AA, 0x31EB, 0x3A4D, 0x428F, 0x4AF1, 0x5332, \
        0x5B74, 0x63D5, 0x7436, 0x8497, 0x94F8
// The mark colour's starting value, kept apart from slotMarkColour so that ResetScreenRamps has
// something to copy back.
constexpr uint16_t storedMarkColour = 0xFF60;

// These tables are non-const because they are registered by address. A ramp added here also needs
// its entry in storedRamps, or neither RegisterScreenRamps nor ResetScreenRamps will reach it.
TextColourTable extrasOrangeRamp = {EXTRAS_ORANGE_RAMP};
TextColourTable extrasRedRamp = {EXTRAS_RED_RAMP};
TextColourTable optionsGreenRamp = {OPTIONS_GREEN_RAMP};
TextColourTable optionsTealRamp = {OPTIONS_TEAL_RAMP};
TextColourTable slotCyanRamp = {SLOT_CYAN_RAMP};
// A single colour rather than a table, so it is registered separately with a count of 1 and reset
// by assignment.
uint16_t slotMarkColour = storedMarkColour;
TextColourTable filmWhiteRamp = {FILM_WHITE_RAMP};
TextColourTable filmRedRamp = {FILM_RED_RAMP};
TextColourTable filmCyanRamp = {FILM_CYAN_RAMP};
TextColourTable filmOrangeRamp = {FILM_ORANGE_RAMP};
TextColourTable filmAmberRamp = {FILM_AMBER_RAMP};
TextColourTable filmRedOrangeRamp = {FILM_RED_ORANGE_RAMP};
TextColourTable filmVioletRamp = {FILM_VIOLET_RAMP};
TextColourTable filmGreenRamp = {FILM_GREEN_RAMP};
TextColourTable filmLavenderRamp = {FILM_LAVENDER_RAMP};
TextColourTable filmYellowRamp = {FILM_YELLOW_RAMP};
TextColourTable filmSeaGreenRamp = {FILM_SEA_GREEN_RAMP};

namespace {

// Pairs each live table with a const copy built from the same macro. The order and count here are
// exactly what RegisterStoredRamps and RestoreStoredRamps are given, and slotMarkColour has no
// entry.
const StoredTextRamp storedRamps[] = {
    {extrasOrangeRamp, {EXTRAS_ORANGE_RAMP}},
    {extrasRedRamp, {EXTRAS_RED_RAMP}},
    {optionsGreenRamp, {OPTIONS_GREEN_RAMP}},
    {optionsTealRamp, {OPTIONS_TEAL_RAMP}},
    {slotCyanRamp, {SLOT_CYAN_RAMP}},
    {filmWhiteRamp, {FILM_WHITE_RAMP}},
    {filmRedRamp, {FILM_RED_RAMP}},
    {filmCyanRamp, {FILM_CYAN_RAMP}},
    {filmOrangeRamp, {FILM_ORANGE_RAMP}},
    {filmAmberRamp, {FILM_AMBER_RAMP}},
    {filmRedOrangeRamp, {FILM_RED_ORANGE_RAMP}},
    {filmVioletRamp, {FILM_VIOLET_RAMP}},
    {filmGreenRamp, {FILM_GREEN_RAMP}},
    {filmLavenderRamp, {FILM_LAVENDER_RAMP}},
    {filmYellowRamp, {FILM_YELLOW_RAMP}},
    {filmSeaGreenRamp, {FILM_SEA_GREEN_RAMP}},
};

}  // namespace

void RegisterScreenRamps() {
    // std::size gives the entry count, 16 here, so adding a pair to storedRamps needs no other
    // change.
    RegisterStoredRamps(storedRamps, std::size(storedRamps));
    // The mark colour is passed by address as a table of one entry.
    RegisterColourTable(&slotMarkColour, 1);
}

void ResetScreenRamps() {
    RestoreStoredRamps(storedRamps, std::size(storedRamps));
    // The mark colour is not in storedRamps, so RestoreStoredRamps cannot reach it; it is reset
    // from storedMarkColour here.
    slotMarkColour = storedMarkColour;
}
