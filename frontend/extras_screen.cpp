/*
 * Runs the extras screen. On entry, extrasList is filled from extrasListMask. Each frame then
 * draws the list, the three settings, the background, the page buttons and the subtitle switch.
 * Clicking a title starts its cutscene through PlayCutscene and cuts the frame short, while the
 * other controls flip settings globals in place.
 */
#include "frontend/extras_screen.h"

#include <algorithm>
#include <cstring>

#include "engine/cutscene_settings.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/game_clock.h"
#include "engine/sound.h"
#include "frontend/front_end_steps.h"
#include "frontend/main_menu_words.h"
#include "frontend/screen_background.h"
#include "frontend/screen_ramps.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "state/save_request.h"
#include "state/settings.h"

// The row index is what the mask uses: row i (1 to 18) needs bit i - 1, and row 0 is always
// listed. With 0x20C41, bits 0, 6, 10, 11 and 17 select rows 1, 7, 11, 12 and 18.
const CutsceneTitle cutsceneTitleTable[cutsceneTitleCount] = {
    {"TRAILER", 15},
    {"INTRODUCTION", 1},
    {"ACQUIRE TECHNOVIRUS", 2},
    {"ACTIVATE BIOCONTAINER", 12},
    {"MOON TO MARS", 4},
    {"FLASHBACK", 16},
    {"CYDONIA VENTS", 8},
    {"SCOUT CONTACT", 17},
    {"CONTROLLER RAID", 5},
    {"DECOMPRESSION", 9},
    {"IMPLANTING PR. JOHN", 7},
    {"IMPLANTING THE GREY", 18},
    {"ABOARD DRACO SHIP", 19},
    {"KILL REPTOID WITH GRAVITY", 20},
    {"HANGAR ELEVATOR", 21},
    {"ARRIVAL ON HOLY MOUNTAIN", 22},
    {"LONG WAY DOWN", 23},
    {"TELEPORT", 24},
    {"END SEQUENCE", 25},
};

uint8_t extrasList[extrasListSize];

namespace {

constexpr int32_t textFont = 207;
// Page buttons 15 (the options screen) and 16 (the main menu).
const PageScreen extrasPage{extrasPanelFrame,
                            extrasPanelStep,
                            extrasPanelTime,
                            extrasExit,
                            extrasPageHover,
                            extrasExitFadeStart,
                            extrasButtonSprite,
                            extrasPanelSprite,
                            26,
                            16,
                            6,
                            {{4, 14, 18, 18}, {1, 19, 21, 11}}};

// The list's and the settings' click: restarted from its start.
void ClickSound() {
    nextSoundRewind = 1;
    PlaySoundEffect(optionClickSound, 0, 0, 0, 0);
}

// Step 2: the films. True when a title was clicked: the frame ends there.
bool FilmList() {
    // Clamped so that a negative or too large extrasListCount never reads outside extrasList.
    const int32_t count = std::clamp(extrasListCount, 0, extrasListSize);
    for (int32_t k = 0; k < count; k++) {
        if (extrasList[k] >= cutsceneTitleCount) continue;
        const CutsceneTitle& film = cutsceneTitleTable[extrasList[k]];
        // Rows are 21 pixels apart from y = 40. The hover band y - 2 to y + 18 is also 21 rows, so
        // row 0 covers 38 to 58 and row 1 starts at 59, with no overlap.
        const int32_t y = 40 + 21 * k;
        const bool hovered =
            cursorX >= 30 && cursorX <= 359 && cursorY >= y - 2 && cursorY <= y + 18;
        AddText(9901, 30, y, film.title, textFont, hovered ? extrasRedRamp : extrasOrangeRamp);
        if (hovered && leftClick) {
            // The click is cleared before the film starts so it is not read again.
            leftClick = 0;
            ClickSound();
            PlayCutscene(film.cutscene);
            // ExtrasScreen returns at once, so the settings, background, page buttons and subtitle
            // switch are skipped this frame.
            return true;
        }
    }
    return false;
}

// One setting of step 3: its text at (454, textY), its hot rows from `top`, 20 high.
bool Setting(int32_t top, int32_t textY, const char* text, int32_t hotspot) {
    // There is only a left edge: any x from 454 rightwards counts. The bands 210-229, 250-269 and
    // 280-299 do not overlap.
    const bool hovered = cursorX >= 454 && cursorY >= top && cursorY <= top + 19;
    AddText(32, 454, textY, text, textFont, hovered ? extrasRedRamp : extrasOrangeRamp);
    if (!hovered) return false;
    // Set on hover alone. Hotspots 91 to 93 survive the filter in SubtitleSwitch, which clears
    // only values below 15 and 18 to 20.
    cursorHotspot = hotspot;
    if (!leftClick) return false;
    leftClick = 0;
    ClickSound();
    return true;
}

const char* ColourText() {
    // Any nonzero aviColors reads as true colour, though the toggle in Settings writes only 0 or
    // 2.
    if (aviColors != 0) return "PLAY IN TRUE COLOR";
    return pixelFormat555 ? "PLAY IN 32K COLORS" : "PLAY IN 64K COLORS";
}

// Step 3: video only, the start with the menu, the films' colours.
void Settings() {
    if (Setting(210, 212, playVideoOnly ? "PLAY VIDEO ONLY" : "PLAY VIDEO+AUDIO", 91))
        playVideoOnly = playVideoOnly == 0 ? 1 : 0;
    if (Setting(250, 252, startWithMenu ? "START WITH MENU" : "START WITH TRAILER", 92))
        startWithMenu = startWithMenu == 0 ? 1 : 0;
    if (Setting(280, 282, ColourText(), 93)) aviColors = aviColors == 0 ? 2 : 0;
}

// Step 10: the subtitles switch, hotspot 17; the map's other zones are no buttons.
void SubtitleSwitch() {
    const int32_t frame = aviSubtitlesOn ? 7 : 9;
    AddSprite(30, subtitleIndicatorSprite, frame, 0, 0);
    if (cursorHotspot < 15 || (cursorHotspot >= 18 && cursorHotspot <= 20)) cursorHotspot = 0;
    if (cursorHotspot != 17) return;
    AddSprite(31, subtitleButtonSprite, frame, 0, 0);
    if (!leftClick) return;
    leftClick = 0;
    ClickSound();
    settingsChangedMask |= 0x10;
    aviSubtitlesOn = aviSubtitlesOn == 0 ? 1 : 0;
}

}  // namespace

// Rebuilds the list on each entry: the trailer first, then each title whose bit is set, in table
// order. With the current mask the list holds 6 indexes: 0, 1, 7, 11, 12 and 18.
void EnterExtrasScreen(int32_t) {
    std::memset(extrasList, 0, sizeof extrasList);
    int32_t count = 0;
    extrasList[count++] = 0;
    for (int32_t i = 1; i < cutsceneTitleCount; i++)
        if (extrasListMask & (1 << (i - 1))) extrasList[count++] = static_cast<uint8_t>(i);
    extrasListCount = count;
    extrasPanelFrame = 9;
    extrasPanelTime = GameTimeAdd(gameClock, 0x1111);
    extrasPanelStep = -1;
    PlaySoundEffect(screenOpenSound, 0, 0, 0, 0);
}

int32_t ExtrasScreen() {
    AddText(30, 30, 10, "CUTSCENES PLAYED SO FAR:", textFont, extrasOrangeRamp);
    if (FilmList()) return 0;
    Settings();
    // Starts theme 1 only while no theme plays, so a running theme is left alone.
    if (musicTheme == 0) SetMusicTheme(1);
    RunScreenBackground(extrasTints, true);
    PageButtons(extrasPage);
    ClosePanel(extrasPage);
    SubtitleSwitch();
    return 0;
}

void ResetExtrasScreen() {
    std::memset(extrasList, 0, sizeof extrasList);
}
