// The colony's wings on generated data: the registry and the walk targets of the seven scenes,
// the easy skip of the two locks, SLASH's lamp room (317) with its office door, hidden
// button and SLASH at home, the surveillance room (319) and the secret chambers' door (325).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/shell_state.h"
#include "engine/zone_map.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_registry.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_env.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// The seven scene numbers of the colony's wings, the same seven that Wings loads; the registry
// test walks this list.
constexpr int32_t wingScenes[] = {317, 318, 319, 320, 322, 324, 325};

// Casts a numeric constant from the scenes' word headers to a ResourceNumber, so names like
// tableCloseUpZones or slashMumbleSound can be handed to the harness's resource lookups.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}
// Builds a sound resource number from a group and an index. For example, Sound(104, 2) is the
// sound the lamp room test expects once when the door starts closing.
ResourceNumber Sound(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSound, index);
}

// A ColonyGame with all seven wing scenes loaded, so one game can enter any of them in turn.
struct Wings : ColonyGame {
    Wings() : ColonyGame({317, 318, 319, 320, 322, 324, 325}) {}
};

// Each wing scene needs an enter case and a script but no leave case. After that, the registry
// check's report must not name any wing scene.
TEST(ColonyWings, EveryWingHasItsCaseAndNoLeaveCase) {
    Wings game;
    for (int32_t scene : wingScenes) {
        const SceneCase* c = FindSceneCase(gameScenes, scene);
        ASSERT_NE(c, nullptr) << scene;
        EXPECT_NE(c->enter, nullptr);
        EXPECT_NE(c->script, nullptr);
        EXPECT_EQ(c->leave, nullptr);
    }
    // The buffer starts zeroed, so a report that writes nothing reads back as no words and the
    // loop below does nothing.
    char report[4096] = {};
    CheckSceneRegistry(gameScenes, report, sizeof report);
    std::istringstream words(report);
    std::string word;
    while (words >> word) {
        // A trailing semicolon is dropped, so "317;" compares equal to "317". Any wing number
        // found anywhere in the report fails the test, and the whole report is printed with it.
        if (word.back() == ';') word.pop_back();
        for (int32_t scene : wingScenes) EXPECT_NE(word, std::to_string(scene)) << report;
    }
}

// The easy game's skip of the two locks (RITA away): accepted with the key item owned it
// leaves the lock solved; without it the scene's refusal line is said and shown, and the
// offer is to be made again.
TEST(ColonyWings, TheEasySkipWantsTheLocksKeyItem) {
    // scene holds the lock and from is the scene entered from. line is the refusal line's number
    // in that scene. combination and cells go to IsLockerSolved, and open points at the locker's
    // open flag.
    struct Case {
        int32_t scene, from, keyItem, line, combination;
        int32_t *open, *cells;
    };
    // Scene 318 (entered from 317) wants MARSHALL'S PAPER and is checked with combination 9. Scene
    // 324 (entered from 322) wants TAROT CARD 147 and is checked with combination 8.
    const Case cases[] = {
        {318, 317, itemMarshallsPaper, 260, 9, &safeLockerOpen, safeLockerCells},
        {324, 322, itemTarotCard147, 73, 8, &cabinetLockerOpen, cabinetLockerCells},
    };
    for (const Case& c : cases) {
        // Each lock is tried twice: once without the key item, then with it, each time in a fresh
        // game.
        for (bool owned : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.scene << (owned ? " owned" : " not owned"));
            ColonyGame game({c.from, c.scene});
            // RITA is put in 311, away from both lock scenes. That is the condition the skip is
            // described for, and easyMode = 1 turns the easy game on.
            ritaCharacter.scene = 311;
            easyMode = 1;
            if (owned) AddInventoryItem(c.keyItem);
            game.EnterScene(c.scene, {}, c.from);
            game.RunUntilIdle();
            // Standing in zone 5 and setting the open flag by hand raises the lock without a walk.
            // Two frames then give the game time to post its choice panel for this scene.
            game.StandInZone(5);
            *c.open = 1;
            game.RunFrames(2);
            ASSERT_EQ(choicePanelScene, c.scene);
            // The lock is unsolved before the answer, so a solved lock afterwards can only come
            // from accepting the offer.
            ASSERT_EQ(IsLockerSolved(c.combination, c.cells), 0);
            // Said is asked only about lines from this frame on, so lines spoken while entering
            // the scene are not counted.
            const int from = game.frame;
            game.Hover(250, 40);  // yes on the choice panel
            // The confirming click is waited for at choice panel frame 7. If hovering has not
            // already brought the panel there, a first click is needed.
            if (choicePanelFrame != 7) game.ClickAt(250, 40);
            game.RunUntil([] { return choicePanelFrame == 7; }, 40, "the offer to open");
            game.ClickAt(250, 40);
            // The refusal line is said exactly when the key item is missing, and the lock is
            // solved exactly when it is owned. The lock panel stays open in both runs.
            EXPECT_EQ(game.Said(LineKeyOf(c.scene, c.line), from), !owned);
            EXPECT_EQ(IsLockerSolved(c.combination, c.cells) != 0, owned);
            EXPECT_EQ(*c.open, 1);
            if (!owned) {
                // After a refusal the panel's scene reads -2. One more frame makes the refusal
                // line current and draws its "Without a key" text.
                EXPECT_EQ(choicePanelScene, -2);
                game.RunFrames(1);
                EXPECT_EQ(currentLine, LineKeyOf(c.scene, c.line));
                EXPECT_TRUE(game.Drew("Without a key"));
            }
            // easyMode is global state and outlives the game object, so it is set back to 0 before
            // the next run.
            easyMode = 0;
        }
    }
}

// Every walk target that stores an action lies in the zone the action waits for.
TEST(ColonyWings, WalkTargetsLieInTheirActionsZones) {
    // A point that a scene's walk stores as the target of an action, and the walk zone that action
    // waits for.
    struct Target {
        int32_t scene, x, y, zone;
    };
    const Target targets[] = {
        {317, 121, 329, 1}, {317, 474, 329, 3},  {317, 237, 394, 5},  {317, 251, 393, 5},
        {317, 363, 391, 6}, {317, 391, 331, 17}, {318, 157, 363, 1},  {318, 131, 359, 3},
        {318, 387, 429, 4}, {318, 372, 336, 5},  {318, 327, 335, 6},  {318, 281, 334, 7},
        {318, 429, 358, 8}, {318, 464, 388, 9},  {318, 224, 367, 10}, {318, 204, 429, 11},
        {319, 22, 390, 1},  {319, 104, 363, 3},  {319, 383, 335, 4},  {319, 290, 386, 5},
        {320, 2, 428, 1},   {320, 255, 374, 3},  {320, 240, 401, 7},  {322, 66, 260, 1},
        {322, 71, 265, 10}, {322, 563, 268, 3},  {322, 634, 268, 4},  {322, 507, 351, 6},
        {322, 286, 265, 7}, {322, 240, 265, 8},  {322, 184, 265, 9},  {324, 55, 373, 1},
        {324, 121, 377, 3}, {324, 450, 377, 5},  {324, 366, 349, 8},  {324, 312, 334, 10},
        {325, 292, 327, 1}, {325, 581, 341, 3},  {325, 562, 346, 4},  {325, 7, 350, 5},
    };
    Wings game;
    int32_t entered = 0;
    // The targets are grouped by scene, so each scene is entered only once. Starting from 0 forces
    // the first entry.
    for (const Target& t : targets) {
        if (t.scene != entered) {
            game.EnterScene(t.scene);
            entered = t.scene;
        }
        // GetWalkZoneAt reads the zone map of whichever scene was entered last.
        EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone) << t.scene << " (" << t.x << ", " << t.y << ")";
    }
}

// ---- 317.

TEST(LampRoom, FromTheOfficeTheDoorStandsOpenAndClosesOnceThePlayerIsOut) {
    Wings game;
    game.EnterScene(317, {}, 318);
    // Entered from the office (318), the door is already at its open frame 16 and zone 4 is
    // enabled.
    EXPECT_EQ(lampRoomDoorFrame, 16);
    EXPECT_EQ(disabledZones[4], 0);
    // While the player stands in the doorway it stays open.
    game.StandInZone(4, 6);
    game.RunFrames(60);
    EXPECT_EQ(lampRoomDoorFrame, 16);
    game.StandInZone(3, 6);
    game.RunFrames(30);
    EXPECT_EQ(lampRoomDoorFrame, 16);
    game.StandInZone(17, 6);
    // Records the frame on which the player moved out to zone 17, so the closing delay can be
    // measured.
    const int out = game.frame;
    game.RunUntil([] { return lampRoomDoorFrame < 16; }, 200, "the door closing");
    // Out of regions 3 and 4 it starts closing, with its sound at (420, 323).
    EXPECT_LE(game.frame - out, 3);
    const auto closing = game.SoundsOf(Sound(104, 2));
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].pan, PanFromScreenX(420));
    game.RunUntil([] { return lampRoomDoorFrame == 1; }, 100, "the door shut");
    // Zone 4 is disabled one frame after the door reaches its shut frame 1, so the check waits
    // that frame.
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[4], 1);
}

TEST(LampRoom, FromThePlazaTheDoorIsShutAndNoZoneOpensIt) {
    Wings game;
    // Entered from the plaza (316), the door starts shut. Zone 3, which held it open in the test
    // above, leaves it shut with no motion at all.
    game.EnterScene(317, {}, 316);
    game.RunFrames(2);
    EXPECT_EQ(lampRoomDoorFrame, 1);
    game.StandInZone(3);
    game.RunFrames(20);
    EXPECT_EQ(lampRoomDoorFrame, 1);
    EXPECT_EQ(lampRoomDoorMotion, 0);
}

TEST(LampRoom, TheRippersStepsKeepTheDoorOpen) {
    // With either of these two ripperState values, the door stays open even after 90 frames with
    // the player out in zone 17.
    for (int32_t stage : {31702, 31732}) {
        Wings game;
        ripperState = stage;
        game.EnterScene(317, {}, 318);
        game.StandInZone(17);
        game.RunFrames(90);
        EXPECT_EQ(lampRoomDoorFrame, 16) << stage;
    }
}

// The hidden button: (door frame, motion) -> (motion, held).
TEST(LampRoom, TheHiddenButtonOpensAndHoldsOrClosesByTheDoorsFrame) {
    // Each case sets the door's frame and motion, clicks the hidden button, and expects a new
    // motion and held flag. Frames 1 and 10 give motion 1 with held set. Frames 11 and 16 give
    // motion -1 with held clear, so the turning point lies between frames 10 and 11.
    struct Case {
        int32_t frame, motion, newMotion, held;
    };
    for (const Case& c :
         {Case{1, 0, 1, 1}, Case{10, 1, 1, 1}, Case{11, 1, -1, 0}, Case{16, 0, -1, 0}}) {
        Wings game;
        game.EnterScene(317, {}, 316);
        game.RunFrames(2);
        // The player stands at the table's zone 5 and the close-up is opened by hand. The door
        // state is then written directly, without the game getting to act on it.
        game.StandInZone(5, 8);
        tableCloseUpOpen = 1;
        lampRoomDoorFrame = c.frame;
        lampRoomDoorMotion = c.motion;
        // Pushing the door's next step time far ahead keeps the per-frame door stepping from
        // changing frame or motion, so only the click's effect is measured.
        lampRoomDoorTime = gameClock + 0x100000;  // no step meanwhile
        // Zone 4 of the close-up's zone map, clicked at the window's current position, is the
        // hidden button.
        game.ClickWindowZone(Res(tableCloseUpZones), 4, tableCloseUpX, tableCloseUpY);
        EXPECT_EQ(lampRoomDoorMotion, c.newMotion) << c.frame;
        EXPECT_EQ(lampRoomDoorHeld, c.held) << c.frame;
    }
}

TEST(LampRoom, WithSlashHomeTheDoorLeadsToHimAndTheTableEarnsARemark) {
    Wings game;
    slashCharacter.scene = 317;
    slashCharacter.state = 1;
    game.EnterScene(317, {}, 316);
    game.RunUntilIdle();
    // With SLASH at home, hovering hotspot 1 (the door) shows SLASH's cursor handle instead of the
    // door's.
    game.HoverHotspot(1);
    EXPECT_EQ(cursorHotspot, slashHandle);
    // The click walks the player up to SLASH and is left for SLASH's own handling: his talk.
    game.ClickHotspot(1);
    // Right after the click walkAction is 0, so no door action is stored. The walk still ends at
    // (237, 394), the zone-5 target in the walk-target table.
    EXPECT_EQ(walkAction, 0);
    game.RunUntil([] { return conversation != 0; }, 300, "SLASH's talk");
    EXPECT_EQ(conversation, slashConversationId);
    game.RunUntil([] { return playerActor.state == 1 || playerActor.state == 9; }, 300, "the walk");
    EXPECT_NEAR(playerActor.x, 237.0f, 4.0f);
    EXPECT_NEAR(playerActor.y, 394.0f, 4.0f);
    // The door's motion stays at 0, so the click did not start opening it.
    EXPECT_EQ(lampRoomDoorMotion, 0);
    EndConversation();
    game.RunUntilIdle();
    game.ClickHotspot(8);
    game.RunUntil([] { return walkAction == 0; }, 300, "the walk to the table");
    EXPECT_TRUE(game.Said(LineKeyOf(317, 8)));
    EXPECT_EQ(tableCloseUpOpen, 0);
}

TEST(LampRoom, WithSlashAwayTheTableOpensTheCloseUpWhichClosesOutsideItsZone) {
    Wings game;
    game.EnterScene(317, {}, 316);
    game.RunUntilIdle();
    game.ClickHotspot(8);
    game.RunUntil([] { return tableCloseUpOpen != 0; }, 400, "the close-up");
    // While the close-up's gesture runs, walkAction reads 0x505, and the player stands at x 237 by
    // the table.
    EXPECT_EQ(walkAction, 0x505);
    EXPECT_EQ(std::lround(playerActor.x), 237);
    // Dragged, it stays within x 8-382, y 8-322.
    game.RunUntil([] { return walkAction == 0; }, 400, "the gesture's end");
    // The window is grabbed 40 pixels inside its corner and dragged to the screen's far corner
    // (639, 479). Its position is clamped to 382, 322, and a drag toward (0, 0) clamps it to 8, 8.
    game.Drag(tableCloseUpX + 40, tableCloseUpY + 40, 639, 479, 8);
    EXPECT_EQ(tableCloseUpX, 382);
    EXPECT_EQ(tableCloseUpY, 322);
    game.Drag(400, 340, 0, 0, 8);
    EXPECT_EQ(tableCloseUpX, 8);
    EXPECT_EQ(tableCloseUpY, 8);
    // Stepping into zone 6 closes the close-up on the next frame.
    game.StandInZone(6);
    game.RunFrames(1);
    EXPECT_EQ(tableCloseUpOpen, 0);
}

TEST(LampRoom, SlashMumblesNeverTheSameTwiceAndPausesBetweenFidgets) {
    Wings game;
    slashCharacter.scene = 317;
    slashCharacter.state = 1;
    game.EnterScene(317, {}, 316);
    // A pauseStart of -1 means no pause has been seen to start yet. A fidget that starts before
    // the first observed pause is therefore not measured.
    int32_t pauseStart = -1;
    // shortest starts far above any possible gap, so the first measured pause replaces it.
    int32_t shortest = 1 << 30, longest = 0;
    for (int i = 0; i < 3000; i++) {
        const int32_t motion = slashFidgetMotion;
        game.RunFrames(1);
        // Motion changing from nonzero to 0 marks the start of a pause, and 0 to nonzero marks its
        // end. The gap is measured in gameClock units.
        if (motion != 0 && slashFidgetMotion == 0) pauseStart = gameClock;
        if (motion == 0 && slashFidgetMotion != 0 && pauseStart >= 0) {
            shortest = std::min(shortest, gameClock - pauseStart);
            longest = std::max(longest, gameClock - pauseStart);
        }
    }
    const auto mumbles = game.SoundsIn(Res(slashMumbleSound), 9);
    ASSERT_GT(mumbles.size(), 5u);
    // Consecutive mumbles must use different sounds, each is played at pan -2000, and no two share
    // a frame.
    for (size_t k = 1; k < mumbles.size(); k++) {
        EXPECT_NE(mumbles[k].sound, mumbles[k - 1].sound) << k;
        EXPECT_EQ(mumbles[k].pan, -2000);
        EXPECT_GT(mumbles[k].frame, mumbles[k - 1].frame);
    }
    // With 0x10000 clock units to a second, the bounds allow a pause of 0x20000 (2 s) plus up to
    // 0xbb00 more. They also leave 0x1000 of slack either side for frame timing.
    EXPECT_GE(shortest, 0x20000 - 0x1000);
    EXPECT_LE(longest, 0x20000 + 0xbb00 + 0x1000);
}

// SLASH at home: 317.7.2 frame 0 (seated) at depth 9899 and, while he fidgets, frames 1..5
// over it at 9900, a frame every 1/5 s (0x3333).
TEST(LampRoom, SlashFidgetsOverFramesOneToFiveInFifthsOfASecond) {
    Wings game;
    slashCharacter.scene = 317;
    slashCharacter.state = 1;
    game.EnterScene(317, {}, 316);
    slashFidgetFrame = 0;
    slashFidgetMotion = 1;
    slashFidgetTime = gameClock;
    game.RunUntil([] { return slashFidgetFrame == 1; }, 60, "frame 1");
    // The fidget is started by hand at frame 0 with its step time set to now. t1 is the step time
    // recorded when frame 1 appears.
    const int32_t t1 = slashFidgetTime;
    game.RunUntil([] { return slashFidgetFrame == 5; }, 60, "frame 5");
    // Four steps from frame 1 to frame 5, each 0x3333 units. That is 13107, a fifth of 0x10000, so
    // 4 × 0x3333 = 52428.
    EXPECT_EQ(slashFidgetTime - t1, 4 * 0x3333);
    int32_t high = 0;
    for (int i = 0; i < 60; i++) {
        game.RunFrames(1);
        high = std::max(high, slashFidgetFrame);
        // fidget starts true at frame 0 because then only the seated sprite is required. Otherwise
        // the fidget frame must be drawn at depth 9900 over the seated frame 0 at 9899.
        bool seated = false, fidget = slashFidgetFrame == 0;
        for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(317, rtSprite, 2))) {
            seated = seated || (r.fr == 0 && r.Z == 9899);
            fidget = fidget || (r.fr == slashFidgetFrame && r.Z == 9900);
        }
        EXPECT_TRUE(seated && fidget) << slashFidgetFrame;
    }
    EXPECT_EQ(high, 5);
}

// ---- 319.

TEST(SurveillanceRoom, FromTheLockerRoomThePlayerStepsInAndLeftTheDoorSoundsNearTheEdge) {
    Wings game;
    game.EnterScene(319, {}, 320);
    // Entered from the locker room (320), the player starts at (383, 335), the zone-4 walk target,
    // facing 8 and busy until the entry walk ends.
    EXPECT_EQ(std::lround(playerActor.x), 383);
    EXPECT_EQ(std::lround(playerActor.y), 335);
    EXPECT_EQ(playerActor.facing, 8);
    EXPECT_NE(playerBusy, 0);
    game.RunUntilIdle();
    // An action of zone 3 waiting elsewhere, or 0x103 in zone 3, does nothing.
    game.Arrive(0x103);
    // Action 0x103 arriving here is left in walkAction unconsumed. It is cleared by hand and the
    // records are emptied before the door walk.
    EXPECT_EQ(walkAction, 0x103);
    walkAction = 0;
    game.ClearRecords();
    game.ClickHotspot(6);
    // The door sounds from the first frame that ends with the player left of x 70.
    float xBefore = playerActor.x;
    for (int k = 0; k < 400 && game.SoundsOf(Sound(10, 21)).empty(); k++) {
        xBefore = playerActor.x;
        game.RunFrames(1);
    }
    ASSERT_FALSE(game.SoundsOf(Sound(10, 21)).empty());
    EXPECT_LT(playerActor.x, 70.0f);
    // The frame that produced the sound started no more than 12 pixels right of x 70. So the sound
    // belongs to the frame that crossed x 70, not a later one.
    EXPECT_GE(xBefore, 70.0f - 12.0f);
    game.RunUntil([] { return nextScene == 316 || currentScene == 316; }, 400, "the way out");
    const auto door = game.SoundsOf(Sound(10, 21));
    ASSERT_FALSE(door.empty());
    // Every door sound recorded up to the scene change is panned at -10000.
    for (const RecordedSound& s : door) EXPECT_EQ(s.pan, -10000);
    const int first = door.front().frame;
    EXPECT_GT(first, 1);  // only once the player is left of x 70
}

// From 316 the player walks in to (94, 376) facing 0. The screens (hotspot 4) and the floating
// table (8) are walked to and answer lines 4 and 8; the GLASS (3) turns
// the player where he stands towards (386, 322); the arrow up (2) leads to 320.
TEST(SurveillanceRoom, TheScreensAndTheTableAnswerTheGlassTurnsAndUpLeadsTo320) {
    Wings game;
    game.EnterScene(319, {}, 316);
    game.RunUntilIdle();
    EXPECT_EQ(std::lround(playerActor.x), 94);
    EXPECT_EQ(std::lround(playerActor.y), 376);
    EXPECT_EQ(playerActor.facing, 0);
    // hotspot is clicked once idle. action is the walkAction stored by that click, and line is the
    // line said on arrival.
    struct Case {
        int hotspot;
        int32_t action, line;
    };
    for (const Case c : {Case{4, 3, 4}, Case{8, 5, 8}}) {
        SCOPED_TRACE(c.hotspot);
        const int from = game.frame;
        game.ClickWhenIdle(c.hotspot);
        EXPECT_EQ(walkAction, c.action);
        game.RunUntil([] { return walkAction == 0; }, 300, "the arrival");
        // The line becomes current one frame after the arrival. Each case waits for its line to
        // end before the next click.
        game.RunFrames(1);
        EXPECT_TRUE(game.Said(LineKeyOf(319, c.line), from));
        EXPECT_EQ(currentLine, LineKeyOf(319, c.line));
        game.RunUntil([] { return currentLine == 0; }, 400, "the line's end");
    }
    // The glass: a turn in place, from facing 6 to 0 (the glass lies right and a little up).
    game.RunUntilIdle();
    // Facing 6 is set by hand so the glass click has a turn to make. An unchanged position and
    // walkAction 0 afterwards show that no walk happened.
    PlacePlayer(94, 376, 6);
    game.RunFrames(1);
    game.ClickHotspot(3);
    game.RunUntilIdle();
    EXPECT_EQ(playerActor.facing, 0);
    EXPECT_EQ(std::lround(playerActor.x), 94);
    EXPECT_EQ(std::lround(playerActor.y), 376);
    EXPECT_EQ(walkAction, 0);
    // Up to the locker room.
    game.ClickHotspot(2);
    // The arrow stores action 4, and that action's arrival leads into 320.
    EXPECT_EQ(walkAction, 4);
    game.RunUntil([] { return nextScene == 320 || currentScene == 320; }, 400, "the way up");
}

// ---- 325.

TEST(SecretDoor, FromTheSensorWallTheDoorIsOpenAndClosesAsThePlayerLeaves) {
    Wings game;
    game.EnterScene(325, {}, 327);
    game.RunFrames(1);
    // Entered from the sensor wall (327), the door is open one frame after entry. Zone 2 lets it
    // close to frame 1, and zone 4 opens it again to 16.
    EXPECT_EQ(chamberDoorFrame, 16);
    game.StandInZone(2);
    game.RunUntil([] { return chamberDoorFrame == 1; }, 200, "the door shut");
    // Standing before it opens it.
    game.StandInZone(4);
    game.RunUntil([] { return chamberDoorFrame == 16; }, 200, "the door open");
}

TEST(SecretDoor, AfterAStallTheDoorStepsFromThePresentClock) {
    Wings game;
    game.EnterScene(325, {}, 326);
    game.RunFrames(2);
    game.StandInZone(4);
    chamberDoorMotion = 1;
    // The door's step time is set a full second behind the clock while motion is 1 and the player
    // stands in zone 4.
    chamberDoorTime = gameClock - 0x10000;  // a second behind
    game.RunFrames(1);
    // Replaying every missed step would carry the door far past frame 3 in this one frame.
    EXPECT_LE(chamberDoorFrame, 3);  // no replay of the missed steps
}

TEST(SecretDoor, TheFirstArrivalFindsTheChambersAndGathersTheColony) {
    Wings game;
    // Hacker, doctor and Jessica are placed in 301 so the gathering can be seen moving them out.
    // Afterwards each reads scene 0 and state 0.
    hackerCharacter.scene = doctorCharacter.scene = jessicaCharacter.scene = 301;
    game.EnterScene(325, {}, 324);
    EXPECT_TRUE(game.Said(LineKeyOf(325, 101)));
    EXPECT_EQ(secretChambersStage, 1);
    EXPECT_EQ(musicTheme, 3103);
    // Jake, the gambler, Rosa and the professor are gathered into 322 with state -1. Jake, Rosa
    // and the professor are checked at fixed positions there.
    EXPECT_EQ(jakeCharacter.scene, 322);
    EXPECT_EQ(jakeCharacter.x, 513);
    EXPECT_EQ(jakeCharacter.y, 337);
    EXPECT_EQ(gamblerCharacter.scene, 322);
    EXPECT_EQ(rosaCharacter.scene, 322);
    EXPECT_EQ(rosaCharacter.x, 285);
    EXPECT_EQ(rosaCharacter.y, 265);
    EXPECT_EQ(professorCharacter.scene, 322);
    EXPECT_EQ(professorCharacter.x, 187);
    EXPECT_EQ(professorCharacter.y, 373);
    for (const ColonyCharacter* c :
         {&jakeCharacter, &gamblerCharacter, &rosaCharacter, &professorCharacter})
        EXPECT_EQ(c->state, -1);
    for (const ColonyCharacter* c : {&hackerCharacter, &doctorCharacter, &jessicaCharacter}) {
        EXPECT_EQ(c->scene, 0);
        EXPECT_EQ(c->state, 0);
    }
    // A second arrival: nothing.
    jakeCharacter.scene = 301;
    currentLine = 0;
    game.RunFrames(1);
    // Records are cleared so that Said sees only what the second entry does.
    game.ClearRecords();
    game.EnterScene(325, {}, 324);
    EXPECT_NE(currentLine, LineKeyOf(325, 101));
    EXPECT_FALSE(game.Said(LineKeyOf(325, 101)));
    EXPECT_EQ(jakeCharacter.scene, 301);
}

// The chambers found stay found in a saved game.
TEST(SecretDoor, TheChambersFoundAreKeptInASave) {
    Wings game;
    game.EnterScene(325, {}, 324);
    ASSERT_EQ(secretChambersStage, 1);
    // Stage 1 is saved, zeroed in memory, and loaded back from the same slot.
    SaveToSlot(7);
    secretChambersStage = 0;
    LoadFromSlot(7);
    EXPECT_EQ(secretChambersStage, 1);
}

TEST(SecretDoor, JessicaFollowingOpensTheDoorAndTheExitsFadeTheAmbience) {
    Wings game;
    jessicaPhase = 21;
    game.EnterScene(325, {}, 326);
    // Placed by the enter case; the character pass then walks her on.
    EXPECT_EQ(std::lround(followerActor.x), 533);
    EXPECT_EQ(std::lround(followerActor.y), 354);
    EXPECT_EQ(followerActor.facing, 6);
    game.RunFrames(1);
    EXPECT_EQ(chamberDoorFrame, 16);
    jessicaPhase = 0;
    game.ClearRecords();
    // With the follower's phase back at 0, arriving at exit zone 5 plays the ambience once. It
    // fades toward volume -3000, not looped.
    game.Arrive(5);
    const auto fade = game.SoundsOf(Res(secretDoorAmbience));
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(fade[0].volumeTarget, -3000);
    EXPECT_EQ(fade[0].loop, 0);
}

}  // namespace
