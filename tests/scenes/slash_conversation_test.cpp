// SLASH's conversation played with the conversation driver on stand-in scenes: MARSHALL asked
// for at the lamp room, the plea while JESSICA freezes (the office door opens only with
// MARSHALL away), the brush-off that leaves him at his menu, the PREACHER's news and its
// repetition, and his show-item answers.
#include <gtest/gtest.h>

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/slash_conversation_words.h"
#include "runtime/inventory.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/locker_room_words.h"
#include "tests/scenes/colony_talk_support.h"

namespace {

constexpr int32_t slashSpeaker = 13;

// With nothing set before entering 317, he offers 7010 and 8030. Choosing 8030 gives a single
// line, 8031, then the talk ends with his topic step back at 0.
TEST(SlashConversation, AtTheLampRoomHeSendsTheHeroAwayFromMarshall) {
    ColonyTalkGame game({317});
    ConversationDriver talk(game);
    game.EnterScene(317);
    talk.Start(slashConversationId);
    EXPECT_EQ(talk.MenuIds(), (Ids{7010, 8030}));
    EXPECT_EQ(conversationMenuUp, 1);
    game.RunFrames(40);
    talk.Choose(8030);
    ClickToShownLine(talk, 8031);
    EXPECT_EQ(talk.Line().speaker, slashSpeaker);
    ExpectEndsAfterReading(talk, game, 8031);
    EXPECT_EQ(slashTopicStep, 0);
}

// MARSHALL in 318 gives plea 8010 and leaves the door at 0. MARSHALL in 301 gives 8020, and that
// sets both the door's motion and its hold to 1.
TEST(SlashConversation, ThePleaOpensTheOfficeOnlyWithMarshallAway) {
    struct Case {
        int32_t marshall;
        int32_t choice;
        Ids lines;
        int32_t door;
    };
    const Case cases[] = {
        {318, 8010, {8011, 8012}, 0},
        {301, 8020, {8021, 8022}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marshall);
        ColonyTalkGame game({317});
        ConversationDriver talk(game);
        // The words are set as the scene is entered, with JESSICA's motion at -1 in both cases.
        game.EnterScene(317, {{"jessicaFigureMotion", -1}, {"marshallScene", c.marshall}});
        talk.Start(slashConversationId);
        EXPECT_EQ(talk.MenuIds(), Ids{c.choice});
        game.RunFrames(40);
        talk.Choose(c.choice);
        ClickToShownLine(talk, c.lines.back());
        ExpectEndsAfterReading(talk, game, c.lines.back());
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(slashTopicStep, 0);
        EXPECT_EQ(lampRoomDoorMotion, c.door);
        EXPECT_EQ(lampRoomDoorHeld, c.door);
    }
}

// Mended: left at 7001 by the brush-off, he would never offer the plea of the freezer.
TEST(SlashConversation, TheBrushOffLeavesHimAtHisMenu) {
    struct Case {
        int32_t scene;
        Words words;
        bool reader;
    };
    const Case cases[] = {
        {317, {{"jessicaFigureMotion", 1}, {"marshallScene", 301}}, true},
        {316, {{"marshallScene", 301}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ColonyTalkGame game({c.scene, 317});
        ConversationDriver talk(game);
        if (c.reader) AddInventoryItem(itemDataReader137);
        game.EnterScene(c.scene, c.words);
        talk.Start(slashConversationId);
        WaitForLine(talk, 7001);
        EXPECT_TRUE(talk.Menu().empty());
        ExpectEndsAfterReading(talk, game, 7001);
        EXPECT_EQ(slashTopicStep, 0) << "his only menu state";
        // Taking the reader away and re-entering 317 under the plea's conditions must bring back
        // the 8020 menu, which shows the brush-off left no topic step behind.
        RemoveInventoryItem(itemDataReader137);
        game.EnterScene(317, {{"jessicaFigureMotion", 1}, {"marshallScene", 301}});
        talk.Start(slashConversationId);
        EXPECT_EQ(talk.MenuIds(), Ids{8020});
    }
}

TEST(SlashConversation, TheBadNewsSendsHimToTheLockerRoom) {
    ColonyTalkGame game({317, 316});
    ConversationDriver talk(game);
    game.EnterScene(317);
    talk.Start(slashConversationId, 8040, &slashTopicStep, -1);
    EXPECT_EQ(talk.Line().step, 8041) << "at once, without a menu";
    ClickToShownLine(talk, 8045);
    ExpectEndsAfterReading(talk, game, 8045);
    EXPECT_EQ(talk.linesSeen, Steps(8041, 8045));
    EXPECT_EQ(talk.repliesSeen, Steps(8041, 8044));
    EXPECT_EQ(slashTopicStep, 0);
    EXPECT_EQ(slashTopicPreacherNews, 2);
    EXPECT_EQ(slashState, 1);
    EXPECT_EQ(slashNextMoveTime, 0);
    EXPECT_EQ(slashDestination, 320);
    EXPECT_EQ(preacherBreathMotion, 1);

    // Re-entering 316 with the news flag at 2 offers only 8050. Forget empties the seen lists, so
    // linesSeen holds the repetition alone.
    game.EnterScene(316, {{"slashTopicPreacherNews", 2}});
    talk.Start(slashConversationId);
    EXPECT_EQ(talk.MenuIds(), Ids{8050});
    game.RunFrames(40);
    talk.Forget();
    talk.Choose(8050);
    ClickToShownLine(talk, 8051);
    ExpectEndsAfterReading(talk, game, 8051);
    EXPECT_EQ(talk.linesSeen, Ids{8051});
    EXPECT_EQ(slashTopicStep, 0);
}

// Showing an item gives one answer line, and the talk then returns to his usual 7010 and 8030
// menu.
TEST(SlashConversation, ShownItemsGetTheirAnswers) {
    struct Case {
        int32_t item;
        Ids lines;
    };
    // The DATA READER of index 137, and the BLADE, which gets the grunt.
    for (const Case& c : {Case{itemDataReader137, {17671}}, Case{itemBlade, {17021}}}) {
        SCOPED_TRACE(c.item);
        ColonyTalkGame game({317});
        ConversationDriver talk(game);
        AddInventoryItem(c.item);
        game.EnterScene(317);
        talk.Start(slashConversationId);
        game.RunFrames(40);
        talk.Show(c.item);
        // A negative value means the driver failed within the 300 limit.
        ASSERT_GE(talk.ClickThrough(300), 0);
        EXPECT_EQ(talk.linesSeen, c.lines);
        EXPECT_EQ(talk.MenuIds(), (Ids{7010, 8030}));
    }
}

}  // namespace
