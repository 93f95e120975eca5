// The colony's shared routines played through the harness in stand-in scenes of the test: a
// card lock (397), where the hero arrives with a card, gesture 3 plays and at its turning point
// an accepted card opens the door and a refused one earns the "no effect" line; and narration
// on black (396), shown through the hold until a click ends it.
#include <gtest/gtest.h>

#include "items/inventory_objects_words.h"
#include "runtime/gestures.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_routines.h"
#include "tests/scenes/colony_env.h"

namespace {

// Plays the card lock and the black-screen narration from the colony routines inside registered
// test scenes, so they run through the harness frame loop instead of being called directly. The
// lock scene places the hero in walk zone 4, and its update lambda calls ArriveAtCardLock and then
// RunCardLockGesture with one shared CardLock. Each case fakes the arrival by setting the held
// card and walkAction, then reads walkAction, the opened counter and the recorded lines. The
// narration scene calls RunBlackNarration until it returns false and latches narrationOver; the
// test checks the text on the last drawn display before and after a click.
constexpr int32_t testScene = 397;
// Counts calls to the lock's accept callback; each case resets it to 0, so the expected 1 or 0
// openings belongs to that card alone.
int32_t opened;
constexpr int32_t goodCards[] = {itemGamblersCard};
constexpr int32_t badCards[] = {itemPersonalCard};
const CardLock lock{.zone = 4,
                    .accepted = goodCards,
                    .refused = badCards,
                    .facing = 3,
                    .lockedLine = 11,
                    .noEffectLine = 12,
                    .accept = [] { ++opened; }};

// Zone 4 contains the placement point (400, 440) used below, which is why the hero is in the
// lock's zone after three frames; zone 5 lies to its left.
constexpr WalkZoneSpec walkZones[] = {{.zone = 4, .rect = {300, 380, 500, 470}},
                                      {.zone = 5, .rect = {0, 380, 300, 470}}};
constexpr SceneManifest testManifest{.scene = testScene, .walkZones = walkZones};

HarnessOptions LockOptions() {
    HarnessOptions o = FirstChapterGame::Options(true, {testScene});
    o.manifests = {&testManifest};
    o.registerScenes = [](SceneRegistry& r) {
        RegisterScene(
            r, testScene, [](int32_t) { PlacePlayer(400, 440, 3); },
            [] {
                // Arrival runs first in the same frame, so the decision it writes into walkAction
                // is already there when the gesture step runs.
                ArriveAtCardLock(lock);
                RunCardLockGesture(lock);
                return 0;
            });
    };
    return o;
}

TEST(CardLock, TheTurningPointOpensOrSaysNoEffect) {
    struct Case {
        int32_t card;
        int32_t openings;
        bool noEffect;
    };
    for (const Case& c : {Case{itemGamblersCard, 1, false}, Case{itemPersonalCard, 0, true}}) {
        SCOPED_TRACE(c.card);
        opened = 0;
        SceneHarness game(LockOptions());
        ResetActors();
        SetActorWalkingDefaults();
        ResetGameTick();
        game.EnterScene(testScene, {}, 0);
        game.RunFrames(3);
        ASSERT_EQ(playerActor.zone, 4);
        FirstChapterGame::Hold(c.card);
        walkAction = 4;  // arrived in front of the lock
        game.RunFrames(1);
        // One frame after arrival, the 0xF00 bits of walkAction hold the decision: 0x100 for an
        // accepted card and 0x300 for a refused one. These match the 0x104 and 0x304 that
        // ArriveAtCardLock returns, with the arrival value 4 kept in the low bits.
        EXPECT_EQ(walkAction & 0xF00, c.openings ? 0x100 : 0x300);
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
        EXPECT_EQ(opened, c.openings);
        bool said = false;
        // A line key here is the scene shifted left 22 bits plus the line, so (397 << 22) + 12 is
        // this lock's noEffectLine said in scene 397.
        for (const RecordedValue& l : game.lines) said = said || l.value == (testScene << 22) + 12;
        EXPECT_EQ(said, c.noEffect);
        // Empties the hand and cursor so the next case does not start with the previous card.
        heldItem = cursorShape = 0;
    }
}

}  // namespace

namespace {

constexpr int32_t narrationScene = 396;
int32_t narrationStage, narrationOver;
constexpr SceneManifest narrationManifest{.scene = narrationScene};

TEST(BlackNarration, TheTextShowsThroughTheHoldAndAClickEndsIt) {
    HarnessOptions o = FirstChapterGame::Options(true, {narrationScene});
    o.manifests = {&narrationManifest};
    o.registerScenes = [](SceneRegistry& r) {
        // There is no placement callback, so the scene only runs the narration. Once the routine
        // returns false, narrationOver latches at 1 and the routine is never called again.
        RegisterScene(r, narrationScene, nullptr, [] {
            if (!narrationOver && !RunBlackNarration(narrationStage, 0x4000, 0x80000, "DAYS LATER"))
                narrationOver = 1;
            return 0;
        });
    };
    narrationStage = narrationOver = 0;
    SceneHarness game(o);
    game.EnterScene(narrationScene, {}, 0);
    // Looks only at the most recent display record, so it tells whether the text was drawn in the
    // last frame, not whether it was ever drawn.
    auto drew = [&] {
        for (const std::string& t : game.displays.back().texts)
            if (t.find("DAYS LATER") != std::string::npos) return true;
        return false;
    };
    game.RunUntil([&] { return drew(); }, 60, "the narration");
    // The text is shown during the fade hold, so the hold has to be running while the text is up.
    EXPECT_NE(fadeHoldTime, 0);
    game.RunFrames(10);
    EXPECT_TRUE(drew());
    EXPECT_EQ(narrationOver, 0);
    // A click ends the hold early. Within 5 frames the routine must report that it is over, and
    // the text must no longer be drawn.
    game.ClickAt(320, 240);
    game.RunUntil([] { return narrationOver == 1; }, 5, "the click to end it");
    EXPECT_FALSE(drew());
}

}  // namespace
