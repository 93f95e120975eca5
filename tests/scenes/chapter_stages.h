// Stages of the first chapter played through, shared by the walk-throughs: each plays on from
// where the one before it ends.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "items/gadget_closeups_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/music_themes.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/robot_console.h"
#include "scenes/first/robot_room_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "scenes/first/vent_objects_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/lab_test_support.h"
#include "tools/play/escape_road.h"
#include "tools/play/first_chapter_road.h"

// What a long run keeps of its frames between stages: the most records a frame held, the saves
// and the fatal errors.
struct RunRecords {
    FirstChapterGame& game;
    size_t mostRecords = 0;
    std::vector<RecordedSaveLoad> saves;
    std::vector<RecordedError> errors;
    std::vector<int32_t> films;
    void Keep() {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        saves.insert(saves.end(), game.saveLoads.begin(), game.saveLoads.end());
        for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
        errors.insert(errors.end(), game.fatalErrors.begin(), game.fatalErrors.end());
        game.ClearRecords();
    }
    std::vector<int32_t> Checkpoints() const {
        std::vector<int32_t> numbers;
        for (const RecordedSaveLoad& s : saves) numbers.push_back(s.memorySnapshot);
        return numbers;
    }
};

// The road's stages (tools/play/first_chapter_road.h), the run's records kept at each milestone.
inline void PlayIntoTheMedicalRoom(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::IntoTheMedicalRoom(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void AfterAVolley(FirstChapterGame& game) {
    first_road::AfterAVolley(game);
}

inline void TryRings(FirstChapterGame& game, const int32_t colours[3], int32_t* placed = nullptr) {
    first_road::TryRings(game, colours, placed);
}

// The drone's line, due 10 s after the lock opened at `opened`, comes in the first frames
// past that time.
inline void ExpectTheDronesLineDue(int32_t opened) {
    constexpr int32_t frameUnits = 2200;  // a 33 ms frame of the clock, and a little more
    EXPECT_GE(GameTimeDiff(gameClock, opened), 0xA0000);
    EXPECT_LT(GameTimeDiff(gameClock, opened), 0xA0000 + 2 * frameUnits);
}

inline void PlayToTheOpenedLock(FirstChapterGame& game, RunRecords& run, int32_t& opened) {
    if (!first_road::ToTheOpenedLock(
            game, [&] { run.Keep(); }, opened))
        FAIL() << game.failure;
}

inline void FetchTheTwoRings(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::FetchTheTwoRings(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void PlayToTheSolvedPuzzle(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::ToTheSolvedPuzzle(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

// The escape's stages (tools/play/escape_road.h), the run's records kept at each milestone.
inline void EscapeIntoTheVents(FirstChapterGame& game, RunRecords& run) {
    if (!escape_road::EscapeIntoTheVents(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void ThroughTheVentsTo103(FirstChapterGame& game, RunRecords& run) {
    if (!escape_road::ThroughTheVentsTo103(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void TheNecklaceOff(FirstChapterGame& game, RunRecords& run) {
    if (!escape_road::TheNecklaceOff(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void TheRobotAtItsStation(FirstChapterGame& game, RunRecords& run) {
    if (!escape_road::TheRobotAtItsStation(game, [&] { run.Keep(); })) FAIL() << game.failure;
    EXPECT_STREQ(memorizerTexts.dataNameList[9], "ROUTE 102");
    EXPECT_STREQ(memorizerTexts.dataNameList[10], "ROUTE 103");
}

inline void IntoTheContainer(FirstChapterGame& game, RunRecords& run) {
    if (!escape_road::IntoTheContainer(game, [&] { run.Keep(); })) FAIL() << game.failure;
}
