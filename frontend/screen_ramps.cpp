#include "frontend/screen_ramps.h"

#include <iterator>

#include "runtime/colour_tables.h"
#include "runtime/text_colours.h"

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
constexpr uint16_t storedMarkColour = 0xFF60;

TextColourTable extrasOrangeRamp = {EXTRAS_ORANGE_RAMP};
TextColourTable extrasRedRamp = {EXTRAS_RED_RAMP};
TextColourTable optionsGreenRamp = {OPTIONS_GREEN_RAMP};
TextColourTable optionsTealRamp = {OPTIONS_TEAL_RAMP};
TextColourTable slotCyanRamp = {SLOT_CYAN_RAMP};
uint16_t slotMarkColour = storedMarkColour;

namespace {

const StoredTextRamp storedRamps[] = {
    {extrasOrangeRamp, {EXTRAS_ORANGE_RAMP}}, {extrasRedRamp, {EXTRAS_RED_RAMP}},
    {optionsGreenRamp, {OPTIONS_GREEN_RAMP}}, {optionsTealRamp, {OPTIONS_TEAL_RAMP}},
    {slotCyanRamp, {SLOT_CYAN_RAMP}},
};

}  // namespace

void RegisterScreenRamps() {
    RegisterStoredRamps(storedRamps, std::size(storedRamps));
    RegisterColourTable(&slotMarkColour, 1);
}

void ResetScreenRamps() {
    RestoreStoredRamps(storedRamps, std::size(storedRamps));
    slotMarkColour = storedMarkColour;
}
