// THEQUIL: the game program's entry point. Starts the platform, fills the
// engine's hooks with what the upper layers offer so far (app/game_setup.cpp),
// and hands over to WinMain with the command tail.
//
// Exit status: 0 after a normal run (a fresh install's closing message, which leaves through
// the fatal-error routine, included); 1 when the run ended on a fatal error or no display
// answers (and QUIL_BACKEND does not ask for headless); 2 when start-up stopped early (another copy
// runs, no window, no devices, registry check), the back buffer could not be locked, or the
// platform could not start.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/game_setup.h"
#include "engine/fatal_error.h"
#include "engine/main_loop.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "frontend/setup_screen.h"
#include "platform/backend.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    switch (PlatInit(argc, argv)) {
        case psStarted:
            break;
        case psNoDisplay:
            return 1;
        case psFailed:
            return 2;
    }
    InstallGameHooks();

    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    int32_t result = WinMain(tail.c_str());
    // The resource directory's error stays the game's own; this says where data come from.
    if (closingAfterError && !setupMode && !PlatFileExists("RESDIR.DAT")) {
        std::fputs(
            "thequil: no game data in this folder (no RESDIR.DAT); run.sh, started in a folder "
            "without game data, generates a placeholder data set and plays on it\n",
            stderr);
    }
    PlatShutdown();
    // The back buffer's loss returns the last message's parameter, which may be 1.
    if (result != 1 || endedAtOnce) return 2;
    const bool installed = std::strcmp(errorText, setupInstalledMessage) == 0;
    return closingAfterError && !installed ? 1 : 0;
}
