/*
 * Holds the fifteen speaker colour tables, each defined once as a macro and used twice. One use
 * initialises the live table the speakers draw with; the other is the stored copy paired with it
 * in storedRamps. RegisterSpeechColourTables passes the live tables to RegisterStoredRamps, which
 * registers each with RegisterColourTable as 16 entries for the 5-5-5 conversion.
 * ResetSpeechColourTables copies each stored copy back over its live table through
 * RestoreStoredRamps. Registration and reset cover exactly the tables listed in storedRamps.
 */
#include "runtime/speech_colours.h"

#include <iterator>

#include "runtime/text_colours.h"

// One macro per table keeps the live initialiser and its stored copy identical, so a change here
// reaches both. Each list should keep 16 values, the count registered. This list matches
// WHITE_TEXT_RAMP value for value, but the two are separate arrays, registered and restored
// independently.
#define PLAYER_SPEECH_RAMP                                                                  \
    0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC, 0x736E, 0x83F0, 0x9472, 0xA4F4, 0xB576, \
        0xC5F8, 0xD67A, 0xE6FC, 0xF77E, 0xFFFF
// Same values as RED_TEXT_RAMP, yet redSpeechRamp is a table of its own.
#define RED_SPEECH_RAMP                                                                     \
    0x0800, 0x1800, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000, \
        0xC000, 0xD000, 0xE000, 0xF000, 0xF800
#define TEAL_SPEECH_RAMP                                                                    \
    0x0041, 0x08A2, 0x0923, 0x0984, 0x0A06, 0x1267, 0x12E8, 0x1349, 0x1BCB, 0x1C2C, 0x1C8D, \
        0x250E, 0x256F, 0x25F0, 0x2652, 0x2ED3
#define LIME_SPEECH_RAMP                                                                    \
    0x0860, 0x18E1, 0x2981, 0x3221, 0x42C2, 0x5342, 0x63E2, 0x7483, 0x7D03, 0x8DA3, 0x9E44, \
        0xAEE4, 0xB706, 0xBF28, 0xC72B, 0xCF4D
// Same values as YELLOW_TEXT_RAMP, in a table of its own.
#define YELLOW_SPEECH_RAMP                                                                  \
    0x0840, 0x18C0, 0x3140, 0x41C0, 0x5220, 0x62A0, 0x7320, 0x83A0, 0x9420, 0xA4A0, 0xB500, \
        0xC580, 0xD600, 0xE660, 0xF700, 0xFF60
#define CRIMSON_SPEECH_RAMP                                                                 \
    0x0800, 0x1821, 0x2821, 0x3842, 0x4042, 0x5063, 0x6063, 0x7083, 0x8084, 0x88A4, 0x98A5, \
        0xA8C5, 0xB8C5, 0xC0E6, 0xD0E6, 0xE107
#define AMBER_SPEECH_RAMP                                                                   \
    0x1020, 0x2040, 0x3880, 0x48A0, 0x58E0, 0x7100, 0x8140, 0x9960, 0xA9A0, 0xC1E0, 0xD200, \
        0xEA40, 0xFA80, 0xFAC1, 0xFB24, 0xFBA6
#define LAVENDER_SPEECH_RAMP                                                                \
    0x0821, 0x1063, 0x18C5, 0x1906, 0x2168, 0x29AA, 0x31EB, 0x3A4D, 0x428F, 0x4AF1, 0x5332, \
        0x5B74, 0x63D5, 0x7436, 0x8497, 0x94F8
#define ORANGE_SPEECH_RAMP                                                                  \
    0x0820, 0x1880, 0x30C0, 0x4120, 0x5160, 0x61C0, 0x7200, 0x8260, 0x92C0, 0xA300, 0xB360, \
        0xC3A0, 0xD400, 0xE440, 0xF4A0, 0xFCE0
#define SKY_SPEECH_RAMP                                                                     \
    0x0001, 0x0065, 0x00A8, 0x010C, 0x016F, 0x01B3, 0x01F6, 0x0259, 0x0ABC, 0x0ADC, 0x0AFC, \
        0x0B1C, 0x0B5C, 0x23BC, 0x3C5C, 0x5CFC
#define VIOLET_SPEECH_RAMP                                                                  \
    0x0801, 0x1843, 0x2865, 0x3087, 0x40A9, 0x50EA, 0x590C, 0x692E, 0x7950, 0x8172, 0x91B4, \
        0xA1D5, 0xA9F7, 0xB258, 0xBAB9, 0xC33A
#define GOLD_SPEECH_RAMP                                                                    \
    0x0840, 0x18C0, 0x2940, 0x39A0, 0x4A20, 0x5AA0, 0x6B20, 0x7BA0, 0x8C20, 0x9C80, 0xAD00, \
        0xBD80, 0xCE00, 0xDE80, 0xEF00, 0xFF60
#define CYAN_SPEECH_RAMP                                                                    \
    0x0041, 0x00E4, 0x0166, 0x0208, 0x028A, 0x032D, 0x03AF, 0x0431, 0x04D3, 0x0555, 0x05F8, \
        0x067A, 0x06FC, 0x079E, 0x07FF, 0x1FFF
#define GREEN_SPEECH_RAMP                                                                   \
    0x0040, 0x08C0, 0x0961, 0x11E1, 0x1A61, 0x1AE1, 0x2361, 0x2401, 0x2C82, 0x2D02, 0x3582, \
        0x3602, 0x3E82, 0x3F22, 0x4764, 0x5766
#define PURPLE_SPEECH_RAMP                                                                  \
    0x0801, 0x1004, 0x1806, 0x2828, 0x302B, 0x382D, 0x4030, 0x4852, 0x5854, 0x6056, 0x6859, \
        0x787B, 0x807E, 0x88DE, 0x915F, 0x99FF

// The live tables are not const: RestoreStoredRamps writes into them, and the speakers pass them
// as colour pointers to ShowSpeechSubtitles.
TextColourTable playerSpeechRamp = {PLAYER_SPEECH_RAMP};
TextColourTable redSpeechRamp = {RED_SPEECH_RAMP};
TextColourTable tealSpeechRamp = {TEAL_SPEECH_RAMP};
TextColourTable limeSpeechRamp = {LIME_SPEECH_RAMP};
TextColourTable yellowSpeechRamp = {YELLOW_SPEECH_RAMP};
TextColourTable crimsonSpeechRamp = {CRIMSON_SPEECH_RAMP};
TextColourTable amberSpeechRamp = {AMBER_SPEECH_RAMP};
TextColourTable lavenderSpeechRamp = {LAVENDER_SPEECH_RAMP};
TextColourTable orangeSpeechRamp = {ORANGE_SPEECH_RAMP};
TextColourTable skySpeechRamp = {SKY_SPEECH_RAMP};
TextColourTable violetSpeechRamp = {VIOLET_SPEECH_RAMP};
TextColourTable goldSpeechRamp = {GOLD_SPEECH_RAMP};
TextColourTable cyanSpeechRamp = {CYAN_SPEECH_RAMP};
TextColourTable greenSpeechRamp = {GREEN_SPEECH_RAMP};
TextColourTable purpleSpeechRamp = {PURPLE_SPEECH_RAMP};

namespace {

// Each entry pairs a live table with its own initial values; a table left out here is neither
// registered nor reset. The stored member is a whole TextColourTable, so a reset copies every
// entry.
const StoredTextRamp storedRamps[] = {
    {playerSpeechRamp, {PLAYER_SPEECH_RAMP}}, {redSpeechRamp, {RED_SPEECH_RAMP}},
    {tealSpeechRamp, {TEAL_SPEECH_RAMP}},     {limeSpeechRamp, {LIME_SPEECH_RAMP}},
    {yellowSpeechRamp, {YELLOW_SPEECH_RAMP}}, {crimsonSpeechRamp, {CRIMSON_SPEECH_RAMP}},
    {amberSpeechRamp, {AMBER_SPEECH_RAMP}},   {lavenderSpeechRamp, {LAVENDER_SPEECH_RAMP}},
    {orangeSpeechRamp, {ORANGE_SPEECH_RAMP}}, {skySpeechRamp, {SKY_SPEECH_RAMP}},
    {violetSpeechRamp, {VIOLET_SPEECH_RAMP}}, {goldSpeechRamp, {GOLD_SPEECH_RAMP}},
    {cyanSpeechRamp, {CYAN_SPEECH_RAMP}},     {greenSpeechRamp, {GREEN_SPEECH_RAMP}},
    {purpleSpeechRamp, {PURPLE_SPEECH_RAMP}},
};

}  // namespace

// Each call registers all fifteen tables again; nothing here tracks whether they already were.
void RegisterSpeechColourTables() {
    RegisterStoredRamps(storedRamps, std::size(storedRamps));
}

// Overwrites each live table with its stored values, in storedRamps order, undoing any change made
// to it since start.
void ResetSpeechColourTables() {
    RestoreStoredRamps(storedRamps, std::size(storedRamps));
}
