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
// A ride of the cabin takes two to four seconds by a draw: the frames by which a replay's can
// end later, with a margin.
constexpr int rideSpread = 61 + 10;

// The calls that nobody made come at drawn times (10 to 14 s after the last was posted, or
// later while the cabin rides; at least 5 s after one is denied) and wait while a message is
// on the screen. A replay draws other times, so the road never lets its answers depend on
// them: a request of BLOOM's is made either within 5 s of the screen's last call being denied
// (the screen is empty then) or once the screen has been left alone long enough that a call
// (or the early awakening) surely waits there before it (the request is queued behind it).
// The clock of the last answer on the screen or the last ride's end; the quiet that surely
// brings a call, with a ride's spread and a margin.
int32_t quietSince = 0;
constexpr int32_t callSurelyDue = 17 * 65536;

bool ElevatorBusy() {
    return elevatorState == 0x65 || elevatorState == 0x66 || elevatorState == 0x67 ||
           elevatorState == 1;
}

// Frames until the screen has been left alone and the cabin still for long enough.
bool WaitForQuiet(GameDriver& game) {
    for (int n = 0; n < 2000; n++) {
        if (ElevatorBusy()) quietSince = gameClock;
        if (GameTimeDiff(gameClock, quietSince) > callSurelyDue) return true;
        game.RunFrames(1);
    }
    return game.Check(false, "the quiet before a request");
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
    REQUIRE((HasItem(itemCommunicator160) && HasEverOwnedItem(itemCommunicator161)) ||
                (HasItem(itemCommunicator161) && HasEverOwnedItem(itemCommunicator160)),
            "the switch offered: both communicators");
    ClickSwitch(game);
    WAIT([=] { return activeCharacter == hero && currentScene == scene && switchStep == 0; }, 300,
         "the switch to " + std::string(hero == walker ? "WALKER" : "BLOOM"));
    return true;
}

// The computer screen's message panel: accept or deny.
void Answer(GameDriver& game, bool accept) {
    game.ClickAt(accept ? 430 : 515, 260);
    quietSince = gameClock;
}

// WALKER from the vitrifax room's console to the computer screen.
bool ToTheComputer(GameDriver& game) {
    game.ClickWhenIdle(4);
    WAIT([] { return currentScene == 515; }, 600, "the computer screen");
    return true;
}

// Back from the computer screen to the vitrifax room.
bool FromTheComputer(GameDriver& game) {
    game.ClickHotspot(20);
    WAIT([] { return currentScene == 511; }, 300, "the vitrifax room");
    return true;
}

// The screen cleared for a request of BLOOM's that must find it empty: once it has been left
// alone long enough, a call that nobody made surely waits there (behind the early awakening,
// while that waits); each is denied. The next call comes 5 s later at the soonest.
bool ClearTheScreen(GameDriver& game) {
    if (!WaitForQuiet(game)) return false;
    REQUIRE(computerMessageQueued == 0 && (computerMessage == 4 || computerMessage > 0x100),
            "a call that nobody made (or the early awakening) on the screen");
    if (computerMessage == 4) {
        Answer(game, false);
        game.RunFrames(6);
        REQUIRE(computerMessage > 0x100, "the call that waited behind the early awakening");
    }
    Answer(game, false);
    game.RunFrames(1);
    REQUIRE(computerMessage == 0 && elevatorState == 0, "the screen cleared");
    return true;
}

// At the computer: the calls nobody made denied until `code` shows, then granted.
bool Grant(GameDriver& game, int32_t code) {
    for (int n = 0; n < 8 && computerMessage != code; n++) {
        if (computerMessage == 0) {
            WAIT([=] { return computerMessage != 0; }, 300, "a message on the screen");
            continue;
        }
        REQUIRE(computerMessage == 4 || computerMessage > 0x100,
                "only the early awakening and calls nobody made are denied");
        Answer(game, false);
        game.RunFrames(6);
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
// the call. She waits at the call panel while WALKER clears the screen, then calls at once,
// before the next call that nobody made can hold the cabin; WALKER grants her call, which
// hands over to her, and the cabin comes.
bool CallTheCabin(GameDriver& game, int doorHotspot, int32_t level) {
    game.ClickWhenIdle(doorHotspot);
    WAIT([] { return callPanelOpen != 0; }, 600, "the call panel");
    if (!SwitchTo(game, walker, 511) || !ToTheComputer(game) || !ClearTheScreen(game) ||
        !FromTheComputer(game) || !SwitchTo(game, bloom, level))
        return false;
    if (callPanelOpen == 0) {
        game.ClickWhenIdle(doorHotspot);
        WAIT([] { return callPanelOpen != 0; }, 60, "the call panel again");
    }
    REQUIRE(elevatorState == 0 && computerMessage == 0, "the cabin free to call");
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30502), 1, callPanelX, callPanelY);
    WAIT([] { return elevatorState == 0x67; }, 300, "the call on the screen");
    return WalkerGrants(game, computerMessage, level);
}

// A sliding door whose close-up is the card slot: to its front, the card from the panel into
// the slot, then through.
bool ThroughCardDoor(GameDriver& game, int hotspot, int32_t card, const int32_t& frame,
                     int32_t scene) {
    game.ClickWhenIdle(hotspot);
    WAIT([] { return slotPanelState == 1; }, 1500, "the card slot");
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
    game.ClickHotspot(button);
    WAIT([=] { return elevatorLevel == level && elevatorState == 0; }, 900,
         "level " + std::to_string(level));
    game.RunFrames(rideSpread);
    quietSince = gameClock;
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
            if (menu.empty()) {
                return game.Check(next == choices.size(),
                                  "the talk ended after " + std::to_string(next) + " choices");
            }
            if (next >= choices.size() || !talk.Choose(choices[next])) {
                std::string offered;
                for (const int32_t id : menu) offered += " " + std::to_string(id);
                return game.Check(false, "the menu offers" + offered + " after " +
                                             std::to_string(next) + " choices");
            }
        }
    };
}

bool TheLandingAndTheHunt(GameDriver& game, const Milestone& keep) {
    REQUIRE(shipPhase == 5 && scannerSequence != 0, "the scan raised the alarm");
    quietSince = gameClock;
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
    NAMED_MILESTONE("film 27 into 511");
    return true;
}

bool BloomFetchesTheSecurityCard(GameDriver& game, const Milestone& keep) {
    // BLOOM lies in the booth since the scan; out of it into the hibernation room.
    if (!SwitchTo(game, bloom, 516)) return false;
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 501; }, 600, "the hibernation room");
    NAMED_MILESTONE("BLOOM out of the booth");

    // WALKER clears the screen; BLOOM calls the cabin to level C; WALKER grants the call, which
    // hands over to BLOOM.
    if (!CallTheCabin(game, 1, 501)) return false;
    WAIT([] { return hibernationDoorFrame >= 13 && elevatorState == 0; }, 900, "the cabin");
    game.RunFrames(rideSpread);
    NAMED_MILESTONE("the cabin called to level C");

    // Down to level D, the junction and the cargo bay.
    if (!Ride(game, 1, 3, 503) || !DownToTheJunction(game)) return false;
    if (!ThroughButtonDoor(game, 1, junctionCargoDoorFrame, 502)) return false;
    NAMED_MILESTONE("BLOOM in the cargo bay");

    // The SEC.CARD off the overcome crewman.
    game.ClickWhenIdle(6);
    WAIT([] { return reptoidPanelOpen != 0; }, 600, "the REPTOID's close-up");
    game.RunUntilIdle();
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
    if (!WaitForQuiet(game)) return false;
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
    if (!WaitForQuiet(game)) return false;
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
    if (!CallTheCabin(game, 4, 503)) return false;
    WAIT([] { return deckElevatorDoorFrame >= 13 && elevatorState == 0; }, 900, "the cabin");
    game.RunFrames(rideSpread);
    if (!Ride(game, 4, 2, 501)) return false;
    NAMED_MILESTONE("BLOOM back on level C");

    // Programme 1, the lid open, into the booth.
    game.ClickWhenIdle(5);
    WAIT([] { return boothConsoleOpen != 0; }, 600, "the booth's console");
    game.RunUntilIdle();
    if (boothChoice != 1) game.ClickAt(boothConsoleX + 50, boothConsoleY + 34);
    REQUIRE(boothChoice == 1, "programme 1");
    game.RunFrames(3);
    // A lid still moving takes no click.
    WAIT([] { return boothLidDir == 0; }, 300, "the lid still");
    if (boothLidFrame < 2) {
        game.ClickAt(boothConsoleX + 50, boothConsoleY + 107);
        WAIT([] { return boothLidDir == 0 && boothLidFrame > 1; }, 300, "the lid open");
    }
    // The request the booth makes comes behind a call on the screen.
    if (!WaitForQuiet(game)) return false;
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

}  // namespace ship_c
