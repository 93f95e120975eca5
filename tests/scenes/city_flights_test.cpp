// The flights 406-408: the boarding hatch, the cabin's hatch and panel, the takeoff and its
// engines; and the city's data and a smoke run of every city scene.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/music.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "state/save_request.h"

#include "runtime/scene_runner_words.h"
#include "tests/scenes/city_env.h"
#include "tests/scenes/walk_area_rows.h"

namespace {

TEST(Flights, BoardingFromTheAbyssTheHatchClosesBehindTheFollower) {
    CityGame game;
    ConversationDriver talk(game);
    game.EnterScene(406, {}, 405);
    EXPECT_EQ(conversation, gowddelnConversationId);
    EXPECT_EQ(gowddelnWalkStage, 40600);
    talk.Frame();
    talk.Frame();
    ASSERT_FALSE(talk.linesSeen.empty());
    EXPECT_EQ(talk.linesSeen.front(), 8011) << "Gowddeln's talk from 8010";
    EndConversation();
    InitActor(followerActor, 542, 299, 6);
    game.RunFrames(10);
    EXPECT_EQ(flight406HatchFrame, 16) << "the follower still stands in the hatch";
    InitActor(followerActor, 400, 299, 6);
    game.RunUntil([] { return flight406HatchFrame == 1; }, 200, "the hatch to close");
    game.RunFrames(2);
    EXPECT_NE(disabledZones[1], 0);
    InitActor(followerActor, 542, 299, 6);
    game.RunFrames(5);
    EXPECT_NE(disabledZones[1], 0) << "nothing opens it again";
}

TEST(Flights, FromAnyOtherSceneNobodyIsPlacedAndTheScriptRuns) {
    for (const int32_t scene : {406, 407, 408}) {
        SCOPED_TRACE(scene);
        CityGame game;
        game.EnterScene(scene, {}, 0);
        EXPECT_EQ(followerActor.state, 0);
        EXPECT_EQ(partnerActor.state, 0);
        EXPECT_EQ(conversation, 0);
        EXPECT_NE(sceneScript, nullptr);
    }
}

TEST(Flights, TheCabinHatchOpensWithOneSoundAndRestsAt19) {
    CityGame game;
    game.EnterScene(407, {}, 406);
    const int from = game.frame;
    flight407HatchDirection = 1;
    game.RunUntil([] { return flight407HatchDirection == 0; }, 200, "the hatch at rest");
    EXPECT_EQ(flight407HatchFrame, 19);
    const auto opened = game.SoundsOf(CityGame::Sound(104, 1), from);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].pan, 2000);
}

TEST(Flights, APanelBurstOfOddCountStepsSlowlyAndOfEvenCountQuickly) {
    CityGame game;
    game.EnterScene(407, {}, 406);
    for (int burst = 0; burst < 12; burst++) {
        flight407PanelCount = 0;
        game.RunFrames(1);
        SCOPED_TRACE(flight407PanelCount);
        EXPECT_GE(flight407PanelCount, 10);
        EXPECT_LE(flight407PanelCount, 32);
        EXPECT_EQ(flight407PanelStep, flight407PanelCount % 2 != 0 ? 13107 : 4369);
    }
    // A burst steps at its own pace.
    flight407PanelCount = 11;
    flight407PanelStep = 13107;
    flight407PanelFrame = 0;
    flight407PanelTime = 0;
    const int32_t units = game.UnitsUntil([] { return flight407PanelFrame == 4; }, 200, "4 steps");
    EXPECT_NEAR(units, 3 * 13107, 4400);  // a frame to start, a frame late at most
}

TEST(Flights, TheTakeoffRunsFromTheCouncilsEndToThePartOverLine) {
    CityGame game;
    game.EnterScene(408, {}, 407);
    EXPECT_EQ(conversation, gowddelnConversationId);
    EXPECT_EQ(controlBMode, 10);
    // The council's end, as the tree writes it.
    takeoffStep = 1;
    takeoffTime = GameTimeAdd(gameClock, 131072);
    const int32_t units = game.UnitsUntil([] { return takeoffStep == 2; }, 200, "step 1");
    EXPECT_NEAR(units, 131072, 2200);
    const int32_t stepOne = gameClock;
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(sequenceActive, 1);
    game.RunUntil([] { return takeoffStep == 3; }, 200, "step 2");
    EXPECT_NEAR(GameTimeDiff(gameClock, stepOne), 262144, 2200);
    EXPECT_EQ(musicTheme, 8);
    EXPECT_GE(themePieceIndex, 1);
    EXPECT_LE(themePieceIndex, 3);
    EXPECT_EQ(takeoffCue, 1);
    game.RunUntil([] { return demoPartOver != 0; }, 1000, "the part's end");
    // Each step waits from the frame of the last: six frames late at most.
    EXPECT_NEAR(GameTimeDiff(gameClock, stepOne), 1133773, 6 * 2200);
    EXPECT_EQ(inventoryEnabled, 1);
    EXPECT_EQ(takeoffStep, 8);
    EXPECT_EQ(partnerActor.state, 0) << "the partner left at picture 4";
    game.RunFrames(2);
    EXPECT_TRUE(game.Said(0x10030C));
}

// Step 2 of the takeoff run by the script itself, its music draw pinned (the ambience and the
// controls at rest draw nothing before it); no engine sound is due, whose loading would run
// the sound service, which takes the switch.
TEST(Flights, TheTakeoffMusicIsThePieceTheDrawNames) {
    const ResourceNumber waiting = MakeResourceNumber(0, 8, 15101);
    const struct {
        int32_t draw, themeBefore;
        ResourceNumber piece;  // 0: no switch
        int32_t pieceIndex;
    } cases[] = {
        {2, 0, MakeResourceNumber(0, 8, 10803), 3},
        {0, 0, MakeResourceNumber(0, 8, 10801), 1},
        {2, 8, 0, 7},  // theme 8 already: nothing switched, the index kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", theme " << c.themeBefore);
        CityGame game;
        game.EnterScene(408, {}, 407);
        flight408AmbienceTime = GameTimeAdd(gameClock, 60 * 65536);
        engineSoundTime = GameTimeAdd(gameClock, 60 * 65536);
        controlBMode = 0;
        takeoffStep = 2;
        takeoffTime = GameTimeAdd(gameClock, -1);
        musicTheme = lastMusicTheme = c.themeBefore;
        queuedMusic = waiting;
        switchMusic = 0;
        themePieceIndex = 7;
        PinRandom(3, c.draw);
        Scene408();
        const ResourceNumber switched = switchMusic, queued = queuedMusic;
        EXPECT_EQ(takeoffStep, 3);
        EXPECT_EQ(takeoffCue, 1);
        EXPECT_EQ(musicTheme, 8);
        EXPECT_EQ(switched, c.piece);
        EXPECT_EQ(themePieceIndex, c.pieceIndex);
        EXPECT_EQ(lastMusicTheme, c.piece != 0 ? 0 : 8);
        EXPECT_EQ(queued, c.piece != 0 ? 0 : waiting);
    }
}

TEST(Flights, EngineDrawsThatAllHitPlayingSoundsPlayNothing) {
    CityGame game;
    game.EnterScene(408, {}, 407);
    takeoffStep = 8;
    takeoffCue = 0;
    for (int32_t k = 11; k <= 18; k++)
        PlaySoundEffect(static_cast<ResourceNumber>(CityGame::Sound(408, k)), 0, -1, 0, 1);
    engineSoundTime = 1;
    const int from = game.frame;
    game.RunFrames(1);
    for (const RecordedSound& s : game.sounds)
        if (s.frame >= from) {
            EXPECT_NE(s.loop, 0) << "played " << std::hex << s.sound;
        }
    EXPECT_EQ(engineSoundTime, 1);
    StopSceneSound(static_cast<ResourceNumber>(CityGame::Sound(408, 13)));
    game.RunUntil([] { return engineSoundTime != 1; }, 30, "a free engine sound");
}

// The engine sounds of the takeoff: with a picture showing one of 408.8.1-408.8.7 at a pan
// of -2000..2000 and a volume of 0 down to -199; without, one of 408.8.11-408.8.18 at pan 3000
// and a volume of -515 down to -914.
TEST(Flights, EngineSoundsNearWithAPictureAndFarWithout) {
    const struct {
        int32_t cue, first, last, panLow, panHigh, volumeLow, volumeHigh;
    } cases[] = {{1, 1, 7, -2000, 2000, -199, 0}, {0, 11, 18, 3000, 3000, -914, -515}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        CityGame game;
        game.EnterScene(408, {}, 0);
        takeoffStep = 8;
        std::set<int32_t> heard;
        // Five draws, each finding a sound not yet playing.
        for (int run = 0; run < 5; run++) {
            takeoffCue = c.cue;
            takeoffCueTime = GameTimeAdd(gameClock, 1 << 24);
            engineSoundTime = 1;
            const int from = game.frame;
            game.RunFrames(1);
            int played = 0;
            for (const RecordedSound& s : game.sounds) {
                if (s.frame < from || s.loop != 0) continue;
                const int32_t k = static_cast<int32_t>(s.sound) - CityGame::Sound(408, 0);
                if (k < 1 || k > 18) continue;
                played++;
                heard.insert(k);
                EXPECT_GE(k, c.first);
                EXPECT_LE(k, c.last);
                EXPECT_GE(s.pan, c.panLow);
                EXPECT_LE(s.pan, c.panHigh);
                EXPECT_GE(s.volume, c.volumeLow);
                EXPECT_LE(s.volume, c.volumeHigh);
            }
            EXPECT_EQ(played, 1);
        }
        EXPECT_GE(heard.size(), 3u);
    }
}

// The cockpit's controls A and C: A rises one frame per 6553 (1/10 s) from 10 to 20 in mode
// 1 and from 20 to 30 in mode 2; C falls one frame per 6553 from 10 to 0 in mode 1 and rises
// one per 13107 from 0 to 10 in mode 2. Mode 0 at the end.
TEST(Flights, EachControlMovesAtItsPaceToItsEnd) {
    const struct {
        int32_t* frame;
        int32_t* mode;
        int32_t* time;
        int32_t from, setMode, to, step;
    } cases[] = {
        {&controlAFrame, &controlAMode, &controlATime, 10, 1, 20, 6553},
        {&controlAFrame, &controlAMode, &controlATime, 20, 2, 30, 6553},
        {&controlCFrame, &controlCMode, &controlCTime, 10, 1, 0, 6553},
        {&controlCFrame, &controlCMode, &controlCTime, 0, 2, 10, 13107},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " mode " << c.setMode);
        CityGame game;
        game.EnterScene(408, {}, 0);
        *c.frame = c.from;
        *c.mode = c.setMode;
        *c.time = 0;
        const int32_t units = game.UnitsUntil([&] { return *c.mode == 0; }, 200, "the end");
        EXPECT_EQ(*c.frame, c.to);
        // The first step comes at once, the last of ten nine steps later.
        EXPECT_GE(units, 9 * c.step - 2200);
        EXPECT_LE(units, 10 * c.step + 2200);
    }
}

// The craft's loop 406.8.1 through the three scenes: 406 starts it (volume 0, pan 0) and
// turns it to -3000; 407 turns it to -2700 and leaves the pan; 408 to -3000 and pan -2000.
TEST(Flights, EachSceneSetsTheCraftsLoopWithoutRestartingIt) {
    const struct {
        int32_t scene, from;
        std::vector<std::array<int32_t, 3>> calls;  // volume, pan, loop
    } scenes[] = {
        {406, 405, {{0, 0, 1}, {-3000, -11111, -1}}},
        {407, 406, {{-2700, -11111, -1}}},
        {408, 407, {{-3000, -2000, -1}}},
    };
    for (const auto& sc : scenes) {
        SCOPED_TRACE(sc.scene);
        CityGame game;
        game.EnterScene(sc.scene, {}, sc.from);
        const auto calls = game.Calls(CityGame::Sound(406, 1));
        ASSERT_EQ(calls.size(), sc.calls.size());
        for (size_t i = 0; i < calls.size(); i++) {
            EXPECT_EQ(calls[i].volume, sc.calls[i][0]) << i;
            EXPECT_EQ(calls[i].pan, sc.calls[i][1]) << i;
            EXPECT_EQ(calls[i].loop, sc.calls[i][2]) << i;
        }
    }
}

// 406's hatch closes from 16 to 1 one frame per 3276 (1/20 s) once the follower is out.
TEST(Flights, The406HatchClosesAtATwentiethOfASecondAFrame) {
    CityGame game;
    game.EnterScene(406, {}, 405);
    EndConversation();
    InitActor(followerActor, 400, 299, 6);
    game.RunUntil([] { return flight406HatchDirection == -1; }, 50, "the hatch to start");
    const int32_t units = game.UnitsUntil([] { return flight406HatchFrame == 1; }, 100, "shut");
    EXPECT_GE(units, 13 * 3276);
    EXPECT_LE(units, 15 * 3276 + 2200);
}

// ---- Data.

struct Target {
    int16_t x, y;
    int32_t zone;  // -1: on the floor, in no action's zone named here
};

TEST(CityData, WalkTargetsLieInTheirActionsZones) {
    const struct {
        int32_t scene;
        std::vector<Target> targets;
        std::vector<int32_t> notIn;  // zones the -1 targets must avoid
    } scenes[] = {
        {401,
         {{309, 383, 1},
          {482, 352, 3},
          {487, 351, 3},
          {180, 391, -1},
          {155, 393, -1},
          {400, 410, -1},
          {377, 399, -1}},
         {3}},
        {402, {{25, 297, -1}, {20, 298, -1}, {74, 291, -1}}, {}},
        {403,
         {{44, 295, 4},
          {142, 295, 4},
          {172, 295, 4},
          {77, 386, 1},
          {430, 386, 1},
          {535, 386, 1},
          {204, 306, 3},
          {340, 350, -1},
          {199, 317, -1}},
         {}},
        {404,
         {{422, 328, 1},
          {347, 330, 1},
          {337, 344, 4},
          {163, 428, 5},
          {48, 386, 5},
          {252, 340, 6},
          {138, 402, -1}},
         {}},
        {405,
         {{595, 286, 3}, {10, 300, 5}, {2, 300, -1}, {89, 298, -1}, {54, 299, -1}, {500, 290, -1}},
         {5}},
        {406, {{542, 299, 1}, {425, 299, -1}, {499, 299, -1}, {362, 299, -1}}, {1}},
        {407, {{406, 244, -1}, {137, 285, -1}, {79, 251, -1}, {30, 251, -1}, {408, 230, -1}}, {}},
    };
    CityGame game;
    for (const auto& s : scenes) {
        game.EnterScene(s.scene, {{"ledgeCaptureStep", 6}});
        std::memset(disabledZones, 0, sizeof disabledZones);
        for (const Target& t : s.targets) {
            SCOPED_TRACE(testing::Message()
                         << "scene " << s.scene << " (" << t.x << "," << t.y << ")");
            const int32_t zone = GetWalkZoneAt(t.x, t.y);
            if (t.zone >= 0) {
                EXPECT_EQ(zone, t.zone);
                continue;
            }
            EXPECT_NE(zone, 0) << "off the floor";
            for (const int32_t z : s.notIn) EXPECT_NE(zone, z);
        }
    }
    // Nothing of 403 is floor above y 290, where the ends' formula breaks down.
    game.EnterScene(403);
    for (int x = 0; x < 640; x += 4) EXPECT_EQ(GetWalkZoneAt(x, 288), 0) << x;
}

TEST(CitySmoke, EveryCitySceneRunsAfterALoad) {
    CityGame game;
    for (const int32_t scene : {401, 402, 403, 404, 405, 406, 407, 408}) {
        SCOPED_TRACE(scene);
        game.ClearRecords();
        game.EnterScene(scene);
        game.RunFrames(300);
        EXPECT_TRUE(game.fatalErrors.empty());
        size_t most = 0;
        for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
    }
}

// Steps 3 to 6 of the takeoff show pictures 2 to 5 (sprite 408.7.10, depth 29990), each for
// 45875 clock units; each picture's end moves the cockpit: 2 sends control B to 10 slowly,
// 3 raises controls A and C, 4 takes the partner away and sends B to 20, 5 fades in.
TEST(Flights, EachTakeoffStepShowsItsPictureAndEachPictureEndsWithItsMove) {
    CityGame game;
    game.EnterScene(408, {}, 407);
    takeoffStep = 3;
    takeoffTime = GameTimeAdd(gameClock, -1);
    for (int32_t step = 3; step <= 6; step++) {
        const int32_t picture = step - 1;
        SCOPED_TRACE(picture);
        game.RunUntil([&] { return takeoffStep == step + 1; }, 400, "the step");
        EXPECT_EQ(takeoffCue, picture);
        const int32_t shown = gameClock;
        const auto drawn = game.Sprites(static_cast<ResourceNumber>(CityGame::Sprite(408, 10)));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].fr, picture);
        EXPECT_EQ(drawn[0].Z, 29990);
        game.RunUntil([] { return takeoffCue == 0; }, 100, "the picture's end");
        EXPECT_NEAR(GameTimeDiff(gameClock, shown), 45875, 2200);
        switch (picture) {
            case 2:
                EXPECT_EQ(controlBMode, 2);
                EXPECT_EQ(controlBTarget, 10);
                break;
            case 3:
                EXPECT_EQ(controlAMode, 2);
                EXPECT_EQ(controlCMode, 2);
                break;
            case 4:
                EXPECT_EQ(partnerActor.state, 0);
                EXPECT_EQ(controlBMode, 1);
                EXPECT_EQ(controlBTarget, 20);
                break;
            case 5:
                EXPECT_NE(fadeInStep, 0);
                break;
        }
    }
}

// The craft's parts and their depths: 406's swing at 9900, its blinking light at 9899 and its
// still picture at 481; 407's three swings from one sprite at frame, frame + 16 and frame + 32;
// 408's still pictures 1 and 2 at 481 and its three controls at 499.
TEST(Flights, EachSceneDrawsTheCraftsPartsAtTheirDepths) {
    const auto sprite = [](int32_t group, int32_t index) {
        return static_cast<ResourceNumber>(CityGame::Sprite(group, index));
    };
    CityGame game;
    game.EnterScene(406, {}, 405);
    game.RunUntil([&] { return !game.Sprites(sprite(406, 3)).empty(); }, 100, "the light");
    EXPECT_EQ(game.Sprites(sprite(406, 3))[0].Z, 9899);
    ASSERT_EQ(game.Sprites(sprite(406, 2)).size(), 1u);
    EXPECT_EQ(game.Sprites(sprite(406, 2))[0].Z, 9900);
    ASSERT_EQ(game.Sprites(sprite(406, 50)).size(), 1u);
    EXPECT_EQ(game.Sprites(sprite(406, 50))[0].Z, 481);
    game.EnterScene(407, {}, 406);
    game.RunFrames(1);
    const auto swings = game.Sprites(sprite(407, 3));
    ASSERT_EQ(swings.size(), 3u);
    std::vector<int32_t> frames;
    for (const DLREC& r : swings) {
        EXPECT_EQ(r.Z, 9900);
        frames.push_back(r.fr);
    }
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<int32_t>{flight407SwingFrame1, flight407SwingFrame2 + 16,
                                            flight407SwingFrame3 + 32}));
    game.EnterScene(408, {}, 407);
    game.RunFrames(1);
    const auto stills = game.Sprites(sprite(408, 50));
    ASSERT_EQ(stills.size(), 2u);
    for (const DLREC& r : stills) EXPECT_EQ(r.Z, 481);
    for (const int32_t control : {1, 2, 3}) {
        ASSERT_EQ(game.Sprites(sprite(408, control)).size(), 1u) << control;
        EXPECT_EQ(game.Sprites(sprite(408, control))[0].Z, 499) << control;
    }
}

// 406's light goes on and off every 24576 clock units (3/8 s): six toggles take 147456.
TEST(Flights, TheLightOf406BlinksEveryThreeEighthsOfASecond) {
    CityGame game;
    game.EnterScene(406, {}, 405);
    const auto lit = [&] {
        return !game.Sprites(static_cast<ResourceNumber>(CityGame::Sprite(406, 3))).empty();
    };
    bool was = lit();
    const auto toggled = [&] {
        const bool now = lit();
        const bool changed = now != was;
        was = now;
        return changed;
    };
    game.RunUntil(toggled, 100, "a first toggle");
    int count = 0;
    const int32_t units =
        game.UnitsUntil([&] { return toggled() && ++count == 6; }, 200, "six toggles");
    EXPECT_NEAR(units, 6 * 24576, 2200);  // a frame late at most
}

// Each flight scene places its party when entered from the scene before it.
TEST(Flights, EachSceneSeatsItsPartyFromTheSceneBefore) {
    const struct {
        int32_t scene, from;
        const ActorRecord* actor;
        float x, y;
        int32_t facing;
    } seats[] = {
        {406, 405, &playerActor, 499, 299, 6},   {406, 405, &followerActor, 542, 299, 6},
        {406, 405, &partnerActor, 267, 267, 9},  {407, 406, &playerActor, 79, 251, 9},
        {407, 406, &followerActor, 30, 251, 10}, {407, 406, &partnerActor, 89, 267, 10},
        {408, 407, &playerActor, 397, 349, 9},   {408, 407, &followerActor, 349, 369, 10},
        {408, 407, &partnerActor, 515, 375, 7},  {408, 407, &colonyActor2, 240, 370, 10},
    };
    CityGame game;
    for (const auto& s : seats) {
        SCOPED_TRACE(testing::Message() << s.scene << " " << s.x << "," << s.y);
        game.EnterScene(s.scene, {}, s.from);
        EXPECT_NEAR(s.actor->x, s.x, 2);
        EXPECT_NEAR(s.actor->y, s.y, 2);
        EXPECT_EQ(s.actor->facing, s.facing);
    }
}

// Each flight scene's walk area: the seven values and the walk points its enter case sets.
TEST(Flights, EachSceneSetsItsWalkArea) {
    const struct {
        int32_t scene, from;
        float area[7];
        std::vector<uint16_t> points;
    } rows[] = {
        {406, 405, {44.666f, 53.893f, 607.959f, -173.846f, 613.871f, 38.101f, 85}, {362, 299}},
        {407,
         406,
         {-742.182f, 107.771f, 149.442f, -370.06f, 195.616f, -13.609f, 85},
         {406, 244, 137, 285, 136, 272}},
        {408, 407, {71.832f, 83.215f, 446.507f, -104.797f, 449.77f, 76.618f, 90}, {}},
    };
    CityGame game;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        game.EnterScene(r.scene, {}, r.from);
        ExpectWalkArea(r.area, r.points);
    }
}

}  // namespace
