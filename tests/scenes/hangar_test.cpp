// Scenes 154 and 155, the landing bay and the hangar: the security sphere's alarm and attack,
// the container and its remote, the oxygen mask on the tank, the maintenance robot's catch.
#include <gtest/gtest.h>

#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/vent_drones_words.h"
#include "scenes/shared/idioms.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/scenes/hotspot_rows.h"

#include "runtime/inventory_words.h"

namespace {

// Builds the key of line n in scene 155, the form currentLine takes.
constexpr int32_t Line(int32_t n) {
    return LineKeyOf(155, n);
}

// The two game-over lines are compared to gameOverLine by value.
constexpr int32_t sphereDeathLine = 0x100108, caughtLine = 0x100107;
// This value is passed as maintenanceRobotRoute on every entry into 155 here.
constexpr int32_t robotStandsStill = 101;  // the maintenance robot keeps out of its duct

// A click on the container with the MEMORIZER's remote on the cursor (the cursor settled over
// the hotspot first, so the tick keeps it).
void ClickWithRemote(BaseRoomsGame& game) {
    int x = 0, y = 0;
    // The point comes from the scene's layout; hovering there first keeps the remote's cursor
    // shape, item number plus 1000, through the click.
    ASSERT_TRUE(game.LayoutPoint(155, 2, 3, &x, &y));
    game.Hover(x, y);
    cursorShape = itemMemorizer + 1000;
    game.ClickAt(x, y);
}

// From 109: the hero steps in and the sphere is alarmed.
void FromTheRingDoorRoom(BaseRoomsGame& game) {
    // Entering from 109, the third argument, is what alarms the sphere.
    game.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}}, 109);
}

TEST(Hangar, FromTheRingDoorRoomTheSphereIsAlarmed) {
    BaseRoomsGame game(false);
    FromTheRingDoorRoom(game);
    EXPECT_EQ(currentLine, Line(51));
    EXPECT_EQ(securitySphereAccel, -100);
    EXPECT_EQ(securitySpherePeriod, 0x3333);
    EXPECT_EQ(containerFrame, 30) << "the container starts open";
    const int32_t start = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 600, "the sphere's attack");
    EXPECT_EQ(gameOverLine, sphereDeathLine);
    // Left alone, the attack kills the hero between 13 × 65536 and 14 × 65536 clock units after
    // entry.
    const int32_t took = GameTimeDiff(gameClock, start);
    EXPECT_GE(took, 13 * 65536);
    EXPECT_LE(took, 14 * 65536);
    // Frame 18 is the door held open while he stays in zone 10.
    EXPECT_EQ(hangarInsideDoorFrame, 18) << "the hero stayed by the door";
}

TEST(Hangar, LeavingTheDoorWhileAlarmedStartsTheAttack) {
    BaseRoomsGame game;
    FromTheRingDoorRoom(game);
    game.RunFrames(20);
    ASSERT_EQ(sphereDeathStep, 0);
    // Moving to zone 20 starts the attack at once: step 101, one attack sound, and input locked.
    game.StandStill(20, 9);
    EXPECT_EQ(sphereDeathStep, 101);
    EXPECT_EQ(game.SoundsOf(sphereAttackSound).size(), 1u);
    EXPECT_EQ(inputLocked, 1);
    const int32_t start = gameClock;
    game.RunUntil([] { return gameOverLine != 0; }, 60, "the attack to end");
    EXPECT_EQ(gameOverLine, sphereDeathLine);
    // The attack runs 15 × 0xA3D clock units, within two frames.
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 15 * 0xA3D, 2 * BaseRoomsGame::frameUnits);
}

TEST(Hangar, TheSecurityLevelCalmsTheSphereOnlyBeforeItsAttack) {
    {
        BaseRoomsGame game(false);
        FromTheRingDoorRoom(game);
        game.RunFrames(100);
        // Raising accel before the attack calms the sphere. Accel settles at 0, the period stays,
        // and no attack comes.
        securitySphereAccel = 100;
        sequenceActive = 0;
        game.RunFrames(600);
        EXPECT_EQ(sphereDeathStep, 0);
        EXPECT_EQ(gameOverLine, 0);
        EXPECT_EQ(securitySpherePeriod, 0x3333);
        EXPECT_EQ(securitySphereAccel, 0);
    }
    BaseRoomsGame game(false);
    FromTheRingDoorRoom(game);
    game.RunUntil([] { return sphereDeathStep != 0; }, 600, "the attack");
    // Once the attack has begun, raising accel no longer stops it.
    securitySphereAccel = 100;
    game.RunUntil([] { return gameOverLine != 0; }, 60, "the attack to end");
    EXPECT_EQ(gameOverLine, sphereDeathLine);
}

TEST(Hangar, FromTheLandingBayTheSphereStaysCalm) {
    BaseRoomsGame game(false);
    game.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}}, 154);
    // Coming from 154 after a visit, the sphere starts calm with accel 0.
    EXPECT_EQ(securitySphereAccel, 0);
    game.RunFrames(500);
    EXPECT_EQ(gameOverLine, 0);
    EXPECT_EQ(sphereDeathStep, 0);
}

TEST(Hangar, TheContainerMovesWithInputLocked) {
    BaseRoomsGame game;
    game.EnterScene(
        155,
        {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}, {"containerFrame", 30}},
        154);
    game.RunFrames(1);
    // Zone 8, the way in, is open while the container stands open at frame 30.
    EXPECT_EQ(disabledZones[8], 0);
    // Step -1 runs the container from frame 30 down to 0.
    containerStep = -1;
    game.RunFrames(1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(disabledZones[8], 1) << "the way in closes as soon as the container moves";
    game.RunUntil([] { return containerStep == 0; }, 100, "the container to close");
    EXPECT_EQ(containerFrame, 0);
    // Input is freed when the step returns to 0, but zone 8 stays disabled while the container is
    // shut.
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(disabledZones[8], 1);
}

// The remote on the cursor at the container: from outside a walk and the action 7, inside the
// action 9 at once.
TEST(Hangar, TheRemoteWorksTheContainer) {
    BaseRoomsGame game;
    game.EnterScene(
        155,
        {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}, {"containerFrame", 30}},
        154);
    // Lets the entry walk finish so that the click is taken.
    game.RunUntilIdle();
    ClickWithRemote(game);
    // From outside, the click becomes a walk with action 7. Reaching zone 7 runs it and starts the
    // close with step -1.
    EXPECT_EQ(walkAction, 7);
    game.StandInZone(7, 11);
    game.RunFrames(1);
    EXPECT_EQ(containerStep, -1);
    EXPECT_EQ(walkAction, 0);

    game.RunUntil([] { return containerStep == 0; }, 100, "the container to close");
    // Standing inside in zone 9, the click gives action 9 at once, and the next frame opens with
    // step 1.
    game.StandStill(9, 5);
    ClickWithRemote(game);
    EXPECT_EQ(walkAction, 9) << "inside, the action at once";
    game.RunFrames(1);
    EXPECT_EQ(containerStep, 1);
    EXPECT_EQ(walkAction, 0);
}

TEST(Hangar, TheMaskOnTheTank) {
    struct Case {
        const char* what;
        int zone;
        int32_t frame;
        bool film;
    };
    const Case cases[] = {
        {"shut in", 9, 0, true},
        {"inside, open", 9, 30, false},
        {"outside", 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseRoomsGame game;
        game.EnterScene(155,
                        {{"maintenanceRobotRoute", robotStandsStill},
                         {"hangarVisited", 1},
                         {"containerFrame", c.frame}},
                        154);
        game.StandStill(c.zone, 5);
        // The mask clicked on the tank in the inventory panel's leftmost slot.
        FirstChapterGame::Hold(itemMask);
        AddInventoryItem(itemOxygenTank);
        // The tank is made the panel's first slot so that zone 11 hits it.
        inventoryFirstSlot = FindInventoryItem(itemOxygenTank);
        inventoryPanelState = 1;
        game.RunFrames(1);
        int x = 0, y = 0;
        ASSERT_TRUE(game.WindowPoint(static_cast<ResourceNumber>(inventoryPanelZones), 11, &x, &y));
        // The point found in the panel's zone layout is shifted down by panelOffset before the
        // click.
        game.ClickAt(x, y + panelOffset);
        if (c.film) {
            ASSERT_EQ(game.cutscenes.size(), 1u);
            EXPECT_EQ(game.cutscenes[0].value, 4);
        } else {
            EXPECT_TRUE(game.cutscenes.empty());
            EXPECT_EQ(currentLine, Line(20));
        }
    }
}

TEST(Hangar, TheRobotCatchesAHeroWhoIsNotShutIn) {
    BaseRoomsGame game;
    game.EnterScene(
        155,
        {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}, {"containerFrame", 0}},
        154);
    game.StandStill(9, 5);
    // Y 322 is above the 323 limit (see TheRobotStaysHarmlessAtY323). Shut in at frame 0 he is
    // spared until step 1 opens the container.
    maintenanceRobotY = 322;
    game.RunFrames(20);
    EXPECT_EQ(gameOverLine, 0) << "shut in";
    containerStep = 1;
    game.RunUntil([] { return gameOverLine != 0; }, 30, "the robot to catch him");
    EXPECT_EQ(gameOverLine, caughtLine);
    // Puts the robot back at 374, as each test that moves it does.
    maintenanceRobotY = 374;
}

TEST(Hangar, TheRobotCatchesAHeroInTheOpen) {
    BaseRoomsGame outside;
    outside.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}},
                       154);
    // In the open, one frame with the robot at 322 is enough to catch him.
    maintenanceRobotY = 322;
    outside.RunFrames(1);
    EXPECT_EQ(gameOverLine, caughtLine);
    maintenanceRobotY = 374;
}

TEST(Hangar, TheOxygenIsTakenOnce) {
    BaseRoomsGame game;
    game.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}}, 154);
    game.Arrive(11, 1);
    EXPECT_EQ(movingItem, itemOxygenTank);
    EXPECT_EQ(movingItemX, 483);
    EXPECT_EQ(oxygenTanksTaken, 1);
    EXPECT_EQ(currentLine, Line(110));
    EXPECT_TRUE(game.Played(tankTakenSound));
    // Landing flights and emptying hands clear movingItem before the next arrival.
    FirstChapterGame::LandFlights();
    FirstChapterGame::EmptyHands();
    game.Arrive(13, 3);
    EXPECT_EQ(movingItem, itemMask);
    EXPECT_EQ(oxygenMaskTaken, 1);
    EXPECT_EQ(currentLine, Line(130));
    FirstChapterGame::LandFlights();
    FirstChapterGame::EmptyHands();
    game.Arrive(11, 1);
    EXPECT_EQ(currentLine, Line(11));
    EXPECT_EQ(movingItem, 0);
}

TEST(LandingBay, TheWayDownLeadsBackToTheHangar) {
    BaseRoomsGame game;
    game.EnterScene(154, {}, 155);
    game.RunUntilIdle();
    EXPECT_EQ(currentScene, 154);
    game.ClickHotspot(1);
    // Hotspot 1 walks with action 3, and the scene changes to 155 within 200 frames.
    EXPECT_EQ(walkAction, 3);
    game.RunUntil([] { return currentScene == 155; }, 200, "the way back");
}

// The hangar entered from the landing bay (the sphere calm, the robot away, the container
// open as on the first visit).
void FromTheLandingBay(BaseRoomsGame& game) {
    game.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}}, 154);
    game.RunUntilIdle();
}

TEST(Hangar, TheHotspots) {
    BaseRoomsGame game;
    FromTheLandingBay(game);
    ExpectSteppedIn(180, 424, 2);
    // The last four numbers are the walk's x, y, facing and action. The door's open row 444, 314,
    // 3, 10 matches the walk in AtTheShutDoorTheHeroWaitsForIt, and -1, -1 marks zones with no
    // walk.
    const HotspotRow rows[] = {
        {1, "DOOR", nullptr, 441, 319, 3, 12},
        {2, "OXYGEN TANKS", nullptr, 472, 328, 1, 11},
        {3, "CONTAINER", nullptr, 635, 331, 5, 9},
        {4, "EQUIPMENT", nullptr, 445, 354, 9, 5},
        {5, "EQUIPMENT", nullptr, 542, 363, 7, 6},
        {6, "EQUIPMENT", nullptr, 371, 396, 11, 4},
        {8, "EQUIPMENT", nullptr, 326, 345, 5, 14},
        {11, "", nullptr, -1, -1},
        {14, "", nullptr, -1, -1},
        {15, "", nullptr, -1, -1},
        {10, "OXYGEN MASK", nullptr, 379, 325, 3, 13},
        {13, "BIG DOOR", nullptr, 68, 399, 5, 1},
        {16, "", &cursorArrowDown, 115, 424, 9, 2},
        {17, "", &cursorArrowDown, 274, 424, 9, 16},
    };
    // Each row is checked with the hero placed at 250,380.
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 250, 380);
    // The closed container: a walk to its front.
    containerFrame = 0;
    CheckHotspotRow(game, {3, "CONTAINER", nullptr, 506, 336, 11, 7}, 250, 380);
    // The open door, kept open by the hero in zone 10.
    hangarInsideDoorFrame = 18;
    int x = 0, y = 0;
    game.WalkZonePoint(10, &x, &y);
    // With the door open, zone 1 leads up by action 10 from zone 10.
    CheckHotspotRow(game, {1, "", &cursorArrowUp, 444, 314, 3, 10}, x, y);
    // Once taken, the mask is no hotspot.
    oxygenMaskTaken = 1;
    CheckHotspotRow(game, {10, "", nullptr, -1, -1}, 250, 380);
}

// The mask and the sphere answer to rectangles of the script's own, bounds included.
TEST(Hangar, TheMaskAndTheSphereRectangles) {
    struct Case {
        int x, y;
        const char* label;
    };
    // The mask spans x 384 to 411 and y 284 to 309; the sphere spans 324 to 339 and 201 to 216.
    // One pixel past either end gives no label.
    const Case cases[] = {
        {384, 284, "OXYGEN MASK"},
        {411, 309, "OXYGEN MASK"},
        {383, 300, ""},
        {412, 300, ""},
        {400, 310, ""},
        {324, 201, "SECURITY SPHERE"},
        {339, 216, "SECURITY SPHERE"},
        {323, 210, ""},
        {340, 210, ""},
        {330, 217, ""},
    };
    BaseRoomsGame game;
    FromTheLandingBay(game);
    for (const Case& c : cases) {
        sentenceText.clear();
        game.Hover(c.x, c.y);
        EXPECT_EQ(sentenceText, c.label) << c.x << "," << c.y;
    }
    // Three remarks about the sphere, in turn.
    for (int32_t n : {200, 201, 202}) {
        game.ClickAt(330, 208);
        EXPECT_EQ(currentLine, Line(n));
    }
}

TEST(Hangar, Arrivals) {
    struct Case {
        int32_t action;
        int32_t container;
        int32_t line;       // said, 0 none
        int32_t nextScene;  // requested, 155 none
    };
    const Case cases[] = {
        {1, 30, 1, 155}, {2, 30, 0, 154}, {16, 30, 0, 154}, {4, 30, 4, 155},
        {5, 30, 4, 155}, {6, 30, 4, 155}, {7, 30, 7, 155},  {9, 30, 9, 155},
        {9, 1, 31, 155}, {9, 2, 9, 155},  {10, 30, 0, 109}, {14, 30, 14, 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " container " + std::to_string(c.container));
        BaseRoomsGame game;
        FromTheLandingBay(game);
        containerFrame = c.container;
        game.Arrive(c.action, 3);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.line));
        EXPECT_EQ(nextScene, c.nextScene);
    }
}

// Action 12 waits before the shut door until it is open to frame 17, then walks through.
TEST(Hangar, AtTheShutDoorTheHeroWaitsForIt) {
    BaseRoomsGame game;
    FromTheLandingBay(game);
    game.Arrive(12, 3);
    EXPECT_EQ(hangarInsideDoorStep, 1) << "it opens for him";
    // He waits through frame 16. The walk through, action 10, starts at frame 17 within 5 frames.
    game.RunUntil([] { return hangarInsideDoorFrame == 16; }, 100, "the door nearly open");
    EXPECT_EQ(walkAction, 12);
    game.RunUntil([] { return walkAction == 10; }, 5, "the walk through");
    EXPECT_EQ(hangarInsideDoorFrame, 17);
    EXPECT_EQ(playerActor.destX, 444);
    EXPECT_EQ(playerActor.destY, 314);
    EXPECT_EQ(playerActor.destFacing, 3);
}

// The robot catches the hero only when it comes above y 323.
TEST(Hangar, TheRobotStaysHarmlessAtY323) {
    BaseRoomsGame game;
    FromTheLandingBay(game);
    maintenanceRobotY = 323;
    // At y 323 two frames pass without a catch.
    game.RunFrames(2);
    EXPECT_EQ(gameOverLine, 0);
    maintenanceRobotY = 374;
}

// The landing bay's lights step every 0x1555 between frames 1 and 11.
TEST(LandingBay, TheLightsStepBetween1And11) {
    BaseRoomsGame game;
    game.EnterScene(154, {}, 155);
    struct Step {
        int32_t frame, step, nextFrame, nextStep;
    };
    // At frame 5 rising, the frame goes to 6. At 11 the step flips to -1 and the frame stays. At 1
    // the step flips back to 1.
    for (const Step& s : {Step{5, 1, 6, 1}, Step{11, 1, 11, -1}, Step{1, -1, 1, 1}}) {
        landingBayLightFrame = s.frame;
        landingBayLightStep = s.step;
        // The timer is set one unit in the past so that a step is due this frame.
        landingBayLightTimer = GameTimeAdd(gameClock, -1);
        game.RunFrames(1);
        EXPECT_EQ(landingBayLightFrame, s.nextFrame) << s.frame;
        EXPECT_EQ(landingBayLightStep, s.nextStep) << s.frame;
        const int32_t ahead = GameTimeDiff(landingBayLightTimer, gameClock);
        // The next step is set 0x1555 ahead, less at most two frames already run.
        EXPECT_GT(ahead, 0x1555 - 2 * BaseRoomsGame::frameUnits);
        EXPECT_LE(ahead, 0x1555);
    }
}

TEST(LandingBay, TheHotspots) {
    BaseRoomsGame game;
    game.EnterScene(154, {}, 155);
    ExpectSteppedIn(520, 421, 3);
    // The landing bay plays theme 155.
    EXPECT_EQ(musicTheme, 155);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {1, "", &cursorArrowDown, 300, 432, 8, 3},
        {2, "SPACESHIP", nullptr, 0, 0, -1, 0, 2},
        {4, "EQUIPMENT", nullptr, 0, 0, -1, 0, 4},
        {5, "FLYING TUNNEL", nullptr, 0, 0, -1, 0, 5},
        {6, "FLYING TUNNEL", nullptr, 0, 0, -1, 0, 5},
        {7, "LANDING BAY", nullptr, 0, 0, -1, 0, 7},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 300, 400);
    // The remarks turn the hero to facing 3.
    for (int zone : {2, 5, 7}) {
        // Picks each zone's label from rows: zone 2 is row 1, zone 5 row 3 and zone 7 row 5.
        CheckHotspotRow(game,
                        {zone,
                         rows[zone == 2   ? 1
                              : zone == 5 ? 3
                                          : 5]
                             .label,
                         nullptr, 0, 0, -1, 0, zone},
                        300, 400);
        // Facing 3 is accepted whether it is still the target or already reached.
        EXPECT_EQ(playerActor.targetFacing == 3 || playerActor.facing == 3, true) << zone;
    }
    // Arriving in zone 3 leads up; the action stays.
    game.Arrive(3, 8);
    EXPECT_EQ(nextScene, 155);
    // Arriving in zone 3 requests 155 but leaves walkAction at 3.
    EXPECT_EQ(walkAction, 3);
}

TEST(Hangar, Ambience) {
    BaseRoomsGame game;
    FromTheLandingBay(game);
    CheckAmbientGroup(game, {&hangarSoundTime, static_cast<ResourceNumber>(hangarAmbienceSound), 1,
                             -2000, 0, 0x58000, 0x1F000});
}

// The door, the oxygen and the landing bay's lights at 0; the container at 5 (509 with the
// hero inside) and its open front at 510; the sphere at 511 and its attack at
// 510; the foreground at 481.
TEST(Hangar, EachSpriteAtItsDepth) {
    {
        BaseRoomsGame bay;
        bay.EnterScene(154, {}, 155);
        landingBayLightFrame = 4;
        // The timer is set far ahead so that the light keeps frame 4 through the checked frame.
        landingBayLightTimer = ClockPlus(0x100000);
        bay.RunFrames(1);
        ExpectDrawn(bay, {{154, 1, 4, 0}});
    }
    BaseRoomsGame game;
    FromTheLandingBay(game);
    containerFrame = 30;
    containerStep = 0;
    securitySphereFrame = 7;
    securitySphereJitterX = 1;
    securitySphereJitterY = -1;
    // These timers are pushed 0x100000 ahead so that nothing steps during the checked frame.
    securitySphereTimer = ClockPlus(0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{155, 1, 0, 0},
                       {155, 2, 30, 5},
                       {155, 2, 31, 510},
                       {155, 3, 1, 0},
                       {155, 3, 2, 0},
                       {155, 4, 7, 511},
                       {155, 50, 1, 481}});
    // With the hero inside in zone 9 the container's depth changes from 5 to 509, and attack step
    // 107 draws sprite 5 frame 2 at 510.
    game.StandInZone(9);
    sphereDeathStep = 107;
    sphereDeathTimer = ClockPlus(0x100000);
    game.RunFrames(1);
    ExpectDrawn(game, {{155, 2, 30, 509}, {155, 5, 2, 510}});
    // Clears the attack so it does not run on.
    sphereDeathStep = 0;
}

// The doors sound at pan 1000, the tank taken at 2000, the sphere's attack at 1000, the breath
// inside the container at 10000.
TEST(Hangar, TheSoundsPans) {
    BaseRoomsGame game;
    game.EnterScene(155, {{"maintenanceRobotRoute", robotStandsStill}, {"hangarVisited", 1}}, 109);
    game.ClearRecords();
    // Zeroing the accel keeps the alarmed sphere from attacking while the sounds are checked.
    securitySphereAccel = 0;
    game.StandInZone(4);
    game.RunFrames(1);
    // Stepping into zone 4 plays scene 104's sound 2, and zone 10 plays its sound 1, both at pan
    // 1000.
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 2), 0, 1000);
    game.RunUntil([] { return hangarInsideDoorFrame == 0; }, 60, "the door to close");
    game.StandInZone(10);
    game.RunFrames(1);
    ExpectPlayedOnce(game, MakeResourceNumber(104, rtSound, 1), 0, 1000);
    game.Arrive(11, 1);
    ExpectPlayedOnce(game, MakeResourceNumber(155, rtSound, 10), 0, 2000);
    FirstChapterGame::LandFlights();
    FirstChapterGame::EmptyHands();
    sphereDeathStep = 100;
    sphereDeathTimer = ClockPlus(0x100000);
    game.RunFrames(1);
    ExpectPlayedOnce(game, MakeResourceNumber(155, rtSound, 11), 0, 1000);
    sphereDeathStep = 0;
    // With the attack cleared and input freed, the hero can be placed inside.
    inputLocked = sequenceActive = 0;
    game.StandInZone(9);
    containerFrame = 0;
    containerStep = 0;
    game.ClearRecords();
    // The breath time is set just past so that one breath is due.
    containerBreathTime = ClockPlus(-1);
    game.RunFrames(1);
    int breaths = 0;
    for (const RecordedSound& s : game.sounds) {
        // Only scene 155's sounds 1 to 3 are counted here; exactly one must play, at volume 0 and
        // pan 10000.
        if (s.sound < MakeResourceNumber(155, rtSound, 1) ||
            s.sound > MakeResourceNumber(155, rtSound, 3))
            continue;
        breaths++;
        EXPECT_EQ(s.volume, 0);
        EXPECT_EQ(s.pan, 10000);
    }
    EXPECT_EQ(breaths, 1);
}

}  // namespace
