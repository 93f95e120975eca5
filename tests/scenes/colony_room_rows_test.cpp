// The colony rooms row by row, as a player meets them: the label or exit cursor over each
// hotspot and the walk, facing and action a click starts; and where the hero stands when he
// comes in, by the room he comes from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scenes/colony/book_room_words.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/orange_plaza_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/toilet_words.h"
#include "scenes/colony/tunnel_door_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// The data sets, one to an area (each is generated once per test program).
std::vector<int32_t> ChurchRooms() {
    return {301, 302, 311, 312, 313, 314, 316};
}
// The wing list shares 316 with the church list, so that room loads in both areas' games.
std::vector<int32_t> WingRooms() {
    return {316, 317, 318, 319, 320};
}
// The plaza tests enter 315, 316, 321 and 323; the other rooms here serve as rooms to come from or
// go to.
std::vector<int32_t> PlazaRooms() {
    return {301, 314, 315, 316, 317, 319, 321, 322, 323};
}
// The chamber tests enter rooms from 322 up to 350; 371 appears only as a room to come from.
std::vector<int32_t> ChamberRooms() {
    return {301, 315, 322, 324, 325, 326, 327, 328, 329, 350, 351, 352, 353, 371};
}

// A door standing open (frame 16) that holds still for two minutes of game time, whoever
// stands where.
void HoldOpen(int32_t& frame, int32_t& motion, int32_t& time) {
    // Writing through references lets one helper serve every door, since each test passes its own
    // frame, motion and time globals. Zero motion keeps the frame from being stepped away from 16.
    frame = 16;
    motion = 0;
    // The hold is counted from the current gameClock, so it runs from the moment of the call and
    // not from scene start.
    time = GameTimeAdd(gameClock, 0x780000);
}

// Every row is checked with the same hero position. A hotspot whose answer depends on the hero's
// height needs its own call with another y, as the two plazas show.
void CheckRows(ColonyGame& game, std::initializer_list<HotspotRow> rows, int32_t x, int32_t y) {
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, x, y);
}

// Enters 311 from 301 and reads the rows with the door shut. It then forces the door open and
// rechecks hotspot 1, which changes from the labelled DOOR (walk 368,358, facing 1, action 5) to a
// right exit arrow (walk 384,354, facing 1, action 3).
TEST(ChurchRoomRows, ChurchEntrance) {
    ColonyGame game(ChurchRooms());
    // The empty braces set no words before entry. The third argument is the room the hero came
    // from, which the Entries tests show picks where he appears.
    game.EnterScene(311, {}, 301);
    // Run to idle so the rows are read once the entry has settled, not partway through the hero's
    // arrival.
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 368, 358, 1, 5},
                  {2, "CROSS", nullptr, 0, 0, -1, 0, 2},
                  {3, "", &cursorArrowRight, 591, 387, 1, 4},
                  {4, "", &cursorArrowLeft, 115, 387, 5, 1},
              },
              300, 420);
    // After this, the same hotspot number must answer as an exit and no longer as a labelled door.
    HoldOpen(churchDoorFrame, churchDoorMotion, churchDoorTime);
    CheckRows(game, {{1, "", &cursorArrowRight, 384, 354, 1, 3}}, 300, 420);
}

// Same shape as the entrance test, but the door that changes is hotspot 2, which becomes an up
// arrow once open.
TEST(ChurchRoomRows, PreachersRoom) {
    ColonyGame game(ChurchRooms());
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    // Set after RunUntilIdle so nothing the entry runs can move the door before the shut-door rows
    // are read.
    preacherDoorFrame = 1;
    CheckRows(game,
              {
                  {1, "PICTURE", nullptr, 310, 325, 2, 257},
                  {2, "DOOR", nullptr, 309, 326, 2, 1},
                  {5, "RADIO", nullptr, 369, 324, 0, 516},
                  {6, "CLOSET", nullptr, 241, 347, 5, 5},
                  {19, "BUTTON", nullptr, 369, 324, 1, 772},
                  {20, "WARNING SIGN", nullptr, 369, 324, 2, 1028},
              },
              300, 380);
    // Reopens the door from the shut frame 1 set above; only hotspot 2 is rechecked.
    HoldOpen(preacherDoorFrame, preacherDoorMotion, preacherDoorTime);
    CheckRows(game, {{2, "", &cursorArrowUp, 311, 320, 2, 3}}, 300, 380);
}

// The altar has no door state to force, so one set of rows is enough.
TEST(ChurchRoomRows, ChurchAltar) {
    ColonyGame game(ChurchRooms());
    game.EnterScene(313, {}, 311);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {2, "CROSS", nullptr, 0, 0, -1, 0, 2},
                  {3, "", &cursorArrowRight, 457, 311, 0, 1},
                  {4, "", &cursorArrowRight, 574, 457, 10, 3},
                  {7, "BOOK", nullptr, 178, 336, 4, 4},
              },
              300, 380);
}

// Entered from 316 with the hero at 300,320; both hotspots are exits.
TEST(ChurchRoomRows, ChurchArea) {
    ColonyGame game(ChurchRooms());
    game.EnterScene(314, {}, 316);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "", &cursorArrowLeft, 18, 298, 6, 4},
                  {2, "", &cursorArrowRight, 607, 355, 0, 3},
              },
              300, 320);
}

// Reads TABLE and CHAIR twice, once with SLASH away and once with him in the room. Away, both
// share walk 237,394, facing 7 and action 0x505. At home they move to 251,393, facing 8, with the
// separate actions 0x105 and 0x205.
TEST(WingRoomRows, LampRoom) {
    ColonyGame game(WingRooms());
    game.EnterScene(317, {}, 316);
    game.RunUntilIdle();
    // SLASH away.
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 391, 331, 0, 0x11},
                  {2, "", &cursorArrowLeft, 121, 329, 5, 1},
                  {8, "TABLE", nullptr, 237, 394, 7, 0x505},
                  {9, "CHAIR", nullptr, 237, 394, 7, 0x505},
                  {19, "", nullptr, 237, 394, 8, 0x505},
                  {20, "LAMP", nullptr, 363, 391, 8, 6},
              },
              300, 360);
    // SLASH at home.
    slashCharacter.scene = 317;
    // The scene is not re-entered after slashCharacter.scene changes, so these rows expect the
    // room to answer to SLASH's new place at once.
    CheckRows(game,
              {
                  {8, "TABLE", nullptr, 251, 393, 8, 0x105},
                  {9, "CHAIR", nullptr, 251, 393, 8, 0x205},
              },
              300, 360);
    // The office door open.
    HoldOpen(lampRoomDoorFrame, lampRoomDoorMotion, lampRoomDoorTime);
    // The same hotspot 1 that read as DOOR at 391,331 now leads right from 474,329.
    CheckRows(game, {{1, "", &cursorArrowRight, 474, 329, 0, 3}}, 300, 360);
}

// Hotspots 8 and 14 share a walk point and facing but carry different actions (7 and 0x10700), so
// both rows are needed to tell them apart.
TEST(WingRoomRows, Office) {
    ColonyGame game(WingRooms());
    game.EnterScene(318, {}, 317);
    game.RunUntilIdle();
    // Entered from 317; rows are listed in no hotspot order, and each is checked on its own.
    CheckRows(game,
              {
                  {2, "PICTURE", nullptr, 0, 0, -1, 0, 2},
                  {4, "EARTH", nullptr, 464, 388, 1, 9},
                  {6, "CLOSET", nullptr, 204, 429, 6, 11},
                  {7, "PICTURE", nullptr, 224, 367, 5, 10},
                  {8, "", nullptr, 281, 334, 2, 7},
                  {14, "", nullptr, 281, 334, 2, 0x10700},
                  {11, "SAFE", nullptr, 372, 336, 0, 5},
                  {15, "RADIO PART", nullptr, 327, 335, 3, 0x106},
                  {16, "DESK", nullptr, 387, 429, 9, 4},
                  {17, "PROJECTOR", nullptr, 387, 429, 9, 0x104},
                  {18, "PAPERS", nullptr, 387, 429, 8, 0x204},
              },
              300, 400);
}

// The only room checked with the hero at x 200; it is entered from 320.
TEST(WingRoomRows, SurveillanceRoom) {
    ColonyGame game(WingRooms());
    game.EnterScene(319, {}, 320);
    game.RunUntilIdle();
    // Hotspots 5 and 19 have labels but no walk, shown by 0,0 and facing -1.
    CheckRows(game,
              {
                  {2, "", &cursorArrowUp, 383, 335, 2, 4},
                  {4, "SCREENS", nullptr, 104, 363, 4, 3},
                  {5, "LIGHT", nullptr, 0, 0, -1, 0},
                  {6, "", &cursorArrowLeft, 22, 390, 6, 1},
                  {8, "FLOATING TABLE", nullptr, 290, 386, 9, 5},
                  {19, "VENTILATION", nullptr, 0, 0, -1, 0},
              },
              200, 380);
}

// Entered from 319; one exit and two labelled hotspots without walks.
TEST(WingRoomRows, LockerRoom) {
    ColonyGame game(WingRooms());
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    // Hotspot 6 carries an eighth value like CROSS and PICTURE do; GLASS leaves it out.
    CheckRows(game,
              {
                  {3, "", &cursorArrowLeft, 2, 428, 6, 1},
                  {6, "LOCKER", nullptr, 0, 0, -1, 0, 6},
                  {7, "GLASS", nullptr, 0, 0, -1, 0},
              },
              300, 400);
}

// The tunnel door is shut by setting both frame and motion, unlike the preacher's door, where only
// the frame is set.
TEST(PlazaRoomRows, TunnelDoor) {
    ColonyGame game(PlazaRooms());
    game.EnterScene(321, {}, 301);
    game.RunUntilIdle();
    // Shut frame 1 is forced after idle, with motion 0 so it stays there while the rows are read.
    tunnelRoomDoorFrame = 1;
    tunnelRoomDoorMotion = 0;
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 291, 304, 3, 3},
                  {2, "", &cursorArrowDown, 337, 423, 9, 5},
              },
              330, 370);
    // Opening turns hotspot 1 from DOOR at 291,304 into an up exit at 289,292.
    HoldOpen(tunnelRoomDoorFrame, tunnelRoomDoorMotion, tunnelRoomDoorTime);
    CheckRows(game, {{1, "", &cursorArrowUp, 289, 292, 3, 1}}, 330, 370);
}

// Two door states are checked, and they swap the hotspots' roles. With the exit door held open, 1
// is DOOR and 2 a right exit. With only the cubicle door open, 2 is DOOR at 555,347 and 1 a left
// exit.
TEST(PlazaRoomRows, Toilet) {
    ColonyGame game(PlazaRooms());
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    // The exit door is opened before any row is read, so the first set of rows is taken with it
    // open.
    HoldOpen(toiletExitDoorFrame, toiletExitDoorMotion, toiletExitDoorTime);
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 80, 347, 5, 1},
                  {2, "", &cursorArrowRight, 634, 343, 0, 3},
                  {4, "PIPE", nullptr, 0, 0, -1, 0, 34},
              },
              330, 360);
    // Only the frame goes back to 1; the exit door's motion and time keep the values HoldOpen gave
    // them.
    toiletExitDoorFrame = 1;
    HoldOpen(cubicleDoorFrame, cubicleDoorMotion, cubicleDoorTime);
    CheckRows(game,
              {
                  {2, "DOOR", nullptr, 555, 347, 0, 0},
                  {1, "", &cursorArrowLeft, 5, 343, 5, 10},
              },
              330, 360);
}

// Three doors (1, 3 and 11) and two right exits that depend on the hero's height.
TEST(PlazaRoomRows, FountainPlaza) {
    ColonyGame game(PlazaRooms());
    // Enters with colonySetUpDone set to 1, one of the words this room is checked with.
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 522, 273, 2, 11},
                  {3, "DOOR", nullptr, 253, 304, 5, 10},
                  {11, "DOOR", nullptr, 140, 381, 6, 9},
                  {2, "HOLOPROJECTOR", nullptr, 398, 302, 3, 8},
                  {10, "FOUNTAIN", nullptr, 398, 302, 3, 0x108},
              },
              350, 400);
    // All three doors are opened before the next rows, since each of hotspots 1, 3 and 11 must
    // then answer as an exit.
    HoldOpen(plazaTunnelDoorFrame, plazaTunnelDoorMotion, plazaTunnelDoorTime);
    HoldOpen(plazaToiletDoorFrame, plazaToiletDoorMotion, plazaToiletDoorTime);
    HoldOpen(plazaBookDoorFrame, plazaBookDoorMotion, plazaBookDoorTime);
    CheckRows(game,
              {
                  {1, "", &cursorArrowUp, 523, 269, 2, 4},
                  {3, "", &cursorArrowLeft, 238, 300, 5, 3},
                  {11, "", &cursorArrowLeft, 59, 378, 5, 1},
              },
              350, 400);
    // The right exits go by the hero's height.
    CheckRows(game, {{6, "", &cursorArrowRight, 623, 306, 0, 6}}, 350, 340);
    // Same x, but at y 400 the right exit is hotspot 7 (walk 622,390, action 7) instead of hotspot
    // 6 at y 340 (walk 623,306, action 6).
    CheckRows(game, {{7, "", &cursorArrowRight, 622, 390, 11, 7}}, 350, 400);
}

// Entered from 314; the fountain and holoprojector share walk 161,286, facing 3, told apart by
// action 8 against 0x108.
TEST(PlazaRoomRows, OrangePlaza) {
    ColonyGame game(PlazaRooms());
    game.EnterScene(316, {}, 314);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "", &cursorArrowRight, 605, 383, 0, 1},
                  {2, "HOLOPROJECTOR", nullptr, 161, 286, 3, 8},
                  {3, "", &cursorArrowRight, 232, 287, 0, 10},
                  {4, "DOOR", nullptr, 319, 329, 0, 9},
                  {10, "FOUNTAIN", nullptr, 161, 286, 3, 0x108},
              },
              400, 360);
    // At y 300 the left exit is hotspot 6, walking to 5,289.
    CheckRows(game, {{6, "", &cursorArrowLeft, 5, 289, 5, 6}}, 400, 300);
    // At y 360 it is hotspot 7, walking to 7,334 with action 7.
    CheckRows(game, {{7, "", &cursorArrowLeft, 7, 334, 5, 7}}, 400, 360);
}

// Both doors are shut first to read the labelled rows, then held open to read them as exits.
TEST(ChamberRoomRows, BookRoom) {
    ColonyGame game(ChamberRooms());
    game.EnterScene(322, {}, 315);
    game.RunUntilIdle();
    // The chained assignment shuts both doors with one value; their motions stay as the entry left
    // them.
    ritaDoorFrame = plazaDoorFrame = 1;
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 563, 268, 0, 3},
                  {2, "DOOR", nullptr, 71, 265, 3, 10},
                  {4, "", nullptr, 507, 351, 11, 0},
                  {7, "", nullptr, 126, 329, 4, 0},
                  {8, "", nullptr, 182, 375, 8, 0},
                  {10, "", nullptr, 181, 329, 3, 0},
                  {11, "PICTURE", nullptr, 184, 265, 2, 9},
                  {12, "PICTURE", nullptr, 240, 265, 2, 0x108},
                  {13, "PICTURE", nullptr, 240, 265, 2, 0x208},
                  {14, "PICTURE", nullptr, 286, 265, 2, 7},
                  {15, "RADIO", nullptr, 507, 351, 0, 0x206},
              },
              400, 320);
    // With both open, door 1 leads right from 634,268 and door 2 up from 66,260.
    HoldOpen(ritaDoorFrame, ritaDoorMotion, ritaDoorTime);
    HoldOpen(plazaDoorFrame, plazaDoorMotion, plazaDoorTime);
    CheckRows(game,
              {
                  {1, "", &cursorArrowRight, 634, 268, 0, 4},
                  {2, "", &cursorArrowUp, 66, 260, 3, 1},
              },
              400, 320);
}

// Three CABINET hotspots (7, 12, 13) give the same walk and action, so any of them starts the same
// click.
TEST(ChamberRoomRows, TarotRoom) {
    ColonyGame game(ChamberRooms());
    game.EnterScene(324, {}, 322);
    game.RunUntilIdle();
    // Both the tarot door and the secret door are shut before the first rows.
    tarotDoorFrame = secretDoorFrame = 1;
    CheckRows(game,
              {
                  {2, "DOOR", nullptr, 121, 377, 5, 3},
                  {3, "TABLE", nullptr, 0, 0, -1, 0, 3},
                  {7, "CABINET", nullptr, 450, 377, 0, 5},
                  {12, "CABINET", nullptr, 450, 377, 0, 5},
                  {13, "CABINET", nullptr, 450, 377, 0, 5},
              },
              250, 385);
    // Once both are held open, hotspot 2 becomes a left exit and hotspot 1 an up exit.
    HoldOpen(tarotDoorFrame, tarotDoorMotion, tarotDoorTime);
    HoldOpen(secretDoorFrame, secretDoorMotion, secretDoorTime);
    CheckRows(game,
              {
                  {2, "", &cursorArrowLeft, 55, 373, 5, 1},
                  {1, "", &cursorArrowUp, 312, 334, 2, 10},
              },
              250, 385);
}

// Entered with secretChambersStage 1; only the chamber door changes between the two reads.
TEST(ChamberRoomRows, SecretDoor) {
    ColonyGame game(ChamberRooms());
    // The same word is passed when this room is entered in the Entries table.
    game.EnterScene(325, {{"secretChambersStage", 1}}, 324);
    game.RunUntilIdle();
    chamberDoorFrame = 1;
    CheckRows(game,
              {
                  {1, "", &cursorArrowUp, 292, 327, 3, 1},
                  {2, "DOOR", nullptr, 562, 346, 0, 4},
                  {7, "", &cursorArrowLeft, 7, 350, 5, 5},
              },
              300, 380);
    // Opened, hotspot 2 turns from DOOR at 562,346 into a right exit from 581,341.
    HoldOpen(chamberDoorFrame, chamberDoorMotion, chamberDoorTime);
    CheckRows(game, {{2, "", &cursorArrowRight, 581, 341, 0, 3}}, 300, 380);
}

// Entered from 325 with no door state to force.
TEST(ChamberRoomRows, PhotoChamber) {
    ColonyGame game(ChamberRooms());
    game.EnterScene(326, {}, 325);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "", &cursorArrowUp, 587, 326, 2, 1},
                  {7, "PHOTOGRAPH", nullptr, 0, 0, -1, 0, 7},
                  {17, "NOTEBOOK", nullptr, 173, 361, 3, 8},
              },
              350, 380);
}

// Door shut: hotspot 1 is DOOR and the shelf reads as BOOK with action 0x305.
TEST(ChamberRoomRows, SensorWall) {
    ColonyGame game(ChamberRooms());
    game.EnterScene(327, {}, 325);
    game.RunUntilIdle();
    // Shut frame forced after idle, as in the other door tests.
    sensorWallDoorFrame = 1;
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 555, 389, 0, 1},
                  {7, "BOOK", nullptr, 395, 341, 1, 0x305},
              },
              460, 360);
    // Opening the door and setting the shelf book to frame 5 happen together, so the second read
    // covers both changes at once.
    HoldOpen(sensorWallDoorFrame, sensorWallDoorMotion, sensorWallDoorTime);
    // With this frame set, the second read expects hotspot 2 as SENSOR with walk 395,341.
    shelfBookFrame = 5;
    CheckRows(game,
              {
                  {1, "", &cursorArrowRight, 625, 389, 0, 3},
                  {2, "SENSOR", nullptr, 395, 341, 0, 5},
              },
              460, 360);
}

// Entered with notebookTableVisited set to 1; the same word is used for this room's arrivals
// below.
TEST(ChamberRoomRows, NotebookTable) {
    ColonyGame game(ChamberRooms());
    // The flag is given at entry, so the rows see it from the start.
    game.EnterScene(328, {{"notebookTableVisited", 1}}, 327);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "TABLE", nullptr, 0, 0, -1, 0, 1},
                  {2, "NOTEBOOK", nullptr, 337, 323, 3, 3},
                  {4, "", &cursorArrowRight, 599, 341, 0, 1},
              },
              450, 360);
}

// With the doors shut, hotspots pair up: 2 and 6, 3 and 7, and 4 and 8 each give the same DOOR
// walk and action.
TEST(ChamberRoomRows, ChambersCorridor) {
    ColonyGame game(ChamberRooms());
    game.EnterScene(350, {}, 301);
    game.RunUntilIdle();
    // Entered from 301 with the hero at 260,470, low in the corridor.
    CheckRows(game,
              {
                  {1, "BEDROOM", nullptr, 0, 0, -1, 0, 1},
                  {2, "DOOR", nullptr, 140, 460, 2, 1},
                  {6, "DOOR", nullptr, 140, 460, 2, 1},
                  {3, "DOOR", nullptr, 324, 464, 2, 3},
                  {7, "DOOR", nullptr, 324, 464, 2, 3},
                  {4, "DOOR", nullptr, 514, 466, 3, 4},
                  {8, "DOOR", nullptr, 514, 466, 3, 4},
                  {10, "", &cursorArrowLeft, 23, 466, 5, 19},
              },
              260, 470);
    // All three corridor doors are opened before the second read, because each pair is expected to
    // split.
    HoldOpen(corridorDoor351Frame, corridorDoor351Motion, corridorDoor351Time);
    HoldOpen(corridorDoor352Frame, corridorDoor352Motion, corridorDoor352Time);
    HoldOpen(corridorDoor353Frame, corridorDoor353Motion, corridorDoor353Time);
    // Open, the first of each pair stays DOOR while the second becomes an up exit. For example, 6
    // now walks to 151,440 with action 7.
    CheckRows(game,
              {
                  {2, "DOOR", nullptr, 140, 460, 2, 1},
                  {6, "", &cursorArrowUp, 151, 440, 2, 7},
                  {3, "DOOR", nullptr, 324, 464, 2, 3},
                  {7, "", &cursorArrowUp, 326, 446, 2, 6},
                  {4, "DOOR", nullptr, 514, 466, 3, 4},
                  {8, "", &cursorArrowUp, 507, 447, 3, 5},
              },
              260, 470);
}

// ---- Entries.

enum class Entry { placed, steppingIn, thenWalk };

// CheckEntry skips the final facing check when facing2 holds this value; two chamber cases use it.
constexpr int32_t noFacing = -2;  // the walk on ends without a facing of its own

// Filled positionally. Placed and stepping-in cases stop after facing, and the walk-on fields
// default to 0. A case that needs words or entryPoint must write the zeros before them, as {…, 0,
// 0, 0, {}, 1} does.
struct EntryCase {
    int32_t scene, from;
    Entry entry;
    int32_t x, y, facing;
    // Used only by Entry::thenWalk; the other entry kinds ignore these.
    int32_t x2 = 0, y2 = 0, facing2 = 0;  // the walk on
    std::vector<std::pair<std::string, int32_t>> words = {};
    int32_t entryPoint = 0;  // the exit the room left was taken by
};

// Each case gets a new ColonyGame. No RunUntilIdle is called, so the hero is read as EnterScene
// leaves him.
void CheckEntry(const std::vector<int32_t>& rooms, const EntryCase& c) {
    SCOPED_TRACE(std::to_string(c.scene) + " from " + std::to_string(c.from));
    ColonyGame game(rooms);
    // Written to the global before EnterScene, because placement is chosen on entry. Entering 315
    // from 316 gives 622,390 with the default 0, but 623,306 with entryPoint 1.
    entryPoint = c.entryPoint;
    game.EnterScene(c.scene, c.words, c.from);
    // A reference, so the reads below see the actor as the game holds it after entry.
    const ActorRecord& p = playerActor;
    switch (c.entry) {
        case Entry::placed:
            ExpectPlaced(c.x, c.y, c.facing);
            break;
        case Entry::steppingIn:
            ExpectSteppedIn(c.x, c.y, c.facing);
            break;
        // The tolerance is 4 units. A hero expected at 562,359 who has already moved to 565,361 is
        // hypot(3,2), about 3.6, away and passes.
        case Entry::thenWalk: {
            // The walk on may have started in the entering frame: a step at most from the
            // first point.
            EXPECT_LE(std::hypot(p.x - static_cast<float>(c.x), p.y - static_cast<float>(c.y)),
                      4.0f);
            // A queued walk is read from the queued fields, otherwise from the current
            // destination. This passes whether the walk on is still waiting or already under way.
            const bool queued = p.queuedWalk != 0;
            EXPECT_EQ(queued ? p.queuedX : p.destX, c.x2);
            EXPECT_EQ(queued ? p.queuedY : p.destY, c.y2);
            // Position is always compared, but facing only when the case gives one.
            if (c.facing2 != noFacing) {
                EXPECT_EQ(queued ? p.queuedFacing : p.destFacing, c.facing2);
            }
            break;
        }
    }
}

// Each case runs through CheckEntry and so gets a game of its own.
void CheckEntries(const std::vector<int32_t>& rooms, std::initializer_list<EntryCase> cases) {
    for (const EntryCase& c : cases) CheckEntry(rooms, c);
}

// Room 301 is only ever placed, at a different spot for each of the four rooms left.
TEST(ChurchRoomRows, Entries) {
    CheckEntries(ChurchRooms(), {
                                    {301, 302, Entry::placed, 587, 299, 6},
                                    {301, 311, Entry::placed, 21, 330, 9},
                                    {301, 321, Entry::placed, 196, 311, 11},
                                    {301, 350, Entry::placed, 126, 324, 10},
                                    {302, 301, Entry::thenWalk, 562, 359, 8, 555, 397, 7},
                                    {311, 301, Entry::steppingIn, 115, 387, 11},
                                    {311, 312, Entry::steppingIn, 384, 354, 7},
                                    {311, 313, Entry::thenWalk, 591, 387, 7, 483, 421, 7},
                                    {312, 311, Entry::steppingIn, 311, 320, 8},
                                    {313, 311, Entry::steppingIn, 574, 457, 4},
                                    {313, 314, Entry::thenWalk, 457, 311, 6, 302, 334, 7},
                                    {314, 316, Entry::steppingIn, 18, 298, 11},
                                    {314, 313, Entry::steppingIn, 607, 355, 5},
                                });
}

// The two 315-from-316 cases differ only in entryPoint: 0 steps in at 622,390, facing 5, and 1 at
// 623,306, facing 6.
TEST(PlazaRoomRows, Entries) {
    CheckEntries(PlazaRooms(),
                 {
                     {315, 316, Entry::steppingIn, 622, 390, 5},
                     {315, 316, Entry::steppingIn, 623, 306, 6, 0, 0, 0, {}, 1},
                     {315, 321, Entry::steppingIn, 523, 269, 8, 0, 0, 0, {{"colonySetUpDone", 1}}},
                     {315, 322, Entry::steppingIn, 59, 378, 11},
                     {315, 323, Entry::steppingIn, 238, 300, 11},
                     {316, 314, Entry::thenWalk, 605, 383, 6, 463, 413, 6},
                     {316, 315, Entry::steppingIn, 7, 334, 11},
                     {316, 315, Entry::thenWalk, 5, 289, 11, 73, 291, 11, {}, 1},
                     {316, 317, Entry::steppingIn, 232, 287, 6},
                     {316, 319, Entry::steppingIn, 339, 327, 6},
                     {321, 301, Entry::steppingIn, 337, 423, 3},
                     {321, 315, Entry::steppingIn, 289, 292, 9},
                 });
}

// Every wing case but 319 from 320 is a step in followed by a walk on.
TEST(WingRoomRows, Entries) {
    CheckEntries(WingRooms(), {
                                  {317, 316, Entry::thenWalk, 121, 329, 11, 203, 331, 11},
                                  {317, 318, Entry::thenWalk, 474, 329, 6, 391, 331, 6},
                                  {318, 317, Entry::thenWalk, 131, 359, 11, 191, 380, 11},
                                  {319, 316, Entry::thenWalk, 1, 395, 0, 94, 376, 0},
                                  {319, 320, Entry::steppingIn, 383, 335, 8},
                                  {320, 319, Entry::thenWalk, 2, 428, 0, 128, 405, 0},
                              });
}

// Cases for 324 from 325 and 328 from 327 end their walk on with noFacing, so their last facing is
// not checked.
TEST(ChamberRoomRows, Entries) {
    CheckEntries(
        ChamberRooms(),
        {
            {322, 315, Entry::thenWalk, 634, 268, 6, 563, 268, 6},
            {322, 324, Entry::placed, 66, 260, 9},
            {322, 371, Entry::placed, 181, 329, 4},
            {324, 322, Entry::thenWalk, 55, 373, 11, 152, 379, 0},
            {324, 325, Entry::thenWalk, 312, 323, 8, 310, 334, noFacing},
            {325, 324, Entry::thenWalk, 7, 350, 11, 170, 368, 0, {{"secretChambersStage", 1}}},
            {325, 326, Entry::steppingIn, 292, 327, 9},
            {325, 327, Entry::steppingIn, 581, 341, 6},
            {326, 325, Entry::thenWalk, 587, 326, 8, 539, 356, 6},
            {327, 325, Entry::thenWalk, 555, 389, 6, 505, 389, 5},
            {328, 327, Entry::thenWalk, 599, 341, 6, 536, 344, noFacing},
            {328, 329, Entry::placed, 337, 323, 3},
            {350, 301, Entry::steppingIn, 23, 466, 11},
            {350, 351, Entry::steppingIn, 151, 440, 8},
            {350, 352, Entry::steppingIn, 326, 446, 8},
        });
}

// ---- Exits: the room an arrival action leads to.

struct ExitCase {
    // The action is given to Arrive, and next is the room expected afterwards.
    int32_t scene, from, action, next;
};

// Each case gets a fresh game that is entered and run to idle before the action.
void CheckExits(const std::vector<int32_t>& rooms, std::initializer_list<ExitCase> cases) {
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " action " + std::to_string(c.action));
        ColonyGame game(rooms);
        game.EnterScene(c.scene, {}, c.from);
        game.RunUntilIdle();
        game.Arrive(c.action);
        // Either value passes, so the case holds whether the room change is still pending in
        // nextScene or has already happened; nextScene is printed when it fails.
        EXPECT_EQ(nextScene == c.next || currentScene == c.next, true) << nextScene;
    }
}

// 313 leads to 314 by action 1 and back to 311 by action 3.
TEST(ChurchRoomRows, Exits) {
    CheckExits(ChurchRooms(),
               {{313, 311, 1, 314}, {313, 311, 3, 311}, {314, 316, 3, 313}, {314, 316, 4, 316}});
}

// Action 3 in 317 goes on to 318, and action 3 in 318 comes back to 317.
TEST(WingRoomRows, Exits) {
    CheckExits(WingRooms(), {{317, 316, 1, 316},
                             {317, 316, 3, 318},
                             {318, 317, 3, 317},
                             {319, 320, 1, 316},
                             {319, 320, 4, 320},
                             {320, 319, 1, 319}});
}

// ---- Arrivals: what each arrival action does, the line it says or the room it leads to.

struct ArrivalCase {
    // Filled positionally like EntryCase: cases with no line write 0 before next, and cases with
    // words or fades write every field before them.
    int32_t scene, from, action;
    int32_t line = 0;  // line n of the scene said (0: none)
    int32_t next = 0;  // the room it leads to (0: it stays)
    std::vector<std::pair<std::string, int32_t>> words = {};
    ResourceNumber fades = 0;  // the ambience loop faded out on leaving
};

// Builds the fades value from a room number: that scene's sound resource 1.
ResourceNumber Loop(int32_t scene) {
    return MakeResourceNumber(scene, rtSound, 1);
}

// Unlike CheckExits, one game is reused for all cases. Each case re-enters its scene, and records
// are cleared and the frame marked, so only what Arrive produces is judged.
void CheckArrivals(const std::vector<int32_t>& rooms, std::initializer_list<ArrivalCase> cases) {
    ColonyGame game(rooms);
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " action " + std::to_string(c.action));
        // colonySetUpDone is always given first; a case's own words are appended after it.
        std::vector<std::pair<std::string, int32_t>> words = {{"colonySetUpDone", 1}};
        words.insert(words.end(), c.words.begin(), c.words.end());
        game.EnterScene(c.scene, words, c.from);
        game.RunUntilIdle();
        // Cleared after the entry has run, so lines and sounds from entering do not count against
        // the case.
        game.ClearRecords();
        const int from = game.frame;
        game.Arrive(c.action);
        if (c.line != 0) {
            EXPECT_TRUE(game.Said(LineKeyOf(c.scene, c.line), from));
        } else {
            EXPECT_TRUE(game.LinesSince(from).empty());
        }
        // A case with next 0 must leave currentScene unchanged, and nextScene either unset or the
        // same room.
        if (c.next != 0) {
            EXPECT_TRUE(nextScene == c.next || currentScene == c.next) << nextScene;
        } else {
            EXPECT_EQ(currentScene, c.scene);
            EXPECT_TRUE(nextScene == 0 || nextScene == c.scene) << nextScene;
        }
        // It is enough for any one recorded sound of that resource to have loop 0 and a volume
        // target of exactly -3000.
        if (c.fades != 0) {
            bool faded = false;
            for (const RecordedSound& s : game.SoundsOf(c.fades, from))
                faded = faded || (s.loop == 0 && s.volumeTarget == -3000);
            EXPECT_TRUE(faded) << "the ambience faded out";
        }
    }
}

// Hotspot 11 in 316 does nothing by default, but leads to 319 when surveillanceDoorUnlocked is 1.
// Compare {316, 319, 11} with the next case.
TEST(PlazaRoomRows, Arrivals) {
    CheckArrivals(PlazaRooms(),
                  {
                      {315, 316, 1, 0, 322},
                      {315, 316, 3, 0, 323},
                      {315, 316, 4, 0, 321},
                      {315, 316, 6, 0, 316},
                      {315, 316, 7, 0, 316},
                      {315, 316, 8, 2},
                      {315, 316, 0x108, 21},
                      {316, 319, 1, 0, 314},
                      {316, 319, 6, 0, 315},
                      {316, 319, 7, 0, 315},
                      {316, 319, 8, 2},
                      {316, 319, 0x108, 21},
                      {316, 319, 9, 91},
                      {316, 319, 10, 0, 317},  // its "locked" line goes with the change
                      {316, 319, 11},
                      {316, 319, 11, 0, 319, {{"surveillanceDoorUnlocked", 1}}},
                      {321, 315, 1, 0, 315, {}, Loop(321)},
                      {321, 315, 5, 0, 301, {}, Loop(321)},
                      {323, 315, 3, 0, 315},
                  });
}

// Wing arrivals only say lines; none of these cases changes room.
TEST(WingRoomRows, Arrivals) {
    CheckArrivals(WingRooms(), {
                                   {317, 316, 6, 20},
                                   {317, 316, 0x105, 8},
                                   {318, 317, 4, 16},
                                   {318, 317, 9, 4},
                                   {318, 317, 10, 7},
                                   {318, 317, 11, 6},
                                   {318, 317, 0x104, 17},
                                   {318, 317, 0x106, 15},
                                   {318, 317, 0x204, 18},
                                   {319, 320, 3, 4},
                                   {319, 320, 5, 8},
                               });
}

TEST(ChamberRoomRows, Arrivals) {
    CheckArrivals(ChamberRooms(), {
                                      {322, 315, 9, 11},
                                      {322, 315, 0x108, 12},
                                      {322, 315, 0x208, 13},
                                      {322, 315, 7, 14},
                                      {322, 315, 0x206, 15},
                                      {322, 315, 1, 0, 324},
                                      {322, 315, 4, 0, 315},
                                      {322, 315, 4, 31, 0, {{"colonyAlarm", 1}}},
                                      {324, 322, 1, 0, 322, {}, Loop(324)},
                                      {324, 325, 10, 0, 325, {}, Loop(324)},
                                      {324, 322, 10},  // the secret door shut
                                      {325, 326, 1, 0, 326, {}, Loop(325)},
                                      {325, 326, 3, 0, 327, {}, Loop(325)},
                                      {325, 326, 5, 0, 324, {}, Loop(325)},
                                      {326, 325, 1, 0, 325, {}, Loop(326)},
                                      {327, 325, 3, 0, 325},
                                      {327, 325, 5, 22},
                                      {328, 327, 1, 19, 0, {{"notebookTableVisited", 1}}},
                                      {328, 327, 3, 0, 329, {{"notebookTableVisited", 1}}},
                                  });
}

}  // namespace
