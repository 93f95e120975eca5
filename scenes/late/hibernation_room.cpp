// Scene 501: the hibernation room on level C. The crew's sequences, the rack of gas tanks,
// the elevator door, and BLOOM's booth with its lid, its error lamp, its console and its
// maintenance panel (both draggable close-ups).
#include "scenes/late/hibernation_room.h"
#include "scenes/late/ship_rooms.h"

#include <algorithm>
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_consoles.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ship_crew_conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Sprites of scene 501 use kind 7. Sound() below uses kind 8.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(501, 7, n);
}
constexpr ResourceNumber Sound(uint32_t n) {
    return MakeResourceNumber(501, 8, n);
}
constexpr ResourceNumber ambience = Sound(1);
constexpr ResourceNumber lidOpenSound = Sound(2);
constexpr ResourceNumber lidShutSound = Sound(3);
constexpr ResourceNumber programmeSound = Sound(4);
constexpr ResourceNumber errorBeep = Sound(5);
// Two sounds are borrowed from scenes 155 and 500.
constexpr ResourceNumber rackSound = MakeResourceNumber(155, 8, 10);
constexpr ResourceNumber switchSound = MakeResourceNumber(500, 8, 8);

// These are the values of activeCharacter: the walker, and BLOOM, who owns the booth.
constexpr int32_t walker = 0, bloom = 1;
// The pan given to PlayOnce for every sound of the console.
constexpr int32_t consolePan = -2000;
// The lid's frames. RunLid stops a closing lid at 1 and an opening lid at 30.
constexpr int32_t lidShut = 1, lidOpen = 30;
// The tank slot's frame when a tank is fully in. BoothErrorOf tests the same value as the literal
// 18, so the two must stay equal.
constexpr int32_t tankIn = 18;

// Our own colours for the room's figures.
ActorPalette hibernationPalette = MakeActorPalette(14, 40, 31);

constexpr uint16_t walkPoints[] = {411, 255, 410, 288, 289, 305, 256,
                                   302, 353, 325, 429, 309, 0,   0};

// Lines keyed by the numbers passed to SayLine and SayLineOrDefaultReply in this file.
// SpeakOwnLines speaks them at the end of each frame.
constexpr OwnLine roomLines[] = {
    {2, "This cryo-bed is mine.|Its maintenance panel is on the left side."},
    {3, "That's not my booth."},
    {6, "The rack holds gas tanks, nothing else."},
    {11, "It watches the sleepers' brain waves|and metabolism. No booth is in use yet."},
    {12, "Not now."},
    {13, "All but two officers sleep in the booths,|their metabolism lowered to a whisper."},
    {14, "Everyone is dead. Everyone but BLOOM."},
    {21, "Sleep well, my friend."},
    {31, "They all look dead to me."},
    {32, "Not now."},
    {601, "An ordinary one-wire microjack."},
    {621, "That microslot is occupied."},
    {622, "An ordinary one-wire microslot."},
    {631, "The lock wants a maintenance key."},
};

// ---- Sequences.

bool Due() {
    // Inclusive, so a wait of zero is due on the same frame.
    return GameTimeDiff(gameClock, hibernationSequenceTime) >= 0;
}
void Next(int32_t step, int32_t units) {
    hibernationSequenceTime = GameTimeAdd(gameClock, units);
    hibernationSequence = step;
}

// The fade's black phase shows a boxed message; true once the fade is over.
bool FadeWithMessage(const char* text) {
    // The text box is shown only while the fade holds black, and the caller moves on only once the
    // fade is over.
    if (FadeHoldingBlack()) ShowTextBox(10320, 10240, text);
    return FadeOutOver();
}

// The scene left is written as 500 from the script; a room left for good runs its own leave
// case first, so its ambience does not play on in the next scene.
void LeaveRoomAs500() {
    // LeaveScene(501) runs only when the room is really being left. Either way currentScene
    // becomes 500.
    if (nextScene != 501) LeaveScene(501);
    currentScene = 500;
}

// True when the script ends its frame here.
bool RunSequence() {
    // hibernationSequence selects a scripted stretch: 300–301 is the crew's warning talk, 400–402
    // leads the player to the booth, 500–505 follows the scan, 800–803 handles the elevator alarm,
    // and 900–903 is booth 7's malfunction. A line spoken in a case is repeated every frame until
    // that step is due.
    switch (hibernationSequence) {
        case 300:
            StartTalk(shipCrewConversationId, 420, shipCrewTopicStep, -1);
            walkAction = 0;
            WalkPlayerTo(1, 1, -1);  // stops a walk, as the crew's talk begins
            TurnPlayerToPoint(shipActor1.x, shipActor1.y);
            TurnActorToPoint(shipActor1, playerActor.x, playerActor.y);
            hibernationSequence = 301;
            break;
        case 301:
            if (conversation != 0) break;
            // After the warning talk ends, the player gets another 20 seconds before
            // RunCrewPatience fires the second time.
            crewPatienceDeadline = gameSeconds + 20;
            hibernationSequence = 0;
            break;
        case 400:
            walkAction = 0;
            inputLocked = 1;
            WalkActorTo(shipActor1, 229, 310, 4);
            WalkActorTo(shipActor2, 239, 320, 3);
            WalkPlayerTo(188, 280, 6);
            Next(401, 5 * oneSecond / 2);
            break;
        case 401:
            SpeakAsShipActor1("Lie down in your booth.|The medical scan comes first.");
            if (!Due()) break;
            StartFadeOutInHold(oneSecond / 2, oneSecond);
            hibernationSequence = 402;
            break;
        case 402:
            if (!FadeWithMessage("BROOM!!")) break;
            hibernationSequence = 0;
            // cryoSequence 500 together with nextScene 516 hands the story on to the booth scene.
            cryoSequence = 500;
            nextScene = 516;
            break;
        case 500:
            if (!Due()) break;
            Next(501, 5 * oneSecond / 2);
            crewPatienceDeadline = 0;
            break;
        case 501:
            SpeakAsShipActor2("Everyone is accounted for|and asleep.");
            if (Due()) Next(502, oneSecond / 2);
            break;
        case 502:
            if (Due()) Next(503, 5 * oneSecond / 2);
            break;
        case 503:
            SpeakAsShipActor1("In a few minutes all of us|will be in stasis.");
            if (Due()) Next(504, oneSecond / 2);
            break;
        case 504:
            if (Due()) Next(505, 2 * oneSecond);
            break;
        case 505:
            SpeakAsShipActor2("Then we run the scan.");
            if (!Due()) break;
            hibernationSequence = 0;
            // The player leaves to whichever scene their actor record names, and a character
            // switch is started at step 4, a quarter second ahead. Returning true skips the rest
            // of this frame's room drawing and input.
            nextScene = playerActor.scene;
            LeaveRoomAs500();
            sequenceActive = 0;
            inputLocked = 0;
            inventoryEnabled = 1;
            playerActor.state = 1;
            switchStep = 4;
            switchTime = GameTimeAdd(gameClock, oneSecond / 4);
            PlayOnce(switchSound, 0);
            return true;
        case 800:
            SpeakAsShipActor1("What was that?");
            shipPhase = 4;
            if (Due()) Next(801, 2 * oneSecond);
            break;
        case 801:
            SpeakAsShipActor2("Nobody could have called|that elevator.");
            if (!Due()) break;
            WalkActorTo(shipActor1, 364, 247, 9);
            WalkActorTo(shipActor2, 407, 253, 3);
            Next(802, 3 * oneSecond);
            break;
        case 802:
            if (Due()) Next(803, 5 * oneSecond);
            break;
        case 803:
            SpeakAsShipActor2("I check the ship from the cockpit.|You go down to level E.");
            // The input is locked since the crew came in: the click is the parked one.
            if (leftClick != 0 || parkedLeftClick != 0) {
                leftClick = parkedLeftClick = 0;
                // Making the wait end now lets a click skip the rest of the crew's last line.
                hibernationSequenceTime = gameClock;
            }
            if (!Due()) break;
            inputLocked = 0;
            hibernationSequence = 0;
            nextScene = 503;
            LeaveRoomAs500();
            playerActor.state = 1;
            deckSequence = 300;
            shipEventStep = 1;
            shipPhase = 4;
            break;
        case 900:
            inputLocked = 1;
            SpeakAsShipActor2("Hmm...");
            if (Due()) Next(901, 5 * oneSecond / 2);
            break;
        case 901:
            inputLocked = 1;
            SpeakAsShipActor2("There's a problem with booth 7.");
            if (!Due()) break;
            WalkActorTo(shipActor2, 178, 314, 4);
            Next(902, 2 * oneSecond);
            break;
        case 902:
            inputLocked = 1;
            SpeakAsShipActor2("It worked a few hours ago.");
            if (Due()) Next(903, 2 * oneSecond);
            break;
        case 903:
            inputLocked = 1;
            SpeakAsShipActor2("Warning: booth malfunction!");
            if (!Due()) break;
            gameOverLine = 0x10012e;
            hibernationSequence = 0;
            break;
        default:
            break;
    }
    return false;
}

// Fires only when a deadline is set, no sequence runs, no scene change is pending, there is no
// click this frame, and gameSeconds has passed the deadline. The first firing starts the warning
// (300); the second starts 400. For example, entering through case 70 at gameSeconds 100 sets 125,
// and at 126 the warning begins.
void RunCrewPatience() {
    if (crewPatienceDeadline == 0 || hibernationSequence != 0 || nextScene != currentScene ||
        leftClick != 0 || crewPatienceDeadline >= gameSeconds)
        return;
    if (crewWarned == 0) {
        hibernationSequence = 300;
        crewWarned = 1;
    } else {
        crewPatienceDeadline = 0;
        hibernationSequence = 400;
    }
}

// Step 1 starts the fade once. Step 2 waits for the fade to end, then sends the player to scene
// 516.
void RunLieDown() {
    if (boothLieDownStep == 1) {
        StartFadeOutInHold(oneSecond / 2, oneSecond / 2);
        boothLieDownStep = 2;
    } else if (boothLieDownStep == 2 && FadeWithMessage("YOU LIE DOWN IN THE BOOTH")) {
        boothLieDownStep = 0;
        nextScene = 516;
    }
}

// Needs the same scene test that EnterScene501 uses for boothSleeperVariant, but here the variant
// must be 0.
bool SleeperShown() {
    return boothSleeperVariant == 0 &&
           (partnerActor.scene == 516 || (partnerActor.scene == 0 && shipPhase > 2));
}

// When a sleeper is drawn in the booth, the lid is reset to frame 0 and stopped.
void DrawRoom() {
    AddSprite(481, Sprite(50), 1, 0, 0);
    AddSprite(481, Sprite(50), 2, 0, 0);
    AddSprite(248, Sprite(50), 3, 0, 0);
    if (boothSleeperVariant == 1) {
        AddSprite(2, Sprite(6), 1, 0, 0);
        boothLidFrame = boothLidDir = 0;
    } else if (SleeperShown()) {
        AddSprite(2, Sprite(8), 1, 0, 0);
        boothLidFrame = boothLidDir = 0;
    }
}

void RunRoomPieces() {
    // The elevator shows frame 1 only while it stands at this level.
    AddSprite(249, Sprite(7), elevatorLevel == 501 ? 1 : 0, 0, 0);
    Stepped(hibernationLoopFrame);
    // A 30-frame loop. It is drawn only on background 0, which EnterScene501 picks while shipPhase
    // is 0.
    StepCycle(hibernationLoopFrame, hibernationLoopTime, step15th, 30);
    if (backgroundIndex == 0) AddSprite(10, Sprite(2), hibernationLoopFrame, 0, 0);
    if (rackEmptyTank != 0) AddSprite(481, Sprite(3), 1, 0, 0);
    if (rackFullTank != 0) AddSprite(481, Sprite(3), 2, 0, 0);
}

// ---- The booth.

void RunLid() {
    // The lid moves one frame per step15th toward the end its direction points to. It is drawn
    // every frame, moving or not.
    if (boothLidDir != 0) {
        Stepped(boothLidFrame);
        StepFrames(boothLidTime, step15th, false, [] {
            // A damaged save's frame or direction moves the lid one frame from within its range.
            boothLidFrame = std::clamp(boothLidFrame, 0, lidOpen) + (boothLidDir > 0 ? 1 : -1);
            // Each end stops only the way that leads to it: a lid left at 0 by a sleeper
            // still opens.
            if (boothLidDir < 0 && boothLidFrame <= lidShut) {
                boothLidFrame = lidShut;
                boothLidDir = 0;
            } else if (boothLidDir > 0 && boothLidFrame >= lidOpen) {
                boothLidFrame = lidOpen;
                boothLidDir = 0;
            }
            return boothLidDir != 0;
        });
    }
    AddSprite(1, Sprite(4), boothLidFrame, 0, 0);
}

// The sign of boothError is the lamp's phase: positive means lit, negative means dark. It flips
// every half second. Each lit phase counts one blink, and a beep sounds on counts 1, 4, 7 and so
// on. For example, with error 2, after 0.5 s it becomes -2 (dark), and after another 0.5 s it is 2
// again with count 1, which beeps.
void RunBoothError() {
    Stepped(boothError);  // negated to blink
    if (boothError != 0 && GameTimeDiff(gameClock, boothErrorBlinkTime) > 0) {
        boothErrorBlinkTime = GameTimeAdd(gameClock, oneSecond / 2);
        boothError = -boothError;
        if (boothError > 0) {
            boothErrorBlinkCount++;
            if (boothErrorBlinkCount % 3 == 1) PlayOnce(errorBeep, consolePan);
        }
    }
    // Resetting the count means the next fault beeps on its very first lit phase.
    if (boothError == 0) boothErrorBlinkCount = 0;
    // The error is recomputed only in a lit or idle phase. A dark phase keeps its code until it
    // lights up again.
    if (boothError >= 0)
        boothError = BoothErrorOf(redWirePlug, blueWirePlug, tankSlotFrame, tankSlotFull);
    if (boothError > 0) AddSprite(0, Sprite(5), 1, 0, 0);
}

// Indexed by boothError - 1, following BoothErrorOf's codes 1 to 4.
const char* const errorTexts[] = {"LOAD SENSOR ERR!", "GAS TANK MISSING!", "GAS SENSOR ERR!",
                                  "MORPHEUM ABSENT!"};

// The console: programme buttons, the lid's buttons and the close mark, by offsets.
int32_t ConsoleZone(int32_t dx, int32_t dy) {
    if (dy >= 27 && dy <= 41) return 1;
    if (dy >= 46 && dy <= 60) return 2;
    if (dy >= 65 && dy <= 79) return 3;
    if (dy >= 100 && dy <= 114) return 4;
    if (dy >= 118 && dy <= 132) return 5;
    if (dy > 170 && dx > 170) return 6;
    return 0;
}

const CloseUpWindow console{.open = &boothConsoleOpen,
                            .x = &boothConsoleX,
                            .y = &boothConsoleY,
                            .base = 50,
                            .picture = Sprite(10),
                            .standardPointer = true};

void ConsolePart(int32_t frame, int32_t depth) {
    AddSprite(depth, Sprite(10), frame, boothConsoleX, boothConsoleY);
}

// The click is consumed, so later handlers in the same frame do not act on it again.
bool ConsoleClick() {
    if (leftClick == 0) return false;
    leftClick = 0;
    return true;
}

void RunConsole() {
    if (boothConsoleOpen == 0) return;
    // The console is placed only on its first opening. After that it keeps wherever the window was
    // dragged.
    if (boothConsolePlaced == 0) {
        boothConsoleX = 245;
        boothConsoleY = 20;
        boothConsolePlaced = 1;
    }
    UpdateCloseUpWindow(console, ConsoleZone);
    ConsolePart(0, 10130);
    // The fault text appears only in the lamp's lit phase, so it blinks with the lamp.
    if (boothError > 0 && boothError <= 4)
        AddText(10131, boothConsoleX + 8, boothConsoleY + 149, errorTexts[boothError - 1], 209,
                redTextRamp);
    if (boothChoice >= 1 && boothChoice <= 3) ConsolePart(6 + boothChoice, 10131);
    ConsolePart(boothLidFrame > 1 ? 10 : 11, 10131);
    const int32_t h = cursorHotspot;
    if (h >= 51 && h <= 53) {
        ConsolePart(h - 49, 10132);
        if (ConsoleClick()) {
            // Clicking the chosen programme again clears it. For example, with hotspot 52: 0
            // becomes 2, and 2 becomes 0.
            boothChoice = boothChoice == h - 50 ? 0 : h - 50;
            PlayOnce(programmeSound, consolePan);
        }
    } else if ((h == 54 || h == 55) && boothLidDir == 0) {
        ConsolePart(h - 49, 10132);
        if (ConsoleClick()) {
            if (h == 54) {
                boothLidDir = 1;
                if (boothLidFrame < 2) PlayOnce(lidOpenSound, consolePan);
            } else {
                boothLidDir = -1;
                if (boothLidFrame > 19) PlayOnce(lidShutSound, consolePan);
            }
        }
    } else if (h == 56) {
        HandleCloseZone(console, 56, 1);
    }
    // Walking out of zone 1 closes the console.
    if (!PlayerInZone(1)) boothConsoleOpen = 0;
}

// ---- The wire on the cursor and the maintenance panel.

constexpr ResourceNumber panelSprite = Sprite(11);
constexpr ResourceNumber tankInSound = Sound(6);
constexpr ResourceNumber tankOutSound = Sound(7);
// heldWire and wireHighlight take the values red and blue. A plug state of 1 means the wire end
// hangs free.
constexpr int32_t red = 1, blue = 2;
constexpr int32_t loose = 1;

// With base 60, the panel's zones arrive as hotspots 61 to 66: 61 closes the panel, 62 is the left
// microslot, 63 is the right microslot (the lock while the cover is shut), 64 and 65 are the wire
// ends, and 66 closes the cover.
const CloseUpWindow panel{.open = &maintPanelOpen,
                          .x = &maintPanelX,
                          .y = &maintPanelY,
                          .width = 320,
                          .height = 120,
                          .base = 60,
                          .picture = panelSprite,
                          .zoneMap = MakeResourceNumber(501, 4, 11)};

void PanelPart(int32_t frame, int32_t depth) {
    AddSprite(depth, panelSprite, frame, maintPanelX, maintPanelY);
}

bool PanelClick() {
    if (leftClick == 0) return false;
    leftClick = 0;
    return true;
}

// A held wire follows the mouse, clamped to 576,416. It is dropped when the panel closes or on a
// right click. The last wire held stays drawn above the other, through wireOnTop.
void RunHeldWire() {
    if (heldWire == 0) return;
    if (maintPanelOpen == 0) {
        heldWire = 0;
        return;
    }
    wireHighlight = heldWire;
    wireOnTop = heldWire == red ? 1 : -1;
    ReturnHeldItem();
    cursorShape = 0;
    AddSprite(10129, Sprite(12), heldWire, std::min<int32_t>(rawMouseX, 576),
              std::min<int32_t>(rawMouseY, 416), nullptr, Sprite(13), 1);
    if (sceneRightClick != 0) {
        heldWire = 0;
        sceneRightClick = 0;
    }
    // The wire remark is made only once per game state.
    if (wireRemarkDone == 0) {
        wireRemarkDone = 1;
        SayLine(601);
    }
}

// Taking a wire always leaves its plug loose, whatever slot it was in.
void TakeWire(int32_t wire) {
    heldWire = wire;
    (wire == red ? redWirePlug : blueWirePlug) = loose;
}

// A wire end plugged into a microslot: `left` for 62. Refused while the slot holds the other
// wire without a jack.
void ConnectWire(bool left) {
    // Plug states: red uses 0 or 3 in the left slot and 2 or 4 in the right; blue is the mirror.
    // States 3 and 4 mean the slot holds a Y-microjack, and only then can both wires share a slot.
    const bool jack = (left ? leftMicroslotJack : rightMicroslotJack) != 0;
    if (heldWire == red) {
        if (blueWirePlug == (left ? 2 : 0)) {
            SayLine(621);
            return;
        }
        // For example, red into the left slot with a jack gives 3, and red into the right slot
        // without one gives 2.
        redWirePlug = left ? (jack ? 3 : 0) : (jack ? 4 : 2);
    } else {
        if (redWirePlug == (left ? 0 : 2)) {
            SayLine(621);
            return;
        }
        blueWirePlug = left ? (jack ? 4 : 2) : (jack ? 3 : 0);
    }
    heldWire = 0;
}

// A held wire is connected first. Otherwise a plugged wire is offered (blue first in the left
// slot, red first in the right), then the jack, and only then the empty slot.
void Microslot(bool left) {
    int32_t& jack = left ? leftMicroslotJack : rightMicroslotJack;
    const bool blueIn =
        left ? (blueWirePlug == 2 || blueWirePlug == 4) : (blueWirePlug == 0 || blueWirePlug == 3);
    const bool redIn =
        left ? (redWirePlug == 0 || redWirePlug == 3) : (redWirePlug == 2 || redWirePlug == 4);
    if (heldWire != 0) {
        ShowLabel("CONNECT WIRE");
        if (PanelClick()) ConnectWire(left);
        return;
    }
    const int32_t first = left ? blue : red;
    const bool firstIn = left ? blueIn : redIn, secondIn = left ? redIn : blueIn;
    if (firstIn || secondIn) {
        const int32_t wire = firstIn ? first : (first == red ? blue : red);
        ShowLabel(wire == red ? "RED WIRE" : "BLUE WIRE");
        wireHighlight = wire;
        if (PanelClick()) TakeWire(wire);
        return;
    }
    if (jack != 0) {
        ShowLabel("Y-MICROJACK");
        if (PanelClick()) {
            PickUpItemFrom(jack, maintPanelX + (left ? 76 : 281), maintPanelY + (left ? 72 : 43));
            jack = 0;
        }
        return;
    }
    ShowLabel("MICROSLOT");
    if (!PanelClick()) return;
    // The slot stores which of the two microjack items it took, so PickUpItemFrom gives back that
    // same item.
    if (Holding(itemYMicrojack167) || Holding(itemYMicrojack168)) {
        jack = heldItem;
        heldItem = 0;
        cursorShape = 0;
        SayLine(0);
    } else {
        SayLineOrDefaultReply(622);
    }
}

// red and blue count as plugged in states 2 and 4, which Microslot reads as red in the right slot
// and blue in the left. In any other state the loose end offers the wire.
void LoosePart(int32_t wire, bool plugged) {
    if (heldWire != 0) {
        ShowLabel("DROP WIRE");
        if (PanelClick()) heldWire = 0;
    } else if (!plugged) {
        ShowLabel(wire == red ? "RED WIRE" : "BLUE WIRE");
        wireHighlight = wire;
        if (PanelClick()) TakeWire(wire);
    }
}

// The tank slot runs between frames 11 and 18. Sliding below 12 hands the tank back to the cursor
// as full or empty, following tankSlotFull. The cover stops at 2 (shut) or 11 (open).
void StepPanelParts() {
    if (tankSlotDir == 0 && maintCoverDir == 0) return;
    Stepped(tankSlotFrame);
    Stepped(maintCoverFrame);
    StepFrames(maintPanelStepTime, step15th, false, [] {
        if (tankSlotDir != 0) {
            tankSlotFrame += tankSlotDir;
            if (tankSlotFrame < 12) {
                tankSlotFrame = 11;
                tankSlotDir = 0;
                PickUpItemFrom(tankSlotFull != 0 ? itemFullGasTank : itemEmptyGasTank,
                               maintPanelX + 174, maintPanelY + 57);
            } else if (tankSlotFrame >= tankIn) {
                tankSlotFrame = tankIn;
                tankSlotDir = 0;
            }
        }
        if (maintCoverDir != 0) {
            maintCoverFrame += maintCoverDir;
            if (maintCoverFrame <= 2) {
                maintCoverFrame = 2;
                maintCoverDir = 0;
            } else if (maintCoverFrame >= 11) {
                maintCoverFrame = 11;
                maintCoverDir = 0;
            }
        }
        return tankSlotDir != 0 || maintCoverDir != 0;
    });
}

void RunLock() {
    ShowLabel("LOCK");
    cursorHotspot = 99;
    if (!PanelClick()) return;
    if (Holding(itemMaintenanceKey165) || Holding(itemMaintenanceKey166)) {
        // While the crew waits, the key does not open the cover. It sets the deadline to 1, which
        // lets RunCrewPatience fire as soon as gameSeconds is past 1.
        if (crewPatienceDeadline != 0)
            crewPatienceDeadline = 1;
        else
            maintCoverDir = 1;
        ReturnHeldItem();
    } else {
        SayLineOrDefaultReply(631);
        lockRefusalDone = 1;
    }
}

// The tank slot takes over the microslots and the wires: true when it did.
bool RunTankSlot() {
    // Hotspots 62 to 65 all count as the slot, so the slot overrides the microslots and wire ends.
    const bool over = cursorHotspot >= 62 && cursorHotspot <= 65;
    // A tank that is in, or moving, slides out on a click. Anything held goes back first, because
    // the tank comes to the cursor.
    if (tankSlotFrame >= 12) {
        PanelPart(tankSlotFrame, 10117);
        if (!over) return false;
        ShowLabel("GAS TANK");
        cursorHotspot = 99;
        if (PanelClick()) {
            tankSlotDir = -1;
            ReturnHeldItem();
            PlayOnce(tankOutSound, 0);
        }
        return true;
    }
    const bool tankHeld = Holding(itemEmptyGasTank) || Holding(itemFullGasTank);
    if (!over || !tankHeld) return false;
    ShowLabel("POSITION");
    cursorHotspot = 99;
    // The tank enters from frame 11. Whether it is full is remembered here, because the held item
    // is then consumed.
    if (PanelClick()) {
        tankSlotFrame = 11;
        tankSlotDir = 1;
        tankSlotFull = Holding(itemFullGasTank) ? 1 : 0;
        heldItem = 0;
        cursorShape = 0;
        PlayOnce(tankInSound, 0);
    }
    return true;
}

void RunMaintenancePanel() {
    if (maintPanelOpen == 0) return;
    UpdateCloseUpWindow(panel);
    if (tankSlotDir != 0 || maintCoverDir != 0) {
        // While the slot or the cover moves, every panel hotspot is masked, including close.
        if (cursorHotspot > 60) cursorHotspot = -1;
    }
    PanelPart(0, 10110);
    if (leftMicroslotJack != 0) PanelPart(19, 10111);
    if (rightMicroslotJack != 0) PanelPart(20, 10111);
    const bool coverOpen = maintCoverFrame >= 11;
    if (!coverOpen) {
        // With the cover shut, only close (61) and the lock (63) stay usable.
        if (cursorHotspot == 62 || cursorHotspot >= 64) cursorHotspot = -1;
        if (cursorHotspot == 63) RunLock();
    }
    const bool tankTook = coverOpen && RunTankSlot();
    if (!tankTook && coverOpen) {
        switch (cursorHotspot) {
            case 62:
                Microslot(true);
                break;
            case 63:
                Microslot(false);
                break;
            case 64:
                LoosePart(red, redWirePlug == 2 || redWirePlug == 4);
                break;
            case 65:
                LoosePart(blue, blueWirePlug == 2 || blueWirePlug == 4);
                break;
            case 66:
                ShowLabel("CLOSE COVER");
                if (PanelClick()) maintCoverDir = -1;
                break;
            default:
                break;
        }
    }
    if (cursorHotspot == 61) {
        PanelPart(1, 10111);
        if (PanelClick()) maintPanelOpen = 0;
    }
    // Red uses odd frames from 21 and blue even frames from 22, two per plug state. wireOnTop
    // raises one wire's depth and lowers the other's by the same amount.
    PanelPart(21 + 2 * redWirePlug, 10113 + wireOnTop);
    PanelPart(22 + 2 * blueWirePlug, 10113 - wireOnTop);
    if (wireHighlight == red) PanelPart(31 + 2 * redWirePlug, 10115);
    if (wireHighlight == blue) PanelPart(32 + 2 * blueWirePlug, 10115);
    // The highlight lasts one frame; hovering has to set it again.
    wireHighlight = 0;
    PanelPart(maintCoverFrame, 10120);
    StepPanelParts();
    if (!PlayerInZone(1)) maintPanelOpen = 0;
}

// ---- Walk actions and hotspots.

void ReturnTank(int32_t& rackWord) {
    heldItem = 0;
    cursorShape = 0;
    rackWord = 1;
}

void TakeTank(int32_t item, int32_t x, int32_t& rackWord) {
    // The empty tank stands at x 239 and is lifted from y 310. The full one at 268 is lifted from
    // 307.
    PickUpItemFrom(item, x, x == 239 ? 310 : 307);
    PlayOnce(rackSound, PanFromScreenX(x));
    rackWord = 0;
}

// walkAction is cleared before dispatch, so every arrival is handled once. Codes with a high byte
// (0x101 and so on) are variants of the hotspot named by their low byte.
void RunWalkActions() {
    const int32_t action = ArrivedAction();
    if (action == 0) return;
    walkAction = 0;
    switch (action) {
        case 3:
            DoorExitAction(hibernationDoor);
            break;
        case 4:
            DoorOpenAction(hibernationDoor);
            break;
        case 1:
            if (activeCharacter == walker) {
                SayLine(21);
            } else if (boothLidFrame > 1) {
                boothLieDownStep = 1;
                PlayOnce(lidShutSound, 0);
            } else {
                SayLineOrDefaultReply(2);
            }
            break;
        case 0x101:
            boothConsoleOpen = 1;
            break;
        case 0x201:
            maintPanelOpen = 1;
            break;
        case 5:
            if (Holding(itemEmptyGasTank))
                ReturnTank(rackEmptyTank);
            else if (Holding(itemFullGasTank))
                ReturnTank(rackFullTank);
            else
                SayLineOrDefaultReply(6);
            break;
        case 0x105:
            TakeTank(itemEmptyGasTank, 239, rackEmptyTank);
            break;
        case 0x205:
            TakeTank(itemFullGasTank, 268, rackFullTank);
            break;
        case 0x106:
            SayLine(11);
            break;
        case 0x306:
            SayLine(activeCharacter == bloom ? 13 : 14);
            break;
        default:
            break;
    }
}

// The crew can be picked only in phase 2, and the console hotspot keeps priority. shipActor1 is
// tested first when the two overlap.
void CrewUnderCursor() {
    if (shipPhase != 2 || cursorHotspot == 9) return;
    if (shipActor1.state != 0 && shipActor1.scene == 501 &&
        IsCursorOnFigure(shipActor1.x, shipActor1.y))
        cursorHotspot = 31;
    else if (shipActor2.state != 0 && shipActor2.scene == 501 &&
             IsCursorOnFigure(shipActor2.x, shipActor2.y))
        cursorHotspot = 32;
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            // A door frame above 12 counts as open and offers the exit. While the crew waits, the
            // walk carries no exit action, and a click makes RunCrewPatience fire at once.
            if (hibernationDoorFrame > 12) {
                cursorShape = cursorArrowLeft;
                const bool clicked = leftClick != 0;
                WalkToAction(316, 240, 5, crewPatienceDeadline != 0 ? 0 : 3);
                if (clicked && crewPatienceDeadline != 0) crewPatienceDeadline = 1;
            } else {
                ShowLabel("ELEVATOR");
                WalkToAction(364, 247, 5, 4);
            }
            break;
        case 2:
            if (activeCharacter == walker)
                ShowLabel("BLOOM'S BOOTH");
            else
                ShowLabel(boothLidFrame > 1 ? "LIE IN BOOTH" : "CRYO-BOOTH");
            WalkToAction(190, 279, 6, 1);
            break;
        case 3:
            ShowLabel("CRYO-BOOTH");
            if (leftClick != 0) {
                leftClick = 0;
                TurnPlayerToPoint(cursorX, cursorY + 50);
                SayLine(activeCharacter == bloom ? 3 : 31);
            }
            break;
        case 4:
            ShowLabel("PANEL");
            WalkToAction(190, 279, 6, 0x201);
            break;
        case 5:
            ShowLabel("SCREEN");
            WalkToAction(190, 279, 6, 0x101);
            break;
        case 6:
            ShowLabel("SLOTS");
            WalkToAction(245, 345, 9, 5);
            break;
        case 7:
            if (rackEmptyTank == 0) {
                cursorHotspot = 0;  // nothing stands there
                break;
            }
            ShowLabel("GAS TANK");
            WalkToAction(245, 345, 9, 0x105);
            break;
        case 8:
            if (rackFullTank == 0) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("GAS TANK");
            WalkToAction(245, 345, 10, 0x205);
            break;
        case 9:
            ShowLabel("CONSOLE");
            if (shipPhase < 1)
                WalkToAction(487, 300, 10, 0x106);
            else if (shipPhase >= 5 && shipPhase <= 14)
                WalkToAction(487, 300, 10, 0x306);
            else
                SayLineOnClick(12);
            break;
        case 31:
        case 32:
            ShowLabel("REPTOID");
            SayLineOnClick(32);
            break;
        default:
            break;
    }
}

}  // namespace

// The order of checks sets priority: a loose red wire wins, then the tank for red's slot, then a
// loose blue wire, then the full tank for blue. For example, red 3, blue 3 and a full tank at 18
// pass every check and return 0. Red 2 with an empty tank in returns 2.
int32_t BoothErrorOf(int32_t red, int32_t blue, int32_t slotFrame, int32_t slotFull) {
    const bool tankIn = slotFrame == 18;
    const bool fullIn = tankIn && slotFull != 0;
    if (red == 1) return 1;
    if ((red == 0 || red == 3) && !tankIn) return 2;
    if ((red == 2 || red == 4) && !fullIn) return 2;
    if (blue == 1) return 3;
    if ((blue == 0 || blue == 3) && !fullIn) return 4;
    if ((blue == 2 || blue == 4) && !tankIn) return 4;
    return 0;
}

void EnterScene501(int32_t) {
    StartShipAmbience(ambience);
    // Background 1 is used once shipPhase has begun. It has no crew loop.
    backgroundIndex = shipPhase > 0 ? 1 : 0;
    SetWalkArea(35900.3f, 3426.02f, -10174.7f, -7965.85f, 9012.9f, -1172.56f, 1017.5f, walkPoints,
                hibernationPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (hibernationSequence) {
        case 500:
            playerActor.state = 0;
            inventoryPanelState = 0;
            inventoryEnabled = 0;
            inputLocked = 1;
            hibernationSequenceTime = GameTimeAdd(gameClock, oneSecond);
            break;
        case 800:
            playerActor.state = 0;
            // This scene presents itself as 500 during the elevator alarm, so the alarm's end
            // takes the LeaveRoomAs500 route.
            currentScene = 500;
            inputLocked = 1;
            TurnActorToPoint(shipActor1, 316, 240);
            TurnActorToPoint(shipActor2, 316, 240);
            hibernationSequenceTime = GameTimeAdd(gameClock, 3 * oneSecond / 2);
            break;
        case 900:
            InitActor(shipActor2, 488, 300, 10);
            playerActor.state = 0;
            hibernationSequenceTime = GameTimeAdd(gameClock, oneSecond);
            break;
        // The crew's arrival: the cover is reset shut, the player gets 25 seconds of patience, and
        // currentScene 512 borrows the elevator entry placement.
        case 70:
            InitActor(shipActor2, 488, 300, 10);
            InitActor(shipActor1, 393, 251, 11);
            WalkActorTo(shipActor1, 530, 287, 7);
            PlacePlayerThenWalk(316, 240, 11, 364, 247, 11);
            shipPhase = 2;
            crewWarned = 0;
            hibernationSequence = 0;
            maintCoverFrame = 2;
            inputLocked = 0;
            currentScene = 512;
            crewPatienceDeadline = gameSeconds + 25;
            break;
        default:
            if (currentScene == 512)
                PlacePlayerThenWalk(316, 240, 11, 364, 247, 11);
            else if (currentScene == 516)
                PlacePlayer(190, 279, 6);
            break;
    }
    // Uses the same scene test as SleeperShown, but only for the walker and outside a sequence.
    // DrawRoom draws a different sleeper for this variant.
    boothSleeperVariant = activeCharacter == walker && hibernationSequence == 0 &&
                          (partnerActor.scene == 516 || (partnerActor.scene == 0 && shipPhase > 2));
    EnterSlidingDoor(hibernationDoor);
}

int32_t LeaveScene501(int32_t) {
    // Scene 516 is the only one for which the ambience keeps playing.
    constexpr int32_t keepers[] = {516};
    RunOutShipAmbience(ambience, keepers);
    return 0;
}

int32_t Scene501() {
    // Patience runs before the sequence, so an expired deadline starts its sequence on the same
    // frame. The close-ups run before walk actions and hotspots, so they consume the clicks first.
    RunCrewPatience();
    if (RunSequence()) return 0;
    RunLieDown();
    DrawRoom();
    RunSlidingDoor(hibernationDoor);
    constexpr const SlidingDoor* doors[] = {&hibernationDoor};
    CloseDoorCloseUps(doors);
    RunRoomPieces();
    RunLid();
    RunBoothError();
    RunConsole();
    RunHeldWire();
    RunMaintenancePanel();
    if (!PlayerInZone(4)) callPanelOpen = 0;
    RunWalkActions();
    // The walker has no panel or screen hotspots; both fall back to the booth.
    if (activeCharacter == walker && (cursorHotspot == 4 || cursorHotspot == 5)) cursorHotspot = 2;
    HandlePartnerHotspot(partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick);
    CrewUnderCursor();
    RunHotspots();
    SpeakOwnLines(roomLines);
    return 0;
}

void RegisterShipRooms(SceneRegistry& registry) {
    RegisterShipConsoles(registry);
    RegisterScene(registry, 501, EnterScene501, Scene501, LeaveScene501);
    RegisterScene(registry, 516, EnterScene516, Scene516, LeaveScene516);
    RegisterScene(registry, 507, EnterScene507, Scene507, LeaveScene507);
}
