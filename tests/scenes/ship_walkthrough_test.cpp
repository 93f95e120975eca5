// The ship chapter played through the game's own input path (clicks, the panel, the close-ups,
// the talks through the conversation driver), on the road of tools/play/ship_road.cpp.
// Ship A: from film 21's arrival in the cargo bay (no scene requests the film, so the test
// does) through BLOOM's talk to the wait, the crew's call across the rooms and BLOOM's
// farewell. Ship B: from there the communicators shared, the crew sending BLOOM up to the
// hibernation room, the booth with programme 2, the switch to WALKER, his ride and the search
// that ends with the scan in 514.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/disc.h"
#include "runtime/inventory.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "tests/scenes/ship_env.h"
#include "tests/support/scene_harness/conversation_driver.h"
#include "tools/play/ship_road.h"
#include "tools/play/ship_road_c.h"

#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_words.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/ship_elevator_words.h"

namespace {

// Fixture whose only configuration is the list of scene numbers handed to ShipHarness: the speeder
// dock 411, the ship's rooms from 501 to 519, and 801, where the trap test expects film 22 to
// land.
class ShipGame : public ShipHarness {
public:
    ShipGame()
        : ShipHarness({.scenes = {411, 501, 502, 503, 504, 505, 506, 507, 509, 511, 512, 513, 514,
                                  515, 516, 519, 801}}) {}
};

// The talks through the conversation driver.
class DriverTalk : public RoadTalk {
public:
    // Adapts ConversationDriver to the RoadTalk interface taken by the ship road functions, so
    // every talk on the road goes through the same driver the conversation tests use.
    explicit DriverTalk(SceneHarness& game) : talk(game) {}
    // The driver's ClickThrough returns a count; any negative value becomes false here, and the
    // road treats that as a failed talk.
    bool ClickThrough(int limit) override { return talk.ClickThrough(limit) >= 0; }
    std::vector<int32_t> Menu() const override { return talk.MenuIds(); }
    bool Choose(int32_t id) override {
        // An id that is not on the current menu is refused with false before the driver is
        // touched, so the road can fail the step with its own message.
        if (!talk.Offers(id)) return false;
        talk.Choose(id);
        return true;
    }
    // Public so the trap test can wrap this same driver with DriverShipTalk for the ship_c road.
    ConversationDriver talk;
};

// What a run keeps at its milestones: their names in order, the texts shown on the way to
// each, the most records a frame held and the fatal errors.
struct ShipRun {
    // Held by reference: the run and every callback made by Keep must not outlive the game.
    ShipGame& game;
    std::vector<std::string> milestones;
    // Keyed by milestone name; if a name is reached twice, the later set replaces the earlier one.
    std::map<std::string, std::set<std::string>> textsBefore;
    // Texts gathered since the last milestone; Keep moves them into textsBefore and empties this
    // set.
    std::set<std::string> texts;
    // The largest record count of any single display since the run began; each test checks it is
    // at most 100.
    size_t mostRecords = 0;
    std::vector<RecordedError> errors;
    // Pairs records[i] with texts[i] by index, so only opText and opTextInBox records contribute
    // text. The fatal errors are copied before ClearRecords, and that order matters: clearing
    // first would lose them, while not clearing would count the same displays again on the next
    // call.
    void Note() {
        for (const RecordedDisplay& d : game.displays) {
            mostRecords = std::max(mostRecords, d.records.size());
            for (size_t i = 0; i < d.records.size(); i++)
                if (d.records[i].op == opText || d.records[i].op == opTextInBox)
                    texts.insert(d.texts[i]);
        }
        errors.insert(errors.end(), game.fatalErrors.begin(), game.fatalErrors.end());
        game.ClearRecords();
    }
    // The returned callback captures this. Each call first folds in the pending records, then
    // files the texts under the name. For example, "YOU WAIT" shown on the way to "the wait" lands
    // in textsBefore["the wait"] and is no longer counted for "503 200".
    ShipMilestone Keep() {
        return [this](const char* name) {
            Note();
            milestones.push_back(name);
            textsBefore[name] = texts;
            texts.clear();
        };
    }
    // Returns false both for a milestone never reached and for a text that was shown, but under a
    // different milestone.
    bool Showed(const std::string& milestone, const std::string& text) const {
        auto found = textsBefore.find(milestone);
        return found != textsBefore.end() && found->second.count(text) != 0;
    }
};

// What the city leaves for the ship, then film 21 from the speeder dock into the cargo bay.
void Arrive(ShipGame& game) {
    // Test A expects only BIOCONTAINER 9 left in the inventory after the arrival, and checks that
    // the MEMORIZER was ever owned.
    for (int32_t item : {itemMemorizer, itemImplantGun, itemBiocontainer9, itemPagersCard})
        AddInventoryItem(item);
    // Test A later finds this code at localCodeList[4] of the memorizer texts.
    CopyMemorizerText(memorizerTexts.keyCodeField, "7K2-QX9");
    game.EnterScene(411);
    // The film is played directly after entering 411, and the run then waits up to 3000 for scene
    // 502; the label is used in the failure message.
    PlayCutscene(21);
    game.RunUntil([] { return currentScene == 502; }, 3000, "film 21 and the cargo bay");
}

// Short-circuits, so the first stage that fails stops the rest, and game.failure carries its
// reason.
bool PlayShipA(ShipGame& game, RoadTalk& talk, const ShipMilestone& keep) {
    return ship_road::WaitForTheCall(game, talk, keep) && ship_road::TheCrewCall(game, keep) &&
           ship_road::TheFarewell(game, talk, keep);
}

// Milestone names in the order stage A must reach them, compared whole against run.milestones.
const std::vector<std::string> shipAMilestones = {"the wait", "503 200", "507 210",      "504 220",
                                                  "503 230",  "502 240", "the call over"};

// Checks the state the arrival leaves behind, then plays stage A and checks phase 1 with the
// booth, trap and hibernation values still at zero.
TEST(ShipWalkthrough, AFromFilm21ToTheCallsEnd) {
    ShipGame game;
    DriverTalk talk(game);
    ShipRun run{game};
    Arrive(game);
    ASSERT_EQ(currentScene, 502);
    // Reads 0 when no cutscene was recorded, so back() is never called on an empty list.
    ASSERT_EQ(game.cutscenes.empty() ? 0 : game.cutscenes.back().value, 21);
    EXPECT_EQ(inventoryCount, 1);
    EXPECT_EQ(inventoryList[0], itemBiocontainer9);
    EXPECT_EQ(biocontainerContent, 3);
    EXPECT_NE(HasEverOwnedItem(itemStdCard), 0);
    EXPECT_NE(HasEverOwnedItem(itemMemorizer), 0);
    EXPECT_STREQ(memorizerTexts.localCodeList[4], "7K2-QX9");
    EXPECT_EQ(shipPhase, 0);
    EXPECT_EQ(activeCharacter, 0);

    // The result is stored first so that Note can still collect the texts shown after the last
    // milestone, and the errors, before the assertion can stop the test.
    const bool played = PlayShipA(game, talk, run.Keep());
    run.Note();
    ASSERT_TRUE(played) << game.failure;
    EXPECT_EQ(run.milestones, shipAMilestones);
    EXPECT_TRUE(run.Showed("the wait", "YOU WAIT"));
    EXPECT_TRUE(run.Showed("507 210", "ATTENTION! ATTENTION!"));
    EXPECT_TRUE(run.Showed("507 210", "All personnel report to the hibernation room."));
    EXPECT_TRUE(run.Showed("the call over", "All personnel report to the hibernation room."));
    EXPECT_EQ(shipPhase, 1);
    EXPECT_EQ(boothError, 0);
    EXPECT_EQ(cargoTrapStep, 0);
    EXPECT_EQ(hibernationSequence, 0);
    EXPECT_EQ(currentScene, 502);
    EXPECT_TRUE(run.errors.empty());
    EXPECT_LE(run.mostRecords, 100u);
}

// Replays stage A with a callback that keeps nothing, then clears the records. Only stage B's
// milestones, texts and frame sizes reach the run this way.
TEST(ShipWalkthrough, BFromTheCallsEndToTheScan) {
    ShipGame game;
    DriverTalk talk(game);
    ShipRun run{game};
    Arrive(game);
    ASSERT_EQ(currentScene, 502);
    ASSERT_TRUE(PlayShipA(game, talk, [](const char*) {})) << game.failure;
    game.ClearRecords();

    // Each Keep() call makes a fresh callback into the same run. The && chain stops at the first
    // stage that fails.
    const bool played =
        ship_road::ShareTheCommunicators(game, talk, run.Keep()) &&
        ship_road::ToTheHibernationRoom(game, run.Keep()) &&
        ship_road::IntoTheBooth(game, run.Keep()) && ship_road::TheSwitch(game, run.Keep()) &&
        ship_road::TheRide(game, run.Keep()) && ship_road::TheScan(game, run.Keep());
    run.Note();
    // The milestone count in the message shows how far the road got.
    ASSERT_TRUE(played) << game.failure << "\nmilestones reached: " << run.milestones.size();
    EXPECT_EQ(run.milestones,
              (std::vector<std::string>{"the communicators shared", "501 in mode 70", "the booth",
                                        "the switch", "WALKER back", "501 800", "the search",
                                        "the scan"}));
    EXPECT_EQ(shipPhase, 5);
    EXPECT_EQ(currentScene, 514);
    EXPECT_EQ(activeCharacter, 0);
    // The expected values are those the road leaves in phase 5 in scene 514, with the hero back as
    // character 0.
    EXPECT_EQ(shipActor2Post, 2);
    EXPECT_NE(shipDeathDeadline, 0);
    EXPECT_EQ(partnerActor.scene, 516) << "BLOOM stays in the booth";
    EXPECT_NE(HasItem(itemCommunicator161), 0);
    EXPECT_NE(HasItem(itemStdCard), 0);
    EXPECT_NE(HasEverOwnedItem(itemCommunicator160), 0);
    EXPECT_TRUE(run.errors.empty());
    EXPECT_LE(run.mostRecords, 100u);
}

// The trap played: before the wait WALKER asks BLOOM for the booth's FULL GAS TANK, which she
// frees by rewiring her booth to take the rack's empty one; in phase 1 she takes a cutter in
// the storage; back in the cargo bay in phase 3 WALKER sets the trap with the tank, the
// MEMORIZER, the implant and the valve, and the lid shut by the container's code; the ride and
// the scan follow within the implant's countdown, and the ship's last road runs from there to
// film 22.
TEST(ShipWalkthrough, TheTrapToFilm22) {
    // Same setup as the other tests, but here the tank errand comes before stage A, and the trap
    // comes between the switch and the ride.
    ShipGame game;
    DriverTalk talk(game);
    ShipRun run{game};
    Arrive(game);
    // Runs before stage A; its six milestones head the full expected list.
    ASSERT_TRUE(ship_road::TheFullTank(game, talk, run.Keep())) << game.failure;
    EXPECT_NE(HasItem(itemFullGasTank), 0) << "WALKER holds the FULL GAS TANK";
    EXPECT_EQ(activeCharacter, 0);
    // The message gives frame 18 as the booth's slot holding the empty tank; the rack's empty tank
    // is then 0.
    EXPECT_EQ(tankSlotFrame, 18) << "the booth's slot holds the empty tank";
    EXPECT_EQ(tankSlotFull, 0);
    EXPECT_EQ(rackEmptyTank, 0);
    EXPECT_EQ(leftMicroslotJack, itemYMicrojack167);
    EXPECT_EQ(redWirePlug, 3);
    EXPECT_EQ(blueWirePlug, 4);
    EXPECT_EQ(boothError, 0);
    EXPECT_NE(HasEverOwnedItem(itemMaintenanceKey165), 0) << "BLOOM keeps the key";
    EXPECT_EQ(shipPhase, 0);
    ASSERT_TRUE(PlayShipA(game, talk, run.Keep())) << game.failure;
    // Unlike test B, this call passes true; in the expected list, "the tools" is reached before
    // "the communicators shared".
    const bool toTheSwitch = ship_road::ShareTheCommunicators(game, talk, run.Keep(), true) &&
                             ship_road::ToTheHibernationRoom(game, run.Keep()) &&
                             ship_road::IntoTheBooth(game, run.Keep()) &&
                             ship_road::TheSwitch(game, run.Keep());
    ASSERT_TRUE(toTheSwitch) << game.failure;
    EXPECT_NE(HasEverOwnedItem(itemMaintenanceKey165), 0) << "BLOOM's key";
    EXPECT_NE(HasEverOwnedItem(itemCutter158), 0) << "BLOOM's cutter";
    EXPECT_EQ(HasItem(itemMaintenanceKey165), 0) << "with BLOOM, not WALKER";
    EXPECT_EQ(HasEverOwnedItem(itemMaintenanceKey166), 0) << "one key taken";
    EXPECT_NE(HasItem(itemFullGasTank), 0) << "WALKER still holds the tank";

    // Kept only for the failure message, to set the trap's start against the countdown.
    const int32_t trapFrom = gameSeconds;
    ASSERT_TRUE(ship_road::TheTrapSet(game, run.Keep())) << game.failure;
    EXPECT_EQ(gasTankPlace, 2);
    EXPECT_EQ(valveOpen, 1);
    EXPECT_EQ(implantPlace, 2);
    EXPECT_LT(containerLidDir, 0) << "the lid shutting";
    EXPECT_EQ(gasLeakDeadline, 0);
    EXPECT_EQ(HasItem(itemFullGasTank), 0);
    EXPECT_EQ(HasItem(itemWithImplant), 0);
    EXPECT_NE(intruderDeadline, 0) << "the implant's countdown runs";
    EXPECT_EQ(shipPhase, 3);
    // Both values are read once the lid is shutting and before the ride, so the failure message
    // and the margin check use the countdown as the trap set it.
    const int32_t lidShut = gameSeconds, countdownEnd = intruderDeadline;
    const bool rode = ship_road::TheRide(game, run.Keep());
    // Read right after the ride returns and before the scan. It must fall at least 8 seconds
    // before countdownEnd.
    const int32_t phase4At = gameSeconds;
    ASSERT_TRUE(rode && ship_road::TheScan(game, run.Keep()))
        << game.failure << " at " << gameSeconds << " s (the trap from " << trapFrom
        << " s, the lid shut at " << lidShut << " s, the countdown to " << countdownEnd
        << " s), locked " << inputLocked << ", elevator " << elevatorState;
    // The countdown ends the game in phase 3 only: the ride reaches phase 4 with time to spare.
    EXPECT_LE(phase4At + 8, countdownEnd) << "phase 4 at " << phase4At << " s";
    // By the end of the scan, the lid frame is back at 0 and no game-over line is set.
    EXPECT_EQ(containerLidFrame, 0);
    EXPECT_EQ(shipPhase, 5);
    EXPECT_EQ(gameOverLine, 0);

    // Wraps the same driver for the ship_c road, so the menu state built up so far carries over.
    const ship_c::Talk shipTalk = DriverShipTalk(talk.talk);
    std::vector<int32_t> films;
    const ShipMilestone keepRun = run.Keep();
    // Copies the cutscenes recorded so far into films before keepRun's Note clears them, so each
    // film is listed once. The expected list holds only 27, 20 and 22, so film 21 from the arrival
    // must already be cleared by then.
    const ship_c::Milestone keepC = [&](const char* name) {
        for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
        keepRun(name);
    };
    // Runs on from the scan to film 22 in one call, reporting through keepC.
    const bool ended = ship_c::FromTheScanToFilm22(game, shipTalk, keepC);
    // Collects what followed the last milestone before the assertions.
    run.Note();
    // On failure, the message dumps the booth, partner and input values at the point where the
    // road stopped.
    ASSERT_TRUE(ended) << game.failure << "\nmilestones reached: " << run.milestones.size()
                       << ", scene " << currentScene << ", phase " << shipPhase << ", partner in "
                       << partnerActor.scene << ", sleeper " << boothSleeperVariant << ", hero "
                       << activeCharacter << ", lid " << boothLidFrame << "/" << boothLidDir
                       << ", locked " << inputLocked << ", held " << heldItem << ", programme "
                       << boothChoice << ", console " << boothConsoleOpen;
    // The whole road from the tank errand to film 22, stage A's seven names included.
    EXPECT_EQ(run.milestones, (std::vector<std::string>{"BLOOM asked",
                                                        "the MAINTENANCE KEY",
                                                        "the wire's remark",
                                                        "the Y-MICROJACK",
                                                        "the booth rewired",
                                                        "the tank given",
                                                        "the wait",
                                                        "503 200",
                                                        "507 210",
                                                        "504 220",
                                                        "503 230",
                                                        "502 240",
                                                        "the call over",
                                                        "the tools",
                                                        "the communicators shared",
                                                        "501 in mode 70",
                                                        "the booth",
                                                        "the switch",
                                                        "WALKER back",
                                                        "the container's code",
                                                        "WITH IMPLANT",
                                                        "the trap laid",
                                                        "the lid shut",
                                                        "501 800",
                                                        "the search",
                                                        "the scan",
                                                        "the landing's first pass",
                                                        "the hunt",
                                                        "film 27 into 511",
                                                        "BLOOM out of the booth",
                                                        "the cabin called to level C",
                                                        "BLOOM in the cargo bay",
                                                        "the SEC.CARD",
                                                        "BLOOM in the life-support room",
                                                        "both life-sign wires cut",
                                                        "the running shutdown aborted",
                                                        "the shutdown programmed and authorised",
                                                        "BLOOM back on level C",
                                                        "the pod-9 request",
                                                        "the pod-9 request accepted (phase 6)",
                                                        "the vitrifax",
                                                        "0x82 and film 20 (phase 10)",
                                                        "506's 3400",
                                                        "film 22 into 801"}));
    // Films in the order they were recorded across the last road's milestones.
    EXPECT_EQ(films, (std::vector<int32_t>{27, 20, 22}));
    EXPECT_EQ(currentScene, 801);
    EXPECT_TRUE(run.errors.empty());
    EXPECT_LE(run.mostRecords, 100u);
}

}  // namespace
