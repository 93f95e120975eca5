// Scene 4, the options screen: sliders for the music, sound and film volumes, three game
// settings, the keys' legend, and page buttons to the extras screen and the main menu,
// with the main menu's background animations going on behind its panel.
#pragma once
#include <cstdint>

#include "frontend/options_screen_words.h"

// The volume curve: a bar of 188 x 2^(volume / 1000) pixels (0 dB 188, -10 dB 94), the
// fraction dropped; silence draws none.
int32_t VolumeBarWidth(int32_t volume);
// The volume a slider takes at mouse x: 1000 x log2((x - 439) / 188) rounded to zero
// (x 627 is 0 dB), -10000 at x 439 or less; above -100 it is 0, -4000 or less silence.
int32_t VolumeAtSliderX(int32_t x);

// The enter case of scene 4.
void EnterOptionsScreen(int32_t scene);
// The scene script of scene 4. 0.
int32_t OptionsScreen();
