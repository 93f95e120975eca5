// Scenes 403-405: the walled corridor's ends and vehicles, the sensor ledge's platform and
// capture, the abyss door and the arrival after film 17.
#include "tests/scenes/city_env.h"
#include "tests/scenes/hotspot_rows.h"

namespace {

constexpr int32_t walledLoop = CityGame::Sound(403, 1);

// ---- 403.

TEST(WalledCorridor, TheEndsKeepThePlayersPlaceAcrossTheCorridor) {
    const struct {
        float x, y;
        int32_t farX, nearX;
    } cases[] = {
        {340, 350, 142, 430}, {199, 317, 129, 383}, {66.69f, 350, 44, 77},
        {421, 350, 172, 535}, {300, 264, 44, 77},  // the edges meet: the left end
        {300, 200, 44, 77},                        // and cross above it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const AcrossTargets t = CorridorEndTargets(c.x, c.y);
        EXPECT_EQ(t.farX, c.farX);
        EXPECT_EQ(t.nearX, c.nearX);
    }
}

TEST(WalledCorridor, VehicleKindsPanAcrossAndAlternateWithinEachPair) {
    CityGame game;
    game.EnterScene(403, {}, 402);
    walledLastSoundA = walledLastSoundB = 0;
    const struct {
        int32_t kind, sound, pan, panTarget, frame;
    } launches[] = {{0, 22, 2000, -2000, 1},
                    {1, 21, -1000, -10000, 50},
                    {0, 24, 2000, -2000, 1},
                    {1, 23, -1000, -10000, 50}};
    for (const auto& l : launches) {
        SCOPED_TRACE(l.kind);
        game.ClearRecords();
        const int32_t slot = LaunchWalledVehicle(l.kind);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(walledVehicleFrame[slot], l.frame);
        ASSERT_EQ(game.sounds.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(game.sounds[0].sound), CityGame::Sound(400, l.sound));
        EXPECT_EQ(game.sounds[0].pan, l.pan);
        EXPECT_EQ(game.sounds[0].panTarget, l.panTarget);
    }
}

// A walk to either end brings JESSICA's remark on her own tree: her one line, then the end.
TEST(WalledCorridor, JessicaRemarksOnTheWalkToEitherEnd) {
    const struct {
        int hotspot;
        int32_t position;
        const char* text;
    } ends[] = {{1, 8010, "Not that way. Guards."}, {2, 8020, "This way, quick!"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.position);
        CityGame game;
        ConversationDriver talk(game);
        game.EnterScene(403, {}, 402);
        game.ClickWhenIdle(e.hotspot);
        // (The far end is far: a small figure there walks slowly.)
        game.RunUntil([] { return conversation != 0; }, 3000, "her remark");
        ASSERT_EQ(conversation, jessicaConversationId);
        bool shown = false;
        for (int n = 0; n < 400 && !talk.Ended(); n++) {
            if (talk.Line().text.find(e.text) != std::string::npos) shown = true;
            talk.Click();
        }
        EXPECT_TRUE(shown) << e.text;
        EXPECT_TRUE(talk.Ended());
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(currentScene, 403);
    }
}

TEST(WalledCorridor, EnteringSetsTheLoopsLevelWithoutRestartingIt) {
    CityGame game;
    game.EnterScene(403, {}, 402);
    const auto calls = game.Calls(walledLoop);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].loop, 1);
    EXPECT_EQ(calls[0].volume, 0);
    EXPECT_EQ(calls[0].pan, 0);
    EXPECT_EQ(calls[1].loop, -1);
    EXPECT_EQ(calls[1].volume, -322);
}

// 403's ways and views: the right arrow walks to (204, 306) keeping the facing (walk action
// 3), the walls and the corridor give lines 4 and 5. Back from 404 the player stands at
// (199, 317) facing 7, the follower at (210, 307) facing 8. The lights 403.7.1 and the
// vehicles 403.7.2 lie at depths 0 and 1; the next launch comes 98304 plus up to 229376 after
// the last.
TEST(WalledCorridor, TheWaysViewsPlacesAndLaunchPaceOf403) {
    CityGame game;
    game.EnterScene(403, {}, 404);
    EXPECT_EQ(playerActor.x, 199.0f);
    EXPECT_EQ(playerActor.y, 317.0f);
    EXPECT_EQ(playerActor.facing, 7);
    EXPECT_NEAR(followerActor.x, 210, 0.5);
    EXPECT_NEAR(followerActor.y, 307, 0.5);
    EXPECT_EQ(followerActor.facing, 8);
    game.RunUntilIdle();
    const HotspotRow rows[] = {
        {3, "", &cursorArrowRight, 204, 306, -1, 3},
        {4, "MASSIVE WALLS", nullptr, 0, 0, -1, 0, 4},
        {5, "FLYING CORRIDOR", nullptr, 0, 0, -1, 0, 5},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 200, 350);
    ASSERT_GE(LaunchWalledVehicle(0), 0);
    EXPECT_EQ(FramesAndDepths(game, CityGame::Sprite(403, 1), 2).second, std::set<int32_t>{0});
    EXPECT_EQ(FramesAndDepths(game, CityGame::Sprite(403, 2), 2).second, std::set<int32_t>{1});
    game.ExpectLaunchSpread(walledLaunchTime, walledVehicleFrame, 98304, 229376);
}

// Where each scene seats the player and the follower, by the scene before. The follower's
// facing in 403 from 402 is the follow's own in the entering frame, not the seat's: unchecked
// (-1).
TEST(WalledCorridor, EachSceneSeatsThePairFromTheSceneBefore) {
    const struct {
        int32_t scene, from;
        float x, y;
        int32_t facing;
        float followerX, followerY;
        int32_t followerFacing;
    } seats[] = {
        {403, 402, 340, 350, 3, 280, 370, -1},
        {404, 403, 138, 402, 1, 66, 426, 2},
        {404, 405, 358, 339, 7, 421, 327, 7},
    };
    for (const auto& s : seats) {
        SCOPED_TRACE(testing::Message() << s.scene << " from " << s.from);
        CityGame game;
        game.EnterScene(s.scene, {{"ledgeCaptureStep", 6}}, s.from);  // no capture
        EXPECT_NEAR(playerActor.x, s.x, 0.5);
        EXPECT_NEAR(playerActor.y, s.y, 0.5);
        EXPECT_EQ(playerActor.facing, s.facing);
        EXPECT_NEAR(followerActor.x, s.followerX, 0.5);
        EXPECT_NEAR(followerActor.y, s.followerY, 0.5);
        if (s.followerFacing >= 0) {
            EXPECT_EQ(followerActor.facing, s.followerFacing);
        }
        EXPECT_EQ(followPlayer, 1);
    }
}

// ---- 404.

TEST(SensorLedge, ThePlatformRisesAndSinksAndAStopRequestSinksItAway) {
    CityGame game;
    game.EnterScene(404, {}, 403);
    ledgePlatformFrame = 16;
    ledgePlatformDirection = 1;
    std::vector<int32_t> seen;
    game.RunUntil(
        [&] {
            if (seen.empty() || seen.back() != ledgePlatformFrame)
                seen.push_back(ledgePlatformFrame);
            return ledgePlatformFrame == 16 || ledgePlatformFrame == 1;
        },
        200, "the platform back down");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 30);
    // Back at 16 it starts again from 16 or 1, as the draw falls.
    EXPECT_GE(*std::min_element(seen.begin(), seen.end() - 1), 16);
    EXPECT_TRUE(seen.back() == 16 || seen.back() == 1) << seen.back();
    // A stop request while it rises: it sinks at once and vanishes at 16.
    ledgePlatformFrame = 20;
    ledgePlatformDirection = -2;
    game.RunUntil([] { return ledgePlatformDirection == 0; }, 200, "the platform to vanish");
    EXPECT_EQ(ledgePlatformFrame, 0);
    game.RunFrames(1);
    EXPECT_NE(disabledZones[1], 0);
    EXPECT_NE(disabledZones[4], 0);
    ledgePlatformFrame = 5;
    game.RunFrames(1);
    EXPECT_EQ(disabledZones[1], 0);
    EXPECT_EQ(disabledZones[4], 0);
}

// The PAGER'S CARD at the sensor (zone 6): at the gesture's turning point an absent platform
// (frame below 1) starts rising, a present one is asked to stop (-2); 404.8.1 at pan -1000.
TEST(SensorLedge, TheCardAtTheSensorStartsOrStopsThePlatform) {
    struct Case {
        int32_t frame, direction, after;
    };
    for (const Case c : {Case{0, 0, 1}, Case{20, 1, -2}, Case{3, -1, -2}}) {
        SCOPED_TRACE(c.frame);
        CityGame game;
        game.EnterScene(404, {}, 403);
        game.RunFrames(2);
        ledgePlatformFrame = c.frame;
        ledgePlatformDirection = c.direction;
        AddInventoryItem(itemPagersCard);
        CityGame::Hold(itemPagersCard);
        const int from = game.frame;
        game.Arrive(6);
        EXPECT_EQ(walkAction, 0x106);
        game.RunUntil([&] { return !game.SoundsOf(CityGame::Sound(404, 1), from).empty(); }, 200,
                      "the turning point");
        EXPECT_EQ(ledgePlatformDirection, c.after);
        EXPECT_EQ(game.SoundsOf(CityGame::Sound(404, 1), from)[0].pan, -1000);
        FirstChapterGame::EmptyHands();
    }
}

TEST(SensorLedge, TheRightArrowExistsOnlyWithThePlatform) {
    CityGame game;
    game.EnterScene(404, {{"ledgeCaptureStep", 6}}, 405);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(404, 2, 3, &x, &y));
    for (const int32_t frame : {0, 5}) {
        ledgePlatformFrame = frame;
        ledgePlatformDirection = 0;
        game.Hover(x, y);
        EXPECT_EQ(cursorShape == cursorArrowRight, frame != 0) << frame;
    }
}

TEST(SensorLedge, TheWayBackArrowTurnsAtCursorX50) {
    CityGame game;
    game.EnterScene(404, {{"ledgeCaptureStep", 6}}, 405);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(404, 2, 4, &x, &y));
    const struct {
        int cursorX;
        int32_t cursor, destX, destY;
    } cases[] = {{51, cursorArrowDown, 163, 428}, {50, cursorArrowLeft, 48, 386}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursorX);
        PlacePlayer(200, 400, 0);
        walkAction = 0;
        game.RunUntilIdle();
        game.Hover(c.cursorX, y);
        EXPECT_EQ(cursorShape, c.cursor);
        game.ClickAt(c.cursorX, y);
        EXPECT_EQ(walkAction, 5);
        EXPECT_EQ(playerActor.destX, c.destX);
        EXPECT_EQ(playerActor.destY, c.destY);
    }
}

TEST(SensorLedge, TheSensorTakesThePlayerThenTheFollowerThenFilm17) {
    CityGame game;
    game.EnterScene(404, {{"ledgePlatformFrame", 5}}, 403);
    EndConversation();
    ledgePlatformDirection = 0;
    PlacePlayer(346, 330, 0);
    game.RunFrames(2);
    EXPECT_EQ(playerActor.zone, 1);
    EXPECT_EQ(ledgeCaptureStep, 0) << "x 346 is not on the sensor's side";
    const int from = game.frame;
    PlacePlayer(347, 330, 0);
    game.RunUntil([] { return ledgeCaptureStep == 1; }, 3, "the capture");
    EXPECT_EQ(followPlayer, 0);
    EXPECT_NE(followerActor.state, 2) << "the follower stopped";
    EXPECT_EQ(game.SoundsOf(CityGame::Sound(404, 2), from).size(), 1u);
    const int32_t units = game.UnitsUntil([] { return ledgeCaptureStep >= 2; }, 100, "one second");
    EXPECT_GE(units, 30 * 2184 - 2200);
    EXPECT_LE(units, 30 * 2184 + 2200);
    game.RunUntil([] { return ledgeCaptureStep == 3; }, 5, "the player taken");
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(inputLocked, 1);
    // The follower on the platform.
    const int second = game.frame;
    InitActor(followerActor, 400, 330, 0);
    game.RunUntil([] { return ledgeCaptureStep == 4; }, 100, "the follower on the platform");
    EXPECT_EQ(game.SoundsOf(CityGame::Sound(404, 2), second).size(), 1u);
    game.RunUntil([] { return ledgeCaptureStep == 6; }, 100, "the follower taken");
    EXPECT_EQ(followerActor.state, 0);
    game.RunFrames(5);
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 17);
}

// 404's sensor: a walk to (252, 340) facing 2, walk action 6; with the platform there, the
// right arrow walks to (422, 328) keeping the facing (walk action 4). Entering turns the loop
// 403.8.1 to pan -2000 without restarting it.
TEST(SensorLedge, TheSensorAndThePlatformRowsAndTheLoopsPan) {
    CityGame game;
    game.EnterScene(404, {{"ledgeCaptureStep", 6}}, 405);
    const auto calls = game.Calls(walledLoop);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].loop, 1);
    EXPECT_EQ(calls[0].pan, 0);
    EXPECT_EQ(calls[1].loop, -1);
    EXPECT_EQ(calls[1].pan, -2000);
    EXPECT_EQ(calls[1].volume, -11111);
    game.RunUntilIdle();
    CheckHotspotRow(game, {2, "SENSOR", nullptr, 252, 340, 2, 6}, 150, 380);
    ledgePlatformFrame = 5;
    ledgePlatformDirection = 0;
    CheckHotspotRow(game, {3, "", &cursorArrowRight, 422, 328, -1, 4}, 150, 380);
}

// ---- 405.

TEST(AbyssDoor, TheDoorAnswersThePlayersSideAndSoundsOnlyFromRest) {
    const struct {
        int32_t frame, direction;
        float playerX;
        int32_t direction2, sound;
    } cases[] = {
        {0, 0, 491, 1, 1},
        {0, 0, 490, 0, 0},
        {8, 1, 459, -1, 0},
        {19, 0, 459, -1, 2},
        {8, -1, 495, -1, 0},
        // Between 460 and 490 the door keeps what it does.
        {8, 1, 460, 1, 0},
        {18, 0, 489, 0, 0},
        {0, 0, 489, 0, 0},
    };
    CityGame game;
    game.EnterScene(405);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.direction << " " << c.playerX);
        PlacePlayer(static_cast<int32_t>(c.playerX), 300, 0);
        abyssDoorFrame = c.frame;
        abyssDoorDirection = c.direction;
        abyssDoorTime = GameTimeAdd(gameClock, 1 << 24);
        const int from = game.frame;
        game.RunFrames(1);
        EXPECT_EQ(abyssDoorDirection, c.direction2);
        for (const int32_t k : {1, 2}) {
            const auto played = game.SoundsOf(CityGame::Sound(104, k), from);
            EXPECT_EQ(played.size(), c.sound == k ? 1u : 0u) << k;
            if (!played.empty()) {
                EXPECT_EQ(played[0].pan, 2000);
            }
        }
        EXPECT_EQ(disabledZones[1] != 0, c.frame <= 0);
        EXPECT_EQ(disabledZones[3] != 0, c.frame <= 0);
    }
}

TEST(AbyssDoor, AfterFilm17TheFlashThenThePlayerThenTheFollower) {
    CityGame game;
    const int32_t start = gameClock;
    game.EnterScene(405, {}, 5);
    EXPECT_EQ(fadeInDuration, 32768);
    const auto sweep = game.SoundsOf(CityGame::Sound(405, 2));
    ASSERT_EQ(sweep.size(), 1u);
    EXPECT_EQ(sweep[0].pan, -10000);
    EXPECT_EQ(sweep[0].panTarget, 10000);
    EXPECT_EQ(inputLocked, 1);
    const auto since = [&] { return GameTimeDiff(gameClock, start); };
    game.RunUntil([] { return abyssFlashFrame != 0; }, 100, "the flash");
    EXPECT_NEAR(since(), 98304, 4400);
    game.RunFrames(1);
    const auto flash = game.SpritesDrawn(CityGame::Sprite(405, 2));
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].Z, 9900);
    game.RunUntil([] { return abyssArrivalStep == 3; }, 100, "the player");
    EXPECT_NEAR(since(), 229376, 7000);  // each step waits from the frame of the last
    EXPECT_NEAR(playerActor.x, 2, 3);
    EXPECT_EQ(playerActor.destX, 89);
    EXPECT_TRUE(game.Said(LineKeyOf(405, 1)));
    game.RunUntil([] { return abyssArrivalStep == 0; }, 100, "the follower");
    EXPECT_NEAR(since(), 253952, 9000);
    EXPECT_EQ(followerActor.destX, 54);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(sequenceActive, 0);
}

// 405's ways: through the open door (595, 286, facing 0), to the
// shut door (500, 290, facing 0; it opens as the player comes near) and back (10, 300, facing
// kept; its arrival gives line 5 and goes nowhere).
TEST(AbyssDoor, TheWaysLeadThroughTheDoorOrBackToARefusal) {
    const struct {
        int32_t doorFrame;
        int hotspot;
        int32_t x, y, facing, action;
    } ways[] = {{18, 2, 595, 286, 0, 3}, {1, 2, 500, 290, 0, 0xD05}, {0, 3, 10, 300, -1, 5}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.action);
        CityGame game;
        game.EnterScene(405);
        PlacePlayer(470, 300, 0);
        abyssDoorFrame = w.doorFrame;
        abyssDoorTime = GameTimeAdd(gameClock, 1 << 24);
        game.RunFrames(1);
        game.ClickHotspot(w.hotspot);
        EXPECT_EQ(walkAction, w.action);
        EXPECT_EQ(playerActor.destX, w.x);
        EXPECT_EQ(playerActor.destY, w.y);
        EXPECT_EQ(playerActor.destFacing, w.facing);
    }
    CityGame game;
    game.EnterScene(405);
    const int from = game.frame;
    game.Arrive(5);
    EXPECT_TRUE(game.Said(LineKeyOf(405, 5), from));
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 405);
}

}  // namespace
