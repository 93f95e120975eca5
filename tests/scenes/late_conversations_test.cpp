// The late chapters' trees played with the conversation driver in stand-in scenes of the
// numbers their starters run in: Gowddeln's, the ship crew's, the ship computer's and BLOOM's;
// and the registration of the trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_setup.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/aliens_conversation_words.h"
#include "items/bloom_conversation_words.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/ship_computer_conversation_words.h"
#include "items/ship_crew_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/actors_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/speech_colours.h"
#include "runtime/speech_subtitles.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/colony/card_game.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/flights_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

using Ids = std::vector<int32_t>;
// The allowance for one frame in the clock's units, 33 * 65536 / 1000 = 2162 by integer division.
// ExpectEndsAfterReading uses it as the latest a talk may end past its due time.
constexpr int32_t frameUnits = 33 * 65536 / 1000;

// In 505 the stand-in script lets a click on the partner start BLOOM's talk.
void PartnerHotspot() {
    // Every other scene in the list leaves the hotspot alone, so AClickOnThePartnerStartsTheTalk
    // has to enter 505 for a click to open the talk.
    if (currentScene == 505) HandlePartnerHotspot(partnerUnderCursor | partnerTalksOnClick);
}

class LateTalk : public SceneHarness {
public:
    LateTalk() : SceneHarness(Options()) {}
    static HarnessOptions Options() {
        const std::vector<int32_t> scenes = {372, 401, 406, 407, 408, 410, 501,
                                             502, 503, 505, 506, 507, 511, 516};
        return {.scenes = scenes, .registerScenes = ConversationStandIns(scenes, PartnerHotspot)};
    }
    // Enters the stand-in with the partner (and, when asked, the follower and the crew)
    // standing there.
    void Enter(int32_t scene, const std::vector<std::pair<std::string, int32_t>>& words = {}) {
        // Each pair in words names a variable and the value it gets for this entry, such as
        // {"tankSlotFull", 1}.
        EnterScene(scene, words, 1);
        // All four actors are placed in every scene, so a tree that walks or positions any of them
        // finds it present whichever scene the case uses.
        Stand(partnerActor, 320, 400);
        Stand(followerActor, 250, 420);
        Stand(shipActor1, 200, 380);
        Stand(shipActor2, 440, 380);
        // One frame runs after the placing, so every test starts from a scene that has ticked once
        // with its actors standing.
        RunFrames(1);
    }
    // InitActor only takes whole numbers, so it gets the truncated place. x and y are then set
    // back to the exact floats, so a call like Stand(partnerActor, 400.7f, 410.2f) keeps its
    // fraction on the actor.
    static void Stand(ActorRecord& actor, float x, float y) {
        InitActor(actor, static_cast<int32_t>(x), static_cast<int32_t>(y), 6);
        // The actor's scene is set to the current one, so it counts as present in the scene just
        // entered and not in the one InitActor may leave.
        actor.scene = currentScene;
        actor.x = x;
        actor.y = y;
        actor.destX = actor.destY = 0;
    }
};

// The wait for a line is its length times 65536 / 9, with a floor of 65536. For 20 characters: 20
// * 65536 / 9 = 145635. Any line of 9 characters or fewer gets the floor, and 5 characters would
// give only 36408 before it.
int32_t ReadingTime(size_t length) {
    return std::max(static_cast<int32_t>(length * 65536 / 9), 65536);
}

// Without clicks: the last line shows, its reading time is the wait, and the talk ends in the
// first frame past it with the player's walk given back.
void ExpectEndsAfterReading(ConversationDriver& talk, SceneHarness& game, int32_t lastStep) {
    // The loop runs at most five frames, stopping once nextDialogueTime holds a due time of 10 or
    // more. It returns at once if the due time is already set.
    for (int n = 0; n < 5 && nextDialogueTime < 10; n++) talk.Frame();
    ASSERT_EQ(talk.Line().step, lastStep);
    // The expected due time is the clock now plus the reading time of the text actually shown, so
    // the check follows the line's real length.
    const int32_t due = GameTimeAdd(gameClock, ReadingTime(talk.Line().text.size()));
    // The tolerance of 66 clock units allows for the frame the due time was set in differing from
    // the one read here.
    EXPECT_NEAR(nextDialogueTime, due, 66);
    game.RunUntil([] { return conversation == 0; }, 1000, "the end of the talk");
    // If the talk clears nextDialogueTime to 0 on ending, the computed due time stands in for it.
    // Either way, the talk must not have ended more than 66 units before its line was due.
    EXPECT_GT(GameTimeDiff(gameClock, nextDialogueTime == 0 ? due : nextDialogueTime), -66);
    // The talk must also end no later than one frame (2162) plus the same 66-unit slack past the
    // due time, so the first frame after the wait has to close it.
    EXPECT_LE(GameTimeDiff(gameClock, due), frameUnits + 66);
    EXPECT_EQ(scriptedWalk, 0);
}

void ClickToLine(ConversationDriver& talk, int32_t step) {
    // Clicks until the wanted step is showing, at most 200 times, and does not click at all if the
    // step already shows. The ASSERT only leaves this helper, so callers go on after a miss.
    for (int n = 0; n < 200 && talk.Line().step != step; n++) talk.Click();
    ASSERT_EQ(talk.Line().step, step);
}

// Inclusive at both ends: Range(2001, 2004) is {2001, 2002, 2003, 2004}. A first value past the
// last gives an empty list.
Ids Range(int32_t first, int32_t last) {
    Ids ids;
    for (int32_t i = first; i <= last; i++) ids.push_back(i);
    return ids;
}

// ---- Gowddeln.

TEST(GowddelnConversation, TheCommunicatorCalls) {
    struct Case {
        int32_t position;
        // When set, itemObject is put in the inventory before the scene is entered, so the tree
        // sees it from its first frame.
        bool object;
        Ids menu;
        int32_t choice;
        int32_t reply;  // the choice's line
        int32_t step;   // the topic step it leaves
    };
    const Case cases[] = {
        {2000, false, {2020}, 2020, 2021, 3}, {2000, true, {2010}, 2010, 2011, 6},
        {2030, true, {2010}, 2010, 2011, 6},  {2030, false, {2040}, 2040, 2041, 4},
        {2050, false, {}, 0, 2051, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.object ? " with" : " without"));
        LateTalk game;
        ConversationDriver talk(game);
        if (c.object) AddInventoryItem(itemObject);
        game.Enter(372);
        // The third and fourth arguments give the topic word the tree keeps its progress in and
        // the step it starts from. Here gowddelnTopicStep starts at -1.
        talk.Start(gowddelnConversationId, c.position, &gowddelnTopicStep, -1);
        if (c.choice != 0) {
            // Clicks through the opening lines, at most 300 times, and must come back with a
            // result of 0 or more before the menu is read.
            ASSERT_GE(talk.ClickThrough(300), 0);
            EXPECT_EQ(talk.MenuIds(), c.menu);
            if (c.position == 2000) {
                // Only the first call from 2000 has opening lines: 2001 to 2004 all show, but only
                // 2001 to 2003 are replies. The call also marks gowddelnFirstCallDone as 2.
                EXPECT_EQ(talk.linesSeen, Range(2001, 2004));
                EXPECT_EQ(talk.repliesSeen, Range(2001, 2003));
                EXPECT_EQ(gowddelnFirstCallDone, 2);
            }
            talk.Choose(c.choice);
        }
        // ASSERT_NO_FATAL_FAILURE stops this case if the helper's own ASSERT failed, so the checks
        // after it don't run on a talk in an unknown state.
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, c.reply));
        EXPECT_EQ(gowddelnTopicStep, c.step);
        // The city is agreed (2) only by choice 2010, which only the calls made with the object
        // offer. Every other case leaves it 0.
        EXPECT_EQ(gowddelnCityAgreed, c.choice == 2010 ? 2 : 0);
    }
}

TEST(GowddelnConversation, TheCouncilsTopicsThenTheTakeoff) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(408);
    talk.Start(gowddelnConversationId, 8020, &gowddelnTopicStep, -1);
    ClickToLine(talk, 8022);
    // One frame after the line is reached lets its subtitle rows be drawn, so they can be read.
    talk.Frame();
    ASSERT_FALSE(talk.Line().subtitles.empty());
    EXPECT_EQ(talk.Line().subtitles[0].colours, tealSpeechRamp);
    // While the council's teal and lime voices speak, partnerPlace stays 0.
    EXPECT_EQ(partnerPlace, 0);
    ClickToLine(talk, 8023);
    talk.Frame();
    ASSERT_FALSE(talk.Line().subtitles.empty());
    EXPECT_EQ(talk.Line().subtitles[0].colours, limeSpeechRamp);
    EXPECT_EQ(partnerPlace, 0);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // Choosing 250 drops it from the menu and opens 260 and 270 between the remaining choices,
    // keeping the order by id with 280 last.
    EXPECT_EQ(talk.MenuIds(), (Ids{240, 250, 280}));
    talk.Choose(250);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (Ids{240, 260, 270, 280}));
    talk.Choose(280);
    ClickToLine(talk, 283);
    talk.Frame();
    ASSERT_FALSE(talk.Line().subtitles.empty());
    EXPECT_EQ(talk.Line().subtitles[0].colours, orangeSpeechRamp);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_TRUE(talk.Offers(290));
    // The rest in turn; the frame the menu runs empty sets the takeoff going.
    while (!talk.Menu().empty() && takeoffStep == 0) {
        talk.Choose(talk.MenuIds()[0]);
        // After each choice, clicks until a menu shows again or the takeoff starts, at most 300
        // times.
        for (int n = 0; n < 300 && talk.Menu().empty() && takeoffStep == 0; n++) talk.Click();
    }
    ASSERT_EQ(takeoffStep, 1);
    // The takeoff is due 131072 clock units after the frame the menu ran empty.
    EXPECT_EQ(takeoffTime, GameTimeAdd(gameClock, 131072));
    const int32_t time = takeoffTime;
    talk.Frame();
    talk.Frame();
    // Two more frames leave takeoffTime alone, so the takeoff is set going only once and not again
    // on each empty-menu frame.
    EXPECT_EQ(takeoffTime, time) << "once";
    EXPECT_EQ(gowddelnTopicKeyCard, 2);
}

TEST(GowddelnConversation, TheBriefingHandsOverItsItems) {
    // briefingHasImplants is 0 or 1 for the scene. Only with 0 does the briefing hand over implant
    // 138.
    for (int32_t implants : {0, 1}) {
        SCOPED_TRACE(implants);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(401, {{"briefingHasImplants", implants}});
        // The partner stands at a fractional place. Each handed item must still appear at the
        // whole-number place (400, 360).
        LateTalk::Stand(partnerActor, 400.7f, 410.2f);
        talk.Start(gowddelnConversationId, 2400, &gowddelnTopicStep, -2);
        std::map<int32_t, int32_t> handedAt;
        int32_t lastMoving = 0;
        for (int n = 0; n < 400 && conversation != 0 && talk.Line().step != 2413; n++) {
            talk.Click();
            const int32_t step = talk.Line().step;
            // An item is recorded only when movingItem turns to a new nonzero value. An item that
            // stays moving over several clicks counts once, keyed by the step showing after the
            // click that started it.
            if (movingItem != 0 && movingItem != lastMoving) {
                handedAt[step] = movingItem;
                EXPECT_EQ(movingItemX, 400) << step;
                EXPECT_EQ(movingItemY, 360) << step;
            }
            lastMoving = movingItem;
        }
        std::map<int32_t, int32_t> expected = {
            {2406, itemImplantCard}, {2407, itemSpecialImplant}, {2412, itemHolomaskControl}};
        // 2409 hands over implant 138 only when the briefing scene was entered without implants.
        if (implants == 0) expected[2409] = itemImplant138;
        EXPECT_EQ(handedAt, expected);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, 2413));
        EXPECT_EQ(talk.linesSeen, Range(2401, 2413));
        // The briefing started at topic step -2 and leaves it at -1.
        EXPECT_EQ(gowddelnTopicStep, -1);
    }
}

TEST(GowddelnConversation, TheCouncilsThreeVoicesAnswerOnlyWhileTheBlankLinesShow) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(401);
    talk.Start(gowddelnConversationId, 2200, &gowddelnTopicStep, -1);
    // Each of the three council voices has its colour ramp and the centre of its subtitle row.
    struct Voice {
        const uint16_t* colours;
        int x, y;  // the centre of its row
    };
    const Voice voices[] = {
        {redSpeechRamp, 100, 200}, {tealSpeechRamp, 300, 100}, {limeSpeechRamp, 550, 350}};
    int voiceFrames = 0;
    for (int n = 0; n < 600 && conversation != 0; n++) {
        talk.Click();
        const RunningLine line = talk.Line();
        // The frames the blank line shows: its " " row over the partner.
        bool blank = false;
        for (const ShownSubtitle& s : line.subtitles)
            blank = blank || (s.text == " " && s.colours == steelTextRamp);
        if (blank) {
            // Blank rows may show only at steps 2207 and 2208.
            EXPECT_TRUE(line.step == 2207 || line.step == 2208) << line.step;
        }
        for (const Voice& v : voices) {
            int rows = 0;
            for (const ShownSubtitle& s : line.subtitles) {
                if (s.colours != v.colours) continue;
                rows++;
                // The row's centre is the integer midpoint of its edges and must be within one
                // pixel of the voice's place.
                EXPECT_NEAR((s.x1 + s.x2) / 2, v.x, 1);
                EXPECT_NEAR((s.y1 + s.y2) / 2, v.y, 1);
            }
            // Each voice has exactly one row while a blank line shows and none on any other frame.
            EXPECT_EQ(rows, blank ? 1 : 0) << "step " << line.step;
        }
        voiceFrames += blank;
    }
    // The voices must have shown on at least two frames, so the check above is not passed by never
    // reaching the blank lines.
    EXPECT_GE(voiceFrames, 2);
    EXPECT_EQ(talk.linesSeen, Range(2201, 2209));
}

// Each walk stage sends Gowddeln, the hero and the follower to their places (x, y, facing; -1
// keeps the facing).
TEST(GowddelnConversation, EachWalkStageSendsEveryoneToItsPlace) {
    struct Place {
        int32_t x, y, facing;
        // The defaulted comparison lets EXPECT_EQ compare whole places.
        bool operator==(const Place&) const = default;
    };
    struct Case {
        int32_t scene, stage;
        Place gowddeln, hero, follower;  // follower x 0: not walked by the stage
    };
    const Case cases[] = {
        {406, 40600, {317, 297, 11}, {382, 299, 5}, {425, 299, 6}},
        {406, 40601, {315, 267, 3}, {330, 267, -1}, {365, 268, -1}},
        {407, 40701, {218, 266, 6}, {157, 270, 0}, {184, 286, 1}},
        {407, 40703, {406, 241, 2}, {364, 251, 1}, {0, 0, 0}},
        {407, 40704, {408, 230, 2}, {408, 230, -1}, {0, 0, 0}},
    };
    // This reads each actor's destination and facing, not where it stands, so it checks what the
    // stage ordered rather than how far the walk got.
    auto placeOf = [](const ActorRecord& a) { return Place{a.destX, a.destY, a.destFacing}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(c.scene);
        // The hero starts far from every stage's spot, so each stage has a real walk to order.
        LateTalk::Stand(playerActor, 560, 430);
        talk.Start(gowddelnConversationId, 8010, &gowddelnTopicStep, -1,
                   [stage = c.stage] { gowddelnWalkStage = stage; });
        // One frame is enough for the stage to give all its destinations.
        talk.Frame();
        EXPECT_EQ(gowddelnWalkStage, c.stage);
        EXPECT_EQ(placeOf(partnerActor), c.gowddeln);
        EXPECT_EQ(placeOf(playerActor), c.hero);
        if (c.follower.x != 0) {
            EXPECT_EQ(placeOf(followerActor), c.follower);
        }
    }
}

TEST(GowddelnConversation, TheWalkStages) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(406);
    // The partner starts away from 40600's spot (317, 297), so the stage cannot finish yet.
    LateTalk::Stand(partnerActor, 150, 420);
    talk.Start(gowddelnConversationId, 8010, &gowddelnTopicStep, -1,
               [] { gowddelnWalkStage = 40600; });
    for (int i = 0; i < 3; i++) {
        // Both flags are cleared before each frame, so each of the three frames must set them
        // again while the partner has not arrived.
        sequenceActive = scriptedWalk = 0;
        talk.Frame();
        EXPECT_EQ(sequenceActive, 1);
        EXPECT_EQ(scriptedWalk, 1);
    }
    EXPECT_EQ(gowddelnWalkStage, 40600);
    // Putting the partner on the stage's spot ends the stage: the next frame sets it to 0 and the
    // meeting's lines can run.
    LateTalk::Stand(partnerActor, 317, 297);
    talk.Frame();
    EXPECT_EQ(gowddelnWalkStage, 0);

    // After the meeting's lines everyone walks out to 407.
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(gowddelnWalkStage, 40601);
    LateTalk::Stand(partnerActor, 315, 267);
    talk.Frame();
    // Arriving at 40601's spot moves on to 40701 and asks for scene 407.
    EXPECT_EQ(gowddelnWalkStage, 40701);
    EXPECT_EQ(nextScene, 407);
    // At most five frames are run for the scene change to 407.
    game.RunUntil([] { return currentScene == 407; }, 5, "scene 407");
    LateTalk::Stand(partnerActor, 218, 266);
    talk.Frame();
    EXPECT_EQ(gowddelnWalkStage, 40702);

    // 40702: no walk and no flag; the walk menu, "Anything else." last and only there.
    sequenceActive = 0;
    talk.Frame();
    EXPECT_EQ(sequenceActive, 0);
    // Choosing 220 replaces it with 230 in the same place. Once 210 and 230 are both told, only 10
    // remains.
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220}));
    talk.Choose(220);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 230}));
    talk.Choose(210);
    ASSERT_GE(talk.ClickThrough(300), 0);
    talk.Choose(230);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (Ids{10}));
    EXPECT_EQ(talk.Menu()[0].text, "Anything else.");
    // Going back to stage 40701 empties the menu, because the walk menu is offered only in 40702.
    gowddelnWalkStage = 40701;
    LateTalk::Stand(partnerActor, 100, 420);
    talk.Frame();
    EXPECT_TRUE(talk.Menu().empty()) << "not in 40701";
    gowddelnWalkStage = 40702;
    talk.Frame();
    talk.Choose(10);
    // Choosing 10 reaches 40703 within five frames and ends the topic at -1.
    for (int n = 0; n < 5 && gowddelnWalkStage != 40703; n++) talk.Frame();
    EXPECT_EQ(gowddelnWalkStage, 40703);
    EXPECT_EQ(gowddelnTopicStep, -1);

    // Arriving at 40703's spot sets followPlayer, starts the hatch with direction 1 and moves to
    // 40704.
    LateTalk::Stand(partnerActor, 406, 241);
    talk.Frame();
    EXPECT_EQ(followPlayer, 1);
    EXPECT_EQ(flight407HatchDirection, 1);
    EXPECT_EQ(gowddelnWalkStage, 40704);

    LateTalk::Stand(partnerActor, 200, 420);
    // For 100 frames the hatch direction stays nonzero, and the partner, standing off its spot, is
    // given no destination.
    for (int i = 0; i < 100; i++) {
        talk.Frame();
        ASSERT_EQ(partnerActor.destX, 0) << "no walk while the hatch opens";
    }
    // Once the hatch stops and the partner is on 40704's spot, the talk ends in one frame with
    // every walk and wait flag cleared and the stage back at 0.
    flight407HatchDirection = 0;
    LateTalk::Stand(partnerActor, 408, 230);
    talk.Frame();
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(gowddelnTopicStep, -1);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(conversationSetScriptedWalk, 0);
    EXPECT_EQ(dialogWaiting, 0);
    // 408 may be only requested or already entered after that frame, so either is accepted.
    EXPECT_EQ(nextScene == 408 || currentScene == 408, true);
    EXPECT_EQ(gowddelnWalkStage, 0);

    // Stage 0 walks nothing: a call leaves the sequence off.
    game.RunUntil([] { return currentScene == 408; }, 5, "scene 408");
    sequenceActive = 0;
    // Started from 2050 with the stage at 0, the call must never set sequenceActive over five
    // frames.
    talk.Start(gowddelnConversationId, 2050, &gowddelnTopicStep, -1);
    for (int i = 0; i < 5; i++) {
        talk.Frame();
        EXPECT_EQ(sequenceActive, 0);
    }
}

// ---- The ship crew.

TEST(ShipCrewConversation, TheAstrodromeTalkWithTheThirdMansLaugh) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(410);
    // The astrodrome talk starts at topic step -2, like the briefing.
    talk.Start(shipCrewConversationId, 200, &shipCrewTopicStep, -2);
    // The line a frame shows is the one running when the frame begins.
    int laughFrames = 0;
    for (int n = 0; n < 400 && talk.Line().step != 208; n++) {
        // The line running before the click is the one the frame after it shows, by the comment
        // above.
        const RunningLine before = talk.Line();
        talk.Click();
        int steel = 0;
        // Counts the steel rows the frame drew.
        for (const ShownSubtitle& s : talk.Line().subtitles) steel += s.colours == steelTextRamp;
        if (before.step == 204 || before.step == 207) continue;  // the third man's own lines
        // The laugh's steel row is expected only while 202's non-reply line runs and
        // dialoguePosition has reached 301 or more.
        const bool laughing = before.step == 202 && !before.reply && dialoguePosition >= 301;
        EXPECT_EQ(steel > 0, laughing) << "step " << before.step;
        laughFrames += laughing;
    }
    EXPECT_GE(laughFrames, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, 208));
    EXPECT_EQ(talk.linesSeen, Range(201, 208));
    EXPECT_EQ(shipCrewTopicStep, -1);
}

TEST(ShipCrewConversation, WalkerQuestionedAboardDiesAtTheBlankLine) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(503);
    talk.Start(shipCrewConversationId, 400, &shipCrewTopicStep, -1);
    // Clicks until dialoguePosition is 501, at most 200 times.
    for (int n = 0; n < 200 && dialoguePosition != 501; n++) talk.Click();
    ASSERT_EQ(dialoguePosition, 501) << "402 started";
    EXPECT_EQ(gameOverLine, 0);
    // One frame at the blank line sets gameOverLine, ends the talk and gives the walk back.
    talk.Frame();
    EXPECT_EQ(gameOverLine, 0x10012A);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(scriptedWalk, 0);
}

TEST(ShipCrewConversation, TheHarmlessExchanges) {
    // Each tuple gives a scene, a start position and the last line of that exchange: 410 to 412 in
    // 503, 420 to 423 in 501.
    for (const auto& [scene, base, last] : {std::tuple{503, 410, 412}, std::tuple{501, 420, 423}}) {
        SCOPED_TRACE(base);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(scene);
        talk.Start(shipCrewConversationId, base, &shipCrewTopicStep, -1);
        ClickToLine(talk, last);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, last));
        // Neither exchange may set gameOverLine, unlike the questioning from 400.
        EXPECT_EQ(gameOverLine, 0);
        EXPECT_EQ(shipCrewTopicStep, -1);
    }
}

// A start at a topic step without a section: the speaker's brush-off line 7001 from the first
// pass (dialoguePosition 7000 -> 7100), the word left at 7001, and the talk ends after its
// reading time.
TEST(ShipCrewConversation, AStartWithNothingToSayGetsTheBrushOff) {
    struct Case {
        const char* name;
        int32_t scene;
        int32_t id;
        int32_t* topic;
        int32_t step;
    };
    // The crew starts from step -1 and the computer from step 0. Both start at position 0 and must
    // land on the same brush-off.
    const Case cases[] = {
        {"the crew", 503, shipCrewConversationId, &shipCrewTopicStep, -1},
        {"the computer", 506, shipComputerConversationId, &shipComputerTopicStep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(c.scene);
        talk.Start(c.id, 0, c.topic, c.step);
        EXPECT_EQ(dialoguePosition, 7100);
        EXPECT_EQ(*c.topic, 7001);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, 7001));
        // The word is still 7001 after the talk ends, so the next start at the same step will
        // brush off again.
        EXPECT_EQ(*c.topic, 7001);
    }
}

// ---- The ship computer.

TEST(ShipComputerConversation, TheHibernationQuestion) {
    struct Case {
        const char* name;
        int32_t full;  // tankSlotFull
        Ids choices;   // chosen in turn
        int32_t cryo;  // cryoSequence after
        bool anomaly;  // 4011 shown
    };
    const Case cases[] = {
        {"yes with the new game's tank", 1, {4010}, 130, false},
        {"yes, the tank changed, then no", 0, {4010, 4040}, 131, true},
        {"yes, the tank changed, then yes", 0, {4010, 4030}, 130, true},
        {"not right now", 1, {4020}, 131, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LateTalk game;
        ConversationDriver talk(game);
        // Each case enters 516 with cryoSequence 130 and its own tankSlotFull.
        game.Enter(516, {{"cryoSequence", 130}, {"tankSlotFull", c.full}});
        talk.Start(shipComputerConversationId, 4000, &shipComputerTopicStep, 0);
        ASSERT_GE(talk.ClickThrough(300), 0);
        ASSERT_EQ(talk.Menu().size(), 2u);
        EXPECT_EQ(talk.Menu()[0].id, 4010);
        EXPECT_EQ(talk.Menu()[0].text, "Yes, continue.");
        EXPECT_EQ(talk.Menu()[1].id, 4020);
        EXPECT_EQ(talk.Menu()[1].text, "Not right now.");
        // Forget is called before the choices. After it, linesSeen is compared only against 4011
        // or nothing.
        talk.Forget();
        for (int32_t choice : c.choices) {
            if (choice == 4030 || choice == 4040) {
                ASSERT_GE(talk.ClickThrough(300), 0);
                ASSERT_EQ(talk.Menu().size(), 2u);
                EXPECT_EQ(talk.Menu()[0].text, "Yes.");
                EXPECT_EQ(talk.Menu()[1].text, "No.");
            }
            talk.Choose(choice);
        }
        EXPECT_EQ(conversation, 0) << "ends in the frame of the last choice";
        // cryoSequence stays 130 when the hibernation goes ahead and becomes 131 when it is
        // refused at either menu.
        EXPECT_EQ(cryoSequence, c.cryo);
        EXPECT_EQ(talk.linesSeen, c.anomaly ? Ids{4011} : Ids{});
    }
}

TEST(ShipComputerConversation, TheGravityConsolesAnswersAreTheScriptsToRead) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(507);
    talk.Start(shipComputerConversationId, 2200, &shipComputerTopicStep, -1);
    ASSERT_GE(talk.ClickThrough(300), 0);
    std::vector<std::string> texts;
    for (const MenuChoice& c : talk.Menu()) texts.push_back(c.text);
    EXPECT_EQ(talk.MenuIds(), (Ids{2210, 2220, 2230, 2240}));
    // The menu's texts are the fixed answers, in id order.
    EXPECT_EQ(texts, (std::vector<std::string>{"3 minutes", "10 minutes", "30 minutes", "1 hour"}));
    talk.Choose(2220);
    talk.Frame();
    talk.Frame();
    // Two frames after the choice, the chosen id is still in dialoguePosition with the talk open,
    // so the console's script can read the answer from there.
    EXPECT_EQ(dialoguePosition, 2220);
    EXPECT_EQ(conversation, shipComputerConversationId);
}

// Each console's question ends on its menu of fixed answers: the vitrifax's duration (step 1),
// the shutdown's start (2) and its length (3).
TEST(ShipComputerConversation, EachConsoleOffersItsFixedAnswers) {
    struct Case {
        int32_t scene, base, step;
        Ids choices;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {511, 2000, 1, {2010, 2020, 2030}, {"10 minutes", "1 hour", "1 day"}},
        {507,
         2200,
         2,
         {2210, 2220, 2230, 2240},
         {"3 minutes", "10 minutes", "30 minutes", "1 hour"}},
        {507,
         2400,
         3,
         {2410, 2420, 2430, 2440},
         {"1 minute", "10 minutes", "1 hour", "until we arrive at Draco system"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(c.scene);
        talk.Start(shipComputerConversationId, c.base, &shipComputerTopicStep, -1);
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen.back(), c.base == 2000 ? 2002 : c.base + 1);
        EXPECT_EQ(shipComputerTopicStep, c.step);
        std::vector<std::string> texts;
        for (const MenuChoice& m : talk.Menu()) texts.push_back(m.text);
        EXPECT_EQ(talk.MenuIds(), c.choices);
        EXPECT_EQ(texts, c.texts);
    }
}

// "Yes, continue." passes without a word only with the tank fully in (slot frame 18) and full.
TEST(ShipComputerConversation, ATankNotFullyInIsAnAnomaly) {
    // Slot frame 17 is one short of fully in. Only frame 18 with a full tank lets "Yes, continue."
    // end the talk at once.
    for (int32_t frame : {17, 18}) {
        SCOPED_TRACE(frame);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(516, {{"cryoSequence", 130}, {"tankSlotFull", 1}, {"tankSlotFrame", frame}});
        talk.Start(shipComputerConversationId, 4000, &shipComputerTopicStep, 0);
        ASSERT_GE(talk.ClickThrough(300), 0);
        talk.Forget();
        talk.Choose(4010);
        if (frame == 18) {
            EXPECT_EQ(conversation, 0);
            continue;
        }
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen, (Ids{4011}));
        EXPECT_EQ(talk.MenuIds(), (Ids{4030, 4040}));
        // The anomaly path leaves the topic at step 12 with its yes/no menu open.
        EXPECT_EQ(shipComputerTopicStep, 12);
    }
}

TEST(ShipComputerConversation, TheVitrifaxAndTheCoreProcessor) {
    {
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(511);
        talk.Start(shipComputerConversationId, 2000, &shipComputerTopicStep, -1);
        ASSERT_GE(talk.ClickThrough(300), 0);
        // The vitrifax shows 2001 and 2002, but only 2001 is a reply.
        EXPECT_EQ(talk.linesSeen, (Ids{2001, 2002}));
        EXPECT_EQ(talk.repliesSeen, (Ids{2001}));
        EXPECT_EQ(talk.MenuIds(), (Ids{2010, 2020, 2030}));
        talk.Choose(2010);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, 2011));
        EXPECT_EQ(shipComputerTopicStep, -1);
    }
    for (int32_t base : {3200, 3400}) {
        SCOPED_TRACE(base);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(506);
        talk.Start(shipComputerConversationId, base, &shipComputerTopicStep, 0);
        // Each of 3200 and 3400 runs seven lines with no menu, and the topic step ends back at 0
        // where it started.
        ClickToLine(talk, base + 7);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, base + 7));
        EXPECT_EQ(talk.linesSeen, Range(base + 1, base + 7));
        EXPECT_EQ(shipComputerTopicStep, 0);
    }
}

// ---- BLOOM.

TEST(BloomConversation, TheFirstMeetingThenTheMainMenu) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(410);
    // Started with only the id, the talk opens straight on its menu.
    talk.Start(shipPartnerConversationId);
    // 200 stays last while the others are taken and removed.
    EXPECT_EQ(talk.MenuIds(), (Ids{210, 220, 200}));
    talk.Choose(210);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (Ids{220, 200}));
    talk.Choose(220);
    // Clicks until bloomTopicName becomes 2, at most 200 times.
    for (int n = 0; n < 200 && bloomTopicName != 2; n++) talk.Click();
    ASSERT_EQ(bloomTopicName, 2);
    talk.Frame();
    // The frame after the name is told shows no choices and sets bloomTopicStep to 1. The main
    // menu follows in the next frame.
    EXPECT_TRUE(talk.Menu().empty()) << "one frame without choices";
    EXPECT_EQ(bloomTopicStep, 1);
    talk.Frame();
    EXPECT_EQ(talk.MenuIds(), (Ids{230, 250, 205}));
}

TEST(BloomConversation, GoingToTheShipOnlyWithoutTheMaskAndNothingElseLeft) {
    for (int32_t mask : {0, 1}) {
        SCOPED_TRACE(mask);
        LateTalk game;
        ConversationDriver talk(game);
        // Every named topic is at 2, so nothing but the ship choice and 205 can be offered.
        game.Enter(410, {{"bloomTopicStep", 1},
                         {"bloomTopicTransfer", 2},
                         {"bloomTopicHolomask", 2},
                         {"bloomTopicAfterBoarding", 2},
                         {"bloomTopicHibernation", 2},
                         {"bloomTopicLuggage", 2},
                         {"holomaskWorn", mask}});
        talk.Start(shipPartnerConversationId);
        // Wearing the holomask hides 810 and leaves only 205.
        EXPECT_EQ(talk.MenuIds(), mask == 0 ? (Ids{810, 205}) : (Ids{205}));
        if (mask != 0) continue;
        talk.Choose(810);
        for (int n = 0; n < 100 && conversation != 0; n++) talk.Frame();
        EXPECT_EQ(talk.linesSeen, (Ids{811}));
        EXPECT_EQ(conversation, 0);
        ASSERT_EQ(game.cutscenes.size(), 1u);
        // Choosing 810 shows only 811, ends the talk and requests exactly one cutscene, with value
        // 19.
        EXPECT_EQ(game.cutscenes[0].value, 19);
    }
}

TEST(BloomConversation, AboardTheMenuEndsWithTheCommands) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> words;
        Ids menu;
    };
    const std::vector<std::pair<std::string, int32_t>> told = {{"bloomTopicStep", 1},
                                                               {"bloomTopicTransfer", 2},
                                                               {"bloomTopicAfterBoarding", 2},
                                                               {"bloomTopicPost", 2},
                                                               {"bloomTopicName", 2}};
    // The shared told words are put in front of each case's own words.
    auto with = [&](std::vector<std::pair<std::string, int32_t>> more) {
        more.insert(more.begin(), told.begin(), told.end());
        return more;
    };
    const Case cases[] = {
        {"all told, no alarm", with({}), {840, 820, 830}},
        {"the intruder alarm", with({{"intruderDeadline", 7}}), {820, 830}},
        {"the gas leak", with({{"gasLeakDeadline", 7}}), {820, 830}},
        {"the ship moving on", with({{"shipPhase", 1}}), {820, 830}},
        {"the hangar to tell", with({{"bloomTopicHangar", 1}}), {400, 820, 830}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(505, c.words);
        talk.Start(shipPartnerConversationId);
        // conversationMenuUp is already 1 right after Start.
        EXPECT_EQ(conversationMenuUp, 1);
        EXPECT_EQ(talk.MenuIds(), c.menu);
    }
}

// Aboard, each topic told leaves the menu (+1) and opens the one it names; the menu is then
// that choice and the two commands (840 only once no topic is left).
TEST(BloomConversation, EachToldTopicOpensTheNext) {
    struct Case {
        int32_t choice;
        const char* flag;
        int32_t opened;
    };
    const Case cases[] = {
        {230, "bloomTopicTransfer", 240},      {240, "bloomTopicHolomask", 290},
        {250, "bloomTopicAfterBoarding", 260}, {270, "bloomTopicSystems", 280},
        {410, "bloomTopicStorage", 420},       {450, "bloomTopicLifeSupport", 460},
        {470, "bloomTopicComputerRoom", 270},  {600, "bloomTopicHibernationChamber", 610},
        {460, "bloomTopicGravity", 840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        LateTalk game;
        ConversationDriver talk(game);
        // Each case enters with its topic's word set to 1, and the transfer and after-boarding
        // topics at 2.
        game.Enter(505, {{"bloomTopicStep", 1},
                         {"bloomTopicTransfer", 2},
                         {"bloomTopicAfterBoarding", 2},
                         {c.flag, 1}});
        talk.Start(shipPartnerConversationId);
        game.RunFrames(40);  // past the start's click guard
        talk.Choose(c.choice);
        ASSERT_GE(talk.ClickThrough(400), 0);
        // The told choice is gone and the opened one stands before 820 and 830. The gravity topic,
        // the last, opens 840 instead.
        EXPECT_EQ(talk.MenuIds(), (Ids{c.opened, 820, 830}));
    }
}

TEST(BloomConversation, WaitingForTheHibernationCall) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(505,
               {{"bloomTopicStep", 1}, {"bloomTopicTransfer", 2}, {"bloomTopicAfterBoarding", 2}});
    talk.Start(shipPartnerConversationId);
    talk.Choose(840);
    ASSERT_GE(talk.ClickThrough(300), 0);
    // 840 leads to a menu of 850 and 860.
    EXPECT_EQ(talk.MenuIds(), (Ids{850, 860}));
    talk.Choose(850);
    // Choosing 850 sets shipPhase to 1 within ten frames, along with the transition, the input
    // lock, the fade times, music 0 and the dialog wait.
    for (int n = 0; n < 10 && shipPhase == 0; n++) talk.Frame();
    EXPECT_EQ(shipPhase, 1);
    EXPECT_EQ(shipTransition, 0x65);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(fadeOutDuration, 32768);
    EXPECT_EQ(fadeHoldTime, 65536);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(dialogWaiting, 1);
    // The input lock is cleared by hand so the talk can run to its end within 600 frames.
    inputLocked = 0;
    game.RunUntil([] { return conversation == 0; }, 600, "the end");
}

TEST(BloomConversation, RequestsHandControlOverOnlyToTheOtherHero) {
    struct Case {
        int32_t choice, active, switched;
    };
    // 820 switches (switchStep 101, the 0x65 the farewell test names) only when activeCharacter is
    // 0, and 830 only when it is 1. Either choice sets dialogWaiting.
    for (const Case c : {Case{820, 0, 101}, Case{820, 1, 0}, Case{830, 0, 0}, Case{830, 1, 101}}) {
        SCOPED_TRACE(testing::Message() << c.choice << " with " << c.active);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(505, {{"bloomTopicStep", 1}, {"activeCharacter", c.active}});
        talk.Start(shipPartnerConversationId);
        talk.Choose(c.choice);
        for (int n = 0; n < 10 && dialogWaiting == 0; n++) talk.Frame();
        EXPECT_EQ(dialogWaiting, 1);
        EXPECT_EQ(switchStep, c.switched);
    }
}

TEST(BloomConversation, TheFarewellBeforeTheHibernation) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(502);
    // The farewell starts at topic step -1 from position 870.
    talk.Start(shipPartnerConversationId, 870, &bloomTopicStep, -1);
    ClickToLine(talk, 872);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsAfterReading(talk, game, 872));
    EXPECT_EQ(talk.linesSeen, (Ids{871, 872}));
    EXPECT_EQ(talk.repliesSeen, (Ids{871}));
    // The farewell leaves bloomTopicStep at 1.
    EXPECT_EQ(bloomTopicStep, 1);
    // The switch it asks for (switchStep 0x65) runs in the ship's tick: BLOOM is played.
    game.RunUntil([] { return switchStep == 0 && activeCharacter == 1; }, 60, "the switch");
}

TEST(BloomConversation, AClickOnThePartnerStartsTheTalk) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(505, {{"bloomTopicStep", 1}});
    ASSERT_EQ(conversation, 0);
    const ActorRecord& p = partnerActor;
    // The click lands 60 pixels above the partner's feet, on the partner's hotspot rather than on
    // the ground.
    game.ClickAt(static_cast<int>(p.x), static_cast<int>(p.y) - 60);
    // One frame is enough for the click to open the talk.
    game.RunFrames(1);
    EXPECT_EQ(conversation, shipPartnerConversationId);
}

// ---- Every start walked: each offered choice taken in turn until none is new or the talk ends,
// with no stall and no choice that cannot be clicked.

TEST(LateConversations, EveryStartWalksThrough) {
    struct Case {
        int32_t scene;
        // The id is held by address, since the ids are words set at registration.
        const int32_t* id;
        int32_t position;
        int32_t* topic;
        int32_t step;
    };
    const Case cases[] = {
        {372, &gowddelnConversationId, 2000, &gowddelnTopicStep, -1},
        {372, &gowddelnConversationId, 2030, &gowddelnTopicStep, -1},
        {372, &gowddelnConversationId, 2050, &gowddelnTopicStep, -1},
        {408, &gowddelnConversationId, 8020, &gowddelnTopicStep, -1},
        {401, &gowddelnConversationId, 2400, &gowddelnTopicStep, -2},
        {401, &gowddelnConversationId, 2200, &gowddelnTopicStep, -1},
        {410, &shipCrewConversationId, 200, &shipCrewTopicStep, -2},
        {503, &shipCrewConversationId, 400, &shipCrewTopicStep, -1},
        {503, &shipCrewConversationId, 410, &shipCrewTopicStep, -1},
        {501, &shipCrewConversationId, 420, &shipCrewTopicStep, -1},
        {516, &shipComputerConversationId, 4000, &shipComputerTopicStep, 0},
        {507, &shipComputerConversationId, 2200, &shipComputerTopicStep, -1},
        {507, &shipComputerConversationId, 2400, &shipComputerTopicStep, -1},
        {511, &shipComputerConversationId, 2000, &shipComputerTopicStep, -1},
        {506, &shipComputerConversationId, 3200, &shipComputerTopicStep, 0},
        {506, &shipComputerConversationId, 3400, &shipComputerTopicStep, 0},
        {410, &shipPartnerConversationId, 0, &bloomTopicStep, 0},
        {503, &shipPartnerConversationId, 0, &bloomTopicStep, 1},
        {502, &shipPartnerConversationId, 870, &bloomTopicStep, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", position " << c.position);
        LateTalk game;
        ConversationDriver talk(game);
        game.Enter(c.scene);
        talk.Start(*c.id, c.position, c.topic, c.step);
        // Walk returns the ids of the choices it took.
        const Ids taken = talk.Walk();
        // Every choice taken must have an id below 19000.
        for (int32_t id : taken) EXPECT_LT(id, 19000);
        // Each start must show at least one line.
        EXPECT_FALSE(talk.linesSeen.empty());
    }
}

// A tree that finds dialoguePosition at 7010 ("Show object...", as a save may hold it) opens
// the inventory panel.
TEST(ConversationTrees, Position7010OpensTheInventoryPanel) {
    LateTalk game;
    ConversationDriver talk(game);
    game.Enter(511);
    // At topic step 1, position 0 opens the vitrifax menu.
    talk.Start(shipComputerConversationId, 0, &shipComputerTopicStep, 1);
    ASSERT_EQ(talk.MenuIds(), (Ids{2010, 2020, 2030}));
    EXPECT_EQ(inventoryPanelState, 0);
    // dialoguePosition is set by hand to 7010, and the panel must open in the next frame.
    dialoguePosition = 7010;
    talk.Frame();
    EXPECT_EQ(inventoryPanelState, 1);
}

// ---- The registration.

TEST(ConversationTrees, RegisteredInThePassOrder) {
    LateTalk game;
    // The registration order. Each row is compared by the address of its id word.
    const std::vector<const int32_t*> rows = {
        &aliensConversationId,      &gowddelnConversationId,     &shipCrewConversationId,
        &shipPartnerConversationId, &shipComputerConversationId, &ripperConversationId,
        &marshallConversationId,    &sebastianConversationId,    &jessicaConversationId,
        &doctorConversationId,      &jakeConversationId,         &ritaConversationId,
        &professorConversationId,   &hackerConversationId,       &rosaConversationId,
        &preacherConversationId,    &mikeConversationId,         &slashConversationId,
        &gamblerConversationId};
    auto expectRows = [&] {
        // The block count must equal the 19 rows before any row is read, since ASSERT_EQ stops the
        // lambda on a mismatch.
        ASSERT_EQ(ConversationBlockCount(), static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); i++)
            EXPECT_EQ(ConversationBlockIdWord(static_cast<int32_t>(i)), rows[i]) << i;
    };
    expectRows();
    // The hooks see BLOOM's id as resource number (2, 45, 4).
    EXPECT_EQ(*runtimeHooks.shipPartnerConversationId,
              static_cast<int32_t>(MakeResourceNumber(2, 45, 4)));
    EXPECT_EQ(runtimeHooks.activeCharacter, &activeCharacter);
    // An unknown condition name gives -1, and ALWAYSPLAYED gives 1.
    EXPECT_EQ(IsDialogConditionSet("NO_SUCH_TOPIC"), -1);
    EXPECT_EQ(IsDialogConditionSet("ALWAYSPLAYED"), 1);
    // Installing the game's hooks must leave the registration unchanged while it wires the card
    // game into the trees.
    InstallGameHooks();
    expectRows();
    // GAMBLER's tree plays with the table's cards.
    EXPECT_EQ(conversationTreeHooks.dealCard, DealCard);
    EXPECT_EQ(conversationTreeHooks.getHandValue, GetHandValue);
    EXPECT_EQ(conversationTreeHooks.appendCard, AppendCard);
    EXPECT_EQ(conversationTreeHooks.playerHand, playerHand);
    EXPECT_EQ(conversationTreeHooks.dealerHand, dealerHand);
    // The tree hooks are reset before the test ends, so the card functions installed here do not
    // stay in place after it.
    ResetConversationTreeHooks();
}

}  // namespace
