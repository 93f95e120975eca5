// Scene 502: the ship's cargo bay, where the ship chapter begins. The container with its lid
// and its close-up (the crates and the view behind them), the gas tank and the implant, the
// crewman's hunt for the intruder, the REPTOID with the SEC.CARD, and the crew's call to the
// hibernation room.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_chapter.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/lower_rooms.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/ship_scenes.h"

#include "items/bloom_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(502, 7, n);
}
constexpr ResourceNumber Sound(uint32_t n) {
    return MakeResourceNumber(502, 8, n);
}
constexpr ResourceNumber ambience = Sound(1);
constexpr ResourceNumber tankDownSound = Sound(2);
constexpr ResourceNumber tankTakenSound = Sound(3);
constexpr ResourceNumber hissSound = Sound(4);
constexpr ResourceNumber valveSound = Sound(5);
constexpr ResourceNumber firstLidSound = MakeResourceNumber(110, 8, 5);
constexpr ResourceNumber viewMap = MakeResourceNumber(502, 4, 10);
constexpr ResourceNumber behindMap = MakeResourceNumber(502, 4, 11);

constexpr int32_t bloom = 1;
constexpr int32_t lidOpen = 39;
constexpr int32_t gassedLid = 45;
constexpr int32_t lastLoopFrame = 44;
constexpr int32_t lastGasFrame = 17;
constexpr int32_t announcementDepth = 10256;
constexpr int32_t announcementFont = 200;
constexpr int32_t reptoidWalk = 106;  // the REPTOID walk's own flag: no walk zone
constexpr int32_t allPartnerBehaviours =
    partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick;

constexpr uint16_t walkPoints[] = {316, 240, 306, 354, 443, 239, 0, 0};

constexpr OwnLine roomLines[] = {
    {1, "The elevator leads back up to the hangar."},
    {3, "This is the ship's cargo bay."},
    {53, "The crates are sealed."},
    {54, "Behind the crates...|a good place to hide something."},
    {70, "There's nothing more on him."},
    {71, "His security card. Got it."},
    {72, "He's cut off from the flow."},
    {521, "Here's the tank."},
    {522, "Here's the implant."},
    {523, "Hmm..."},
    {561, "The tank is empty now."},
};

bool Due() {
    return GameTimeDiff(gameClock, cargoTrapTime) >= 0;
}

void PlayAtCursor(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, -1, PanFromScreenX(cursorX), soundOnce);
}

void StopHiss() {
    PlaySoundEffect(hissSound, soundUnchanged, -1, soundUnchanged, soundStopRewind);
}

bool Clicked() {
    if (leftClick == 0) return false;
    leftClick = 0;
    return true;
}

// ---- The hunt and the call.

void CrewmanOpensTheLid() {
    if (containerLidFrame < 30) {
        containerLidDir = 1;
        PlaySoundEffect(firstLidSound + static_cast<ResourceNumber>(Random(3)), 0, -1, 2000,
                        soundOnce);
    }
}

void CaughtBy(int32_t step, int32_t line, int32_t delay) {
    cargoTrapStep = step;
    WalkActorTo(shipActor2, 447, 234, 1);
    pendingGameOverLine = line;
    gameOverTime = GameTimeAdd(gameClock, delay);
}

void ShowCall() {
    AddText(announcementDepth, 10320, 25, "All personnel report to the hibernation room.",
            announcementFont, yellowTextRamp);
}

// True when the script ends its frame here.
bool RunSequence() {
    switch (cargoTrapStep) {
        case 110:
            SpeakAsShipActor2("I'll have a look.");
            if (!Due()) break;
            WalkActorTo(shipActor2, 538, 259, 1);
            cargoTrapStep = 111;
            break;
        case 111:
            SpeakAsShipActor2("The intruder is in that container.");
            if (shipActor2.zone != 1) break;
            CrewmanOpensTheLid();
            cargoTrapStep = 112;
            break;
        case 112:
            if (containerLidFrame < 20) break;
            containerViewX = 360;
            containerViewY = 265;
            containerView = 1;
            cargoTrapStep = 113;
            break;
        case 113:
            if (containerLidDir != 0) break;
            if (gasTankPlace == 1 || gasTankPlace == -1) {
                CaughtBy(121, 0x10013b, 2 * oneSecond);
            } else if (implantPlace == 1) {
                CaughtBy(122, 0x10013c, 3 * oneSecond);
            } else {
                cargoTrapTime = GameTimeAdd(gameClock, 2 * oneSecond);
                cargoTrapStep = 114;
            }
            break;
        case 114:
            SpeakAsShipActor2("Hngh?!");
            if (!Due()) break;
            if (containerGassed != 0) {
                shipActor2.state = 0;
                shipActor2.scene = 0;
                cargoTrapStep = 0;
                containerView = 0;
                shipActor2Post = 1;
                gasTankPlace = -2;
                sequenceActive = 0;
                inputLocked = 0;
                containerLidFrame = gassedLid;
                phantomCallTime = 1;
                PlayCutscene(27);
                return true;
            }
            cargoTrapTime = GameTimeAdd(gameClock, 3 * oneSecond);
            containerView = 2;
            cargoTrapStep = 115;
            break;
        case 115:
            SpeakAsShipActor2("Somebody tried to set a trap here!");
            if (Due()) gameOverLine = 0x10013d;
            break;
        case 121:
            SpeakAsShipActor2("A trap!");
            break;
        case 122:
            SpeakAsShipActor2("Only a decoy... Back to the cockpit!");
            break;
        case 240:
            ShowCall();
            if (switchStep != 0) break;
            scriptedWalk = sequenceActive = inputLocked = 0;
            StartTalk(shipPartnerConversationId, 870, bloomTopicStep, -1);
            cargoTrapStep = 241;
            break;
        case 241:
            ShowCall();
            if (Due()) cargoTrapStep = 242;
            break;
        case 242:
            if (conversation != 0) break;
            cargoTrapStep = 0;
            if (boothError != 0) {
                hibernationSequence = 900;
                nextScene = 501;
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// ---- The lid, the background and the lying crewman.

void RunLid() {
    AddSprite(0, Sprite(2), containerLidFrame > lidOpen ? lidOpen : containerLidFrame, 0, 0);
    if (containerLidDir == 0) return;
    Stepped(containerLidFrame);
    StepFrames(containerLidTime, step15th, false, [] {
        // A damaged save's frame or direction moves the lid one frame from within its range.
        containerLidFrame =
            std::clamp(containerLidFrame, 0, lidOpen) + (containerLidDir > 0 ? 1 : -1);
        if (containerLidFrame <= 0) {
            containerLidFrame = 0;
            containerLidDir = 0;
            StopHiss();
        } else if (containerLidFrame >= lidOpen) {
            containerLidFrame = lidOpen;
            containerLidDir = 0;
        }
        return containerLidDir != 0;
    });
}

void RunBackground() {
    if (cargoLoopFrame == -1) {
        if (GameTimeDiff(gameClock, cargoLoopTime) > 0) cargoLoopFrame = cargoLoopTime = 0;
        return;
    }
    Stepped(cargoLoopFrame);
    AddSprite(0, Sprite(3), cargoLoopFrame, 0, 0);
    StepFrames(cargoLoopTime, step20th, true, [] {
        if (++cargoLoopFrame <= lastLoopFrame) return true;
        cargoLoopFrame = -1;
        cargoLoopTime = GameTimeAdd(gameClock, 655360 + RandomMixed(327680));
        return false;
    });
}

void RunLyingCrewman() {
    if (shipActor2Post != 1) {
        if (cursorHotspot == 6) cursorHotspot = 0;
    } else {
        AddSprite(261, Sprite(21), 1, 0, 0);
    }
    if (walkAction != reptoidWalk) return;
    if (WalkActorUntilArrived(playerActor, 530, 256, 7) != 0) {
        walkAction = 0;
        reptoidPanelOpen = 1;
    }
}

// ---- The REPTOID close-up.

int32_t ReptoidZone(int32_t rx, int32_t ry) {
    return rx > 170 && ry > 170 ? 1 : 0;
}

const CloseUpWindow reptoidPanel{.open = &reptoidPanelOpen,
                                 .x = &reptoidPanelX,
                                 .y = &reptoidPanelY,
                                 .base = 70,
                                 .picture = Sprite(22),
                                 .zeroZoneIsHotspot = true};

void RunReptoidPanel() {
    if (reptoidPanelOpen == 0) return;
    Stepped(reptoidPanelX);
    Stepped(reptoidPanelY);
    UpdateCloseUpWindow(reptoidPanel, ReptoidZone);
    DrawWindowPicture(reptoidPanel, 0);
    if (cursorHotspot == 70) {
        ShowLabel("REPTOID");
        if (Clicked()) {
            if (secCardTaken != 0) {
                SayLineOrDefaultReply(70);
            } else if (HandsFree() && !HasItem(itemSecCard)) {
                TakeItemInHand(itemSecCard);
                secCardTaken = 1;
                SayLine(71);
            }
        }
    } else {
        HandleCloseZone(reptoidPanel, 71, 1);
    }
    if (!PlayerInZone(1)) reptoidPanelOpen = 0;
}

// ---- The container close-up.

int32_t ContainerZone(int32_t rx, int32_t ry) {
    if (containerView == 1) return std::max(GetZoneAt(viewMap, rx, ry), 0);
    constexpr int32_t behind[] = {1, 2, 5, 4, 6, 7};
    const int32_t zone = std::max(GetZoneAt(behindMap, rx, ry), 0);
    return zone <= 5 ? behind[zone] : zone;
}

const CloseUpWindow containerWindow{.open = &containerView,
                                    .x = &containerViewX,
                                    .y = &containerViewY,
                                    .width = 280,
                                    .height = 210,
                                    .base = 50,
                                    .picture = Sprite(10)};

bool TankInView() {
    return gasTankPlace != 0 && (gasTankPlace == containerView || gasTankPlace == -containerView);
}

void DrawContents() {
    const bool front = containerView == 1;
    const ResourceNumber sprite = front ? Sprite(11) : Sprite(12);
    const int32_t x = containerViewX + (front ? 0 : 166), y = containerViewY + (front ? 0 : 81);
    if (TankInView()) {
        if (valveOpen != 0) {
            AddSprite(10111, sprite, 0, x, y);
            if (gasTankPlace > 0) {
                Stepped(gasFrame);
                StepFrames(gasTime, step20th, true, [] {
                    gasFrame = gasFrame >= lastGasFrame ? 0 : gasFrame + 1;
                    return true;
                });
                AddSprite(10112, sprite, 3 + gasFrame, x, y);
            }
        } else {
            AddSprite(10111, sprite, 1, x, y);
        }
    }
    if (implantPlace == containerView) AddSprite(10111, sprite, 2, x, y);
}

void PutOnCrates() {
    if (Holding(itemFullGasTank)) {
        valveOpen = 0;
        gasTankPlace = containerView;
        heldItem = 0;
        cursorShape = 0;
        SayLine(521);
        PlayAtCursor(tankDownSound);
    } else if (Holding(itemWithImplant)) {
        implantPlace = containerView;
        heldItem = 0;
        cursorShape = 0;
        SayLine(522);
    } else {
        SayLineOrDefaultReply(523);
    }
}

void ToggleValve() {
    valveOpen = valveOpen != 0 ? 0 : 1;
    if (valveOpen != 0) {
        gasLeakDeadline = gameSeconds + 15;
        PlayAtCursor(valveSound);
        PlaySoundEffect(hissSound, 0, -1, 0, soundLooped);
        PlaySoundEffect(hissSound, soundUnchanged, -1, PanFromScreenX(cursorX), -1);
    } else {
        gasLeakDeadline = 0;
        StopHiss();
    }
}

void ContainerHotspots(int32_t hotspot) {
    switch (hotspot) {
        case 51:
            HandleCloseZone(containerWindow, 51, 2);
            break;
        case 52:
            ShowLabel(containerView == 1 ? "CRATES" : "FLOOR");
            if (Clicked()) PutOnCrates();
            break;
        case 53:
            ShowLabel("CRATES");
            if (Clicked()) SayLineOrDefaultReply(53);
            break;
        case 54:
            if (containerView == 1)
                ShowLabel("BEHIND CRATES");
            else
                cursorShape = cursorArrowLeft;
            if (!Clicked()) break;
            if (containerView == 1) {
                containerView = 2;
                SayLine(54);
            } else {
                containerView = 1;
            }
            break;
        case 55:
            ShowLabel("IMPLANT");
            if (Clicked() && shipPhase <= 4) {
                TakeItemInHand(itemWithImplant);
                implantPlace = 0;
            }
            break;
        case 56:
            ShowLabel("TANK");
            if (!Clicked() || shipPhase > 4) break;
            if (gasTankPlace < 0) {
                SayLineOrDefaultReply(561);
            } else {
                TakeItemInHand(itemFullGasTank);
                valveOpen = 0;
                gasTankPlace = 0;
                gasLeakDeadline = 0;
                PlayAtCursor(tankTakenSound);
            }
            break;
        case 57:
            ShowLabel("VALVE");
            if (Clicked() && shipPhase <= 4) ToggleValve();
            break;
        default:
            break;
    }
}

void RunContainerView() {
    if (containerView == 0) return;
    if (containerView != 1 && containerView != 2) containerView = 1;
    Stepped(containerViewX);
    Stepped(containerViewY);
    UpdateCloseUpWindow(containerWindow, ContainerZone);
    DrawWindowPicture(containerWindow, containerView - 1);
    DrawContents();
    int32_t hotspot = cursorHotspot;
    if (hotspot == 55 && implantPlace != containerView) hotspot = 52;
    if ((hotspot == 56 || hotspot == 57) && !TankInView()) hotspot = 52;
    ContainerHotspots(hotspot);
    if (cargoTrapStep == 0 && (!PlayerInZone(1) || containerLidDir < 0)) containerView = 0;
}

// ---- Walk actions and hotspots.

void RunWalkActions() {
    switch (ArrivedAction()) {
        case 1:
            if (containerLidFrame > 30 && containerLidDir == 0) containerView = 1;
            walkAction = 0;
            break;
        case 4:
            DoorExitAction(cargoDoor);
            break;
        case 5:
            walkAction = 0;
            nextScene = 515;
            break;
        case 6:
            DoorOpenAction(cargoDoor);
            break;
        default:
            break;
    }
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("ELEVATOR");
            if (Clicked()) {
                TurnPlayerToPoint(70, 320);
                SayLine(1);
            }
            break;
        case 2:
            DoorHotspot(cargoDoor, {"DOOR", cursorArrowRight, 447, 234, 1, 6, 467, 224, 1, 4});
            break;
        case 3:
            ShowLabel("STORAGE AREAS");
            if (Clicked()) {
                TurnPlayerToPoint(cursorX, cursorY);
                SayLine(3);
            }
            break;
        case 4:
            ShowLabel("CONTAINER");
            WalkToAction(538, 259, 1, 1);
            break;
        case 5:
            ShowLabel("CONSOLE");
            WalkToAction(404, 228, 2, 5);
            break;
        case 6:
            ShowLabel("REPTOID");
            if (Clicked()) {
                walkAction = reptoidWalk;
                SayLine(72);
            }
            break;
        default:
            break;
    }
}

// The ship chapter begins: the heroes arrive from the city with nothing but the
// biocontainer; the two cards' hero keeps the STD.CARD and the memorizer.
void StartShipChapter() {
    scriptedWalk = inputLocked = sequenceActive = 0;
    inventoryPanelState = inventoryFrozen = inventoryFirstSlot = fixedInventoryCount = 0;
    hoveredItem = hoveredItemIndex = 0;
    inventoryCount = 0;
    for (int32_t& entry : inventoryList) entry = 0;
    AddInventoryItem(itemBiocontainer9);
    biocontainerContent = 3;
    AddEverOwnedItem(itemStdCard);
    AddEverOwnedItem(itemMemorizer);
    inventoryEnabled = 1;
    if (lateChapterHooks.shipStartMemorizer != nullptr) lateChapterHooks.shipStartMemorizer();
    PlacePlayer(390, 290, 2);
    InitActor(partnerActor, 522, 292, 6);
}

}  // namespace

void EnterScene502(int32_t) {
    StartShipAmbience(ambience);
    SetWalkArea(-847.283f, 94.073f, -17.834f, -280.782f, 15.373f, -12.785f, 64.0f, walkPoints,
                cargoBayPalette.data());
    SetMusicTheme(savedMusicTheme);
    if (cargoTrapStep == 110) {
        inputLocked = 1;
        InitActor(shipActor2, 373, 278, 2);
        cargoTrapTime = GameTimeAdd(gameClock, 2 * oneSecond);
        containerGassed = valveOpen != 0 && containerLidFrame < 1 ? 1 : 0;
        Stepped(gasTankPlace);
        gasTankPlace = -std::abs(gasTankPlace);
    } else if (cargoTrapStep == 240) {
        currentScene = 0;
        PlacePlayer(390, 290, 2);
        InitActor(partnerActor, 522, 292, 6);
        inventoryEnabled = 1;
        shipTransition = 0;
        inventoryPanelState = 0;
        scriptedWalk = sequenceActive = inputLocked = 0;
        if (activeCharacter == bloom) switchStep = 0x65;
        cargoTrapTime = GameTimeAdd(gameClock, 4 * oneSecond);
    } else if (currentScene == 410 || currentScene == 411) {
        StartShipChapter();
    } else if (currentScene == 513) {
        PlacePlayerThenWalk(467, 224, 7, 447, 234, 7);
    } else if (currentScene == 515) {
        playerActor.state = 1;
    }
    EnterSlidingDoor(cargoDoor);
    cargoLoopFrame = -1;
    cargoLoopTime = GameTimeAdd(gameClock, 655360 + RandomMixed(327680));
}

int32_t LeaveScene502(int32_t) {
    if (nextScene == 515) return 0;
    RunOutSceneSound(ambience);
    StopHiss();
    return 0;
}

int32_t Scene502() {
    if (RunSequence()) return 0;
    RunSlidingDoor(cargoDoor);
    RunLid();
    RunBackground();
    RunLyingCrewman();
    RunReptoidPanel();
    SpeakOwnLines(roomLines);
    RunContainerView();
    if (!PlayerInZone(6)) slotPanelState = 0;
    RunWalkActions();
    HandlePartnerHotspot(allPartnerBehaviours);
    RunHotspots();
    return 0;
}
