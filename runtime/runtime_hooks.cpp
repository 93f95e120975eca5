#include "runtime/runtime_hooks.h"

namespace {

void Nothing() {}
int32_t NoCharacter() {
    return 0;
}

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
};

}  // namespace

RuntimeHooks runtimeHooks = defaultHooks;

void ResetRuntimeHooks() {
    runtimeHooks = defaultHooks;
}
