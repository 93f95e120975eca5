// The vent views on generated data: every exit of the view table, the zones that stand for
// others, the enter cases, the force-field flashes, the look-down views, the catches, the
// fly-by pictures, the delayed catch, the vent sounds of the base chapter tick and the
// objects of views 229, 243 and 262.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/robot_console_words.h"
#include "scenes/first/vent_maze.h"
#include "scenes/first/vent_objects_words.h"
#include "state/story_state.h"
#include "tests/scenes/quiet_run.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

std::vector<int32_t> AllViews() {
    std::vector<int32_t> views;
    for (const VentView& v : ventViews) views.push_back(v.scene);
    return views;
}

HarnessOptions VentOptions() {
    HarnessOptions o;
    o.scenes = AllViews();
    return o;
}

constexpr int32_t Line(int32_t scene, int32_t n) {
    return (scene << 22) + n;
}

// Both drones out of every duct, waiting.
std::vector<std::pair<std::string, int32_t>> DronesParked() {
    return {{"drone1X", 0}, {"drone1Y", 0}, {"drone1Heading", 4000},
            {"drone2X", 0}, {"drone2Y", 0}, {"drone2Heading", 4000}};
}

void ParkDrones() {
    drone1X = drone1Y = drone2X = drone2Y = 0;
    drone1Heading = drone2Heading = 4000;
}

// One run of a view's script with a zone under the cursor, outside the frame.
void RunView(int32_t view, int32_t zone, bool click) {
    currentScene = nextScene = view;
    cursorHotspot = zone;
    cursorY = 450;  // the look-down views' way back
    leftClick = click ? 1 : 0;
    cursorShape = 0;
    displayListCount = 0;
    VentViewScript(view)();
}

int32_t ExpectedCursor(const VentExit& e) {
    return VentCursorSprite(e.cursor);
}

int32_t CountRecords(const SceneHarness& game, int frameFrom, ResourceNumber sprite) {
    int32_t n = 0;
    for (const RecordedDisplay& d : game.displays)
        if (d.frame >= frameFrom)
            for (const DLREC& r : d.records) n += r.no == sprite;
    return n;
}

const DLREC* FindRecord(const RecordedDisplay& d, ResourceNumber sprite) {
    for (const DLREC& r : d.records)
        if (r.no == sprite) return &r;
    return nullptr;
}

int32_t CountSounds(const SceneHarness& game, ResourceNumber first, int32_t count) {
    int32_t n = 0;
    for (const RecordedSound& s : game.sounds)
        n += s.sound >= static_cast<ResourceNumber>(first) &&
             s.sound < static_cast<ResourceNumber>(first + count);
    return n;
}

TEST(VentViews, AreRegisteredWithRooms110And153) {
    SceneRegistry registry{};
    RegisterFirstChapterScenes(registry);
    char report[4096];
    CheckSceneRegistry(registry, report, sizeof report);
    // Other chapters' scenes are missing here; none of these, and nothing extra.
    std::string text = std::string(report) + " ";
    std::replace(text.begin(), text.end(), ';', ' ');
    EXPECT_EQ(text.find("extra"), std::string::npos) << text;
    std::vector<int32_t> scenes = AllViews();
    scenes.insert(scenes.end(), {110, 153});
    for (int32_t scene : scenes)
        EXPECT_EQ(text.find(std::string(" ").append(std::to_string(scene)).append(" ")),
                  std::string::npos)
            << scene << " in: " << text;
    EXPECT_EQ(FindSceneCase(registry, 280), nullptr);
    ASSERT_NE(FindSceneCase(registry, 153), nullptr);
    EXPECT_NE(FindSceneCase(registry, 153)->leave, nullptr);
    EXPECT_EQ(ventViewCount, 65);
}

// Every exit of the table, fields off and the robot away: the target, the click left set,
// the exit's cursor (a grate shows its label and no cursor).
TEST(VentViews, EveryExitLeadsToItsTarget) {
    SceneHarness game;
    for (const VentExit& e : ventExits) {
        SCOPED_TRACE(testing::Message() << "view " << e.view << " zone " << int(e.zone));
        ResetStoryState();
        forceField1 = forceField2 = forceField3 = forceField4 = 0;
        ParkDrones();
        ventEntryRoom = 110;
        lookDownReturn277 = 263;
        lookDownReturn278 = 251;
        lookDownReturn279 = 233;
        backgroundIndex = 0;
        RunView(e.view, e.zone, true);
        EXPECT_EQ(leftClick, 1);
        EXPECT_EQ(cursorShape, ExpectedCursor(e));
        if (e.field == alwaysBlocked) {
            EXPECT_EQ(nextScene, e.view);
            EXPECT_EQ(barrierFrame281, 1);
        } else if (e.target == toEntryRoom) {
            EXPECT_EQ(nextScene, 110);
        } else if (e.target == toLookDownReturn) {
            EXPECT_EQ(nextScene, e.view == 277 ? 263 : e.view == 278 ? 251 : 233);
        } else {
            EXPECT_EQ(nextScene, e.target);
        }
        // Without a click only the cursor.
        RunView(e.view, e.zone, false);
        EXPECT_EQ(nextScene, e.view);
    }
    backgroundIndex = 0;
}

TEST(VentViews, ZonesThatStandForOthers) {
    SceneHarness game;
    struct Case {
        int32_t view, zone;
        const char* word;  // set to `on` first
        int32_t on;
        int32_t target, cursor;
    };
    const Case cases[] = {
        {201, 6, "forceField4", 1, 201, 0},  // inert
        {201, 6, "forceField4", 0, 246, cursorArrowDown},
        {203, 6, "forceField3", 1, 214, cursorVentExit},
        {203, 6, "forceField3", 0, 202, cursorArrowDown},
        {234, 6, "forceField1", 1, 221, cursorVentExit},
        {234, 6, "forceField1", 0, 233, cursorArrowDown},
        {272, 6, "forceField2", 1, 251, cursorVentExit},
        {272, 6, "forceField2", 0, 271, cursorArrowDown},
        {265, 6, "maintenanceRobotY", 205, 262, cursorVentExit},
        {265, 6, "maintenanceRobotY", 206, 264, cursorArrowDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " " << c.word << " " << c.on);
        ResetStoryState();
        ParkDrones();
        maintenanceRobotX = 224;
        game.Word(c.word) = c.on;
        RunView(c.view, c.zone, true);
        EXPECT_EQ(nextScene, c.target);
        EXPECT_EQ(cursorShape, c.cursor);
    }
}

TEST(VentViews, LookDownReturnsBelowRow400AlsoAfterALoad) {
    SceneHarness game(VentOptions());
    game.EnterScene(278, DronesParked(), 251);
    EXPECT_EQ(lookDownReturn278, 251);
    game.Hover(320, 401);
    EXPECT_EQ(cursorHotspot, 1);
    EXPECT_EQ(cursorShape, cursorArrowDown);
    game.Hover(320, 400);
    EXPECT_EQ(cursorHotspot, 0);
    // A load keeps the saved return: entered from nowhere with the word restored.
    game.EnterScene(278, {{"lookDownReturn278", 251}}, 0);
    EXPECT_EQ(lookDownReturn278, 0);  // the enter case records the scene left...
    lookDownReturn278 = 251;          // ...which a load then restores
    game.ClickAt(320, 401);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 251);
}

TEST(VentViews, EnterCases) {
    SceneHarness game(VentOptions());
    musicTheme = 1;
    game.EnterScene(209, DronesParked(), 110);
    EXPECT_EQ(ventEntryRoom, 110);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(playerActor.state, 0);
    ASSERT_EQ(game.lines.size(), 1u);
    EXPECT_EQ(game.lines[0].value, Line(209, 1));
    game.EnterScene(209, {}, 5);  // after the grate film
    EXPECT_EQ(ventEntryRoom, 111);
    game.EnterScene(209, {}, 0);  // after a load
    EXPECT_EQ(ventEntryRoom, 111);
    game.EnterScene(209, {}, 111);
    EXPECT_EQ(ventEntryRoom, 111);
    EXPECT_EQ(game.lines.size(), 1u) << "the entry remark comes once per game";
    game.EnterScene(209, {}, 208);  // from the ducts: nothing recorded
    EXPECT_EQ(ventEntryRoom, 111);

    for (int32_t view : AllViews()) {
        musicTheme = 1;
        game.EnterScene(view, {}, view == 201 ? 202 : 201);
        EXPECT_EQ(musicTheme, 0) << view;
    }

    game.EnterScene(243, {}, 103);
    EXPECT_EQ(backgroundIndex, 1);
    EXPECT_EQ(sceneRunner.backgroundId, MakeResourceNumber(243, rtBackground, 1));
    EXPECT_NE(FindRecord(game.displays.back(), MakeResourceNumber(243, rtSprite, 72)), nullptr);
    game.EnterScene(243, {}, 242);
    EXPECT_EQ(backgroundIndex, 0);
    EXPECT_NE(FindRecord(game.displays.back(), MakeResourceNumber(243, rtSprite, 71)), nullptr);
}

// The up way of 214 across field 3: the flash, then the remark; with the field off, the way.
TEST(VentViews, ForceFieldFlash) {
    SceneHarness game(VentOptions());
    game.EnterScene(214, DronesParked(), 213);
    game.ClearRecords();
    game.ClickHotspot(1);
    EXPECT_EQ(currentScene, 214);
    ASSERT_FALSE(game.sounds.empty());
    EXPECT_EQ(game.sounds[0].sound, static_cast<ResourceNumber>(forceFieldSound));
    EXPECT_EQ(game.sounds[0].volume, 0);
    EXPECT_EQ(game.sounds[0].pan, 0);
    const int clickFrame = game.frame;
    game.RunUntil([] { return currentLine == Line(214, 1); }, 40, "the remark after the flash");
    std::vector<int> frames;
    for (const RecordedDisplay& d : game.displays) {
        const DLREC* r = FindRecord(d, barrierSprite214);
        if (r == nullptr) continue;
        EXPECT_EQ(r->Z, 10);
        if (frames.empty() || frames.back() != r->fr) frames.push_back(r->fr);
    }
    std::vector<int> expected;
    for (int f = 1; f <= 15; f++) expected.push_back(f);
    EXPECT_EQ(frames, expected);
    // 15 steps of 0xA3D and the last: about 16 x 2621 units, 33 ms frames.
    EXPECT_NEAR(game.frame - clickFrame, 16 * 2621 / 2162, 2);

    // Views 221, 240, 251 flash without a line; 281 flashes with every field off.
    for (int32_t view : {221, 240, 251, 281}) {
        game.EnterScene(view, DronesParked(), 201);
        if (view == 281) forceField1 = forceField2 = forceField3 = forceField4 = 0;
        const int32_t zone = FindVentExit(view, 1) && FindVentExit(view, 1)->cursor == vcUp ? 1 : 6;
        game.ClearRecords();
        game.ClickHotspot(zone);
        game.RunFrames(30);
        EXPECT_EQ(currentScene, view);
        EXPECT_TRUE(game.lines.empty()) << view;
        EXPECT_GT(CountRecords(game, 0, MakeResourceNumber(view, rtSprite, 1)), 10) << view;
    }
    game.EnterScene(214, {{"forceField3", 0}}, 213);
    game.ClickHotspot(1);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 215);
}

// A catch: the vent line and one request of film 901, also when both drones qualify.
TEST(VentViews, ACatchRequestsTheDeathOnce) {
    struct Case {
        int32_t x1, x2;  // both drones on the main corridor
        bool caught;
    };
    for (const Case c : {Case{160, 200, true}, Case{159, 100, false}}) {
        SceneHarness game(VentOptions());
        auto words = DronesParked();
        words.insert(words.end(),
                     {{"drone1X", c.x1}, {"drone1Y", 307}, {"drone2X", c.x2}, {"drone2Y", 307}});
        game.EnterScene(201, words, 202);
        EXPECT_EQ(gameOverLine, c.caught ? ventCatchLine : 0);
        game.RunFrames(5);
        ASSERT_EQ(game.cutscenes.size(), c.caught ? 1u : 0u);
        if (c.caught) {
            EXPECT_EQ(game.cutscenes[0].value, ventDeathFilm);
        }
    }
}

std::vector<std::pair<std::string, int32_t>> Drone1At(int32_t x, int32_t y) {
    auto words = DronesParked();
    words.push_back({"drone1X", x});
    words.push_back({"drone1Y", y});
    return words;
}

TEST(VentViews, SightingsAndTheFlyBy) {
    SceneHarness game(VentOptions());
    for (int32_t x : {158, 159}) {
        game.EnterScene(212, Drone1At(x, 307), 211);
        EXPECT_EQ(droneSighting1Scene, 212) << x;
        EXPECT_EQ(droneSighting1X, 352) << x;
        EXPECT_EQ(droneSighting1Y, 314) << x;
        EXPECT_EQ(droneSighting1Size, 16) << x;
    }
    // The next frame draws it (the renderer then writes what it drew into the record, so
    // the tick's record is looked at as added).
    displayListCount = 0;
    VentMazeTick();
    ASSERT_EQ(displayListCount, 1);
    const DLREC& r = displayList[0];
    EXPECT_EQ(r.no, static_cast<ResourceNumber>(flyBySprite));
    EXPECT_EQ(r.op, opStretchedSprite);
    EXPECT_EQ(r.Z, 1);
    EXPECT_EQ(r.fr, 1);
    EXPECT_EQ(r.x1, 338);
    EXPECT_EQ(r.y1, 289);
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.height, 12);
    game.RunFrames(1);
    EXPECT_NE(FindRecord(game.displays.back(), flyBySprite), nullptr);

    game.EnterScene(213, Drone1At(200, 307), 212);
    EXPECT_EQ(droneSighting1X, 301);
    EXPECT_EQ(droneSighting1Y, 218);
    EXPECT_EQ(droneSighting1Size, 53);

    // Sixty frames, then a hold of at least a second with nothing drawn.
    game.RunUntil([] { return droneSighting1Frame == 0; }, 60, "the fly-by to end");
    const int end = game.frame;
    game.RunUntil([] { return droneSighting1Frame != 0; }, 60, "the next fly-by");
    EXPECT_GE(game.frame - end, 30);
    EXPECT_EQ(CountRecords(game, end, flyBySprite), 1);  // only the new fly-by's first frame

    // Leaving the view keeps the frame.
    game.RunFrames(5);
    const int32_t frame = droneSighting1Frame;
    game.EnterScene(214, DronesParked(), 213);
    EXPECT_EQ(droneSighting1Scene, 0);
    EXPECT_EQ(droneSighting1Frame, frame);
}

TEST(VentViews, DroneRemarkOnceWithField2Off) {
    SceneHarness game(VentOptions());
    auto near = Drone1At(193, 271);
    near.push_back({"forceField2", 0});
    game.EnterScene(251, near, 250);
    game.RunFrames(3);
    EXPECT_TRUE(game.lines.empty());
    drone1Y = 272;
    game.RunFrames(3);
    ASSERT_EQ(game.lines.size(), 1u);
    EXPECT_EQ(game.lines[0].value, Line(251, 10));
    currentLine = 0;
    game.RunFrames(3);
    EXPECT_EQ(game.lines.size(), 1u);
}

// View 215's exit past the shaft while a drone is between the fields: input locked, then the
// death a second later, once.
TEST(VentViews, DelayedCatch) {
    struct Case {
        int32_t y, zone;
        bool dies;
    };
    for (const Case c : {Case{274, 3, true}, Case{273, 3, false}, Case{274, 6, false}}) {
        SCOPED_TRACE(testing::Message() << "drone at y " << c.y << ", zone " << c.zone);
        SceneHarness game(VentOptions());
        game.EnterScene(215, Drone1At(193, c.y), 214);
        game.ClickHotspot(c.zone);
        game.RunFrames(1);
        EXPECT_EQ(inputLocked, c.dies ? 1 : 0);
        game.RunFrames(100);
        EXPECT_EQ(game.cutscenes.size(), c.dies ? 1u : 0u);
        if (c.dies) {
            EXPECT_EQ(game.cutscenes[0].value, ventDeathFilm);
            EXPECT_NEAR(game.cutscenes[0].frame - game.sceneChanges[0].frame, 30, 2);
        }
        EXPECT_EQ(droneDeadline, 0);
    }
    // A load drops a pending deadline.
    const StoryWord* w = FindStoryWord("droneDeadline");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wordClass, swTransient);
}

// The base chapter tick: nothing outside 101-299; the vent sounds only in the vents.
TEST(BaseChapterTick, ActsOnlyInTheChapter) {
    SceneHarness game;
    gameClock = 0x100000;
    for (int32_t scene : {100, 300, 1, 5}) {
        ResetStoryState();
        currentScene = scene;
        game.ClearRecords();
        BaseChapterTick();
        EXPECT_EQ(drone1Y, 224) << scene;
        EXPECT_EQ(maintenanceRobotX, 89) << scene;
        EXPECT_TRUE(game.sounds.empty()) << scene;
    }
    ResetStoryState();
    currentScene = 110;
    BaseChapterTick();
    EXPECT_EQ(drone1Y, 225);
    EXPECT_EQ(maintenanceRobotX, 90);
    EXPECT_TRUE(game.sounds.empty());
    currentScene = 0;
}

TEST(BaseChapterTick, VentSoundsAfterALoad) {
    SceneHarness game(VentOptions());
    static int32_t fadeTarget = 0;
    static void (*inner)(ResourceNumber, int32_t, int32_t, int32_t, int32_t) = nullptr;
    inner = soundEffectListener;
    soundEffectListener = [](ResourceNumber s, int32_t v, int32_t f, int32_t p, int32_t l) {
        if (s >= static_cast<ResourceNumber>(ventAmbienceSound) &&
            s < static_cast<ResourceNumber>(ventAmbienceSound + 7))
            fadeTarget = nextSoundVolumeTarget;
        inner(s, v, f, p, l);
    };
    game.EnterScene(215, DronesParked(), 0);
    EXPECT_EQ(CountSounds(game, ventEchoSound, 6), 1);
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 0);
    game.RunFrames(118);  // 3.9 s
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 0);
    game.RunFrames(4);
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 1);
    EXPECT_EQ(fadeTarget, -1000);
    soundEffectListener = inner;
}

TEST(BaseChapterTick, TheChargedGunSoundsOnceSoonAfterItIsTaken) {
    SceneHarness game;
    struct Case {
        int32_t held, charged;
        bool sounds;
    };
    for (const Case c : {Case{0x1001, 1, true}, Case{0x1000, 1, false}, Case{0x20000, 1, false},
                         Case{0x1001, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " charged " << c.charged);
        ResetStoryState();
        gameClock = 0x100000;
        currentScene = 110;
        heldItem = itemGun;
        gunCharged = c.charged;
        itemTakenTime = GameTimeAdd(gameClock, -c.held);
        game.ClearRecords();
        BaseChapterTick();
        BaseChapterTick();
        EXPECT_EQ(CountSounds(game, gunChargedSound, 1), c.sounds ? 1 : 0);
        if (c.sounds) {
            EXPECT_EQ(itemTakenTime, 0);
        }
    }
    heldItem = gunCharged = 0;
    currentScene = 0;
}

TEST(BaseChapterTick, RoomCatchThroughTheBurnedGrate) {
    SceneHarness game;
    struct Case {
        int32_t scene, x, burned, fromWakeRoom;
        bool catches;
    };
    for (const Case c :
         {Case{110, 281, 1, 0, true}, Case{111, 281, 1, 0, true}, Case{153, 281, 1, 0, true},
          Case{110, 280, 1, 0, false}, Case{153, 281, 1, 1, false}, Case{110, 281, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " x " << c.x);
        ResetStoryState();
        gameClock = 0x100000;
        currentScene = nextScene = c.scene;
        gameOverLine = 0;
        cutsceneToPlay = 0;
        ventGrateBurned = c.burned;
        consoleFromWakeRoom = c.fromWakeRoom;
        drone1X = c.x;
        drone1Y = 307;
        drone1Heading = c.catches ? 3 : 4000;  // moving on, or waiting
        BaseChapterTick();
        EXPECT_EQ(gameOverLine, c.catches ? roomCatchLine : 0);
        EXPECT_EQ(cutsceneToPlay, c.catches ? roomDeathFilm : 0);
        EXPECT_EQ(drone1X, c.x) << "no step in the frame of a catch";
        EXPECT_EQ(drone1Heading, c.catches ? 3 : 3996) << "the drones step unless it caught";
        cutsceneToPlay = 0;
        BaseChapterTick();
        EXPECT_EQ(cutsceneToPlay, 0) << "once";
    }
    gameOverLine = 0;
    currentScene = 0;
}

// View 229: the BLADE cuts the tool off; it flies to the hand once the hand is free.
TEST(VentObjects, TheRobotArm) {
    SceneHarness game(VentOptions());
    game.EnterScene(229, DronesParked(), 228);
    heldItem = cursorShape = itemBlade;
    game.ClearRecords();
    game.ClickHotspot(2);
    EXPECT_EQ(robotArmState, 2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, itemBlade);  // on its way back
    EXPECT_EQ(itemReturning, 1);
    bool echoed = false;
    for (const RecordedSound& s : game.sounds)
        echoed |= s.sound == static_cast<ResourceNumber>(toolCutSound) && s.pan == -2000;
    EXPECT_TRUE(echoed);
    game.RunFrames(2);
    EXPECT_EQ(robotArmState, 2) << "waits while the BLADE flies";
    movingItem = itemReturning = 0;  // the BLADE is back
    AddInventoryItem(itemBlade);
    game.RunFrames(1);
    EXPECT_EQ(robotArmState, 1);
    EXPECT_EQ(movingItem, itemRobotHand);
    EXPECT_EQ(movingItemX, 114);
    EXPECT_EQ(movingItemY, 222);
    EXPECT_EQ(currentLine, Line(229, 21));
    EXPECT_NE(FindRecord(game.displays.back(), robotArmSprite), nullptr);
}

// Empty-handed: two passes of the shake, 20 frames each.
TEST(VentObjects, TheRobotArmShakes) {
    SceneHarness other(VentOptions());
    other.EnterScene(229, DronesParked(), 228);
    other.ClickHotspot(2);
    EXPECT_EQ(robotArmWiggle, 1);
    EXPECT_EQ(currentLine, Line(229, 22));
    other.RunUntil([] { return robotArmWiggle == 0; }, 100, "the shake to end");
    std::vector<int> frames;
    for (const RecordedDisplay& d : other.displays)
        for (const DLREC& r : d.records)
            if (r.no == static_cast<ResourceNumber>(robotArmSprite)) frames.push_back(r.fr);
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 0), 2);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 19), 2);
    EXPECT_EQ(robotArmFrame, -1);
}

TEST(VentObjects, TheGrateTo103) {
    SceneHarness game(VentOptions());
    game.EnterScene(243, DronesParked(), 242);
    game.ClearRecords();
    heldItem = cursorShape = itemRobotHand;
    game.ClickHotspot(2);
    EXPECT_EQ(ventGrateScrewLeft, 1);
    heldItem = cursorShape = 0;
    game.ClickHotspot(6);
    EXPECT_EQ(currentLine, Line(243, 72)) << "one screw out: the handle only moves";
    EXPECT_EQ(nextScene, 243);
    game.RunFrames(150);  // the screw's echoes die away
    heldItem = cursorShape = itemRobotHand;
    game.ClickHotspot(3);
    EXPECT_EQ(ventGrateScrewRight, 1);
    std::vector<int32_t> pans;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == static_cast<ResourceNumber>(screwOutSound) && s.volume == 0)
            pans.push_back(s.pan);
    EXPECT_EQ(pans, (std::vector<int32_t>{-10000, 10000}));
    heldItem = cursorShape = 0;
    game.ClickHotspot(7);
    EXPECT_EQ(nextScene, 103);
    EXPECT_EQ(ventGrateExit, 1);
    // Room 103 plays the grate's sequence and sends the game back here, seen from the room.
    game.RunUntil([] { return currentScene == 243 && inputLocked == 0; }, 200,
                  "the grate sequence of room 103");
    EXPECT_EQ(backgroundIndex, 1);

    // From the room side every object zone leads back, the turn with exit 2.
    for (int32_t zone : {1, 2, 3, 6, 7, 8}) {
        game.EnterScene(243, {}, 103);
        game.ClickHotspot(zone);
        EXPECT_EQ(nextScene, 103) << zone;
        EXPECT_EQ(ventGrateExit, 0) << zone;
    }
    for (int32_t zone : {4, 5, 9}) {
        game.EnterScene(243, {}, 103);
        game.ClickHotspot(zone);
        EXPECT_EQ(nextScene, 103) << zone;
        EXPECT_EQ(ventGrateExit, 2) << zone;
    }
}

TEST(VentObjects, TheNecklaceOnTheRobot) {
    SceneHarness game(VentOptions());
    auto words = DronesParked();
    words.push_back({"maintenanceRobotX", 224});
    words.push_back({"maintenanceRobotY", 205});
    words.push_back({"maintenanceRobotRoute", 3});
    words.push_back({"maintenanceRobotHeading", 1});  // holding there
    game.EnterScene(262, words, 261);
    heldItem = cursorShape = itemNecklace;
    game.ClickHotspot(2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(robotWearsNecklace, 1);
    EXPECT_EQ(currentLine, Line(262, 11));
    game.RunFrames(1);
    EXPECT_NE(FindRecord(game.displays.back(), robotNecklaceSprite262), nullptr);
    game.ClickHotspot(11);
    EXPECT_EQ(robotWearsNecklace, 0);
    EXPECT_EQ(movingItem, itemNecklace);
    EXPECT_EQ(movingItemX, 384);
    EXPECT_EQ(movingItemY, 125);

    // Away from the station the views draw no robot, and 2 is no longer the robot's.
    for (int32_t view : {260, 261, 262}) {
        game.EnterScene(view, {{"maintenanceRobotY", 225}}, 257);
        EXPECT_EQ(FindRecord(game.displays.back(), MakeResourceNumber(view, rtSprite, 1)), nullptr);
    }
    movingItem = currentLine = 0;
    game.ClickHotspot(2);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(nextScene, 262);
}

TEST(VentViews, EveryViewRuns300Frames) {
    SceneHarness game(VentOptions());
    for (int32_t view : AllViews()) {
        game.EnterScene(view, {}, view == 201 ? 202 : 201);
        game.RunFrames(300);
        EXPECT_EQ(currentScene, view);
        ExpectQuietRun(game, std::to_string(view));
    }
}

}  // namespace
