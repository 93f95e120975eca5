// Scene 323, the toilet: the cubicle visits with their remarks, the disinfecting treatment,
// the doors, the noises, and a game saved inside the cubicle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "items/sebastian_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/toilet_words.h"
#include "tests/scenes/colony_env.h"

namespace {

// The game clock counts 0x10000 to a second, so the timing checks below allow 0x1000, a sixteenth
// of a second, either way.
constexpr int32_t second = 0x10000;

// Casts the integer sprite and sound constants from the scene's words header to ResourceNumber, so
// SpritesDrawn and SoundsIn can take them.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

// Turns a line number of scene 323 into the key that currentLine holds. For example, Line(1) is
// the first cubicle remark.
int32_t Line(int32_t n) {
    return LineKeyOf(323, n);
}

// Runs the colony game with scenes 315 and 323 loaded. 315 is the scene the toilet is entered from
// and left to.
struct Toilet : ColonyGame {
    Toilet() : ColonyGame({315, 323}) {}
    // Into the cubicle by the player's clicks: the door (which opens as he stands before it),
    // then the arrow.
    void GoIntoTheCubicle() {
        // Hotspot 1 is clicked twice. The first click brings the hero to the door, and the wait
        // lets the door reach frame 16. After one more frame, the same hotspot sends him in as
        // walk action 10.
        ClickWhenIdle(1);
        RunUntil([] { return cubicleDoorFrame == 16; }, 600, "the cubicle door open");
        RunFrames(1);
        ClickWhenIdle(1);
        ASSERT_EQ(walkAction, 10);
        // He counts as inside once the walk action turns to 0x10a on a plain visit or 0x50a when
        // the treatment is due.
        RunUntil([] { return walkAction == 0x10a || walkAction == 0x50a; }, 600, "the hero inside");
    }
};

TEST(Toilet, EnteredFromThePlazaTheExitDoorStandsOpenAndTheCubicleShut) {
    struct Case {
        int32_t chambers, trustAfter;
    };
    // With ripperChambersFlag at 0, entering resets sebastianTrust from -1 to 0. With it at 1, the
    // -1 is kept.
    for (const Case c : {Case{0, 0}, Case{1, -1}}) {
        Toilet game;
        game.EnterScene(323, {{"sebastianTrust", -1}, {"ripperChambersFlag", c.chambers}}, 315);
        EXPECT_EQ(sebastianTrust, c.trustAfter) << c.chambers;
        game.RunFrames(1);
        EXPECT_EQ(toiletExitDoorFrame, 16);
        EXPECT_EQ(cubicleDoorFrame, 1);
    }
}

// Back from the chambers the RIPPER brings the hero in (32311): the hero a step inside walking
// on to (460, 375), the RIPPER in the doorway holding the exit door open, his music; the word
// the plain arrival moves stays as it is.
TEST(Toilet, TheRipperBringsTheHeroInAndHoldsTheDoor) {
    struct Case {
        int32_t ripper;
        int32_t startX, toX, toY, toFacing, theme;
        bool doorHeld;
    };
    // Case 32311 starts the hero at x 583 with the RIPPER at (634, 343) and theme 3152. Case 0 is
    // the plain arrival at x 634, walking to (540, 350).
    for (const Case c :
         {Case{32311, 583, 460, 375, 5, 3152, true}, Case{0, 634, 540, 350, 6, 0, false}}) {
        SCOPED_TRACE(c.ripper);
        Toilet game;
        // colonyActor1 starts cleared and idle, so any placement seen after entering comes from
        // the scene itself.
        InitActor(colonyActor1, 0, 0, 0);
        colonyActor1.state = 0;
        game.EnterScene(
            323, {{"ripperState", c.ripper}, {"sebastianTrust", -1}, {"ripperChambersFlag", 1}},
            315);
        EXPECT_EQ(playerActor.x, c.startX);
        EXPECT_EQ(playerActor.y, 343);
        EXPECT_EQ(sebastianTrust, -1);
        if (c.doorHeld) {
            EXPECT_EQ(musicTheme, c.theme);
            EXPECT_EQ(colonyActor1.x, 634);
            EXPECT_EQ(colonyActor1.y, 343);
            EXPECT_EQ(colonyActor1.facing, 6);
            EXPECT_EQ(colonyActor1.scene, 323);
        }
        game.RunUntil(
            [&] {
                // The walk is done when he stands (state 1) with no destination within 4 pixels of
                // the target, since the walk needn't end on the exact point.
                return playerActor.state == 1 && playerActor.destX == 0 &&
                       std::abs(playerActor.x - c.toX) < 4 && std::abs(playerActor.y - c.toY) < 4;
            },
            600, "the hero's walk in");
        game.RunUntil([&] { return playerActor.facing == c.toFacing; }, 100, "his last turn");
        EXPECT_NE(playerActor.zone, 3);
        // 2 * 1000 / 33 is 60 frames at 33 ms a frame, about two seconds.
        game.RunFrames(2 * 1000 / 33);  // past the open door's second
        if (c.doorHeld)
            EXPECT_EQ(toiletExitDoorFrame, 16);  // the RIPPER stands in region 3
        else
            EXPECT_LT(toiletExitDoorFrame, 16);  // nobody in it: closing
        EXPECT_TRUE(game.fatalErrors.empty());
    }
}

TEST(Toilet, AVisitSaysTheNextRemarkAndTheHeroStepsOut) {
    Toilet game;
    game.EnterScene(323, {}, 315);
    game.GoIntoTheCubicle();
    EXPECT_EQ(walkAction, 0x10a);
    EXPECT_EQ(scriptedWalk, 1);
    // The clock is taken the moment he is inside. The remark must come four seconds after it, give
    // or take 0x1000.
    const int32_t inside = gameClock;
    game.RunFrames(2);
    EXPECT_EQ(cursorHotspot, -1);
    const auto door = game.SpritesDrawn(Res(cubicleDoorSprite));
    ASSERT_EQ(door.size(), 1u);
    // Z 9900 draws the cubicle door over the hero while he is inside.
    EXPECT_EQ(door[0].Z, 9900);  // in front of the hero inside
    game.RunUntil([] { return currentLine != 0; }, 300, "the remark");
    EXPECT_EQ(currentLine, Line(1));
    EXPECT_EQ(cubicleDoorFrame, 1);  // shut behind him
    EXPECT_GE(GameTimeDiff(gameClock, inside), 4 * second - 0x1000);
    EXPECT_LE(GameTimeDiff(gameClock, inside), 4 * second + 0x1000);
    EXPECT_EQ(cursorHotspot, -1);
    game.RunUntil([] { return currentLine == 0; }, 600, "the remark's end");
    const int32_t quiet = gameClock;
    // The door starts opening (motion 1) about two seconds after the remark ends.
    game.RunUntil([] { return cubicleDoorMotion == 1; }, 300, "the door opening");
    EXPECT_GE(GameTimeDiff(gameClock, quiet), 2 * second - 0x1000);
    EXPECT_LE(GameTimeDiff(gameClock, quiet), 2 * second + 0x1000);
    game.RunUntil([] { return scriptedWalk == 0; }, 300, "the way out");
    // scriptedWalk clears while the door is at frame 12 or 13, not when it is fully open.
    EXPECT_GE(cubicleDoorFrame, 12);  // he steps out once the door is at frame 12
    EXPECT_LE(cubicleDoorFrame, 13);
    game.RunUntilIdle(600);
    EXPECT_NEAR(playerActor.x, 98, 1);
    EXPECT_NEAR(playerActor.y, 352, 1);
    EXPECT_EQ(gagLineIndex, 1);

    // The second visit says line 2.
    game.GoIntoTheCubicle();
    game.RunUntil([] { return currentLine != 0; }, 300, "the second remark");
    EXPECT_EQ(currentLine, Line(2));
    EXPECT_TRUE(game.fatalErrors.empty());
}

// Lines 1 to 20 go in order: the twentieth visit says line 20.
TEST(Toilet, TheTwentiethVisitSaysLineTwenty) {
    Toilet game;
    game.EnterScene(323, {{"gagLineIndex", 19}}, 315);
    game.GoIntoTheCubicle();
    game.RunUntil([] { return currentLine != 0; }, 300, "the remark");
    EXPECT_EQ(currentLine, Line(20));
    EXPECT_EQ(gagLineIndex, 20);
}

TEST(Toilet, AfterTwentyVisitsTheRemarksComeAtRandom) {
    Toilet game;
    game.EnterScene(323, {{"gagLineIndex", 20}}, 315);
    game.GoIntoTheCubicle();
    game.RunUntil([] { return currentLine != 0; }, 300, "the remark");
    EXPECT_GE(currentLine, Line(1));
    EXPECT_LE(currentLine, Line(20));
    EXPECT_EQ(gagLineIndex, 20);
}

TEST(Toilet, TheTreatmentScrubsTwiceThenNarrates) {
    Toilet game;
    // disinfectionDue with the chambers flag set turns the visit into the treatment, walk action
    // 0x50a. Topic step 1012 is moved to 14 once it is done.
    game.EnterScene(
        323, {{"ripperChambersFlag", 1}, {"disinfectionDue", 1}, {"sebastianTopicStep", 1012}},
        315);
    game.GoIntoTheCubicle();
    EXPECT_EQ(walkAction, 0x50a);
    game.RunUntil([] { return currentLine != 0; }, 300, "the first scrubbing");
    EXPECT_EQ(currentLine, Line(30));
    EXPECT_EQ(disinfectionDue, 0);
    const int32_t first = gameClock;
    game.RunUntil([] { return currentLine == 0; }, 300, "its end");
    // The timings are measured from the first scrubbing line. It ends about 2 s in, and the second
    // comes at 4 s. The narration comes 4 s after the second, and the chore is done 10 s after it.
    EXPECT_NEAR(GameTimeDiff(gameClock, first), 2 * second, 0x1000);
    game.RunUntil([] { return currentLine != 0; }, 300, "the second scrubbing");
    EXPECT_EQ(currentLine, Line(30));
    EXPECT_NEAR(GameTimeDiff(gameClock, first), 4 * second, 0x1000);
    const int32_t second2 = gameClock;
    game.RunUntil([&] { return game.Drew("disinfecting"); }, 400, "the narration");
    EXPECT_NEAR(GameTimeDiff(gameClock, second2), 4 * second, 0x1000);
    game.RunUntil([] { return sebastianTopicStep == 14; }, 400, "the chore done");
    EXPECT_NEAR(GameTimeDiff(gameClock, second2), 10 * second, 0x1000);
    game.RunUntil([] { return scriptedWalk == 0; }, 300, "the way out");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(Toilet, AGameSavedInTheCubicleLetsTheHeroOutAfterLoading) {
    Toilet game;
    game.EnterScene(323, {}, 315);
    game.GoIntoTheCubicle();
    // The load: the walk action is lost, scriptedWalk and the hero's place are kept.
    walkAction = 0;
    scriptedWalk = 1;
    game.EnterScene(323, {}, 0);
    // After the load he is still inside at x below 27. He then walks out to the same spot as after
    // a normal visit, (98, 352).
    EXPECT_LT(playerActor.x, 27);
    game.RunUntil([] { return scriptedWalk == 0; }, 300, "the way out");
    game.RunUntilIdle(600);
    EXPECT_NEAR(playerActor.x, 98, 1);
    EXPECT_NEAR(playerActor.y, 352, 1);
}

TEST(Toilet, NoisesNeverRepeatTheLastOne) {
    Toilet game;
    game.EnterScene(323, {}, 315);
    // 90 * 1000 / 33 frames is about ninety seconds. SoundsIn collects every sound among the eight
    // numbers starting at toiletNoiseSound.
    game.RunFrames(90 * 1000 / 33);
    const auto noises = game.SoundsIn(Res(toiletNoiseSound), 8);
    ASSERT_GE(noises.size(), 4u);
    for (size_t i = 1; i < noises.size(); i++) {
        EXPECT_NE(noises[i].sound, noises[i - 1].sound);
        // Noises come at least 5000 / 33 - 1 = 150 frames apart, about five seconds allowing a
        // frame of rounding. Each is panned within ±2000.
        EXPECT_GE(noises[i].frame - noises[i - 1].frame, 5000 / 33 - 1);
        EXPECT_GE(noises[i].pan, -2000);
        EXPECT_LE(noises[i].pan, 2000);
    }
}

// With a noise due every frame, each of the eight, 300.8.11 to 300.8.18, is heard.
TEST(Toilet, EveryOneOfTheEightNoisesComes) {
    Toilet game;
    game.EnterScene(323, {}, 315);
    for (int i = 0; i < 200; i++) {
        // Setting the noise time one unit behind the clock makes a noise due on each of the 200
        // frames. That gives every one of the eight a chance to be picked.
        toiletNoiseTime = GameTimeAdd(gameClock, -1);
        game.RunFrames(1);
    }
    std::set<ResourceNumber> heard;
    for (const RecordedSound& s : game.SoundsIn(MakeResourceNumber(300, rtSound, 11), 8))
        heard.insert(s.sound);
    for (uint32_t n = 11; n <= 18; n++)
        EXPECT_EQ(heard.count(MakeResourceNumber(300, rtSound, n)), 1u) << n;
}

TEST(Toilet, ThePipeTastesOfMetal) {
    Toilet game;
    game.EnterScene(323, {}, 315);
    game.ClickWhenIdle(4);
    EXPECT_EQ(currentLine, Line(34));
}

}  // namespace
