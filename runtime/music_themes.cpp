#include "runtime/music_themes.h"

void SetMusicTheme(int32_t) {}
