// The colony's conversations on stand-in scenes: a harness whose scenes start the talks a
// driver asks for, the trees' hooks filled with a recorder of placements and a pinned draw.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "tests/support/scene_harness/conversation_driver.h"

using Ids = std::vector<int32_t>;
using Words = std::vector<std::pair<std::string, int32_t>>;

// The steps first .. last.
inline Ids Steps(int32_t first, int32_t last) {
    Ids ids;
    for (int32_t s = first; s <= last; s++) ids.push_back(s);
    return ids;
}

// Story words for EnterScene with JEFFREY MORGAN met.
inline Words DoctorMet(Words more = {}) {
    more.push_back({"doctorAcquaintanceLevel", 1});
    return more;
}

// Story words that stand a colony character in `scene`, as the player finds it there (the
// characters' first pass takes one who stands elsewhere off as a talk starts). `who` is the
// prefix of its words: "preacher" for preacherScene and preacherState.
inline Words StandsIn(const std::string& who, int32_t scene, Words more = {}) {
    more.push_back({who + "Scene", scene});
    more.push_back({who + "State", 1});
    return more;
}

struct Placement {
    int32_t character, scene, held;
    bool operator==(const Placement&) const = default;
};

inline std::vector<Placement> placements;
inline int32_t pinnedDraw = 7;

class ColonyTalkGame : public SceneHarness {
public:
    explicit ColonyTalkGame(std::vector<int32_t> scenes)
        : SceneHarness({.scenes = scenes, .registerScenes = ConversationStandIns(scenes)}) {
        placements.clear();
        conversationTreeHooks.putCharacterInScene = [](int32_t c, int32_t s, int32_t held) {
            placements.push_back({c, s, held});
        };
        conversationTreeHooks.random = [](uint32_t n) {
            return pinnedDraw % static_cast<int32_t>(n);
        };
    }
    ~ColonyTalkGame() { ResetConversationTreeHooks(); }
};

// Clicks until the line of `step` runs (at most 300 frames).
inline void ClickToLine(ConversationDriver& talk, int32_t step) {
    for (int n = 0; n < 300 && talk.Line().step != step; n++) talk.Click();
    ASSERT_EQ(talk.Line().step, step);
}

// Clicks until the line of `step` runs, then one frame: the first in which it shows.
inline void ClickToShownLine(ConversationDriver& talk, int32_t step) {
    ClickToLine(talk, step);
    talk.Frame();
}

// Frames (no click) until the line of `step` runs (at most 300 frames).
inline void WaitForLine(ConversationDriver& talk, int32_t step) {
    for (int n = 0; n < 300 && talk.Line().step != step; n++) talk.Frame();
    ASSERT_EQ(talk.Line().step, step);
}

// Frames until dialoguePosition leaves `position`; the clock units it stayed.
inline int32_t HoldOfPosition(ConversationDriver& talk, int32_t position, int limit = 1000) {
    const int32_t from = gameClock;
    for (int n = 0; n < limit && dialoguePosition == position; n++) talk.Frame();
    EXPECT_NE(dialoguePosition, position);
    return GameTimeDiff(gameClock, from);
}

// R(L): the reading time of a shown text of L characters.
inline int32_t ReadingTime(size_t length) {
    return std::max(static_cast<int32_t>(length * 65536 / 9), 65536);
}

// Chooses `choice` where the tree refuses it: the brush-off at `position` shows over the menu
// (the choice still offered) for the reading time of the question, whose length sets the wait
// before the brush-off shows; then the position returns to 0. `text`: the brush-off's text.
inline void ExpectBrushOff(ConversationDriver& talk, int32_t choice, int32_t position,
                           std::string* text = nullptr) {
    std::string question;
    for (const MenuChoice& c : talk.Menu())
        if (c.id == choice) question = c.text;
    ASSERT_FALSE(question.empty()) << choice << " not offered";
    const int32_t frame = 33 * 65536 / 1000;
    talk.Choose(choice);
    ASSERT_EQ(dialoguePosition, position);
    talk.Frame();
    EXPECT_TRUE(talk.Offers(choice)) << "over the menu";
    EXPECT_FALSE(talk.Line().text.empty());
    if (text != nullptr) *text = talk.Line().text;
    EXPECT_NEAR(HoldOfPosition(talk, position), ReadingTime(question.size()), frame + 1);
    EXPECT_EQ(dialoguePosition, 0);
}

// Without clicks: the last line shows, its reading time R(L) is the wait, and the talk ends in
// the first frame past it with the player's walk given back.
inline void ExpectEndsAfterReading(ConversationDriver& talk, SceneHarness& game, int32_t lastStep) {
    constexpr int32_t frameUnits = 33 * 65536 / 1000;
    for (int n = 0; n < 5 && nextDialogueTime < 10; n++) talk.Frame();
    ASSERT_EQ(talk.Line().step, lastStep);
    const int32_t due = GameTimeAdd(gameClock, ReadingTime(talk.Line().text.size()));
    EXPECT_NEAR(nextDialogueTime, due, 66);
    game.RunUntil([] { return conversation == 0; }, 1000, "the end of the talk");
    EXPECT_GT(GameTimeDiff(gameClock, due), -66);
    EXPECT_LE(GameTimeDiff(gameClock, due), frameUnits + 66);
    EXPECT_EQ(scriptedWalk, 0);
}

// A line as the player meets it: its step, the speaker code of its first shown frame and the
// clicks it took from then on (the last: the one that ended the talk, or 0 under a menu).
struct MetLine {
    int32_t step, speaker, clicks;
    bool operator==(const MetLine&) const = default;
};
// Clicks through the running topic until a menu shows or the talk ends: one frame without a
// click after each line starts (the frame it first shows), and no click while the start's
// guard would swallow it.
inline std::vector<MetLine> MeetLines(ConversationDriver& talk, int limit = 600) {
    std::vector<MetLine> met;
    for (int n = 0; n < limit && !talk.Ended() && talk.Menu().empty(); n++) {
        const int32_t step = talk.Line().step;
        if (step != 0 && (met.empty() || met.back().step != step)) {
            talk.Frame();
            met.push_back({step, talk.Line().speaker, 0});
        } else if (conversationClickGuard != 0 &&
                   GameTimeDiff(gameClock, conversationClickGuard) < 0) {
            talk.Frame();
        } else {
            talk.Click();
            if (!met.empty()) met.back().clicks++;
        }
    }
    return met;
}

// Every choice taken in turn from a menu with all its sources asked: each topic plays and comes
// back to the menu (or ends the talk), without a stall.
// `items` are owned.
inline Ids WalkedChoices(int32_t scene, const Words& words, int32_t id, int32_t* topic,
                         int32_t step, const Ids& items = {}) {
    ColonyTalkGame game({scene});
    ConversationDriver talk(game);
    for (int32_t item : items) AddInventoryItem(item);
    game.EnterScene(scene, words);
    talk.Start(id, 0, topic, step);
    game.RunFrames(40);
    Ids taken = talk.Walk();
    EXPECT_TRUE(talk.Ended());
    std::sort(taken.begin(), taken.end());
    return taken;
}

// An owned item shown at the menu of `step` in `scene`: the answer's lines seen (clicked
// through back to `menu`); the text of its last line.
inline std::string ShownAnswer(int32_t scene, int32_t id, int32_t* topic, int32_t step,
                               int32_t item, const Ids& lines, const Ids& menu) {
    ColonyTalkGame game({scene});
    ConversationDriver talk(game);
    AddInventoryItem(item);
    game.EnterScene(scene);
    talk.Start(id, 0, topic, step);
    game.RunFrames(40);
    talk.Show(item);
    ClickToShownLine(talk, lines.back());
    const std::string text = talk.Line().text;
    EXPECT_GE(talk.ClickThrough(300), 0);
    EXPECT_EQ(talk.linesSeen, lines);
    EXPECT_EQ(talk.MenuIds(), menu);
    return text;
}
