// MARSHALL's office (318) with its safe, force field and freezer shot, and the guards' locker
// room (320) with the PREACHER, his biocontainer and the implant shot, on generated data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/locker_room_words.h"
#include "scenes/colony/office_words.h"
#include "tests/scenes/colony_env.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// The zone map of the safe's locker panel in 318; zone lockerDone in it is the panel's done
// button, clicked on the solved cells in the safe test.
constexpr ResourceNumber lockerPanelMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr int32_t lockerDone = 10;

// Casts a resource constant from the generated words headers to a ResourceNumber, value unchanged,
// so it can be compared with recorded sounds and sprites.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}
// Builds the sound resource number of entry index in group; Sound(10, 50) is the freezer shot's
// sound checked below.
ResourceNumber Sound(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSound, index);
}

// A colony harness loaded with scenes 317 to 320; the tests enter 318 from 317 and 320 from 319.
struct Rooms : ColonyGame {
    Rooms() : ColonyGame({317, 318, 319, 320}) {}
    // An item counts as the player's whether it is in the inventory, on the cursor or still flying
    // as the moving item, so a take passes at whichever of these stages it is checked.
    bool Owns(int32_t item) const {
        return HasItem(item) || heldItem == item || movingItem == item;
    }
};

// ---- 318.

TEST(Office, TheFreezerShotBringsTheFieldDownForSevenSeconds) {
    // Entering from 317 and running until idle lets the entry walk end before the hotspot is used.
    Rooms game;
    game.EnterScene(318, {}, 317);
    game.RunUntilIdle();
    // The freezer must be in the inventory before Hold can put it on the cursor.
    AddInventoryItem(itemFreezer);
    game.Hold(itemFreezer);
    game.HoverHotspot(3);
    EXPECT_EQ(cursorHotspot, 3);
    game.ClickHotspot(3);
    // Right after the click the shot's motion is 101; it becomes 1 once the player stands at the
    // firing spot, checked next at about (268, 370).
    EXPECT_EQ(officeShotMotion, 101);
    game.RunUntil([] { return officeShotMotion == 1; }, 600, "the firing spot");
    EXPECT_NEAR(playerActor.x, 268.0f, 5.0f);
    EXPECT_NEAR(playerActor.y, 370.0f, 5.0f);
    // Frame 11 is where the shot's sound plays and the field starts, so the sound must be recorded
    // in this frame or the one before.
    game.RunUntil([] { return officeShotFrame == 11; }, 100, "the shot's frame 11");
    const auto shot = game.SoundsOf(Sound(10, 50));
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_GE(shot[0].frame, game.frame - 1);
    // The shot restarts the field's animation at frame 1, running forward (motion 1).
    EXPECT_EQ(forceFieldFrame, 1);
    EXPECT_EQ(forceFieldMotion, 1);

    // Meanwhile a second shot and a click on the map do nothing.
    game.HoverHotspot(3);
    // While the field is moving, hotspot 3 is not offered and its click does not start a second
    // shot.
    EXPECT_EQ(cursorHotspot, -1);
    game.ClickHotspot(3);
    EXPECT_NE(officeShotMotion, 101);

    // At frame 13 the field-down sound plays once; frame 31 is the field down.
    game.RunUntil([] { return forceFieldFrame == 13; }, 100, "field frame 13");
    EXPECT_EQ(game.SoundsOf(Res(fieldDownSound)).size(), 1u);
    game.RunUntil([] { return forceFieldFrame == 31; }, 100, "the field down");
    const int32_t down = gameClock;
    game.RunUntil([] { return forceFieldFrame != 31; }, 400, "the field back");
    // Seven seconds is 7 * 0x10000 clock units (0x8000 is half a second in the locker room tests);
    // the tolerance allows 0x1111, a fifteenth of a second, plus about one harness frame.
    EXPECT_NEAR(gameClock - down, 7 * 0x10000, 0x1111 + 0x900);
    // Coming back, the field steps from 31 to 30 and runs backwards, sounding the field-back sound
    // once.
    EXPECT_EQ(forceFieldFrame, 30);
    EXPECT_EQ(forceFieldMotion, -1);
    EXPECT_EQ(game.SoundsOf(Res(fieldBackSound)).size(), 1u);
    // Winding back ends with motion 0; one more frame shows the rest frame 26.
    game.RunUntil([] { return forceFieldMotion == 0; }, 100, "the field at rest");
    game.RunFrames(1);
    EXPECT_EQ(forceFieldFrame, 26);
    // Still one shot sound: the click made during the field's motion did not fire again.
    EXPECT_EQ(game.SoundsOf(Sound(10, 50)).size(), 1u);
}

// The field at rest (318.7.3 frame 26, depth 0); touched, it flashes over frames 1..5 of
// 318.7.4 at depth 1 with 318.8.1 and line 81; going down and coming back it sounds 318.8.2
// (at frame 13) and 318.8.3 (at 30), all at volume 0, pan 2000; from frame 29 the gun shows
// (frame 31) and is its own hotspot.
TEST(Office, TheFieldsFlashSoundsAndTheGunsPlace) {
    // Entering from 317 and running until idle shows the field at rest before anything touches it.
    Rooms game;
    game.EnterScene(318, {}, 317);
    game.RunUntilIdle();
    // True when any recorded draw of the sprite used that frame at that depth.
    auto drawn = [&](ResourceNumber sprite, int32_t frame, int32_t depth) {
        for (const DLREC& r : game.SpritesDrawn(sprite))
            if (r.fr == frame && r.Z == depth) return true;
        return false;
    };
    // The field's sprite; at rest frame 26 at depth 0 and no gun frame 31 yet.
    const ResourceNumber field = MakeResourceNumber(318, rtSprite, 3);
    EXPECT_TRUE(drawn(field, 26, 0));
    EXPECT_FALSE(drawn(field, 31, 0));

    // Records are cleared so the flash, its line and its sound are the only ones seen.
    game.ClearRecords();
    // Action 0x108 touches the field; the loop keeps one entry per frame change of sprite 4, so a
    // frame held over several harness frames counts once, and every flash draw must be at depth 1.
    game.Arrive(0x108);
    std::vector<int32_t> flashes;
    game.RunUntil(
        [&] {
            for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(318, rtSprite, 4))) {
                EXPECT_EQ(r.Z, 1);
                if (flashes.empty() || flashes.back() != r.fr) flashes.push_back(r.fr);
            }
            // Stops once the walk action is cleared and the flash has come to rest.
            return walkAction == 0 && fieldFlashMotion == 0;
        },
        600, "the flash's end");
    EXPECT_EQ(flashes, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(game.Said(LineKeyOf(318, 81)));
    ExpectPlayedOnce(game, Sound(318, 1), 0, 2000);

    game.ClearRecords();
    // Frame 12 moving forward with its time set to now makes the next step reach 13 within a few
    // frames, testing the down sound alone without a shot.
    forceFieldFrame = 12;
    forceFieldMotion = 1;
    forceFieldTime = gameClock;
    game.RunUntil([] { return forceFieldFrame >= 13; }, 20, "field frame 13");
    ExpectPlayedOnce(game, Sound(318, 2), 0, 2000);
    // The same for the way back: from 31 with motion -1 the step to 30 sounds the back sound once.
    forceFieldFrame = 31;
    forceFieldMotion = -1;
    forceFieldTime = gameClock;
    game.RunUntil([] { return forceFieldFrame <= 30; }, 20, "field frame 30");
    ExpectPlayedOnce(game, Sound(318, 3), 0, 2000);

    // 0x400000 is 64 seconds of clock ahead, so the frames set below do not step while the hover
    // is tested.
    forceFieldTime = GameTimeAdd(gameClock, 0x400000);  // held still
    forceFieldFrame = 28;
    // At frame 28 the gun's hotspot shows no label; from frame 29 it shows GUN and the gun (frame
    // 31) is drawn under the field's frame 29, both at depth 0.
    game.HoverHotspot(21);
    EXPECT_FALSE(game.Drew("GUN"));
    forceFieldFrame = 29;
    game.HoverHotspot(21);
    EXPECT_TRUE(game.Drew("GUN"));
    EXPECT_TRUE(drawn(field, 31, 0));
    EXPECT_TRUE(drawn(field, 29, 0));
    // Clicking the gun starts action 0x109 as a walk to its spot.
    game.ClickHotspot(21);
    EXPECT_EQ(walkAction, 0x109);
    EXPECT_EQ(playerActor.destX, 464);  // to (464, 388), facing 0
    EXPECT_EQ(playerActor.destY, 388);
    EXPECT_EQ(playerActor.destFacing, 0);
}

// Action 0x109 at the turning point: (field frame, held) -> the gun taken, line 91.
TEST(Office, TheGunIsTakenOnlyFromFrameThirtyWithEmptyHands) {
    // One row per run: the field's frame, the item held (0 for none), whether the gun is already
    // owned, and whether the take must happen.
    struct Case {
        int32_t field, held;
        bool owned, taken;
    };
    // Only frame 30 with empty hands and no gun yet takes it; frame 29 is too early, a held
    // screwdriver or an owned gun at frame 31 stops it.
    for (const Case& c : {Case{30, 0, false, true}, Case{29, 0, false, false},
                          Case{31, itemScrewdriver, false, false}, Case{31, 0, true, false}}) {
        SCOPED_TRACE(c.field);
        // A new harness per case, entered and idle before the case's state is written over it.
        Rooms game;
        game.EnterScene(318, {}, 317);
        game.RunUntilIdle();
        if (c.owned) AddInventoryItem(itemImplantGun);
        if (c.held != 0) {
            AddInventoryItem(c.held);
            game.Hold(c.held);
        }
        forceFieldFrame = c.field;
        forceFieldMotion = -1;
        // The field's time far ahead keeps the set frame from stepping while the action runs.
        forceFieldTime = gameClock + 0x400000;  // held still
        game.ClearRecords();
        // Arrive runs action 0x109 at its turning point and FinishAction plays it to the end.
        game.Arrive(0x109);
        game.FinishAction();
        EXPECT_EQ(implantGunTaken, c.taken ? 1 : 0);
        EXPECT_EQ(game.Said(LineKeyOf(318, 91)), c.taken);
        if (c.taken) {
            // After the take the gun is either still flying to the inventory or already on the
            // cursor.
            EXPECT_EQ(movingItem != 0 || heldItem == itemImplantGun, true);
            EXPECT_TRUE(game.Owns(itemImplantGun));
        } else if (!c.owned) {
            EXPECT_FALSE(game.Owns(itemImplantGun));
        }
    }
}

TEST(Office, TheSolvedSafeOpensOnDoneAndGivesTheReaderOnce) {
    Rooms game;
    game.EnterScene(318, {}, 317);
    game.RunUntilIdle();
    // The nine cells as the test sets them for a solved safe: 1 to 29 stepping by 4, the last cell
    // 0.
    const int32_t solved[9] = {1, 5, 9, 13, 17, 21, 25, 29, 0};
    for (int i = 0; i < 9; i++) safeLockerCells[i] = solved[i];
    safeLockerSetUp = 1;
    // The player stands in zone 5 with the panel open for one frame, so the click below lands on a
    // shown panel at its place.
    game.StandInZone(5);
    safeLockerOpen = 1;
    game.RunFrames(1);
    // Done on the solved cells closes the panel, starts the door opening (motion 1) and plays the
    // opening sound once; frame 16 is the door open.
    game.ClickWindowZone(lockerPanelMap, lockerDone, safeLockerPanelX, safeLockerPanelY);
    EXPECT_EQ(safeLockerOpen, 0);
    EXPECT_EQ(safeDoorMotion, 1);
    EXPECT_EQ(game.SoundsOf(Res(safeOpeningSound)).size(), 1u);
    game.RunUntil([] { return safeDoorFrame == 16; }, 100, "the safe open");

    game.Arrive(0x105);
    game.FinishAction();
    EXPECT_TRUE(game.Said(LineKeyOf(318, 51)));
    EXPECT_TRUE(game.Owns(itemDataReader137));
    EXPECT_EQ(dataReaderTaken, 1);
    EXPECT_EQ(game.SoundsOf(Res(safeClosingSound)).size(), 1u);
    game.RunUntil([] { return safeDoorFrame == 1; }, 100, "the safe shut");

    safeDoorFrame = 16;
    const int again = game.frame;
    game.Arrive(0x105);
    game.FinishAction();
    EXPECT_TRUE(game.Said(LineKeyOf(318, 52), again));
    EXPECT_FALSE(game.Said(LineKeyOf(318, 51), again));
}

TEST(Office, TheRippersStagesStartMarshallsTalkAtTheirPositions) {
    // A ripperState stage and the dialogue position MARSHALL's talk must open at when 318 is
    // entered in it.
    struct Case {
        int32_t stage, position;
    };
    for (const Case& c : {Case{31801, 99}, Case{31830, 81}}) {
        Rooms game;
        // Conversation blocks are reset and MARSHALL's is registered with an empty block, so
        // entering can start his talk.
        ResetConversationBlocks();
        RegisterConversationBlock(&marshallConversationId, [] {});
        ripperState = c.stage;
        game.EnterScene(318, {}, 317);
        // abs because the conversation id may be stored negated; either sign counts as his talk.
        EXPECT_EQ(std::abs(conversation), marshallConversationId) << c.stage;
        EXPECT_EQ(dialoguePosition, c.position);
        // His figure is rounded to whole pixels and must stand at (163, 363), shown (state not 0).
        EXPECT_EQ(std::lround(colonyActor1.x), 163);
        EXPECT_EQ(std::lround(colonyActor1.y), 363);
        EXPECT_NE(colonyActor1.state, 0);
    }
}

TEST(Office, MarshallIsDrawnOnlyAtHome) {
    Rooms game;
    game.EnterScene(318, {}, 317);
    // Two frames with MARSHALL's scene not 318 draw no desk sprite.
    game.RunFrames(2);
    EXPECT_TRUE(game.SpritesDrawn(Res(marshallDeskSprite)).empty());
    // Once his scene is 318 each of the next two frames draws the desk sprite once.
    marshallCharacter.scene = 318;
    game.RunFrames(2);
    EXPECT_EQ(game.SpritesDrawn(Res(marshallDeskSprite)).size(), 2u);
}

TEST(Office, ALoadInTheFieldsPauseBringsItBackAtOnce) {
    Rooms game;
    // The field saved down (frame 31, motion -1) with its time 0, as after a load.
    forceFieldFrame = 31;
    forceFieldMotion = -1;
    forceFieldTime = 0;  // transient: 0 after a load
    // Entered with no scene come from, as a load enters.
    game.EnterScene(318);
    game.RunFrames(2);
    // Below 31 within two frames: the field comes back at once instead of waiting out a hold timed
    // from 0.
    EXPECT_LT(forceFieldFrame, 31);
    EXPECT_EQ(forceFieldMotion, -1);
}

// ---- 320.

// Hotspot 17 (held, load, PREACHER's phase) -> what follows.
TEST(LockerRoom, ThePreachersHotspotByItemLoadAndPhase) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    // Breath motion 1 marks the PREACHER as lying there; without it hotspot 17 is the bed, as the
    // next test shows.
    preacherBreathMotion = 1;
    AddInventoryItem(itemImplantGun);
    AddInventoryItem(itemTrackingImplant);

    // The gun loaded with another implant: line 19, nothing starts.
    game.Hold(itemImplantGun);
    implantGunLoad = itemImplant138;
    preacherPhase = 11;
    preacherPhaseTime = 1 << 30;  // the implant's deadline far ahead
    game.ClickHotspot(17);
    EXPECT_TRUE(game.Said(LineKeyOf(320, 19)));
    EXPECT_EQ(walkAction, 0);

    // Loaded with the tracking implant while the phase is not 11: a walk to (255, 374).
    implantGunLoad = itemTrackingImplant;
    preacherPhase = 0;
    game.ClickHotspot(17);
    EXPECT_EQ(walkAction, 0);
    game.RunUntilIdle();
    EXPECT_NEAR(playerActor.x, 255.0f, 4.0f);
    EXPECT_EQ(trackerShotMotion, 0);

    // Phase 11: the walk to (240, 401) and the shot.
    preacherPhase = 11;
    preacherPhaseTime = 1 << 30;  // the implant's deadline far ahead
    game.ClickHotspot(17);
    // At phase 11 the click starts walk action 7, whose arrival at (240, 401) starts the shot.
    EXPECT_EQ(walkAction, 7);
    game.RunUntil([] { return trackerShotMotion != 0; }, 300, "the shot");
    EXPECT_NEAR(playerActor.x, 240.0f, 4.0f);
    EXPECT_NEAR(playerActor.y, 401.0f, 4.0f);
}

TEST(LockerRoom, WithThePreacherAwayHisPlaceIsTheBed) {
    Rooms empty;
    empty.EnterScene(320, {}, 319);
    empty.RunUntilIdle();
    empty.HoverHotspot(17);
    EXPECT_EQ(cursorHotspot, 4);
    empty.ClickHotspot(17);
    EXPECT_TRUE(empty.Said(LineKeyOf(320, 4)));
}

// The PREACHER breathing at phase 11, his implant's deadline far ahead; the gun loaded with
// the tracking implant.
void LoadedGunBesideThePreacher() {
    // The gun itself is not added; only its load and the tracking implant are set up.
    preacherBreathMotion = 1;
    preacherPhase = 11;
    preacherPhaseTime = 1 << 30;
    AddInventoryItem(itemTrackingImplant);
    implantGunLoad = itemTrackingImplant;
}

TEST(LockerRoom, TheShotEndsTheCountdownOnceAndTheFilmReturnWindsItBack) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    LoadedGunBesideThePreacher();
    // A countdown 100 seconds ahead, which the shot must clear.
    countdownEnd = gameSeconds + 100;
    // The shot is started directly, motion 1 from now, without the walk.
    trackerShotMotion = 1;
    trackerShotTime = gameClock;
    // By frame 13 the shot has reset the phase, the countdown and the load, taken the implant and
    // asked for film 7 once.
    game.RunUntil([] { return trackerShotFrame == 13; }, 200, "the shot's end");
    EXPECT_EQ(preacherPhase, 0);
    EXPECT_EQ(countdownEnd, 0);
    EXPECT_EQ(implantGunLoad, 0);
    EXPECT_FALSE(HasItem(itemTrackingImplant));
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 7);
    // Five more frames must not ask for the film again.
    game.RunFrames(5);
    EXPECT_EQ(game.cutscenes.size(), 1u);
}

// At the shooting place (walk action 7), once the hero stands still, the shot starts: its
// first frame comes 1/15 s (0x1111 clock units) later.
TEST(LockerRoom, ArrivingToShootStartsTheShotAFifteenthOfASecondOn) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    LoadedGunBesideThePreacher();
    // Arriving with action 7 clears the walk action and starts the shot; its time is about 0x1111
    // ahead, within 0x900 (about one harness frame).
    game.Arrive(7);
    ASSERT_EQ(walkAction, 0);
    EXPECT_EQ(trackerShotMotion, 1);
    EXPECT_NEAR(GameTimeDiff(trackerShotTime, gameClock), 0x1111, 0x900);
}

TEST(LockerRoom, TheShotHoldsHalfASecondAtFrameTen) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    LoadedGunBesideThePreacher();
    trackerShotMotion = 1;
    trackerShotTime = gameClock;
    game.RunUntil([] { return trackerShotFrame == 10; }, 200, "frame 10");
    // The clock when frame 10 is first seen; the hold is measured from here to the next frame.
    const int32_t reached = gameClock;
    game.RunUntil([] { return trackerShotFrame != 10; }, 200, "past frame 10");
    // 0.5 s is 0x8000 clock units; a frame of the harness is about 0x870.
    EXPECT_GE(GameTimeDiff(gameClock, reached), 0x8000);
    // The upper bound allows about two harness frames past the half second.
    EXPECT_LT(GameTimeDiff(gameClock, reached), 0x8000 + 0x1200);
}

// Back from the film: line 18, theme 3991, the shot winds back and the player shows.
TEST(LockerRoom, BackFromTheFilmTheShotWindsBack) {
    Rooms back;
    // The shot as it stands when the film ends: frame 13, winding back; 5 is the scene come from.
    trackerShotFrame = 13;
    trackerShotMotion = -1;
    back.EnterScene(320, {}, 5);
    EXPECT_TRUE(back.Said(LineKeyOf(320, 18)));
    // The theme chosen on entry must be one of themeGroup1.
    EXPECT_NE(std::find(std::begin(themeGroup1), std::end(themeGroup1), musicTheme),
              std::end(themeGroup1));
    back.RunUntil([] { return trackerShotMotion == 0; }, 200, "the shot wound back");
    // Wound back to frame 0, then one more frame shows the player again and the shot sprite is no
    // longer drawn.
    EXPECT_EQ(trackerShotFrame, 0);
    back.RunFrames(1);
    EXPECT_NE(playerActor.state, 0);
    EXPECT_TRUE(back.SpritesDrawn(Res(trackerShotSprite)).empty());
}

TEST(LockerRoom, ALoadMidShotResumesFromTheSavedFrame) {
    Rooms game;
    // A save taken mid shot at frame 6 moving forward.
    trackerShotFrame = 6;
    trackerShotMotion = 1;
    game.EnterScene(320);
    game.RunFrames(1);
    // After one frame the shot is at frame 6 to 8 and still drawn: it resumes, neither restarting
    // at 0 nor jumping to its end.
    EXPECT_GE(trackerShotFrame, 6);
    EXPECT_LE(trackerShotFrame, 8);
    EXPECT_FALSE(game.SpritesDrawn(Res(trackerShotSprite)).empty());
}

TEST(LockerRoom, TheBiocontainerComesOutIsSearchedAndGoesBack) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    preacherBreathMotion = 1;
    biocontainerMotion = 1;  // the data reader's transmission
    currentLine = LineKeyOf(320, 31);
    game.RunFrames(1);
    EXPECT_TRUE(game.Drew("coming out of him"));
    // Once frame 60 is reached the container loops between 56 and 60; 60 frames are sampled to see
    // both ends.
    game.RunUntil([] { return biocontainerFrame == 60; }, 200, "frame 60");
    std::vector<int32_t> seen;
    for (int i = 0; i < 60; i++) {
        game.RunFrames(1);
        seen.push_back(biocontainerFrame);
    }
    for (int32_t f : seen) {
        EXPECT_GE(f, 56);
        EXPECT_LE(f, 60);
    }
    // The loop turns at 56 and 60, both shown.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 56), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 60), seen.end());
    game.ClickHotspot(17);
    game.RunUntil([] { return walkAction == 0x103; }, 300, "the search");
    game.RunUntil([] { return movingItem != 0; }, 600, "the PSI COMM to fly");
    EXPECT_EQ(movingItem, itemPsiComm);
    EXPECT_EQ(movingItemX, 279);
    EXPECT_EQ(movingItemY, 291);
    EXPECT_TRUE(game.Said(LineKeyOf(320, 22)));
    game.RunUntil([] { return walkAction == 0; }, 600, "the gesture's end");
    EXPECT_TRUE(game.Said(LineKeyOf(320, 23)));
    EXPECT_TRUE(game.Owns(itemPsiComm));
    EXPECT_EQ(biocontainerMotion, -1);
    EXPECT_LE(biocontainerFrame, 55);
    game.RunUntil([] { return biocontainerMotion == 0; }, 200, "back in");
    EXPECT_EQ(biocontainerFrame, 0);

    // A second search finds it empty.
    biocontainerMotion = 1;
    game.RunUntil([] { return biocontainerFrame == 60; }, 200, "out again");
    game.FlyHome();
    const int again = game.frame;
    game.EmptyHands();
    game.ClickHotspot(17);
    game.RunUntil([] { return walkAction == 0x103; }, 300, "the search");
    game.RunUntil([] { return walkAction == 0; }, 600, "the gesture's end");
    EXPECT_TRUE(game.Said(LineKeyOf(320, 21), again));
}

// The PREACHER breathes over frames 0..6, a frame every 1/6 s (0x2aaa): 320.7.1 frame 0 at
// depth 10 and the breathing frame over it at 11; the biocontainer (320.7.3) at depth 12.
TEST(LockerRoom, ThePreacherBreathesInSixthsOfASecond) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    preacherBreathMotion = 1;
    // Frame 1 reached going up; the breath time then advances a fixed 0x2aaa per step, 65536 / 6
    // rounded down, so four steps to frame 5 are exactly 4 * 0x2aaa.
    preacherBreathFrame = 0;
    game.RunUntil([] { return preacherBreathFrame == 1 && preacherBreathMotion == 1; }, 60,
                  "frame 1 going up");
    const int32_t t1 = preacherBreathTime;
    game.RunUntil([] { return preacherBreathFrame == 5; }, 60, "frame 5");
    EXPECT_EQ(preacherBreathTime - t1, 4 * 0x2aaa);
    int32_t low = 99, high = -1;
    // About 90 frames at roughly 0x870 each span several breaths, enough to see both ends, 0 and
    // 6.
    for (int i = 0; i < 90; i++) {
        game.RunFrames(1);
        low = std::min(low, preacherBreathFrame);
        high = std::max(high, preacherBreathFrame);
        // At frame 0 the base is the whole figure, so no breathing frame is needed over it.
        bool base = false, over = preacherBreathFrame == 0;
        for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(320, rtSprite, 1))) {
            base = base || (r.fr == 0 && r.Z == 10);
            over = over || (r.fr == preacherBreathFrame && r.Z == 11);
        }
        EXPECT_TRUE(base && over) << "frame " << preacherBreathFrame;
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 6);
    biocontainerMotion = 1;
    game.RunFrames(3);
    const auto bio = game.SpritesDrawn(MakeResourceNumber(320, rtSprite, 3));
    ASSERT_FALSE(bio.empty());
    // The container's last record is drawn at depth 12 with its current frame.
    EXPECT_EQ(bio.back().Z, 12);
    EXPECT_EQ(bio.back().fr, biocontainerFrame);
}

TEST(LockerRoom, TheWakeRemarksAlternate) {
    Rooms game;
    game.EnterScene(320, {}, 319);
    game.RunUntilIdle();
    preacherBreathMotion = 1;
    std::vector<int32_t> said;
    for (int k = 0; k < 3; k++) {
        const int from = game.frame;
        game.Arrive(3);
        game.FinishAction();
        for (int32_t line : game.LinesSince(from))
            if (line == LineKeyOf(320, 171) || line == LineKeyOf(320, 172)) said.push_back(line);
    }
    // The wake remarks alternate, beginning with 171.
    const std::vector<int32_t> expected = {LineKeyOf(320, 171), LineKeyOf(320, 172),
                                           LineKeyOf(320, 171)};
    EXPECT_EQ(said, expected);
}

}  // namespace
