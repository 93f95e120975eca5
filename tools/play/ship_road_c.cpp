#include "tools/play/ship_road_c.h"

#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/disc.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"

// A step's wait, or a check, that ends the stage when it fails.
#define WAIT(...) \
    if (game.RunUntil(__VA_ARGS__) < 0) return false
#define REQUIRE(ok, what) \
    if (!game.Check((ok), what)) return false
// A milestone: what came before kept, the stage ended if a step failed on the way.
#define MILESTONE(name) \
    keep(name);         \
    if (game.failed) return false

namespace ship_c {

namespace {

constexpr int32_t walker = 0, bloom = 1;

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

// Denies what waits on the screen that nobody can grant (the early awakening, the calls that
// nobody made) until nothing is left.
bool DenyAll(GameDriver& game) {
    for (int n = 0; n < 8; n++) {
        if (computerMessage == 0) game.RunFrames(2);  // a call that nobody made may come up
        if (computerMessage == 0) return true;
        REQUIRE(computerMessage == 4 || computerMessage > 0x100,
                "only the early awakening and calls nobody made are denied");
        Answer(game, false);
        game.RunFrames(1);
    }
    REQUIRE(computerMessage == 0, "the screen cleared");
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

bool TheLandingAndTheHunt(GameDriver& game, const Milestone& keep) {
    REQUIRE(shipPhase == 5 && scannerSequence != 0, "the scan raised the alarm");
    // The passage walks WALKER through the right door; the landing shows the crewman first.
    WAIT([] { return currentScene == 509; }, 900, "the landing");
    REQUIRE(landingSequence == 101, "the crewman at the elevator");
    MILESTONE("the landing's first pass");
    // He follows the implant's signal to the container.
    WAIT([] { return currentScene == 502; }, 900, "the cargo bay");
    REQUIRE(cargoTrapStep == 110, "the hunt");
    MILESTONE("the hunt");
    WAIT([] { return currentScene == 511; }, 3000, "film 27 into the vitrifax room");
    REQUIRE(lastCutscene == 27, "film 27 played");
    REQUIRE(shipActor2Post == 1, "the crewman overcome in the cargo bay");
    MILESTONE("film 27 into 511");
    return true;
}

bool BloomFetchesTheSecurityCard(GameDriver& game, const Milestone& keep) {
    // BLOOM lies in the booth since the scan; out of it into the hibernation room.
    if (!SwitchTo(game, bloom, 516)) return false;
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 501; }, 600, "the hibernation room");
    MILESTONE("BLOOM out of the booth");

    // WALKER clears the screen; BLOOM calls the cabin to level C; WALKER grants the call, which
    // hands over to BLOOM.
    if (!SwitchTo(game, walker, 511) || !ToTheComputer(game) || !DenyAll(game) ||
        !FromTheComputer(game))
        return false;
    if (!SwitchTo(game, bloom, 501)) return false;
    game.ClickWhenIdle(1);
    WAIT([] { return callPanelOpen != 0; }, 600, "the call panel");
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30502), 1, callPanelX, callPanelY);
    WAIT([] { return computerMessage == 1; }, 300, "the call on the screen");
    if (!SwitchTo(game, walker, 511) || !ToTheComputer(game)) return false;
    REQUIRE(computerMessage == 1, "the call from level C shown");
    Answer(game, true);
    WAIT([] { return activeCharacter == bloom && currentScene == 501 && switchStep == 0; }, 300,
         "the grant handing over to BLOOM");
    WAIT([] { return hibernationDoorFrame >= 13 && elevatorState == 0; }, 900, "the cabin");
    MILESTONE("the cabin called to level C");

    // Down to level D, the junction and the cargo bay.
    game.ClickWhenIdle(1);
    WAIT([] { return currentScene == 512; }, 600, "the cabin");
    game.ClickHotspot(3);
    WAIT([] { return elevatorLevel == 503 && elevatorState == 0; }, 900, "level D");
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 503; }, 300, "the deck");
    game.ClickWhenIdle(1);
    WAIT([] { return currentScene == 513; }, 600, "the junction");
    if (!ThroughButtonDoor(game, 1, junctionCargoDoorFrame, 502)) return false;
    MILESTONE("BLOOM in the cargo bay");

    // The SEC.CARD off the overcome crewman.
    game.ClickWhenIdle(6);
    WAIT([] { return reptoidPanelOpen != 0; }, 600, "the REPTOID's close-up");
    game.RunUntilIdle();
    game.ClickAt(reptoidPanelX + 50, reptoidPanelY + 50);
    REQUIRE(heldItem == itemSecCard, "the SEC.CARD in hand");
    game.RightClickItemBack();
    REQUIRE(HasItem(itemSecCard), "the SEC.CARD in BLOOM's inventory");
    MILESTONE("the SEC.CARD");
    return true;
}

}  // namespace ship_c
