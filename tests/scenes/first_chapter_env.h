// The first chapter's rooms on the scene harness: a game of their own with the helpers their
// tests share (the hero put where an action waits, items held, window clicks, what was
// played and drawn).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "scenes/first/chapter.h"
#include "tests/support/scene_harness/scene_harness.h"

constexpr int32_t LineKeyOf(int32_t scene, int32_t n) {
    return (scene << 22) + n;
}

class FirstChapterGame : public SceneHarness {
public:
    explicit FirstChapterGame(bool record = true,
                              std::vector<int32_t> scenes = {101, 102, 103, 104, 151})
        : FirstChapterGame(Options(record, std::move(scenes))) {}
    explicit FirstChapterGame(const HarnessOptions& options) : SceneHarness(options) {
        // Until the harness resets them, and the start-up state gives the actors their
        // walking defaults.
        ResetActors();
        SetActorWalkingDefaults();
        ResetGameTick();
        showStatusAndIcon = 1;  // the settings file's default: the sentence line is shown
        // The cursor away from the quick corners.
        PlatPostMessage(msgMouseMove, 0, 240u << 16 | 320u);
    }
    static HarnessOptions Options(bool record, std::vector<int32_t> scenes) {
        HarnessOptions o;
        o.scenes = std::move(scenes);
        o.record = record;
        return o;
    }

    // A new game (from the main menu's scene 100) entering 101.
    void NewGame(int32_t easy = 0) {
        easyModeChoice = easy;
        EnterScene(101, {}, 100);
    }
    // The layout's point of walk zone `zone` in the current scene.
    void WalkZonePoint(int zone, int* x, int* y) {
        if (!LayoutPoint(currentScene, 1, zone, x, y))
            ADD_FAILURE() << "no walk point for zone " << zone << " of scene " << currentScene;
    }
    // Lands any item in flight as the inventory pass will: one flying back goes into the
    // inventory, one flying to the cursor becomes the held item.
    static void LandFlights() {
        if (movingItem == 0) return;
        if (itemReturning) {
            AddInventoryItem(movingItem);
        } else {
            heldItem = cursorShape = movingItem;
        }
        movingItem = itemReturning = 0;
    }
    static void EmptyHands() {
        ReturnHeldItemsNow();
        heldItem = cursorShape = movingItem = 0;
    }
    // The sounds played since `from` (a frame), as recorded.
    std::vector<RecordedSound> SoundsOf(ResourceNumber sound, int from = 0) const {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : sounds)
            if (s.sound == sound && s.frame >= from) found.push_back(s);
        return found;
    }
    bool Played(ResourceNumber sound, int from = 0) const { return !SoundsOf(sound, from).empty(); }
    // The lines said since `from`.
    std::vector<int32_t> LinesSince(int from) const {
        std::vector<int32_t> said;
        for (const RecordedValue& l : lines)
            if (l.frame >= from) said.push_back(l.value);
        return said;
    }
    bool Said(int32_t key, int from = 0) const {
        const std::vector<int32_t> said = LinesSince(from);
        return std::find(said.begin(), said.end(), key) != said.end();
    }
    // The texts drawn in the last frame.
    std::vector<std::string> TextsDrawn() const {
        std::vector<std::string> texts;
        if (displays.empty()) return texts;
        for (const std::string& t : displays.back().texts)
            if (!t.empty()) texts.push_back(t);
        return texts;
    }
    bool Drew(const std::string& text) const {
        const std::vector<std::string> texts = TextsDrawn();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    // A smoke run: the scene entered as after a load runs 300 frames with no fatal error and
    // never more than the display list's 100 records in a frame.
    void SmokeRun(int32_t scene) {
        EnterScene(scene);
        RunFrames(300);
        size_t most = 0;
        for (const RecordedDisplay& d : displays) most = std::max(most, d.records.size());
        EXPECT_LE(most, 100u);
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << e.text;
    }
    // Records of the last frame showing this sprite.
    std::vector<DLREC> SpritesDrawn(ResourceNumber sprite) const {
        std::vector<DLREC> found;
        if (displays.empty()) return found;
        for (const DLREC& r : displays.back().records)
            if (r.no == sprite) found.push_back(r);
        return found;
    }
};

// The sound was played exactly once (since frame `from`), at this volume and pan.
inline void ExpectPlayedOnce(const SceneHarness& game, ResourceNumber sound, int32_t volume,
                             int32_t pan, int from = 0) {
    std::vector<RecordedSound> played;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == sound && s.frame >= from) played.push_back(s);
    ASSERT_EQ(played.size(), 1u) << "sound " << sound;
    EXPECT_EQ(played[0].volume, volume);
    EXPECT_EQ(played[0].pan, pan);
}

// Arrival actions that leave the room: each ends the walk and asks for its next scene.
struct WayOut {
    int32_t action, next;
};

inline void ExpectWaysOut(SceneHarness& game, std::initializer_list<WayOut> ways) {
    for (const WayOut& w : ways) {
        SCOPED_TRACE(w.action);
        nextScene = currentScene;
        game.Arrive(w.action);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(nextScene, w.next);
    }
    nextScene = currentScene;
}

// An arrival action of `scene`: the hero arrives facing `facing`; the action is used up, says its
// line and plays its sound (0: none) once at volume 0 with its pan.
struct ArrivalRow {
    int32_t action, line;
    ResourceNumber sound;
    int32_t pan;
};

inline void CheckArrivals(FirstChapterGame& game, int32_t scene, int32_t facing,
                          std::initializer_list<ArrivalRow> rows) {
    for (const ArrivalRow& r : rows) {
        SCOPED_TRACE(r.action);
        game.ClearRecords();
        currentLine = 0;
        game.Arrive(r.action, facing);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(currentLine, LineKeyOf(scene, r.line));
        if (r.sound != 0) ExpectPlayedOnce(game, r.sound, 0, r.pan);
    }
}

// A sprite a room draws in the last frame: scene.7.index at `frame`, at depth `depth`.
struct DrawnRow {
    int32_t scene, index, frame, depth;
};

inline void ExpectDrawn(const SceneHarness& game, std::initializer_list<DrawnRow> rows) {
    for (const DrawnRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.scene << ".7." << r.index << " frame " << r.frame);
        bool found = false;
        for (const DLREC& d : game.Sprites(MakeResourceNumber(r.scene, rtSprite, r.index))) {
            if (d.fr != r.frame) continue;
            found = true;
            EXPECT_EQ(d.Z, r.depth);
        }
        EXPECT_TRUE(found) << "not drawn";
    }
}

// An arrival that plays a gesture of the hero: gesture `gesture` (1-5) in facing `facing`,
// held `hold` game-clock units at its turning point.
struct GestureArrival {
    int32_t action, gesture, facing, hold;
};

// The hero arrives where the action waits facing elsewhere; he turns and plays the gesture.
// Returns at the frame of its turning point.
inline void ArriveForGesture(SceneHarness& game, const GestureArrival& r) {
    SCOPED_TRACE(testing::Message() << "action " << r.action);
    int32_t* const step = r.gesture == 1   ? &gesture1Step
                          : r.gesture == 2 ? &gesture2Step
                          : r.gesture == 5 ? &gesture5Step
                                           : &gesture34Step;
    const int32_t* const time = r.gesture == 1   ? &gesture1Time
                                : r.gesture == 2 ? &gesture2Time
                                : r.gesture == 5 ? &gesture5Time
                                                 : &gesture34Time;
    *step = 0;  // an ended gesture leaves its step at -1
    game.Arrive(r.action, r.facing == 1 ? 2 : 1);
    game.RunUntil([step] { return *step == -1; }, 300, "the gesture's turning point");
    EXPECT_EQ(playerActor.facing, r.facing);
    // The clock moves on a little within the frame.
    EXPECT_NEAR(GameTimeDiff(*time, gameClock), r.hold, 0x200) << "the hold";
}
