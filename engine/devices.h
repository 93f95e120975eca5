// The display and sound devices: the 640x480 16-bit screen with its back buffer and two
// offscreen surfaces for stretched sprites, the sound device with its primary buffer and the
// 4-second music buffer. Released whenever the game goes to the background and created again
// when it comes back.
#pragma once
#include <cstdint>

struct PlatSurface;
struct PlatSoundBuffer;

constexpr uint32_t musicBufferBytes = 352800;  // 4 s of 22050 Hz 16-bit stereo

extern PlatSurface* primarySurface;
extern PlatSurface* backBuffer;           // 640x480, in memory
extern PlatSurface* smallStretchSurface;  // 95x168
extern PlatSurface* largeStretchSurface;  // 200x200
extern PlatSoundBuffer* primarySoundBuffer;
extern PlatSoundBuffer* musicBuffer;

extern int32_t soundAvailable;     // 1 once the primary sound buffer plays
extern int32_t cutsceneColorMode;  // display mode of a film; 0 = the game's own
extern int32_t dxInitCount;        // InitDirectX calls in this run

// 0 failure (everything released), 1 ready (with or without sound), 2 ready without sound
// because another program holds the sound device and the player chose to hear it.
int32_t InitDirectX();

// Releases everything; safe with some or all objects missing. The sound thread is paused
// first (under the sound lock), so no service pass touches a released buffer.
void ShutdownDirectX();
