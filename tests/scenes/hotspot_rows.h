// A room's hotspots met as a player meets them, row by row: the label (or the exit cursor)
// while the cursor is over the zone, and what a click starts there: the walk with its end
// and final facing, the action left waiting for the arrival, the line said at once. Beside
// them, where the hero was placed on entering (a room's entrances row by row), and the room's
// ambient sounds.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "runtime/walk_area.h"
#include "tests/support/scene_harness/scene_harness.h"

struct HotspotRow {
    int zone;
    const char* label;      // "" none
    const int32_t* cursor;  // the exit cursor's word; nullptr: the plain pointer
    int32_t x = 0, y = 0;   // the walk a click starts (0: none; -1: as on the floor)
    int32_t facing = -1;    // its final facing
    int32_t action = 0;     // walkAction after the click
    int32_t line = 0;       // line n of the scene said at once (0: none)
};

// The hero stands idle at (standX, standY) with nothing pending; the zone is hovered, then
// clicked at the point the generated layout gives it.
inline void CheckHotspotRow(SceneHarness& game, const HotspotRow& r, int32_t standX,
                            int32_t standY) {
    SCOPED_TRACE("zone " + std::to_string(r.zone));
    PlacePlayer(standX, standY, 0);
    playerActor.destX = playerActor.destY = 0;
    walkAction = 0;
    currentLine = 0;
    game.RunFrames(1);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(currentScene, zoneMapIndex, r.zone, &x, &y));
    sentenceText.clear();
    cursorShape = 0;  // a cursor left from the same zone a moment ago stays otherwise
    game.Hover(x, y);
    EXPECT_EQ(sentenceText, r.label);
    EXPECT_EQ(cursorShape, r.cursor != nullptr ? *r.cursor : 0);
    game.ClickAt(x, y);
    EXPECT_EQ(walkAction, r.action);
    if (r.x >= 0) {
        EXPECT_EQ(playerActor.destX, r.x);
        EXPECT_EQ(playerActor.destY, r.y);
    }
    if (r.x > 0) {
        EXPECT_EQ(playerActor.destFacing, r.facing);
    }
    EXPECT_EQ(currentLine, r.line == 0 ? 0 : (currentScene << 22) + r.line);
}

// A muted zone: the room clears its id, so hovering it shows no label and a click there starts
// no action; (*x, *y) is the point clicked, for what a click on nothing does there.
inline void CheckMutedZone(SceneHarness& game, int zone, int32_t standX, int32_t standY, int* x,
                           int* y) {
    SCOPED_TRACE("zone " + std::to_string(zone));
    PlacePlayer(standX, standY, 0);
    playerActor.destX = playerActor.destY = 0;
    walkAction = 0;
    game.RunFrames(1);
    ASSERT_TRUE(game.LayoutPoint(currentScene, zoneMapIndex, zone, x, y));
    sentenceText.clear();
    game.Hover(*x, *y);
    EXPECT_EQ(sentenceText, "");
    EXPECT_NE(cursorHotspot, zone);
    game.ClickAt(*x, *y);
    EXPECT_EQ(walkAction, 0);
}

// The hero was placed at (x, y) facing `facing` and takes his step in from there.
inline void ExpectSteppedIn(int32_t x, int32_t y, int32_t facing) {
    const ActorRecord& p = playerActor;
    EXPECT_EQ(p.stepMark, -1) << "a step in";
    const ScreenPoint from = ProjectWalkPoint(p.startDepth, p.startSide, p.segmentRefX);
    EXPECT_NEAR(from.x, static_cast<float>(x), 0.5f);
    EXPECT_NEAR(from.y, static_cast<float>(y), 0.5f);
    EXPECT_EQ(p.facing, facing);
}

// The hero stands at (x, y) facing `facing`, placed without a step in.
inline void ExpectPlaced(int32_t x, int32_t y, int32_t facing) {
    EXPECT_NE(playerActor.stepMark, -1) << "no step in";
    EXPECT_EQ(playerActor.x, static_cast<float>(x));
    EXPECT_EQ(playerActor.y, static_cast<float>(y));
    EXPECT_EQ(playerActor.facing, facing);
}

// An entrance of a room: entered from scene `from` by entrance `entry`, the hero at (x, y)
// facing `facing`, stepping in or placed, and the frame the room's door is then at.
struct EntranceRow {
    int32_t from, entry;
    int32_t x, y, facing;
    bool steps = true;       // false: placed without a step in
    int32_t doorFrame = -1;  // -1: not checked
};

// Enters `scene` by each row in a new game from `newGame` with `words` set, and checks where
// the hero was placed; `doorFrame` is the door's word the rows give (nullptr: none), and
// `also` the checks every entrance of the room shares.
template <class NewGame, class Also>
void CheckEntrances(NewGame newGame, int32_t scene,
                    const std::vector<std::pair<std::string, int32_t>>& words,
                    std::span<const EntranceRow> rows, const int32_t* doorFrame, Also also) {
    for (const EntranceRow& r : rows) {
        SCOPED_TRACE("from " + std::to_string(r.from) + " by entrance " + std::to_string(r.entry));
        auto game = newGame();
        entryPoint = r.entry;
        game.EnterScene(scene, words, r.from);
        if (r.steps)
            ExpectSteppedIn(r.x, r.y, r.facing);
        else
            ExpectPlaced(r.x, r.y, r.facing);
        if (doorFrame != nullptr && r.doorFrame >= 0) {
            EXPECT_EQ(*doorFrame, r.doorFrame);
        }
        also();
    }
}

// An ambient group of a room: when its deadline passes one of its `count` sounds from `first`
// plays at `volume` and `pan`, and the next deadline lies `base` plus a part drawn from the
// clock, 0 to `spread`, ahead. Run for 40 passes, so that every sound and both ends of the
// drawn part are met (`passes` for a group of many). A group panned by a draw plays at `pan`
// or `otherPan`.
struct AmbientGroup {
    int32_t* deadline;
    ResourceNumber first;
    int32_t count;
    int32_t volume, pan;
    int32_t base, spread;
    int32_t otherPan = INT32_MIN;  // a second pan drawn beside the first (INT32_MIN: none)
    int passes = 40;               // more for a group of many sounds
};
inline void CheckAmbientGroup(SceneHarness& game, const AmbientGroup& g) {
    std::vector<int> heard(static_cast<size_t>(g.count), 0);
    int pannedOther = 0;
    int32_t nearest = INT32_MAX, farthest = INT32_MIN;
    for (int run = 0; run < g.passes; run++) {
        *g.deadline = GameTimeAdd(gameClock, -1);
        game.ClearRecords();
        game.RunFrames(1);
        int played = 0;
        for (const RecordedSound& s : game.sounds) {
            const int64_t k = int64_t{s.sound} - g.first;
            if (k < -1 || k > g.count) continue;  // another group's or the room's
            played++;
            ASSERT_GE(k, 0) << "a sound before the group's first";
            ASSERT_LT(k, g.count) << "a sound past the group's last";
            heard[static_cast<size_t>(k)]++;
            EXPECT_EQ(s.volume, g.volume);
            if (g.otherPan != INT32_MIN && s.pan == g.otherPan)
                pannedOther++;
            else
                EXPECT_EQ(s.pan, g.pan);
        }
        EXPECT_EQ(played, 1) << "run " << run;
        // The clock may move on a little within the frame after the deadline was set.
        const int32_t ahead = GameTimeDiff(*g.deadline, gameClock);
        nearest = std::min(nearest, ahead);
        farthest = std::max(farthest, ahead);
    }
    for (int32_t k = 0; k < g.count; k++) EXPECT_GT(heard[static_cast<size_t>(k)], 0) << k;
    if (g.otherPan != INT32_MIN) {
        EXPECT_GT(pannedOther, 0) << "the second pan";
        EXPECT_LT(pannedOther, g.passes) << "the first pan";
    }
    EXPECT_GE(nearest, g.base - 400);
    EXPECT_LT(nearest, g.base + g.spread / 4);
    EXPECT_LE(farthest, g.base + g.spread);
    EXPECT_GT(farthest, g.base + g.spread * 3 / 4);
}
