// THEQUIL: the game program's entry point. Starts the platform, fills the
// engine's hooks with what the upper layers offer so far, and hands over to
// WinMain with the command tail.
//
// Exit status: 0 after a normal run; 1 when the run ended on a fatal error;
// 2 when start-up stopped early (another copy runs, no window, no devices,
// registry check), the back buffer could not be locked, or the platform could
// not start.
#include <string>

#include "engine/cutscene.h"
#include "engine/fatal_error.h"
#include "engine/figure.h"
#include "engine/font_text.h"
#include "engine/main_loop.h"
#include "engine/resource.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "engine/winmain.h"
#include "platform/backend.h"
#include "runtime/colour_tables.h"
#include "runtime/disc.h"
#include "runtime/font_metrics.h"
#include "runtime/music_themes.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "state/save_buffer.h"
#include "state/save_request.h"
#include "state/settings_file.h"

int main(int argc, char** argv) {
    if (!PlatInit(argc, argv)) return 2;
    ResetShellHooks();
    shellHooks.saveLoadRequest = &saveLoadRequest;
    shellHooks.saveThumbnail = reinterpret_cast<uint8_t*>(&saveBuffer.thumbnail);
    InstallSoundHooks();
    cutsceneHooks.noDiscMode = [] { return noDiscMode; };
    cutsceneHooks.setSequenceActive = [](int32_t on) { sequenceActive = on; };
    textHooks.getFontMetric = GetFontMetric;
    RegisterTextColourTables();
    runtimeHooks.writeSettings = WriteSettings;
    figureHooks.sceneFigureColourTable = [] { return figureColourTable; };
    shellHooks.newMusicTheme = NewMusicTheme;

    // The scene runtime. runScene stays on the shell's placeholder frame until the
    // game has a first scene to enter.
    shellHooks.initGame = InitGame;
    shellHooks.shutdownGame = ShutdownGame;
    shellHooks.convertColourTablesTo555 = ConvertColourTablesTo555;
    shellHooks.playCutscene = PlayCutscene;
    resourceHooks.getFilePathPrefix = GetFilePathPrefix;
    cutsceneHooks.getCutscenePathPrefix = GetCutscenePathPrefix;
    figureHooks.currentScene = [] { return currentScene; };
    RegisterScreenEffectColours();

    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    int32_t result = WinMain(tail.c_str());
    PlatShutdown();
    // The back buffer's loss returns the last message's parameter, which may be 1.
    if (result != 1 || endedAtOnce) return 2;
    return closingAfterError ? 1 : 0;
}
