// The aliens' conversation in the sphere hall, played with the conversation driver: the
// opening, the four topics with what they hand over, checkpoint 3 and "Anything else?", the
// brush-off of a later start and the show-item answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "items/aliens_conversation_words.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/sentence_line.h"
#include "runtime/speech_subtitles.h"
#include "state/save_request.h"
#include "tests/scenes/base_rooms_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

int SoundCount(const SceneHarness& game, ResourceNumber sound, int from = 0) {
    return static_cast<int>(
        std::count_if(game.sounds.begin(), game.sounds.end(),
                      [&](const RecordedSound& s) { return s.sound == sound && s.frame >= from; }));
}

// Clicks until the line of `step` runs (at most 200 frames).
void ClickToLine(ConversationDriver& talk, int32_t step) {
    // Stops on whichever comes first: a shown line with that step, or 200 clicks. A fatal
    // assertion inside a void helper only returns from the helper, so the calling test carries on
    // after it.
    for (int n = 0; n < 200 && talk.Line().step != step; n++) talk.Click();
    ASSERT_EQ(talk.Line().step, step);
}

// R(L): the reading time of a shown text of L characters.
int32_t ReadingTime(size_t length) {
    // Nine characters take 65536 units, with a floor of 65536. For example, 18 characters give 18
    // * 65536 / 9 = 131072, while 5 characters give 36408, which is raised to 65536.
    return std::max(static_cast<int32_t>(length * 65536 / 9), 65536);
}

TEST(AliensConversation, TheOpeningThenEveryTopicInTurn) {
    BaseRoomsGame game;
    ConversationDriver talk(game);
    game.EnterScene(117, {}, 5);
    // The opening may be set up during entry or only in the first frame, so at most one frame is
    // run before its state is checked.
    if (aliensTopicStep == 0) talk.Frame();
    EXPECT_EQ(aliensTopicStep, 11);
    EXPECT_EQ(dialoguePosition, 110);
    EXPECT_EQ(aliensTalkCount, 1);
    EXPECT_TRUE(talk.Menu().empty());
    talk.Frame();
    const RunningLine first = talk.Line();
    ASSERT_FALSE(first.subtitles.empty());
    // The opening's first line is spoken by 101, with no menu shown under it.
    EXPECT_EQ(first.speaker, 101);
    // Centred on x 120 unless the box would leave the screen on the left.
    int left = 640, right = 0, bottom = 0;
    for (const ShownSubtitle& s : first.subtitles) {
        left = std::min<int>(left, s.x1);
        right = std::max<int>(right, s.x2);
        bottom = std::max<int>(bottom, s.y2);
    }
    // Left edge = max(0, 120 - width / 2), with one pixel of slack. A box 300 wide gives max(0,
    // -30) = 0, and one 200 wide gives 20.
    EXPECT_NEAR(left, std::max(0, 120 - (right - left) / 2), 1);
    EXPECT_EQ(bottom, 322);

    // The driver records every line step and reply step it passes while clicking, so the whole
    // opening can be compared afterwards.
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(talk.repliesSeen, (std::vector<int32_t>{11, 12}));
    // The biocontainer topic (50) is not offered yet; its counter is still 0.
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{20, 30, 40, 7010}));
    EXPECT_EQ(aliensTalkCount, 2);
    EXPECT_EQ(aliensTopicNexus, 1);
    EXPECT_EQ(aliensTopicQuil, 1);
    EXPECT_EQ(aliensTopicVessel, 1);
    EXPECT_EQ(aliensTopicBiocontainer, 0);
    EXPECT_EQ(hoverCharacterName, "ALIENS");
    EXPECT_EQ(IsDialogConditionSet("DLG117_UVOD"), 1);
    EXPECT_EQ(IsDialogConditionSet("DLG117_NEXUS"), 0);
    EXPECT_EQ(IsDialogConditionSet("ALWAYSPLAYED"), 1);
    for (const MenuChoice& c : talk.Menu()) {
        EXPECT_LE(c.text.size(), 60u) << c.id;
        EXPECT_EQ(c.text.find('|'), std::string::npos) << c.id;
    }

    // The Nexus: the question over the hero until the click; the communicator at 22's start.
    talk.Choose(20, false);
    EXPECT_LT(conversation, 0);
    talk.Frame();
    EXPECT_LT(conversation, 0) << "the question stays until a click";
    EXPECT_EQ(talk.Line().speaker, 0);
    talk.Click();
    EXPECT_EQ(conversation, aliensConversationId);
    EXPECT_EQ(dialoguePosition, 120);
    ClickToLine(talk, 22);
    const int started22 = game.frame;
    EXPECT_EQ(movingItem, itemSecretSign);
    EXPECT_EQ(movingItemX, 125);
    EXPECT_EQ(movingItemY, 377);
    const ResourceNumber signSound = MakeResourceNumber(117, rtSound, 1);
    ASSERT_EQ(SoundCount(game, signSound), 1);
    for (const RecordedSound& s : game.sounds)
        if (s.sound == signSound) {
            EXPECT_EQ(s.frame, started22 - 1);  // recorded while that frame ran
            EXPECT_EQ(s.volume, 0);
            EXPECT_EQ(s.frequency, -1);
            EXPECT_EQ(s.pan, -2000);
            EXPECT_EQ(s.loop, 0);
        }
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(SoundCount(game, signSound), 1) << "once, not in each of 22's frames";
    EXPECT_EQ(aliensTopicNexus, 2);
    EXPECT_EQ(IsDialogConditionSet("DLG117_NEXUS"), 1);
    // Each topic leaves the menu once it has been told.
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{30, 40, 7010}));

    // The title: the GUN listed and the GUN LOAD flying at 35's start.
    talk.Choose(30);
    ClickToLine(talk, 35);
    EXPECT_TRUE(HasItem(itemGun));
    EXPECT_EQ(movingItem, itemGunLoad);
    EXPECT_EQ(SoundCount(game, MakeResourceNumber(117, rtSound, 2)), 1);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(SoundCount(game, MakeResourceNumber(117, rtSound, 2)), 1);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{40, 7010}));

    // The vessel opens the bio-container; once both are told, checkpoint 3 and "Anything
    // else?".
    game.saveLoads.clear();
    // Only the save requests made from here on are counted.
    talk.Choose(40);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{50, 7010}));
    EXPECT_TRUE(game.saveLoads.empty());
    talk.Choose(50);
    ASSERT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.MenuIds(), (std::vector<int32_t>{7010, 90}));
    EXPECT_EQ(talk.Menu().back().text, "Anything else?");
    // There is exactly one request, with request 2 and memorySnapshot 3. saveLoadRequest is
    // already back at 0, so the pass took the request up.
    ASSERT_EQ(game.saveLoads.size(), 1u);
    EXPECT_EQ(game.saveLoads[0].request, 2);
    EXPECT_EQ(game.saveLoads[0].memorySnapshot, 3);
    EXPECT_EQ(saveLoadRequest, 0);
    talk.Frame();
    talk.Frame();
    EXPECT_EQ(game.saveLoads.size(), 1u) << "none while memorySnapshot is 3";
    // Once memorySnapshot is set back to 0, the very next frame records a second request.
    memorySnapshot = 0;
    talk.Frame();
    EXPECT_EQ(game.saveLoads.size(), 2u);

    // "Anything else?": 91 stays shown under no menu, the talk runs on.
    talk.Choose(90);
    talk.Frame();
    EXPECT_EQ(aliensTopicStep, 2);
    EXPECT_EQ(talk.Line().step, 91);
    for (int i = 0; i < 30; i++) talk.Click();
    EXPECT_EQ(talk.Line().step, 91);
    EXPECT_FALSE(talk.Line().subtitles.empty());
    EXPECT_TRUE(talk.Menu().empty());
    EXPECT_EQ(conversation, aliensConversationId);
}

// 117 as a stand-in (no walk out), the aliens met.
class AliensStandIn : public SceneHarness {
public:
    AliensStandIn() : SceneHarness(Options()) {}
    // Static, so the constructor can hand these options to the base class. 117 is registered
    // through ConversationStandIns instead of the chapter's own case.
    static HarnessOptions Options() {
        HarnessOptions o = FirstChapterGame::Options(true, {117});
        o.registerScenes = ConversationStandIns({117});
        return o;
    }
};

TEST(AliensConversation, ALaterStartGivesTheBrushOffAndEnds) {
    AliensStandIn game;
    ConversationDriver talk(game);
    // With aliensTopicStep 2 on entry, a new start goes straight to step 7001.
    game.EnterScene(117, {{"aliensTopicStep", 2}}, 114);
    talk.Start(aliensConversationId);
    for (int n = 0; n < 10 && talk.Line().subtitles.empty(); n++) talk.Frame();
    EXPECT_EQ(talk.Line().step, 7001);
    EXPECT_EQ(aliensTopicStep, 7001);
    // due is the clock plus the reading time of the text shown. The scheduled time must lie within
    // 66 units of it.
    const int32_t due = GameTimeAdd(gameClock, ReadingTime(talk.Line().text.size()));
    EXPECT_NEAR(nextDialogueTime, due, 66);  // the clock of the pass, to the millisecond
    game.RunUntil([] { return conversation == 0; }, 400, "the end");
    // The talk ends in the first frame after due, and no more than one frame's units past it.
    EXPECT_GT(GameTimeDiff(gameClock, due), 0);
    EXPECT_LE(GameTimeDiff(gameClock, due), BaseRoomsGame::frameUnits);
    EXPECT_EQ(scriptedWalk, 0);
}

TEST(AliensConversation, ShownItemsGetTheirAnswersAndTheRestTheGenericOne) {
    AliensStandIn game;
    ConversationDriver talk(game);
    // The items are added before entry so they can be shown from the panel.
    for (int32_t item : {itemCyanRing, itemRedRing, itemJammer}) AddInventoryItem(item);
    // These two values make the menu offer 7010.
    game.EnterScene(117, {{"aliensTopicStep", 1}, {"aliensTopicQuil", 1}}, 114);
    talk.Start(aliensConversationId);
    ASSERT_TRUE(talk.Offers(7010));

    std::string ringAnswer;
    struct Case {
        int32_t item;
        int32_t step;
    };
    // Each item's answer runs at step + 99: the cyan ring 17241 gives position 17340, the red ring
    // 17310 and the jammer 17160.
    for (const Case c :
         {Case{itemCyanRing, 17241}, Case{itemRedRing, 17211}, Case{itemJammer, 17061}}) {
        SCOPED_TRACE(c.step);
        // Show(item, false) does not click. While the item is shown, the step is -17, the old step
        // 1 is kept in savedTopicStep and the panel is closed.
        talk.Show(c.item, false);
        EXPECT_LT(conversation, 0);
        EXPECT_EQ(aliensTopicStep, -17);
        EXPECT_EQ(savedTopicStep, 1);
        EXPECT_EQ(showItemState, 1);
        EXPECT_EQ(inventoryPanelState, 0);
        // The click sets the answer's position and showItemState 2. The next frame restores step 1
        // and clears the state.
        talk.Click();
        EXPECT_EQ(dialoguePosition, c.step + 99);
        EXPECT_EQ(showItemState, 2);
        talk.Frame();
        EXPECT_EQ(aliensTopicStep, 1);
        EXPECT_EQ(showItemState, 0);
        const std::string answer = talk.Line().text;
        ASSERT_FALSE(answer.empty());
        // The cyan ring comes first, so ringAnswer is set before the red ring is compared with it.
        // Both rings share one answer, and the jammer gets a different one.
        if (c.item == itemCyanRing) ringAnswer = answer;
        if (c.item == itemRedRing) {
            EXPECT_EQ(answer, ringAnswer);
        } else if (c.item == itemJammer) {
            EXPECT_NE(answer, ringAnswer);
        }
        talk.Click();  // the item flies back into the inventory, the menu back
        game.RunUntil([] { return movingItem == 0; }, 100, "the item back");
        ASSERT_TRUE(talk.Offers(7010));
    }
}

}  // namespace
