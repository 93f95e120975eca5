/*
 * Supplies the default shell hooks, which shellHooks starts as and ResetShellHooks restores, so
 * the shell runs with no game attached. Init and shutdown report success, saving reports nothing
 * done, and cutscenes and music themes are ignored. DefaultRunScene draws a test pattern on the
 * 640x480 back buffer: Escape becomes a quit request, and left clicks and typed characters are
 * counted and shown as rows of squares, with a square at the cursor.
 */
#include "engine/shell_hooks.h"

#include <cstring>

#include "engine/draw_state.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/thumbnail.h"
#include "engine/window_proc.h"

int32_t defaultSceneClicks;
int32_t defaultSceneChars;

namespace {

constexpr int kPatternWidth = 640;  // the back buffer: 640 x 480, 640 pixels a row
constexpr int kPatternHeight = 480;
int32_t defaultSaveLoadRequest;
uint8_t defaultThumbnail[kThumbnailBytes];

int32_t NoInitGame() {
    return 1;
}
void Nothing() {}
int32_t NoSaveGame() {
    return 0;
}
void NoCutscene(int32_t) {}
void NoThemeKey(int32_t) {}

// Clips each pixel, so a square partly off screen draws only its visible part.
void FillRect(int x, int y, int w, int h, uint16_t colour) {
    if (!screenPixels) return;
    for (int row = y; row < y + h; ++row) {
        if (row < 0 || row >= kPatternHeight) continue;
        for (int col = x; col < x + w; ++col) {
            if (col < 0 || col >= kPatternWidth) continue;
            screenPixels[row * kPatternWidth + col] = colour;
        }
    }
}

}  // namespace

int32_t DefaultRunScene() {
    UpdateGameClock();
    if (escapePressed) {
        escapePressed = 0;
        quitRequest = 1;
    }
    if (rawLeftClick) {
        rawLeftClick = 0;
        ++defaultSceneClicks;
    }
    // typedChar is not cleared here, so it counts on every call while it stays set.
    if (typedChar) ++defaultSceneChars;
    if (!screenPixels) return 1;
    // Two bytes a pixel.
    std::memset(screenPixels, 0, kPatternWidth * kPatternHeight * 2);
    const uint16_t white = 0xFFFF, green = 0x07E0, red = 0xF800;
    // At most 40 squares, 12 pixels apart from x = 8: the 40th starts at 8 + 39 * 12 = 476.
    for (int i = 0; i < defaultSceneClicks && i < 40; ++i) FillRect(8 + i * 12, 8, 8, 8, green);
    for (int i = 0; i < defaultSceneChars && i < 40; ++i) FillRect(8 + i * 12, 24, 8, 8, red);
    // A 7 x 7 square centred on the cursor.
    FillRect(cursorX - 3, cursorY - 3, 7, 7, white);
    return 1;
}

namespace {

constexpr ShellHooks defaultHooks{
    .initGame = NoInitGame,
    .convertColourTablesTo555 = Nothing,
    .initGameState = Nothing,
    .shutdownGame = NoInitGame,
    .runScene = DefaultRunScene,
    .saveGame = NoSaveGame,
    .playCutscene = NoCutscene,
    .playTickSound = Nothing,
    .newMusicTheme = NoThemeKey,
    .demoTimeStarts = Nothing,
    .saveLoadRequest = &defaultSaveLoadRequest,
    .saveThumbnail = defaultThumbnail,
};

}  // namespace

ShellHooks shellHooks = defaultHooks;

// Counters and the save/load request are cleared too, so the defaults start afresh.
void ResetShellHooks() {
    defaultSaveLoadRequest = 0;
    defaultSceneClicks = defaultSceneChars = 0;
    shellHooks = defaultHooks;
}
