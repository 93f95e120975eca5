// The first colony character pass in the running game on generated data: drawing, hover and
// click, attending, the leave and the arrival with the travelling light, and the story steps of
// PREACHER, JESSICA, MARSHALL, SLASH and GAMBLER.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "items/slash_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_narration.h"

namespace {

// 1 << 28 clock units is 4096 seconds at 0x10000 a second, longer than any test runs; it holds a
// character's move, look and animation timers still.
constexpr int32_t farFuture = 1 << 28;
// The sound a leave or arrival carries, retuned to follow the light.
const ResourceNumber footstep = static_cast<ResourceNumber>(roamingFootstepSound);

// Sprites of group 0; a character's set n starts at 25001 + 10 * n, e.g. SEBASTIAN's 8 at 25081.
ResourceNumber Sprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}

struct PassA : ColonyGame {
    // The scenes the pass's characters and tests visit, shared with the 5-5-5 harness below.
    PassA() : ColonyGame(Scenes()) {}
    static std::vector<int32_t> Scenes() {
        return {313, 315, 316, 317, 318, 322, 323, 324, 325, 326, 328, 350, 353};
    }

    // Straight into a slot (or its home) of a scene, standing, not roaming for a long while.
    static void Stand(const ColonyCharacter& c, int32_t sceneCode, int32_t state = 1) {
        // Taking him off first frees any slot he held; a code such as 1323 puts him in scene 323,
        // as the load test checks.
        TakeCharacterOff(c);
        PutCharacterInScene(c, sceneCode, 0);
        c.state = state;
        // Move and look times far ahead keep the roaming from sending him on during the test.
        c.nextMoveTime = farFuture;
        c.nextLookTime = farFuture;
    }
    // The player walks into the toilet from the plaza.
    void EnterToilet() { EnterScene(323, {}, 315); }
    // A leave as the roaming starts it, to the plaza's exit (620, 340).
    static void StartLeave(const ColonyCharacter& c, int32_t destination) {
        // State 2 is a leave; its dissolve counts up from 1 to 15, and glideStart stays 0 until
        // the light sets off.
        c.state = 2;
        c.fadeFrame = 1;
        c.glideStart = 0;
        c.animTimer = 0;
        c.exitX = 620;
        c.exitY = 340;
        c.destinationScene = destination;
        c.transitionSound = static_cast<int32_t>(footstep);
    }
    // An arrival from the plaza's exit whose light starts `delay` units from now.
    static void StartArrival(const ColonyCharacter& c, int32_t delay) {
        // State 3 is an arrival; its fade starts at 16 and counts down to 1, after the light,
        // which waits until glideStart.
        c.state = 3;
        c.fadeFrame = 16;
        c.exitX = 620;
        c.exitY = 340;
        c.transitionSound = static_cast<int32_t>(footstep);
        c.glideStart = GameTimeAdd(gameClock, delay);
    }
    // Records of the last frame at a depth.
    std::vector<DLREC> AtDepth(int32_t depth) const {
        // Only sprite records of the last recorded frame; depth 9900 is where the travelling light
        // is drawn.
        std::vector<DLREC> found;
        if (displays.empty()) return found;
        for (const DLREC& r : displays.back().records)
            if (r.op == opSpriteEx && r.Z == depth) found.push_back(r);
        return found;
    }
    // The sprite records of a character's sets (n) in the last frame.
    std::vector<DLREC> FiguresOf(int32_t n) const {
        std::vector<DLREC> found;
        if (displays.empty()) return found;
        // The nine sprites 25001 + 10n to + 8 of set n; + 8 is the turn set and + 0 to + 3 the
        // directions.
        const auto first = Sprite(25001 + 10 * n);
        for (const DLREC& r : displays.back().records)
            if (r.op == opSpriteEx && r.no >= first && r.no <= first + 8) found.push_back(r);
        return found;
    }
    void ExpectNoFatalError() const {
        // Each recorded fatal error is reported as a test failure.
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << e.text;
    }
};

int32_t MaskFrameOf(const DLREC& r) {
    // The mask's resource number is rebuilt from colour and paletteIndex shifted by 16; when it is
    // sprite 20991 the dissolve's frame is in mode, otherwise 0 means no dissolve.
    const uint32_t mask = r.colour | static_cast<uint32_t>(r.paletteIndex) << 16;
    return mask == Sprite(20991) ? r.mode : 0;
}

// ---- Drawing.

TEST(ColonyPassA, SebastianIsDrawnByDirectionWithHisTableAndADirectionOutOfRangeAsZero) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& s = sebastianCharacter;
    // Directions 0 to 3 are in range; 6 and -2 must be drawn as direction 0.
    for (int32_t direction : {0, 1, 2, 3, 6, -2}) {
        PassA::Stand(s, 1323);
        s.poseDirection = direction;
        s.targetDirection = direction;  // restored from a save as it was
        game.RunFrames(2);
        // The direction the draw must use: out of range becomes 0.
        const int32_t d = direction >= 0 && direction < 4 ? direction : 0;
        const std::vector<DLREC> drawn = game.SpritesDrawn(Sprite(25081 + d));
        ASSERT_EQ(drawn.size(), 1u) << "direction " << direction;
        EXPECT_EQ(drawn[0].op, opSpriteEx);
        // His depth is his y.
        EXPECT_EQ(drawn[0].Z, s.y);
        EXPECT_EQ(drawn[0].alphaNo, Sprite(26081 + d));
        EXPECT_EQ(drawn[0].alphaFr, drawn[0].fr);
        EXPECT_EQ(drawn[0].fr, s.idleFrame);
        EXPECT_EQ(drawn[0].extra, colonyFigureColours[6]) << "colony table 7";
        EXPECT_EQ(MaskFrameOf(drawn[0]), 0);
        // Width and height come from the walk area's figure rect at his feet.
        const FigureRect r = GetFigureRect(s.x, s.y);
        EXPECT_EQ(drawn[0].width, r.width);
        EXPECT_EQ(drawn[0].height, r.height);
    }
    game.ExpectNoFatalError();
}

TEST(ColonyPassA, ALoadedDirectionOutOfRangeIsDrawnAsZero) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& s = sebastianCharacter;
    PassA::Stand(s, 1323);
    s.poseDirection = 6;
    // Saved with direction 6, changed, loaded back: the 6 comes back unclamped and is still drawn
    // with direction 0's sprite.
    SaveToSlot(3);
    s.poseDirection = 1;
    LoadFromSlot(3);
    ASSERT_EQ(s.poseDirection, 6);
    ASSERT_EQ(s.state, 1);
    ASSERT_EQ(s.scene, 323);
    game.RunFrames(3);
    EXPECT_EQ(game.SpritesDrawn(Sprite(25081)).size(), 1u);
    game.ExpectNoFatalError();
}

TEST(ColonyPassA, AtHomeTheyAreLeftToTheSceneUnlessTheyTurn) {
    struct Case {
        const ColonyCharacter* who;
        int32_t n, scene;
    };
    // Each character's set number and home scene.
    const Case cases[] = {{&marshallCharacter, 11, 318},
                          {&slashCharacter, 13, 317},
                          {&gamblerCharacter, 14, 322},
                          {&mikeCharacter, 12, 353}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.scene);
        PassA game;
        game.EnterScene(t.scene);
        // At home, standing (1) or held (-1) he is left to the scene and the pass draws nothing;
        // turning (4) draws one figure from the turn set, frame 3 for facing 3.
        for (int32_t state : {1, -1, 4}) {
            PassA::Stand(*t.who, t.scene, state);
            t.who->facing = 3;
            // A target of 2 and an animation time far ahead keep the turn from stepping.
            t.who->targetDirection = 2;
            t.who->animTimer = GameTimeAdd(gameClock, farFuture);
            game.RunFrames(2);
            const std::vector<DLREC> drawn = game.FiguresOf(t.n);
            if (state == 4) {
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_EQ(drawn[0].no, Sprite(25001 + 10 * t.n + 8));
                EXPECT_EQ(drawn[0].fr, 3);
            } else {
                EXPECT_TRUE(drawn.empty()) << "state " << state;
            }
        }
        game.ExpectNoFatalError();
    }
}

// ---- Hover and click.

TEST(ColonyPassA, HoverShowsTheLabelOfTheLevelAndAClickStartsTheTalk) {
    PassA game;
    game.EnterToilet();
    game.RunUntilIdle();
    const ColonyCharacter& s = sebastianCharacter;
    PassA::Stand(s, 1323);
    const FigureRect r = GetFigureRect(s.x, s.y);
    // The centre of his figure rect, where hover and click find him.
    const int hx = r.left + r.width / 2, hy = r.top + r.height / 2;
    // Labels by acquaintance level 0 to 4; level 4 shows BRAZILIAN again.
    const char* labels[] = {"MAN", "BRAZILIAN", "SEBASTIAN", "SEBASTIAN MEZENGA", "BRAZILIAN"};
    for (int32_t level = 0; level <= 4; level++) {
        s.acquaintanceLevel = level;
        game.Hover(hx, hy - level);  // a move each time
        EXPECT_EQ(hoverCharacterName, labels[level]) << level;
        EXPECT_EQ(sentenceText, std::string("TALK TO ") + labels[level]) << level;
    }
    // The click starts his talk, sets the scripted walk through the conversation and puts him in
    // state 5, attending.
    s.idleFrame = 5;
    game.ClickAt(hx, hy);
    EXPECT_EQ(conversation, sebastianConversationId);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    EXPECT_EQ(s.state, 5);
    // The talk ended before the player got there: he turns once the player is idle.
    EndConversation();
    game.RunUntil([&] { return s.state != 5; }, 300, "the turn to his talk pose");
    // The talk spot is cleared once he has turned.
    EXPECT_EQ(talkSpotX, 0);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.poseDirection, s.targetDirection);
    EXPECT_EQ(s.idleFrame, 0) << "his frame after a talk";
    game.ExpectNoFatalError();
}

TEST(ColonyPassA, JessicasLabelStaysWhileHerTalkEnds) {
    PassA game;
    game.EnterToilet();
    jessicaCharacter.acquaintanceLevel = 1;
    // While her talk is ending (the id negated), the pass sets the label to her name at level 1
    // even over another value.
    hoverCharacterName = "NOBODY";
    conversation = -jessicaConversationId;
    game.RunFrames(1);
    EXPECT_EQ(hoverCharacterName, "JESSICA BLAZE");
}

TEST(ColonyPassA, AttendingFollowsThePlayerAndEndsInTheTalkPose) {
    struct Case {
        const ColonyCharacter* who;
        int32_t frameAfterTalk;
    };
    // MARSHALL's and JESSICA's idle frame after a talk.
    const Case cases[] = {{&marshallCharacter, 38}, {&jessicaCharacter, 20}};
    for (const Case& t : cases) {
        PassA game;
        game.EnterToilet();
        game.RunUntilIdle();
        const ColonyCharacter& c = *t.who;
        PassA::Stand(c, 3323);
        // Frame 25 is set so its replacement by the after-talk frame is seen.
        c.idleFrame = 25;
        StartConversation(c.conversationId);
        ASSERT_EQ(c.state, 5);
        const int32_t target = c.targetDirection;
        bool followed = false;
        game.RunUntil(
            [&] {
                // While the player walks to the talk, his facing must match the direction to the
                // player at least once.
                if (c.state == 5 && playerActor.state != 0 && IsActorBusy(playerActor)) {
                    const int32_t wanted = DirectionOfVector(c.x, c.y, SaturatingInt(playerActor.x),
                                                             SaturatingInt(playerActor.y));
                    followed = followed || c.facing == wanted;
                }
                return c.state != 5;
            },
            400, "the attend's end");
        EXPECT_TRUE(followed) << "the facing follows the walking player";
        // After attending he stands (1), turned to the target he had, with idle step 1 and his
        // after-talk frame.
        EXPECT_EQ(c.state, 1);
        EXPECT_EQ(c.poseDirection, target);
        EXPECT_EQ(c.idleStep, 1);
        EXPECT_EQ(c.idleFrame, t.frameAfterTalk);
        // Ends the talk before the next case.
        StartConversation(0);
        game.ExpectNoFatalError();
    }
}

TEST(ColonyPassA, PreacherInTheTarotRoomShowsNoLineAndTakesNoClick) {
    PassA game;
    game.EnterScene(324);
    const ColonyCharacter& p = preacherCharacter;
    PassA::Stand(p, 1324);
    const FigureRect r = GetFigureRect(p.x, p.y);
    game.Hover(r.left + r.width / 2, r.top + r.height / 2);
    // The hover finds him with the label MAN but no TALK TO, and a click does not start his talk.
    ASSERT_EQ(cursorHotspot, p.handle);
    EXPECT_EQ(hoverCharacterName, "MAN");
    EXPECT_EQ(sentenceText.find("TALK TO"), std::string::npos);
    game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_NE(conversation, preacherConversationId);
}

// ---- Leave and arrival.

TEST(ColonyPassA, ALeaveDissolvesTheFigureWhileTheLightGlidesToTheExit) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& s = sebastianCharacter;
    PassA::Stand(s, 1323);
    game.RunFrames(1);
    // His spot before the leave, where the light starts and the footstep's first volume and pan
    // come from.
    const int32_t x0 = s.x, y0 = s.y;
    PassA::StartLeave(s, 315);
    game.ClearRecords();
    int32_t began = 0;  // the clock of the leave's first frame
    int lightFrames = 0, lastMask = 0, firstLightFrame = -1, frames = 0;
    int32_t firstLightLeft = 0, lastLightLeft = 0;
    int32_t endedAfter = 0;
    // Runs frame by frame while he is leaving, at most 100 frames.
    while (s.state == 2 && frames < 100) {
        game.RunFrames(1);
        if (++frames == 1) began = gameClock;
        const std::vector<DLREC> light = game.AtDepth(9900);
        const std::vector<DLREC> figure = game.FiguresOf(8);
        // The frame his state leaves 2 draws neither light nor figure.
        if (s.state != 2) {
            endedAfter = GameTimeDiff(gameClock, began);
            EXPECT_TRUE(light.empty() && figure.empty()) << "nothing drawn in the end frame";
            break;
        }
        if (!light.empty()) {
            EXPECT_EQ(light[0].no, Sprite(20992));
            EXPECT_EQ(light[0].alphaNo, Sprite(20993));
            // On the first light frame the figure's dissolve is already at 12 or more: the glide
            // starts there.
            if (firstLightFrame < 0) {
                firstLightFrame = frames;
                firstLightLeft = light[0].x1;
                ASSERT_FALSE(figure.empty());
                EXPECT_GE(MaskFrameOf(figure[0]), 12) << "the glide starts at 12";
            }
            lastLightLeft = light[0].x1;
            lightFrames++;
        }
        if (!figure.empty()) lastMask = MaskFrameOf(figure[0]);
    }
    EXPECT_EQ(s.scene, 315);
    EXPECT_EQ(s.state, 1);
    int32_t sx = 0, sy = 0;
    // He ends standing at his slot spot in 315, facing the pose of the slot when that pose holds a
    // direction 1 to 4.
    GetCharacterSpot(s.handle, 315, &sx, &sy);
    EXPECT_EQ(s.x, sx);
    EXPECT_EQ(s.y, sy);
    const int32_t pose = (GetCharacterPose(s.handle, 315) & 0xF00) >> 8;
    if (pose >= 1 && pose <= 4) {
        EXPECT_EQ(s.poseDirection, pose - 1);
    }
    // The leave lasts 1.16 to 1.20 seconds: 76021 to 78643 clock units.
    EXPECT_GE(endedAfter, 65536 * 116 / 100);
    EXPECT_LE(endedAfter, 65536 * 120 / 100);
    EXPECT_EQ(lastMask, 15);
    EXPECT_GT(lightFrames, 5);
    // From the feet towards the exit.
    const FigureRect from = GetFigureRect(x0, y0), to = GetFigureRect(620, 340);
    // The light's left edge starts within a fifth of the distance of the figure rect at his feet
    // and ends within a fifth of the exit's.
    EXPECT_LE(std::abs(firstLightLeft - from.left), (to.left - from.left) / 5);
    EXPECT_LE(std::abs(lastLightLeft - to.left), (to.left - from.left) / 5);
    // The footstep follows the light, retuned each frame, never restarted.
    const std::vector<RecordedSound> played = game.SoundsOf(footstep);
    // One footstep record per frame except the end frame, each looped (-1).
    ASSERT_EQ(static_cast<int>(played.size()), frames - 1);
    for (const RecordedSound& p : played) EXPECT_EQ(p.loop, -1);
    EXPECT_EQ(played[0].volume, VolumeFromScreenY(y0));
    EXPECT_EQ(played[0].pan, PanFromScreenX(x0));
    game.ExpectNoFatalError();
}

TEST(ColonyPassA, ThePlayerLeavingMidLeaveFindsHimInTheOldScene) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& s = sebastianCharacter;
    PassA::Stand(s, 1323);
    PassA::StartLeave(s, 315);
    game.RunFrames(5);
    // The player leaving 323 mid leave cuts it off; he is found standing in 323.
    game.EnterScene(315, {}, 323);
    game.RunFrames(1);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.scene, 323);
}

TEST(ColonyPassA, AnArrivalWaitsForItsDoorThenMaterialisesAsTheLightComesIn) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& m = mikeCharacter;
    PassA::Stand(m, 2323);
    // A door wait of 65536 units, one second.
    PassA::StartArrival(m, 65536);
    game.ClearRecords();
    game.RunFrames(10);
    // During the wait nothing sounds or draws and the fade stays at 16.
    EXPECT_TRUE(game.sounds.empty());
    EXPECT_TRUE(game.FiguresOf(12).empty());
    EXPECT_TRUE(game.AtDepth(9900).empty());
    EXPECT_EQ(m.fadeFrame, 16);
    game.RunUntil([&] { return GameTimeDiff(gameClock, m.glideStart) >= 0; }, 100, "the door");
    const int32_t glideFrom = m.glideStart;
    int32_t lastLight = 0;
    int32_t lastFade = 0;
    game.RunUntil(
        [&] {
            if (!game.AtDepth(9900).empty()) lastLight = GameTimeDiff(gameClock, glideFrom);
            lastFade = m.fadeFrame;
            return m.state == 1;
        },
        200, "the arrival's end");
    // The light is last drawn just under 20480 units (0.3125 s) after the door, within 2200, about
    // one frame.
    EXPECT_GE(lastLight, 20480 - 2200);
    EXPECT_LT(lastLight, 20480);
    EXPECT_EQ(lastFade, 1);
    game.ExpectNoFatalError();
}

// ---- PREACHER.

struct PreacherCase {
    // A case's name, the phase and topic state, the player's and PREACHER's scenes (0 for none),
    // and the phase, scene and state expected after one pass.
    const char* what;
    int32_t phase, jessicaHeroStory, playerScene, preacherScene;
    int32_t wantPhase, wantScene, wantState;
};

TEST(ColonyPassA, PreachersPhasesPlaceAndTakeHimOff) {
    const PreacherCase cases[] = {
        {"1, player elsewhere -> at the altar", 1, 2, 315, 0, 0, 313, -1},
        {"1, player in 313 -> waits", 1, 2, 313, 0, 1, 0, 0},
        {"1, topic not active -> waits", 1, 1, 315, 0, 1, 0, 0},
        {"2, he is in the player's scene -> waits", 2, 0, 315, 315, 2, 315, 1},
        {"2, elsewhere -> off", 2, 0, 315, 316, 0, 0, 0},
        {"5, he is in the player's scene -> waits", 5, 0, 315, 315, 5, 315, 1},
        {"5 in 316 -> off", 5, 0, 315, 316, 0, 0, 0},
        {"5 in 317 -> heads for 301", 5, 0, 315, 317, 5, 317, 1},
    };
    for (const PreacherCase& t : cases) {
        SCOPED_TRACE(t.what);
        PassA game;
        game.EnterScene(t.playerScene);
        const ColonyCharacter& p = preacherCharacter;
        TakeCharacterOff(p);
        if (t.preacherScene != 0) PassA::Stand(p, t.preacherScene);
        jessicaTopicHeroStory = t.jessicaHeroStory;
        p.phase = t.phase;
        int32_t before[4];
        // The first four occupants of 313, compared after the pass to see a waiting phase take no
        // slot.
        std::copy_n(ColonyOccupants(313), 4, before);
        // One pass of the characters' update, without running frames.
        UpdateColonyCharactersA();
        EXPECT_EQ(p.phase, t.wantPhase);
        EXPECT_EQ(p.scene, t.wantScene);
        EXPECT_EQ(p.state, t.wantState);
        if (t.wantPhase == 1) {
            EXPECT_TRUE(std::equal(before, before + 4, ColonyOccupants(313))) << "slots unchanged";
        }
        // In 317 at phase 5 he is sent to 301 at once (move time 0).
        if (t.preacherScene == 317) {
            EXPECT_EQ(p.destination, 301);
            EXPECT_EQ(p.nextMoveTime, 0);
        }
    }
}

TEST(ColonyPassA, PreacherAddressesThePlayerOnceHeIsFree) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& p = preacherCharacter;
    PassA::Stand(p, 2323);
    game.RunUntilIdle();
    ASSERT_EQ(scriptedWalk | sequenceActive | inputLocked | conversation, 0);
    p.phase = 6;
    // Each lock alone holds phase 6 through two frames.
    for (int32_t* lock : {&scriptedWalk, &sequenceActive, &inputLocked}) {
        *lock = 1;
        game.RunFrames(2);
        EXPECT_EQ(p.phase, 6);
        *lock = 0;
    }
    scriptedWalk = sequenceActive = inputLocked = 0;
    // Free, one pass opens his talk at 8200, with topic step -1 and the scripted walk set.
    UpdateColonyCharactersA();
    EXPECT_EQ(p.phase, 0);
    EXPECT_EQ(conversation, preacherConversationId);
    EXPECT_EQ(dialoguePosition, 8200);
    EXPECT_EQ(preacherTopicStep, -1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
}

TEST(ColonyPassA, ThePunishmentFadesNarratesAndPlaysFilmEight) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& p = preacherCharacter;
    p.phase = 7;
    caughtByPreacher = 1;
    conversation = preacherConversationId;
    // Phase 7 waits while his talk runs; once it ends the phase goes to 8 and the caught flag is
    // cleared.
    RunPreacherPhase();
    EXPECT_EQ(p.phase, 7) << "waits for the talk's end";
    conversation = 0;
    RunPreacherPhase();
    EXPECT_EQ(p.phase, 8);
    EXPECT_EQ(caughtByPreacher, 0);
    // The fade-out over and a hold time set: the screen is black with the narration.
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 100, "the black");
    game.RunFrames(2);
    EXPECT_TRUE(game.Drew("central channel"));
    EXPECT_TRUE(NarrationCentred(game, "central channel"));
    game.ClickAt(320, 240);  // ends the hold early
    // After film 8 the phase is back at 0.
    game.RunUntil([&] { return p.phase == 0; }, 300, "the film");
    ASSERT_FALSE(game.cutscenes.empty());
    EXPECT_EQ(game.cutscenes.back().value, 8);
}

TEST(ColonyPassA, PastTheImplantDeadlineTheGameIsOver) {
    PassA game;
    game.EnterToilet();
    preacherCharacter.phase = 11;
    // One second past the deadline: one pass sets the game-over line and leaves the phase at 11.
    preacherCharacter.phaseTime = gameSeconds - 1;
    UpdateColonyCharactersA();
    EXPECT_EQ(gameOverLine, 0x100128);
    EXPECT_EQ(preacherCharacter.phase, 11);
}

TEST(ColonyPassA, AfterTheDeathTheMenuClearsTheDeadlinePhases) {
    PassA game;
    game.EnterToilet();
    preacherCharacter.phase = 11;
    preacherCharacter.phaseTime = gameSeconds - 1;
    jessicaCharacter.phase = 10;
    jessicaCharacter.phaseTime = gameSeconds + 100000;
    // Up to 1000 frames for the game over to reach the menu, scene 1, which clears both deadline
    // phases.
    game.RunUntil([] { return currentScene == 1; }, 1000, "the death road's menu");
    EXPECT_EQ(preacherCharacter.phase, 0);
    EXPECT_EQ(jessicaCharacter.phase, 0);
    const int32_t line = gameOverLine;
    // With the line cleared, three frames in the menu must not set it again.
    gameOverLine = 0;
    game.RunFrames(3);
    EXPECT_EQ(gameOverLine, 0) << "no second death in the menu (was " << line << ")";
}

// ---- JESSICA.

TEST(ColonyPassA, JessicaReturnsToTheFirstSceneThatTakesHer) {
    struct Case {
        const char* what;
        int32_t playerScene;
        std::vector<int32_t> refusing;  // scenes whose slots are full
        int32_t wantScene;
    };
    // She tries 301, then 321, then 311, skipping the player's scene and any whose slots are full;
    // when none takes her she stays at phase 5.
    const Case cases[] = {
        {"301 first", 315, {}, 301},
        {"the player's 301 skipped", 301, {}, 321},
        {"full 301 and 321 skipped", 315, {301, 321}, 311},
        {"all refuse", 311, {301, 321, 315}, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        PassA game;
        game.EnterScene(315);
        currentScene = t.playerScene;
        for (int32_t scene : t.refusing) {
            int32_t* list = ColonyOccupants(scene);
            // Empty slots are filled with the placeholder so the scene refuses her.
            for (int32_t k = 0; k < ColonySlotCount(scene); k++)
                if (list[k] == 0) list[k] = colonyPlaceholderOccupant;
        }
        const ColonyCharacter& j = jessicaCharacter;
        TakeCharacterOff(j);
        j.phase = 5;
        // A phase time of now makes phase 5 due.
        j.phaseTime = gameSeconds;
        RunJessicaPhase();
        EXPECT_EQ(j.scene, t.wantScene);
        EXPECT_EQ(j.phase, t.wantScene == 0 ? 5 : 0);
        // The player's scene is restored for the next case.
        currentScene = 315;
    }
}

TEST(ColonyPassA, SebastiansTalkBringsJessicaToTheAltarAndHerTalkRaisesHerLevel) {
    PassA game;
    game.EnterScene(315);
    const ColonyCharacter& j = jessicaCharacter;
    TakeCharacterOff(j);
    j.phase = 1;
    // All three topics at 1: no phase change until one reaches 2.
    sebastianTopicWhatsHappening = sebastianTopicWhereAreWe = sebastianTopicAboutAliens = 1;
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 1) << "no topic above 1";
    sebastianTopicWhereAreWe = 2;
    // With the player in 313, the altar, she does not appear there.
    currentScene = 313;
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 1) << "never before the player's eyes";
    currentScene = 315;
    RunJessicaPhase();
    // Phase 2 puts her at the altar, held (-1).
    EXPECT_EQ(j.phase, 2);
    EXPECT_EQ(j.scene, 313);
    EXPECT_EQ(j.state, -1);
    // A negated id, her talk ending, does not count; her running talk moves her to phase 3 and
    // level 2.
    conversation = -jessicaConversationId;  // ending: not yet
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 2);
    conversation = jessicaConversationId;
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 3);
    EXPECT_EQ(j.acquaintanceLevel, 2);
    conversation = 0;
}

TEST(ColonyPassA, JessicaLeavesTheAltarOnceThePlayerHasGone) {
    PassA game;
    game.EnterScene(313);
    const ColonyCharacter& j = jessicaCharacter;
    PassA::Stand(j, 313, -1);
    j.phase = 3;
    // SEBASTIAN is held at -1 until she leaves.
    sebastianCharacter.state = -1;
    game.RunFrames(2);
    EXPECT_EQ(j.phase, 3) << "not while the player is there";
    // Leaving 313 ends her phase and takes her off, sets her topic step to 4, starts the doctor's
    // phase 2 due in 59 to 60 seconds and frees SEBASTIAN.
    game.EnterScene(315, {}, 313);
    EXPECT_EQ(j.phase, 0);
    EXPECT_EQ(j.scene, 0);
    EXPECT_EQ(jessicaTopicStep, 4);
    EXPECT_EQ(doctorCharacter.phase, 2);
    EXPECT_GE(doctorCharacter.phaseTime, gameSeconds + 59);
    EXPECT_LE(doctorCharacter.phaseTime, gameSeconds + 60);
    EXPECT_EQ(sebastianCharacter.state, 1);
}

// Phase 6 as the notebook room's entry from the opened diary sets it: she walks from the room's
// right edge to (368, 348) under the locks, then the player turns to her and her talk opens
// at 8030.
TEST(ColonyPassA, JessicaWalksUpToThePlayerAndOpensHerTalkAt8030) {
    PassA game;
    // Entering from 329 with the diary opened sets her phase 6.
    game.EnterScene(328, {{"diaryOpened", 1}, {"diaryReturnEventDone", 0}}, 329);
    const ColonyCharacter& j = jessicaCharacter;
    ASSERT_EQ(j.phase, 6);
    game.RunFrames(1);
    // All three locks are set for her walk to (368, 348) facing 4.
    EXPECT_EQ(inputLocked & sequenceActive & scriptedWalk, 1);
    EXPECT_EQ(followerActor.destX, 368);
    EXPECT_EQ(followerActor.destY, 348);
    EXPECT_EQ(followerActor.destFacing, 4);
    // RunUntil returns the frames taken.
    const int frames = game.RunUntil([&] { return j.phase == 0; }, 600, "JESSICA's walk");
    EXPECT_GT(frames, 10) << "she walks there";
    EXPECT_NEAR(followerActor.x, 368, 4);
    EXPECT_NEAR(followerActor.y, 348, 4);
    EXPECT_EQ(conversation, jessicaConversationId);
    // Opened at 8030: the topic's first line (step 8031) takes the talk's step and moves the
    // position on by 100 in the same frame (opened at 8130 the line would show without it).
    EXPECT_EQ(dialoguePosition, 8130);
    EXPECT_EQ(jessicaTopicStep, 8031);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // The player is turned towards her, either already facing 10 or with 10 as target.
    EXPECT_TRUE(playerActor.facing == 10 || playerActor.targetFacing == 10);
    // A negative target with facing 10 is the turn done.
    game.RunUntil([] { return playerActor.facing == 10 && playerActor.targetFacing < 0; }, 60,
                  "the player's turn to her");
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

// Phase 21 in the passage (325): the player walks to (292, 327) beside her; her arrival ends it
// with 326 requested.
TEST(ColonyPassA, InThePassageThePlayerWalksWithHerAcross) {
    PassA game;
    jessicaCharacter.phase = 21;
    game.EnterScene(325, {}, 327);
    bool sent = false;  // the player's walk to (292, 327), facing 3, once his step in is done
    float leastX = playerActor.x;
    game.RunUntil(
        [&] {
            // The three locks stay set through every frame of the crossing.
            EXPECT_EQ(inputLocked & sequenceActive & scriptedWalk, 1);
            sent = sent || (playerActor.destX == 292 && playerActor.destY == 327 &&
                            playerActor.destFacing == 3);
            leastX = std::min(leastX, playerActor.x);
            return jessicaCharacter.phase == 22;
        },
        600, "her arrival");
    EXPECT_TRUE(sent);
    // The player's least x below 360 shows he walked across.
    EXPECT_LT(leastX, 360.0f) << "the player has walked across";
    EXPECT_EQ(nextScene, 326);
    EXPECT_NEAR(followerActor.x, 292, 4);
    EXPECT_NEAR(followerActor.y, 327, 4);
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
    // Shared state reset so later tests start unlocked.
    inputLocked = sequenceActive = scriptedWalk = 0;
    jessicaCharacter.phase = 0;
}

TEST(ColonyPassA, JessicasDeadlineEndsTheGame) {
    PassA game;
    game.EnterToilet();
    jessicaCharacter.phase = 10;
    // One second ahead nothing happens; at exactly the deadline the game is over.
    jessicaCharacter.phaseTime = gameSeconds + 1;
    UpdateColonyCharactersA();
    EXPECT_EQ(gameOverLine, 0);
    jessicaCharacter.phaseTime = gameSeconds;
    UpdateColonyCharactersA();
    EXPECT_EQ(gameOverLine, 0x100123);
}

TEST(ColonyPassA, TheChambersWalkFadesOnTheFollowersXAndChangesSceneTwice) {
    PassA game;
    game.EnterToilet();
    const ColonyCharacter& j = jessicaCharacter;
    // The follower at x 480 keeps phase 7 and sends both to the right edge with the locks set and
    // no fade.
    InitActor(followerActor, 400, 341, 0);
    InitActor(playerActor, 360, 341, 0);
    j.phase = 7;
    followerActor.x = 480;
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 7);
    EXPECT_EQ(inputLocked & sequenceActive & scriptedWalk, 1);
    EXPECT_EQ(fadeOutStep, 0);
    // Both walk to the right edge, (599, 341) facing 0.
    for (const ActorRecord* a : {&followerActor, &playerActor}) {
        EXPECT_EQ(a->destX, 599);
        EXPECT_EQ(a->destY, 341);
        EXPECT_EQ(a->destFacing, 0);
    }
    // At x 501 the phase moves to 8 and starts a one-second fade-out with no hold.
    followerActor.x = 501;  // the walk is the actor pass's; only the x counts
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 8);
    EXPECT_NE(fadeOutStep, 0);
    EXPECT_EQ(fadeOutDuration, 65536) << "a fade of one second";
    EXPECT_EQ(fadeHoldTime, 0);
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 8) << "not while the screen darkens";
    fadeInStep = 4;  // the fade has turned
    RunJessicaPhase();
    // Once the fade has turned: phase 21, scene 325 requested, a fade-in of half a second (32768).
    EXPECT_EQ(j.phase, 21);
    EXPECT_EQ(nextScene, 325);
    EXPECT_EQ(fadeInStep, -1) << "a fade-in of its own";
    EXPECT_EQ(fadeInDuration, 32768);
    // nextScene is restored so the next request is seen.
    nextScene = currentScene;
    // Phase 21 ends with the follower's arrival.
    InitActor(followerActor, 292, 327, 3);
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 22);
    EXPECT_EQ(nextScene, 326);
    nextScene = currentScene;
    InitActor(followerActor, 260, 370, 2);  // short of her place: she walks on to it
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 22);
    EXPECT_EQ(followerActor.destX, 310);
    EXPECT_EQ(followerActor.destY, 370);
    EXPECT_EQ(followerActor.destFacing, 2);
    // At her place (310, 370) the phase ends.
    InitActor(followerActor, 310, 370, 2);
    RunJessicaPhase();
    EXPECT_EQ(j.phase, 0);
    // Fades, locks and flags reset for later tests.
    fadeInStep = fadeOutStep = 0;
    inputLocked = sequenceActive = scriptedWalk = 0;
}

// ---- MARSHALL's hunt.

TEST(ColonyPassA, TheHuntEndsInAGameOverUnlessThePlayerWaitsInZone17) {
    struct Case {
        int32_t playerScene, marshallScene, zone, line;
    };
    // Only waiting in zone 17 of 315 is survived; another zone in 315, meeting him in 316, or the
    // player in 316 with him in 353 each give their own game-over line.
    const Case cases[] = {
        {316, 316, 5, 0x100120},
        {315, 315, 17, 0},
        {315, 315, 3, 0x100121},
        {316, 353, 5, 0x100122},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.marshallScene);
        PassA game;
        game.EnterScene(t.playerScene);
        PassA::Stand(marshallCharacter, t.marshallScene);
        playerActor.zone = t.zone;
        gameOverLine = 0;
        marshallHunt = 1;
        RunMarshallHunt();
        EXPECT_EQ(gameOverLine, t.line);
        // The hunt is cleared with a game over and kept otherwise.
        EXPECT_EQ(marshallHunt, t.line != 0 ? 0 : 1);
        gameOverLine = 0;
    }
}

// The hunt is kept in a saved game: loaded, MARSHALL is still on his way.
TEST(ColonyPassA, AGameSavedDuringTheHuntLoadsStillHunting) {
    PassA game;
    game.EnterScene(316);
    PassA::Stand(marshallCharacter, 318);
    marshallHunt = 1;
    // Saved with the hunt on, cleared, loaded: the flag comes back.
    SaveToSlot(3);
    marshallHunt = 0;
    LoadFromSlot(3);
    EXPECT_EQ(marshallHunt, 1);
    marshallHunt = 0;
}

TEST(ColonyPassA, InThePlazaHeStandsStillAndTallWhileTheColonistsHide) {
    PassA game;
    game.EnterScene(315);
    const ColonyCharacter& m = marshallCharacter;
    PassA::Stand(m, 315);
    PassA::Stand(jakeCharacter, 313);
    // 777 is a marker to see JAKE's timer left alone.
    jakeCharacter.nextMoveTime = 777;
    PassA::Stand(professorCharacter, 316);
    marshallHunt = 2;  // laid: no line, the colonists still hide
    game.RunFrames(1);
    EXPECT_EQ(jakeCharacter.nextMoveTime, 777) << "JAKE already in his place keeps his timers";
    // The PROFESSOR is sent to 323 at once.
    EXPECT_EQ(professorCharacter.destination, 323);
    EXPECT_EQ(professorCharacter.nextMoveTime, 0);
    struct Hiding {
        const ColonyCharacter* who;
        int32_t place;
    };
    for (const Hiding& h : {Hiding{&rosaCharacter, 313}, Hiding{&doctorCharacter, 322},
                            Hiding{&gamblerCharacter, 322}})
        EXPECT_EQ(h.who->destination, h.place);
    // The hunt's step and his block, as the pass runs them, with the player in zone 17.
    marshallHunt = 1;
    playerActor.zone = 17;
    gameOverLine = 0;
    m.idleFrame = 3;
    // The display list is emptied so only this call's records are in it.
    displayListCount = 0;
    RunMarshallHunt();
    UpdateColonyCharacter(marshallRow);
    ASSERT_EQ(gameOverLine, 0);
    // He is put at (540, 274) facing 2 with frame 19 and not animated.
    EXPECT_EQ(m.x, 540);
    EXPECT_EQ(m.y, 274);
    EXPECT_EQ(m.poseDirection, 2);
    EXPECT_EQ(m.idleFrame, 19) << "not animated";
    std::vector<DLREC> drawn;
    // His figure is found by its alpha sprite, 26113 for set 11 facing 2.
    for (int i = 0; i < displayListCount; i++)
        if (displayList[i].op == opSpriteEx && displayList[i].alphaNo == Sprite(26113))
            drawn.push_back(displayList[i]);
    displayListCount = 0;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].no, Sprite(25113));
    EXPECT_EQ(drawn[0].fr, 19);
    // Drawn with the tall rect's height, taller than the usual rect.
    EXPECT_EQ(drawn[0].height, GetTallFigureRect(540, 274).height);
    EXPECT_GT(drawn[0].height, GetFigureRect(540, 274).height);
    marshallHunt = 0;
}

// During the hunt, in 315, MARSHALL's figure and travelling light are 1.132 times the walk
// area's figure height while he stands, leaves or arrives (at frame 19 while the light comes
// in), and of the usual height while he turns or attends.
TEST(ColonyPassA, InTheHuntMarshallIsTallerAlsoAsHeComesAndGoes) {
    PassA game;
    game.EnterScene(315);
    const ColonyCharacter& m = marshallCharacter;
    struct Case {
        const char* what;
        int32_t state;
        bool tall, light;
    };
    // For each state: tall or usual height, and whether the light is drawn.
    const Case cases[] = {
        {"standing", 1, true, false}, {"held", -1, true, false},    {"arriving", 3, true, true},
        {"leaving", 2, true, true},   {"turning", 4, false, false}, {"attending", 5, false, false},
    };
    marshallHunt = 1;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        PassA::Stand(m, 315, t.state);
        const FigureRect usual = GetFigureRect(m.x, m.y), tall = GetTallFigureRect(m.x, m.y);
        ASSERT_GT(tall.height, usual.height);
        m.idleFrame = 30;
        m.facing = 3;
        m.fadeFrame = 10;
        m.exitX = m.x;  // the light glides on the spot
        m.exitY = m.y;
        // The glide started 100 units ago, so an arriving or leaving light is already drawn.
        m.glideStart = GameTimeAdd(gameClock, -100);
        // The animation time far ahead keeps his frame still.
        m.animTimer = GameTimeAdd(gameClock, farFuture);
        displayListCount = 0;
        UpdateColonyCharacter(marshallRow);
        std::vector<DLREC> figures, lights;
        for (int i = 0; i < displayListCount; i++) {
            // Sprite records at depth 9900 are the light, others his figure.
            if (displayList[i].op != opSpriteEx) continue;
            (displayList[i].Z == 9900 ? lights : figures).push_back(displayList[i]);
        }
        displayListCount = 0;
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(figures[0].height, t.tall ? tall.height : usual.height);
        ASSERT_EQ(lights.size(), t.light ? 1u : 0u);
        if (t.light) {
            EXPECT_EQ(lights[0].height, tall.height);
        }
        if (t.state == 3) {
            // Arriving, his frame is 19 while the light comes in.
            EXPECT_EQ(figures[0].fr, 19);
        }
    }
    marshallHunt = 0;
    TakeCharacterOff(m);
}

TEST(ColonyPassA, InTheCorridorAtStageFourTheyArriveAtFixedSpots) {
    struct Case {
        const ColonyCharacter* who;
        int32_t x, y;
    };
    for (const Case& t : {Case{&marshallCharacter, 456, 468}, Case{&mikeCharacter, 407, 468}}) {
        PassA game;
        game.EnterScene(350);
        // At freezer stage 4 an arrival in 350 ends at a fixed spot facing 3.
        freezerSequence = 4;
        const ColonyCharacter& c = *t.who;
        PassA::Stand(c, 350);
        c.state = 3;
        c.fadeFrame = 16;
        c.glideStart = gameClock;
        // Each character's row in the update.
        UpdateColonyCharacter(t.who == &mikeCharacter ? mikeRow : marshallRow);
        displayListCount = 0;
        EXPECT_EQ(c.x, t.x);
        EXPECT_EQ(c.y, t.y);
        EXPECT_EQ(c.poseDirection, 3);
        freezerSequence = 0;
    }
}

// ---- SLASH and GAMBLER.

TEST(ColonyPassA, SlashCallsOnceThePlayerIsFreeInHisScene) {
    PassA game;
    game.EnterToilet();
    game.RunUntilIdle();
    const ColonyCharacter& s = slashCharacter;
    PassA::Stand(s, 316);
    // The call is pending; with him in 316 and the player in 323 nothing starts.
    slashCallsPlayer = 1;
    game.RunFrames(2);
    EXPECT_EQ(slashCallsPlayer, 1) << "not in his scene";
    PassA::Stand(s, 3323);
    ASSERT_EQ(scriptedWalk | sequenceActive | conversation, 0);
    // inputLocked alone holds the call.
    inputLocked = 1;
    game.RunFrames(2);
    EXPECT_EQ(slashCallsPlayer, 1) << "locked";
    scriptedWalk = sequenceActive = inputLocked = 0;
    // Topic step 5 is set to see it replaced by -1 as his talk opens at 8040.
    slashTopicStep = 5;
    UpdateColonyCharactersA();
    EXPECT_EQ(slashCallsPlayer, 0);
    EXPECT_EQ(conversation, slashConversationId);
    EXPECT_EQ(dialoguePosition, 8040);
    EXPECT_EQ(slashTopicStep, -1) << "his tree opens on the position";
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // Once: the call does not come again.
    StartConversation(0);
    slashTopicStep = 0;
    UpdateColonyCharactersA();
    displayListCount = 0;
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(slashTopicStep, 0);
}

TEST(ColonyPassA, GamblerGoesHomeOutOfSightAndHisClickPicksThePosition) {
    PassA game;
    game.EnterToilet();
    game.RunUntilIdle();
    const ColonyCharacter& g = gamblerCharacter;
    PassA::Stand(g, 1323);
    // In the player's scene he does not go home and the flag stays.
    gamblerGoesHome = 1;
    game.RunFrames(2);
    EXPECT_EQ(g.scene, 323) << "not before the player's eyes";
    EXPECT_EQ(gamblerGoesHome, 1);
    // His block as the pass runs it, with the cursor on him and a click.
    for (int32_t level : {1, 0}) {
        g.acquaintanceLevel = level;
        g.state = 1;
        gamblerTopicStep = 0;
        // The cursor on his handle and a left click, as his block reads them.
        cursorHotspot = g.handle;
        leftClick = 1;
        UpdateColonyCharacter(gamblerRow);
        displayListCount = 0;
        EXPECT_EQ(conversation, gamblerConversationId);
        EXPECT_EQ(dialoguePosition, level != 0 ? 9010 : 9000);
        EXPECT_EQ(gamblerTopicStep, -1);
        EXPECT_EQ(conversationSetScriptedWalk, 1);
        StartConversation(0);
    }
    // Leaving, he cannot be talked to.
    g.state = 2;
    g.animTimer = GameTimeAdd(gameClock, farFuture);
    cursorHotspot = g.handle;
    leftClick = 1;
    UpdateColonyCharacter(gamblerRow);
    displayListCount = 0;
    EXPECT_EQ(conversation, 0);
    g.state = 1;
    leftClick = 0;
    cursorHotspot = 0;
    // Out of sight in 316, one pass sends him home to 322 standing and clears the flag.
    PassA::Stand(g, 316);
    UpdateColonyCharactersA();
    EXPECT_EQ(g.scene, 322);
    EXPECT_EQ(g.state, 1);
    EXPECT_EQ(gamblerGoesHome, 0);
}

// ---- On generated data.

// The light's table on a 5-5-5 display: converted once when the light is first drawn (the greys
// 0x0841 i become 0x0421 i, the red 0x7C00, entry 0 the table's conversion mark 1); on 5-6-5 it
// is left as it is.
struct PassA555 : SceneHarness {
    // Set up as ColonyGame does for PassA, with the same scenes, but on a 5-5-5 pixel format.
    PassA555() : SceneHarness(Options()) {
        ResetActors();
        SetActorWalkingDefaults();
        ResetGameTick();
        ResetColonyRandom();
    }
    ~PassA555() override { ResetColonyRandom(); }
    static HarnessOptions Options() {
        HarnessOptions o;
        o.scenes = PassA::Scenes();
        o.pixelFormat555 = true;
        return o;
    }
};

// Leaves MIKE from the toilet until his light glides; true when it was drawn.
bool DrawTheLight(SceneHarness& game) {
    // MIKE leaves from his toilet slot; the light is drawn in the frame after its glide starts.
    const ColonyCharacter& m = mikeCharacter;
    PassA::Stand(m, 2323);
    PassA::StartLeave(m, 315);
    game.RunUntil([&] { return m.glideStart != 0; }, 100, "the glide");
    game.RunFrames(1);
    bool drawn = false;
    // The light is the depth 9900 record whose extra is the light's table.
    for (const DLREC& r : game.displays.back().records)
        drawn = drawn || (r.op == opSpriteEx && r.Z == 9900 && r.extra == glowPalette);
    return drawn;
}

TEST(ColonyPassA, OnA555DisplayTheLightsTableIsConvertedOnce) {
    for (bool f555 : {true, false}) {
        SCOPED_TRACE(f555 ? "5-5-5" : "5-6-5");
        std::unique_ptr<SceneHarness> game;
        if (f555) {
            game = std::make_unique<PassA555>();
        } else {
            game = std::make_unique<PassA>();
        }
        game->EnterScene(323, {}, 315);
        // Before any light is drawn, entry 0 is 0 and entry 31 is 0x0841 * 31, 0xFFDF.
        ASSERT_EQ(glowPalette[0], 0) << "unconverted at the start";
        ASSERT_EQ(glowPalette[31], 0x0841 * 31);
        ASSERT_TRUE(DrawTheLight(*game));
        game->RunFrames(3);  // drawn again: not converted twice
        // On 5-5-5 entry 31 is 0x0421 * 31, 0x7FFF, and entries 32 to 207 are 0x7C00; on 5-6-5
        // they stay 0xFFDF and 0xF800.
        EXPECT_EQ(glowPalette[0], f555 ? 1 : 0);
        for (int32_t i = 1; i < 32; i++)
            ASSERT_EQ(glowPalette[i], f555 ? 0x0421 * i : 0x0841 * i) << i;
        for (int32_t i = 32; i < 208; i++) ASSERT_EQ(glowPalette[i], f555 ? 0x7C00 : 0xF800) << i;
        for (const RecordedError& e : game->fatalErrors) ADD_FAILURE() << e.text;
    }
}

TEST(ColonyPassA, FiguresLightAndDissolveDrawOnGeneratedData) {
    PassA game;
    game.EnterToilet();
    PassA::Stand(sebastianCharacter, 1323);
    const ColonyCharacter& m = mikeCharacter;
    PassA::Stand(m, 2323);
    // An arrival with no door wait, then a leave to 315, with SEBASTIAN turning; the only check is
    // that nothing raises a fatal error.
    PassA::StartArrival(m, 0);
    game.RunUntil([&] { return m.state == 1; }, 200, "MIKE's arrival");
    PassA::StartLeave(m, 315);
    game.RunUntil([&] { return m.scene == 315; }, 200, "MIKE's leave");
    sebastianCharacter.state = 4;
    sebastianCharacter.targetDirection = 3;
    game.RunFrames(30);
    game.ExpectNoFatalError();
}

}  // namespace
