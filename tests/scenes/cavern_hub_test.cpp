// Scene 301, the cavern hub: the first and the return arrival, the force bridge and its death
// road, the escape with the Controllers' return, and the remarks.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/zone_map.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/mike_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

// Tests scene 301 through the Cavern fixture: the first and return arrivals, the force bridge, the
// escape with the Controllers' return, the exits and the remarks. Each test enters the scene with
// chosen saved words and the scene it comes from. It then runs the tick frame by frame with
// RunUntil, which has a frame cap and a description for its failure, until a condition holds.
// Finally it checks globals, drawn sprites, played sounds and said lines. The step constant is the
// clock interval of the arrival overlay: 0x1111 units, one fifteenth of the 0x10000 units in a
// second (15 × 0x1111 = 0xFFFF).
constexpr int32_t step = 0x1111;

// Casts the scene's int32_t resource constants so SpritesDrawn and SoundsOf can look them up.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

// Builds the key of scene 301's line n, the form in which Said and currentLine record lines.
int32_t Line(int32_t n) {
    return LineKeyOf(301, n);
}

// Loads the hub with the neighbours the tests arrive from (302, 311, 321, 350) or are sent on to
// (312).
struct Cavern : ColonyGame {
    Cavern() : ColonyGame({301, 302, 311, 312, 321, 350}) {}
    // The overlay frame drawn in the last frame, or -1.
    int32_t OverlayFrame(int32_t sprite) const {
        // Only the first record counts if the sprite was drawn more than once in the frame.
        const auto drawn = SpritesDrawn(Res(sprite));
        return drawn.empty() ? -1 : drawn.front().fr;
    }
};

// A cutsceneReturnScene of 0 with an arrival from scene 5 is the first arrival. The memorizer
// added beforehand must be gone, leaving exactly these four items in this order.
TEST(CavernHub, FirstArrivalReplacesTheInventoryAndStartsTheOverlay) {
    Cavern game;
    AddInventoryItem(itemMemorizer);
    game.EnterScene(301, {{"cutsceneReturnScene", 0}}, 5);
    const int32_t expected[] = {itemBiocontainer9, itemScrewdriver, itemSecretSign, itemRobotHand};
    ASSERT_EQ(inventoryCount, 4);
    for (int32_t k = 0; k < 4; k++) EXPECT_EQ(inventoryList[k], expected[k]) << k;
    EXPECT_EQ(playerActor.x, 378);
    EXPECT_EQ(playerActor.y, 303);
    EXPECT_EQ(playerActor.facing, 10);
    EXPECT_EQ(colonyActor1.x, 287);
    EXPECT_EQ(colonyActor1.y, 315);
    EXPECT_EQ(colonyActor1.facing, 1);
    EXPECT_EQ(ripperState, 30101);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(musicTheme, 3156);
    EXPECT_EQ(game.SoundsOf(Res(cavernArrivalSound)).size(), 1u);
    EXPECT_EQ(game.OverlayFrame(firstArrivalSprite), 0);
    // The first step comes 0x1111 after the start, not at once.
    const int32_t start = gameClock;
    // The condition needs strictly more than one step since the start, so the overlay has advanced
    // once; ten frames is ample for 1/15 s.
    game.RunUntil([&] { return GameTimeDiff(gameClock, start) > step; }, 10, "0x1111 to pass");
    EXPECT_EQ(game.OverlayFrame(firstArrivalSprite), 1);
    // firstArrivalFrame falling back to 0 marks the overlay's end. The arrival sound is then
    // checked again to prove it played once for the whole overlay, not once per frame.
    game.RunUntil([] { return firstArrivalFrame == 0; }, 300, "the overlay's end");
    EXPECT_EQ(game.SoundsOf(Res(cavernArrivalSound)).size(), 1u);
}

// A cutsceneReturnScene of 408 is the return arrival. The whole colony is spread over its rooms in
// the same entry, before any frame runs.
TEST(CavernHub, ReturnArrivalPlacesTheColonyAndJessicaTalksAtFrameForty) {
    Cavern game;
    game.EnterScene(301, {{"cutsceneReturnScene", 408}}, 5);
    EXPECT_EQ(secretDoorFrame, 17);
    EXPECT_EQ(secretDoorLeftOpen, 1);
    EXPECT_EQ(jessicaCharacter.scene, 301);
    EXPECT_EQ(jessicaCharacter.x, 370);
    EXPECT_EQ(jessicaCharacter.y, 309);
    EXPECT_EQ(jessicaCharacter.state, -1);
    EXPECT_EQ(preacherCharacter.scene, 312);
    // The preacher is not only given scene 312 but also takes the first occupant slot there.
    EXPECT_EQ(ColonyOccupants(312)[0], preacherHandle);
    EXPECT_EQ(preacherCharacter.state, -1);
    EXPECT_EQ(ritaCharacter.scene, 328);
    EXPECT_EQ(ritaCharacter.state, -1);
    EXPECT_EQ(ritaPhase, 11);
    EXPECT_EQ(slashCharacter.scene, 317);
    EXPECT_EQ(slashCharacter.state, -1);
    EXPECT_EQ(marshallCharacter.scene, 318);
    EXPECT_EQ(marshallCharacter.state, -1);
    for (const ColonyCharacter* c : {&rosaCharacter, &jakeCharacter, &doctorCharacter})
        EXPECT_EQ(c->scene, 315);
    for (const ColonyCharacter* c : {&professorCharacter, &mikeCharacter}) {
        EXPECT_EQ(c->scene, 316);
        EXPECT_EQ(c->acquaintanceLevel, 1);
    }
    for (const ColonyCharacter* c : {&gamblerCharacter, &hackerCharacter}) EXPECT_EQ(c->scene, 322);
    // The eight topic steps.
    EXPECT_EQ(mikeTopicStep, 3);
    EXPECT_EQ(ritaTopicStep, 3);
    EXPECT_EQ(gamblerTopicStep, 11);
    EXPECT_EQ(hackerTopicStep, 3);
    EXPECT_EQ(rosaTopicStep, 2);
    EXPECT_EQ(jakeTopicStep, 2);
    EXPECT_EQ(doctorTopicStep, 4);
    EXPECT_EQ(professorTopicStep, 2);
    // Input stays locked from the entry until Jessica's talk starts.
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(game.SoundsOf(Res(cavernArrivalSound)).size(), 1u);

    const int32_t start = gameClock;
    game.RunUntil([] { return conversation != 0; }, 200, "JESSICA's talk");
    EXPECT_EQ(returnArrivalFrame, 40);
    // This is a lower bound only: reaching overlay frame 40 takes at least 39 steps of 0x1111
    // after the entry's frame.
    EXPECT_GE(GameTimeDiff(gameClock, start), 39 * step);
    EXPECT_EQ(conversation, jessicaConversationId);
    // The scene set her topic word -1; her tree has started topic 8200 in the same frame.
    EXPECT_GE(jessicaTopicStep, 8200);
    EXPECT_LT(jessicaTopicStep, 8300);
    EXPECT_EQ(inputLocked, 0);

    // Her talk, clicked through, ends with cavernSequence 1.
    ConversationDriver talk(game);
    // Clicks through her lines and menus for up to 3000 frames, until the talk is over.
    talk.ClickThrough(3000);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(cavernSequence, 1);
    // After the talk, cavernSequence 1 fades to black and holds with the preacher's text drawn
    // before moving on to 312.
    game.RunFrames(2);
    EXPECT_NE(fadeOutStep, 0);
    game.RunUntil([] { return fadeOutStep == 0; }, 100, "the fade to black");
    game.RunFrames(2);
    EXPECT_NE(fadeHoldTime, 0);
    EXPECT_TRUE(game.Drew("preacher"));
    // Counts the ambience sounds so far, so the check below proves that exactly one more is played
    // on the way to 312.
    const int32_t fades = static_cast<int32_t>(game.SoundsOf(Res(cavernAmbienceSound)).size());
    game.RunUntil([] { return nextScene == 312; }, 100, "the way to the preacher's room");
    EXPECT_EQ(jessicaCharacter.scene, 0);
    EXPECT_EQ(static_cast<int32_t>(game.SoundsOf(Res(cavernAmbienceSound)).size()), fades + 1);
}

// With bridgeSignal set but no escape under way, zone 19 is shut on entry. The bridge then extends
// until the game ends with this line, the receiver sound panned hard to 10000 and one bridge
// sound.
TEST(CavernHub, TheBridgeBeforeTheEscapeEndsTheGame) {
    Cavern game;
    game.EnterScene(301, {{"bridgeSignal", 1}});
    EXPECT_EQ(disabledZones[19], 1);
    game.RunUntil([] { return gameOverLine != 0; }, 300, "the bridge's death road");
    EXPECT_EQ(gameOverLine, 0x100124);
    EXPECT_EQ(bridgeExtension, 19);
    const auto receiver = game.SoundsOf(Res(receiverSound));
    ASSERT_EQ(receiver.size(), 1u);
    EXPECT_EQ(receiver[0].pan, 10000);
    EXPECT_EQ(game.SoundsOf(Res(bridgeSound)).size(), 1u);
}

// The light counts its flicker down from 12 to 0; a negative count read from a damaged save
// (the lowest there is, too) ends it: the light stays dark and nothing counts on below it.
TEST(CavernHub, ANegativeFlickerCountFromASaveEndsTheFlicker) {
    // Both the smallest negative and INT32_MIN are tried; counting down from INT32_MIN would leave
    // the int32_t range.
    for (const int32_t count : {-1, INT32_MIN}) {
        SCOPED_TRACE(count);
        Cavern game;
        // The count is set through the save words, as a loaded game would set it.
        game.EnterScene(301, {{"cavernLightFlicker", count}});
        game.RunFrames(30);
        EXPECT_EQ(cavernLightFlicker, 0);
        EXPECT_TRUE(game.SpritesDrawn(Res(cavernLightSprite)).empty());
        EXPECT_TRUE(game.SoundsOf(Res(cavernLightSound)).empty());
    }
}

// During the escape the bridge goes out to 23, then shimmers back to 19 within ten frames with
// zone 19 open. The next shimmer comes only after a pause.
TEST(CavernHub, DuringTheEscapeTheBridgeShimmersAndRetractsQuietly) {
    Cavern game;
    game.EnterScene(301, {{"bridgeSignal", 1}, {"escapeUnderway", 1}});
    game.RunUntil([] { return bridgeExtension == 23; }, 300, "the full bridge");
    game.RunUntil([] { return bridgeExtension == 19; }, 10, "the shimmer back to 19");
    EXPECT_EQ(disabledZones[19], 0);
    const int32_t at19 = game.frame;
    game.RunUntil([] { return bridgeExtension == 20; }, 100, "the next shimmer");
    EXPECT_GE(game.frame - at19, 55);  // 2 s at 33 ms a frame
    // Setting bridgeMotion to -1 starts the retraction; the scene clears it once the bridge is
    // fully in, at extension 0, and no game over follows.
    bridgeMotion = -1;
    game.RunUntil([] { return bridgeMotion == 0; }, 300, "the bridge retracted");
    EXPECT_EQ(bridgeExtension, 0);
    EXPECT_EQ(gameOverLine, 0);
}

// Starting at cavernSequence 3 from 350 picks up where the corpse's black hold in the corridor
// ends. Jessica and the hacker are placed on entry and the sequence then runs on its own.
TEST(CavernHub, TheEscapeLuresTheControllersAwayAndTheyComeBack) {
    Cavern game;
    game.EnterScene(301, {{"cavernSequence", 3}}, 350);
    EXPECT_EQ(hackerCharacter.x, 111);
    EXPECT_EQ(hackerCharacter.y, 336);
    EXPECT_EQ(hackerCharacter.state, -6);
    EXPECT_EQ(jessicaCharacter.x, 124);
    EXPECT_EQ(jessicaCharacter.y, 336);
    EXPECT_EQ(jessicaCharacter.state, -6);
    EXPECT_EQ(playerActor.state, 0);
    const int32_t gs0 = gameSeconds;
    game.RunUntil([] { return cavernDoorOpening != 0; }, 200, "the door");
    // The door opens no sooner than three game seconds after the entry.
    EXPECT_GE(gameSeconds - gs0, 3);
    game.RunUntil([] { return cavernLightFlicker == 12; }, 200, "the light");
    game.RunUntil([] { return escapeUnderway != 0; }, 200, "the bridge signal");
    game.RunUntil([] { return partnerActor.state != 0; }, 200, "the first Controller");
    const int32_t first = gameSeconds;
    game.RunUntil([] { return colonyActor2.state != 0; }, 200, "the second Controller");
    // The second Controller follows the first exactly one game second later.
    EXPECT_EQ(gameSeconds - first, 1);
    game.RunUntil([] { return cavernSequence == 9; }, 400, "JESSICA and HACKER leaving");
    EXPECT_EQ(jessicaCharacter.destination, 311);
    EXPECT_EQ(hackerCharacter.destination, 315);
    // At step 11 the hero stands at the tunnel door's spot, the bridge is in and the deadline lies
    // 120 game seconds ahead.
    game.RunUntil([] { return cavernSequence == 11; }, 600, "the hero's turn");
    EXPECT_EQ(playerActor.x, 126);
    EXPECT_EQ(playerActor.y, 324);
    EXPECT_EQ(bridgeExtension, 0);
    EXPECT_EQ(musicTheme, 3101);
    EXPECT_EQ(jessicaCharacter.scene, 0);
    EXPECT_EQ(hackerCharacter.scene, 0);
    EXPECT_EQ(cavernSequenceTime, gameSeconds + 120);
    EXPECT_EQ(inputLocked, 0);

    for (int32_t exit : {2, 3, 4}) {
        currentLine = 0;
        game.ClickHotspot(exit);
        EXPECT_EQ(currentLine, Line(21)) << exit;
        EXPECT_EQ(walkAction, 0) << exit;
    }

    cavernSequenceTime = gameSeconds;  // the 120 seconds are up
    game.RunUntil([] { return cavernSequence == 0; }, 100, "the Controllers' return");
    EXPECT_TRUE(game.Said(Line(22)));
    EXPECT_EQ(musicTheme, 3108);
    EXPECT_EQ(pendingGameOverLine, 0x100126);
    EXPECT_EQ(inputLocked, 1);
}

// The three walk-out exits: the colony alarm refuses those to 311 (hotspot 2) and 350 (3) with
// line 21 but not the tunnel door's (4), which the hero walks to.
TEST(CavernHub, TheAlarmRefusesTheExitsTo311And350Only) {
    // Pairs a walk-out hotspot with the walk action a click on it sets when not refused.
    struct Exit {
        int hotspot;
        int32_t action;
    };
    struct Case {
        const char* word;
        int32_t value;
        bool refused[3];
    };
    constexpr Exit exits[] = {{2, 1}, {3, 3}, {4, 4}};
    // Without the alarm no exit is refused; with colonyAlarm 1 only hotspots 2 and 3 are.
    for (const Case& c : {Case{"colonyAlarm", 0, {false, false, false}},
                          Case{"colonyAlarm", 1, {true, true, false}}}) {
        for (int e = 0; e < 3; e++) {
            SCOPED_TRACE(testing::Message()
                         << c.word << " " << c.value << " hotspot " << exits[e].hotspot);
            // A fresh game for each click, so a refusal or walk from one case cannot carry into
            // the next.
            Cavern game;
            game.EnterScene(301, {}, 321);
            game.RunUntilIdle();
            // The alarm word is written after the entry has settled, so it is the value in force
            // at the click.
            game.Word(c.word) = c.value;
            // Lines are only looked for from this frame on, so nothing said on entry can satisfy
            // the check.
            const int from = game.frame;
            game.ClickHotspot(exits[e].hotspot);
            EXPECT_EQ(game.Said(Line(21), from), c.refused[e]);
            if (c.refused[e]) {
                EXPECT_EQ(walkAction, 0);
                continue;
            }
            EXPECT_EQ(walkAction, exits[e].action);
        }
    }
}

// The bridge's edges: its walk zone 19 opens at frame 19, its hotspot (5) at frame 20; the
// CONTROL ROOM answers line 2 only while the player stands left of x 490.
TEST(CavernHub, TheBridgeOpensAt19And20AndTheControlRoomAnswersLeftOf490) {
    struct Case {
        int32_t extension;
        bool walkable, hotspot;
    };
    // Extensions 18, 19 and 20 bracket both edges: 18 gives neither, 19 gives the walk zone only,
    // 20 gives both.
    for (const Case c : {Case{18, false, false}, Case{19, true, false}, Case{20, true, true}}) {
        SCOPED_TRACE(c.extension);
        Cavern game;
        // escapeUnderway is set as in the escape test, where an extended bridge does not end the
        // game.
        game.EnterScene(301, {{"bridgeExtension", c.extension}, {"escapeUnderway", 1}}, 321);
        game.RunUntilIdle();
        game.HoverHotspot(5);
        game.RunFrames(1);
        EXPECT_EQ(disabledZones[19] == 0, c.walkable);
        EXPECT_EQ(cursorHotspot == 5, c.hotspot);
    }
    for (const int32_t x : {489, 490}) {
        SCOPED_TRACE(x);
        Cavern game;
        game.EnterScene(301, {}, 321);
        game.RunUntilIdle();
        PlacePlayer(x, 300, 3);
        game.RunFrames(1);
        const int from = game.frame;
        game.ClickHotspot(6);
        EXPECT_EQ(game.Said(Line(2), from), x < 490);
        EXPECT_EQ(walkAction, 0);
    }
}

TEST(CavernHub, FissureRemarksInTurnAndTheControlRoomFromTheNearSide) {
    Cavern game;
    game.EnterScene(301, {}, 321);
    EXPECT_EQ(playerActor.x, 196);
    int32_t from = game.frame;
    for (int k = 0; k < 3; k++) {
        // ClickWhenIdle waits for the previous remark to finish before clicking, so each click
        // gives its own line.
        game.ClickWhenIdle(1);
        game.RunFrames(1);
    }
    const std::vector<int32_t> said = game.LinesSince(from);
    const std::vector<int32_t> expected = {Line(201), Line(202), Line(201)};
    EXPECT_EQ(said, expected);
    from = game.frame;
    game.RunUntil([] { return currentLine == 0; }, 300, "quiet");
    game.ClickHotspot(6);
    EXPECT_TRUE(game.Said(Line(2), from));
    EXPECT_EQ(walkAction, 0);
}

// The Controllers' return ends the game 5 s (0x50000 clock units) after line 22.
TEST(CavernHub, TheCaughtHeroDiesFiveSecondsAfterTheControllersReturn) {
    Cavern game;
    game.EnterScene(301, {}, 321);
    // Jumps straight to the hero's turn, with the deadline already due.
    cavernSequence = 11;
    cavernSequenceTime = gameSeconds;
    game.RunUntil([] { return cavernSequence == 0; }, 70, "the Controllers' return");
    EXPECT_EQ(pendingGameOverLine, 0x100126);
    // gameOverTime lies 0x50000 ahead of the frame that set it. Up to 0x1200 units may have run
    // since then within the frame the loop stops on.
    EXPECT_GE(GameTimeDiff(gameOverTime, gameClock), 0x50000 - 0x1200);
    EXPECT_LE(GameTimeDiff(gameOverTime, gameClock), 0x50000);
}

// The hero's crossing (step 11) is kept in a saved game.
TEST(CavernHub, TheEscapeStepIsKeptInASave) {
    Cavern game;
    game.EnterScene(301, {}, 321);
    cavernSequence = 11;
    // The deadline is kept in the future, so the return cannot fire around the save.
    cavernSequenceTime = gameSeconds + 60;
    SaveToSlot(7);
    // The step is cleared between save and load, so only the load can put 11 back.
    cavernSequence = 0;
    LoadFromSlot(7);
    EXPECT_EQ(cavernSequence, 11);
}

// The bridge sound 301.8.3 plays on the step that brings an extending bridge to 18.
TEST(CavernHub, TheBridgeSoundsAsItReachesEighteen) {
    Cavern game;
    game.EnterScene(301, {{"bridgeExtension", 15}, {"bridgeMotion", 1}, {"escapeUnderway", 1}},
                    321);
    int32_t soundedAt = -1;
    // Compares the count of bridge sounds before and after each frame to catch the extension of
    // the frame that added one, for at most 60 frames.
    for (int k = 0; k < 60 && soundedAt < 0; k++) {
        const size_t before = game.SoundsOf(Res(bridgeSound)).size();
        game.RunFrames(1);
        if (game.SoundsOf(Res(bridgeSound)).size() > before) soundedAt = bridgeExtension;
    }
    EXPECT_EQ(soundedAt, 18);
    const auto sound = game.SoundsOf(Res(bridgeSound));
    ASSERT_EQ(sound.size(), 1u);
    // The sound starts silent and centred, then ramps its pan towards 10000.
    EXPECT_EQ(sound[0].volume, 0);
    EXPECT_EQ(sound[0].pan, 0);
    EXPECT_EQ(sound[0].panTarget, 10000);
}

// Where the enter case puts the hero by the scene left, and the RIPPER's figure at his stages.
TEST(CavernHub, TheHeroAndTheRipperStandByTheSceneLeft) {
    struct Case {
        int32_t from, ripper;
        int32_t x, y, facing;
        int32_t ripperX, ripperY, ripperFacing;
    };
    // Ripper coordinates of -1 mark rows where his figure is not checked. His stages 30110 from
    // 311 and 30111 from 350 each place him beside the hero.
    for (const Case c :
         {Case{302, 0, 587, 299, 6, -1, -1, -1}, Case{311, 0, 21, 330, 9, -1, -1, -1},
          Case{311, 30110, 21, 330, 9, 33, 329, 11}, Case{321, 0, 196, 311, 11, -1, -1, -1},
          Case{350, 0, 126, 324, 10, -1, -1, -1}, Case{350, 30111, 126, 324, 10, 140, 320, 1}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " ripper " << c.ripper);
        Cavern game;
        game.EnterScene(301, {{"ripperState", c.ripper}}, c.from);
        EXPECT_EQ(playerActor.x, c.x);
        EXPECT_EQ(playerActor.y, c.y);
        EXPECT_EQ(playerActor.facing, c.facing);
        // Rows without the ripper stop after the hero's checks.
        if (c.ripperX < 0) continue;
        EXPECT_EQ(colonyActor1.scene, 301);
        EXPECT_EQ(colonyActor1.x, c.ripperX);
        EXPECT_EQ(colonyActor1.y, c.ripperY);
        EXPECT_EQ(colonyActor1.facing, c.ripperFacing);
    }
}

}  // namespace
