// The sound service: one pass runs the effect-channel pass, the music volume, gradual
// changes and fades, switches and queues pieces and keeps the music buffer fed. It runs on
// the sound thread and at every resource fetch (in demo time once a frame instead); a pass
// that finds the sound lock held by the other thread is skipped.
#pragma once
#include <cstdint>

extern int32_t soundServiceOff;  // 1 while a film owns the music buffer; set under the sound lock

void RunSoundService();

// Demo time (soundDemoTime): the service's pass once a frame on the game's thread, on the game's
// tick count, at a fixed point of the frame, so that what scripts read of the music changes at
// the same frames in a recording and its replay, however the host's passes and audio run. The
// sound thread and the resource fetches then only keep the device's ramps going.
void RunDemoSoundPass();

// Into demo time or out of it (under the sound lock). Going in, the music starts again from
// nothing (the next piece the themes ask for) and every sound counts as not heard; going out,
// the music's times go on from the host's clock.
void SetSoundDemoTime(bool on);

// Points the resource manager's hook at the service, so resource loads keep the music
// flowing. Called once at start-up (and by tests).
void InstallSoundHooks();
