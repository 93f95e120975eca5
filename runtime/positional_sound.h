// Sounds placed by where they happen on screen: louder low on the screen, panned
// by column; and the footsteps of walking figures.
#pragma once
#include <cstdint>

struct ActorRecord;

constexpr int32_t footstepSoundCount = 5;  // footstepSoundBase and the four after it

extern int32_t lastFootstepSound;  // 0-4: the footstep played last
extern int32_t lastFootstepTime;   // gameClock at the last footstep

// 0 below row 350, -1000 above row 250, a line between (-545 at row 300).
int32_t VolumeFromScreenY(int32_t y);
// -10000 left of column 40 and 10000 from column 600; the outer 40 columns on each
// side swing to -3000 and 3000, the middle pans gently between them.
int32_t PanFromScreenX(int32_t x);

// One of the five footstep sounds, at the actor's feet, when its walk-cycle frame
// is a footfall (38 or 53): not with the Footsteps setting off, not in scenes 113
// and 114, and at most one per clock value; never the same sound twice in a row.
void PlayFootstep(const ActorRecord& actor);
