// The late-scene frame on scenes 401 and 402, and the shaft exit and flying corridor
// themselves: the door and its sensor, the partner's departure, the vehicle slots, the
// corridor's fade.
#include <cstring>
#include <set>
#include <string>

#include "engine/draw_state.h"
#include "runtime/sentence_line.h"
#include "tests/scenes/city_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

// The looping sound 401.3. The door-opening test expects it to start once with loop 1. The leave
// test expects leaving 401 for 402 to record it with loop 2.
constexpr int32_t shaftDoorLoop = CityGame::Sound(401, 3);

// ---- The frame.

TEST(LateFrame, AWalkActionFiresOnlyInItsZoneAndAWalkClickReplacesIt) {
    CityGame game;
    game.EnterScene(401, {{"shaftDoorFrame", 5}});
    CityGame::Hold(itemPagersCard);
    game.StandInZone(2);
    // This is the value Arrive(1, 2) leaves behind when the PAGER'S CARD is held, as the card test
    // checks. Presetting it here lets three frames show that the pending action survives outside
    // zone 1 without starting a gesture.
    walkAction = 0x101;
    game.RunFrames(3);
    EXPECT_EQ(gesture34Step, 0) << "no gesture outside zone 1";
    EXPECT_EQ(walkAction, 0x101);
    // ClickHotspot overwrites the pending action with the hotspot's own number, 4.
    game.ClickHotspot(4);  // the open door: a walk out replaces the sensor's action
    EXPECT_EQ(walkAction, 4);
    // The action is reset before the move into zone 1. That way the gesture can only come from the
    // pending 0x101, not from the click's 4.
    walkAction = 0x101;
    game.StandInZone(1);
    game.RunUntil([] { return gesture34Step != 0; }, 60, "the gesture in zone 1");
}

TEST(LateFrame, ALineSaidAsTheSceneChangesBelongsToTheNextScene) {
    CityGame game;
    game.EnterScene(401, {{"shaftDoorFrame", 5}});
    game.RunFrames(1);
    // The player is placed at y 354, which is below the 360 that the exit test finds decisive. The
    // click's frame is therefore also the frame that changes the scene.
    PlacePlayer(490, 354, 2);
    game.ClickHotspot(1);  // the same frame the exit line takes the player to 402
    // The key said here is expected instead of LineKeyOf(401, 1). The test name takes it to be the
    // next scene's line.
    EXPECT_TRUE(game.Said(0x64800001));
    EXPECT_FALSE(game.Said(LineKeyOf(401, 1)));
    EXPECT_FALSE(game.Drew("The way back is closed"));
}

TEST(LateFrame, LeaveCasesStopTheirLoopsOrLetThemRun) {
    CityGame game;
    // The scene is entered from 403 so scene state is set up, but LeaveScene401 and LeaveScene404
    // are then called directly. Only their return value and the sounds they record are checked.
    game.EnterScene(404, {}, 403);
    game.ClearRecords();
    // The records were just cleared, so exactly one sound must come from this call: the door loop,
    // with -11111 in volume and pan, -1 in frequency and loop 2.
    EXPECT_EQ(LeaveScene401(402), 0);
    ASSERT_EQ(game.sounds.size(), 1u);
    const RecordedSound& s = game.sounds[0];
    EXPECT_EQ(static_cast<int32_t>(s.sound), shaftDoorLoop);
    EXPECT_EQ(s.volume, -11111);
    EXPECT_EQ(s.frequency, -1);
    EXPECT_EQ(s.pan, -11111);
    EXPECT_EQ(s.loop, 2);
    game.ClearRecords();
    // LeaveScene404 reads the global nextScene. For 403 it records nothing. For 405 it records
    // 403.1 with loop 2, once.
    nextScene = 403;
    EXPECT_EQ(LeaveScene404(404), 0);
    EXPECT_TRUE(game.sounds.empty()) << "403 plays the same loop";
    nextScene = 405;
    EXPECT_EQ(LeaveScene404(404), 0);
    ASSERT_EQ(game.sounds.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(game.sounds[0].sound), CityGame::Sound(403, 1));
    EXPECT_EQ(game.sounds[0].loop, 2);
    // nextScene is put back to currentScene so that 405 does not carry over in the global into
    // later tests.
    nextScene = currentScene;
}

TEST(LateFrame, TheFadeIsBlackOnlyWhileItsHoldRuns) {
    struct Case {
        int32_t outStep, hold;
        bool black, over;
    };
    // Traced from the table: with hold 327680 only outStep 0 is black, while -1 and 3 are neither
    // black nor over. With hold 0, outStep 0 is over and 2 is neither. So "over" needs step 0 and
    // a zero hold.
    const Case cases[] = {
        {-1, 327680, false, false}, {3, 327680, false, false}, {0, 327680, true, false},
        {0, 0, false, true},        {2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outStep << " " << c.hold);
        fadeOutStep = c.outStep;
        fadeHoldTime = c.hold;
        EXPECT_EQ(FadeHoldingBlack(), c.black);
        EXPECT_EQ(FadeOutOver(), c.over);
    }
    // The fade globals were written directly, so they are reset for whatever runs next.
    ResetScreenEffects();
}

// A hovered label is drawn in the grey-to-white ramp of the plain text box, and as kind 0: with
// an item held it becomes the use of that item on the thing.
TEST(LateFrame, AHoverLabelUsesThePlainGreyToWhiteRampAndKindZero) {
    // These are the sixteen entries expected behind each label record's extra pointer. When
    // pixelFormat555 is set, each one is expected after ConvertPixelTo555.
    const uint16_t greyToWhite[16] = {0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC,
                                      0x736E, 0x83F0, 0x9472, 0xA4F4, 0xB576, 0xC5F8,
                                      0xD67A, 0xE6FC, 0xF77E, 0xFFFF};
    const struct {
        int32_t held, kind;
    } cases[] = {{0, sentenceLabel}, {itemPagersCard, sentenceUse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        CityGame game;
        game.EnterScene(401);
        game.RunFrames(1);
        if (c.held != 0) CityGame::Hold(c.held);
        int x = 0, y = 0;
        // This is the same point the doorway test hovers. There it shows MASSIVE DOOR whenever the
        // door frame is below 5.
        ASSERT_TRUE(game.LayoutPoint(401, 2, 4, &x, &y));
        // Records are cleared after the setup frames, so the displays hold only what the hover
        // drew.
        game.ClearRecords();
        game.Hover(x, y);
        EXPECT_EQ(sentenceKind, c.kind) << sentenceText;
        bool labelled = false;
        // Each display keeps parallel texts and records. Index i pairs a drawn string with the
        // record whose ramp is checked.
        for (const RecordedDisplay& d : game.displays)
            for (size_t i = 0; i < d.records.size(); i++) {
                if (d.texts[i].find("MASSIVE DOOR") == std::string::npos) continue;
                labelled = true;
                const uint16_t* ramp = d.records[i].extra;
                ASSERT_NE(ramp, nullptr);
                for (int k = 0; k < 16; k++) {
                    SCOPED_TRACE(k);
                    EXPECT_EQ(ramp[k], pixelFormat555 != 0 ? ConvertPixelTo555(greyToWhite[k])
                                                           : greyToWhite[k]);
                }
            }
        EXPECT_TRUE(labelled) << "the door's label is drawn";
    }
}

// ---- 401.

TEST(ShaftExit, TheDoorwayIsBlockedExactlyWhileTheDoorIsShut) {
    CityGame game;
    game.EnterScene(401);
    for (int32_t frame = 0; frame <= 5; frame++) {
        SCOPED_TRACE(frame);
        shaftDoorFrame = frame;
        // Direction 0 is set before each run, so every pass checks the door resting at the frame
        // just set.
        shaftDoorDirection = 0;
        game.RunFrames(1);
        // Zone 3 is disabled only while the frame is 0, the shut door.
        EXPECT_EQ(disabledZones[3] != 0, frame == 0);
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(401, 2, 4, &x, &y));
        // The sentence is cleared so a label from the previous pass cannot satisfy the find below.
        sentenceText.clear();
        game.Hover(x, y);
        // Only the fully open frame 5 gives the up arrow. Frames 0 to 4 give the door's label
        // instead.
        EXPECT_EQ(cursorShape == cursorArrowUp, frame == 5);
        EXPECT_EQ(sentenceText.find("MASSIVE DOOR") != std::string::npos, frame != 5)
            << sentenceText;
    }
}

TEST(ShaftExit, ThePagersCardAtTheSensorOpensTheShutDoorAtTheGesturesTurn) {
    CityGame game;
    game.EnterScene(401);
    CityGame::Hold(itemPagersCard);
    game.Arrive(1, 2);
    EXPECT_EQ(walkAction, 0x101);
    // Sound calls are counted only from this frame, so sounds from entering the scene do not
    // count.
    const int from = game.frame;
    // The player's gesture is gesture 3 facing 2 (sprites from 0.7.20200), not gesture 4
    // (0.7.20400), and the door moves at its turning point.
    std::set<int32_t> gesture3Frames;
    bool gesture4 = false;
    // The loop runs at most 200 frames and stops on the frame the door gets a direction. It
    // gathers every frame of sprite 20202 drawn until then and notes any draw of 20402.
    for (int i = 0; i < 200 && shaftDoorDirection == 0; i++) {
        game.RunFrames(1);
        for (const DLREC& r : game.SpritesDrawn(MakeResourceNumber(0, rtSprite, 20202)))
            gesture3Frames.insert(r.fr);
        gesture4 = gesture4 || !game.SpritesDrawn(MakeResourceNumber(0, rtSprite, 20402)).empty();
    }
    ASSERT_NE(shaftDoorDirection, 0) << "the door to move";
    EXPECT_FALSE(gesture4);
    ASSERT_FALSE(gesture3Frames.empty());
    // The earliest gesture frame seen before the door moved is 12.
    EXPECT_EQ(*gesture3Frames.begin(), 12);
    // The opening sound plays once at pan 2000 without looping. The door loop starts once with
    // loop 1.
    const auto opened = game.Calls(CityGame::Sound(401, 1), from);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].pan, 2000);
    EXPECT_EQ(opened[0].loop, 0);
    const auto loop = game.Calls(shaftDoorLoop, from);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].loop, 1);
    // Five steps of 1/15 s to open; a lag below the eight steps' cap is caught up at once.
    shaftDoorFrame = 1;
    shaftDoorDirection = 1;
    // Starting from frame 1 with the last step 30000 units in the past, one frame takes the door
    // to its full frame 5 and sets its direction back to 0.
    shaftDoorTime = GameTimeAdd(gameClock, -30000);
    game.RunFrames(1);
    EXPECT_EQ(shaftDoorFrame, 5);
    EXPECT_EQ(shaftDoorDirection, 0);
}

TEST(ShaftExit, WithoutTheCardTheSensorGetsARemark) {
    CityGame game;
    game.EnterScene(401);
    CityGame::EmptyHands();
    game.Arrive(1, 2);
    EXPECT_EQ(walkAction, 0);
    EXPECT_TRUE(game.Said(LineKeyOf(401, 11)));
    EXPECT_EQ(shaftDoorDirection, 0);
}

TEST(ShaftExit, AfterTheColonyOnlyTheDisguisedPlayerGoesThroughTheDoor) {
    CityGame game;
    game.EnterScene(401, {{"shaftDoorFrame", 5}, {"colonyLeft", 1}, {"holomaskWorn", 0}});
    game.StandInZone(2);
    game.ClickWhenIdle(4);
    EXPECT_TRUE(game.Said(LineKeyOf(401, 91)));
    EXPECT_EQ(walkAction, 0);
    // The remark is let finish before the mask is set and the door is clicked again.
    game.RunUntil([] { return currentLine == 0; }, 400, "the remark to end");
    // The global is set directly. The same click then gives walk action 4 and a walk that reaches
    // 402.
    holomaskWorn = 1;
    game.ClickWhenIdle(4);
    EXPECT_EQ(walkAction, 4);
    game.RunUntil([] { return currentScene == 402; }, 400, "the walk out to 402");
}

TEST(ShaftExit, FromTheColonyTheBriefingThenTheDoorThenThePartnersDissolve) {
    for (const bool implant : {true, false}) {
        SCOPED_TRACE(implant);
        CityGame game;
        ConversationDriver talk(game);
        // Whether the implant is carried decides briefingHasImplants: 1 with it, 0 without. Both
        // branches then run the same sequence.
        if (implant) AddInventoryItem(itemImplant138);
        // Entering from 372 sets shaftExitStep to 10. Step 11 comes once the player stands within
        // 5 of (377, 399).
        game.EnterScene(401, {}, 372);
        EXPECT_EQ(shaftExitStep, 10);
        game.RunUntil([] { return shaftExitStep == 11; }, 600, "the player at the briefing spot");
        EXPECT_NEAR(playerActor.x, 377, 5);
        EXPECT_NEAR(playerActor.y, 399, 5);
        EXPECT_EQ(conversation, gowddelnConversationId);
        EXPECT_EQ(briefingHasImplants, implant ? 1 : 0);
        // Gowddeln's briefing, clicked through: it started at 2400 (topic step -2) and ends
        // with the topic step at -1.
        talk.ClickThrough(4000);
        ASSERT_FALSE(talk.linesSeen.empty());
        EXPECT_EQ(talk.linesSeen.front(), 2401);
        EXPECT_EQ(gowddelnTopicStep, -1);
        // Step 12 or later means the door has started to open (frame at least 1) while
        // sequenceActive is 1.
        game.RunUntil([] { return shaftExitStep >= 12; }, 200, "the door to open");
        EXPECT_GE(shaftDoorFrame, 1);
        EXPECT_EQ(sequenceActive, 1);
        game.RunUntil([] { return shaftExitStep == 14; }, 600, "the partner in the doorway");
        EXPECT_LE(partnerActor.y, 370.5f);
        // At step 14 the partner stands at y 370.5 or less, with the dissolve set up through
        // sprite 0.20991.
        EXPECT_EQ(partnerActor.dissolveMask, static_cast<uint32_t>(CityGame::Sprite(0, 20991)));
        EXPECT_EQ(partnerActor.dissolveLastFrame, 19);
        EXPECT_EQ(partnerActor.dissolveStep, 3276);
        EXPECT_EQ(partnerActor.dissolveEnd, 3);
        EXPECT_GE(partnerActor.dissolveFrame, 2);
        // Step 0 ends the sequence: the partner's state is 0 and sequenceActive is cleared.
        game.RunUntil([] { return shaftExitStep == 0; }, 200, "the dissolve to end");
        EXPECT_EQ(partnerActor.state, 0);
        EXPECT_EQ(sequenceActive, 0);
    }
}

TEST(ShaftExit, AfterFilmEightJessicaFollowsAndRemarks) {
    CityGame game;
    // Arriving from 5 places the follower at (155, 393) facing 0, sets followPlayer and opens
    // JESSICA's conversation.
    game.EnterScene(401, {}, 5);
    EXPECT_FLOAT_EQ(followerActor.x, 155);
    EXPECT_FLOAT_EQ(followerActor.y, 393);
    EXPECT_EQ(followerActor.facing, 0);
    EXPECT_EQ(conversation, jessicaConversationId);
    // Started with her topic word at -1; her tree may already run the 8600 talk's first lines.
    EXPECT_TRUE(jessicaTopicStep == -1 || (jessicaTopicStep > 8600 && jessicaTopicStep < 8610))
        << jessicaTopicStep;
    EXPECT_EQ(savedMusicTheme, 3157);
    EXPECT_EQ(followPlayer, 1);
}

// ---- 402.

TEST(FlyingCorridor, ALaunchWhileSixVehiclesFlyIsSkipped) {
    CityGame game;
    game.EnterScene(402);
    // Every slot gets a frame and a next time 1 << 24 ahead of the clock. No vehicle advances or
    // frees its slot during the frame run.
    for (int32_t i = 0; i < vehicleSlots; i++) {
        corridorVehicleFrame[i] = 3 + i;
        corridorVehicleTime[i] = GameTimeAdd(gameClock, 1 << 24);
    }
    // A launch time of 1 puts the launch as due, so the run reaches the launch with every slot
    // taken.
    corridorLaunchTime = 1;
    const int from = game.frame;
    game.RunFrames(1);
    for (int32_t i = 0; i < vehicleSlots; i++) EXPECT_EQ(corridorVehicleFrame[i], 3 + i);
    for (int32_t k = 21; k <= 24; k++) EXPECT_FALSE(game.Played(CityGame::Sound(400, k), from));
    // Even though nothing launched, the next launch time is pushed past the clock, and none of the
    // sounds 400.21 to 400.24 play.
    EXPECT_GT(GameTimeDiff(corridorLaunchTime, gameClock), 0);
}

// A launch takes the lowest free slot, so of two vehicles at one depth the later is drawn over.
TEST(FlyingCorridor, ALaunchTakesTheLowestFreeSlot) {
    CityGame game;
    game.EnterScene(402);
    for (int32_t& f : corridorVehicleFrame) f = -1;
    corridorVehicleFrame[0] = corridorVehicleFrame[2] = 5;
    // With slots 0 and 2 taken, LaunchCorridorVehicle returns the slot it used: 1 first, then 3.
    // Slot 5 stays free.
    EXPECT_EQ(LaunchCorridorVehicle(0), 1);
    EXPECT_EQ(LaunchCorridorVehicle(1), 3);
    EXPECT_EQ(corridorVehicleFrame[5], -1);
}

TEST(FlyingCorridor, EachPairOfVehicleSoundsAlternatesWhateverKindAsks) {
    CityGame game;
    game.EnterScene(402);
    // The two last-sound globals are zeroed so the run starts from a known state. From there the
    // five launches give 22, 24, 22, 21, 23. Only kind 3 sets a pan target.
    corridorLastSoundA = corridorLastSoundB = 0;
    game.ClearRecords();
    const struct {
        int32_t kind, sound, panTarget;
    } launches[] = {
        {0, 22, -11111}, {1, 24, -11111}, {0, 22, -11111}, {2, 21, -11111}, {3, 23, -10000}};
    for (const auto& l : launches) {
        SCOPED_TRACE(l.kind);
        game.ClearRecords();
        ASSERT_GE(LaunchCorridorVehicle(l.kind), 0);
        ASSERT_EQ(game.sounds.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(game.sounds[0].sound), CityGame::Sound(400, l.sound));
        EXPECT_EQ(game.sounds[0].panTarget, l.panTarget);
        EXPECT_EQ(game.sounds[0].volume, 0);
        EXPECT_EQ(game.sounds[0].pan, 0);
        EXPECT_EQ(game.sounds[0].loop, 0);
    }
}

TEST(FlyingCorridor, AKindThreeVehicleShowsFrames70To114ThenItsSlotIsFree) {
    CityGame game;
    game.EnterScene(402);
    for (int32_t& f : corridorVehicleFrame) f = -1;
    const int32_t slot = LaunchCorridorVehicle(3);
    ASSERT_GE(slot, 0);
    // The next launch is pushed 1 << 24 ahead so no other vehicle adds draws of 402.1 while this
    // one passes.
    corridorLaunchTime = GameTimeAdd(gameClock, 1 << 24);
    std::vector<int32_t> seen;
    game.RunUntil(
        [&] {
            // Frames are gathered each frame until the slot's frame drops below 0, which marks the
            // slot free. The first frame seen is 70 and the last is 114.
            for (const DLREC& r : game.SpritesDrawn(CityGame::Sprite(402, 1))) seen.push_back(r.fr);
            return corridorVehicleFrame[slot] < 0;
        },
        200, "the vehicle to pass");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 70);
    EXPECT_EQ(seen.back(), 114);
}

TEST(FlyingCorridor, TheRightArrowExistsOnlyAfterTheColony) {
    CityGame game;
    game.EnterScene(402, {{"colonyLeft", 0}}, 401);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(402, 2, 2, &x, &y));
    game.RunUntilIdle();
    game.Hover(x, y);
    EXPECT_NE(cursorShape, cursorArrowRight);
    // Before the colony, clicking where the arrow would be sets neither corridorTarget nor
    // corridorLeaveTime.
    game.ClickAt(x, y);
    EXPECT_EQ(corridorTarget, 0);
    EXPECT_EQ(corridorLeaveTime, 0);
}

TEST(FlyingCorridor, AfterTheColonyTheArrowLeadsThroughAFadeAndANarrationToTheDocks) {
    CityGame game;
    game.EnterScene(402, {{"colonyLeft", 1}}, 401);
    game.ClickWhenIdle(3);
    EXPECT_TRUE(game.Said(LineKeyOf(402, 10)));
    game.ClickWhenIdle(2);
    EXPECT_EQ(corridorTarget, 411);
    // The time from the arrow's click until corridorLeaveTime becomes 1 is 131072 units, within
    // 2300.
    const int32_t units = game.UnitsUntil([] { return corridorLeaveTime == 1; }, 200, "the fade");
    EXPECT_GE(units, 131072 - 2300);
    EXPECT_LE(units, 131072 + 2300);
    EXPECT_EQ(fadeHoldTime, 327680);
    EXPECT_EQ(fadeOutDuration, 65536);
    // The script draws by the fade's phase at its turn in the frame, before the effect steps.
    bool shownBlack = false, wasBlack = FadeHoldingBlack();
    game.RunUntil(
        [&] {
            const bool shown = game.Drew("float in the air");
            EXPECT_EQ(shown, wasBlack);
            shownBlack = shownBlack || shown;
            wasBlack = FadeHoldingBlack();
            return currentScene != 402;
        },
        600, "the docks");
    EXPECT_TRUE(shownBlack);
    EXPECT_EQ(game.sceneChanges.back().to, 411);
}

// 401's window turns the player to facing 2 and gives line 5.
TEST(ShaftExit, TheWindowTurnsThePlayerToFacing2) {
    CityGame game;
    game.EnterScene(401);
    // The player starts facing 6, so the window's click has a turn to make before ending at facing
    // 2.
    PlacePlayer(250, 390, 6);
    game.RunFrames(1);
    const int from = game.frame;
    game.ClickHotspot(5);
    EXPECT_TRUE(game.Said(LineKeyOf(401, 5), from));
    // The wait is for the actor to be idle, so the facing checked is the final one.
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 100, "the turn");
    EXPECT_EQ(playerActor.facing, 2);
}

// 401's hotspots as the player meets them: the shaft and the grate with their lines, the
// sensor's walk to (309, 383) facing 2 (walk action 1), the shut door's label and line 4, the
// window's line 5; the fully open door (frame 5) the arrow up and the walk to (487, 351)
// facing 2. The shaft turns the player left, to (57, 381), the shut door right, to (463, 380).
TEST(ShaftExit, EachHotspotShowsItsLabelOrArrowAndStartsItsWalkOrLine) {
    // This gives the facing a pending turn aims at (targetFacing 0 or more), or else the current
    // facing. A row can then be checked before its turn finishes.
    const auto goal = [] {
        return playerActor.targetFacing >= 0 ? playerActor.targetFacing : playerActor.facing;
    };
    CityGame game;
    game.EnterScene(401, {{"colonyLeft", 0}});
    PlacePlayer(250, 390, 0);
    game.RunFrames(1);
    const struct {
        HotspotRow row;
        int32_t facing;  // the facing turned to (-1: not checked)
    } rows[] = {
        {{1, "VENTILATION SHAFT", nullptr, 0, 0, -1, 0, 1}, 5},
        {{2, "GRATE", nullptr, 0, 0, -1, 0, 2}, -1},
        {{3, "SENSOR", nullptr, 309, 383, 2, 1}, -1},
        {{4, "MASSIVE DOOR", nullptr, 0, 0, -1, 0, 4}, 0},
        {{5, "WINDOW", nullptr, 0, 0, -1, 0, 5}, 2},
    };
    for (const auto& r : rows) {
        CheckHotspotRow(game, r.row, 250, 390);
        if (r.facing >= 0) {
            EXPECT_EQ(goal(), r.facing) << "zone " << r.row.zone;
        }
    }
    // The door is forced fully open and at rest, so zone 4 now gives the up arrow and the walk to
    // (487, 351) facing 2 with action 4.
    shaftDoorFrame = 5;
    shaftDoorDirection = 0;
    CheckHotspotRow(game, {4, "", &cursorArrowUp, 487, 351, 2, 4}, 250, 390);
}

// 401's exit line: below y 360 the player is in 402.
TEST(ShaftExit, BelowY360ThePlayerLeavesFor402) {
    // At y 361 the player stays in 401. At 359 the player is in 402 two frames later.
    for (const int32_t y : {361, 359}) {
        SCOPED_TRACE(y);
        CityGame game;
        game.EnterScene(401, {{"shaftDoorFrame", 5}});
        game.RunFrames(1);
        PlacePlayer(487, y, 2);
        game.RunFrames(2);
        EXPECT_EQ(currentScene, y < 360 ? 402 : 401);
    }
}

// 402: the rail 402.7.50 (frame 1) over all at depth 481, the vehicles 402.7.1 at 11, the
// lights 402.7.2 at 0; the next launch 24576 plus up to 303104 after the last.
TEST(FlyingCorridor, ThePicturesLieAtTheirDepthsAndLaunchesFollowAtTheirPace) {
    CityGame game;
    game.EnterScene(402, {{"colonyLeft", 0}});
    // One launch puts a vehicle on screen, so 402.1 has draws whose depth can be read.
    ASSERT_GE(LaunchCorridorVehicle(0), 0);
    const auto [railFrames, railDepths] = FramesAndDepths(game, CityGame::Sprite(402, 50), 2);
    EXPECT_EQ(railFrames, std::set<int32_t>{1});
    EXPECT_EQ(railDepths, std::set<int32_t>{481});
    EXPECT_EQ(FramesAndDepths(game, CityGame::Sprite(402, 1), 2).second, std::set<int32_t>{11});
    EXPECT_EQ(FramesAndDepths(game, CityGame::Sprite(402, 2), 2).second, std::set<int32_t>{0});
    // The spread check takes the launch time and slot frames as globals, and 24576 and 303104 as
    // the base and the largest extra wait after the last launch.
    game.ExpectLaunchSpread(corridorLaunchTime, corridorVehicleFrame, 24576, 303104);
}

}  // namespace
