// The colony rooms' hotspots row by row, as a player meets them: the label or exit cursor
// over each zone and the walk, facing and action a click starts.
#include <gtest/gtest.h>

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

// A door standing open (frame 16) that holds still for two minutes of game time, whoever
// stands where.
void HoldOpen(int32_t& frame, int32_t& motion, int32_t& time) {
    // Frame 16 is the open frame, and motion 0 stops the door moving. The timer set 0x780000 units
    // ahead is the two minutes that keep it still during the checks.
    frame = 16;
    motion = 0;
    time = GameTimeAdd(gameClock, 0x780000);
}

// Checks each row with the hero placed at x, y. A row gives the zone, its label, its cursor (null
// for none), the walk target, the facing and the action, and some rows add one more value.
void CheckRows(ColonyGame& game, std::initializer_list<HotspotRow> rows, int32_t x, int32_t y) {
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, x, y);
}

TEST(ColonyHotspots, ChurchEntrance) {
    // Loads the listed scenes and enters 311 with no story values set; RunUntilIdle lets the entry
    // finish before any zone is probed.
    ColonyGame game({301, 311, 312, 313});
    game.EnterScene(311, {}, 301);
    game.RunUntilIdle();
    // Before the door is held open, zone 1 reads DOOR. Zone 2, the CROSS, has walk 0, 0, facing -1
    // and a trailing 2, and zones 3 and 4 are the side exits.
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 368, 358, 1, 5},
                  {2, "CROSS", nullptr, 0, 0, -1, 0, 2},
                  {3, "", &cursorArrowRight, 591, 387, 1, 4},
                  {4, "", &cursorArrowLeft, 115, 387, 5, 1},
              },
              300, 420);
    // Once the door stands open, zone 1 loses its label and becomes a right exit with its own walk
    // point 384, 354 and action 3.
    HoldOpen(churchDoorFrame, churchDoorMotion, churchDoorTime);
    CheckRows(game, {{1, "", &cursorArrowRight, 384, 354, 1, 3}}, 300, 420);
}

TEST(ColonyHotspots, PreachersRoom) {
    ColonyGame game({311, 312});
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    // With the door at frame 1, zone 2 reads DOOR. RADIO, BUTTON and WARNING SIGN all walk to 369,
    // 324 and differ in facing and action.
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
    // Open, the same zone becomes an up exit walking to 311, 320.
    HoldOpen(preacherDoorFrame, preacherDoorMotion, preacherDoorTime);
    CheckRows(game, {{2, "", &cursorArrowUp, 311, 320, 2, 3}}, 300, 380);
}

TEST(ColonyHotspots, ChurchAltar) {
    ColonyGame game({311, 313, 314});
    game.EnterScene(313, {}, 311);
    game.RunUntilIdle();
    // Zones 3 and 4 are both right exits but walk to different points and start different actions.
    CheckRows(game,
              {
                  {2, "CROSS", nullptr, 0, 0, -1, 0, 2},
                  {3, "", &cursorArrowRight, 457, 311, 0, 1},
                  {4, "", &cursorArrowRight, 574, 457, 10, 3},
                  {7, "BOOK", nullptr, 178, 336, 4, 4},
              },
              300, 380);
}

TEST(ColonyHotspots, ChurchArea) {
    ColonyGame game({313, 314, 316});
    game.EnterScene(314, {}, 316);
    game.RunUntilIdle();
    CheckRows(game,
              {
                  {1, "", &cursorArrowLeft, 18, 298, 6, 4},
                  {2, "", &cursorArrowRight, 607, 355, 0, 3},
              },
              300, 320);
}

TEST(ColonyHotspots, LampRoom) {
    ColonyGame game({316, 317, 318});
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
    // With SLASH in scene 317, the TABLE and CHAIR walks move from 237, 394 facing 7 to 251, 393
    // facing 8. Their actions change from 0x505 to 0x105 and 0x205.
    CheckRows(game,
              {
                  {8, "TABLE", nullptr, 251, 393, 8, 0x105},
                  {9, "CHAIR", nullptr, 251, 393, 8, 0x205},
              },
              300, 360);
    // The office door open.
    HoldOpen(lampRoomDoorFrame, lampRoomDoorMotion, lampRoomDoorTime);
    // Only the door's own frame, motion and timer change here; SLASH stays at home from the
    // previous step.
    CheckRows(game, {{1, "", &cursorArrowRight, 474, 329, 0, 3}}, 300, 360);
}

TEST(ColonyHotspots, Office) {
    ColonyGame game({317, 318});
    game.EnterScene(318, {}, 317);
    game.RunUntilIdle();
    // Zones 8 and 14 share a walk point and facing and differ only in action; zones 16 to 18 share
    // the walk point 387, 429 too.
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

TEST(ColonyHotspots, SurveillanceRoom) {
    ColonyGame game({316, 319, 320});
    game.EnterScene(319, {}, 320);
    game.RunUntilIdle();
    // LIGHT and VENTILATION have a label but no walk target, facing -1 and action 0.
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

TEST(ColonyHotspots, LockerRoom) {
    ColonyGame game({319, 320});
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    // Of the three zones only 3 is an exit; GLASS, like the LIGHT of the surveillance room, has no
    // walk and action 0.
    CheckRows(game,
              {
                  {3, "", &cursorArrowLeft, 2, 428, 6, 1},
                  {6, "LOCKER", nullptr, 0, 0, -1, 0, 6},
                  {7, "GLASS", nullptr, 0, 0, -1, 0},
              },
              300, 400);
}

TEST(ColonyHotspots, TunnelDoor) {
    ColonyGame game({301, 315, 321});
    game.EnterScene(321, {}, 301);
    game.RunUntilIdle();
    // Frame 1 and motion 0 hold the tunnel door still at its first frame, so zone 1 reads DOOR.
    tunnelRoomDoorFrame = 1;
    tunnelRoomDoorMotion = 0;
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 291, 304, 3, 3},
                  {2, "", &cursorArrowDown, 337, 423, 9, 5},
              },
              330, 370);
    HoldOpen(tunnelRoomDoorFrame, tunnelRoomDoorMotion, tunnelRoomDoorTime);
    // Open, zone 1 becomes an up exit walking to 289, 292 and starting action 1.
    CheckRows(game, {{1, "", &cursorArrowUp, 289, 292, 3, 1}}, 330, 370);
}

TEST(ColonyHotspots, Toilet) {
    ColonyGame game({315, 323});
    game.EnterScene(323, {}, 315);
    game.RunUntilIdle();
    // Here the exit door is opened first: zone 1 still reads DOOR with action 1 while zone 2 is a
    // right exit.
    HoldOpen(toiletExitDoorFrame, toiletExitDoorMotion, toiletExitDoorTime);
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 80, 347, 5, 1},
                  {2, "", &cursorArrowRight, 634, 343, 0, 3},
                  {4, "PIPE", nullptr, 0, 0, -1, 0, 34},
              },
              330, 360);
    // With the exit door back at frame 1 and the cubicle door held open, the zones swap roles.
    // Zone 2 reads DOOR walking to 555, 347, and zone 1 becomes a left exit with action 10.
    toiletExitDoorFrame = 1;
    HoldOpen(cubicleDoorFrame, cubicleDoorMotion, cubicleDoorTime);
    CheckRows(game,
              {
                  {2, "DOOR", nullptr, 555, 347, 0, 0},
                  {1, "", &cursorArrowLeft, 5, 343, 5, 10},
              },
              330, 360);
}

TEST(ColonyHotspots, FountainPlaza) {
    ColonyGame game({315, 316, 321, 322, 323});
    // The plaza is entered with colonySetUpDone set to 1.
    game.EnterScene(315, {{"colonySetUpDone", 1}}, 316);
    game.RunUntilIdle();
    // Before the doors are held open, zones 1, 3 and 11 read DOOR. HOLOPROJECTOR and FOUNTAIN
    // share the walk point 398, 302 with facing 3 and differ in action.
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 522, 273, 2, 11},
                  {3, "DOOR", nullptr, 253, 304, 5, 10},
                  {11, "DOOR", nullptr, 140, 381, 6, 9},
                  {2, "HOLOPROJECTOR", nullptr, 398, 302, 3, 8},
                  {10, "FOUNTAIN", nullptr, 398, 302, 3, 0x108},
              },
              350, 400);
    // All three doors are held open so their zones turn into exits in the same check.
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
    // With the hero at y 400 instead of 340, the right exit is zone 7, walking to 622, 390 with
    // facing 11, in place of zone 6.
    CheckRows(game, {{7, "", &cursorArrowRight, 622, 390, 11, 7}}, 350, 400);
}

TEST(ColonyHotspots, OrangePlaza) {
    ColonyGame game({314, 315, 316, 317, 319});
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
    // The left exits follow the hero's height as in the fountain plaza: y 300 finds zone 6 and y
    // 360 finds zone 7.
    CheckRows(game, {{6, "", &cursorArrowLeft, 5, 289, 5, 6}}, 400, 300);
    CheckRows(game, {{7, "", &cursorArrowLeft, 7, 334, 5, 7}}, 400, 360);
}

TEST(ColonyHotspots, BookRoom) {
    ColonyGame game({315, 322, 324});
    game.EnterScene(322, {}, 315);
    game.RunUntilIdle();
    // Both doors start at frame 1, where each reads as a labelled DOOR. The four unlabelled zones
    // have no cursor, only a walk and action 0.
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
    HoldOpen(ritaDoorFrame, ritaDoorMotion, ritaDoorTime);
    HoldOpen(plazaDoorFrame, plazaDoorMotion, plazaDoorTime);
    // Held open, both doors lose their labels: the right one walks out to 634, 268 and the left
    // one becomes an up exit.
    CheckRows(game,
              {
                  {1, "", &cursorArrowRight, 634, 268, 0, 4},
                  {2, "", &cursorArrowUp, 66, 260, 3, 1},
              },
              400, 320);
}

TEST(ColonyHotspots, TarotRoom) {
    ColonyGame game({322, 324, 325});
    game.EnterScene(324, {}, 322);
    game.RunUntilIdle();
    // Both doors are set to frame 1, so zone 2 reads DOOR; the three CABINET zones all walk to
    // 450, 377 and start action 5.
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
    HoldOpen(tarotDoorFrame, tarotDoorMotion, tarotDoorTime);
    HoldOpen(secretDoorFrame, secretDoorMotion, secretDoorTime);
    // Opened, zone 2 becomes a left exit, and zone 1 is checked as an up exit walking to 312, 334.
    CheckRows(game,
              {
                  {2, "", &cursorArrowLeft, 55, 373, 5, 1},
                  {1, "", &cursorArrowUp, 312, 334, 2, 10},
              },
              250, 385);
}

TEST(ColonyHotspots, SecretDoor) {
    ColonyGame game({324, 325, 326, 327});
    // The scene is entered with secretChambersStage at 1.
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
    // Held open, zone 2 becomes a right exit walking to 581, 341.
    HoldOpen(chamberDoorFrame, chamberDoorMotion, chamberDoorTime);
    CheckRows(game, {{2, "", &cursorArrowRight, 581, 341, 0, 3}}, 300, 380);
}

TEST(ColonyHotspots, PhotoChamber) {
    ColonyGame game({325, 326});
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

TEST(ColonyHotspots, SensorWall) {
    ColonyGame game({325, 327, 328});
    game.EnterScene(327, {}, 325);
    game.RunUntilIdle();
    // With the door at frame 1, zone 7 is the BOOK. After the door opens and shelfBookFrame is set
    // to 5, zone 2 reads SENSOR at the same walk point 395, 341 with facing 0.
    sensorWallDoorFrame = 1;
    CheckRows(game,
              {
                  {1, "DOOR", nullptr, 555, 389, 0, 1},
                  {7, "BOOK", nullptr, 395, 341, 1, 0x305},
              },
              460, 360);
    HoldOpen(sensorWallDoorFrame, sensorWallDoorMotion, sensorWallDoorTime);
    shelfBookFrame = 5;
    CheckRows(game,
              {
                  {1, "", &cursorArrowRight, 625, 389, 0, 3},
                  {2, "SENSOR", nullptr, 395, 341, 0, 5},
              },
              460, 360);
}

TEST(ColonyHotspots, NotebookTable) {
    ColonyGame game({327, 328, 329});
    // Entered with notebookTableVisited at 1; zone 1, the TABLE, has no walk target and a trailing
    // 1.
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

TEST(ColonyHotspots, ChambersCorridor) {
    ColonyGame game({301, 350, 351, 352, 353});
    game.EnterScene(350, {}, 301);
    game.RunUntilIdle();
    // Before the doors are held open, zones 2 and 6, 3 and 7, and 4 and 8 each pair onto one DOOR
    // with the same walk and action.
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
    // All three doors are held open. Zones 2, 3 and 4 still read DOOR, while 6, 7 and 8 become up
    // exits with their own walks and actions.
    HoldOpen(corridorDoor351Frame, corridorDoor351Motion, corridorDoor351Time);
    HoldOpen(corridorDoor352Frame, corridorDoor352Motion, corridorDoor352Time);
    HoldOpen(corridorDoor353Frame, corridorDoor353Motion, corridorDoor353Time);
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

}  // namespace
