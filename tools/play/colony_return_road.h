// The colony's road on the hero's return played through the game's input: the return
// arrival's talk with JESSICA and the way to the preacher's room; the secret chambers from
// the tarot room's side (the NOTEBOOK of the photograph chamber, the sensor wall opened by the
// PAGER'S CARD, RITA's talk at the notebook table when she waits there); the diary (the star
// map, the tiles laid by clicks and right clicks, the crystal set on the drawing) and the
// OBJECT taken from the light.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/play/road_steps.h"

struct ColonyCharacter;

namespace colony_return_road {

// The diary's tiles (scene 329): cells at rotation 0 and the centre of the tray place, by
// tile (1-7).
struct DiaryTile {
    int32_t width, height, trayX, trayY;
};
inline constexpr DiaryTile diaryTiles[8] = {{0, 0, 0, 0},     {2, 4, 120, 120}, {2, 3, 105, 255},
                                            {2, 2, 270, 210}, {3, 2, 105, 375}, {1, 2, 210, 285},
                                            {1, 2, 255, 375}, {3, 3, 255, 105}};

struct TilePlacement {
    int32_t tile, column, row, rotation;
};
// The layout that covers the drawing with tiles 1 and 7 where the crystal wants them.
inline constexpr TilePlacement diarySolution[7] = {{1, 3, 4, 3}, {7, 3, 5, 3}, {2, 1, 3, 3},
                                                   {3, 2, 1, 3}, {4, 4, 1, 3}, {5, 3, 8, 0},
                                                   {6, 2, 6, 1}};

inline int32_t DiaryTileWidth(int32_t tile, int32_t rotation) {
    return rotation % 2 == 0 ? diaryTiles[tile].width : diaryTiles[tile].height;
}
inline int32_t DiaryTileHeight(int32_t tile, int32_t rotation) {
    return rotation % 2 == 0 ? diaryTiles[tile].height : diaryTiles[tile].width;
}
// The cursor that puts the held tile's top-left cell on (column, row): board corner (360, 60),
// 30-pixel cells, the tile centred on the cursor.
inline int32_t DiaryDropX(int32_t tile, int32_t rotation, int32_t column) {
    return 360 + 30 * column + 15 * DiaryTileWidth(tile, rotation);
}
inline int32_t DiaryDropY(int32_t tile, int32_t rotation, int32_t row) {
    return 60 + 30 * row + 15 * DiaryTileHeight(tile, rotation);
}

// The tile picked from its tray place and turned by right clicks.
bool PickAndTurnTile(GameDriver& game, int32_t tile, int32_t rotation);
// The tile picked, turned and dropped on its board cell.
bool LayTile(GameDriver& game, const TilePlacement& p);

// When the running talk may take a click, so that a click still lands on what it was made for
// when a replay delivers it a frame later: each step of a talk is kept clear of the talk's
// start guard, of a line's start and end, and a menu is left to show a while first. Begun
// with the talk; `Note` each frame.
class TalkPace {
public:
    // `heroShown` false: a close-up without the hero, whose lines wait for no walk of his.
    explicit TalkPace(bool heroShown = true);
    // The frame's line and whether the hero stands idle noted.
    void Note();
    // A line of the running talk can take a click now and still would a few frames later.
    bool LineTakesAClick();
    // The line or menu on show has shown a while.
    bool ShownAWhile() const;

private:
    bool heroShown;
    int32_t startGuard, position, shownSince, idleSince = 0;
};

// One click on the running talk's line at (x, y), then frames until the line it ended has gone.
void ClickTheLine(GameDriver& game, int x = 320, int y = 240);
// A running talk clicked through, a click at a time, to its end; at a menu the first of
// `choices` it offers is clicked (a menu with none of them fails it). `heroShown` false: a
// close-up without the hero, whose lines wait for no walk of his.
bool TalkThrough(GameDriver& game, std::initializer_list<int32_t> choices, int limit = 3000,
                 bool heroShown = true);
// The same, the choice at each menu picked by `pick` from the ids it offers (0: none fits,
// which fails it); when `over` is given, the clicks also stop once it holds.
bool TalkThroughPicking(GameDriver& game,
                        const std::function<int32_t(const std::vector<int32_t>&)>& pick,
                        int limit = 3000, const std::function<bool()>& over = {},
                        bool heroShown = true);
// Once the hero stands idle, a few frames more (a replay may bring him there later), and a
// click on the hotspot.
void ClickWhenSettled(GameDriver& game, int hotspot);
// Once the hero stands idle and a few frames more (unless `idleFirst` is false: a walk to a
// door waiting there), the cursor onto a hotspot's point, waiting while someone walking by
// stands over it, and a click; then, unless `scene` is 0, frames until that scene and a few
// more.
bool ClickExit(GameDriver& game, int hotspot, int32_t scene, bool idleFirst = true);
// Frames until a sliding door (its `frame` and `motion`) stands still, shut or held open: a door
// on the move, or left open by someone who walked through (waiting to shut), shows its arrow or
// its label by the frame a click comes in.
bool DoorStandsStill(GameDriver& game, const int32_t& frame, const int32_t& motion);
// Once the hero stands idle and the door stands still (shut, or held open), a sliding door
// walked up to (the hotspot's click), frames until it stands open (`frame` 16), and through
// into `scene`; a door held open is walked through at once (or, should it begin to shut under
// the click, walked up to as a shut one).
bool ThroughSlidingDoor(GameDriver& game, int hotspot, const int32_t& frame, const int32_t& motion,
                        int32_t scene);
// Once the hero stands idle, the cursor onto a point of a colony character's figure that no one
// standing nearer the viewer covers (the middle when it can) until it names him, a click, and
// frames until his talk `talk` runs.
bool TalkToCharacter(GameDriver& game, const ColonyCharacter& character, int32_t talk);

// From the secret chambers' passage (325): the door to 327 opened by standing before it, and
// through it.
bool IntoTheSensorWall(GameDriver& game);
// In 327: the BOOK pulled (unless it was), the PAGER'S CARD on the SENSOR, through the WALL
// into the notebook table (328).
bool ThroughTheWall(GameDriver& game);

// From the passage (325): up into the photograph chamber (326), the NOTEBOOK (152) picked up,
// back down to 325.
bool TheNotebookFetched(GameDriver& game);
// On the diary's first page (329): the NOTEBOOK 152 used on the star map, which makes it 153.
bool TheStarMapCopied(GameDriver& game);
// From the chambers corridor (350) with the hero's card (the PERSONAL CARD or the PAGER'S
// CARD): his chamber (351) entered, the cabinet's lock opened, which sets its tiles up
// scrambled, and closed; back out to 350. Done on the first night, the lock is scrambled by
// a draw made then, which a save keeps, not by one made while a later part's demo replays.
bool TheOwnChamberLockSetUp(GameDriver& game);
// From the cavern hub (301) with the NOTEBOOK 153 and the PAGER'S CARD: the chambers corridor,
// the card on the door of the hero's chamber (351), the cabinet's lock solved by clicks (it
// takes DONE only with the star map at hand), the TILES taken; back through the corridor to
// 301. Milestones: 351 entered, the TILES taken, 301 entered.
bool TheTilesFromTheOwnChamber(GameDriver& game, const Milestone& keep);

// RITA's crystal topic (2040) written as told: `ritaTopicCrystal` 2 and the hero's
// BIOCONTAINER (the one in his body, or the one out of it with the crystal) made the empty
// BIOCONTAINER 1 she hands back. No play reaches it before the OBJECT: the topic is offered
// only after the control room's speeder has gone (the colony's escape, after the part's stop),
// with the container out of the body by the MEMORIZER's key code, and RITA stands at the
// notebook table, which is left only through the diary, where her next topic (2060, the
// crystal and the drawing) starts as the hero comes in through the wall with the TILES.
void TheCrystalTopicWritten();

// From the return arrival in 301 (its overlay running): JESSICA's talk at the overlay's frame
// 40, clicked through; the fade; the preacher's room entered with the PREACHER's talk begun.
bool ToThePreachersRoom(GameDriver& game, const Milestone& keep);
// From the preacher's room with his talk begun: his news asked, out past the church and the
// hub (the TILES fetched from the hero's chamber on the way when he has none), through the
// tunnel door, the plaza and the book room (RITA's door opened with the PAGER'S CARD) into the
// tarot room and through its secret door, left open, to 325.
bool ToTheSecretChambers(GameDriver& game, const Milestone& keep);
// From the secret chambers' passage (325, entered from the tarot room) into the diary: the
// NOTEBOOK from 326 (unless held), the door to 327, the book pulled and the PAGER'S CARD on the
// sensor, through the wall into 328 (RITA's talk clicked through when she starts it there), the
// diary opened and the star map copied into the NOTEBOOK (unless it was); ends on the diary's last
// page.
bool IntoTheDiary(GameDriver& game, const Milestone& keep);
// From the diary's drawing shown: the TILES laid and the tiles placed, the crystal (held, or
// out of its biocontainer) set on the drawing; the flash, the light, and the OBJECT's take
// clicked before the light's first wrap so that its gesture takes it after the wrap.
bool TheTilesAndTheObject(GameDriver& game, const Milestone& keep);

}  // namespace colony_return_road
