// The calls from the engine and the runtime up into the layers above, filled once at
// start-up: by main() before WinMain, and by the scene test harness before it starts the
// game in a test. Chapters register their scenes here too.
#pragma once

// Fills the hook tables with what the upper layers offer (the shell's table is first put back
// to its defaults).
void InstallGameHooks();
