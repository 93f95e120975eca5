// The sound service: one pass runs the effect-channel pass, the music volume, gradual
// changes and fades, switches and queues pieces and keeps the music buffer fed. It runs on
// the sound thread and at every resource fetch; a pass that finds the sound lock held by the
// other thread is skipped.
#pragma once
#include <cstdint>

extern int32_t soundServiceOff;  // 1 while a film owns the music buffer; set under the sound lock

void RunSoundService();

// Points the resource manager's hook at the service, so resource loads keep the music
// flowing. Called once at start-up (and by tests).
void InstallSoundHooks();
