// The hero's first way through the colony's cavern and plazas by the player's clicks: from the
// first arrival in the cavern hub through the tunnel door to the fountain plaza (the first
// colony set-up), into the toilet and back, on to the orange plaza and the church area, then
// past the altar and the church entrance back down to the hub.
#include <gtest/gtest.h>

#include "items/inventory_objects_words.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/toilet_words.h"
#include "scenes/colony/tunnel_door_words.h"
#include "state/save_request.h"
#include "tests/scenes/colony_env.h"

namespace {

struct Walk : ColonyGame {
    Walk() : ColonyGame({301, 302, 311, 312, 313, 314, 315, 316, 321, 322, 323}) {}
    void ArriveIn(int32_t scene, int limit = 900) {
        RunUntil([scene] { return currentScene == scene; }, limit, "the next scene");
    }
    // A door clicked shut: the hero walks up to it, it opens, then its arrow is clicked.
    void ThroughDoor(int hotspot, int32_t* frame, int32_t scene) {
        ClickWhenIdle(hotspot);
        RunUntil([frame] { return *frame == 16; }, 900, "the door open");
        RunFrames(1);
        ClickHotspot(hotspot);
        ArriveIn(scene);
    }
};

TEST(ColonyPlazasWalk, FromTheFirstArrivalThroughThePlazasByClicks) {
    Walk game;
    game.EnterScene(301, {{"cutsceneReturnScene", 0}}, 5);
    ASSERT_EQ(inventoryCount, 4);
    // The RIPPER's first walk and talk (played in RipperWalkthrough) left out: the hero goes alone.
    ripperState = 0;
    scriptedWalk = 0;
    game.RunUntil([] { return firstArrivalFrame == 0; }, 600, "the arrival's end");

    game.ClickWhenIdle(4);  // 301 -> 321
    game.ArriveIn(321);
    EXPECT_NEAR(playerActor.x, 337, 20);

    game.ClickWhenIdle(1);  // the shut door: he walks up, it opens, he goes on
    game.ArriveIn(315);
    EXPECT_EQ(colonySetUpDone, 1);
    EXPECT_EQ(rosaCharacter.scene, 315);

    game.ThroughDoor(3, &plazaToiletDoorFrame, 323);  // the toilet
    game.ThroughDoor(2, &toiletExitDoorFrame, 315);   // and back
    EXPECT_NEAR(playerActor.x, 238, 20);

    game.ClickWhenIdle(7);  // right, to the orange plaza
    game.ArriveIn(316);
    game.ClickWhenIdle(1);  // on to the church area
    game.ArriveIn(314);
    EXPECT_NEAR(playerActor.x, 18, 20);
    EXPECT_NEAR(playerActor.y, 298, 20);

    game.ClickWhenIdle(2);  // right, to the altar
    game.ArriveIn(313);
    game.RunUntilIdle();
    EXPECT_NEAR(playerActor.x, 302, 6);  // stepped in from the church area
    EXPECT_NEAR(playerActor.y, 334, 6);

    game.ClickWhenIdle(4);  // down to the church entrance
    game.ArriveIn(311);
    game.RunUntilIdle();
    EXPECT_NEAR(playerActor.x, 483, 6);  // in from the altar's side
    EXPECT_NEAR(playerActor.y, 421, 6);

    game.ClickWhenIdle(4);  // left, past the church's door, down to the hub
    game.ArriveIn(301);
    EXPECT_EQ(playerActor.x, 21);
    EXPECT_EQ(playerActor.y, 330);
    EXPECT_EQ(demoPartOver, 0);  // the doorway was passed by, not entered
    game.RunFrames(2);
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

}  // namespace
