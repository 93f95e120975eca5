#include "runtime/runtime_hooks.h"

namespace {

void Nothing() {}
int32_t NoCharacter() {
    return 0;
}

constexpr int32_t zeroWord = 0;
constexpr int32_t panelTopRow = 355;
constexpr int32_t panelBottomRow = 469;
constexpr int32_t laserFightRunning = 1;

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
    .runInventoryAndGadgets = Nothing,
    .updateInventoryObjects = Nothing,
    .runConversations = Nothing,
    .writeSettings = Nothing,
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
};

}  // namespace

RuntimeHooks runtimeHooks = defaultHooks;

void ResetRuntimeHooks() {
    runtimeHooks = defaultHooks;
}
