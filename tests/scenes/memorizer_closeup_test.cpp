// The memorizer's close-up: its screen, its keys, the comm.link to the four devices, the
// data received and sent, the signals transmitted to the air, and saved words out of range.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/item_colours.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_drones_words.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "tests/scenes/gadget_test_support.h"
#include "tests/support/story_word_rows.h"

namespace {

using namespace gadget_test;

// Tests for the memorizer close-up, driven through a SceneHarness: each test enters the close-up
// with chosen story words, clicks or hovers key zones, runs frames, and then checks the shared
// story globals (list, cursor, message, hint, stored-code count) together with the recorded text,
// sound and echo records. The globals and memorizerTexts stay set between EnterWith calls within
// one test, so later parts of a test reset the words they depend on. SetUp restores the texts
// before each test. EnterWith always marks the broadcast as seen unless the caller overrides it.
// MemorizerSignals adds Transmit, which sends local entry 4 to the air and then checks what that
// signal set off in each scene.
constexpr int32_t bodyDepth = 0x2788, textDepth = 0x2789;
// Row 1 of the sec. sphere's list in scene 101, as ReceivingStoresTheDevicesRow shows. Sending it
// to the sphere yields message 11, and sending it to the robot yields 12.
const char* const secLevel6 = "SEC.LEVEL 6";

// The fixture's helpers write the memorizer globals directly, so a test can start from any list,
// cursor or stored entry without clicking its way there.
class Memorizer : public GadgetTest {
protected:
    // The tests copy codes into memorizerTexts. Without this reset, an entry stored by one test
    // would still be there in the next.
    void SetUp() override { memorizerTexts = initialMemorizerTexts; }

    void EnterWith(SceneHarness& game, const std::vector<std::pair<std::string, int32_t>>& words,
                   int32_t scene = testScene) {
        // broadcastSeen comes first, so a caller's own broadcastSeen, which is written again by
        // the loop below, wins over it.
        std::vector<std::pair<std::string, int32_t>> all = {{"broadcastSeen", 1}};
        all.insert(all.end(), words.begin(), words.end());
        Enter(game, itemMemorizer, all, scene);
        for (const auto& [name, value] : words) game.Word(name) = value;  // put away meanwhile
    }
    // The key numbers are those in the hint table of TheHintLineNamesTheKeyOnEachList (1 to 10).
    // The zone is offset by the memorizer's current position.
    static void Key(SceneHarness& game, int key) {
        Click(game, memorizerZones, key, memorizerX, memorizerY);
    }
    // Entry i of the local list holds the text; the list counts count entries.
    static void Store(int i, const char* text, int32_t count) {
        // CopyMemorizerText cuts the text to the entry's field, as
        // CopiesIntoTheTextsAreCutToTheirFields checks.
        CopyMemorizerText(memorizerTexts.localCodeList[i], text);
        // The count is set, not incremented, so Store(i, ..., 25) can fill a list out of order.
        localCodeCount = count;
    }
    // The messages the memorizer showed, each once in a row, until the link is up or gone.
    static std::vector<int32_t> LinkMessages(SceneHarness& game, int frames = 200) {
        std::vector<int32_t> seen;
        for (int i = 0; i < frames; i++) {
            // The message is recorded before the frame runs, and consecutive repeats collapse. A
            // run that shows 51 for several frames therefore adds one 51.
            if (seen.empty() || seen.back() != memorizerMessage) seen.push_back(memorizerMessage);
            // The i > 0 guard lets at least one frame run even if the link target is already 0
            // when the loop starts.
            if (memorizerLinkTarget == 0 && i > 0) break;
            game.RunFrames(1);
        }
        // This adds the outcome left once the link ends, for example 3 out of reach or 0 once
        // connected, unless it equals the last recorded message.
        if (seen.back() != memorizerMessage) seen.push_back(memorizerMessage);
        return seen;
    }
    static void Link(SceneHarness& game, int32_t device) {
        // Rows 0 to 3 of the local list are the link commands for devices 1 to 4; row 0 reads
        // "comm.link to sec. sphere". Pressing send there establishes the link.
        memorizerList = 0;
        memorizerCursor = device - 1;
        Key(game, keySend);
    }
    static bool Echoes(int32_t sound) {
        // The echo slots are checked, not the sound records, so this tells an echoed sound from a
        // plain one.
        for (const EchoSlot& e : echoSlots)
            if (e.sound == sound) return true;
        return false;
    }
    static DLREC TitleRecord(const SceneHarness& game) {
        for (const auto& [t, r] : Texts(game))
            if (r.Z == textDepth && r.x1 == memorizerX + 31 && r.y1 == memorizerY + 5) return r;
        return DLREC{};
    }
};

TEST_F(Memorizer, ItLooksUnreadableUntilTheBroadcast) {
    SceneHarness game(Options());
    Enter(game, itemMemorizer, {{"broadcastSeen", 0}});
    game.RunFrames(1);
    // Before the broadcast the body shows frame 10 and the title uses text frame 104. After it
    // they switch to frame 1 and 209.
    EXPECT_EQ(Frames(game, memorizerCloseUp, bodyDepth), std::vector<int>{10});
    DLREC title = Text(game, "MEMORIZER CODE LIST");
    ASSERT_EQ(title.op, opText);
    EXPECT_EQ(title.fr, 104);
    EXPECT_EQ(title.x1, memorizerX + 31);
    EXPECT_EQ(title.y1, memorizerY + 5);
    EXPECT_EQ(title.extra, cyanTextRamp);

    // This is set directly, not through EnterWith, so the same close-up is redrawn with the
    // broadcast seen.
    broadcastSeen = 1;
    memorizerCursor = 1;
    game.RunFrames(1);
    EXPECT_EQ(Frames(game, memorizerCloseUp, bodyDepth), std::vector<int>{1});
    EXPECT_EQ(Text(game, "MEMORIZER CODE LIST").fr, 209);
    for (int i = 0; i < 4; i++) {
        const DLREC row = Text(game, memorizerTexts.localCodeList[i]);
        EXPECT_EQ(row.x1, memorizerX + 31);
        // Rows start 18 below the memorizer's top and are 10 apart. Only the cursor row (1 here)
        // is yellow.
        EXPECT_EQ(row.y1, memorizerY + 18 + 10 * i);
        EXPECT_EQ(row.extra, i == 1 ? yellowTextRamp : whiteTextRamp) << i;
    }
}

TEST_F(Memorizer, TheTitleNamesTheList) {
    SceneHarness game(Options());
    // List 1 in scene 101 is the sec. sphere's data. "REMOTE" sits at +108 in orange, and the
    // device name is green.
    EnterWith(game, {{"memorizerList", 1}}, 101);
    game.RunFrames(1);
    const DLREC remote = Text(game, "REMOTE");
    EXPECT_EQ(remote.x1, memorizerX + 108);
    EXPECT_EQ(remote.extra, orangeTextRamp);
    EXPECT_EQ(Text(game, "SEC. SPHERE").extra, greenTextRamp);
    EXPECT_EQ(Text(game, secLevel6).op, opText);
    // Lists above 10 are the local list opened for sending to device list - 10, here device 1.
    memorizerList = 11;
    game.RunFrames(1);
    EXPECT_EQ(Text(game, "TRANSMIT TO REMOTE:").extra, cyanTextRamp);
}

TEST_F(Memorizer, GeneratingStoresTheThreeRemoteCodes) {
    SceneHarness game(Options());
    EnterWith(game, {});
    for (int i = 0; i < 3; i++) {
        // Each press stores the next remote code (1, 2, 3) as a new local entry (4, 5, 6) and
        // moves the cursor onto it.
        Key(game, keyGenerate);
        EXPECT_EQ(memorizerMessage, 35);
        EXPECT_EQ(memorizerCursor, 4 + i);
        EXPECT_STREQ(memorizerTexts.localCodeList[4 + i], memorizerTexts.remoteCodeList[1 + i]);
    }
    EXPECT_EQ(localCodeCount, 7);
    game.ClearRecords();
    // A fourth press only brings a remark. No click sound plays and the count stays at 7.
    Key(game, keyGenerate);
    EXPECT_TRUE(Said(game, enoughCodesRemark));
    EXPECT_EQ(localCodeCount, 7);
    EXPECT_EQ(SoundCount(game, memorizerClickSound), 0);
    game.RunFrames(1);
    bool remark = false;
    const RecordedDisplay& d = game.displays.back();
    for (size_t i = 0; i < d.records.size(); i++)
        remark |= d.records[i].op == opTextInBox && d.texts[i].find("Three") == 0;
    EXPECT_TRUE(remark);

    // Without the broadcast the key still clicks but stores nothing and shows no message. The
    // reset words keep the first part's three codes from counting.
    EnterWith(game, {{"broadcastSeen", 0}, {"memorizerCodesGenerated", 0}, {"localCodeCount", 4}});
    game.ClearRecords();
    Key(game, keyGenerate);
    EXPECT_EQ(SoundCount(game, memorizerClickSound), 1);
    EXPECT_EQ(localCodeCount, 4);
    EXPECT_EQ(memorizerMessage, 0);

    // A full list of 25 entries gives message 33 and leaves the generated count at 0, so the codes
    // can still be generated later.
    EnterWith(game, {{"memorizerCodesGenerated", 0}, {"localCodeCount", 25}});
    Key(game, keyGenerate);
    EXPECT_EQ(memorizerMessage, 33);
    EXPECT_EQ(memorizerCodesGenerated, 0);
}

TEST_F(Memorizer, ScramblingTwiceAndUnscramblingTwiceRestoresTheCode) {
    SceneHarness game(Options());
    EnterWith(game, {});
    Store(4, "gv9oy3ncqe7zlb5mja1w...", 5);
    memorizerCursor = 4;
    std::vector<int32_t> messages;
    for (int key : {keyScramble, keyScramble, keyUnscramble, keyUnscramble}) {
        Key(game, key);
        messages.push_back(memorizerMessage);
    }
    // Each scramble shows 36 and each unscramble 37. Two of each bring back the stored text.
    EXPECT_EQ(messages, (std::vector<int32_t>{36, 36, 37, 37}));
    EXPECT_STREQ(memorizerTexts.localCodeList[4], "gv9oy3ncqe7zlb5mja1w...");
    memorizerCursor = 0;
    game.RunFrames(1);
    Key(game, keyScramble);
    // Entry 0 is a link command, so scrambling it is refused with 15 and its text is left
    // unchanged.
    EXPECT_EQ(memorizerMessage, 15);
    EXPECT_STREQ(memorizerTexts.localCodeList[0], "comm.link to sec. sphere");

    Key(game, keyAutoSearch);
    // The auto-search key toggles: 42 turns it on and 41 turns it off, leaving memorizerAutoSearch
    // at 0.
    EXPECT_EQ(memorizerMessage, 42);
    Key(game, keyAutoSearch);
    EXPECT_EQ(memorizerMessage, 41);
    EXPECT_EQ(memorizerAutoSearch, 0);
    Key(game, keyReceive);
    // Receive has nothing to take on the local list, so it shows 31.
    EXPECT_EQ(memorizerMessage, 31);
}

TEST_F(Memorizer, TheCursorStaysInTheListAndRepeatsWhileHeld) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerList", 3}});
    // The biocontainer keeps list 3 (device 3) open. Without it, the list drops back to 0, as
    // WhereTheDevicesAnswer shows.
    AddInventoryItem(itemBiocontainer1);
    Key(game, keyDown);
    game.RunFrames(1);
    // The cursor stays at 0, so this list's last row is row 0.
    EXPECT_EQ(memorizerCursor, 0);
    EXPECT_EQ(memorizerList, 3);

    EnterWith(game, {{"memorizerList", 0}, {"memorizerCursor", 0}, {"localCodeCount", 25}});
    game.ClearRecords();
    const auto [x, y] = At(game, memorizerZones, keyDown, memorizerX, memorizerY);
    game.HoldLeft(x, y, 30);  // 1 s: the first step after 0.2 s, then a few more
    // Thirty frames of about 33 ms each give one step at 0.2 s and then one every 0.1 s, which
    // leaves the cursor between 5 and 10.
    EXPECT_GE(memorizerCursor, 5);
    EXPECT_LE(memorizerCursor, 10);
    EXPECT_EQ(SoundCount(game, memorizerCursorSound), 1);  // the release's click only
    game.RunFrames(1);                                     // the rows follow in the next frame
    // The first visible row is moved so the cursor stays among the seven rows shown.
    EXPECT_GE(memorizerFirstRow, memorizerCursor - 6);
    Key(game, keyUp);
    // A single click adds exactly one cursor sound.
    EXPECT_EQ(SoundCount(game, memorizerCursorSound), 2);
}

TEST_F(Memorizer, MessagesLastThreeSecondsOrUntilAKeyIsClicked) {
    SceneHarness game(Options());
    EnterWith(game, {});
    Key(game, keyAutoSearch);
    game.RunFrames(1);  // the frame after the click starts its time
    const int32_t shown = gameClock;
    const int32_t end = memorizerMessageEnd;
    // Game time counts 0x10000 per second, so 0x30000 is three seconds from the frame the message
    // is first shown.
    EXPECT_EQ(GameTimeDiff(end, shown), 0x30000);
    game.RunUntil([] { return memorizerMessage == 0; }, 200, "the message's end");
    EXPECT_GE(GameTimeDiff(gameClock, end), 0);
    // The message ends within a sixteenth of a second after its end time.
    EXPECT_LT(GameTimeDiff(gameClock, end), 0x1000);

    Key(game, keyAutoSearch);
    Key(game, keyDown);  // the click clears it before the key acts
    EXPECT_EQ(memorizerMessage, 0);

    // A link in progress with a far end time keeps message 51 on screen. The auto-search key is
    // then ignored and the hint becomes 50.
    memorizerLinkTarget = 1;
    memorizerMessage = 51;
    memorizerMessageEnd = GameTimeAdd(gameClock, 0x100000);
    const int32_t search = memorizerAutoSearch;
    Key(game, keyAutoSearch);
    EXPECT_EQ(memorizerAutoSearch, search);
    EXPECT_EQ(memorizerHint, 50);
    EXPECT_EQ(Text(game, "please wait").extra, orangeTextRamp);
}

// The hint line (orange, at +31, +90) names the key under the cursor: on the local list
// (0), on a device's data (1-10) and on the local list for sending to it (above 10).
TEST_F(Memorizer, TheHintLineNamesTheKeyOnEachList) {
    SceneHarness game(Options());
    // The hint numbers group by tens: 1 to 4 are common keys, 11 to 14 act on local codes, 21 to
    // 23 receive, 31 to 34 send or switch lists, and 41 to 43 name the list keys.
    const std::map<int32_t, const char*> texts = {
        {1, "abort remote comm.link"},    {2, "hold to scroll down"},
        {3, "hold to scroll up"},         {4, "close memorizer"},
        {11, "generate random key-code"}, {12, "auto-search on/off"},
        {13, "unscramble key-code"},      {14, "scramble key-code"},
        {21, "show remote codes"},        {22, "receive data from remote"},
        {23, "receive signal from air"},  {31, "send data to remote"},
        {32, "show local codes"},         {34, "establish comm.link"},
        {41, "choose local data"},        {42, "shows remote data"},
        {43, "memorized local data"},
    };
    struct Case {
        int key;
        int32_t local, remote, sending;  // lists 0, 1 and 11; the cursor on row 1
    };
    // Each row gives one key's hint on lists 0, 1 and 11. For example, key 5 gives 23 on the local
    // list, 22 on the sphere's list and 21 when sending. Keys 1 to 4 and 10 all give 1 (abort) off
    // the local list.
    const Case cases[] = {
        {1, 11, 1, 1},   {2, 12, 1, 1}, {3, 13, 1, 1}, {4, 14, 1, 1},   {5, 23, 22, 21},
        {6, 34, 32, 31}, {7, 2, 2, 2},  {8, 3, 3, 3},  {9, 43, 42, 41}, {10, 4, 1, 1},
    };
    for (const int32_t list : {0, 1, 11}) {
        EnterWith(game, {{"memorizerList", list}, {"memorizerCursor", 1}}, 101);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "list " << list << ", key " << c.key);
            const int32_t hint = list == 0 ? c.local : list == 1 ? c.remote : c.sending;
            Hover(game, memorizerZones, c.key, memorizerX, memorizerY);
            // Hovering only sets the hint and never switches the list.
            EXPECT_EQ(memorizerList, list);
            EXPECT_EQ(memorizerHint, hint);
            const DLREC line = Text(game, texts.at(hint));
            ASSERT_EQ(line.op, opText);
            EXPECT_EQ(line.x1, memorizerX + 31);
            EXPECT_EQ(line.y1, memorizerY + 90);
            EXPECT_EQ(line.extra, orangeTextRamp);
        }
    }
}

TEST_F(Memorizer, InTheVentMazeItsSoundsEcho) {
    SceneHarness game(Options());
    // Scene 215 is in the vent maze, and the test scene is not.
    EnterWith(game, {}, 215);
    ClearEchoes();
    Key(game, keyAutoSearch);
    EXPECT_TRUE(Echoes(memorizerClickSound));
    ClearEchoes();
    EnterWith(game, {});
    Key(game, keyAutoSearch);
    EXPECT_FALSE(Echoes(memorizerClickSound));
    // No records were cleared, so both clicks count: one echoed and one plain.
    EXPECT_EQ(SoundCount(game, memorizerClickSound), 2);
}

TEST_F(Memorizer, ADeviceOutOfReachGreetsFourTimes) {
    SceneHarness game(Options());
    EnterWith(game, {});
    Link(game, 1);
    game.ClearRecords();
    // In the test scene no device answers. The link tries four times, alternating 51 and 52, then
    // ends with 3. It plays the abort sound once, clears the target and stays on the local list.
    EXPECT_EQ(LinkMessages(game), (std::vector<int32_t>{51, 52, 51, 52, 51, 52, 51, 52, 3}));
    EXPECT_EQ(SoundCount(game, memorizerAbortSound), 1);
    EXPECT_EQ(memorizerLinkTarget, 0);
    EXPECT_EQ(memorizerList, 0);
}

TEST_F(Memorizer, WhereTheDevicesAnswer) {
    SceneHarness game(Options());
    EnterWith(game, {}, 101);
    Link(game, 1);
    // In scene 101 the sphere answers after 51 to 54. The close-up then opens its list with the
    // cursor on the top row.
    EXPECT_EQ(LinkMessages(game), (std::vector<int32_t>{51, 52, 53, 54, 0}));
    EXPECT_EQ(memorizerList, 1);
    EXPECT_EQ(memorizerCursor, 0);

    // Scene 155 reaches 53 but then fails with 4. The abort sound plays there without an echo.
    EnterWith(game, {{"memorizerList", 0}}, 155);
    Link(game, 1);
    game.ClearRecords();
    EXPECT_EQ(LinkMessages(game), (std::vector<int32_t>{51, 52, 53, 4}));
    EXPECT_EQ(SoundCount(game, memorizerAbortSound), 1);
    EXPECT_FALSE(Echoes(memorizerAbortSound));

    // In scene 262, the robot at (224, 205) on route 100 links. Its data list opens with the
    // corrupt-data remark.
    EnterWith(
        game,
        {{"maintenanceRobotX", 224}, {"maintenanceRobotY", 205}, {"maintenanceRobotRoute", 100}},
        262);
    Link(game, 2);
    LinkMessages(game);
    EXPECT_EQ(memorizerList, 2);
    EXPECT_EQ(currentLine, corruptDataRemark);

    // From 260 and 261 the robot at (224, 205) is seen but too far: "TARGET TOO FAR!".
    for (int32_t scene : {260, 261}) {
        SCOPED_TRACE(scene);
        EnterWith(game,
                  {{"memorizerList", 0},
                   {"maintenanceRobotX", 224},
                   {"maintenanceRobotY", 205},
                   {"maintenanceRobotRoute", 100}},
                  scene);
        // Echoes are cleared on each pass so the check covers only this scene's abort.
        ClearEchoes();
        Link(game, 2);
        EXPECT_EQ(LinkMessages(game).back(), 5);
        EXPECT_TRUE(Echoes(memorizerAbortSound));
    }

    EnterWith(game, {{"memorizerList", 0}});
    AddInventoryItem(itemBiocontainer1);
    Link(game, 3);
    LinkMessages(game);
    EXPECT_EQ(memorizerList, 3);
    // Once biocontainer 1 is no longer carried, the next frame drops list 3 back to the local list
    // with message 1.
    ReplaceInventoryItem(itemBiocontainer1, itemBiocontainer9);
    game.RunFrames(1);
    EXPECT_EQ(memorizerList, 0);
    EXPECT_EQ(memorizerMessage, 1);

    EnterWith(game, {{"memorizerList", 0}, {"containerFrame", 30}}, 155);
    Link(game, 4);
    LinkMessages(game);
    EXPECT_EQ(memorizerList, 4);
    // Frame 0 closes the link to device 4, which was opened at frame 30. The close-up then returns
    // to the local list with message 6.
    containerFrame = 0;
    game.RunFrames(1);
    EXPECT_EQ(memorizerList, 0);
    EXPECT_EQ(memorizerMessage, 6);
}

TEST_F(Memorizer, ReceivingStoresTheDevicesRow) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerList", 1}, {"memorizerCursor", 1}}, 101);
    // The sphere's row 1 is copied into the first free local entry (4). The close-up stays on the
    // sphere's list with message 34.
    Key(game, keyReceive);
    EXPECT_STREQ(memorizerTexts.localCodeList[4], secLevel6);
    EXPECT_EQ(memorizerMessage, 34);
    EXPECT_EQ(memorizerList, 1);
    EXPECT_EQ(localCodeCount, 5);
    // Receiving a row already stored adds nothing. It shows 32 and opens the local list with the
    // cursor on the entry that holds it.
    Key(game, keyReceive);
    EXPECT_EQ(memorizerMessage, 32);
    EXPECT_EQ(memorizerList, 0);
    EXPECT_EQ(memorizerCursor, 4);

    // With 25 entries stored, receiving is refused with 33.
    EnterWith(game, {{"memorizerList", 1}, {"memorizerCursor", 2}, {"localCodeCount", 25}}, 101);
    Key(game, keyReceive);
    EXPECT_EQ(memorizerMessage, 33);
}

TEST_F(Memorizer, SendingToTheDevices) {
    SceneHarness game(Options());
    // List 11 sends local entry 4 to the sphere. The cursor is on row 4, the entry that Store
    // writes next.
    EnterWith(game, {{"memorizerList", 11}, {"memorizerCursor", 4}}, 101);
    Store(4, secLevel6, 5);
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 11);

    // In scene 229 the robot already holds the correct routes, so sending one shows 12.
    EnterWith(game, {{"memorizerList", 12}, {"memorizerCursor", 4}}, 229);
    Store(4, "ROUTE 102", 5);
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 12);

    EnterWith(game,
              {{"memorizerList", 12},
               {"memorizerCursor", 4},
               {"maintenanceRobotX", 224},
               {"maintenanceRobotY", 205},
               {"maintenanceRobotRoute", 100}},
              262);
    // In scene 262 the route replaces the robot's copy in dataNameList[9] and shows 22. A second
    // send of the same route, or a code it does not hold, gives 12.
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 22);
    EXPECT_STREQ(memorizerTexts.dataNameList[9], "ROUTE 102");
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 12);
    Store(4, secLevel6, 5);
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 12);

    const char* code = "abcdefghij0123456789...";
    EnterWith(game, {{"memorizerList", 13}, {"memorizerCursor", 4}});
    AddInventoryItem(itemBiocontainer1);
    Store(4, code, 5);
    // Sending to the biocontainer (list 13) sets its key code to the full stored text. The
    // close-up then switches to the device's own list 3 with message 23.
    Key(game, keySend);
    EXPECT_STREQ(memorizerTexts.keyCodeField, code);
    EXPECT_EQ(memorizerMessage, 23);
    EXPECT_EQ(memorizerList, 3);
    memorizerList = 13;
    Store(4, "ROUTE 101", 5);
    // A route is refused here with 15.
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 15);

    EnterWith(game, {{"memorizerList", 14}, {"memorizerCursor", 4}, {"containerFrame", 30}}, 155);
    Store(4, code, 5);
    // The hangar container at frame 30 takes the code as its remote code 0 and shows its list 4.
    Key(game, keySend);
    EXPECT_STREQ(memorizerTexts.remoteCodeList[0], code);
    EXPECT_EQ(memorizerMessage, 24);
    EXPECT_EQ(memorizerList, 4);
}

TEST_F(Memorizer, CopiesIntoTheTextsAreCutToTheirFields) {
    SceneHarness game(Options());
    // The data-name field holds 24 characters, so the 25-character text loses its last letter.
    CopyMemorizerText(memorizerTexts.dataNameList[6], "ROUTE 103 AND A LONG TAIL");
    EXPECT_STREQ(memorizerTexts.dataNameList[6], "ROUTE 103 AND A LONG TAI");
    const std::string code(memorizerCodeSize - 1, 'a');  // a full 30-byte field
    CopyMemorizerText(memorizerTexts.dataNameList[11], code.c_str());
    // The 29-character code is cut to the data-name length, and keyCodeField still holds its
    // initial text.
    EXPECT_EQ(std::string(memorizerTexts.dataNameList[11]), code.substr(0, dataNameSize - 1));
    EXPECT_STREQ(memorizerTexts.keyCodeField, initialMemorizerTexts.keyCodeField);
    EnterWith(game,
              {{"memorizerList", 12},
               {"memorizerCursor", 4},
               {"maintenanceRobotX", 224},
               {"maintenanceRobotY", 205},
               {"maintenanceRobotRoute", 100}},
              262);
    // Sending the full-length 24-character name stores it in dataNameList[10] at that same length,
    // so nothing is cut a second time.
    Store(4, memorizerTexts.dataNameList[6], 5);
    Key(game, keySend);
    EXPECT_EQ(memorizerMessage, 22);
    EXPECT_EQ(std::strlen(memorizerTexts.dataNameList[10]), size_t{dataNameSize - 1});
}

class MemorizerSignals : public Memorizer {
protected:
    // Transmits local entry 4 (the text) to the air.
    void Transmit(SceneHarness& game, const char* text) {
        // Entry 4 is used because rows 0 to 3 are link commands. Sending from the local list
        // transmits the entry to the air.
        Store(4, text, 5);
        memorizerList = 0;
        memorizerCursor = 4;
        // Records are cleared so that the sound counts below cover only this transmission.
        game.ClearRecords();
        Key(game, keySend);
        EXPECT_EQ(memorizerMessage, 39);
        const int sounds = SoundCount(game, memorizerAirSound1) +
                           SoundCount(game, memorizerAirSound2) +
                           SoundCount(game, memorizerAirSound3);
        // Each transmission plays one of the three air sounds.
        EXPECT_EQ(sounds, 1);
    }
};

TEST_F(MemorizerSignals, TheSecurityCodeAndTheContainers) {
    SceneHarness game(Options());
    EnterWith(game, {{"securitySphereAccel", -100}}, 155);
    // Transmitting the security code in scene 155 stops the running sequence and turns the
    // sphere's acceleration from -100 to 100.
    sequenceActive = 1;
    Transmit(game, secLevel6);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(securitySphereAccel, 100);

    struct Case {
        int32_t frame, step, endStep, sound;
    };
    // Each case gives the container frame, the starting step, the step expected afterwards and the
    // sound expected. At frame 1 the signal starts opening (step 1), and at frame 30 it starts
    // closing (step -1). A container already moving, or in between at frame 15, is left alone and
    // plays no sound.
    const Case hangar[] = {
        {1, 0, 1, hangarContainerOpenSound},
        {30, 0, -1, hangarContainerCloseSound},
        {30, 1, 1, 0},
        {15, 0, 0, 0},
    };
    for (const Case& c : hangar) {
        EnterWith(game, {{"containerFrame", c.frame}, {"containerStep", c.step}}, 155);
        Transmit(game, memorizerTexts.remoteCodeList[0]);
        EXPECT_EQ(containerStep, c.endStep) << c.frame;
        EXPECT_EQ(SoundCount(game, hangarContainerOpenSound) +
                      SoundCount(game, hangarContainerCloseSound),
                  c.sound != 0 ? 1 : 0);
        if (c.sound != 0) {
            EXPECT_EQ(SoundCount(game, c.sound), 1);
        }
    }

    // Scene 502 gives a second use of remote code 0. At lid frame 0, with the valve open and the
    // gas tank in place 1, the lid starts rising and a gas leak is due two seconds later.
    EnterWith(game, {{"containerLidFrame", 0}, {"valveOpen", 1}, {"gasTankPlace", 1}}, 502);
    Transmit(game, memorizerTexts.remoteCodeList[0]);
    EXPECT_EQ(containerLidDir, 1);
    EXPECT_EQ(gasLeakDeadline, gameSeconds + 2);
    EnterWith(game, {{"containerLidFrame", 39}, {"containerLidDir", 0}}, 502);
    Transmit(game, memorizerTexts.remoteCodeList[0]);
    // At lid frame 39 the lid starts down and the leak deadline is cleared.
    EXPECT_EQ(containerLidDir, -1);
    EXPECT_EQ(gasLeakDeadline, 0);
}

TEST_F(MemorizerSignals, TheKeyCodeTakesTheBiocontainerOutAndPutsItBack) {
    SceneHarness game(Options());
    int32_t hero = 0;
    // The close-up reads the active character through this hook, so setting hero to 1 later
    // changes the outcome without entering again.
    runtimeHooks.activeCharacter = &hero;
    struct Out {
        int32_t content, item;
    };
    for (const Out& o :
         {Out{3, itemWithImplant}, Out{2, itemBiocontainer8}, Out{1, itemBiocontainer1}}) {
        EnterWith(game, {{"biocontainerContent", o.content}});
        AddInventoryItem(itemBiocontainer9);
        Transmit(game, memorizerTexts.keyCodeField);
        EXPECT_GE(FindInventoryItem(o.item), 0) << o.content;
        EXPECT_TRUE(Said(game, 0x100216));
        if (o.content == 3) {
            // Taking the implant out starts a 60-second countdown and sets the intruder deadline
            // to the same time.
            EXPECT_EQ(countdownEnd, gameSeconds + 60);
            EXPECT_EQ(intruderDeadline, countdownEnd);
        }
    }

    EnterWith(game, {{"biocontainerContent", 0}, {"countdownEnd", 9}, {"intruderDeadline", 9}});
    AddInventoryItem(itemWithImplant);
    Transmit(game, memorizerTexts.keyCodeField);
    // Putting the implant back yields biocontainer 9 with content 3 and clears both deadlines.
    EXPECT_GE(FindInventoryItem(itemBiocontainer9), 0);
    EXPECT_EQ(biocontainerContent, 3);
    EXPECT_EQ(countdownEnd, 0);
    EXPECT_EQ(intruderDeadline, 0);
    EXPECT_TRUE(Said(game, 0x100214));

    EnterWith(game, {{"biocontainerContent", 0}, {"touchScreenSample", 3}});
    AddInventoryItem(itemBiocontainer8);
    Transmit(game, memorizerTexts.keyCodeField);
    EXPECT_GE(FindInventoryItem(itemBiocontainer9), 0);
    // Biocontainer 8 goes back in only when the touch-screen sample is 3. It then sets content 2
    // and plays the insert sound.
    EXPECT_EQ(biocontainerContent, 2);
    EXPECT_TRUE(Said(game, 0x100214));
    EXPECT_EQ(SoundCount(game, biocontainerInSound), 1);

    EnterWith(game, {{"biocontainerContent", 0}, {"touchScreenSample", 0}});
    AddInventoryItem(itemBiocontainer8);
    Transmit(game, memorizerTexts.keyCodeField);
    // With sample 0 the container stays as item 8 and a different line is said.
    EXPECT_GE(FindInventoryItem(itemBiocontainer8), 0);
    EXPECT_EQ(biocontainerContent, 0);
    EXPECT_TRUE(Said(game, 0x100215));

    hero = 1;
    EnterWith(game, {{"biocontainerContent", 1}});
    AddInventoryItem(itemBiocontainer9);
    Transmit(game, memorizerTexts.keyCodeField);
    EXPECT_GE(FindInventoryItem(itemBiocontainer9), 0);
    // With another character active, the signal takes nothing out and says nothing.
    EXPECT_FALSE(Said(game, 0x100216));
}

TEST_F(Memorizer, SavedWordsOutOfRangeAreHeldInside) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerFirstRow", -10}, {"memorizerCursor", 0}});
    game.RunFrames(1);
    const DLREC first = Text(game, memorizerTexts.localCodeList[0]);
    // A negative first row is held at 0, so entry 0 is drawn on the top row.
    EXPECT_EQ(first.y1, memorizerY + 18);

    EnterWith(game, {{"memorizerCodesGenerated", -5}, {"localCodeCount", 4}});
    Key(game, keyGenerate);
    EXPECT_STREQ(memorizerTexts.localCodeList[4], memorizerTexts.remoteCodeList[1]);
    // A negative generated count is treated as 0: the first remote code is stored and the count
    // becomes 1.
    EXPECT_EQ(memorizerCodesGenerated, 1);

    EnterWith(game, {{"memorizerList", 7}, {"memorizerMessage", 0}});
    game.RunFrames(1);
    // List 7 names no device, so the local list's title is drawn.
    EXPECT_TRUE(Shows(game, "MEMORIZER CODE LIST"));

    EnterWith(game, {{"memorizerList", 0}, {"memorizerMessage", 99}});
    game.RunFrames(1);
    // An unknown message number leaves no text at the title's place.
    EXPECT_EQ(TitleRecord(game).op, 0);
}

// At most 7 rows show: with the cursor on entry 10 of 25, entries 4 to 10.
TEST_F(Memorizer, SevenRowsShowAroundTheCursor) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerCursor", 10}, {"memorizerFirstRow", 0}});
    // Entries 0 to 3 keep their link commands, and 4 to 24 get numbered names.
    char names[25][12];
    for (int i = 4; i < 25; i++) {
        std::snprintf(names[i], sizeof names[i], "STORED %02d", i);
        Store(i, names[i], 25);
    }
    game.RunFrames(1);
    // With the cursor on 10 and first row 0, the first row becomes 10 - 6 = 4. This is the least
    // first row that keeps the cursor among seven rows.
    EXPECT_EQ(memorizerFirstRow, 4);
    for (int i = 3; i <= 11; i++) {
        const DLREC row = Text(game, i == 3 ? memorizerTexts.localCodeList[3] : names[i]);
        // Entries 3 and 11 sit just outside the window and draw no text.
        EXPECT_EQ(row.op == opText, i >= 4 && i <= 10) << i;
        if (row.op == opText) {
            EXPECT_EQ(row.y1, memorizerY + 18 + 10 * (i - 4)) << i;
        }
    }
}

// The sphere's list holds 4 rows; abort returns to its link command (row 0) and "show
// local codes" starts at the first stored code, row 4.
TEST_F(Memorizer, ARemoteListsLengthAbortAndTheCodesToSend) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerList", 1}, {"memorizerCursor", 9}}, 101);
    game.RunFrames(1);
    // The sphere's list has rows 0 to 3, so a cursor of 9 is held at 3 on the next frame.
    EXPECT_EQ(memorizerCursor, 3);

    memorizerCursor = 1;
    // Send on a remote list opens the matching sending list (1 + 10) with the cursor on the first
    // stored code.
    Key(game, keySend);
    EXPECT_EQ(memorizerList, 11);
    EXPECT_EQ(memorizerCursor, 4);

    EnterWith(game, {{"memorizerList", 1}, {"memorizerCursor", 2}}, 101);
    game.ClearRecords();
    // On a remote list, key 1 aborts the link (hint 1), so it returns to row 0 of the local list
    // with message 2 and the abort sound.
    Key(game, keyGenerate);
    EXPECT_EQ(memorizerList, 0);
    EXPECT_EQ(memorizerCursor, 0);
    EXPECT_EQ(memorizerMessage, 2);
    EXPECT_EQ(SoundCount(game, memorizerAbortSound), 1);
}

// A held cursor key moves first 0.2 s (0x3333) after the press, then every 0.1 s (0x199A).
TEST_F(Memorizer, AHeldCursorKeyWaitsAFifthOfASecond) {
    SceneHarness game(Options());
    EnterWith(game, {{"memorizerCursor", 4}, {"localCodeCount", 25}});
    const auto [x, y] = At(game, memorizerZones, keyDown, memorizerX, memorizerY);
    // Hovering first puts the cursor over the key, so the press lands on its zone.
    game.Hover(x, y);
    Press(x, y);
    game.RunFrames(1);
    // The press time is recorded once the frame has run. It must be nonzero for the timing below
    // to have a start.
    const int32_t pressed = buttonDownTime;
    ASSERT_NE(pressed, 0);
    game.RunUntil([] { return memorizerCursor == 5; }, 30, "the first step");
    const int32_t first = gameClock;
    game.RunUntil([] { return memorizerCursor == 6; }, 30, "the second step");
    const int32_t second = gameClock;
    Release(x, y);
    game.RunFrames(1);
    // One 33 ms frame in game time, rounded up: 33 * 65536 / 1000 = 2162, plus 1 gives 2163.
    const int32_t frame = 33 * 65536 / 1000 + 1;
    EXPECT_GT(GameTimeDiff(first, pressed), 0x3333);
    // The first step comes strictly after 0.2 s and at most one frame later.
    EXPECT_LE(GameTimeDiff(first, pressed), 0x3333 + frame);
    EXPECT_GE(GameTimeDiff(second, first), 0x199A - frame);
    // The second step follows 0.1 s after the first, give or take one frame.
    EXPECT_LE(GameTimeDiff(second, first), 0x199A + frame);
}

// The robot's list: in scene 229 the correct routes, elsewhere (scene 262, the robot at
// (224, 205)) the robot's own copy, whose second and third entries are garbled.
TEST_F(Memorizer, TheRobotsListHoldsTheCorrectRoutesOnlyInScene229) {
    SceneHarness game(Options());
    const char* const routes[] = {"ROUTE 101", "ROUTE 102", "ROUTE 103", "CHECK POINT exh.2"};
    EnterWith(game, {{"memorizerList", 2}}, 229);
    game.RunFrames(1);
    // Scene 229 shows all four entries of the robot's list.
    for (const char* route : routes) EXPECT_TRUE(Shows(game, route)) << route;

    EnterWith(game, {{"memorizerList", 2}, {"maintenanceRobotX", 224}, {"maintenanceRobotY", 205}},
              262);
    game.RunFrames(1);
    // The robot's list stays open here, so the missing routes are garbled rather than just off
    // screen.
    ASSERT_EQ(memorizerList, 2);
    EXPECT_FALSE(Shows(game, "ROUTE 102"));
    EXPECT_FALSE(Shows(game, "ROUTE 103"));
    // The garbled entries are shown from dataNameList[9] and [10], which sending a route can
    // overwrite.
    EXPECT_TRUE(Shows(game, memorizerTexts.dataNameList[9]));
    EXPECT_TRUE(Shows(game, memorizerTexts.dataNameList[10]));
}

// The memorizer's story words with their class and new-game value, its key sounds and the
// sounds of what sending a code sets off.
TEST_F(Memorizer, StoryWordsAndSounds) {
    auto sound = [](uint32_t group, uint32_t index) {
        // Each sound's number is built from its group and index, with 8 as the middle argument of
        // StoryResourceNumber.
        return StoryResourceNumber(group, 8, index);
    };
    // Each row gives a word's name, its class and its new-game value. Only the message's end time
    // is transient, and the sounds are constants. The memorizer opens at (232, 120).
    ExpectStoryWords({
        {"localCodeCount", swSaved, 4},
        {"memorizerList", swSaved, 0},
        {"memorizerCursor", swSaved, 0},
        {"memorizerFirstRow", swSaved, 0},
        {"memorizerMessage", swSaved, 0},
        {"memorizerMessageEnd", swTransient, 0},
        {"memorizerLinkTarget", swSaved, 0},
        {"memorizerLinkRetries", swSaved, 0},
        {"memorizerCodesGenerated", swSaved, 0},
        {"memorizerAutoSearch", swSaved, 0},
        {"memorizerHint", swSaved, 0},
        {"memorizerHovered", swSaved, 0},
        {"memorizerX", swSaved, 232},
        {"memorizerY", swSaved, 120},
        {"memorizerClickSound", swConstant, sound(110, 1)},
        {"memorizerAbortSound", swConstant, sound(110, 2)},
        {"returnMemorizerSound", swConstant, sound(110, 3)},  // close
        {"memorizerCursorSound", swConstant, sound(110, 4)},
        {"memorizerAirSound1", swConstant, sound(110, 5)},
        {"memorizerAirSound2", swConstant, sound(110, 6)},
        {"memorizerAirSound3", swConstant, sound(110, 7)},
        {"memorizerLinkSound", swConstant, sound(110, 8)},
        {"hangarContainerOpenSound", swConstant, sound(155, 21)},
        {"hangarContainerCloseSound", swConstant, sound(155, 22)},
        {"biocontainerInSound", swConstant, sound(105, 14)},
    });
}

}  // namespace
