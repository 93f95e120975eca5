// Shared by the SDL backend's own files only.
#pragma once
#include <cstdint>

struct PlatSurface;

// The game's virtual-key code of an SDL key code; 0 when the game has none.
uint32_t PlatSdlVirtualKey(int32_t keycode);

// The window: made hidden at start, shown with the first picture.
bool PlatSdlOpenWindow();
void PlatSdlCloseWindow();
void PlatSdlPresent(const PlatSurface* primary);
// Where the 640x480 picture lies in a window of the given size: scaled as
// large as fits with its aspect ratio kept, centred.
void PlatSdlPictureRect(int32_t windowW, int32_t windowH, int32_t* x, int32_t* y, int32_t* w,
                        int32_t* h);
// A window position to a game pixel (clamped to 0..639, 0..479).
void PlatSdlMapMouse(int32_t windowW, int32_t windowH, int32_t windowX, int32_t windowY,
                     int32_t* gameX, int32_t* gameY);
// Brings the window to the front (another copy of the game asked for it).
void PlatSdlRaiseWindow();
