#include "runtime/game_tick.h"

#include <cstdlib>

#include "engine/game_clock.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "engine/zone_map.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/dialog_choices.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/global_keys.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "state/save_request.h"

int32_t leftClickCount;
int32_t rightClickCount;
int32_t cursorMode;
int32_t gameOverSoundPlayed;
int32_t sceneRightClick;
int32_t lineCutByRightClick;
int32_t inventoryPanelElement;
int32_t openPanel;
int32_t pendingSystemLine;
int32_t pendingGameOverLine;
int32_t gameOverTime;

namespace {

constexpr int32_t insertDiscScene = 8;
constexpr int32_t saveLoadScene = 7;
constexpr int32_t gameSceneLimit = 100;
constexpr int32_t tilePuzzleScene = 118;
constexpr int32_t showItemScene =
    371;  // the one conversation in which a right click opens the panel
constexpr int32_t secondUnits = 65536;
constexpr int32_t lineLife = 2 * secondUnits;  // a line ends this long after lineStartTime

constexpr int32_t dragHotspot = 100;
constexpr int32_t emptyClicksEndingLine = 3;

// Items the tick tells apart (k of item k).
constexpr int32_t necklaceItem = ItemId(107);
constexpr int32_t gunItem = ItemId(105);
// The gadgets that can be dragged while held.
constexpr int32_t draggableGadgets[] = {154, 153, 145, 146, 147, 149, 137, 136, 143, 140, 2};
// The items CountOwnedItemGroup counts.
constexpr int32_t countedItems[] = {126, 115, 121, 124, 7, 123, 125, 122};

// Default replies.
constexpr int32_t necklaceReply = 0x100211;
constexpr int32_t loadedGunReply = 0x100212;
constexpr int32_t emptyGunReply = 0x100213;
constexpr int32_t firstDefaultReply = 0x100201;
constexpr int32_t defaultReplyCount = 7;
constexpr int32_t failedUseFrames = 3;

constexpr int32_t demoPartOverLine = 0x10030C;
constexpr int32_t keySave = 1, keyLoad = 2;

// Game-over lines with a rule of their own.
constexpr int32_t deathFilm = 906;
constexpr ResourceNumber deathSounds = MakeResourceNumber(1, rtSound, 1);  // four: 1.8.1-1.8.4
constexpr ResourceNumber fallSound = MakeResourceNumber(104, rtSound, 19);
constexpr ResourceNumber crushSound = MakeResourceNumber(105, rtSound, 20);

bool IsSilentDeath(int32_t line) {
    return line == 0x100101 || line == 0x100102 || line == 0x100110 || line == 0x100111 ||
           line == 0x10012E;
}

void RunSceneScript() {
    if (sceneScript != nullptr) sceneScriptResult = sceneScript();
}

bool IsDraggableGadget(int32_t item) {
    for (int32_t k : draggableGadgets)
        if (item == ItemId(k)) return true;
    return false;
}

bool AnyMiniGameRunning() {
    for (const int32_t* state : runtimeHooks.miniGameStates)
        if (*state != 0) return true;
    return false;
}

// The difference of two clock values, as the line rules compare them.
int32_t LineAge() {
    return GameTimeDiff(gameClock, lineStartTime);
}

// 4. A left click while the line's reading time runs: it ends a second later.
void HurryLine() {
    if (leftClick && clickedLine != 0 && clickedLine == currentLine && LineAge() <= lineLife)
        lineStartTime = GameTimeAdd(gameClock, -secondUnits);
}

// 6.3 A conversation's partner claims the hotspot. The rule asks for a held item
// of -1, which heldItem never holds (an item id or 0): it never acts.
void ClaimForPartner() {
    if (cursorHotspot >= -1 || heldItem != -1 || conversationMenuUp == 0 || showItemBlocked != 0)
        return;
    const int64_t id = std::llabs(static_cast<int64_t>(conversation));
    for (const CharacterHotspot& character : runtimeHooks.partnerHotspots) {
        if (*character.conversationId == id) {
            cursorHotspot = *character.hotspotId;
            return;
        }
    }
}

// 6. Who owns the hotspot.
void DecideHotspot() {
    if (sequenceActive && playerActor.state != 0 && scriptedWalk) {
        cursorHotspot = 0;
    } else if (conversation == 0) {
        if (runtimeHooks.findCharacterAtCursor()) cursorShape = heldItem;
    } else {
        if (scriptedWalk && playerActor.state != 0) cursorHotspot = 0;
        ClaimForPartner();
    }
    if (shiftWalkMode) cursorHotspot = 0;  // the player walks where he clicks
    if (currentScene < gameSceneLimit) dragState = openPanel = 0;
    if (heldItem != 0 && !IsDraggableGadget(heldItem)) dragState = 0;
    if (dragState != 0) {
        cursorHotspot = dragHotspot;
    } else {
        openPanel = 0;
    }
    if (openPanel != 0) cursorHotspot = openPanel;
}

// 7. A cursor shape a script set lasts while the hotspot stays the same.
void ChooseCursorShape() {
    if (cursorHotspot != lastTickHotspot || cursorShape < 1) cursorShape = heldItem;
    lastTickHotspot = cursorHotspot;
    if (cursorShape == 1) cursorShape = 0;
    if (dragState != 0) cursorShape = 0;
}

// 8 to 12: the right click.
void RightClickRules() {
    if (rightClick && (currentLine == quickLoadPromptLine || currentLine == quickSavePromptLine)) {
        saveLoadKey = currentLine == quickLoadPromptLine ? keyLoad : keySave;
        leftClick = rightClick = 0;
    }
    sceneRightClick = 0;
    if (rightClick && AnyMiniGameRunning()) {
        sceneRightClick = inputActivity = 1;
        rightClick = 0;
    }
    textBoxesHidden = 0;
    if (rightClick && (heldItem != 0 || movingItem != 0) && itemReturning == 0 &&
        keepHeldItem == 0 && ReturnHeldItem()) {
        rightClick = 0;
        if (currentLine == 0) textBoxesHidden = 1;
        if (inventoryPanelState == 2) inventoryPanelState = 1;
    }
    lineCutByRightClick = 0;
    if (rightClick && currentLine != 0) {
        rightClick = currentLine = clickedLine = 0;
        lineCutByRightClick = 1;
    }
    if (rightClick && inventoryPanelState == 0) {
        const bool tileHeld = currentScene == tilePuzzleScene && *runtimeHooks.activeTile >= 0;
        const bool talking = conversation != 0 && currentScene != showItemScene;
        if (!tileHeld && !talking) {
            inventoryRequest = 1;
            rightClick = 0;
        }
    }
}

// 14. A pending death line becomes the game-over line once its time has come.
// True when the death film was requested: the tick ends.
bool StartPendingDeath() {
    if (pendingGameOverLine == 0) return false;
    sequenceActive = inputActivity = 1;
    if (GameTimeDiff(gameClock, gameOverTime) <= 0) return false;
    gameOverLine = pendingGameOverLine;
    pendingGameOverLine = 0;
    const bool filmed = gameOverLine == 0x100102 || gameOverLine == 0x100105;
    if (!filmed || currentScene < 110 || currentScene > 112) return false;
    PlayCutscene(deathFilm);
    return true;
}

// 16. The death sound, once per game-over line.
void PlayDeathSound() {
    if (gameOverLine == 0 || gameOverSoundPlayed != 0) return;
    if (!IsSilentDeath(gameOverLine)) {
        const auto pick = (static_cast<uint32_t>(gameClock) >> 8) % 4;
        PlaySoundEffect(deathSounds + pick, 0, -1, 0, soundOnce);
        if (gameOverLine == 0x100104 || gameOverLine == 0x100105 || gameOverLine == 0x100107)
            PlaySoundEffect(fallSound, 0, -1, 0, soundOnce);
        if (gameOverLine == 0x100103 || gameOverLine == 0x100106)
            PlaySoundEffect(crushSound, 0, -1, 0, soundOnce);
    }
    gameOverSoundPlayed = 1;
}

// 17. Input puts the player's special idle off for 20 to 35 seconds.
void PostponeIdle() {
    if (!inputActivity || playerActor.idleState > 1) return;
    inputActivity = 0;
    const int32_t soonest = GameTimeAdd(gameClock, 20 * secondUnits);
    if (GameTimeDiff(playerActor.specialIdleTime, soonest) <= 0)
        playerActor.specialIdleTime = GameTimeAdd(soonest, RandomMixed(15 * secondUnits));
}

// 24. The dialogue choice under the cursor becomes hotspot 1000 + its id.
void HitDialogueChoices() {
    if (conversation == 0 || cursorHotspot < 0 || cursorHotspot > 99) return;
    int32_t id = HitTestDialogChoices();
    if (id <= 0) return;
    if (id > 18999) id = -1;
    cursorShape = 0;
    cursorHotspot = 1000 + id;
}

// 25. A click with the held item on the cursor: the default reply comes in three
// frames unless a script says something. The panels' own hotspots do not count
// unless an inventory object is under the cursor.
void StartFailedUse() {
    if (!leftClick || heldItem == 0 || cursorShape != heldItem) return;
    const bool panel = cursorHotspot >= 100 && cursorHotspot <= 199;
    if (!panel || hoveredItem != 0) noUseCountdown = failedUseFrames;
}

int32_t DefaultReplyLine() {
    if (heldItem == necklaceItem) return necklaceReply;
    if (heldItem == gunItem) return *runtimeHooks.gunCharged ? loadedGunReply : emptyGunReply;
    return firstDefaultReply + Random(defaultReplyCount);
}

// 29. The countdown waits while the player walks, turns or gestures; its last
// step does not.
void DefaultReply() {
    if (noUseCountdown == 0) return;
    if (noUseCountdown != 1 && IsActorBusy(playerActor)) return;
    --noUseCountdown;
    if (noUseCountdown == 0 && heldItem != 0) SayLineIdOrDefaultReply(DefaultReplyLine());
}

void RunChapterTicks() {
    runtimeHooks.setupChapterTick();
    ResetLoadScreenFlag();
    runtimeHooks.laserFightTick();
    runtimeHooks.baseChapterTick();
    runtimeHooks.ventMazeTick();
    runtimeHooks.colonyChapterTick();
    runtimeHooks.implantGunTick();
    runtimeHooks.shipChapterTick();
    runtimeHooks.crystalSceneTick();
}

// 33 and 34: lines other parts leave for the tick.
void SayPendingLines() {
    if (pendingSystemLine != 0) {
        SayLineId(pendingSystemLine);
        pendingSystemLine = 0;
    }
    if (currentScene < gameSceneLimit) demoPartOver = 0;
    if (demoPartOver) {
        SayLineId(demoPartOverLine);
        walkAction = 0;
    }
}

// 37. A line ends when its time has run out.
void ExpireLine() {
    if (clickedLine == 0) return;
    if (clickedLine != currentLine) {
        clickedLine = 0;
    } else if (LineAge() > lineLife) {
        currentLine = lineAtFrameStart = clickedLine = 0;
    }
}

// 38. A requested scene change waits while the player walks or turns to a spot.
// Only a change held back is written back, and only a requested change is held
// back or carried out: with nothing requested, nextScene and the line stay.
void DeferSceneChange() {
    if (deferredNextScene != 0) nextScene = deferredNextScene;
    if (nextScene == currentScene) return;
    if (playerActor.state > 0 && playerActor.targetFacing >= 0) {
        deferredNextScene = nextScene;
        nextScene = currentScene;
        return;
    }
    cursorShape = heldItem;
    lineAtFrameStart = currentLine = 0;
    deferredNextScene = 0;
}

// 40. Three left clicks in a row on nothing end the line.
void CountEmptyClicks() {
    if (cursorHotspot != 0) {
        emptyClickCount = 0;
        return;
    }
    if (!leftClick) return;
    if (++emptyClickCount >= emptyClicksEndingLine) currentLine = clickedLine = emptyClickCount = 0;
}

// Steps 2 to 22.
bool InputSteps() {
    SelectMusicPiece();
    if (leftClick) ++leftClickCount;
    if (rightClick) ++rightClickCount;
    HurryLine();
    cursorMode = inventoryPanelElement = 0;
    if (inputLocked) cursorMode = -1;
    DecideHotspot();
    ChooseCursorShape();
    RightClickRules();
    lineAtFrameStart = currentLine;
    if (StartPendingDeath()) return false;
    if (inputLocked) sequenceActive = 1;
    if (sequenceActive) inputActivity = 1;
    PlayDeathSound();
    PostponeIdle();
    // 18. A left click on a line whose box was not drawn yet: it ends 2 s after its start.
    if (lineAtFrameStart > 0 && lineAtFrameStart == currentLine && leftClick)
        clickedLine = currentLine;
    if (RunKeys()) return false;
    RunQuickCorners();
    DrawDemoNotice();
    StepStatisticsLine();
    StepChoicePanel();
    return true;
}

// Steps 23 to 30.
void PassSteps() {
    runtimeHooks.runInventoryAndGadgets();
    HitDialogueChoices();
    StartFailedUse();
    if (playerActor.state != 0) {
        playerActor.zone =
            GetWalkZoneAt(SaturatingInt(playerActor.x), SaturatingInt(playerActor.y));
    }
    RunChapterTicks();
    speechPlacement = 0;
    RunSceneScript();
    speechPlacement = 0;
    DefaultReply();
    runtimeHooks.updateInventoryObjects();
    UpdateActors();
    runtimeHooks.updateColonyCharactersB();
    runtimeHooks.updateColonyCharactersA();
    RunConversations();
}

// Steps 31 to 38.
void ScreenSteps() {
    StepStatusLine();
    if (inputLocked) cursorShape = 0;
    DrawAnimatedCursor();
    StepCountdown();
    StepPointerMarker();
    SayPendingLines();
    DrawSystemLineText();
    ShowDragHelp();
    ExpireLine();
    DeferSceneChange();
}

}  // namespace

int32_t GameTick() {
    if (currentScene == insertDiscScene) {
        RunSceneScript();
        return 0;
    }
    if (!InputSteps()) return 0;
    PassSteps();
    ScreenSteps();
    if (RunHelpBoxes()) return 0;
    CountEmptyClicks();
    // 41. F1 with no help shown starts the first page.
    if (helpRequest) {
        currentLine = 0;
        helpPage = 1;
    }
    helpRequest = 0;
    return 0;
}

int32_t ResetLoadScreenFlag() {
    if (currentScene != saveLoadScene) slotEditActive = 0;
    return 0;
}

int32_t CountOwnedItemGroup() {
    int32_t count = 0;
    for (int32_t k : countedItems) count += HasItem(ItemId(k)) ? 1 : 0;
    return count;
}

void ResetGameTick() {
    leftClickCount = rightClickCount = cursorMode = gameOverSoundPlayed = 0;
    sceneRightClick = lineCutByRightClick = inventoryPanelElement = openPanel = 0;
    pendingSystemLine = pendingGameOverLine = gameOverTime = 0;
}
