/*
 * Plays the PAGER'S CARD's second half as a chain of stages. Each stage first REQUIREs its
 * starting scene and character words, then walks with ClickExit, waits on story words, clicks
 * through talks with colony_return_road's helpers and checks the inventory with HasItem. Any item
 * handed over is sent to the panel before that check. TheOtherHalfToTheRepairedCard joins the
 * stages with &&, so the first that fails ends the run, and ThePagersCard puts TheFirstHalf and
 * the caller's way to the meeting before it. TheHackerSentBackForTheRoad alone writes character
 * words directly instead of playing input.
 */
#include "tools/play/pagers_card_other_half.h"

#include <string>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/second_chamber_words.h"
#include "tools/play/colony_return_road.h"
#include "tools/play/locker_play.h"
#include "tools/play/pagers_card_road.h"

#include "runtime/scene_runner_words.h"

namespace pagers_card {

namespace {

constexpr int32_t hub = 301, churchEntrance = 311, altar = 313, churchArea = 314, plaza = 315,
                  orangePlaza = 316, tunnel = 321, bookRoom = 322, corridor = 350,
                  secondChamber = 352;
// The combination SolveLocker works the cabinet's lock to.
constexpr int32_t combination = 5;
// Frames after a waited-for state before the click that answers it.
constexpr int settle = 6;

using colony_return_road::ClickExit;

// The character standing in the player's scene, once the hero stands idle, a click on him and
// his talk.
bool TalkTo(GameDriver& game, const ColonyCharacter& c) {
    // The character must share the current scene with state 1; a negative count from RunUntilIdle
    // then ends the talk with false before any click.
    WAIT([&c] { return c.scene == currentScene && c.state == 1; }, 900,
         "the character standing here");
    if (game.RunUntilIdle() < 0) return false;
    game.RunFrames(settle);
    return colony_return_road::TalkToCharacter(game, c, c.conversationId);
}

// What a talk put on the cursor sent to the panel.
void HandedItemHome(GameDriver& game) {
    // FlyHome comes first, so an item still flying to the cursor has landed before heldItem is
    // read; the right click then sends it back.
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();
}

// From the plaza round by the orange plaza (316) and the church area (314) to the altar.
bool PlazaToAltar(GameDriver& game) {
    // Three exits in turn, hotspots 7, 1 and 2; && stops at the first that fails.
    return ClickExit(game, 7, orangePlaza) && ClickExit(game, 1, churchArea) &&
           ClickExit(game, 2, altar);
}

// From the altar down past the church's door to the hub.
bool AltarToHub(GameDriver& game) {
    return ClickExit(game, 4, churchEntrance) && ClickExit(game, 4, hub);
}

}  // namespace

bool JakesCallOver(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == bookRoom, "in the book room");
    REQUIRE(jakeCharacter.phase == 3 || jakeCharacter.phase == 4, "JAKE's call-over armed");
    // At the door to the plaza, which stays open while the hero stands there.
    if (!colony_return_road::DoorStandsStill(game, plazaDoorFrame, plazaDoorMotion) ||
        !ClickExit(game, 1, 0))
        return false;
    WAIT([] { return plazaDoorFrame == 16; }, 900, "the door to the plaza open");
    // JAKE comes into the plaza a minute after the meeting, the hero out of it.
    WAIT([] { return jakeCharacter.phase == 4 && jakeCharacter.scene == plaza; }, 2400,
         "JAKE in the plaza");
    game.RunFrames(settle);
    if (!ClickExit(game, 1, plaza, false)) return false;
    WAIT([] { return conversation == jakeConversationId; }, 900, "JAKE's call-over");
    MILESTONE();
    if (!colony_return_road::TalkThrough(game, {})) return false;
    REQUIRE(rosaCharacter.phase == 3 || rosaCharacter.phase == 4, "ROSA on her way to the altar");
    // The HACKER, still at the altar from the meeting, is sent to the hub: he waits there.
    REQUIRE(hackerCharacter.destination == hub || hackerCharacter.scene == hub,
            "the HACKER sent from the altar to the hub");
    MILESTONE();
    return true;
}

bool RosasThanks(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == plaza, "in the plaza");
    if (!PlazaToAltar(game)) return false;
    MILESTONE();
    WAIT([] { return conversation == rosaConversationId; }, 900, "ROSA's thanks");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    // The SKETCH may still be on the cursor or in flight after the talk, so it is sent home before
    // HasItem is asked.
    HandedItemHome(game);
    REQUIRE(HasItem(itemSketch) != 0, "the SKETCH held");
    MILESTONE();
    return true;
}

bool TheHackerToTheGamblingRoom(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == altar, "at the altar");
    if (!AltarToHub(game)) return false;
    if (!TalkTo(game, hackerCharacter)) return false;
    // Outside the gambling room he only asks the hero there.
    if (!colony_return_road::TalkThrough(game, {200})) return false;
    REQUIRE(hackerCharacter.destination == bookRoom || hackerCharacter.scene == bookRoom,
            "the HACKER on his way to the gambling room");
    MILESTONE();
    return true;
}

bool TheOtherHalf(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == hub, "in the hub");
    if (!ClickExit(game, 3, corridor)) return false;
    // The GAMBLER'S CARD on the lock of the middle door.
    game.TakeFromPanel(itemGamblersCard);
    if (!ClickExit(game, 3, 0)) return false;
    WAIT([] { return corridorDoor352Frame == 16 && !IsActorBusy(playerActor) && walkAction == 0; },
         900, "the door to the second chamber open");
    game.RightClickItemBack();
    if (!ClickExit(game, 7, secondChamber, false)) return false;
    MILESTONE();

    // The cabinet's lock, worked with the SKETCH in the panel.
    game.RunFrames(settle);
    // Hotspot 10 is the cabinet's lock; its close-up must open within the wait's limit of 60.
    game.ClickHotspot(10);
    WAIT([] { return secondChamberLockerOpen != 0; }, 60, "the cabinet's lock");
    // Pointers to the scene's words, so SolveLocker reads their values as the frames change them.
    const LockerInPlay lock{
        secondChamberLockerCells,          combination,
        &secondChamberLockerOpen,          &secondChamberLockerScrambleSlidesLeft,
        &secondChamberLockerAnimationTime, &secondChamberLockerSlidingCell,
        &secondChamberLockerRotatingCell,  &secondChamberLockerPanelX,
        &secondChamberLockerPanelY};
    if (!SolveLocker(game, lock)) return false;
    // Both cabinet doors at frame 15 mark the cabinet open.
    WAIT([] { return secondChamberRightFrame == 15 && secondChamberLeftFrame == 15; }, 300,
         "the cabinet open");
    MILESTONE();

    game.RunFrames(settle);
    // Hotspot 4 puts the OTHER HALF on the cursor; FlyHome lets it arrive before heldItem is
    // checked, and then it goes to the panel.
    game.ClickHotspot(4);
    game.FlyHome();
    REQUIRE(heldItem == itemOtherHalf, "the OTHER HALF taken");
    game.RunFrames(settle);
    game.RightClickItemBack();
    REQUIRE(HasItem(itemOtherHalf) != 0, "the OTHER HALF held");
    MILESTONE();
    game.RunFrames(settle);
    // Hotspot 1 leads back out to the corridor.
    game.ClickHotspot(1);
    WAIT([] { return currentScene == corridor; }, 300, "the corridor");
    MILESTONE();
    return true;
}

bool BothHalvesToTheHacker(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == corridor, "in the corridor");
    // Hub, tunnel and plaza by exits, then the sliding door at hotspot 11 into the book room; any
    // failed leg ends the stage.
    if (!ClickExit(game, 10, hub) || !ClickExit(game, 4, tunnel) || !ClickExit(game, 1, plaza) ||
        !colony_return_road::ThroughSlidingDoor(game, 11, plazaBookDoorFrame, plazaBookDoorMotion,
                                                bookRoom))
        return false;
    MILESTONE();
    if (!TalkTo(game, hackerCharacter)) return false;
    if (!colony_return_road::TalkThrough(game, {280})) return false;
    HandedItemHome(game);
    // hackerCardRepair is 1 once the halves are given and 2 once the card comes back in
    // TheRepairedCard.
    REQUIRE(hackerCardRepair == 1, "the halves with the HACKER");
    REQUIRE(HasItem(itemHalfACard) == 0 && HasItem(itemOtherHalf) == 0, "neither half kept");
    MILESTONE();
    return true;
}

bool TheHackerSentBackForTheRoad(GameDriver& game) {
    // Only after he has left with the halves, phase 0 and scene 0, is he put in the hub.
    WAIT([] { return hackerCharacter.phase == 0 && hackerCharacter.scene == 0; }, 1800,
         "the HACKER gone with the halves");
    PutCharacterInScene(hackerCharacter, hub, 0);
    // Phase 4 is the value TheRepairedCard REQUIREs before it starts.
    hackerCharacter.phase = 4;
    return true;
}

bool TheRepairedCard(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == bookRoom, "in the book room");
    REQUIRE(hackerCharacter.phase == 4, "the HACKER's return armed");
    if (!colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion, plaza) ||
        !PlazaToAltar(game) || !AltarToHub(game))
        return false;
    MILESTONE();
    // His talk starts on its own once the hero reaches the hub, so it is awaited rather than
    // clicked.
    WAIT([] { return conversation == hackerConversationId; }, 900, "the HACKER with the card");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    HandedItemHome(game);
    REQUIRE(hackerCardRepair == 2, "the card handed back");
    REQUIRE(HasItem(itemPagersCard) != 0, "the PAGER'S CARD held");
    MILESTONE();
    return true;
}

bool TheOtherHalfToTheRepairedCard(GameDriver& game, const Milestone& keep) {
    // && runs the stages in order and stops at the first false; the HACKER's return is written
    // between the halves' handover and the card.
    return JakesCallOver(game, keep) && RosasThanks(game, keep) &&
           TheHackerToTheGamblingRoom(game, keep) && TheOtherHalf(game, keep) &&
           BothHalvesToTheHacker(game, keep) && TheHackerSentBackForTheRoad(game) &&
           TheRepairedCard(game, keep);
}

bool ThePagersCard(GameDriver& game, const Milestone& keep,
                   const std::function<bool()>& toTheMeeting) {
    if (!TheFirstHalf(game, keep)) return false;
    // Check(false, ...) hands the message to Fail and returns false.
    if (!toTheMeeting()) return game.Check(false, "the RIPPER's meeting");
    return TheOtherHalfToTheRepairedCard(game, keep);
}

}  // namespace pagers_card
