// The laboratories and the laser-fight corridor played through, going on from the medical
// room with what the first rooms give (and the blue and cyan rings): the lens out of the
// analyzer, the power failure, the corridor and the ring-lock room crossed between volleys,
// the green ring, the lock lit, opened up and tried, the red ring thrown, and the lock
// opened under fire to the demo's end.
#include <gtest/gtest.h>

#include "runtime/screen_effects.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/wake_room_words.h"
#include "state/save_request.h"
#include "tests/scenes/chapter_stages.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/lab_test_support.h"

namespace {

TEST(LabWalkthrough, FromTheMedicalRoomToTheDemosEnd) {
    FirstChapterGame game(true, {104, 105, 106, 107, 108, 109});
    for (int32_t item : {itemNecklace, itemScrewdriver, itemACard, itemCardFromHall, itemGun,
                         itemBlade, itemBlueRing, itemCyanRing})
        AddInventoryItem(item);
    necklaceState = 1;
    game.EnterScene(104, {}, 102);
    RunRecords run{game};
    int32_t opened = 0;
    PlayToTheOpenedLock(game, run, opened);
    game.RunUntil([] { return demoPartOver != 0; }, 300, "the demo's end");
    game.RunFrames(2);
    EXPECT_EQ(currentLine, 0x10030C);
    EXPECT_TRUE(game.Said(LineKeyOf(109, 21)));
    game.RunUntil([] { return gameOverLine != 0; }, 400, "the drone's line");
    EXPECT_EQ(gameOverLine, ringDroneDeathLine);
    ExpectTheDronesLineDue(opened);
    EXPECT_TRUE(game.cutscenes.empty());
    run.Keep();
    EXPECT_EQ(run.Checkpoints(), (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(run.errors.empty());
    EXPECT_LE(run.mostRecords, 100u);
}

}  // namespace
