// The ship's last road played through the game's own input path (run C): from the scan that
// raised the crew's alarm to film 22, each milestone in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/demo.h"
#include "engine/fatal_error.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "state/save_request.h"
#include "tests/scenes/ship_env.h"
#include "tests/support/scene_harness/conversation_driver.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tools/play/ship_road.h"
#include "tools/play/ship_road_c.h"

namespace {

class ShipRoadC : public ShipHarness {
public:
    ShipRoadC()
        : ShipHarness({.scenes = {501, 502, 503, 504, 505, 506, 507, 509, 511, 512, 513, 514, 515,
                                  516, 801}}) {}
};

// Where the second run ends: the scan in 514 on the way to the vitrifax room in phase 4, the trap
// set in the container (the full tank behind the crates, its valve open, the implant beside it,
// the lid shut by the comm.link), both heroes with a communicator, BLOOM with the maintenance
// key and a wire cutter from the storage.
void BeforeTheScan(SceneHarness& game) {
    gameSeconds = 1000;
    AddInventoryItem(itemBiocontainer9);
    AddInventoryItem(itemCommunicator160);
    for (const int32_t item :
         {itemStdCard, itemMemorizer, itemCommunicator161, itemMaintenanceKey165, itemCutter158})
        AddEverOwnedItem(item);
    game.EnterScene(514,
                    {{"shipPhase", 4},
                     {"gasTankPlace", 2},
                     {"valveOpen", 1},
                     {"containerLidFrame", 0},
                     {"implantPlace", 2},
                     {"elevatorLevel", 509},
                     {"cabinLevel", 1}},
                    509);
}

// WALKER at the scanner.
void TheScan(SceneHarness& game) {
    game.ClickWhenIdle(2);
    game.RunUntil([] { return shipPhase == 5; }, 600, "the scan");
}

void AtTheScan(SceneHarness& game) {
    BeforeTheScan(game);
    TheScan(game);
}

// The ship's state where a run stopped.
std::string Where() {
    std::ostringstream out;
    out << "scene " << currentScene << ", " << (activeCharacter == 0 ? "WALKER" : "BLOOM") << " at "
        << playerActor.x << "," << playerActor.y << " (zone " << static_cast<int>(playerActor.zone)
        << ", action " << walkAction << "), the partner in " << partnerActor.scene << ", phase "
        << shipPhase << ", talk " << conversation << ", inventory " << inventoryEnabled
        << ", locked " << inputLocked << ", elevator " << elevatorState << ", messages "
        << computerMessage << "/" << computerMessageQueued << ", console "
        << lifeSupportConsoleState << ", at " << gameSeconds << " s the shutdown "
        << gravShutdownDeadline << " and the crew " << shipDeathDeadline;
    return out.str();
}

// Ship C from the scan with `talk`: every milestone in its order, films 27, 20 and 22, 801
// reached, no fatal error and no frame with more than the display list's 100 records.
void PlaysToFilm22(SceneHarness& game, const ship_c::Talk& talk) {
    std::vector<std::string> reached;
    std::vector<int32_t> films;
    size_t mostRecords = 0;
    const ship_c::Milestone keep = [&](const char* name) {
        reached.push_back(name);
        for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
        game.ClearRecords();
    };
    AtTheScan(game);
    ASSERT_EQ(shipPhase, 5);
    const bool ended = ship_c::FromTheScanToFilm22(game, talk, keep);
    EXPECT_TRUE(ended) << game.failure << "; " << Where();
    EXPECT_EQ(
        reached,
        (std::vector<std::string>{
            "the landing's first pass", "the hunt", "film 27 into 511", "BLOOM out of the booth",
            "the cabin called to level C", "BLOOM in the cargo bay", "the SEC.CARD",
            "BLOOM in the life-support room", "both life-sign wires cut",
            "the running shutdown aborted", "the shutdown programmed and authorised",
            "BLOOM back on level C", "the pod-9 request", "the pod-9 request accepted (phase 6)",
            "the vitrifax", "0x82 and film 20 (phase 10)", "506's 3400", "film 22 into 801"}));
    EXPECT_EQ(films, (std::vector<int32_t>{27, 20, 22}));
    EXPECT_EQ(currentScene, 801);
    EXPECT_LE(mostRecords, 100u);
}

TEST(ShipWalkthroughC, FromTheScanToFilm22) {
    ShipRoadC game;
    ConversationDriver driver(game);
    PlaysToFilm22(game, DriverShipTalk(driver));
}

// As the ship's demo part plays it: the talks through the game's window alone, from two Random
// states.
TEST(ShipWalkthroughC, AsTheDemoMakerPlaysIt) {
    for (uint16_t seed : {uint16_t{4}, uint16_t{40503}}) {
        SCOPED_TRACE("Random from " + std::to_string(seed));
        SceneHarness game(AsTheDemoMaker(seed));
        GameTalk talk(game);
        PlaysToFilm22(game, ship_c::GameInputTalk(game, talk));
    }
}

// The scenes entered since the records were last cleared, in order.
std::vector<int32_t> ScenesEntered(const SceneHarness& game) {
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges) order.push_back(c.to);
    return order;
}

// Recorded as the demo maker records a part, from the load of a save made in 514 before the
// scan, and played back off a list round twice, each round from another `Random` state (moved
// on by the test from the draws the game starts a demo with, its recording's): the
// same scenes in the same order, 801 after film 22 before the demo's file runs out, with no
// fatal error.
TEST(ShipWalkthroughC, RecordedFromTheScanPlaysBackToFilm22) {
    constexpr int32_t slot = 43;  // no file of the set has it
    SceneHarness game(AsTheDemoMaker(4));
    BeforeTheScan(game);
    ASSERT_GE(game.RunUntilIdle(), 0);
    ASSERT_TRUE(RecordFromTheLoadOf(game, slot, "THE SCAN", 514));
    game.ClearRecords();
    const uint16_t recordedFrom = randomState;
    const int32_t recordedShift = randomShift;
    const int started = game.frame;
    GameTalk road(game);
    const ship_c::Talk talk = ship_c::GameInputTalk(game, road);
    const ship_c::Milestone none = [](const char*) {};
    TheScan(game);
    const bool ended = ship_c::FromTheScanToFilm22(game, talk, none);
    ASSERT_TRUE(ended) << game.failure << "; " << Where();
    const int played = game.frame - started;
    const std::vector<int32_t> recorded = ScenesEntered(game);
    ASSERT_TRUE(EndTheRecording(game));

    // Played back round twice, each round from another Random state.
    PlayBackOffAListOfItsOwn(game, slot);
    std::vector<std::pair<uint16_t, int32_t>> startedFrom = {{recordedFrom, recordedShift}};
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_GT(game.RunUntil(
                      [] {
                          return currentDemoNumber == slot && currentScene == 514 &&
                                 saveLoadRequest == 0 && demoRecordFile != nullptr;
                      },
                      300, "the demo's start"),
                  0);
        OtherDraws(round);
        const std::pair<uint16_t, int32_t> from = {randomState, randomShift};
        EXPECT_EQ(std::count(startedFrom.begin(), startedFrom.end(), from), 0)
            << "played back from a Random state met before";
        startedFrom.push_back(from);
        game.ClearRecords();
        game.RunUntil([] { return currentScene == 801; }, played + 60, "801 played back");
        EXPECT_EQ(ScenesEntered(game), recorded) << Where();
        EXPECT_EQ(lastCutscene, 22);
        EXPECT_TRUE(demoRecordFile != nullptr) << "801 before the file ran out";
        EXPECT_EQ(closingAfterError, 0) << errorText;
        EXPECT_FALSE(std::filesystem::exists(game.Folder() + "/ERROR.LOG"));
    }
}

}  // namespace
