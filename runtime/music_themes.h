// Music themes: the one call by which scenes, scripts and screens ask for music.
#pragma once
#include <cstdint>

// Requests a theme (0: silence). A stand-in that does nothing until the theme
// sequencer is built.
void SetMusicTheme(int32_t theme);
