// A scene that ran for a while: never more than the display list's 100 records in a frame and
// no fatal error. The records are cleared for the next run.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/scene_harness/scene_harness.h"

inline void ExpectQuietRun(SceneHarness& game, const std::string& what) {
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u) << what;
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << what << ": " << e.text;
    game.ClearRecords();
}
