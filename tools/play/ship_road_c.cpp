#include "tools/play/ship_road_c.h"
#include "tools/play/road_steps.h"

#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/fog_room_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/vitrifax_room_words.h"
#include "tools/play/ship_road.h"

namespace ship_c {

namespace {

constexpr int32_t walker = 0, bloom = 1;
// The card slot's accepted count; its longest reading and a step more (clock units), and the
// frames by which two readings' verdicts lie apart, with a margin.
constexpr int32_t cardAccepted = 10, longestRead = 7 * 16384, readSpread = 20;
// Frames kept clear after a state the road waited for, before the click that answers it: a
// replay may deliver the click a frame off.
constexpr int settle = 6;
// The frames by which an elevator's ride (two to four seconds by a draw) can end later in a
// replay, with a margin.
constexpr int rideSpread = 61 + 10;
// The elevator held by a call nobody made while another request shows.
constexpr int32_t heldByACall = 7;

// The calls that nobody made (phases 5 and 6) come at drawn times: the next is due 10-14 s
// after the last came or was put off, none comes while the elevator travels or another request
// shows (it then waits behind it), and a denied one keeps the next away at least 5 s. So the
// road makes its requests only where that draw cannot matter: while none can have come yet
// (up to `calmUntil`), or once one surely stands (after `dueBy`), both in game seconds.
struct CallsNobodyMade {
    int32_t calmUntil = 0, dueBy = 0;
};
CallsNobodyMade calls;

// A call nobody made on the screen, or held back behind another request.
bool ACallStands() {
    return computerMessage > 0x100 || elevatorState == heldByACall;
}

// A call nobody made denied in a frame between `from` and now (game seconds).
void CallDenied(int32_t from) {
    calls.calmUntil = from + 4;
    calls.dueBy = gameSeconds + 17;
}

// The elevator idle again (the ride's longest end waited for): the next call is due within
// 15 s.
void ElevatorIdle() {
    calls.calmUntil = 0;
    calls.dueBy = gameSeconds + 17;
}

// Before BLOOM makes a request of the computer: none can have come yet, or else the frames
// until one surely stands.
bool BeforeARequest(GameDriver& game) {
    if (gameSeconds <= calls.calmUntil) return true;
    WAIT([] { return gameSeconds > calls.dueBy; }, 31 * 40, "a call nobody made due");
    REQUIRE(ACallStands(), "a call nobody made on the screen");
    return true;
}

// The switch icon beside the inventory icon.
void ClickSwitch(GameDriver& game) {
    const int x = inventoryIconX <= 300 ? 0 : 590;
    const int y = inventoryIconY <= 80 ? inventoryIconY + 64 : inventoryIconY - 50;
    game.Hover(x + 25, y + 25);
    game.ClickAt(x + 25, y + 25);
}

// The switch to `hero`, who stands in `scene`.
bool SwitchTo(GameDriver& game, int32_t hero, int32_t scene) {
    WAIT([] { return switchStep == 0 && inputLocked == 0; }, 300, "the switch offered");
    REQUIRE(inventoryEnabled != 0, "the switch offered: the inventory enabled");
    game.RunFrames(settle);
    REQUIRE((HasItem(itemCommunicator160) && HasEverOwnedItem(itemCommunicator161)) ||
                (HasItem(itemCommunicator161) && HasEverOwnedItem(itemCommunicator160)),
            "the switch offered: both communicators");
    ClickSwitch(game);
    WAIT([=] { return activeCharacter == hero && currentScene == scene && switchStep == 0; }, 300,
         "the switch to " + std::string(hero == walker ? "WALKER" : "BLOOM"));
    game.RunFrames(settle);
    return true;
}

// The computer screen's message panel: accept or deny; a request held back shows in the
// frames after.
void Answer(GameDriver& game, bool accept) {
    const bool call = computerMessage > 0x100;
    const int32_t from = gameSeconds;
    game.ClickAt(accept ? 430 : 515, 260);
    game.RunFrames(settle);
    if (call && !accept) CallDenied(from);
}

// WALKER from the vitrifax room's console to the computer screen.
bool ToTheComputer(GameDriver& game) {
    game.ClickWhenIdle(4);
    WAIT([] { return currentScene == 515; }, 600, "the computer screen");
    game.RunFrames(settle);
    return true;
}

// Back from the computer screen to the vitrifax room.
bool FromTheComputer(GameDriver& game) {
    game.ClickHotspot(20);
    WAIT([] { return currentScene == 511; }, 300, "the vitrifax room");
    game.RunFrames(settle);
    return true;
}

// Denies what waits on the screen that nobody can grant (the early awakening, the calls that
// nobody made) until nothing is left.
bool DenyAll(GameDriver& game) {
    for (int n = 0; n < 8; n++) {
        if (computerMessage == 0) return true;
        REQUIRE(computerMessage == 4 || computerMessage > 0x100,
                "only the early awakening and calls nobody made are denied");
        Answer(game, false);
    }
    REQUIRE(computerMessage == 0, "the screen cleared");
    return true;
}

// At the computer: the calls nobody made denied until `code` shows, then granted.
bool Grant(GameDriver& game, int32_t code) {
    for (int n = 0; n < 8 && computerMessage != code; n++) {
        if (computerMessage == 0) {
            WAIT([=] { return computerMessage != 0; }, 300, "a message on the screen");
            game.RunFrames(settle);
            continue;
        }
        REQUIRE(computerMessage == 4 || computerMessage > 0x100,
                "only the early awakening and calls nobody made are denied");
        Answer(game, false);
    }
    REQUIRE(computerMessage == code, "request " + std::to_string(code) + " on the screen");
    Answer(game, true);
    return true;
}

// WALKER, waiting in the vitrifax room, grants `code` at the computer and goes back to the
// room; then the switch to BLOOM in `bloomScene` (none when the grant itself hands over).
bool WalkerGrants(GameDriver& game, int32_t code, int32_t bloomScene) {
    if (!SwitchTo(game, walker, 511) || !ToTheComputer(game) || !Grant(game, code)) return false;
    if (code >= 1 && code <= 3) {
        WAIT(
            [=] {
                return activeCharacter == bloom && currentScene == bloomScene && switchStep == 0;
            },
            300, "the grant handing over to BLOOM");
        return true;
    }
    return FromTheComputer(game) && SwitchTo(game, bloom, bloomScene);
}

// BLOOM at a level's elevator door in phase 5 calls the cabin; the ship computer must grant
// the call, so a call that nobody made, which holds the elevator, is denied by WALKER first,
// once one surely stands, and BLOOM calls before the next can come. WALKER then grants BLOOM's
// call, which hands over to her; the cabin comes, and the road waits out its longest ride.
bool CallTheCabin(GameDriver& game, int doorHotspot, int32_t level, const int32_t& door) {
    for (int tries = 0; tries < 3; tries++) {
        if (callPanelOpen == 0) {
            game.ClickWhenIdle(doorHotspot);
            WAIT([] { return callPanelOpen != 0; }, 600, "the call panel");
            game.RunFrames(settle);
        }
        if (elevatorState == 0 && gameSeconds <= calls.calmUntil) {
            game.ClickWindowZone(MakeResourceNumber(0, 4, 30502), 1, callPanelX, callPanelY);
            WAIT([] { return elevatorState == 0x67; }, 300, "the call on the screen");
            if (!WalkerGrants(game, computerMessage, level)) return false;
            WAIT([&] { return door >= 13 && elevatorState == 0; }, 900, "the cabin");
            game.RunFrames(rideSpread);
            ElevatorIdle();
            return true;
        }
        if (!SwitchTo(game, walker, 511) || !ToTheComputer(game)) return false;
        WAIT([] { return gameSeconds > calls.dueBy; }, 31 * 40, "a call nobody made due");
        REQUIRE(ACallStands(), "a call nobody made holds the elevator");
        if (!DenyAll(game) || !FromTheComputer(game) || !SwitchTo(game, bloom, level)) return false;
    }
    REQUIRE(false, "the call made");
    return false;
}

// A sliding door whose close-up is the card slot: to its front, the card from the panel into
// the slot, then through.
bool ThroughCardDoor(GameDriver& game, int hotspot, int32_t card, const int32_t& frame,
                     int32_t scene) {
    game.ClickWhenIdle(hotspot);
    WAIT([] { return slotPanelState == 1; }, 1500, "the card slot");
    game.RunFrames(settle);
    game.TakeFromPanel(card);
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30501), 2, slotPanelX, slotPanelY);
    // The reading's length is drawn: the card stays in the slot for the longer one, so that a
    // replay that draws the other reads it too.
    const int32_t read = gameClock;
    WAIT(
        [read] {
            return slotReadCount == cardAccepted && GameTimeDiff(gameClock, read) > longestRead;
        },
        200, "the card accepted");
    game.RightClickItemBack();
    WAIT([&] { return frame >= 13; }, 600, "the card read and the door open");
    game.RunFrames(readSpread);
    game.ClickWhenIdle(hotspot);
    WAIT([=] { return currentScene == scene; }, 600, "scene " + std::to_string(scene));
    return true;
}

// One of the life-support console's buttons: 3 B, 4 A, 5 C.
void ConsoleButton(GameDriver& game, int zone) {
    game.ClickWindowZone(MakeResourceNumber(507, 4, 10), zone, readoutsX, readoutsY);
}

// Through the open elevator door into the cabin, its button for `level` (2: C 501, 3: D 503),
// and out there.
bool Ride(GameDriver& game, int doorHotspot, int button, int32_t level) {
    game.ClickWhenIdle(doorHotspot);
    WAIT([] { return currentScene == 512; }, 600, "the cabin");
    game.RunFrames(settle);
    game.ClickHotspot(button);
    WAIT([=] { return elevatorLevel == level && elevatorState == 0; }, 900,
         "level " + std::to_string(level));
    game.RunFrames(rideSpread);
    ElevatorIdle();
    game.ClickHotspot(1);
    WAIT([=] { return currentScene == level; }, 300, "scene " + std::to_string(level));
    return true;
}

// From the deck down the open way to the junction.
bool DownToTheJunction(GameDriver& game) {
    game.ClickWhenIdle(1);
    WAIT([] { return currentScene == 513; }, 600, "the junction");
    return true;
}

// A sliding door whose close-up is the push button: to its front, the button, then through.
bool ThroughButtonDoor(GameDriver& game, int hotspot, const int32_t& frame, int32_t scene) {
    game.ClickWhenIdle(hotspot);
    WAIT([] { return buttonPanelOpen != 0; }, 600, "the door's button");
    game.RunFrames(settle);
    game.ClickAt(buttonPanelX + 40, buttonPanelY + 16);
    WAIT([&] { return frame >= 13; }, 300, "the door open");
    game.ClickWhenIdle(hotspot);
    WAIT([=] { return currentScene == scene; }, 600, "scene " + std::to_string(scene));
    return true;
}

}  // namespace

Talk GameInputTalk(GameDriver& game, RoadTalk& talk) {
    return [&game, &talk](const std::vector<int32_t>& choices) {
        for (size_t next = 0;; next++) {
            if (!talk.ClickThrough(3000)) return game.Check(false, "a talk stalled");
            const std::vector<int32_t> menu = talk.Menu();
            if (menu.empty() && next == choices.size()) return true;
            if (!menu.empty() && next < choices.size() && talk.Choose(choices[next])) continue;
            std::string what = menu.empty() ? "the talk ended" : "the menu offers";
            for (const int32_t id : menu) {
                what += ' ';
                what += std::to_string(id);
            }
            what += " after ";
            what += std::to_string(next);
            what += " choices";
            return game.Check(false, what);
        }
    };
}

bool TheLandingAndTheHunt(GameDriver& game, const Milestone& keep) {
    REQUIRE(shipPhase == 5 && scannerSequence != 0, "the scan raised the alarm");
    // The passage walks WALKER through the right door; the landing shows the crewman first.
    WAIT([] { return currentScene == 509; }, 900, "the landing");
    REQUIRE(landingSequence == 101, "the crewman at the elevator");
    NAMED_MILESTONE("the landing's first pass");
    // He follows the implant's signal to the container.
    WAIT([] { return currentScene == 502; }, 900, "the cargo bay");
    REQUIRE(cargoTrapStep == 110, "the hunt");
    NAMED_MILESTONE("the hunt");
    WAIT([] { return currentScene == 511; }, 3000, "film 27 into the vitrifax room");
    REQUIRE(lastCutscene == 27, "film 27 played");
    REQUIRE(shipActor2Post == 1, "the crewman overcome in the cargo bay");
    // The calls nobody made begin with the crewman overcome: the first is due at once.
    calls = {0, gameSeconds};
    NAMED_MILESTONE("film 27 into 511");
    return true;
}

bool BloomFetchesTheSecurityCard(GameDriver& game, const Milestone& keep) {
    // BLOOM lies in the booth since the scan; out of it into the hibernation room.
    if (!SwitchTo(game, bloom, 516)) return false;
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 501; }, 600, "the hibernation room");
    NAMED_MILESTONE("BLOOM out of the booth");

    // BLOOM at the elevator door; WALKER clears the screen (the early awakening and a call
    // nobody made); BLOOM calls the cabin to level C; WALKER grants the call, which hands over
    // to BLOOM.
    if (!CallTheCabin(game, 1, 501, hibernationDoorFrame)) return false;
    NAMED_MILESTONE("the cabin called to level C");

    // Down to level D, the junction and the cargo bay.
    if (!Ride(game, 1, 3, 503) || !DownToTheJunction(game)) return false;
    if (!ThroughButtonDoor(game, 1, junctionCargoDoorFrame, 502)) return false;
    NAMED_MILESTONE("BLOOM in the cargo bay");

    // The SEC.CARD off the overcome crewman.
    game.ClickWhenIdle(6);
    WAIT([] { return reptoidPanelOpen != 0; }, 600, "the REPTOID's close-up");
    game.RunUntilIdle();
    game.RunFrames(settle);
    game.ClickAt(reptoidPanelX + 50, reptoidPanelY + 50);
    REQUIRE(heldItem == itemSecCard, "the SEC.CARD in hand");
    game.RightClickItemBack();
    REQUIRE(HasItem(itemSecCard), "the SEC.CARD in BLOOM's inventory");
    game.ClickAt(reptoidPanelX + 190, reptoidPanelY + 190);  // its corner closes it
    REQUIRE(reptoidPanelOpen == 0, "the REPTOID's close-up closed");
    NAMED_MILESTONE("the SEC.CARD");
    return true;
}

bool TheShutdownProgrammed(GameDriver& game, const Talk& talk, const Milestone& keep) {
    // Out through the cargo door (the card in its slot), up to the deck.
    if (!ThroughCardDoor(game, 2, itemSecCard, cargoDoorFrame, 513)) return false;
    game.ClickWhenIdle(4);
    WAIT([] { return currentScene == 503; }, 600, "the deck");
    // The life-support door takes the SEC.CARD only.
    if (!ThroughCardDoor(game, 3, itemSecCard, deckLifeSupportDoorFrame, 507)) return false;
    NAMED_MILESTONE("BLOOM in the life-support room");

    // The console; the key opens the wiring; the cutter cuts both life-sign wires.
    game.ClickWhenIdle(1);
    WAIT([] { return lifeSupportPanelOpen != 0; }, 600, "the console's close-up");
    game.RunFrames(settle);
    REQUIRE(lifeSupportConsoleState == 10, "a shutdown already programmed");
    game.TakeFromPanel(itemMaintenanceKey165);
    game.ClickWindowZone(MakeResourceNumber(507, 4, 30), 2, lifeSupportPanelX, lifeSupportPanelY);
    WAIT([] { return coverFrame == 2 && coverTarget == 0; }, 300, "the cover open");
    game.TakeFromPanel(itemCutter158);
    game.ClickWindowZone(MakeResourceNumber(507, 4, 20), 4, wiresX, wiresY);
    game.RunFrames(3);
    game.ClickWindowZone(MakeResourceNumber(507, 4, 20), 8, wiresX, wiresY);
    game.RunFrames(3);
    game.RightClickItemBack();
    REQUIRE(lifeSignsLinkCut == 1 && lifeSignsConfirmCut == 1, "both life-sign wires cut");
    NAMED_MILESTONE("both life-sign wires cut");

    // The running programme aborted: A asks the computer, WALKER grants it.
    if (!BeforeARequest(game)) return false;
    ConsoleButton(game, 4);
    WAIT([] { return lifeSupportConsoleState == 20 && computerMessage != 0; }, 100,
         "the abort requested");
    if (!WalkerGrants(game, 5, 507)) return false;
    REQUIRE(lifeSupportConsoleState == 30, "the programme aborted");
    NAMED_MILESTONE("the running shutdown aborted");

    // C, then B: the computer asks when and how long.
    ConsoleButton(game, 5);
    REQUIRE(lifeSupportConsoleState == 31, "the warning");
    ConsoleButton(game, 3);
    WAIT([] { return lifeSupportConsoleState == 33 && conversation != 0; }, 100,
         "the computer's question");
    REQUIRE(talk({2210, 2410}), "the start in 3 minutes, for 1 minute");
    WAIT([] { return lifeSupportConsoleState == 35; }, 100, "the summary");
    game.RunFrames(settle);
    if (!BeforeARequest(game)) return false;
    ConsoleButton(game, 3);
    WAIT([] { return lifeSupportConsoleState == 36; }, 100, "the authorisation requested");
    game.RunFrames(2);
    if (!WalkerGrants(game, 6, 507)) return false;
    WAIT([] { return lifeSupportConsoleState == 10; }, 100, "the programme confirmed");
    REQUIRE(gravShutdownDeadline != 0 && gravShutdownDeadline <= shipDeathDeadline,
            "the shutdown due before the crew's deadline");
    NAMED_MILESTONE("the shutdown programmed and authorised");
    return true;
}

bool ThePodNineRequest(GameDriver& game, const Talk& talk, const Milestone& keep) {
    // The console closed; out to the deck, the cabin called (WALKER grants the call, which
    // hands over to BLOOM).
    game.ClickWindowZone(MakeResourceNumber(507, 4, 30), 1, lifeSupportPanelX, lifeSupportPanelY);
    REQUIRE(lifeSupportPanelOpen == 0, "the console closed");
    game.ClickWhenIdle(2);
    WAIT([] { return lifeSupportDoorFrame >= 13; }, 600, "the door open");
    game.ClickWhenIdle(2);
    WAIT([] { return currentScene == 503; }, 600, "the deck");
    if (!CallTheCabin(game, 4, 503, deckElevatorDoorFrame)) return false;
    if (!Ride(game, 4, 2, 501)) return false;
    NAMED_MILESTONE("BLOOM back on level C");

    // Programme 1, the lid open, into the booth.
    game.ClickWhenIdle(5);
    WAIT([] { return boothConsoleOpen != 0; }, 600, "the booth's console");
    game.RunUntilIdle();
    game.RunFrames(settle);
    if (boothChoice != 1) game.ClickAt(boothConsoleX + 50, boothConsoleY + 34);
    REQUIRE(boothChoice == 1, "programme 1");
    game.RunFrames(3);
    // A lid still moving takes no click.
    WAIT([] { return boothLidDir == 0; }, 300, "the lid still");
    if (boothLidFrame < 2) {
        game.ClickAt(boothConsoleX + 50, boothConsoleY + 107);
        WAIT([] { return boothLidDir == 0 && boothLidFrame > 1; }, 300, "the lid open");
    }
    // The booth's talk ends in the pod-9 request.
    if (!BeforeARequest(game)) return false;
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 516; }, 900, "the booth");
    WAIT([] { return conversation != 0; }, 100, "the computer's talk");
    // "Proceed": with the full tank in the slot the talk ends there; without it the computer
    // asks whether to go on without the gas, and "Yes." ends it.
    const bool gasReady = tankSlotFrame == 18 && tankSlotFull != 0;
    REQUIRE(talk(gasReady ? std::vector<int32_t>{4010} : std::vector<int32_t>{4010, 4030}),
            "the procedure's talk ended");
    WAIT([] { return computerMessage == 7 || computerMessageQueued == 7; }, 300,
         "the pod-9 request");
    NAMED_MILESTONE("the pod-9 request");
    if (!SwitchTo(game, walker, 511) || !ToTheComputer(game) || !Grant(game, 7)) return false;
    game.RunFrames(1);
    REQUIRE(shipPhase == 6 && shipTransition == 0, "phase 6 with no death transition");
    NAMED_MILESTONE("the pod-9 request accepted (phase 6)");
    return true;
}

bool TheVitrifax(GameDriver& game, const Talk& talk, const Milestone& keep) {
    if (!FromTheComputer(game)) return false;
    game.ClickWhenIdle(2);
    WAIT([] { return vitrifaxPanelOpen != 0; }, 600, "the vitrifax's close-up");
    game.RunUntilIdle();
    game.RunFrames(settle);
    game.ClickWindowZone(MakeResourceNumber(511, 4, 10), 2, vitrifaxPanelX, vitrifaxPanelY);
    WAIT([] { return vitrifaxSequence == 2 && conversation != 0; }, 300, "the vitrifax's talk");
    NAMED_MILESTONE("the vitrifax");
    REQUIRE(talk({2010}), "the vitrification for 10 minutes");
    WAIT([] { return shipTransition != 0 || lastCutscene == 20; }, 100, "the transition");
    REQUIRE(shipTransition == 0x82 || lastCutscene == 20, "the rescue (0x82)");
    WAIT([] { return lastCutscene == 20 && currentScene == 511; }, 3000, "film 20");
    REQUIRE(shipPhase == 10, "phase 10");
    NAMED_MILESTONE("0x82 and film 20 (phase 10)");
    return true;
}

bool TheStasis(GameDriver& game, const Talk& talk, const Milestone& keep) {
    // The report closes now; out through the passage's left door.
    if (!ToTheComputer(game)) return false;
    game.ClickAt(540, 453);
    REQUIRE(dnaAlertOn == 0, "the report closed");
    if (!FromTheComputer(game)) return false;
    game.ClickWhenIdle(1);
    WAIT([] { return currentScene == 514; }, 600, "the scanner passage");
    // Along to the shut left door: past the middle the right door closes behind, and then the
    // left one opens.
    game.ClickWhenIdle(1);
    WAIT([] { return scannerLeftDoorFrame >= 14; }, 600, "the left door open");
    game.ClickWhenIdle(1);
    WAIT([] { return currentScene == 509; }, 600, "the landing");
    // The cabin to level D.
    game.ClickWhenIdle(4);
    WAIT([] { return callPanelOpen != 0; }, 600, "the call panel");
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30502), 1, callPanelX, callPanelY);
    WAIT([] { return landingElevatorDoorFrame >= 13 && elevatorState == 0; }, 900, "the cabin");
    game.RunFrames(rideSpread);
    if (!Ride(game, 4, 3, 503) || !DownToTheJunction(game)) return false;
    if (!ThroughButtonDoor(game, 3, junctionScannerDoorFrame, 514)) return false;
    // The scan lets WALKER through to the fog room.
    game.ClickWhenIdle(2);
    WAIT([] { return scannerRightDoorFrame >= 14; }, 600, "the scan and the right door");
    game.ClickWhenIdle(3);
    WAIT([] { return currentScene == 506; }, 600, "the fog room");
    WAIT([] { return conversation != 0; }, 100, "the computer's talk");
    REQUIRE(dialoguePosition >= 3400, "the talk at 3400");
    NAMED_MILESTONE("506's 3400");
    REQUIRE(talk({}), "the course set");
    WAIT([] { return lastCutscene == 22; }, 900, "film 22");
    WAIT([] { return currentScene == 801; }, 3000, "the other world");
    NAMED_MILESTONE("film 22 into 801");
    return true;
}

bool FromTheScanToFilm22(GameDriver& game, const Talk& talk, const Milestone& keep) {
    return TheLandingAndTheHunt(game, keep) && BloomFetchesTheSecurityCard(game, keep) &&
           TheShutdownProgrammed(game, talk, keep) && ThePodNineRequest(game, talk, keep) &&
           TheVitrifax(game, talk, keep) && TheStasis(game, talk, keep);
}

}  // namespace ship_c
