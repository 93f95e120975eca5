/*
 * Builds the default hook table that runtimeHooks starts with and ResetRuntimeHooks restores. Its
 * function entries do nothing or return 0, and its word entries point at private words holding
 * new-game values. Most of those words are constant. The nine character words and the two slot
 * indices can be written through their pointers, so ResetRuntimeHooks resets them together with
 * the table.
 */
#include "runtime/runtime_hooks.h"

namespace {

void Nothing() {}
int32_t NoCharacter() {
    return 0;
}
int32_t NoSlotHeaders(int32_t) {
    return 0;
}

int32_t NoConversation(int32_t) {
    return 0;
}

// These words are writable because ColonyCharacterWords holds non-const pointers. NoCharacterWords
// hands out these same nine words for every character, so a write made through one character is
// seen by all of them until ResetRuntimeHooks zeroes them.
int32_t noCharacterWords[9];

ColonyCharacterWords NoCharacterWords(int32_t) {
    int32_t* w = noCharacterWords;
    return {w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8};
}

int32_t NoTalkSpot(int32_t, int32_t, int32_t*, int32_t*) {
    return 0;
}

int32_t NoPose(int32_t, int32_t) {
    return 0;
}

int32_t PoseDirectionToFacing(int32_t direction) {
    constexpr int32_t facings[4] = {9, 10, 3, 7};
    // Out-of-range directions fall back to direction 0. For example, 2 gives 3, while 7 and -1
    // both give 9.
    return facings[direction >= 0 && direction < 4 ? direction : 0];
}

// This one constant word backs every entry whose new-game value is 0.
constexpr int32_t zeroWord = 0;
constexpr int32_t panelTopRow = 355;
constexpr int32_t panelBottomRow = 469;
constexpr int32_t laserFightRunning = 1;
constexpr int32_t tilesNotLaidOut = -2;

// Words the tick writes, private until the load/save screen registers its own.
int32_t defaultLastSlotIndex = 0;
// The value -1 means that no row is selected.
int32_t defaultSelectedSlotIndex = -1;

// Both the conversation id and the hotspot id of an absent character read 0.
constexpr CharacterHotspot noCharacter{&zeroWord, &zeroWord};

constexpr RuntimeHooks defaultHooks{
    .setupChapterTick = Nothing,
    .laserFightTick = Nothing,
    .baseChapterTick = Nothing,
    .ventMazeTick = Nothing,
    .colonyChapterTick = Nothing,
    .implantGunTick = Nothing,
    .shipChapterTick = Nothing,
    .crystalSceneTick = Nothing,
    .findCharacterAtCursor = NoCharacter,
    .updateColonyCharactersB = Nothing,
    .updateColonyCharactersA = Nothing,
    .updateRoamingCharacters = Nothing,
    .resetColonyCharacters = Nothing,
    .runInventoryAndGadgets = Nothing,
    .updateInventoryObjects = Nothing,
    .writeSettings = Nothing,
    .readSlotHeaders = NoSlotHeaders,
    .characterConversationId = NoConversation,
    .colonyCharacter = NoCharacterWords,
    .getCharacterTalkSpot = NoTalkSpot,
    .getCharacterPose = NoPose,
    .poseDirectionToFacing = PoseDirectionToFacing,
    .inventoryPanelTop = &panelTopRow,
    .inventoryPanelBottom = &panelBottomRow,
    .inventoryPanelOffset = &zeroWord,
    .menuPage = &zeroWord,
    .preacherPhase = &zeroWord,
    .activeCharacter = &zeroWord,
    .shipPartnerConversationId = &zeroWord,
    .pagerReturnScene = &zeroWord,
    .wallPassageState = &zeroWord,
    .wallPassageFrame = &zeroWord,
    .scene404CutActor = &zeroWord,
    .scene404CutFrame = &zeroWord,
    .laserFightMode = &laserFightRunning,
    .playerSpeechPlace324 = &zeroWord,
    .playerSpeechPlace314 = &zeroWord,
    .miniGameStates = {&zeroWord, &zeroWord, &zeroWord, &zeroWord, &zeroWord, &zeroWord, &zeroWord,
                       &zeroWord},
    .activeTile = &tilesNotLaidOut,
    .gunCharged = &zeroWord,
    .partnerHotspots = {noCharacter, noCharacter, noCharacter, noCharacter, noCharacter,
                        noCharacter, noCharacter, noCharacter, noCharacter, noCharacter,
                        noCharacter, noCharacter, noCharacter, noCharacter},
    .lastSlotIndex = &defaultLastSlotIndex,
    .selectedSlotIndex = &defaultSelectedSlotIndex,
};

}  // namespace

// The table starts as a copy of the defaults, and app/ or a test then overwrites individual
// entries.
RuntimeHooks runtimeHooks = defaultHooks;

void ResetRuntimeHooks() {
    runtimeHooks = defaultHooks;
    // Words written through the default pointers during a run go back to their start values here,
    // as well as the table itself.
    for (int32_t& w : noCharacterWords) w = 0;
    defaultLastSlotIndex = 0;
    defaultSelectedSlotIndex = -1;
}
