// The other world (801-806): the empty-handed arrival, the path's sound, the runes and
// film 23, the flow's glimpse and film 24; and the data and a smoke run of every scene of the
// second visit's way out (410, 411, 801-806).
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/sprite.h"
#include "engine/zone_map.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/crystal_network_words.h"
#include "scenes/late/other_world_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/greybox_layout.h"
#include "tools/greybox/greybox.h"

#include "items/inventory_panel_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// FirstChapterGame constructed with true and the scene list 410, 411, 801-806 and 821; 821 is the
// group of the teleport sound that the flow test waits for.
class OtherWorldGame : public FirstChapterGame {
public:
    OtherWorldGame() : FirstChapterGame(true, {410, 411, 801, 802, 803, 804, 805, 806, 821}) {}
};

// Packs a resource number with the group from bit 22 up, 8 in bits 16-21 and the index in the low
// 16 bits; the loop test recovers the group by shifting right by 22.
constexpr ResourceNumber Sound(int32_t group, int32_t index) {
    return static_cast<ResourceNumber>((group << 22) | (8 << 16) | index);
}
// Same layout as Sound, with 7 in bits 16-21 instead of 8.
constexpr ResourceNumber Sprite(int32_t group, int32_t index) {
    return static_cast<ResourceNumber>((group << 22) | (7 << 16) | index);
}

TEST(OtherWorld, TheArrivalEmptiesTheHandsAndRemarksOnceAfterASecondAndAHalf) {
    OtherWorldGame game;
    game.EnterScene(1, {});
    // Twelve items, plus a non-zero fixed count, first slot, panel state and freeze, are set
    // before entry, so the zero checks below prove that the arrival clears each of them.
    for (int32_t k = 0; k < 12; k++) AddInventoryItem(itemBiocontainer1 + k);
    fixedInventoryCount = 2;
    inventoryFirstSlot = 5;
    inventoryPanelState = 2;
    inventoryFrozen = 1;
    game.EnterScene(801, {{"inventoryEnabled", 1}}, 500);
    const int32_t due = arrivalRemarkTime;
    // 98304 is 1.5 × 65536, the second and a half of the test's name, with up to 400 allowed
    // either way.
    EXPECT_NEAR(GameTimeDiff(due, gameClock), 98304, 400);  // set in the entering frame
    EXPECT_EQ(inventoryCount, 0);
    for (int32_t entry : inventoryList) ASSERT_EQ(entry, 0);
    EXPECT_EQ(fixedInventoryCount, 0);
    EXPECT_EQ(inventoryFirstSlot, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryFrozen, 0);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_NE(flashInStep, 0) << "the arrival flash";
    EXPECT_EQ(playerActor.facing, 3);
    EXPECT_NEAR(playerActor.x, 368, 6);
    EXPECT_NEAR(playerActor.y, 441, 6);
    EXPECT_EQ(playerActor.state, 4) << "a straight step in";
    EXPECT_TRUE(game.Played(Sound(801, 1)));
    const int from = game.frame;
    game.RunUntil([&] { return game.Said(LineKeyOf(801, 10), from); }, 200, "line 10");
    // The remark must come at or after the due time, and no more than 2400 later.
    EXPECT_GE(GameTimeDiff(gameClock, due), 0);
    EXPECT_LE(GameTimeDiff(gameClock, due), 2400);
    game.RunFrames(120);
    int count = 0;
    for (int32_t key : game.LinesSince(from)) count += key == LineKeyOf(801, 10);
    EXPECT_EQ(count, 1);
}

TEST(OtherWorld, ThePathTurnsTheLoopAsideAndLeavingItStopsTheLoop) {
    OtherWorldGame game;
    game.EnterScene(801, {}, 500);
    const int from = game.frame;
    game.EnterScene(802, {}, 801);
    // Entering 802 changes 801's loop rather than starting a new one: the last call since the mark
    // has volume -322, pan 10000 and loop -1.
    const auto calls = game.SoundsOf(Sound(801, 1), from);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().volume, -322);
    EXPECT_EQ(calls.back().pan, 10000);
    EXPECT_EQ(calls.back().loop, -1);
    const int left = game.frame;
    // Setting nextScene and running two frames enters 803; that leave makes one call on 801's loop
    // with loop 2, the same value the 804 test sees for its stopped loop.
    nextScene = 803;
    game.RunFrames(2);
    ASSERT_EQ(currentScene, 803);
    const auto stops = game.SoundsOf(Sound(801, 1), left);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].loop, 2);
}

TEST(OtherWorld, TheRunesLightOnceAndTheWayOnFlashesIntoFilm23) {
    OtherWorldGame game;
    game.EnterScene(804, {}, 803);
    const int from = game.frame;
    game.RunUntilIdle();
    game.ClickHotspot(1);
    game.RunUntil([] { return runesRunning != 0; }, 400, "the runes");
    // The runes start while the player is in zone 4 and end at frame 30.
    EXPECT_EQ(playerActor.zone, 4);
    game.RunUntil([] { return runesRunning == 0; }, 400, "the runes lit");
    EXPECT_EQ(runesFrame, 30);
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 400, "the player to stop");
    // Through zone 4 again: nothing starts anew.
    game.ClickHotspot(1);
    game.RunUntil([] { return runesStep != 0; }, 600, "the arrival at the way on");
    // A single sound 804.2 since the mark, with runesFrame still 30, shows that the second
    // crossing of zone 4 started nothing; walkAction 0 marks the arrival.
    EXPECT_EQ(game.SoundsOf(Sound(804, 2), from).size(), 1u);
    EXPECT_EQ(runesFrame, 30);
    EXPECT_EQ(walkAction, 0);
    game.RunFrames(1);
    // The flash out starts one frame after the arrival, and nextScene must not yet be 5 while it
    // runs.
    EXPECT_NE(flashOutStep, 0);
    EXPECT_NE(nextScene, 5) << "not before the flash has run";
    game.RunUntil([] { return flashOutStep == 0; }, 200, "the flash");
    // After the flash ends, the films' screen, scene 5, must follow within the RunUntil bound of
    // 5, with film 23 queued.
    game.RunUntil([] { return currentScene == 5; }, 5, "film 23");
    EXPECT_EQ(cutsceneToPlay, 23);
    EXPECT_EQ(game.SoundsOf(Sound(804, 1), from).back().loop, 2) << "804's loop stopped";
}

TEST(OtherWorld, TheFlowShowsAnUncolouredGlimpseAndItsExitLineStartsFilm24) {
    OtherWorldGame game;
    // chosenCrystal 3 is preset and the entry clears it to 0; the teleport sound comes about 65536
    // clock units after entering, give or take 2400.
    game.EnterScene(806, {{"chosenCrystal", 3}}, 805);
    const int32_t entered = gameClock;
    game.RunUntil([&] { return game.Played(Sound(821, 9)); }, 100, "the teleport sound");
    EXPECT_NEAR(GameTimeDiff(gameClock, entered), 65536, 2400);
    EXPECT_EQ(chosenCrystal, 0);
    EXPECT_EQ(effectX, 192);
    EXPECT_EQ(effectY, 115);
    // Two frames after the sound, the glow sprite is drawn once and the scene is still 806.
    game.RunFrames(2);
    const auto glow = game.Sprites(Sprite(0, 30802));
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].extra, nullptr) << "the frame's own colours";
    EXPECT_EQ(currentScene, 806);
    game.RunUntilIdle();
    game.ClickHotspot(1);
    // Film 24 comes from clicking the flow, and the player's y is below 380 when it does.
    game.RunUntil([] { return currentScene == 5; }, 400, "film 24");
    EXPECT_EQ(cutsceneToPlay, 24);
    EXPECT_LT(playerActor.y, 380.0f);
}

// ---- Data.

struct Target {
    int16_t x, y;
    int32_t zone;  // -1: on the floor, in none of the zones named below
};

// Slot 10's first scene: over the way on the arrow up takes the pointer's place, drawn where
// the pointer is (no pointer marker is drawn while a cursor shows).
TEST(OtherWorld, TheWayOnShowsTheArrowUpAtThePointer) {
    OtherWorldGame game;
    game.EnterScene(801);
    int x = 0, y = 0;
    // The layout gives a point over the way on, and hovering there must switch the cursor to the
    // arrow up.
    ASSERT_TRUE(game.LayoutPoint(801, 2, 1, &x, &y));
    game.Hover(x, y);
    game.RunFrames(1);
    ASSERT_EQ(cursorShape, cursorArrowUp);
    const std::vector<DLREC> arrows = game.Sprites(cursorArrowUp);
    ASSERT_EQ(arrows.size(), 1u);
    const DLREC& arrow = arrows[0];
    const SpriteFrameHeader* h = GetSpriteFrame(arrow.no, arrow.fr);
    ASSERT_NE(h, nullptr);
    // The arrow's box must cover the pointer: x between x1 and x2, and y between y1 and the last
    // row, y1 + height - 1, taken from the frame header; for a frame 20 high at y1 100, that is
    // rows 100 to 119.
    EXPECT_LE(arrow.x1, x);
    EXPECT_GE(arrow.x2, x);
    EXPECT_LE(arrow.y1, y);
    EXPECT_GE(arrow.y1 + h->height - 1, y);
}

// The zones of the other world carry what their scripts make of them: the way on of 801-804
// (the arrow up) and the named places; a muted zone keeps its number only.
TEST(OtherWorldData, TheZonesCarryTheirScriptsNames) {
    OtherWorldGame game;
    std::map<std::pair<int32_t, int>, std::string> labels;
    // Only hotspot lines of map 2 for scenes 801-806 are kept, keyed by scene and zone; comparing
    // the whole maps fails on a missing or extra zone as well as on a wrong label.
    for (const LayoutLine& l : ReadLayout(game.Folder() + "/" + greyboxLayoutFile))
        if (l.kind == "hotspot" && l.map == 2 && l.scene >= 801 && l.scene <= 806)
            labels[{l.scene, l.zone}] = l.label;
    const std::map<std::pair<int32_t, int>, std::string> expected = {
        {{801, 1}, "UP"},     {{801, 2}, ""},         {{801, 3}, ""},      {{802, 1}, "UP"},
        {{802, 3}, ""},       {{803, 1}, "UP"},       {{803, 2}, "ABYSS"}, {{803, 3}, ""},
        {{804, 1}, "UP"},     {{804, 3}, ""},         {{804, 4}, ""},      {{804, 5}, "RUNES"},
        {{805, 1}, "PORTAL"}, {{805, 3}, "ELEVATOR"}, {{805, 4}, ""},      {{805, 5}, "RUNES"},
        {{806, 1}, "FLOW"},   {{806, 3}, ""},
    };
    EXPECT_EQ(labels, expected);
}

TEST(OtherWorldData, WalkTargetsLieInTheirActionsZones) {
    const struct {
        int32_t scene;
        std::vector<Target> targets;
        std::vector<int32_t> notIn;
    } scenes[] = {
        {410,
         {{323, 365, 1},
          {317, 367, -1},
          {137, 398, -1},
          {209, 406, -1},
          {136, 424, -1},
          {400, 404, -1},
          {306, 406, -1},
          {267, 361, -1}},
         {1}},
        {411,
         {{297, 357, 1},
          {442, 370, 3},
          {133, 362, 4},
          {518, 427, 5},
          {109, 424, 6},
          {168, 425, -1},
          {227, 405, -1}},
         {1, 3, 4, 5, 6}},
        {801, {{305, 263, 1}, {368, 441, -1}}, {1}},
        {802, {{27, 280, 1}, {615, 283, -1}, {541, 300, -1}, {490, 310, -1}, {105, 335, -1}}, {1}},
        {803, {{260, 252, 1}, {570, 353, -1}, {400, 290, -1}}, {1}},
        {804, {{252, 291, 1}, {591, 428, -1}, {323, 320, -1}}, {1, 4}},
        {805, {{387, 322, 1}, {309, 287, -1}}, {1}},
        {806, {{278, 329, -1}, {154, 419, -1}, {232, 368, -1}}, {}},
    };
    OtherWorldGame game;
    for (const auto& s : scenes) {
        game.EnterScene(s.scene);
        // Every entry of disabledZones is zeroed after entry, before the lookups, whatever the
        // scene's own setup left there.
        std::memset(disabledZones, 0, sizeof disabledZones);
        for (const Target& t : s.targets) {
            SCOPED_TRACE(testing::Message()
                         << "scene " << s.scene << " (" << t.x << "," << t.y << ")");
            const int32_t zone = GetWalkZoneAt(t.x, t.y);
            // A target with a zone must lie exactly in it; a -1 target must be on the walk area
            // (zone not 0) and outside every zone in notIn, so in 806, where notIn is empty, only
            // the floor check applies.
            if (t.zone >= 0) {
                EXPECT_EQ(zone, t.zone);
                continue;
            }
            EXPECT_NE(zone, 0) << "off the floor";
            for (const int32_t z : s.notIn) EXPECT_NE(zone, z);
        }
    }
    // 804: the way from the arrival to the way on crosses zone 4.
    game.EnterScene(804);
    bool crosses = false;
    for (int i = 0; i <= 100; i++) {
        // Samples the straight line from the arrival (591, 428) to the way on (252, 291) at 101
        // points; at i 50, x is 591 - 169 = 422 and y is 428 - 68 = 360, with the divisions
        // truncating toward zero.
        const int32_t x = 591 + (252 - 591) * i / 100, y = 428 + (291 - 428) * i / 100;
        crosses = crosses || GetWalkZoneAt(x, y) == 4;
    }
    EXPECT_TRUE(crosses);
}

TEST(OtherWorldSmoke, EverySceneOfTheWayOutRunsAfterALoad) {
    OtherWorldGame game;
    for (const int32_t scene : {410, 411, 801, 802, 803, 804, 805, 806}) {
        SCOPED_TRACE(scene);
        // Records are cleared for each scene, so the errors and display counts checked belong to
        // that scene's 300 frames alone.
        game.ClearRecords();
        game.EnterScene(scene);
        game.RunFrames(300);
        EXPECT_TRUE(game.fatalErrors.empty());
        size_t most = 0;
        // most is the largest record count of any one display; a count above 100 fails.
        for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
    }
}

// Each scene of the way takes the player in from the scene before it; 801 and 805 (from the
// runes) arrive with the flash, 805 from the flow comes back without it.
TEST(OtherWorld, EachSceneTakesThePlayerInFromTheOneBefore) {
    const struct {
        int32_t scene, from, x, y, facing;
        bool flash;
    } arrivals[] = {
        {801, 500, 368, 441, 3, true},  {803, 802, 570, 353, 4, false},
        {804, 803, 591, 428, 4, false}, {805, 804, 309, 287, 10, true},
        {805, 806, 387, 322, 4, false}, {806, 805, 154, 419, 1, false},
    };
    OtherWorldGame game;
    for (const auto& a : arrivals) {
        SCOPED_TRACE(testing::Message() << a.scene << " from " << a.from);
        // Each row enters scene 1 and zeroes flashInStep first, so the flash check sees only what
        // the arrival itself starts.
        game.EnterScene(1, {});
        flashInStep = 0;
        game.EnterScene(a.scene, {}, a.from);
        // Positions may be up to 6 off; 805 is entered from both 804 and 806, and only the arrival
        // from 804 flashes.
        EXPECT_NEAR(playerActor.x, a.x, 6);
        EXPECT_NEAR(playerActor.y, a.y, 6);
        EXPECT_EQ(playerActor.facing, a.facing);
        EXPECT_EQ(flashInStep != 0, a.flash);
    }
    // 802: in at (615, 283), then on to (541, 300), facing 6 at the end.
    game.EnterScene(802, {}, 801);
    EXPECT_NEAR(playerActor.x, 615, 6);
    EXPECT_NEAR(playerActor.y, 283, 6);
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 400, "the walk in");
    EXPECT_NEAR(playerActor.x, 541, 2);
    EXPECT_NEAR(playerActor.y, 300, 2);
    EXPECT_EQ(playerActor.facing, 6);
}

// Each scene's walk area: eye, row-480 point, row-240 point, figure height, and path points.
TEST(OtherWorld, EachSceneSetsItsWalkArea) {
    const struct {
        int32_t scene, from;
        float area[7];
        std::vector<uint16_t> points;
    } rows[] = {
        {801, 500, {1499.53f, 13.74f, 1416.66f, -34.07f, 1416.15f, 12.832f, 24.0f}, {}},
        {802,
         801,
         {1670.77f, 25.544f, 1493.54f, -85.57f, 1488.66f, 16.866f, 24.0f},
         {545, 300, 490, 310, 105, 335}},
        {803, 802, {1892.82f, 22.205f, 1716.63f, 65.293f, 1715.64f, 20.136f, 24.0f}, {}},
        {804, 803, {2738.71f, 58.26f, 2542.14f, -61.37f, 2532.45f, 38.137f, 24.0f}, {323, 320}},
        {805, 804, {4881.14f, 145.352f, 4304.53f, -218.95f, 4270.78f, 75.329f, 40.0f}, {}},
        {806, 805, {5014.63f, 120.001f, 4013.94f, -249.277f, 3997.43f, 66.725f, 40.0f}, {232, 368}},
    };
    OtherWorldGame game;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        // Scene 1 is entered before each row, so each walk area is set by a fresh entry from the
        // given scene.
        game.EnterScene(1, {});
        game.EnterScene(r.scene, {}, r.from);
        ExpectWalkArea(r.area, r.points);
    }
}

// The ways on: each click walks to its point (facing kept) and the arrival leads on.
TEST(OtherWorld, EachWayOnWalksToItsPointAndLeadsOn) {
    const struct {
        int32_t scene, from, hotspot, x, y, next;
    } ways[] = {
        {801, 500, 1, 305, 263, 802},
        {802, 801, 1, 27, 280, 803},
        {803, 802, 1, 260, 252, 804},
        {805, 804, 1, 387, 322, 806},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.scene);
        OtherWorldGame game;
        game.EnterScene(w.scene, {}, w.from);
        arrivalRemarkTime = 0;
        game.RunUntilIdle();
        game.ClickHotspot(w.hotspot);
        game.RunFrames(1);
        // One frame after the click, walkAction is 1 and the destination is the way on's point
        // with destFacing -1, so the facing is kept.
        EXPECT_EQ(walkAction, 1);
        EXPECT_EQ(playerActor.destX, w.x);
        EXPECT_EQ(playerActor.destY, w.y);
        EXPECT_EQ(playerActor.destFacing, -1);
        // The arrival at the end of the walk must change the scene to the next one of the way.
        game.RunUntil([&] { return currentScene != w.scene; }, 600, "the way on");
        EXPECT_EQ(currentScene, w.next);
    }
}

// Each scene's hotspots: the ways on (the arrow up, or a named place) walk with the facing
// kept; a remark at once; the muted zones give neither label nor action.
TEST(OtherWorld, EachScenesHotspots) {
    const struct {
        int32_t scene, from, standX, standY;
        HotspotRow row;
    } rows[] = {
        {801, 500, 368, 441, {1, "", &cursorArrowUp, 305, 263, -1, 1}},
        {801, 500, 368, 441, {2, "", nullptr, 0, 0}},
        {801, 500, 368, 441, {3, "", nullptr, 0, 0}},
        {802, 801, 490, 310, {1, "", &cursorArrowUp, 27, 280, -1, 1}},
        {802, 801, 490, 310, {3, "", nullptr, 0, 0}},
        {803, 802, 570, 353, {1, "", &cursorArrowUp, 260, 252, -1, 1}},
        {803, 802, 570, 353, {2, "ABYSS", nullptr, 0, 0, -1, 0, 2}},
        {803, 802, 570, 353, {3, "", nullptr, 0, 0}},
        {804, 803, 591, 428, {1, "", &cursorArrowUp, 252, 291, -1, 1}},
        {804, 803, 591, 428, {3, "", nullptr, 0, 0}},
        {804, 803, 591, 428, {4, "", nullptr, 0, 0}},
        {804, 803, 591, 428, {5, "RUNES", nullptr, 0, 0, -1, 0, 5}},
        {805, 806, 309, 287, {1, "PORTAL", nullptr, 387, 322, -1, 1}},
        {805, 806, 309, 287, {3, "ELEVATOR", nullptr, 0, 0}},
        {805, 806, 309, 287, {4, "", nullptr, 0, 0}},
        {805, 806, 309, 287, {5, "RUNES", nullptr, 0, 0, -1, 0, 5}},
        {806, 805, 154, 419, {1, "FLOW", nullptr, 278, 329, -1, 1}},
        {806, 805, 154, 419, {3, "", nullptr, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        OtherWorldGame game;
        game.EnterScene(r.scene, {}, r.from);
        arrivalRemarkTime = 0;
        flowStep = 0;
        game.RunUntilIdle();
        CheckHotspotRow(game, r.row, r.standX, r.standY);
    }
}

// Each scene's loop starts at full volume and centred (802 turns 801's aside, and 805 and 806
// have none); 803 and 804 stop their own on leaving. The stones lie in front: 802's at 481,
// 804's at 317 over the runes at 0.
TEST(OtherWorld, EachScenesLoopAndStillSprites) {
    for (const int32_t scene : {801, 803, 804}) {
        SCOPED_TRACE(scene);
        OtherWorldGame game;
        // 801 is entered from 500 and the others from the scene before; the scene's loop must be
        // started exactly once, with loop 1, volume 0 and pan 0.
        game.EnterScene(scene, {}, scene == 801 ? 500 : scene - 1);
        const auto calls = game.SoundsOf(Sound(scene, 1), 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].loop, 1);
        EXPECT_EQ(calls[0].volume, 0);
        EXPECT_EQ(calls[0].pan, 0);
        // 801's own leave is not checked here, since entering 802 turns its loop aside, as the
        // path test shows.
        if (scene == 801) continue;
        const int left = game.frame;
        // Leaving for the next scene must make one call with loop 2 on the scene's loop.
        nextScene = scene + 1;
        game.RunFrames(2);
        const auto stops = game.SoundsOf(Sound(scene, 1), left);
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].loop, 2);
    }
    for (const int32_t scene : {805, 806}) {
        OtherWorldGame game;
        game.EnterScene(scene, {}, scene == 805 ? 804 : 805);
        for (const RecordedSound& s : game.sounds)
            EXPECT_FALSE(s.loop == 1 && (s.sound >> 22) >= 800) << scene << " starts no loop";
    }
    const struct {
        int32_t scene, from, index, frame, depth;
    } rows[] = {{802, 801, 50, 1, 481},
                {802, 801, 50, 2, 481},
                {804, 803, 50, 1, 317},
                {804, 803, 1, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.scene << ".7." << r.index << " frame " << r.frame);
        OtherWorldGame game;
        game.EnterScene(r.scene, {}, r.from);
        game.RunFrames(1);
        int found = 0;
        // Among the scene's draws of that index one frame after entry, exactly one must have the
        // given frame, at the given depth.
        for (const DLREC& d : game.Sprites(Sprite(r.scene, r.index)))
            if (d.fr == r.frame) {
                found++;
                EXPECT_EQ(d.Z, r.depth);
            }
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
