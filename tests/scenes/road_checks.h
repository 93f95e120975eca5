// What the roads' walk-throughs check besides their milestones: the texts shown on the way,
// and a stretch of a road recorded as the demo maker records a part and played back from the
// list (the game saved where it stands, a demo recorded from the load of that save while the
// road plays on, the demo played back off a list of its own until the road's stop).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/demo.h"
#include "engine/fatal_error.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"

// No fatal error recorded, and at most 100 display records in any frame.
inline void ExpectAHealthyRun(const SceneHarness& game) {
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

// Some frame since `from` drew `text`.
inline bool ShownSince(const SceneHarness& game, int from, const std::string& text) {
    for (const RecordedDisplay& d : game.displays)
        if (d.frame >= from)
            for (const std::string& t : d.texts)
                if (t.find(text) != std::string::npos) return true;
    return false;
}

// Saves into `slot` (a slot no file of the set has) once the hero stands idle; records from the
// load of that save, which lands in `scene`, while `play` plays (the last event about 3 s after
// it, then F6); plays the demo back off a list of its own (the set's is a link into the shared
// data) from another `Random` state until `stop` holds: before the file runs out, with no fatal
// error.
inline void RecordAndPlayBack(SceneHarness& game, int32_t slot, int32_t scene,
                              const std::function<bool()>& play, const std::function<bool()>& stop,
                              const std::string& what) {
    ASSERT_GE(game.RunUntilIdle(), 0);
    ASSERT_TRUE(RecordFromTheLoadOf(game, slot, "A ROAD", scene)) << game.failure;
    const int started = game.frame;
    ASSERT_TRUE(play()) << game.failure;
    const int played = game.frame - started;
    ASSERT_TRUE(EndTheRecording(game)) << game.failure;

    PlayBackOffAListOfItsOwn(game, slot);
    ASSERT_GT(
        game.RunUntil([slot, scene] { return currentDemoNumber == slot && currentScene == scene; },
                      300, "the demo's start"),
        0);
    game.RunUntil(stop, played + 60, what + " played back");
    EXPECT_TRUE(demoRecordFile != nullptr) << what << " before the file ran out";
    EXPECT_EQ(closingAfterError, 0) << errorText;
    EXPECT_FALSE(std::filesystem::exists(game.Folder() + "/ERROR.LOG"));
}
