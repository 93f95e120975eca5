// The save engine's wiring: its hooks reach the syncs of the runtime and the gadgets,
// the colony characters and the disc and film requests; the shell's save and start-up
// hooks reach the save engine, and its request and thumbnail words are the save engine's.
#pragma once

void InstallSaveEngine();
