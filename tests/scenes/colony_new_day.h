// The colony's first day played from the first arrival, as the escape arrives there, to the
// RIPPER gone to bed; and on through the night to the doctor's talk over on the new day in the
// church area, where the second day's roads start. The records are cleared at the end.
#pragma once
#include <gtest/gtest.h>

#include "scenes/colony/colony_characters_words.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/colony_road.h"

inline void ToTheRipperGoneToBed(SceneHarness& game) {
    game.EnterScene(301, {{"cutsceneReturnScene", 0}}, 5);
    colony_road::StepTrail trail;
    const auto none = [] {};
    ASSERT_TRUE(colony_road::TheFirstTalk(game, 5030, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheTour(game, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheInterview(game, 40, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheNightWalk(game, trail, none)) << game.failure;
    ASSERT_TRUE(colony_road::TheChamberDoor(game, trail, none)) << game.failure;
    ASSERT_EQ(ripperState, 0) << "gone to bed";
    game.ClearRecords();
}

inline void ToTheNewDay(SceneHarness& game) {
    ToTheRipperGoneToBed(game);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto none = [] {};
    ASSERT_TRUE(colony_first_pass::TheToiletAndTheFirstMass(game, none)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheBeatingAndTheNewDay(game, none)) << game.failure;
    ASSERT_EQ(currentScene, 314);
    game.ClearRecords();
}
