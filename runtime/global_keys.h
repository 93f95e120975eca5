// The keys and screen corners that work the same everywhere, as steps of the
// game tick: S and L lead to the load/save screen (L keeps a checkpoint), Esc
// saves the game into slot 0 and goes to the main menu, the line of the last
// save, the quick-save corner (upper right), the volume keys, the quick-load
// corner (upper left; on the main menu it continues a checkpoint) and demo
// recording (F5 there with /enablerecorddemo). The input handler only records
// the keys; these steps act on them once a frame.
#pragma once
#include <cstdint>

#define STORY_WORDS_FILE "runtime/global_keys.words"
#include "state/declare_story_words.h"

// The two corners' hotspots.
constexpr int32_t quickSaveHotspot = 191;
constexpr int32_t quickLoadHotspot = 192;

// System lines of the keys and corners (the save engine's results, "Game saved"
// 0x100302, 0x100307 after a load and 0x100308 for an existing slot, are its own).
enum : int32_t {
    quickSavePromptLine = 0x100301,
    invalidSaveSlotLine = 0x100303,
    saveDisabledLine = 0x100304,
    quickLoadPromptLine = 0x100305,
    gameLoadingLine = 0x100306,
    invalidLoadSlotLine = 0x10030A,
};

// The corners' prompts, renewed every frame the cursor is in a corner; the tick
// draws them as the texts of their lines.
constexpr int32_t promptSize = 64;
extern char quickSavePrompt[promptSize];
extern char quickLoadPrompt[promptSize];

// No drag, a game scene, the player not busy, no sequence, no save or load
// pending, no conversation unless the player stands, no item flying back.
bool SaveConditionHolds();

// Tick steps 19 and 20: S, L, Esc and the last save's line. True when the tick
// ends here (Esc in the main menu, the set-up screen or the cutscene screen).
bool RunKeys();
// Tick step 21: the quick-save corner, the volume steps, the quick-load corner
// with demo recording, then slotEntryFresh.
void RunQuickCorners();

// A +500 or -500 step of the music volume: 0 .. -3500 in steps of 500, then
// silent (-10000); up from silent to -4000. Clears the request.
void StepMusicVolume(int32_t& volume, int32_t& request);
// The same for the effects and the films, which never go below -3000.
void StepLimitedVolume(int32_t& volume, int32_t& request);

// The prompts emptied (tests).
void ResetGlobalKeys();
