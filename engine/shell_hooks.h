// The calls the shell makes into the layers above it (scene runner, story
// state, save engine). The upper layers fill the table once at
// start-up (app/main.cpp); every entry has a harmless default, so the shell
// runs and tests alone.
#pragma once
#include <cstdint>

struct ShellHooks {
    // Start-up and shut-down.
    int32_t (*initGame)();               // story state reset, scene runner cleared
    void (*convertColourTablesTo555)();  // on a 5-5-5 display, once
    void (*initGameState)();             // start-up game state, run by InitResource
    int32_t (*shutdownGame)();           // writes the settings file
    // One game frame into the locked back buffer: 1 show it, 0 nothing, < 0 error.
    int32_t (*runScene)();
    // Carries out saveLoadRequest; returns the line key to say.
    int32_t (*saveGame)();
    // Requests a cutscene by number (demo list entries above 10000).
    void (*playCutscene)(int32_t number);
    // Keys: Tab's tick sound, and N (a new music theme; 1002 with Shift held).
    void (*playTickSound)();
    void (*newMusicTheme)(int32_t withShift);
    // A demo's recording or playback starts (demo time turns on): the game's draws, and the
    // unsaved words they depend on (the music's, the last footstep), start again from their
    // program-start state, so a replay meets the draws its recording met.
    void (*demoTimeStarts)();

    // Words of the save engine: the pending save-load request (0 none, 1 load,
    // 2 save) and the thumbnail buffer a save carries (96 x 72 pixels).
    int32_t* saveLoadRequest;
    uint8_t* saveThumbnail;
};

extern ShellHooks shellHooks;

// Puts every hook back to its default.
void ResetShellHooks();

// The default frame while no scene runner is linked: a black screen with a
// small test pattern (a square at the cursor, one mark per click and per typed
// character); Esc asks to quit.
int32_t DefaultRunScene();
extern int32_t defaultSceneClicks;  // left clicks the default frame has seen
extern int32_t defaultSceneChars;   // characters it has seen
