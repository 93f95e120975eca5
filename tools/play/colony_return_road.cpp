#include "tools/play/colony_return_road.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/dialog_choices.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "state/save_request.h"
#include "tools/play/locker_play.h"

#include "runtime/scene_runner_words.h"

namespace colony_return_road {

bool PickAndTurnTile(GameDriver& game, int32_t tile, int32_t rotation) {
    const std::string which = "tile " + std::to_string(tile);
    game.ClickAt(diaryTiles[tile].trayX, diaryTiles[tile].trayY);
    REQUIRE(heldTile == tile, which + " picked up");
    for (int i = 0; i < 4 && tileRotation[tile - 1] != rotation; i++)
        game.RightClick(diaryTiles[tile].trayX, diaryTiles[tile].trayY);
    REQUIRE(tileRotation[tile - 1] == rotation, which + " turned");
    return true;
}

bool LayTile(GameDriver& game, const TilePlacement& p) {
    if (!PickAndTurnTile(game, p.tile, p.rotation)) return false;
    game.ClickAt(DiaryDropX(p.tile, p.rotation, p.column), DiaryDropY(p.tile, p.rotation, p.row));
    const std::string which = "tile " + std::to_string(p.tile);
    REQUIRE(heldTile == 0, which + " dropped");
    REQUIRE(tilePlacement[p.tile - 1] == 0x100 + p.column * 16 + p.row, which + " on its cell");
    return true;
}

namespace {

constexpr int32_t frameUnits = 2163;  // a 33 ms frame of the clock
// Frames kept clear on either side of a click in a talk: replayed, a click may land a frame
// later than it was made, and the talk it meets a frame later too.
constexpr int32_t clickMargin = 6;

}  // namespace

TalkPace::TalkPace(bool heroShown)
    : heroShown(heroShown),
      startGuard(conversationClickGuard),
      position(dialoguePosition),
      shownSince(gameClock) {}

void TalkPace::Note() {
    if (dialoguePosition != position) {
        position = dialoguePosition;
        shownSince = gameClock;
    }
    const bool idle = !heroShown || GameDriver::PlayerIdle();
    if (!idle)
        idleSince = 0;
    else if (idleSince == 0)
        idleSince = gameClock;
}

bool TalkPace::ShownAWhile() const {
    return GameTimeDiff(gameClock, shownSince) >= clickMargin * frameUnits;
}

bool TalkPace::LineTakesAClick() {
    // The start guard kept once seen: the game drops it when it has passed.
    if (conversationClickGuard != 0) startGuard = conversationClickGuard;
    if (startGuard != 0 && GameTimeDiff(gameClock, startGuard) < clickMargin * frameUnits)
        return false;
    if (!ShownAWhile()) return false;
    // A talk standing without a wait (a line of the hero's waits for a click to show) takes
    // it once the hero has stood a while.
    if (nextDialogueTime == 0)
        return idleSince != 0 && GameTimeDiff(gameClock, idleSince) > clickMargin * frameUnits;
    return nextDialogueTime >= 10 &&
           GameTimeDiff(nextDialogueTime, gameClock) > 2 * clickMargin * frameUnits;
}

void ClickTheLine(GameDriver& game, int x, int y) {
    game.ClickAt(x, y);
    const int32_t clicked = dialoguePosition;
    for (int i = 0; i < 30 && conversation != 0 && dialoguePosition == clicked; i++)
        game.RunFrames(1);
}

bool TalkThroughPicking(GameDriver& game,
                        const std::function<int32_t(const std::vector<int32_t>&)>& pick, int limit,
                        const std::function<bool()>& over, bool heroShown) {
    TalkPace pace(heroShown);
    int n = 0;
    for (; n < limit && conversation != 0; n++) {
        // The talk's end reached without its closing (the clicks stop there).
        if (over && over()) break;
        pace.Note();
        if (dialogChoiceCount == 0 || dialogChoices[0].width == 0) {
            if (!pace.LineTakesAClick()) {
                game.RunFrames(1);
                continue;
            }
            ClickTheLine(game);
            continue;
        }
        // A menu: once it has shown a while, the first choice of the list that it offers.
        if (!pace.ShownAWhile()) {
            game.RunFrames(1);
            continue;
        }
        std::vector<int32_t> offered;
        for (int32_t i = 0; i < dialogChoiceCount; i++)
            offered.push_back(static_cast<int32_t>(dialogChoices[i].id));
        const int32_t id = pick(offered);
        const DialogChoice* chosen = nullptr;
        for (int32_t i = 0; i < dialogChoiceCount && chosen == nullptr && id != 0; i++)
            if (static_cast<int32_t>(dialogChoices[i].id) == id) chosen = &dialogChoices[i];
        REQUIRE(chosen != nullptr, "a menu with none of the road's choices at position " +
                                       std::to_string(dialoguePosition));
        game.ClickAt(chosen->x + chosen->width / 2, chosen->y + chosen->height / 2);
    }
    REQUIRE(conversation == 0 || (over && over()), "the talk's end");
    // The frames after the talk kept clear of the next step.
    game.RunFrames(clickMargin);
    return true;
}

bool TalkThrough(GameDriver& game, std::initializer_list<int32_t> choices, int limit,
                 bool heroShown) {
    const std::vector<int32_t> road(choices);
    return TalkThroughPicking(
        game,
        [&road](const std::vector<int32_t>& offered) {
            for (int32_t id : road)
                if (std::find(offered.begin(), offered.end(), id) != offered.end()) return id;
            return 0;
        },
        limit, {}, heroShown);
}

void ClickWhenSettled(GameDriver& game, int hotspot) {
    game.RunUntilIdle();
    game.RunFrames(clickMargin);
    game.ClickHotspot(hotspot);
}

bool ClickExit(GameDriver& game, int hotspot, int32_t scene, bool idleFirst) {
    if (idleFirst && game.RunUntilIdle() < 0) return false;
    // A replay may bring the hero there a few frames later than the recording did.
    if (idleFirst) game.RunFrames(clickMargin);
    int x = 0, y = 0;
    REQUIRE(game.LayoutPoint(currentScene, 2, hotspot, &x, &y),
            "a click point for hotspot " + std::to_string(hotspot));
    game.Hover(x, y);
    // A character walking by may stand over the point: until it has gone.
    WAIT([hotspot] { return cursorHotspot == hotspot; }, 600,
         "hotspot " + std::to_string(hotspot) + " under the cursor");
    game.ClickAt(x, y);
    if (scene != 0) {
        WAIT([scene] { return currentScene == scene; }, 1500, "scene " + std::to_string(scene));
        // No input in the frames of the change (a replay may change a few frames later).
        game.RunFrames(clickMargin);
    }
    return true;
}

bool DoorStandsStill(GameDriver& game, const int32_t& frame, const int32_t& motion) {
    // A door left open by someone who walked through shuts a second later, or later still when
    // he comes by it again: until then it waits at its last frame to move (motion -1), while
    // one held open by someone in front of it has nothing to do (motion 0).
    int32_t last = -1, still = 0;
    WAIT(
        [&] {
            still = frame == last && motion == 0 ? still + 1 : 0;
            last = frame;
            return (last == doorShut || last == doorOpen) && still >= 45;
        },
        1800, "the door standing still");
    return true;
}

bool ThroughSlidingDoor(GameDriver& game, int hotspot, const int32_t& frame, const int32_t& motion,
                        int32_t scene) {
    if (game.RunUntilIdle() < 0 || !DoorStandsStill(game, frame, motion)) return false;
    if (!ClickExit(game, hotspot, 0, false)) return false;
    if (frame == doorOpen) {
        // Held open, it is walked through; should it begin to shut under the click, the click
        // walks the hero up to it instead, and he stands before it as it opens for him.
        int standing = 0;
        WAIT(
            [&] {
                standing = GameDriver::PlayerIdle() ? standing + 1 : 0;
                return currentScene == scene || standing >= 30;
            },
            1500, "scene " + std::to_string(scene));
        if (currentScene == scene) {
            game.RunFrames(clickMargin);
            return true;
        }
    }
    WAIT([&frame] { return frame == doorOpen; }, 900, "the door open");
    game.RunFrames(1);
    return ClickExit(game, hotspot, scene, false);
}

bool TalkToCharacter(GameDriver& game, const ColonyCharacter& character, int32_t talk) {
    if (game.RunUntilIdle() < 0) return false;
    const FigureRect r = GetFigureRect(character.x, character.y);
    int x = r.left + r.width / 2, y = r.top + r.height / 2;
    // A point of the figure no one standing nearer the viewer covers, the middle when it can.
    const auto covered = [&character](int px, int py) {
        for (const ColonyCharacter& c : colonyCharacters) {
            if (&c == &character || c.scene != currentScene || c.y <= character.y) continue;
            const FigureRect o = GetFigureRect(c.x, c.y);
            if (px >= o.left && px < o.left + o.width && py >= o.top && py < o.top + o.height)
                return true;
        }
        return false;
    };
    // (The hit test leaves out a fifth of the figure's width on either side.)
    for (int i = 0; i < 15 && covered(x, y); i++) {
        x = r.left + r.width * (2 + i % 3) / 6;
        y = r.top + r.height * (1 + i / 3) / 6;
    }
    game.Hover(x, y);
    WAIT([&character] { return cursorHotspot == character.handle; }, 300,
         "the cursor on the character");
    game.ClickAt(x, y);
    WAIT([talk] { return conversation == talk; }, 60, "the talk");
    return true;
}

bool IntoTheSensorWall(GameDriver& game) {
    // 325: the door to 327 opens for the hero in front of it.
    ClickWhenSettled(game, 2);
    WAIT([] { return chamberDoorFrame == doorOpen && !IsActorBusy(playerActor); }, 600,
         "the door to 327 open");
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 327; }, 1500, "the sensor wall");
    return true;
}

bool ThroughTheWall(GameDriver& game) {
    // 327: the BOOK pulled, the PAGER'S CARD on the SENSOR, through the WALL.
    if (shelfBookFrame <= 3) {
        ClickWhenSettled(game, 7);
        WAIT([] { return shelfBookFrame == 29; }, 600, "the book pulled");
    }
    game.TakeFromPanel(itemPagersCard);
    ClickWhenSettled(game, 2);
    WAIT([] { return sensorWallActive != 0; }, 600, "the sensor");
    game.RunUntilIdle();
    game.RightClickItemBack();
    ClickWhenSettled(game, 10);
    WAIT([] { return currentScene == 328; }, 1500, "the notebook table");
    return true;
}

bool ToThePreachersRoom(GameDriver& game, const Milestone& keep) {
    WAIT([] { return conversation != 0; }, 200, "JESSICA's talk");
    REQUIRE(conversation == jessicaConversationId,
            "JESSICA's talk at the arrival's frame 40, not " + std::to_string(conversation) +
                " at " + std::to_string(dialoguePosition) + " (frame " +
                std::to_string(returnArrivalFrame) + ")");
    if (!TalkThrough(game, {})) return false;
    REQUIRE(cavernSequence == 1 || cavernSequence == 2, "the talk sends the hero on");
    MILESTONE();
    WAIT([] { return currentScene == 312; }, 300, "the preacher's room");
    MILESTONE();
    return true;
}

bool ToTheSecretChambers(GameDriver& game, const Milestone& keep) {
    // 312: the PREACHER's talk, each of his news asked, then enough for now.
    if (!TalkThrough(game, {2010, 2020, 2030, 8220})) return false;
    MILESTONE();
    // Out by the door (it opens as the hero stands before it), past the church to the hub.
    if (!ClickExit(game, 2, 0)) return false;
    WAIT([] { return currentScene == 311; }, 1500, "the church entrance");
    if (!ClickExit(game, 4, 301)) return false;
    // The TILES from the hero's own chamber when he has none.
    if (!HasItem(itemTiles150) && !TheTilesFromTheOwnChamber(game, keep)) return false;
    if (!ClickExit(game, 4, 321)) return false;
    MILESTONE();

    // The tunnel door opens as the hero walks up; the plaza; the book room's door.
    if (!ClickExit(game, 1, 315)) return false;
    // It opens for the hero standing before it (or sooner, for a character walking through):
    // the way in is clicked once he stands there, so that a replay's click lands the same.
    if (!ClickExit(game, 11, 0)) return false;
    WAIT([] { return plazaBookDoorFrame == doorOpen && !IsActorBusy(playerActor) && !playerBusy; },
         900, "the book room's door open, the hero before it");
    game.RunFrames(clickMargin);
    if (!ClickExit(game, 11, 322, false)) return false;
    // The scene change over before the panel is touched (a replay may enter a frame later).
    game.RunFrames(clickMargin);
    MILESTONE();

    // 322: the PAGER'S CARD opens RITA's door; her room; the secret door left open.
    game.TakeFromPanel(itemPagersCard);
    if (!ClickExit(game, 2, 0)) return false;
    WAIT([] { return ritaDoorFrame == doorOpen && !IsActorBusy(playerActor) && !playerBusy; }, 600,
         "RITA's door open, the hero before it");
    game.RightClickItemBack();
    if (!ClickExit(game, 2, 324, false) || !ClickExit(game, 1, 325)) return false;
    MILESTONE();
    return true;
}

void TheCrystalTopicWritten() {
    for (int32_t container : {itemBiocontainer9, itemBiocontainer8})
        if (HasItem(container)) ReplaceInventoryItem(container, itemBiocontainer1);
    ritaTopicCrystal = 2;
}

bool TheNotebookFetched(GameDriver& game) {
    ClickWhenSettled(game, 1);
    WAIT([] { return currentScene == 326; }, 1500, "the photograph chamber");
    ClickWhenSettled(game, 17);
    WAIT([] { return heldItem == itemNotebook152; }, 600, "NOTEBOOK 152");
    game.RunUntilIdle();
    game.RightClickItemBack();
    ClickWhenSettled(game, 1);
    WAIT([] { return currentScene == 325; }, 1500, "the passage");
    return true;
}

bool TheStarMapCopied(GameDriver& game) {
    REQUIRE(currentScene == 329 && diaryPage == 1, "the diary at the star map");
    game.TakeFromPanel(itemNotebook152);
    game.ClickAt(150, 300);
    REQUIRE(heldItem == itemNotebook153, "the star map copied");
    game.RightClickItemBack();
    return true;
}

namespace {

// From the chambers corridor: the door of the hero's chamber opened with `card` unless it
// stands open, and through it.
bool IntoTheOwnChamber(GameDriver& game, int32_t card) {
    game.RunFrames(clickMargin);
    if (corridorDoor351Frame < 16) {
        if (heldItem != card) {
            if (heldItem != 0) game.RightClickItemBack();
            game.TakeFromPanel(card);
        }
        ClickWhenSettled(game, 2);
        WAIT([] { return corridorDoor351Frame == doorOpen && !IsActorBusy(playerActor); }, 600,
             "the chamber's door open");
    }
    if (heldItem != 0) game.RightClickItemBack();
    if (!ClickExit(game, 6, 351)) return false;
    game.RunFrames(clickMargin);
    return true;
}

// The cabinet's lock in 351.
const LockerInPlay ownChamberLock{
    ownChamberLockerCells,          2,
    &ownChamberLockerOpen,          &ownChamberLockerScrambleSlidesLeft,
    &ownChamberLockerAnimationTime, &ownChamberLockerSlidingCell,
    &ownChamberLockerRotatingCell,  &ownChamberLockerPanelX,
    &ownChamberLockerPanelY};

// Its close-up opened by its hotspot.
bool TheLockOpened(GameDriver& game) {
    game.ClickHotspot(10);
    WAIT([] { return ownChamberLockerOpen != 0; }, 100, "the cabinet's lock");
    return true;
}

}  // namespace

bool TheOwnChamberLockSetUp(GameDriver& game) {
    WAIT([] { return scriptedWalk == 0 && conversation == 0; }, 600, "the hero free");
    const int32_t card = HasItem(itemPagersCard) ? itemPagersCard : itemPersonalCard;
    if (!IntoTheOwnChamber(game, card) || !TheLockOpened(game)) return false;
    REQUIRE(ownChamberLockerSetUp != 0, "the lock set up");
    game.RunFrames(clickMargin);
    if (!CloseLocker(game, ownChamberLock)) return false;
    game.RunFrames(clickMargin);
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 350; }, 300, "the corridor");
    return true;
}

bool TheTilesFromTheOwnChamber(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == 301, "in the cavern hub");
    if (!ClickExit(game, 3, 350)) return false;
    // The PAGER'S CARD opens the door of the hero's chamber.
    if (!IntoTheOwnChamber(game, itemPagersCard)) return false;
    MILESTONE();

    // The cabinet's lock, worked with the NOTEBOOK's star map at hand; the TILES.
    if (!TheLockOpened(game) || !SolveLocker(game, ownChamberLock)) return false;
    WAIT([] { return ownChamberCabinetFrame == 15; }, 300, "the cabinet open");
    game.RunFrames(clickMargin);
    game.ClickHotspot(4);
    WAIT([] { return heldItem == itemTiles150; }, 60, "the TILES");
    game.RunFrames(clickMargin);
    game.RightClickItemBack();
    MILESTONE();

    // Back through the corridor to the hub.
    game.RunFrames(clickMargin);
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 350; }, 300, "the corridor");
    if (!ClickExit(game, 10, 301)) return false;
    MILESTONE();
    return true;
}

bool IntoTheDiary(GameDriver& game, const Milestone& keep) {
    // 326: the NOTEBOOK on the shelf, unless the hero has it.
    if (!HasItem(itemNotebook152) && !HasItem(itemNotebook153) && !TheNotebookFetched(game))
        return false;
    MILESTONE();

    if (!IntoTheSensorWall(game) || !ThroughTheWall(game)) return false;
    MILESTONE();

    // 328: RITA's talk, when she waits here; the diary on the table.
    game.RunFrames(2);
    if (conversation != 0 && !TalkThrough(game, {})) return false;
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();
    ClickWhenSettled(game, 2);
    WAIT([] { return currentScene == 329; }, 1500, "the diary");
    MILESTONE();

    // 329: the pages to 1, the star map into the NOTEBOOK, on to the last page.
    for (int i = 0; i < 10 && diaryPage == 0; i++) game.ClickHotspot(5);
    for (int i = 0; i < 10 && diaryPage > 1; i++) game.ClickHotspot(4);
    REQUIRE(diaryPage == 1, "the star map's page");
    if (HasItem(itemNotebook152) && !TheStarMapCopied(game)) return false;
    for (int i = 0; i < 10 && diaryPage < 5; i++) game.ClickHotspot(5);
    REQUIRE(diaryPage == 5, "the last page");
    MILESTONE();
    return true;
}

bool TheTilesAndTheObject(GameDriver& game, const Milestone& keep) {
    // The TILES on the drawing, the tiles laid by clicks and right clicks.
    game.TakeFromPanel(itemTiles150);
    game.ClickAt(500, 300);
    REQUIRE(tilePuzzleState == 1, "the tiles laid out");
    for (const TilePlacement& p : diarySolution)
        if (!LayTile(game, p)) return false;
    MILESTONE();

    // The crystal (out of its biocontainer in the panel when it is still in one) set on the
    // drawing.
    if (HasItem(itemBiocontainer8)) {
        game.OpenPanel();
        game.ClickPanelZone(game.ShowInPanel(itemBiocontainer8));
        REQUIRE(heldItem == itemCrystalCone, "the crystal out of its biocontainer");
        game.Hover(320, 200);
    } else {
        game.TakeFromPanel(itemCrystalCone);
    }
    game.ClickAt(510, 210);
    REQUIRE(tilePuzzleState == 2, "the puzzle solved");
    WAIT([] { return currentScene == 328; }, 100, "the flash and the table");
    MILESTONE();

    // The light; the OBJECT's take reaches it before the light's first wrap, and its gesture
    // takes it after.
    WAIT([] { return lightBeamFrame >= 100; }, 400, "the light near its wrap");
    game.ClickWhenIdle(5);
    WAIT([] { return playerActor.state == 0 && gesture2Step != 0; }, 200, "the take's gesture");
    REQUIRE(demoPartOver == 0, "the take under way before the wrap");
    WAIT([] { return lightBeamRunning == 0; }, 200, "the OBJECT taken");
    game.FlyHome();
    REQUIRE(heldItem == itemObject || HasItem(itemObject), "the OBJECT held");
    MILESTONE();
    return true;
}

}  // namespace colony_return_road
