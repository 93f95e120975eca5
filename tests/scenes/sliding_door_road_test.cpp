// The roads' way through a colony sliding door: the book room's door to the plaza (322), the
// hero standing away from it by RITA's door.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_routines.h"
#include "tests/scenes/colony_env.h"
#include "tools/play/colony_return_road.h"

namespace {

constexpr int32_t frameUnits = 33 * 65536 / 1000;

// A door left open by someone who came by it again as it was about to shut (the HACKER leaving
// the book room with the halves) waits longer than a second to shut, open and still all the
// while. However late it begins to shut, the road takes it as a door that shuts, not one held
// open: the click never comes in as it begins to shut (which would walk the hero up to it and
// leave him there), and the hero goes through into the plaza.
TEST(SlidingDoorRoad, ThroughADoorLeftOpenThatShutsLate) {
    for (int frames = 40; frames <= 56; frames += 2) {
        SCOPED_TRACE("shuts after " + std::to_string(frames) + " frames");
        ColonyGame game({315, 322, 324});
        game.EnterScene(322, {}, 324);
        ASSERT_EQ(plazaDoorFrame, doorShut);
        plazaDoorFrame = doorOpen;
        plazaDoorMotion = -1;
        plazaDoorTime = GameTimeAdd(gameClock, frames * frameUnits);
        ASSERT_TRUE(
            colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion, 315))
            << game.failure;
        EXPECT_EQ(currentScene, 315);
    }
}

}  // namespace
