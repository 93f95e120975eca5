/*
 * Runs scene 4 once a frame: the menu's background animations in the options tints, the key
 * legend, the three game settings, the page buttons and the closing panel through the shared
 * PageScreen steps, then the volume sliders. Each setting row finds its hover colour first, draws
 * its text, and only then flips on a click, so a change shows from the next frame. Sliders come
 * last: they read the cursorHotspot left by the earlier steps, and while the left button is held
 * over hotspots 1-3 they set that volume from the cursor's x and mark settingsChangedMask.
 */
#include "frontend/options_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/cutscene_settings.h"
#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "frontend/extras_screen_words.h"
#include "frontend/front_end_steps.h"
#include "frontend/main_menu_words.h"
#include "frontend/screen_background.h"
#include "frontend/screen_ramps.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "state/save_request.h"
#include "state/settings.h"

namespace {

// Every text on this screen uses this font and depth.
constexpr int32_t textFont = 207, textDepth = 52;
// Page buttons 15 (the extras screen) and 16 (the main menu).
const PageScreen optionsPage{optionsPanelFrame,
                             optionsPanelStep,
                             optionsPanelTime,
                             optionsExit,
                             optionsPageHover,
                             optionsExitFadeStart,
                             optionsButtonSprite,
                             optionsPanelSprite,
                             14,
                             18,
                             18,
                             {{3, 26, 16, 6}, {1, 19, 21, 11}}};

// One legend entry, drawn at a fixed position each frame.
struct LegendText {
    int32_t x, y;
    const char* text;
    bool key;  // a key name (green), else a volume name (teal)
};
// Three rows, at y 87, 108 and 129, each with a volume name between the two keys that turn that
// volume down and up.
constexpr LegendText legend[] = {
    {290, 87, "DEL", true},   {330, 87, "MUSIC", false},  {390, 87, "INS", true},
    {290, 108, "END", true},  {330, 108, "SOUND", false}, {390, 108, "HOME", true},
    {290, 129, "PGDN", true}, {345, 129, "AVIS", false},  {390, 129, "PGUP", true},
};

// Step 5: one setting's hot rows from `top` to `bottom`; its texts red while hovered.
// True on a click there (used up, the click sounded).
bool SettingClicked(int32_t top, int32_t bottom, int32_t hotspot, const uint16_t** ramp) {
    // Both bounds are inclusive and only x counts from 440, so the hot area reaches the screen's
    // right edge. The ramp is set even when nothing is hovered, so the caller always has a colour
    // to draw with.
    const bool hovered = cursorX >= 440 && cursorY >= top && cursorY <= bottom;
    *ramp = hovered ? extrasRedRamp : optionsTealRamp;
    if (!hovered) return false;
    cursorHotspot = hotspot;
    if (!leftClick) return false;
    // The click is used up here, so no later step in the same frame acts on it.
    leftClick = 0;
    nextSoundRewind = 1;
    PlaySoundEffect(optionClickSound, 0, 0, 0, 0);
    return true;
}

void Flip(int32_t& setting) {
    // 0 becomes 1 and any other value becomes 0, so a stray value such as 2 is turned off by one
    // click.
    setting = setting == 0 ? 1 : 0;
}

void Settings() {
    const uint16_t* ramp = nullptr;
    const bool footstepsClicked = SettingClicked(200, 219, 51, &ramp);
    AddText(textDepth, 440, 202, footsteps ? "FOOTSTEPS ARE ON" : "FOOTSTEPS ARE OFF", textFont,
            ramp);
    // The flip comes after the text, so this frame still shows the old state.
    if (footstepsClicked) Flip(footsteps);
    const bool walkerClicked = SettingClicked(220, 239, 52, &ramp);
    AddText(textDepth, 440, 222, walkerDumb == 1 ? "WALKER IS RESTLESS" : "WALKER STANDS STILL",
            textFont, ramp);
    if (walkerClicked) Flip(walkerDumb);
    // Rows 260-299 cover both lines of this setting, at y 262 and 282.
    const bool iconClicked = SettingClicked(260, 299, 53, &ramp);
    AddText(textDepth, 390, 262, "TAB", textFont, optionsGreenRamp);
    AddText(textDepth, 440, 262, "INVENTORY ICON &", textFont, ramp);
    AddText(textDepth, 440, 282, showStatusAndIcon ? "STATUS LINE VISIBLE" : "STATUS LINE HIDDEN",
            textFont, ramp);
    if (iconClicked) Flip(showStatusAndIcon);
}

// Steps 9 and 10: the three sliders; the one under the held button follows the mouse.
void Sliders() {
    int32_t* volumes[3] = {&musicVolume, &soundVolume, &aviVolume};
    // Frames 0-2 are the slider backgrounds, and frames 3-5 (below) are their bars at one depth
    // higher.
    for (int32_t i = 0; i < 3; i++) AddSprite(50, volumeSliderSprite, i, 0, 0);
    for (int32_t i = 0; i < 3; i++) {
        const int32_t w = VolumeBarWidth(*volumes[i]);
        // The bar is skipped when its width is 0, for example at -10000, where 188 x 2^-10 is
        // about 0.18.
        if (w > 0) AddScaledSprite(51, volumeSliderSprite, 3 + i, 0, 0, w, 4999);
    }
    // Hotspots 1-3 are the music, sound and film sliders, in the order of `volumes`.
    if (cursorHotspot < 1 || cursorHotspot > 3 || !leftButtonHeld) return;
    *volumes[cursorHotspot - 1] = VolumeAtSliderX(cursorX);
    // Music sets bit 2, sound bit 4 and film bit 8.
    settingsChangedMask |= 2 << (cursorHotspot - 1);
}

}  // namespace

int32_t VolumeBarWidth(int32_t volume) {
    volume = std::clamp(volume, -10000, 0);
    // The fraction is dropped: 0 gives 188, -1000 gives 94, and -2000 gives 47.
    return static_cast<int32_t>(188.0 * std::exp2(volume / 1000.0));
}

int32_t VolumeAtSliderX(int32_t x) {
    if (x <= 439) return -10000;
    // The cast rounds toward zero. Examples: x 533 gives log2(94/188) = -1, so -1000; x 627 gives
    // 0.
    const auto volume = static_cast<int32_t>(1000.0 * std::log2((x - 439) / 188.0));
    // Values of -99 to 0 snap to full volume, and so does any x past 627, where the log is
    // positive.
    if (volume > -100) return 0;
    // Near the left end, for example at x 450 (log2(11/188) is about -4.1), the slider gives
    // silence instead of a faint volume.
    if (volume <= -4000) return -10000;
    return volume;
}

void EnterOptionsScreen(int32_t) {
    // The panel starts at frame 9 with step -1, and its first step is due 0x1111 after entry.
    optionsPanelFrame = 9;
    optionsPanelTime = GameTimeAdd(gameClock, 0x1111);
    optionsPanelStep = -1;
    PlaySoundEffect(screenOpenSound, 0, 0, 0, 0);
}

int32_t OptionsScreen() {
    // With no music playing, theme 1 starts.
    if (musicTheme == 0) SetMusicTheme(1);
    RunScreenBackground(optionsTints, false);
    AddSprite(37, optionsAnimSprite, optionsAnim, 0, 0);
    // Hotspots 6, 7 and 300 count as no hotspot on this screen.
    if (cursorHotspot == 6 || cursorHotspot == 7 || cursorHotspot == 300) cursorHotspot = 0;
    for (const LegendText& t : legend)
        AddText(textDepth, t.x, t.y, t.text, textFont, t.key ? optionsGreenRamp : optionsTealRamp);
    // Settings runs before PageButtons and ClosePanel, so a setting's click is taken before
    // theirs.
    Settings();
    PageButtons(optionsPage);
    ClosePanel(optionsPage);
    // The sliders are drawn after the panels and change the volume only after every other step has
    // read the cursor.
    Sliders();
    return 0;
}
