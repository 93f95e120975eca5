// The sentence line: its sentences and labels, once a presented frame, its place
// in a conversation and around the open panel, the colours, the screens and
// locks that silence it, and taking an item out of the open panel.
#include "runtime/sentence_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "runtime/conversation_words.h"
#include "runtime/core_variables.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "tests/runtime/items_test_env.h"
#include "tests/support/story_word_rows.h"

namespace {

using ::testing::ElementsAre;

// The names follow the pick-up sounds in PickUpSounds: ItemId(102) plays the blade sound, 105 the
// gun's and 101 the lens's.
constexpr int32_t blade = ItemId(102);
constexpr int32_t gun = ItemId(105);
constexpr int32_t lens = ItemId(101);
// The tests treat 0xAE0003 as a character's hotspot, while 0xAE0100 and 0xADFFFF are not treated
// as characters.
constexpr int32_t rita = 0xAE0003;  // a colony character's hotspot
// In this conversation an item offered to a character reads GIVE with kind 3, and so does its
// negation; any other conversation, such as 0x8D0001, gives SHOW with kind 2. SetUp hands it to
// the runtime through shipPartnerConversationId.
constexpr int32_t partnerConversation = 0x8D0004;

// This fixture points the runtime's hooks at its own words, so each test sets the menu page,
// preacher phase, active character and panel bounds by plain assignment.
class SentenceLine : public ItemsTest {
protected:
    // The runtime reads these words only through the runtimeHooks pointers set in SetUp. By
    // default the panel runs from 355 to 469 with no offset.
    int32_t menuPageWord = 0;
    int32_t preacherPhaseWord = 0;
    int32_t activeCharacterWord = 0;
    int32_t partnerConversationWord = partnerConversation;
    int32_t panelTop = 355, panelBottom = 469, panelOffset = 0;

    // The hooks are in place before any UpdateSentenceLine call. Scene 101 with the status line at
    // 455 is a screen where the line draws (see ScreensAndLocks), and the cursor sits at (320,
    // 420), where a taken item starts to fly from.
    void SetUp() override {
        ItemsTest::SetUp();
        runtimeHooks.menuPage = &menuPageWord;
        runtimeHooks.preacherPhase = &preacherPhaseWord;
        runtimeHooks.activeCharacter = &activeCharacterWord;
        runtimeHooks.shipPartnerConversationId = &partnerConversationWord;
        runtimeHooks.inventoryPanelTop = &panelTop;
        runtimeHooks.inventoryPanelBottom = &panelBottom;
        runtimeHooks.inventoryPanelOffset = &panelOffset;
        currentScene = nextScene = 101;
        showStatusAndIcon = 1;
        statusLineY = 455;
        cursorX = 320;
        cursorY = 420;
        // This opens a presented frame, so the first UpdateSentenceLine call in each test draws.
        NextFrame();
    }
    // A new presented frame with an empty display list.
    static void NextFrame() {
        // The line is made at most once for each value of framesPresented. Raising the count and
        // emptying the list lets the next call add a fresh record that the tests can look at
        // alone.
        ++framesPresented;
        displayListCount = 0;
    }
    // cursorShape is set together with heldItem because a held item that is not the cursor shape
    // gives only the plain label (see the end of UseAndDropSentences).
    static void Hold(int32_t item, const char* name) {
        heldItem = cursorShape = item;
        heldItemName = name;
    }
    // The one sentence record, or a failure.
    static const DLREC& Line() {
        // With any count other than one, the failure is logged but slot 0 is still returned, so
        // the caller's checks run on whatever is stored there.
        EXPECT_EQ(displayListCount, 1);
        return displayList[0];
    }
    // When the count is not one, this returns "(none)", so a string comparison fails with a
    // readable value.
    static std::string Drawn() { return displayListCount == 1 ? displayList[0].text : "(none)"; }
};

// A load counts the presented frames from 0 again: the first line asked for after it shows,
// even in a frame that carries the number of the last line's frame before the load.
TEST_F(SentenceLine, ALoadCountsTheFramesAfresh) {
    // The frame number is set by hand so it can be repeated after the load.
    framesPresented = 40;
    UpdateSentenceLine("DOOR", whiteTextRamp, 0);
    ASSERT_EQ(Drawn(), "DOOR");
    // SyncCoreVariables(1) is the load in this test. After it, frame 40 is the same number the
    // DOOR line was drawn in, and yet the line must be drawn again.
    SyncCoreVariables(1);
    currentScene = nextScene = 101;
    framesPresented = 40;  // nothing hovered until then
    // The list is emptied without NextFrame, so framesPresented stays at 40.
    displayListCount = 0;
    UpdateSentenceLine("DOOR", whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "DOOR");
}

TEST_F(SentenceLine, UseAndDropSentences) {
    Hold(blade, "BLADE");
    UpdateSentenceLine("DOOR", whiteTextRamp, 0);
    // With the blade held as the cursor shape and kind 0, the record is text at the status line's
    // y of 455 in the ramp passed in. The sentence is USE, the held name, ON, the label.
    const DLREC& r = Line();
    EXPECT_EQ(r.op, opText);
    EXPECT_EQ(r.Z, 10253);
    EXPECT_EQ(r.x1, -10000);
    EXPECT_EQ(r.y1, 455);
    EXPECT_EQ(r.fr, 204);
    EXPECT_EQ(r.extra, whiteTextRamp);
    EXPECT_STREQ(r.text, "USE BLADE ON DOOR");
    EXPECT_EQ(sentenceKind, 0);

    // A second call in the frame changes nothing, not even the kind.
    UpdateSentenceLine("INVENTORY", whiteTextRamp, 1);
    // Neither the drop kind 1 nor the label kind -1 changes the frame's line once it has been
    // made.
    UpdateSentenceLine("WALL", whiteTextRamp, -1);
    EXPECT_EQ(displayListCount, 1);
    EXPECT_EQ(sentenceKind, 0);
    EXPECT_EQ(sentenceText, "USE BLADE ON DOOR");

    // Kind 1 gives a DROP held-name IN label sentence.
    NextFrame();
    UpdateSentenceLine("INVENTORY", whiteTextRamp, 1);
    EXPECT_EQ(Drawn(), "DROP BLADE IN INVENTORY");
    EXPECT_EQ(sentenceKind, 1);

    // A frame that was not presented: its calls are ignored too.
    displayListCount = 0;
    // framesPresented is still the number of the frame the DROP line was drawn in, so this call
    // adds nothing and the kind stays 1.
    UpdateSentenceLine("DOOR", whiteTextRamp, 0);
    EXPECT_EQ(displayListCount, 0);
    EXPECT_EQ(sentenceKind, 1);

    // Held but not the cursor shape: the plain label.
    NextFrame();
    // heldItem is still the blade, but with no cursor shape the label is shown alone with kind -1.
    cursorShape = 0;
    UpdateSentenceLine("DOOR", whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "DOOR");
    EXPECT_EQ(sentenceKind, -1);
}

// Worked values from the cases: above the panel the line stands at top + offset - 25 (355 + 11 -
// 25 = 341, 400 - 25 = 375, 336 - 25 = 311); below it, the line stands at the panel's bottom (440,
// 214, 94, 452). A conversation without the panel puts it at 0, and panel state 0 leaves it at
// statusLineY.
TEST_F(SentenceLine, WhereTheLineStands) {
    struct Case {
        const char* name;
        int32_t conversation, statusY, panelState, top, bottom, offset, hotspot;
        int16_t y;
    } cases[] = {
        {"status line", 0, 455, 0, 355, 469, 0, 0, 455},
        {"conversation", 7, 455, 0, 355, 469, 0, 0, 0},
        {"panel below it", 0, 430, 3, 400, 470, 0, 0, 375},
        {"panel low on the screen", 0, 430, 1, 300, 440, 0, 0, 440},
        {"clear of the panel", 0, 200, 1, 355, 469, 11, 0, 200},
        {"cursor on the panel", 0, 455, 4, 355, 469, 11, 103, 341},
        {"cursor on the icon, panel high", 0, 455, 4, 100, 214, 0, 101, 214},
        {"conversation over a high panel", 7, 455, 1, -20, 94, 0, 0, 94},
        {"closed panel", 0, 430, 0, 400, 470, 0, 103, 430},
        // On the panel the line goes below it while its bottom is under 455; over it the
        // line avoids the panel below it while its bottom is under 450.
        {"cursor on the icon, bottom at 452", 0, 455, 4, 338, 452, 0, 101, 452},
        {"cursor on the icon, bottom at 455", 0, 455, 4, 341, 455, 0, 101, 316},
        {"panel over the line, bottom at 449", 0, 440, 1, 335, 449, 0, 0, 449},
        {"panel over the line, bottom at 450", 0, 440, 1, 336, 450, 0, 0, 311},
    };
    // Each case opens its own frame because only the first call in a frame draws.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextFrame();
        conversation = c.conversation;
        statusLineY = c.statusY;
        inventoryPanelState = c.panelState;
        panelTop = c.top;
        panelBottom = c.bottom;
        panelOffset = c.offset;
        cursorHotspot = c.hotspot;
        UpdateSentenceLine("DOOR", whiteTextRamp, -1);
        EXPECT_EQ(Line().y1, c.y);
    }
}

// Scenes 101, 20 and 6 show the line, while 19 and 1 do not. Scene 1 shows it on menu page 2,
// scene 5 on menu page 1 does not, and inputLocked silences it anywhere.
TEST_F(SentenceLine, ScreensAndLocks) {
    struct Case {
        int32_t scene, menuPage, locked;
        bool drawn;
    } cases[] = {
        {101, 0, 0, true}, {20, 0, 0, true}, {19, 0, 0, false}, {6, 0, 0, true},
        {1, 0, 0, false},  {1, 2, 0, true},  {5, 1, 0, false},  {101, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        NextFrame();
        currentScene = c.scene;
        menuPageWord = c.menuPage;
        inputLocked = c.locked;
        // lastSentenceFrame moves to framesPresented only when the line is drawn; a silenced call
        // leaves the earlier value.
        const int32_t lastFrame = lastSentenceFrame;
        UpdateSentenceLine("DOOR", whiteTextRamp, -1);
        EXPECT_EQ(displayListCount, c.drawn ? 1 : 0);
        EXPECT_EQ(lastSentenceFrame, c.drawn ? framesPresented : lastFrame);
    }
}

// With active character 1, the white ramp is replaced by the steel one, while the red and orange
// ramps pass through unchanged.
TEST_F(SentenceLine, ColoursAndTheOtherHero) {
    UpdateSentenceLine("DOOR", redTextRamp, -1);
    EXPECT_EQ(Line().extra, redTextRamp);
    activeCharacterWord = 1;
    NextFrame();
    UpdateSentenceLine("DOOR", whiteTextRamp, -1);
    EXPECT_EQ(Line().extra, steelTextRamp);
    NextFrame();
    UpdateSentenceLine("DOOR", orangeTextRamp, -1);
    EXPECT_EQ(Line().extra, orangeTextRamp);
}

// A character is recognised by the buffer itself, not by its text: only a pointer into
// hoverCharacterName gives TALK TO in yellow with kind 4.
TEST_F(SentenceLine, Characters) {
    hoverCharacterName = "RITA";
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "TALK TO RITA");
    EXPECT_EQ(Line().extra, yellowTextRamp);
    EXPECT_EQ(sentenceKind, 4);

    // The same name in another buffer is a plain hotspot.
    NextFrame();
    // These are the same letters in a string literal, so only the plain label appears.
    UpdateSentenceLine("RITA", whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "RITA");

    // A label call for the character: the label.
    NextFrame();
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, -1);
    EXPECT_EQ(Drawn(), "RITA");

    // In the PREACHER's phase 11 the implant gun is offered on a character.
    hoverCharacterName = "PREACHER";
    // The implant gun is held, but in phase 10 the sentence stays TALK TO.
    Hold(implantGunItemId, "IMPLANT GUN");
    preacherPhaseWord = 11;
    NextFrame();
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "USE IMPLANT GUN ON PREACHER");
    EXPECT_EQ(sentenceKind, 0);
    preacherPhaseWord = 10;
    NextFrame();
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "TALK TO PREACHER");
}

// An item hovered in the panel while a conversation is running is offered to the character in
// hoverCharacterName. A click in the same frame or showItemBlocked gives no offer, and the label
// then reads LENS with kind -1.
TEST_F(SentenceLine, OffersInAConversation) {
    hoverCharacterName = "BLOOM";
    hoveredItem = lens;
    struct Case {
        int32_t conversation, click, blocked, held;
        const char* text;
        int32_t kind;
    } cases[] = {
        {partnerConversation, 0, 0, 0, "GIVE LENS TO BLOOM", 3},
        {-partnerConversation, 0, 0, 0, "GIVE LENS TO BLOOM", 3},
        {0x8D0001, 0, 0, 0, "SHOW LENS TO BLOOM", 2},
        {0x8D0001, 1, 0, 0, "LENS", -1},  // a click in this frame: no offer
        {0x8D0001, 0, 1, 0, "LENS", -1},  // no object can be shown here
        {0, 0, 0, 0, "LENS", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NextFrame();
        conversation = c.conversation;
        leftClick = c.click;
        showItemBlocked = c.blocked;
        showStatusAndIcon = 0;  // offers are drawn whatever the switch says
        UpdateSentenceLine("LENS", whiteTextRamp, 0);
        // Only the offers (kinds 2 and 3) are drawn here, since the status switch is off and the
        // plain label is silenced.
        EXPECT_EQ(displayListCount, c.kind >= 2 ? 1 : 0);
        EXPECT_EQ(sentenceText, c.text);
        EXPECT_EQ(sentenceKind, c.kind);
        if (displayListCount == 1) {
            EXPECT_EQ(displayList[0].extra, yellowTextRamp);
            EXPECT_EQ(displayList[0].y1, 0);
        }
    }
}

// A held item over a character's hotspot while the conversation menu is up is shown rather than
// used: SHOW, kind 2, drawn even with the status switch off.
TEST_F(SentenceLine, ShowingTheHeldItemToACharacter) {
    Hold(blade, "BLADE");
    conversation = 0x8D0001;
    conversationMenuUp = 1;
    cursorHotspot = rita;
    showStatusAndIcon = 0;
    UpdateSentenceLine("RITA", whiteTextRamp, 0);
    EXPECT_EQ(Drawn(), "SHOW BLADE TO RITA");
    EXPECT_EQ(sentenceKind, 2);

    struct Case {
        const char* name;
        int32_t menuUp, blocked, hotspot;
    } cases[] = {
        {"no menu", 0, 0, rita},
        {"blocked", 1, 1, rita},
        {"not a character", 1, 0, 0xAE0100},
        {"below the characters", 1, 0, 0xADFFFF},
    };
    // The switch is turned back on so that the USE sentence each case falls back to is drawn for
    // Drawn().
    showStatusAndIcon = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextFrame();
        conversationMenuUp = c.menuUp;
        showItemBlocked = c.blocked;
        cursorHotspot = c.hotspot;
        UpdateSentenceLine("RITA", whiteTextRamp, 0);
        EXPECT_EQ(Drawn(), "USE BLADE ON RITA");
        EXPECT_EQ(sentenceKind, 0);
    }
}

// With the switch off nothing is drawn, but sentenceKind is still set as if the line had been
// made, including 4 for the character's buffer.
TEST_F(SentenceLine, StatusSwitchOff) {
    showStatusAndIcon = 0;
    hoverCharacterName = "RITA";
    struct Case {
        const char* name;
        int32_t held, kind;
        int32_t sentenceKindAfter;
    } cases[] = {
        {"DOOR", 0, -1, -1},
        {"DOOR", blade, 0, 0},
        {"INVENTORY", blade, 1, 1},
        {nullptr, 0, 0, 4},  // the character
    };
    for (const Case& c : cases) {
        NextFrame();
        Hold(c.held, "BLADE");
        UpdateSentenceLine(c.name ? c.name : hoverCharacterName.c_str(), whiteTextRamp, c.kind);
        EXPECT_EQ(displayListCount, 0);
        EXPECT_EQ(sentenceKind, c.sentenceKindAfter);
    }
}

// In language 1 a GIVE offer becomes a fixed sentence whose name follows the active character
// rather than the hovered one. The other entries put a single byte between the item and the name.
TEST_F(SentenceLine, TranslatedSentences) {
    hoverCharacterName = "BLOOM";
    struct Case {
        int32_t language, conversation, active;
        const char* text;
    } cases[] = {
        {1, partnerConversation, 0, "DAJ PREDMET BLOOMU"},
        {1, partnerConversation, 1, "DAJ PREDMET WALKERU"},
        {1, 0x8D0001, 0, "LENS \x16 BLOOM"},
        {2, partnerConversation, 0, "LENS \x10 BLOOM"},
    };
    hoveredItem = lens;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NextFrame();
        languageNumber = c.language;
        conversation = c.conversation;
        activeCharacterWord = c.active;
        UpdateSentenceLine("LENS", whiteTextRamp, 0);
        EXPECT_EQ(sentenceText, c.text);
    }
    // languageNumber stays at 2 from the last case, and there a character call gives the name
    // alone with no TALK TO.
    conversation = hoveredItem = activeCharacterWord = 0;
    NextFrame();
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(sentenceText, "BLOOM");
    NextFrame();
    Hold(blade, "BLADE");
    UpdateSentenceLine("DOOR", whiteTextRamp, 1);
    EXPECT_EQ(sentenceText, "BLADE \x16 DOOR");
}

// sentenceText has no length cap: 3000 + 2000 letters plus the 8 letters of "USE " and " ON ". The
// display record, though, is cut to maxDisplayTextLength.
TEST_F(SentenceLine, LongNamesGrowTheSentence) {
    const std::string longName(2000, 'N');
    heldItemName = std::string(3000, 'H');
    heldItem = cursorShape = blade;
    UpdateSentenceLine(longName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(sentenceText.size(), 3000u + 2000u + 8u);
    ASSERT_EQ(displayListCount, 1);
    EXPECT_EQ(std::string(displayList[0].text).size(), static_cast<size_t>(maxDisplayTextLength));

    hoverCharacterName = longName;
    heldItem = cursorShape = 0;
    NextFrame();
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    EXPECT_EQ(sentenceText, "TALK TO " + longName);
}

class TakingFromThePanel : public SentenceLine {
protected:
    void SetUp() override {
        SentenceLine::SetUp();
        SetList({memorizerItemId, gun, lens, ItemId(127)});
        inventoryPanelState = 3;
        cursorHotspot = 103;
        SayLine(5);
        lineAtFrameStart = currentLine;
        lineJustStarted = 1;
    }
    // The inventory pass names the hovered item with kind 0.
    static void Hover(int32_t index, const char* label) {
        hoveredItemIndex = index;
        hoveredItem = index < inventoryCount ? inventoryList[index] : 0;
        UpdateSentenceLine(label, whiteTextRamp, 0);
    }
};

// With fixedInventoryCount 1, entry 0 is not taken. The click leaves it in place, says its
// description line, and is left for the scene script.
TEST_F(TakingFromThePanel, AFixedEntryIsDescribed) {
    fixedInventoryCount = 1;
    leftClick = 1;
    Hover(0, "MEMORIZER");
    EXPECT_EQ(currentLine, memorizerItemId);  // its description line
    EXPECT_EQ(leftClick, 1);                  // left to the scene script
    EXPECT_THAT(List(), ElementsAre(memorizerItemId, gun, lens, ItemId(127)));
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(Drawn(), "MEMORIZER");
    EXPECT_EQ(sentenceKind, -1);

    // The third biocontainer is never taken either; a running default reply answers instead.
    SetList({thirdBiocontainerItemId});
    fixedInventoryCount = 0;
    // The default reply's countdown moves from 3 to 1, the item stays in the list and no new line
    // starts.
    noUseCountdown = 3;
    NextFrame();
    Hover(0, "BIOCONTAINER");
    EXPECT_EQ(noUseCountdown, 1);
    EXPECT_EQ(currentLine, memorizerItemId);
    EXPECT_EQ(inventoryCount, 1);
}

// A click on an ordinary entry takes it. The click is consumed, the item is held and named, the
// game clock is stamped, and the item leaves the list. The panel goes to state 2, the item flies
// from the cursor, the running line stops, and one channel plays its pick-up sound once at volume
// 0 and pan 4.
TEST_F(TakingFromThePanel, TakingTheGun) {
    leftClick = 1;
    const int32_t clock = gameClock;
    Hover(1, "GUN");
    EXPECT_EQ(leftClick, 0);
    EXPECT_EQ(heldItem, gun);
    EXPECT_EQ(cursorShape, gun);
    EXPECT_EQ(heldItemName, "GUN");
    EXPECT_EQ(itemTakenTime, clock);
    EXPECT_THAT(List(), ElementsAre(memorizerItemId, lens, ItemId(127)));
    EXPECT_EQ(hoveredItem, 0);
    EXPECT_EQ(inventoryPanelState, 2);
    EXPECT_EQ(movingItemX, 320);
    EXPECT_EQ(movingItemY, 420);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(lineAtFrameStart, 0);
    EXPECT_EQ(lineJustStarted, 0);
    EXPECT_EQ(Drawn(), "GUN");
    EXPECT_EQ(sentenceKind, -1);
    const SoundChannel* channel = ChannelOf(pickUpSoundGun);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->volume, 0);
    EXPECT_EQ(channel->pan, 4);
    EXPECT_EQ(channel->loopState, loopStateOnce);
    EXPECT_EQ(soundChannelsInUse, 1);

    // Frozen: the panel stays in state 1.
    heldItem = cursorShape = 0;
    // While the inventory is frozen the item is still taken, but the panel goes to state 1 instead
    // of 2.
    inventoryFrozen = 1;
    leftClick = 1;
    NextFrame();
    Hover(1, "LENS");
    EXPECT_EQ(heldItem, lens);
    EXPECT_EQ(inventoryPanelState, 1);
    EXPECT_NE(ChannelOf(pickUpSoundLens), nullptr);
}

// When the frame before showed GIVE in the partner conversation, the click hands the item over: it
// leaves the list, goes into everOwnedList and is not held.
TEST_F(TakingFromThePanel, GivenToTheOtherHero) {
    sentenceKind = 3;  // the frame before showed GIVE
    conversation = partnerConversation;
    leftClick = 1;
    Hover(2, "LENS");
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(cursorShape, 0);
    EXPECT_THAT(std::vector<int32_t>(everOwnedList, everOwnedList + everOwnedCount),
                ElementsAre(lens));
    EXPECT_THAT(List(), ElementsAre(memorizerItemId, gun, ItemId(127)));
    EXPECT_EQ(leftClick, 0);
}

// In each case one condition stops the take: an index equal to the count of 4, no click, a closed
// panel, an item already held, or one in flight. The list and the click stay as they were.
TEST_F(TakingFromThePanel, NothingToTake) {
    struct Case {
        const char* name;
        int32_t panel, held, moving, index, click;
    } cases[] = {
        {"empty slot", 3, 0, 0, 4, 1},      {"no click", 3, 0, 0, 1, 0},
        {"panel closed", 0, 0, 0, 1, 1},    {"item held", 3, blade, 0, 1, 1},
        {"item flying", 3, 0, blade, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextFrame();
        inventoryPanelState = c.panel;
        heldItem = c.held;
        cursorShape = 0;
        movingItem = c.moving;
        leftClick = c.click;
        Hover(c.index, "GUN");
        EXPECT_EQ(inventoryCount, 4);
        EXPECT_EQ(leftClick, c.click);
        EXPECT_EQ(heldItem, c.held);
    }
    // An index past the list (an entry left beyond the count) is no entry.
    NextFrame();
    inventoryPanelState = 3;
    heldItem = movingItem = 0;
    leftClick = 1;
    // The index alone decides: hoveredItem names the gun, but index 5 is past the count, so
    // nothing is taken.
    hoveredItemIndex = 5;
    hoveredItem = gun;
    UpdateSentenceLine("GUN", whiteTextRamp, 0);
    EXPECT_EQ(inventoryCount, 4);
    EXPECT_EQ(leftClick, 1);
}

// Each case checks which sound an item number plays when taken; 109 and 131 take no channel.
TEST_F(TakingFromThePanel, PickUpSounds) {
    struct Case {
        int32_t k, sound;
    } cases[] = {
        {1, pickUpSoundBiocontainer},
        {8, pickUpSoundBiocontainer},
        {2, pickUpSoundMemorizer},
        {7, pickUpSoundScrewdriver},
        {101, pickUpSoundLens},
        {102, pickUpSoundBlade},
        {103, pickUpSoundCard},
        {104, pickUpSoundCard},
        {105, pickUpSoundGun},
        {108, pickUpSoundStonePlate},
        {111, pickUpSoundRing},
        {114, pickUpSoundRing},
        {109, 0},
        {131, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        ClearSoundChannels();
        NextFrame();
        SetList({ItemId(c.k)});
        heldItem = cursorShape = 0;
        leftClick = 1;
        Hover(0, "ITEM");
        ASSERT_EQ(heldItem, ItemId(c.k));
        EXPECT_EQ(soundChannelsInUse, c.sound != 0 ? 1 : 0);
        if (c.sound != 0) {
            EXPECT_NE(ChannelOf(c.sound), nullptr);
        }
    }

    // A blood sample: one of two sounds, by Random (2).
    for (int32_t k = 127; k <= 130; ++k) {
        SCOPED_TRACE(k);
        ClearSoundChannels();
        NextFrame();
        SetList({ItemId(k)});
        heldItem = cursorShape = 0;
        leftClick = 1;
        // The random state is saved, one Random(2) is drawn to predict the sound, and the state is
        // then put back, so the take draws that same value.
        const uint16_t state = randomState;
        const int32_t shift = randomShift;
        const int32_t expected = Random(2) == 0 ? pickUpSoundBlood1 : pickUpSoundBlood2;
        randomState = state;
        randomShift = shift;
        Hover(0, "BLOOD SAMPLE");
        EXPECT_NE(ChannelOf(expected), nullptr);
        PlatStepVirtualTicks(190);
    }
}

// The pick-up sounds by item, as story constants.
TEST_F(TakingFromThePanel, PickUpSoundNumbers) {
    // Each sound constant must equal the StoryResourceNumber built from the three numbers beside
    // it.
    ExpectStoryWords({
        {"pickUpSoundBiocontainer", swConstant, StoryResourceNumber(105, 8, 15)},
        {"pickUpSoundMemorizer", swConstant, StoryResourceNumber(111, 8, 8)},
        {"pickUpSoundScrewdriver", swConstant, StoryResourceNumber(101, 8, 4)},
        {"pickUpSoundLens", swConstant, StoryResourceNumber(105, 8, 12)},
        {"pickUpSoundBlade", swConstant, StoryResourceNumber(104, 8, 8)},
        {"pickUpSoundCard", swConstant, StoryResourceNumber(152, 8, 4)},
        {"pickUpSoundGun", swConstant, StoryResourceNumber(102, 8, 3)},
        {"pickUpSoundStonePlate", swConstant, StoryResourceNumber(116, 8, 4)},
        {"pickUpSoundRing", swConstant, StoryResourceNumber(102, 8, 2)},
        {"pickUpSoundBlood1", swConstant, StoryResourceNumber(104, 8, 44)},
        {"pickUpSoundBlood2", swConstant, StoryResourceNumber(104, 8, 45)},
    });
}

}  // namespace
