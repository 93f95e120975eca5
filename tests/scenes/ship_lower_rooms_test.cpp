// The ship's lower rooms: the cargo bay 502 (the chapter's start, the hunt at the container, the
// REPTOID, the container's close-up, the crew's call), the deck 503, the storage 505, the fog
// room 506, the follow-me walk 508, the landing 509, scene 510, the junction 513 and the
// corridor 519.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/equipment_storage_words.h"
#include "scenes/late/fog_room_words.h"
#include "scenes/late/follow_walk_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_corridor_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"
#include "state/save_request.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/ship_env.h"
#include "tests/scenes/walk_area_rows.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "items/bloom_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// One frame of the harness in clock units, where a second is 65536: 33 * 65536 / 1000 truncates to
// 2162. The timing checks add a few of these as slack, e.g. 3 * frameUnits = 6486 units, just
// under a tenth of a second.
constexpr int32_t frameUnits = 33 * 65536 / 1000;
// Clock units per second of gameClock; delays are written as fractions of it, e.g. 13 * second / 2
// = 425984 for 6.5 s.
constexpr int32_t second = 65536;

// A script that returns 0, paired with an enter function that does nothing, for the neighbouring
// scenes that the lower rooms only arrive from or change to.
int32_t StandIn() {
    return 0;
}
void EnterStandIn(int32_t) {}

// Harness for the ship's lower rooms: the listed scenes run their own code, and the scenes added
// in registerScenes exist only so that entries from them and changes to them find a registered
// scene.
class LowerGame : public ShipHarness {
public:
    LowerGame() : ShipHarness(Options()) {}
    // Scene 501 is in the list along with the rooms under test, since the deck's order to sleep
    // and a faulty booth both end by changing to 501.
    static HarnessOptions Options() {
        return {.scenes = {501, 502, 503, 505, 506, 508, 509, 510, 513, 519},
                .registerScenes = [](SceneRegistry& r) {
                    // Scenes 5 and 411 are the starting points before nextScene is set to 508 or
                    // 502; 504, 507, 511, 512, 514 and 515 appear as the scene left on entry or as
                    // the scene reached, so each must be registered.
                    for (const int32_t scene : {5, 410, 411, 504, 507, 511, 512, 514, 515, 801})
                        RegisterScene(r, scene, EnterStandIn, StandIn);
                }};
    }
    // Runs until the clock has gone `units` beyond `from` (at least one frame).
    void RunUntilClock(int32_t from, int32_t units) {
        // The predicate measures the clock's distance from `from` through GameTimeDiff rather than
        // a plain subtraction; RunUntil gets a bound of 2000 and the label "the clock" for its
        // failure message.
        RunUntil([&] { return GameTimeDiff(gameClock, from) >= units; }, 2000, "the clock");
    }
};

// The last line said (its number in its scene), 0 when none was.
int32_t LastLine(const LowerGame& game) {
    return game.lines.empty() ? 0 : game.lines.back().value & 0xFFFF;
}

// ---- 502: the chapter's start.

TEST(CargoBay, TheChapterStartsWithTheBiocontainerAloneAndTheShipsCodes) {
    LowerGame game;
    // The game starts in scene 411 and switches to 502 only at the frame below, so the checks that
    // follow see what the arrival from 411 into 502 does to the state set up here.
    game.EnterScene(411);
    // Forty items, ids 100 to 139, fill the inventory so that inventoryCount == 1 afterwards shows
    // the arrival cleared them down to the biocontainer.
    for (int32_t k = 100; k < 140; k++) AddInventoryItem(ItemId(k));
    // Panel scroll, fixed count, panel state, hover and the enabled flag are set to non-default
    // values; each is expected back at 0, or 1 for inventoryEnabled, after the arrival.
    inventoryFirstSlot = 12;
    fixedInventoryCount = 3;
    inventoryPanelState = 2;
    hoveredItem = ItemId(101);
    hoveredItemIndex = 1;
    inventoryEnabled = 0;
    // A 23-character key code (ten letters, ten digits, three dots); after the arrival it must be
    // the fifth local code, at index 4, with localCodeCount going from 9 to 5.
    CopyMemorizerText(memorizerTexts.keyCodeField, "abcdefghij0123456789...");
    localCodeCount = 9;
    memorizerFirstRow = 3;
    memorizerCodesGenerated = 2;
    // Copies the four remote codes before the arrival so each can be checked afterwards to have
    // been replaced.
    char oldRemote[4][memorizerCodeSize];
    std::memcpy(oldRemote, memorizerTexts.remoteCodeList, sizeof oldRemote);
    // Setting nextScene and running one frame performs the change to 502 within that frame.
    nextScene = 502;
    game.RunFrames(1);
    ASSERT_EQ(currentScene, 502);
    EXPECT_EQ(inventoryCount, 1);
    EXPECT_EQ(inventoryList[0], itemBiocontainer9);
    // The slot after the only item reads 0, so the rest of the list was emptied, not just the
    // count lowered.
    EXPECT_EQ(inventoryList[1], 0);
    EXPECT_EQ(biocontainerContent, 3);
    // The standard card and the memorizer must each appear exactly once in the ever-owned list:
    // added there by the arrival without a duplicate entry.
    EXPECT_EQ(std::count(everOwnedList, everOwnedList + inventoryListSize, itemStdCard), 1);
    EXPECT_EQ(std::count(everOwnedList, everOwnedList + inventoryListSize, itemMemorizer), 1);
    EXPECT_EQ(inventoryEnabled, 1);
    EXPECT_EQ(fixedInventoryCount, 0);
    EXPECT_EQ(inventoryFirstSlot, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(hoveredItem, 0);
    EXPECT_STREQ(memorizerTexts.localCodeList[4], "abcdefghij0123456789...");
    EXPECT_EQ(localCodeCount, 5);
    EXPECT_EQ(memorizerFirstRow, 0);
    EXPECT_EQ(memorizerCodesGenerated, 0);
    // Each new remote code has the key code's shape, twenty characters then "..." from position
    // 20, and differs from the one saved before.
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::strlen(memorizerTexts.remoteCodeList[i]), 23u);
        EXPECT_STRNE(memorizerTexts.remoteCodeList[i], oldRemote[i]);
        EXPECT_EQ(std::string(memorizerTexts.remoteCodeList[i]).substr(20), "...");
    }
    // The chapter places the player at (390, 290) facing 2 and the partner at (522, 292);
    // positions are truncated to int before comparing.
    EXPECT_EQ(static_cast<int>(playerActor.x), 390);
    EXPECT_EQ(static_cast<int>(playerActor.y), 290);
    EXPECT_EQ(playerActor.facing, 2);
    EXPECT_EQ(static_cast<int>(partnerActor.x), 522);
    EXPECT_EQ(static_cast<int>(partnerActor.y), 292);
}

// ---- 502: the hunt.

struct HuntCase {
    // Starting values for valveOpen, containerLidFrame, gasTankPlace and implantPlace, in that
    // order.
    int32_t valve, lid, tank, implant;
    int32_t step;   // the step the hunt ends in (0: the crewman overcome)
    int32_t line;   // the game-over line (0 none)
    int32_t delay;  // from the lid's stop to the outcome
};

// Reading the table: valve open, tank behind the crates (2) and implant in the container (2)
// overcome the crewman after 2 s; the same with no implant ends at step 115 after 5 s; both rows
// with tank place 1, under different valve and lid, end at step 121 after 2 s; the two rows with
// implant 1 end at step 122 after 3 s.
TEST(CargoBayHunt, TheOutcomeByTheValveTheLidTheTankAndTheImplant) {
    for (const HuntCase c :
         {HuntCase{1, 0, 2, 2, 0, 0, 2 * second}, HuntCase{1, 10, 2, 0, 115, 0x10013d, 5 * second},
          HuntCase{0, 0, 1, 0, 121, 0x10013b, 2 * second},
          HuntCase{1, 10, 1, 2, 121, 0x10013b, 2 * second},
          HuntCase{0, 0, 0, 1, 122, 0x10013c, 3 * second},
          HuntCase{1, 0, 2, 1, 122, 0x10013c, 3 * second}}) {
        SCOPED_TRACE(testing::Message()
                     << c.valve << " " << c.lid << " " << c.tank << " " << c.implant);
        LowerGame game;
        // Entering 502 from 509 with cargoTrapStep 110 is how the hunt begins; the landing tests
        // expect step 110 on their change to 502.
        game.EnterScene(502,
                        {{"cargoTrapStep", 110},
                         {"valveOpen", c.valve},
                         {"containerLidFrame", c.lid},
                         {"gasTankPlace", c.tank},
                         {"implantPlace", c.implant}},
                        509);
        // The arrival stores the tank's place negated: 2 becomes -2, 1 becomes -1 and 0 stays 0.
        EXPECT_EQ(gasTankPlace, -c.tank);
        EXPECT_EQ(inputLocked, 1);
        // Sounds are counted from this frame on, so only the hunt's lid sounds are seen.
        const int from = game.frame;
        game.RunUntil([] { return containerView != 0; }, 600, "the close-up");
        // The close-up opens as the lid passes frame 20; a one-frame lag is allowed, so 20 or 21.
        EXPECT_GE(containerLidFrame, 20);
        EXPECT_LE(containerLidFrame, 21) << "the view opens as the lid reaches frame 20";
        EXPECT_EQ(containerViewX, 360);
        EXPECT_EQ(containerViewY, 265);
        // Every row here starts below frame 30, so the lid opens and exactly one of the three lid
        // sounds 110.8.5 to 110.8.7 must play, panned to 2000.
        if (c.lid < 30) {
            int lidSounds = 0;
            for (const uint32_t n : {5u, 6u, 7u})
                for (const RecordedSound& s : game.Calls(MakeResourceNumber(110, 8, n), from)) {
                    lidSounds++;
                    EXPECT_EQ(s.pan, 2000);
                }
            EXPECT_EQ(lidSounds, 1);
        }
        // The outcome's delay is measured from the clock at the frame the lid stops moving.
        game.RunUntil([] { return containerLidDir == 0; }, 600, "the lid to stop");
        const int32_t stopped = gameClock;
        // A game-over row: the hunt must end on the row's line and leave cargoTrapStep at the
        // row's step.
        if (c.line != 0) {
            game.RunUntil([&] { return gameOverLine == c.line; }, 600, "the game-over line");
            EXPECT_EQ(cargoTrapStep, c.step);
        } else {
            // The crewman overcome: film 27 plays, and after it shipActor2Post is 1 (which makes
            // the REPTOID hotspot appear), the tank still at -2, the lid at frame 45,
            // phantomCallTime 1, the trap step cleared and input unlocked.
            game.RunUntil([&] { return !game.cutscenes.empty(); }, 600, "film 27");
            EXPECT_EQ(game.cutscenes.back().value, 27);
            EXPECT_EQ(shipActor2Post, 1);
            EXPECT_EQ(gasTankPlace, -2);
            EXPECT_EQ(containerLidFrame, 45);
            EXPECT_EQ(phantomCallTime, 1);
            EXPECT_EQ(cargoTrapStep, 0);
            EXPECT_EQ(inputLocked, 0);
        }
        // The wait from the lid's stop to the outcome must be at least the row's delay and at most
        // three frames more; for 2 s that is 131072 to 137558 units.
        const int32_t took = GameTimeDiff(gameClock, stopped);
        EXPECT_GE(took, c.delay);
        EXPECT_LE(took, c.delay + 3 * frameUnits);
    }
}

// A lid at frame 39 starts fully open, so no lid sound may play while the crewman walks to the
// container (step 113 or later).
TEST(CargoBayHunt, AnOpenLidIsNotOpenedAgain) {
    LowerGame game;
    game.EnterScene(502, {{"cargoTrapStep", 110}, {"containerLidFrame", 39}}, 509);
    const int from = game.frame;
    game.RunUntil([] { return cargoTrapStep >= 113; }, 600, "the crewman at the container");
    for (const uint32_t n : {5u, 6u, 7u})
        EXPECT_TRUE(game.Calls(MakeResourceNumber(110, 8, n), from).empty());
}

// Frame 29 is the last that opens, 30 the first that doesn't; both rows end on the same line since
// neither places gas in the container.
TEST(CargoBayHunt, TheLidOpensOnlyFromBelowThirty) {
    for (const int32_t lid : {29, 30}) {
        SCOPED_TRACE(lid);
        LowerGame game;
        game.EnterScene(502, {{"cargoTrapStep", 110}, {"containerLidFrame", lid}}, 509);
        const int from = game.frame;
        bool opened = false;
        game.RunUntil(
            [&] {
                // Latches whether the lid ever moved in the opening direction during the run; the
                // wait ends at any game-over line, with a bound of 900.
                if (containerLidDir > 0) opened = true;
                return gameOverLine != 0;
            },
            900, "the hunt's end");
        EXPECT_EQ(gameOverLine, 0x10013d) << "no gas in the container";
        EXPECT_EQ(opened, lid < 30);
        size_t lidSounds = 0;
        for (const uint32_t n : {5u, 6u, 7u})
            lidSounds += game.Calls(MakeResourceNumber(110, 8, n), from).size();
        // One lid sound for frame 29, none for 30.
        EXPECT_EQ(lidSounds, lid < 30 ? 1u : 0u);
        // A lid at 30 or above is left at its starting frame through the whole hunt.
        if (lid >= 30) {
            EXPECT_EQ(containerLidFrame, lid);
        }
    }
}

// A damaged save's lid frame and direction: the lid moves a frame at a time from within 0-39
// and stops at its end.
TEST(CargoBay, ADamagedSavesLidStepsFromWithinItsRange) {
    struct Case {
        // Starting frame, direction, and the end frame the lid must come to rest on.
        int32_t frame, dir, end;
    };
    // INT32_MAX with a positive direction must rest at 39, INT32_MIN with a negative one at 0, and
    // -3 with direction 2 at 39: from any saved frame and step size the lid ends at the limit its
    // direction points to.
    for (const Case& c : {Case{INT32_MAX, 5, 39}, Case{INT32_MIN, -7, 0}, Case{-3, 2, 39}}) {
        SCOPED_TRACE(c.frame);
        LowerGame game;
        game.EnterScene(502, {{"containerLidFrame", c.frame}, {"containerLidDir", c.dir}}, 509);
        // The lid is done when containerLidDir drops to 0.
        game.RunUntil([] { return containerLidDir == 0; }, 300, "the lid at its end");
        EXPECT_EQ(containerLidFrame, c.end);
    }
}

// After the last frame (44) of its run the background animation rests 10 to 15 s.
TEST(CargoBay, TheBackgroundRestsTenToFifteenSecondsAfterARun) {
    LowerGame game;
    game.EnterScene(502, {}, 509);
    // Four runs sample the random rest four times.
    for (int run = 0; run < 4; run++) {
        // Forces the animation onto its last frame as of now, so the next frame ends the run.
        cargoLoopFrame = 44;
        cargoLoopTime = gameClock;
        game.RunFrames(1);
        // Frame -1 marks the rest between runs, and cargoLoopTime then holds the clock at which
        // the next run starts.
        ASSERT_EQ(cargoLoopFrame, -1);
        // rest is how far cargoLoopTime lies ahead of the clock after the frame; the lower bound
        // 10 * 65536 - 2200 = 653160 leaves a little over one frame (2162 units) for the clock's
        // advance during that frame.
        const int32_t rest = GameTimeDiff(cargoLoopTime, gameClock);
        EXPECT_GE(rest, 10 * 65536 - 2200);
        EXPECT_LT(rest, 15 * 65536);
    }
}

// ---- 502: the REPTOID.

TEST(CargoBay, TheReptoidIsThereOnlyWhenOvercome) {
    LowerGame game;
    game.EnterScene(502, {}, 513);
    game.RunUntilIdle();
    // Before shipActor2Post is set, (590, 350) is not hotspot 6; setting the flag alone, with no
    // new entry, makes it so on the next hover.
    game.Hover(590, 350);
    EXPECT_NE(cursorHotspot, 6);
    shipActor2Post = 1;
    game.Hover(590, 350);
    EXPECT_EQ(cursorHotspot, 6);
}

TEST(CargoBay, TheReptoidGivesTheSecurityCardOnce) {
    LowerGame game;
    // Entered from 513 with shipActor2Post 1, the state the overcome crewman leaves.
    game.EnterScene(502, {{"shipActor2Post", 1}}, 513);
    game.RunUntilIdle();
    const size_t said = game.lines.size();
    game.ClickHotspot(6);
    EXPECT_EQ(walkAction, 106);
    ASSERT_GT(game.lines.size(), said);
    EXPECT_EQ(LastLine(game), 72);
    // On arrival the walk action is cleared and the player stands at (530, 256), the REPTOID's
    // walk point, with the close-up open.
    game.RunUntil([] { return reptoidPanelOpen != 0; }, 600, "the REPTOID's close-up");
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(static_cast<int>(playerActor.x), 530);
    EXPECT_EQ(static_cast<int>(playerActor.y), 256);
    game.RunUntilIdle();
    game.ClickAt(reptoidPanelX + 50, reptoidPanelY + 50);
    EXPECT_EQ(heldItem & 0xFFFF, 10172 & 0xFFFF);
    EXPECT_EQ(secCardTaken, 1);
    EXPECT_EQ(LastLine(game), 71);
    // The card goes back into the inventory and 40 frames pass, so the second click is made with
    // nothing held.
    ReturnHeldItemsNow();
    game.RunFrames(40);
    game.ClickAt(reptoidPanelX + 50, reptoidPanelY + 50);
    EXPECT_EQ(LastLine(game), 70);
    EXPECT_EQ(heldItem, 0);
    // The corner closes it.
    game.ClickAt(reptoidPanelX + 190, reptoidPanelY + 190);
    EXPECT_EQ(reptoidPanelOpen, 0);
}

// The close-up's corner (hotspot 71) lights under the cursor: 502.7.22 frame 1 at depth 10111.
TEST(CargoBay, TheReptoidCloseUpsCornerLightsUnderTheCursor) {
    LowerGame game;
    game.EnterScene(502, {{"shipActor2Post", 1}}, 513);
    game.RunUntilIdle();
    // The player is put in zone 1 and the close-up opened by its flag directly, without the walk.
    game.StandInZone(1);
    reptoidPanelOpen = 1;
    game.RunFrames(1);
    const ResourceNumber picture = MakeResourceNumber(502, rtSprite, 22);
    // True when the display holds 502.7.22 at frame 1 and depth 10111, the lit corner.
    const auto lit = [&] {
        for (const DLREC& r : game.Sprites(picture))
            if (r.fr == 1 && r.Z == 10111) return true;
        return false;
    };
    // Over the panel's middle the corner stays dark; over its corner (190, 190) hotspot 71 is
    // offered and the lit frame drawn, while hovering alone leaves the panel open.
    game.Hover(reptoidPanelX + 50, reptoidPanelY + 50);
    EXPECT_FALSE(lit());
    game.Hover(reptoidPanelX + 190, reptoidPanelY + 190);
    EXPECT_EQ(cursorHotspot, 71);
    EXPECT_TRUE(lit());
    EXPECT_EQ(reptoidPanelOpen, 1);
}

TEST(CargoBay, WithTheDoorShutTheWayFromTheReptoidLeadsToTheDoorAndTheConsole) {
    struct Target {
        int32_t x, y;
    };
    // The two targets are the door's and the console's walk points from 502's hotspot rows; from
    // the REPTOID's spot each must be reached exactly with the cargo door shut (frame 0, as
    // entered from 515).
    for (const Target t : {Target{447, 234}, Target{404, 228}}) {
        SCOPED_TRACE(testing::Message() << t.x << "," << t.y);
        LowerGame game;
        game.EnterScene(502, {}, 515);
        EXPECT_EQ(cargoDoorFrame, 0);
        // The REPTOID's walk point, facing 7, with one frame run so the placement takes effect
        // before the walk is asked for.
        PlacePlayer(530, 256, 7);
        game.RunFrames(1);
        // WalkPlayerTo returns 1 and no failure is flagged, so a path exists round the shut door.
        EXPECT_EQ(WalkPlayerTo(t.x, t.y, 1), 1);
        EXPECT_EQ(walkFailure, 0);
        game.RunUntilIdle(1500);  // round by the floor
        EXPECT_EQ(static_cast<int>(playerActor.x), t.x);
        EXPECT_EQ(static_cast<int>(playerActor.y), t.y);
    }
}

// ---- 502: the container's close-up.

class ContainerView : public testing::Test {
protected:
    // Enters 502 from 515, stands the player in zone 1, which holds the container's walk point
    // (538, 259), opens the given view by its flag and runs a frame so it is drawn.
    void Open(int32_t view, const std::vector<std::pair<std::string, int32_t>>& words = {}) {
        game.EnterScene(502, words, 515);
        game.StandInZone(1);
        containerView = view;
        game.RunFrames(1);
    }
    void Click(int32_t zone) {
        // View 1 uses the window map 502.4.10 and any other view 502.4.11, both placed at the
        // view's origin.
        game.ClickWindowZone(MakeResourceNumber(502, 4, containerView == 1 ? 10 : 11), zone,
                             containerViewX, containerViewY);
    }
    LowerGame game;
};

TEST_F(ContainerView, TheValveLetsTheGasOutAndShutsIt) {
    // View 2 is the view behind the crates; shipPhase 1 lets the valve act.
    Open(2, {{"gasTankPlace", 2}, {"shipPhase", 1}});
    const int from = game.frame;
    Click(5);  // the valve, behind the crates
    EXPECT_EQ(valveOpen, 1);
    // Opening sets the leak deadline 15 game seconds ahead.
    EXPECT_EQ(gasLeakDeadline, gameSeconds + 15);
    ASSERT_EQ(game.Calls(MakeResourceNumber(502, 8, 5), from).size(), 1u);
    // The hiss 502.8.4 is started looped at volume 0, then a second call with loop -1 leaves the
    // volume unchanged; the loop rows below use loop -1 the same way for a change without a
    // restart.
    const auto hiss = game.Calls(MakeResourceNumber(502, 8, 4), from);
    ASSERT_EQ(hiss.size(), 2u);
    EXPECT_EQ(hiss[0].loop, soundLooped);
    EXPECT_EQ(hiss[0].volume, 0);
    EXPECT_EQ(hiss[1].loop, -1);
    EXPECT_EQ(hiss[1].volume, soundUnchanged);
    game.RunFrames(2);
    const int shut = game.frame;
    Click(5);
    EXPECT_EQ(valveOpen, 0);
    EXPECT_EQ(gasLeakDeadline, 0);
    // Shutting the valve clears the deadline and stops the hiss with soundStopRewind, in one call
    // from the shutting frame on.
    const auto stopped = game.Calls(MakeResourceNumber(502, 8, 4), shut);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].loop, soundStopRewind);
    // Past phase 4 the valve stays as it is.
    shipPhase = 5;
    game.RunFrames(2);
    Click(5);
    EXPECT_EQ(valveOpen, 0);
}

TEST_F(ContainerView, TheTankAndTheImplantArePutBehindTheCrates) {
    Open(2);
    game.Hold(itemFullGasTank);
    valveOpen = 1;
    Click(1);  // the floor behind the crates
    EXPECT_EQ(gasTankPlace, 2);
    EXPECT_EQ(valveOpen, 0);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(LastLine(game), 521);
    game.RunFrames(40);
    game.Hold(itemWithImplant);
    Click(1);
    EXPECT_EQ(implantPlace, 2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(LastLine(game), 522);
}

TEST_F(ContainerView, BehindTheCratesTheBareCloseUpClosesIt) {
    Open(2);
    // (270, 205) within the view lies outside every zone of its map; a click there closes the
    // close-up.
    game.ClickAt(containerViewX + 270, containerViewY + 205);  // no zone of the map there
    EXPECT_EQ(containerView, 0);
}

TEST_F(ContainerView, OutsideTheHuntItClosesWithTheLidOrAwayFromTheContainer) {
    Open(1);
    EXPECT_EQ(containerView, 1);
    // Two ways to close with no hunt running: the lid starting to move (direction -1) closes it on
    // the next frame, and so does the player standing in zone 2.
    containerLidDir = -1;
    game.RunFrames(1);
    EXPECT_EQ(containerView, 0);
    containerLidDir = 0;
    containerView = 1;
    game.StandInZone(2);
    game.RunFrames(1);
    EXPECT_EQ(containerView, 0);
}

// ---- 502: the crew's call to the hibernation room.

TEST(CargoBayCall, BloomsTalkFollowsTheSwitchAndAFaultyBoothCallsTheCrew) {
    // Booth error 0 and 2: only a nonzero error sends the crew to the hibernation room.
    for (const int32_t error : {0, 2}) {
        SCOPED_TRACE(error);
        LowerGame game;
        ConversationDriver talk(game);
        // Entering at call step 240 with the cargo door at 19, BLOOM active and ship transition 3:
        // the entry shuts the door, clears the transition and starts the switch back to WALKER.
        game.EnterScene(502,
                        {{"cargoTrapStep", 240},
                         {"cargoDoorFrame", 19},
                         {"activeCharacter", 1},
                         {"shipTransition", 3}},
                        513);
        EXPECT_EQ(cargoDoorFrame, 0);
        EXPECT_EQ(shipTransition, 0);
        EXPECT_NE(switchStep, 0) << "the switch back to WALKER runs";
        // The call's text is drawn once in the last frame.
        EXPECT_EQ(game.TextsOf("All personnel report to the hibernation room.").size(), 1u);
        // Step 241 follows the switch; by then switchStep is 0 and the partner's talk stands at
        // position 870 or later.
        game.RunUntil([] { return cargoTrapStep == 241; }, 600, "the switch back");
        EXPECT_EQ(switchStep, 0);
        EXPECT_EQ(conversation, shipPartnerConversationId);
        EXPECT_GE(dialoguePosition, 870);
        // boothError is written before the talk and again just before the last frame, so the frame
        // after the call sees the row's value; the hibernation room's sequence is then 900 for an
        // error, 0 without.
        boothError = error;
        talk.ClickThrough(2000);
        game.RunUntil([] { return cargoTrapStep == 0; }, 600, "the call over");
        boothError = error;
        game.RunFrames(1);
        EXPECT_EQ(hibernationSequence, error != 0 ? 900 : 0);
        if (error != 0) {
            // With an error the last recorded scene change goes to 501.
            EXPECT_EQ(game.sceneChanges.back().to, 501);
        }
    }
}

// ---- 508 and 510.

TEST(FollowMe, WithTheBiocontainerThePartEndsSixAndAHalfSecondsIn) {
    LowerGame game;
    game.EnterScene(5);
    // From scene 5, holding the biocontainer at content 3, the change to 508 starts the follow-me
    // walk: followStep 1 and input locked.
    AddInventoryItem(itemBiocontainer9);
    biocontainerContent = 3;
    nextScene = 508;
    game.RunFrames(1);
    const int32_t entered = gameClock;
    EXPECT_EQ(followStep, 1);
    EXPECT_EQ(inputLocked, 1);
    // The part ends when demoPartOver turns nonzero, 6.5 s after entry with three frames of slack;
    // the intruder deadline stays 0 and the inventory is disabled.
    game.RunUntil([] { return demoPartOver != 0; }, 600, "the part's end");
    const int32_t took = GameTimeDiff(gameClock, entered);
    EXPECT_GE(took, 13 * second / 2);
    EXPECT_LE(took, 13 * second / 2 + 3 * frameUnits);
    EXPECT_EQ(intruderDeadline, 0);
    EXPECT_EQ(inventoryEnabled, 0);
}

TEST(FollowMe, WithoutTheBiocontainerTheAlarmStarts) {
    // Content 2 raises the alarm whether or not the biocontainer is held.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        LowerGame game;
        game.EnterScene(5);
        if (held) AddInventoryItem(itemBiocontainer9);
        biocontainerContent = 2;
        // gameSeconds is moved well past 0 before the change, since a deadline of 0 is none.
        gameSeconds = 1000;
        nextScene = 508;
        game.RunFrames(1);
        EXPECT_EQ(followStep, 0);
        // The intruder deadline lies 2 or 3 game seconds ahead; when it passes, the game-over line
        // is 0x10012c with the part not marked over.
        EXPECT_GE(intruderDeadline, gameSeconds + 2);
        EXPECT_LE(intruderDeadline, gameSeconds + 3);
        game.RunUntil([] { return gameOverLine != 0; }, 600, "the alarm");
        EXPECT_EQ(gameOverLine, 0x10012c);
        EXPECT_EQ(demoPartOver, 0);
    }
}

TEST(FollowMe, FromAnyOtherSceneNothingStartsAndNoClickActs) {
    LowerGame game;
    // Entered from scene 1, 508 runs 200 frames with no follow step, no deadline and no end; a
    // click at (300, 350) finds no hotspot and sets no walk action.
    game.EnterScene(508, {}, 1);
    game.RunFrames(200);
    EXPECT_EQ(followStep, 0);
    EXPECT_EQ(intruderDeadline, 0);
    EXPECT_EQ(demoPartOver, 0);
    game.ClickAt(300, 350);
    EXPECT_EQ(cursorHotspot, 0);
    EXPECT_EQ(walkAction, 0);
}

// Scene 510: the overlay 510.7.50 frame 1 at depth 343; an arrival in the zone of walk action 1
// or 3 only clears it (nothing else acts on it); the partner turns to the player and is
// offered under the cursor (hotspot 33).
TEST(Room510, TheOverlayTheTwoWalkActionsAndThePartner) {
    LowerGame game;
    game.EnterScene(510, {}, 1);
    // The partner is set up in 510 at (300, 380) facing 8, and the player at the room's waypoint
    // (85, 322).
    InitActor(partnerActor, 300, 380, 8);
    partnerActor.scene = 510;
    PlacePlayer(85, 322, 0);
    game.RunFrames(1);
    const auto overlay = game.Sprites(MakeResourceNumber(510, rtSprite, 50));
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].Z, 343);
    EXPECT_EQ(overlay[0].fr, 1);
    struct Case {
        int32_t action;
        int zone;
        int32_t after;
    };
    // Action 1 in zone 1 and action 3 in zone 3 are cleared; either action in the other zone, and
    // 0x103 in zone 3, are kept as they were. nextScene staying 510 shows no case left the room.
    for (const Case c :
         {Case{1, 1, 0}, Case{3, 3, 0}, Case{1, 3, 1}, Case{3, 1, 3}, Case{0x103, 3, 0x103}}) {
        SCOPED_TRACE(testing::Message() << c.action << " in zone " << c.zone);
        game.StandInZone(c.zone);
        walkAction = c.action;
        game.RunFrames(1);
        EXPECT_EQ(walkAction, c.after);
        EXPECT_EQ(nextScene, 510);
        // Cleared by hand so the next case starts with no action pending.
        walkAction = 0;
    }
    // After 40 frames with the player back at (85, 322) the partner faces 5, and hovering at (300,
    // 340) offers hotspot 33.
    PlacePlayer(85, 322, 0);
    game.RunFrames(40);
    EXPECT_EQ(partnerActor.facing, 5);  // towards the player: left and a little up
    game.Hover(300, 340);
    EXPECT_EQ(cursorHotspot, 33);
}

// ---- 509: the landing.

TEST(Landing, TheCrewmanAtTheElevatorThenTheVitrifaxRoom) {
    LowerGame game;
    // Sequence 101 from 514 with the scanner door open: entry shuts the elevator and scanner
    // doors, puts the player in state 0 and places crewman 1 at (350, 295) facing 11.
    game.EnterScene(509, {{"landingSequence", 101}, {"landingScannerDoorFrame", 19}}, 514);
    EXPECT_EQ(landingElevatorDoorFrame, 0);
    EXPECT_EQ(landingScannerDoorFrame, 0);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(static_cast<int>(shipActor1.x), 350);
    EXPECT_EQ(static_cast<int>(shipActor1.y), 295);
    EXPECT_EQ(shipActor1.facing, 11);
    const int32_t entered = gameClock;
    // Step 102 comes no sooner than 2 s after entry.
    game.RunUntil([] { return landingSequence == 102; }, 300, "the walk to the elevator");
    EXPECT_GE(GameTimeDiff(gameClock, entered), 2 * second);
    const int from = game.frame;
    // The crewman's walk ends with the change to 511; the last recorded change reads from 514 to
    // 511.
    game.RunUntil([] { return currentScene == 511; }, 900, "the vitrifax room");
    EXPECT_EQ(game.sceneChanges.back().from, 514);
    EXPECT_EQ(game.sceneChanges.back().to, 511);
    // The landing's loop ran out as it was left.
    const auto loop = game.Calls(MakeResourceNumber(509, 8, 1), from);
    ASSERT_FALSE(loop.empty());
    EXPECT_EQ(loop.front().volumeTarget, -3000);
}

// On the landing the partner is offered under the cursor (hotspot 33) and a click on the
// partner starts the partner's talk.
TEST(Landing, AClickOnThePartnerStartsTheirTalk) {
    LowerGame game;
    game.EnterScene(509, {}, 519);
    game.RunUntilIdle();
    // The partner in 509 at (484, 402), the elevator's walk point, facing 6.
    InitActor(partnerActor, 484, 402, 6);
    partnerActor.scene = 509;
    game.RunFrames(40);  // the partner turns to the player first
    // The partner's figure rectangle at that spot; its centre is hovered and then clicked.
    const FigureRect r = GetFigureRect(484, 402);
    game.Hover(r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(cursorHotspot, 33);
    EXPECT_EQ(conversation, 0);
    game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(conversation, shipPartnerConversationId);
}

// At the elevator the crewman goes on to the vitrifax room only while the implant is nowhere
// in view (place 0); with it in view 1 or in the container (2) the hunt in the cargo bay begins.
TEST(Landing, WithTheImplantInViewOrInTheContainerTheHuntBegins) {
    const struct {
        int32_t implantPlace, next, trapStep;
    } cases[] = {{0, 511, 0}, {1, 502, 110}, {2, 502, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.implantPlace);
        LowerGame game;
        game.EnterScene(509, {{"landingSequence", 101}, {"implantPlace", c.implantPlace}}, 514);
        game.RunUntil([&] { return currentScene == c.next; }, 900, "the way on");
        EXPECT_EQ(currentScene, c.next);
        EXPECT_EQ(cargoTrapStep, c.trapStep);
    }
}

TEST(Landing, FromTheCabinInPhaseFiveTheCrewmanWaits) {
    LowerGame game;
    game.EnterScene(509, {{"shipPhase", 5}}, 512);
    EXPECT_EQ(pendingGameOverLine, 0x100139);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the game-over line");
    EXPECT_EQ(gameOverLine, 0x100139);
}

// ---- 513: the junction's loop.

TEST(Junction, LeftForTheDeckTheLoopKeepsSounding) {
    // The junction shares the deck's loop 503.8.1. Leaving for 503 lets it sound on: no call from
    // the leaving frame may run it out (soundOnce), stop it, or fade it to -3000. Leaving for 505
    // runs it out: the first call is soundOnce fading to -3000.
    for (const int32_t next : {503, 505}) {
        SCOPED_TRACE(next);
        LowerGame game;
        game.EnterScene(513, {}, 503);
        game.RunFrames(2);
        const int from = game.frame;
        nextScene = next;
        game.RunFrames(2);
        ASSERT_EQ(currentScene, next);
        const auto calls = game.Calls(MakeResourceNumber(503, 8, 1), from);
        if (next == 503) {
            for (const RecordedSound& s : calls) {
                EXPECT_NE(s.loop, soundOnce) << "no run-out";
                EXPECT_NE(s.loop, soundStopRewind);
                EXPECT_NE(s.volumeTarget, -3000);
            }
        } else {
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front().loop, soundOnce);
            EXPECT_EQ(calls.front().volumeTarget, -3000);
        }
    }
}

// ---- 519: the corridor.

TEST(Corridor, ItsDoorOpensOnlyOnArrivalFrom510) {
    {
        // In its own block so this harness is gone before the next is built. Arrival from 510
        // opens the corridor door at frame 19.
        LowerGame through;
        through.EnterScene(519, {}, 510);
        EXPECT_EQ(corridorDoorFrame, 19);
    }
    LowerGame game;
    game.EnterScene(519, {}, 509);
    EXPECT_EQ(corridorDoorFrame, 0);
    // Arriving at walk action 4 opens the card slot panel.
    game.Arrive(4);
    EXPECT_NE(slotPanelState, 0);
    game.Hold(itemSecCard);
    // The security card held over zone 2 of the slot window 0.4.30501, at the panel's position.
    game.ClickWindowZone(MakeResourceNumber(0, 4, 30501), 2, slotPanelX, slotPanelY);
    game.RunUntil([] { return corridorSlotFlag != 0; }, 300, "the card accepted");
    // Sixty frames after the card is accepted the corridor door still has frame 0 and direction 0:
    // the card by itself does not open this door.
    game.RunFrames(60);
    EXPECT_EQ(corridorDoorFrame, 0);
    EXPECT_EQ(corridorDoorDir, 0);
    // With the door forced open, arriving at action 1 clears the walk action and leaves nextScene
    // at 519, so no way through is taken.
    corridorDoorFrame = 19;
    game.RunFrames(1);
    game.Arrive(1);
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 519);
}

// ---- 503: the deck.

TEST(Deck, WalkerMeetsTheCrewmanOnEveryEntryFromTheJunction) {
    LowerGame game;
    // Entered from 513 with one talk already held, step 1 runs during entry, so deckSequence is 2
    // and input locked.
    game.EnterScene(503, {{"deckConversationCount", 1}}, 513);
    EXPECT_EQ(deckSequence, 2) << "step 1 acts at once";
    EXPECT_EQ(inputLocked, 1);
    const int32_t entered = gameSeconds;
    // The life-support door starts to open, direction 1 or a frame above 0, no sooner than 3 game
    // seconds after entry.
    game.RunUntil([] { return deckLifeSupportDoorDir == 1 || deckLifeSupportDoorFrame > 0; }, 400,
                  "the door");
    EXPECT_GE(gameSeconds - entered, 3);
    // At step 6 the crew's talk runs at position 400 or later, the talk count has risen to 2 and
    // crewman 2 stands at (270, 296), the life-support door's walk point.
    game.RunUntil([] { return deckSequence == 6; }, 900, "the crewman");
    EXPECT_EQ(conversation, shipCrewConversationId);
    EXPECT_GE(dialoguePosition, 400);
    EXPECT_EQ(deckConversationCount, 2);
    EXPECT_EQ(static_cast<int>(shipActor2.x), 270);
    EXPECT_EQ(static_cast<int>(shipActor2.y), 296);
}

TEST(Deck, BloomMeetsHimOnce) {
    // With BLOOM active the meeting starts only when no talk was held yet (count 0).
    for (const int32_t count : {0, 1}) {
        SCOPED_TRACE(count);
        LowerGame game;
        game.EnterScene(503, {{"deckConversationCount", count}, {"activeCharacter", 1}}, 513);
        EXPECT_EQ(deckSequence, count == 0 ? 2 : 0);
    }
}

TEST(Deck, TheAlarmCallLeadsToTheLifeSupportRoom) {
    LowerGame game;
    // `from` is taken before EnterScene so the alarm sound played during entry counts.
    const int from = game.frame;
    game.EnterScene(503, {{"deckSequence", 200}}, 501);
    game.RunUntil([] { return deckSequence == 201; }, 100, "the fade-in");
    // Sequence 200 plays 500.8.1 once and shows "ATTENTION! ATTENTION!" by step 201, then changes
    // to 507 with hibernationCallStep 210.
    EXPECT_EQ(game.Calls(MakeResourceNumber(500, 8, 1), from).size(), 1u);
    EXPECT_EQ(game.TextsOf("ATTENTION! ATTENTION!").size(), 1u);
    game.RunUntil([] { return currentScene != 503; }, 300, "507");
    EXPECT_EQ(currentScene, 507);
    EXPECT_EQ(hibernationCallStep, 210);
}

TEST(Deck, TheChangeOfPostsEndsInTheCargoBaysCall) {
    LowerGame game;
    // Sequence 230 from 507 opens the cockpit door to 19 at entry; the change of posts ends in 502
    // with a call step set and the elevator sent to 501.
    game.EnterScene(503, {{"deckSequence", 230}}, 507);
    EXPECT_EQ(deckCockpitDoorFrame, 19);
    game.RunUntil([] { return currentScene != 503; }, 900, "the cargo bay");
    EXPECT_EQ(currentScene, 502);
    EXPECT_NE(cargoTrapStep, 0);
    EXPECT_EQ(elevatorTarget, 501);
}

TEST(Deck, AWatchOnTheDeckCatchesTheHero) {
    LowerGame game;
    game.EnterScene(503, {{"shipActor2Post", 2}}, 512);
    EXPECT_EQ(pendingGameOverLine, 0x100138);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the game-over line");
    EXPECT_EQ(gameOverLine, 0x100138);
}

TEST(Deck, LeftForTheJunctionTheLoopKeepsSounding) {
    LowerGame game;
    // Leaving the deck for the junction, which uses the same loop, must not run the loop out or
    // fade it.
    game.EnterScene(503, {}, 512);
    game.RunFrames(2);
    const int from = game.frame;
    nextScene = 513;
    game.RunFrames(2);
    for (const RecordedSound& s : game.Calls(MakeResourceNumber(503, 8, 1), from)) {
        EXPECT_NE(s.loop, soundOnce) << "no run-out";
        EXPECT_NE(s.volumeTarget, -3000);
    }
}

TEST(Deck, InPhaseOneTheCrewSendsWalkerUpToSleep) {
    LowerGame game;
    // Phase 1 from 513: sequence 80; step 83 calls the cabin to 503, step 86 sends it to 501, a
    // boxed narration is drawn on the way, and the game ends in 501 with shipPhase 2.
    game.EnterScene(503, {{"shipPhase", 1}}, 513);
    EXPECT_EQ(deckSequence, 80);
    EXPECT_EQ(inputLocked, 1);
    game.RunUntil([] { return deckSequence == 83; }, 300, "the call of the cabin");
    EXPECT_EQ(elevatorTarget, 503);
    game.RunUntil([] { return deckSequence == 86; }, 900, "the screen black");
    EXPECT_EQ(elevatorTarget, 501);
    bool narrated = false;
    game.RunUntil(
        [&] {
            // Latches whether any frame drew a boxed text before the change of scene.
            if (!game.displays.empty())
                for (const DLREC& r : game.displays.back().records)
                    if (r.op == opTextInBox) narrated = true;
            return currentScene != 503;
        },
        900, "the hibernation room");
    EXPECT_TRUE(narrated);
    EXPECT_EQ(currentScene, 501);
    EXPECT_EQ(shipPhase, 2) << "the room took the crew's arrival (70)";
}

TEST(Deck, TheCabinFromLevelCOpensTheElevatorDoorASecondIn) {
    LowerGame game;
    const int from = game.frame;
    // Sequence 300 from 500, with `from` taken before entry: both elevator door values start at 0.
    game.EnterScene(503, {{"deckSequence", 300}}, 500);
    const int32_t entered = gameClock;
    EXPECT_EQ(deckElevatorDoorFrame, 0);
    EXPECT_EQ(deckElevatorDoorDir, 0);
    // Sequence 0 comes a second after entry, at most two frames late, and sets the door opening.
    game.RunUntil([] { return deckSequence == 0; }, 200, "the cabin's arrival");
    const int32_t took = GameTimeDiff(gameClock, entered);
    EXPECT_GE(took, second);
    EXPECT_LE(took, second + 2 * frameUnits);
    EXPECT_EQ(deckElevatorDoorDir, 1);
    // The chime 500.8.12 plays once at volume 0, panned at x 288 and sliding to 2000.
    const auto chime = game.Calls(MakeResourceNumber(500, 8, 12), from);
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_EQ(chime[0].loop, soundOnce);
    EXPECT_EQ(chime[0].volume, 0);
    EXPECT_EQ(chime[0].pan, PanFromScreenX(288));
    EXPECT_EQ(chime[0].panTarget, 2000);
    game.RunUntil([] { return deckElevatorDoorFrame == 19; }, 200, "the open door");
}

// ---- The registry.

TEST(LowerRooms, EachHasItsCasesAndTheLeaveCasesOfTheTable) {
    LowerGame game;
    struct Case {
        int32_t scene;
        bool leave;
    };
    // leave is true for the rooms whose registry case must have a leave handler; 505 and 510 have
    // none.
    for (const Case c :
         {Case{502, true}, Case{503, true}, Case{505, false}, Case{506, true}, Case{508, true},
          Case{509, true}, Case{510, false}, Case{513, true}, Case{519, true}}) {
        SCOPED_TRACE(c.scene);
        const SceneCase* found = FindSceneCase(gameScenes, c.scene);
        ASSERT_NE(found, nullptr);
        EXPECT_NE(found->enter, nullptr);
        EXPECT_NE(found->script, nullptr);
        EXPECT_EQ(found->leave != nullptr, c.leave);
    }
    // CheckSceneRegistry writes its findings into a 4096-byte buffer; none of the nine room
    // numbers may appear in it.
    char report[4096] = {};
    CheckSceneRegistry(gameScenes, report, sizeof report);
    for (const char* scene : {"502", "503", "505", "506", "508", "509", "510", "513", "519"})
        EXPECT_EQ(std::string(report).find(scene), std::string::npos) << report;
}

// ---- 513: the junction.

TEST(Junction, WalkerFromTheCargoBayInPhaseOneIsSeen) {
    LowerGame game;
    game.EnterScene(513, {{"shipPhase", 1}}, 502);
    EXPECT_EQ(junctionSequence, 90);
    game.RunUntil([] { return currentScene != 513; }, 200, "the deck");
    EXPECT_EQ(currentScene, 503);
    EXPECT_EQ(deckSequence, 91);
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the cry");
    EXPECT_EQ(gameOverLine, 0x10012d);
    EXPECT_EQ(game.cutscenes.back().value, 903);
}

TEST(Junction, BloomFromTheCargoBayMarksThePartner) {
    LowerGame game;
    // With BLOOM, no sequence starts and the partner's script mark is -1.
    game.EnterScene(513, {{"shipPhase", 1}, {"activeCharacter", 1}}, 502);
    EXPECT_EQ(junctionSequence, 0);
    EXPECT_EQ(partnerActor.scriptMark, -1);
}

// ---- 506: the fog room.

TEST(FogRoom, InPhaseFiveTheCrewComesIn) {
    LowerGame game;
    ConversationDriver talk(game);
    // Phase 5 from 514 opens the ship computer's talk between positions 3200 and 3399 with
    // sequence 1.
    game.EnterScene(506, {{"shipPhase", 5}}, 514);
    EXPECT_EQ(conversation, shipComputerConversationId);
    EXPECT_GE(dialoguePosition, 3200);
    EXPECT_LT(dialoguePosition, 3400);
    EXPECT_EQ(fogRoomSequence, 1);
    talk.ClickThrough(3000);
    game.RunUntil([] { return fogRoomSequence == 2; }, 300, "the door");
    // start is the clock at step 2; crewman 1 comes at step 3 half a second or more later, and the
    // catch 3.5 s after step 2, with three frames of slack.
    const int32_t start = gameClock;
    game.RunUntil([] { return fogRoomSequence == 3; }, 300, "crewman 1");
    EXPECT_GE(GameTimeDiff(gameClock, start), second / 2);
    game.RunUntil([] { return gameOverLine != 0; }, 600, "the catch");
    EXPECT_GE(GameTimeDiff(gameClock, start), 7 * second / 2);
    EXPECT_LE(GameTimeDiff(gameClock, start), 7 * second / 2 + 3 * frameUnits);
    EXPECT_EQ(gameOverLine, 0x10013a);
}

TEST(FogRoom, InPhaseTenTheStasisAndFilm22) {
    LowerGame game;
    ConversationDriver talk(game);
    // Phase 10 starts the talk at 3400 or later; once through it, step 11 fades and film 22
    // follows.
    game.EnterScene(506, {{"shipPhase", 10}}, 514);
    EXPECT_GE(dialoguePosition, 3400);
    talk.ClickThrough(3000);
    game.RunUntil([] { return fogRoomSequence == 11; }, 300, "the fade");
    game.RunUntil([&] { return !game.cutscenes.empty(); }, 900, "film 22");
    EXPECT_EQ(game.cutscenes.back().value, 22);
}

TEST(FogRoom, TheStasisFadesOutWithTheMusicOffAndTellsOnlyWhileBlack) {
    LowerGame game;
    ConversationDriver talk(game);
    // savedMusicTheme 3 on entry leaves theme 3 playing.
    game.EnterScene(506, {{"shipPhase", 10}, {"savedMusicTheme", 3}}, 514);
    EXPECT_EQ(musicTheme, 3) << "the music in play runs on";
    talk.ClickThrough(3000);
    game.RunUntil([] { return fogRoomSequence == 11; }, 300, "the fade");
    const int32_t started = gameClock;
    // At step 11: fade-out 32768 units (half a second), hold 327680 (5 s), music off.
    EXPECT_EQ(fadeOutDuration, 32768);
    EXPECT_EQ(fadeHoldTime, 327680);
    EXPECT_EQ(musicTheme, 0);
    // The script sees the fade as the frame before left it.
    int toldBlack = 0, toldOtherwise = 0;
    bool black = false;
    game.RunUntil(
        [&] {
            // told means this frame drew a boxed text; black still holds the state from the
            // previous call, read before it is updated below.
            bool told = false;
            for (const DLREC& r : game.displays.back().records)
                if (r.op == opTextInBox) told = true;
            if (told && black) toldBlack++;
            if (told && !black) toldOtherwise++;
            // Black means the fade-out step is 0 with hold time left; computed after the counts,
            // so the next frame's text is judged by this frame's fade state.
            black = fadeOutStep == 0 && fadeHoldTime != 0;
            return !game.cutscenes.empty();
        },
        900, "film 22");
    // More than 100 told frames while black and none otherwise; the 5 s hold is about 151 frames
    // of 2162 units.
    EXPECT_GT(toldBlack, 100) << "the narration runs through the hold";
    EXPECT_EQ(toldOtherwise, 0);
    EXPECT_EQ(game.cutscenes.back().value, 22);
    EXPECT_EQ(fogRoomSequence, 0);
    // From step 11 to film 22 takes 5.5 s, the 0.5 s fade plus the 5 s hold, with up to eight
    // frames of slack.
    const int32_t took = GameTimeDiff(gameClock, started);
    EXPECT_GE(took, 11 * second / 2);
    EXPECT_LE(took, 11 * second / 2 + 8 * frameUnits) << "each step of the fade waits for a frame";
}

// ---- 505: the storage.

class Storage : public testing::Test {
protected:
    void OpenParts(int32_t action) {
        // wireRemarkDone 1 so the parts locker may open; arriving at the action opens it, and one
        // frame draws it.
        game.EnterScene(505, {{"wireRemarkDone", 1}}, 513);
        game.Arrive(action);
        ASSERT_EQ(partsLockerOpen, 1);
        game.RunFrames(1);
    }
    void Click(int32_t zone) {
        // Zones of the parts locker's window 505.4.10, at its position.
        game.ClickWindowZone(MakeResourceNumber(505, 4, 10), zone, partsLockerX, partsLockerY);
    }
    LowerGame game;
};

TEST(StorageLockers, TwoTakesGiveTheTwoItemsAndAThirdSaysTheLockersLine) {
    struct Case {
        int32_t action, map, first, second, line;
        // Pointers to the flags of the locker this action opens: open, position, cover frame, the
        // count for this action's contents and the count for the other contents of the same
        // locker.
        int32_t *open, *x, *y, *cover, *taken, *other;
    };
    const Case cases[] = {
        {0x604, 10, 10160, 10161, 51, &partsLockerOpen, &partsLockerX, &partsLockerY,
         &partsCoverFrame, &communicatorsTaken, &jacksTaken},
        {0x504, 10, 10167, 10168, 51, &partsLockerOpen, &partsLockerX, &partsLockerY,
         &partsCoverFrame, &jacksTaken, &communicatorsTaken},
        {0x403, 11, 10158, 10162, 61, &toolLockerOpen, &toolLockerX, &toolLockerY, &toolCoverFrame,
         &cuttersTaken, &keysTaken},
        {0x703, 11, 10165, 10166, 61, &toolLockerOpen, &toolLockerX, &toolLockerY, &toolCoverFrame,
         &keysTaken, &cuttersTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        LowerGame game;
        game.EnterScene(505, {{"wireRemarkDone", 1}}, 513);
        game.Arrive(c.action);
        ASSERT_EQ(*c.open, 1);
        const auto click = [&](int32_t zone) {
            game.ClickWindowZone(MakeResourceNumber(505, 4, c.map), zone, *c.x, *c.y);
        };
        // The button (zone 4) opens the cover; takes are made once it reaches frame 11.
        click(4);  // the button
        game.RunUntil([&] { return *c.cover == 11; }, 100, "the cover open");
        for (const int32_t item : {c.first, c.second}) {
            // Each take puts the next item in hand; it is returned and 40 frames pass before the
            // next.
            click(1);
            EXPECT_EQ(heldItem & 0xFFFF, item & 0xFFFF);
            ReturnHeldItemsNow();
            game.RunFrames(40);
        }
        // A third take gives nothing, says the locker's line and leaves this count at 2 and the
        // other at 0.
        click(1);
        EXPECT_EQ(heldItem, 0);
        EXPECT_EQ(LastLine(game), c.line);
        EXPECT_EQ(*c.taken, 2);
        EXPECT_EQ(*c.other, 0) << "the other contents keep their own count";
    }
}

TEST_F(Storage, WithAnItemHeldNothingIsTaken) {
    // Cover forced to 11 with the standard card in hand: a click on the contents takes nothing and
    // the card stays held.
    OpenParts(0x604);
    partsCoverFrame = 11;
    game.Hold(itemStdCard);
    Click(1);
    EXPECT_EQ(communicatorsTaken, 0);
    EXPECT_EQ(heldItem & 0xFFFF, 10159 & 0xFFFF);
}

TEST_F(Storage, TheContentsAreMutedBelowFrameFive) {
    OpenParts(0x604);
    for (const int32_t frame : {4, 5}) {
        SCOPED_TRACE(frame);
        partsCoverFrame = frame;
        int x = 0, y = 0;
        // WindowPoint finds a point of zone 1 of the map; hovered at cover frame 4 it gives
        // hotspot -1, at 5 it gives 51.
        ASSERT_TRUE(game.WindowPoint(MakeResourceNumber(505, 4, 10), 1, &x, &y));
        game.Hover(partsLockerX + x, partsLockerY + y);
        EXPECT_EQ(cursorHotspot, frame < 5 ? -1 : 51);
    }
}

TEST(StorageShelves, TheJacksComeOnlyAfterTheWireRemark) {
    LowerGame game;
    game.EnterScene(505, {}, 513);
    game.Arrive(0x504);
    EXPECT_EQ(partsLockerOpen, 0);
    EXPECT_EQ(LastLine(game), 5);
    wireRemarkDone = 1;
    game.Arrive(0x504);
    EXPECT_EQ(partsLockerOpen, 1);
    EXPECT_EQ(partsLockerContents, 0);
    // Away from the shelf it closes.
    game.StandInZone(2);
    game.RunFrames(1);
    EXPECT_EQ(partsLockerOpen, 0);
    // The keys are always there.
    lockRefusalDone = 1;
    game.Arrive(0x703);
    EXPECT_EQ(toolLockerOpen, 1);
    EXPECT_EQ(toolLockerContents, 0);
}

TEST(StorageShelves, TheToolLockerClosesAwayFromItsShelf) {
    // Of zones 3, 4 and 1 only zone 3 keeps the tool locker open after a frame.
    for (const int32_t zone : {3, 4, 1}) {
        SCOPED_TRACE(zone);
        LowerGame game;
        game.EnterScene(505, {}, 513);
        game.Arrive(0x403);
        ASSERT_EQ(toolLockerOpen, 1);
        game.StandInZone(zone);
        game.RunFrames(1);
        EXPECT_EQ(toolLockerOpen, zone == 3 ? 1 : 0);
    }
}

// ---- Every room after a load, and the walk targets in their zones.

TEST(LowerRoomsSmoke, EachRoomRunsAfterALoad) {
    LowerGame game;
    // Each of the nine rooms: entered after a load, 200 frames, no fatal error, at most 100
    // display records a frame.
    game.ExpectEachRunsAfterALoad({502, 503, 505, 506, 508, 509, 510, 513, 519});
}

TEST(LowerRoomsData, WalkTargetsLieInTheirZones) {
    struct Target {
        int32_t scene;
        int x, y, zone;
    };
    LowerGame game;
    // Each scene is entered once for its run of rows, which holds because the rows are grouped by
    // scene.
    int32_t entered = 0;
    for (const Target t : {
             Target{502, 538, 259, 1}, Target{502, 530, 256, 1}, Target{502, 467, 224, 4},
             Target{502, 447, 234, 6}, Target{502, 404, 228, 5}, Target{503, 267, 422, 6},
             Target{503, 345, 257, 5}, Target{503, 340, 267, 4}, Target{503, 184, 298, 1},
             Target{503, 270, 296, 8}, Target{503, 260, 266, 3}, Target{503, 303, 266, 7},
             Target{505, 368, 451, 1}, Target{505, 398, 359, 3}, Target{505, 342, 313, 4},
             Target{506, 618, 322, 3}, Target{506, 531, 323, 1}, Target{509, 237, 287, 6},
             Target{509, 457, 293, 1}, Target{509, 344, 294, 4}, Target{509, 626, 391, 3},
             Target{509, 484, 402, 7}, Target{513, 256, 266, 5}, Target{513, 259, 277, 4},
             Target{513, 403, 318, 3}, Target{513, 326, 318, 8}, Target{513, 27, 387, 1},
             Target{513, 174, 387, 7}, Target{513, 288, 422, 6}, Target{519, 345, 267, 9},
             Target{519, 508, 323, 1}, Target{519, 398, 322, 4},
         }) {
        SCOPED_TRACE(testing::Message() << t.scene << " " << t.x << "," << t.y);
        if (entered != t.scene) {
            game.EnterScene(t.scene);
            entered = t.scene;
        }
        // Zones disabled by the room's state would hide the zone under a point, so all are enabled
        // before each lookup.
        for (uint8_t& z : disabledZones) z = 0;
        EXPECT_EQ(GetWalkZoneAt(t.x, t.y), t.zone);
    }
    game.EnterScene(506);
    for (uint8_t& z : disabledZones) z = 0;
    // (157, 316) in 506 must lie on some zone of the floor.
    EXPECT_GT(GetWalkZoneAt(157, 316), 0) << "the fog room's spot lies on the floor";
}

// Entered from `from`, the player stands at (x, y): facing `facing` when destX is 0, else
// walking on to (destX, destY) to face `facing` there.
void ExpectWayIn(int32_t scene, int32_t from, int32_t x, int32_t y, int32_t facing, int32_t destX,
                 int32_t destY) {
    LowerGame game;
    game.EnterScene(scene, {}, from);
    // Position is checked within 6 pixels; facing and destination are checked exactly.
    EXPECT_NEAR(playerActor.x, x, 6);
    EXPECT_NEAR(playerActor.y, y, 6);
    if (destX == 0) {
        EXPECT_EQ(playerActor.facing, facing);
        return;
    }
    // With a walk on, the destination and the facing at its end are checked instead of the current
    // facing.
    EXPECT_EQ(playerActor.destX, destX);
    EXPECT_EQ(playerActor.destY, destY);
    EXPECT_EQ(playerActor.destFacing, facing);
}

// The deck's ways in: from the cockpit a step in at (340, 267, facing 8); from the life-support
// room and from the cabin placed at the doorway, then on a few steps; from the junction a step
// in at (267, 422, facing 2).
TEST(Deck, EachWayInPlacesThePlayer) {
    const struct {
        // From 504 and 513 a step in with no walk; from 507 and 512 placed at the doorway facing
        // 11 and walking on.
        int32_t from, x, y, facing, destX, destY;  // dest 0: no walk on
    } ways[] = {{504, 340, 267, 8, 0, 0},
                {507, 184, 298, 11, 270, 296},
                {512, 260, 266, 11, 303, 266},
                {513, 267, 422, 2, 0, 0}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.from);
        ExpectWayIn(503, w.from, w.x, w.y, w.facing, w.destX, w.destY);
    }
}

// The crew's way in from the fog room's door: the first crewman from (578, 322, facing 6) to
// (372, 293), a second later the second from there to (536, 406).
TEST(FogRoom, TheCrewWalksInFromTheDoorToItsPlaces) {
    LowerGame game;
    ConversationDriver talk(game);
    game.EnterScene(506, {{"shipPhase", 5}}, 514);
    talk.ClickThrough(3000);
    game.RunUntil([] { return fogRoomSequence == 3; }, 400, "crewman 1");
    // Crewman 1 stands at the door within 4 pixels, headed for (372, 293) with no end facing (-1);
    // at step 4 crewman 2 stands there, headed for (536, 406).
    EXPECT_NEAR(shipActor1.x, 578, 4);
    EXPECT_NEAR(shipActor1.y, 322, 4);
    EXPECT_EQ(shipActor1.destX, 372);
    EXPECT_EQ(shipActor1.destY, 293);
    EXPECT_EQ(shipActor1.destFacing, -1);
    game.RunUntil([] { return fogRoomSequence == 4; }, 300, "crewman 2");
    EXPECT_NEAR(shipActor2.x, 578, 4);
    EXPECT_NEAR(shipActor2.y, 322, 4);
    EXPECT_EQ(shipActor2.destX, 536);
    EXPECT_EQ(shipActor2.destY, 406);
}

// 505's way down walks to (368, 451, facing 9) and its arrival leads to the junction.
TEST_F(Storage, TheWayDownWalksToItsPointAndLeadsToTheJunction) {
    game.EnterScene(505, {{"wireRemarkDone", 1}}, 513);
    // Placed at the tool shelves' walk point (398, 359) so the click on hotspot 3 starts a real
    // walk.
    PlacePlayer(398, 359, 0);
    game.RunFrames(1);
    // Hotspot 3 sets walk action 1 and heads for (368, 451) facing 9; the arrival changes to 513.
    game.ClickHotspot(3);
    EXPECT_EQ(walkAction, 1);
    EXPECT_EQ(playerActor.destX, 368);
    EXPECT_EQ(playerActor.destY, 451);
    EXPECT_EQ(playerActor.destFacing, 9);
    game.RunUntil([] { return currentScene != 505; }, 400, "the way down");
    EXPECT_EQ(currentScene, 513);
}

// ---- The doors' opening sound.

// A door set opening from shut plays 104.8.1 once, at the volume and pan of its sound point.
TEST(LowerRooms, ADoorOpeningPlaysItsSoundOnceAtItsPoint) {
    struct Case {
        int32_t scene;
        int32_t *frame, *direction;
        int32_t x, y;
    };
    // One door per room, each with the point its sound is positioned from; each room is entered
    // from scene 1 with the door shut.
    for (const Case c : {Case{513, &junctionCargoDoorFrame, &junctionCargoDoorDir, 253, 278},
                         Case{503, &deckCockpitDoorFrame, &deckCockpitDoorDir, 342, 266},
                         Case{506, &fogRoomDoorFrame, &fogRoomDoorDir, 562, 322},
                         Case{519, &corridorDoorFrame, &corridorDoorDir, 459, 319}}) {
        SCOPED_TRACE(c.scene);
        LowerGame game;
        game.EnterScene(c.scene, {}, 1);
        ASSERT_EQ(*c.frame, 0);
        const int from = game.frame;
        *c.direction = 1;
        // Opening is set by direction 1 alone; the door must reach frame 19.
        game.RunUntil([&] { return *c.frame == 19; }, 200, "the open door");
        // 104.8.1 once, with volume and pan derived from the door's point, and 104.8.2 never
        // during the opening.
        const auto opening = game.Calls(MakeResourceNumber(104, 8, 1), from);
        ASSERT_EQ(opening.size(), 1u);
        EXPECT_EQ(opening[0].volume, VolumeFromScreenY(c.y));
        EXPECT_EQ(opening[0].pan, PanFromScreenX(c.x));
        EXPECT_EQ(opening[0].loop, soundOnce);
        EXPECT_TRUE(game.Calls(MakeResourceNumber(104, 8, 2), from).empty());
    }
}

// ---- 509: the elevator door's depth.

// The landing's elevator door 509.7.1 is drawn at depth 481 while the player stands in its
// doorway zone 3, at depth 1 elsewhere.
TEST(Landing, TheElevatorDoorComesForwardWhileThePlayerStandsInZoneThree) {
    LowerGame game;
    game.EnterScene(509, {}, 512);
    // Zone 3 brings the door 509.7.1 to depth 481; zones 7 and 1 put it at depth 1.
    for (const int zone : {3, 7, 1}) {
        SCOPED_TRACE(zone);
        game.StandInZone(zone);
        game.RunFrames(1);
        const auto door = game.Sprites(MakeResourceNumber(509, rtSprite, 1));
        ASSERT_EQ(door.size(), 1u);
        EXPECT_EQ(door[0].Z, zone == 3 ? 481 : 1);
    }
}

// ---- 503: the deck's timings and its lamp.

// The change of posts: from step 231 on, 0.5 s, 1 s, 2.5 s, 1.5 s and 1.5 s between its
// steps, and it ends in the cargo bay.
TEST(Deck, TheChangeOfPostsKeepsItsStepTimes) {
    LowerGame game;
    game.EnterScene(503, {{"deckSequence", 230}}, 507);
    // Timings start from step 231, after the door.
    game.RunUntil([] { return deckSequence == 231; }, 100, "the door");
    struct Step {
        int32_t next, units;
    };
    // Each row: the step expected next and the wait before it; 5 * second / 2 is 163840 units.
    const Step steps[] = {{232, second / 2},
                          {233, second},
                          {234, 5 * second / 2},
                          {235, 3 * second / 2},
                          {0, 3 * second / 2}};
    // since moves to each step's clock, so each wait is measured from the step before, with two
    // frames of slack.
    int32_t since = gameClock;
    for (const Step s : steps) {
        SCOPED_TRACE(s.next);
        game.RunUntil([&] { return deckSequence == s.next; }, 400, "the next step");
        const int32_t took = GameTimeDiff(gameClock, since);
        EXPECT_GE(took, s.units);
        EXPECT_LE(took, s.units + 2 * frameUnits);
        since = gameClock;
    }
    // The last step hands over to 502 at call step 240, the set-up the cargo bay's call test
    // enters with.
    EXPECT_EQ(nextScene, 502);
    EXPECT_EQ(cargoTrapStep, 240);
}

// Step 84 fades out over 0.5 s and holds the screen black 5 s; step 86 sends WALKER to 501
// with the hibernation room's sequence 70.
TEST(Deck, TheOrderToSleepFadesForFiveSecondsAndStartsTheRoomsSeventy) {
    LowerGame game;
    // Step 84 from scene 1: at 85 fade-out 32768 and hold 327680; when the sequence returns to 0
    // the game is headed for 501 with hibernation sequence 70.
    game.EnterScene(503, {{"deckSequence", 84}}, 1);
    game.RunUntil([] { return deckSequence == 85; }, 100, "the fade");
    EXPECT_EQ(fadeOutDuration, 32768);
    EXPECT_EQ(fadeHoldTime, 327680);
    game.RunUntil([] { return deckSequence == 0; }, 900, "the end of the hold");
    EXPECT_EQ(nextScene, 501);
    EXPECT_EQ(hibernationSequence, 70);
}

// Step 3 waits for the life-support door's frame above 18.
TEST(Deck, TheMeetingWaitsForTheLifeSupportDoorFullyOpen) {
    LowerGame game;
    game.EnterScene(503, {}, 1);
    // Step 3 set by hand after entry; the door's direction is 0 each time so its frame stays put
    // during the frame.
    deckSequence = 3;
    for (const int32_t frame : {17, 18, 19}) {
        SCOPED_TRACE(frame);
        deckLifeSupportDoorFrame = frame;
        deckLifeSupportDoorDir = 0;
        game.RunFrames(1);
        // Frames 17 and 18 keep step 3; 19 moves it to 4.
        EXPECT_EQ(deckSequence, frame > 18 ? 4 : 3);
    }
}

// The elevator lamp 503.7.4 (depth 275) is lit (frame 1) only while the cabin stands at 503.
TEST(Deck, TheLampIsLitWhileTheCabinStandsHere) {
    LowerGame game;
    game.EnterScene(503, {}, 1);
    // Lamp 503.7.4 at depth 275 in every case, frame 1 only with elevatorLevel 503.
    for (const int32_t level : {501, 503, 509}) {
        SCOPED_TRACE(level);
        elevatorLevel = level;
        game.RunFrames(1);
        const auto lamp = game.Sprites(MakeResourceNumber(503, rtSprite, 4));
        ASSERT_EQ(lamp.size(), 1u);
        EXPECT_EQ(lamp[0].Z, 275);
        EXPECT_EQ(lamp[0].fr, level == 503 ? 1 : 0);
    }
}

// ---- 513: the crew's discovery waits 1.5 s.

TEST(Junction, WalkerFromTheCargoBayIsSeenOneAndAHalfSecondsIn) {
    LowerGame game;
    game.EnterScene(513, {{"shipPhase", 1}}, 502);
    // From entry to leaving for the deck: 1.5 s, up to three frames late.
    const int32_t entered = gameClock;
    game.RunUntil([] { return currentScene != 513; }, 200, "the deck");
    const int32_t took = GameTimeDiff(gameClock, entered);
    EXPECT_GE(took, 3 * second / 2);
    EXPECT_LE(took, 3 * second / 2 + 3 * frameUnits);
}

// ---- 506: the fog room's sounds, its endings by phase and its overlay.

// The random sound comes 2 to 4 s after entry, then every 4 to 7 s: 506.8.11 or 506.8.12 at
// volume 0, once, panned hard left or right.
TEST(FogRoom, TheRandomSoundComesEveryFourToSevenSeconds) {
    LowerGame game;
    game.EnterScene(506, {}, 1);
    const int32_t entered = gameClock;
    const int from = game.frame;
    // Both candidates are counted together; either kind adds to the list of times.
    const ResourceNumber sounds[] = {MakeResourceNumber(506, 8, 11),
                                     MakeResourceNumber(506, 8, 12)};
    std::vector<int32_t> times;
    size_t seen = 0;
    game.RunUntil(
        [&] {
            // Each frame the total count of both sounds is compared with the last; a rise records
            // this frame's clock, so two sounds in one frame count as one time. Six sounds take up
            // to 4 + 5 * 7 = 39 s, about 1182 frames, within the bound 3000.
            const size_t n =
                game.Calls(sounds[0], from).size() + game.Calls(sounds[1], from).size();
            if (n > seen) times.push_back(gameClock);
            seen = n;
            return times.size() >= 6;
        },
        3000, "six sounds");
    ASSERT_EQ(times.size(), 6u);
    // First sound 2 s to 4 s after entry, then gaps of 4 s to 7 s, each upper bound with two
    // frames of slack.
    EXPECT_GE(GameTimeDiff(times[0], entered), 2 * second);
    EXPECT_LE(GameTimeDiff(times[0], entered), 4 * second + 2 * frameUnits);
    for (size_t i = 1; i < times.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_GE(GameTimeDiff(times[i], times[i - 1]), 4 * second);
        EXPECT_LE(GameTimeDiff(times[i], times[i - 1]), 7 * second + 2 * frameUnits);
    }
    // Every call of either sound: volume 0, played once, pan exactly 2000 or -2000.
    for (const ResourceNumber sound : sounds)
        for (const RecordedSound& s : game.Calls(sound, from)) {
            EXPECT_EQ(s.volume, 0);
            EXPECT_EQ(s.loop, soundOnce);
            EXPECT_TRUE(s.pan == 2000 || s.pan == -2000) << s.pan;
        }
}

// Entered from the scanner door in phases 10 to 20 the computer's talk leads to the stasis
// (3400, sequence 10); in any other phase to the crew's catch (3200, sequence 1).
TEST(FogRoom, TheStasisTalkOnlyInPhasesTenToTwenty) {
    // Phases 5 and 9 below the range, 10 and 20 at its ends, 21 above it.
    for (const int32_t phase : {5, 9, 10, 20, 21}) {
        SCOPED_TRACE(phase);
        LowerGame game;
        game.EnterScene(506, {{"shipPhase", phase}}, 514);
        const bool stasis = phase >= 10 && phase <= 20;
        EXPECT_EQ(fogRoomSequence, stasis ? 10 : 1);
        if (stasis)
            EXPECT_GE(dialoguePosition, 3400);
        else
            EXPECT_LT(dialoguePosition, 3400);
    }
}

// The first overlay 506.7.50 frame 1 lies at depth 336 while the player's x is below 320, at
// 306 from x 320 on.
TEST(FogRoom, TheFirstOverlaysDepthFollowsThePlayersSide) {
    LowerGame game;
    game.EnterScene(506, {}, 1);
    for (const int32_t x : {319, 320}) {
        SCOPED_TRACE(x);
        // The player at x 319 and 320 on row 322; one frame then draws the overlay.
        PlacePlayer(x, 322, 0);
        game.RunFrames(1);
        // depth stays -1 if no frame 1 of 506.7.50 is drawn, which fails the check.
        int32_t depth = -1;
        for (const DLREC& r : game.Sprites(MakeResourceNumber(506, rtSprite, 50)))
            if (r.fr == 1) depth = r.Z;
        EXPECT_EQ(depth, x < 320 ? 336 : 306);
    }
}

// ---- The passages' ways in.

// The junction, the landing and the corridor place the player by the scene left: a step in
// where there is no door, else at the doorway and on a few steps.
TEST(LowerRooms, ThePassagesPlaceThePlayerByTheWayIn) {
    // Each row: scene, scene left, place and facing on entry, and the walk-on point (0 for none).
    const struct {
        int32_t scene, from, x, y, facing, destX, destY;  // dest 0: no walk on
    } ways[] = {{513, 502, 259, 277, 9, 0, 0},     {513, 505, 403, 318, 6, 326, 318},
                {513, 514, 27, 387, 0, 174, 387},  {513, 503, 288, 422, 3, 0, 0},
                {509, 519, 237, 287, 9, 0, 0},     {509, 514, 457, 293, 6, 344, 294},
                {509, 512, 626, 391, 6, 484, 402}, {519, 509, 345, 267, 8, 0, 0},
                {519, 510, 508, 323, 5, 398, 322}};
    for (const auto& w : ways) {
        SCOPED_TRACE(testing::Message() << w.scene << " from " << w.from);
        ExpectWayIn(w.scene, w.from, w.x, w.y, w.facing, w.destX, w.destY);
    }
}

// Off the walk map (zone 0) the player keeps the doorway mark: the door it marks stays open.
TEST(Junction, OffTheWalkMapThePlayerKeepsTheDoorwayMark) {
    LowerGame game;
    // From 502 the junction's cargo door is open on entry and, two frames in, the player carries
    // script mark 50213.
    game.EnterScene(513, {}, 502);
    ASSERT_EQ(junctionCargoDoorFrame, 19);
    game.RunFrames(2);
    ASSERT_EQ(playerActor.scriptMark, 50213);
    // (630, 10) lies off the walk map, zone 0; after 60 frames there the mark and the open,
    // unmoving door remain.
    PlacePlayer(630, 10, 0);
    game.RunFrames(1);
    ASSERT_EQ(playerActor.zone, 0);
    game.RunFrames(60);
    EXPECT_EQ(playerActor.scriptMark, 50213);
    EXPECT_EQ(junctionCargoDoorFrame, 19);
    EXPECT_EQ(junctionCargoDoorDir, 0);
}

// ---- The rooms' tables.

// Each room's walk area: eye, row-480 point, row-240 point, figure height, and its waypoints.
TEST(LowerRoomsData, EachRoomSetsItsWalkArea) {
    const struct {
        int32_t scene;
        // Seven floats per room, passed to ExpectWalkArea as they stand; points are x, y pairs of
        // waypoints, e.g. 502's (316, 240), (306, 354) and (443, 239).
        float area[7];
        std::vector<uint16_t> points;
    } rows[] = {
        {502,
         {-847.283f, 94.073f, -17.834f, -280.782f, 15.373f, -12.785f, 64.0f},
         {316, 240, 306, 354, 443, 239}},
        {503,
         {9572.87f, 1492.55f, -2354.0f, -3757.78f, -2574.65f, 928.48f, 1850.0f},
         {313, 266, 296, 296, 339, 274}},
        {505, {-224.277f, 125.804f, 126.8f, -45.7f, 127.697f, 124.004f, 166.5f}, {}},
        {506,
         {-1436.3f, 228.714f, 474.29f, -510.44f, 474.624f, 226.624f, 185.0f},
         {491, 302, 331, 291, 89, 325, 134, 432, 267, 442, 590, 393, 589, 368, 521, 322}},
        {508, {-1395.54f, 151.644f, -145.91f, -457.48f, -143.333f, 146.277f, 50.0f}, {}},
        {509,
         {8184.2f, 1112.62f, -3390.0f, -3653.01f, -3494.04f, 851.091f, 1480.0f},
         {281, 294, 419, 407}},
        {510, {-407.622f, 130.065f, 229.78f, -178.52f, 230.235f, 129.026f, 185.0f}, {85, 322}},
        {513,
         {14791.0f, 1679.53f, -6778.0f, -5659.0f, -6963.56f, 1097.99f, 1850.0f},
         {215, 388, 302, 318, 263, 286}},
        {519, {6167.14f, 1571.49f, -1757.0f, -1936.62f, -1908.96f, 1178.05f, 1480.0f}, {362, 320}},
    };
    // One harness for all rows, each room entered from scene 1 before its check.
    LowerGame game;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        game.EnterScene(r.scene, {}, 1);
        ExpectWalkArea(r.area, r.points);
    }
}

// Each room's hotspots, doors shut (as entered from elsewhere) and, where a door row names
// its words, with that door held open.
TEST(LowerRooms, EachRoomsHotspotsLabelAndWalk) {
    struct Row {
        int32_t scene;
        int32_t *doorFrame, *doorTime;  // nullptr: every door shut
        HotspotRow row;
    };
    // Rows without door pointers check the hotspot with every door shut; a row with a door gives
    // the open door's empty label, arrow cursor and walk target, the same points as in the walk
    // targets table.
    const Row rows[] = {
        {502, nullptr, nullptr, {1, "ELEVATOR", nullptr, 0, 0, -1, 0, 1}},
        {502, nullptr, nullptr, {2, "DOOR", nullptr, 447, 234, 1, 6}},
        {502, &cargoDoorFrame, &cargoDoorTime, {2, "", &cursorArrowRight, 467, 224, 1, 4}},
        {502, nullptr, nullptr, {3, "STORAGE AREAS", nullptr, 0, 0, -1, 0, 3}},
        {502, nullptr, nullptr, {4, "CONTAINER", nullptr, 538, 259, 1, 1}},
        {502, nullptr, nullptr, {5, "CONSOLE", nullptr, 404, 228, 2, 5}},
        {503, nullptr, nullptr, {1, "", &cursorArrowDown, 267, 422, 8, 6}},
        {503, nullptr, nullptr, {2, "DOOR", nullptr, 340, 267, 2, 4}},
        {503, &deckCockpitDoorFrame, &deckCockpitDoorTime, {2, "", &cursorArrowUp, 345, 257, 2, 5}},
        {503, nullptr, nullptr, {3, "DOOR", nullptr, 270, 296, 5, 8}},
        {503,
         &deckLifeSupportDoorFrame,
         &deckLifeSupportDoorTime,
         {3, "", &cursorArrowLeft, 184, 298, 5, 1}},
        {503, nullptr, nullptr, {4, "ELEVATOR", nullptr, 303, 266, 5, 7}},
        {503,
         &deckElevatorDoorFrame,
         &deckElevatorDoorTime,
         {4, "", &cursorArrowLeft, 260, 266, 5, 3}},
        {505, nullptr, nullptr, {1, "HELMETS", nullptr, 0, 0, -1, 0, 1}},
        {505, nullptr, nullptr, {2, "SPACE SUITS", nullptr, 0, 0, -1, 0, 2}},
        {505, nullptr, nullptr, {3, "", &cursorArrowDown, 368, 451, 9, 1}},
        {505, nullptr, nullptr, {4, "HARDWARE/TOOLS", nullptr, 398, 359, 0, 0x403}},
        {505, nullptr, nullptr, {5, "ELECTRONIC PARTS", nullptr, 342, 313, 0, 0x504}},
        {505, nullptr, nullptr, {6, "ELECTRONIC DEVICES", nullptr, 342, 313, 1, 0x604}},
        {505, nullptr, nullptr, {7, "MAINTENANCE EQUIPMENT", nullptr, 398, 359, 1, 0x703}},
        {506, nullptr, nullptr, {1, "FOG", nullptr, 0, 0, -1, 0, 1}},
        {506, nullptr, nullptr, {2, "PANEL", nullptr, 0, 0}},
        {506, nullptr, nullptr, {3, "DOOR", nullptr, 531, 323, 0, 1}},
        {506, &fogRoomDoorFrame, &fogRoomDoorTime, {3, "", &cursorArrowRight, 618, 322, 0, 3}},
        {509, nullptr, nullptr, {1, "", &cursorArrowUp, 237, 287, 3, 6}},
        {509, nullptr, nullptr, {2, "DOOR", nullptr, 344, 294, 0, 4}},
        {509,
         &landingScannerDoorFrame,
         &landingScannerDoorTime,
         {2, "", &cursorArrowRight, 457, 293, 0, 1}},
        {509, nullptr, nullptr, {4, "ELEVATOR", nullptr, 484, 402, 0, 7}},
        {509,
         &landingElevatorDoorFrame,
         &landingElevatorDoorTime,
         {4, "", &cursorArrowRight, 626, 391, 0, 3}},
        {513, nullptr, nullptr, {1, "DOOR", nullptr, 259, 277, 3, 4}},
        {513,
         &junctionCargoDoorFrame,
         &junctionCargoDoorTime,
         {1, "", &cursorArrowUp, 256, 266, 3, 5}},
        {513, nullptr, nullptr, {2, "DOOR", nullptr, 326, 318, 0, 8}},
        {513,
         &junctionStorageDoorFrame,
         &junctionStorageDoorTime,
         {2, "", &cursorArrowRight, 403, 318, 0, 3}},
        {513, nullptr, nullptr, {3, "DOOR", nullptr, 174, 387, 6, 7}},
        {513,
         &junctionScannerDoorFrame,
         &junctionScannerDoorTime,
         {3, "", &cursorArrowLeft, 27, 387, 6, 1}},
        {513, nullptr, nullptr, {4, "", &cursorArrowDown, 288, 422, 9, 6}},
        {519, nullptr, nullptr, {1, "", &cursorArrowUp, 345, 267, 2, 9}},
        {519, nullptr, nullptr, {2, "DOOR", nullptr, 398, 322, 11, 4}},
        {519, &corridorDoorFrame, &corridorDoorTime, {2, "", &cursorArrowRight, 508, 323, 11, 1}},
    };
    // Where the hero stands before each click: on the floor, clear of every walk's end.
    const std::map<int32_t, std::pair<int32_t, int32_t>> stands = {
        {502, {306, 354}}, {503, {296, 296}}, {505, {300, 420}}, {506, {331, 291}},
        {509, {419, 407}}, {513, {215, 388}}, {519, {362, 320}}};
    // A fresh game per row, entered from scene 1 so every door starts shut.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        LowerGame game;
        game.EnterScene(r.scene, {}, 1);
        // Each stand is one of the room's waypoints, or (300, 420) for 505, which has none; it
        // must lie on the floor with every zone enabled.
        const auto [x, y] = stands.at(r.scene);
        for (uint8_t& z : disabledZones) z = 0;
        ASSERT_GT(GetWalkZoneAt(x, y), 0) << "the stand lies on the floor";
        // The door's frame set to 19 and its time 10 s ahead keep it open through the check.
        if (r.doorFrame != nullptr) {
            *r.doorFrame = 19;
            *r.doorTime = GameTimeAdd(gameClock, 10 * second);  // held open
        }
        CheckHotspotRow(game, r.row, x, y);
    }
}

// Each room's loop: started at full volume and centred, then (where the row says) its volume
// set without a restart.
TEST(LowerRooms, EachRoomsLoopStartsAtItsVolume) {
    const struct {
        int32_t scene;
        ResourceNumber loop;
        int32_t setVolume;  // 1: not set
    } rows[] = {
        {502, MakeResourceNumber(502, 8, 1), 1},    {503, MakeResourceNumber(503, 8, 1), -322},
        {506, MakeResourceNumber(506, 8, 1), 1},    {508, MakeResourceNumber(508, 8, 1), 1},
        {509, MakeResourceNumber(509, 8, 1), -322}, {513, MakeResourceNumber(503, 8, 1), 0},
        {519, MakeResourceNumber(509, 8, 1), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        LowerGame game;
        game.EnterScene(r.scene, {}, 1);
        // Calls from the first frame on, entry included.
        const auto calls = game.Calls(r.loop);
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].loop, soundLooped);
        EXPECT_EQ(calls[0].volume, 0);
        EXPECT_EQ(calls[0].pan, 0);
        // setVolume 1: the start must be the only call; otherwise exactly one more call, with loop
        // -1, sets the row's volume.
        if (r.setVolume == 1) {
            EXPECT_EQ(calls.size(), 1u);
            continue;
        }
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].loop, -1);
        EXPECT_EQ(calls[1].volume, r.setVolume);
    }
}

// Each room's still sprites: frame and depth (all at the screen's corner).
TEST(LowerRooms, EachRoomsStillSpritesAtTheirDepths) {
    const struct {
        int32_t scene;
        std::vector<std::pair<std::string, int32_t>> words;
        // Resource group.7.index must show frame `frame` at depth `depth`; words are set on entry.
        int32_t group, index, frame, depth;
    } rows[] = {
        {502, {{"containerLidFrame", 39}}, 502, 2, 39, 0},
        {502, {{"shipActor2Post", 1}}, 502, 21, 1, 261},
        {503, {}, 503, 50, 1, 308},
        {503, {}, 503, 50, 2, 274},
        {506, {}, 506, 50, 2, 331},
        {506, {}, 506, 50, 3, 380},
        {509, {}, 509, 50, 1, 301},
        {509, {}, 509, 50, 2, 481},
        {509, {{"elevatorLevel", 509}}, 509, 4, 1, 0},
        {509, {{"shipPhase", 10}}, 509, 3, 1, 0},
        {510, {}, 510, 50, 1, 343},
        {513, {}, 513, 50, 1, 402},
        {513, {}, 513, 50, 2, 328},
        {519, {}, 519, 50, 1, 335},
        {519, {{"shipPhase", 10}}, 519, 2, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.scene << ": " << r.group << ".7." << r.index << " frame " << r.frame);
        LowerGame game;
        game.EnterScene(r.scene, r.words, 1);
        game.RunFrames(1);
        // Exactly one drawn sprite of that resource may show the row's frame.
        int found = 0;
        for (const DLREC& s : game.Sprites(MakeResourceNumber(r.group, rtSprite, r.index)))
            if (s.fr == r.frame) {
                found++;
                EXPECT_EQ(s.Z, r.depth);
            }
        EXPECT_EQ(found, 1);
    }
    // Outside phase 10 the landing's and the corridor's extra pieces are not drawn.
    for (const int32_t scene : {509, 519}) {
        // In phase 5, 509.7.3 and 519.7.2 are not drawn at all.
        LowerGame game;
        game.EnterScene(scene, {{"shipPhase", 5}}, 1);
        game.RunFrames(1);
        EXPECT_TRUE(game.Sprites(MakeResourceNumber(scene, rtSprite, scene == 509 ? 3 : 2)).empty())
            << scene;
    }
}

// After film 19 the heroes stand at (249, 375) and (300, 379), both facing 2; the partner
// walks to (312, 315) first, then the player to (290, 315), each keeping the facing. The
// room's animation lies at depth 0.
TEST(FollowMe, TheHeroesStandAndWalkToTheirPoints) {
    LowerGame game;
    // Same start as the six-and-a-half-second test: from 5 with the biocontainer at content 3.
    game.EnterScene(5);
    AddInventoryItem(itemBiocontainer9);
    biocontainerContent = 3;
    nextScene = 508;
    game.RunFrames(1);
    // Exact float positions right after entry.
    EXPECT_EQ(playerActor.x, 249.0f);
    EXPECT_EQ(playerActor.y, 375.0f);
    EXPECT_EQ(playerActor.facing, 2);
    EXPECT_EQ(partnerActor.x, 300.0f);
    EXPECT_EQ(partnerActor.y, 379.0f);
    EXPECT_EQ(partnerActor.facing, 2);
    const auto animation = game.Sprites(MakeResourceNumber(508, rtSprite, 1));
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].Z, 0);
    // Step 2 starts the partner's walk to (312, 315), step 3 the player's to (290, 315), both with
    // no end facing (-1).
    game.RunUntil([] { return followStep == 2; }, 200, "the partner's walk");
    EXPECT_EQ(partnerActor.destX, 312);
    EXPECT_EQ(partnerActor.destY, 315);
    EXPECT_EQ(partnerActor.destFacing, -1);
    game.RunUntil([] { return followStep == 3; }, 200, "the player's walk");
    EXPECT_EQ(playerActor.destX, 290);
    EXPECT_EQ(playerActor.destY, 315);
    EXPECT_EQ(playerActor.destFacing, -1);
}

// The fog 506.7.2 runs frames 1 to 51 and round again; 508's animation holds at frame 90;
// both a frame every 1/15 s.
TEST(LowerRooms, TheFogAndTheFollowRoomsAnimationRunAtFifteenASecond) {
    {
        LowerGame game;
        game.EnterScene(506, {}, 1);
        // The fog set at frame 40 as of now: 11 steps reach frame 51, after which frame 1 must
        // follow.
        fogFrame = 40;
        fogTime = gameClock;
        // 4369 is 65536 / 15 truncated; ExpectAnimation allows 5 %, about 218 units, on the mean
        // step.
        ExpectAnimation(game, {MakeResourceNumber(506, rtSprite, 2), 51, 1, 4369});
    }
    LowerGame game;
    game.EnterScene(508, {}, 1);
    // From 70, 20 steps reach 90, where it holds; 90 frames of about 2162 units leave room for
    // some 44 steps, so the 10 changes needed are seen before the hold.
    followLoopFrame = 70;
    followLoopTime = gameClock;
    ExpectAnimation(game, {MakeResourceNumber(508, rtSprite, 1), 90, -1, 4369});
    // Still held at 90 after the run.
    EXPECT_EQ(followLoopFrame, 90);
}

}  // namespace
