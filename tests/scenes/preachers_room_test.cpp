// Scene 312, the PREACHER's room, on the scene harness: its three arrivals, the bookshelf and
// the Bible, the closet's locker, the wall panel, the bell and the trap's air.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/preachers_room_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "runtime/lines_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Sound312 builds a sound number in scene 312's range from index n, so Sound312(45) names the same
// resource as MakeResourceNumber(312, rtSound, 45).
constexpr ResourceNumber Sound312(uint32_t n) {
    return MakeResourceNumber(312, rtSound, n);
}
// The zone maps of the close-ups; the locker's map is taken from group 318 while the shelf, Bible
// and panel maps are 312's own.
constexpr ResourceNumber shelfMap = MakeResourceNumber(312, rtZoneMap, 31);
constexpr ResourceNumber bibleMap = MakeResourceNumber(312, rtZoneMap, 32);
constexpr ResourceNumber panelMap = MakeResourceNumber(312, rtZoneMap, 10);
constexpr ResourceNumber lockerMap = MakeResourceNumber(318, rtZoneMap, 20);
// One second of the game clock, 0x10000 = 65536 units; timing checks compare GameTimeDiff results
// against multiples of it and allow one or two frameUnits of slack for the frame on which a check
// happens to land.
constexpr int32_t second = 0x10000;
constexpr int32_t frameUnits = 2200;  // a little over one frame of the harness

// A ColonyGame loaded with scenes 311, 312 and 313, so tests can leave for the entrance or the
// altar and come back; its helpers turn a close-up's zone into a screen point by adding that
// close-up's on-screen origin.
class RoomGame : public ColonyGame {
public:
    RoomGame() : ColonyGame({311, 312, 313}) {}
    // The room entered as from 311 without the invitation, the hero at the closet.
    void EnterAtCloset() {
        EnterScene(312, {}, 311);
        // The arrival's walk is allowed to finish before the hero is put on zone 5, and one frame
        // lets the scene react to the new zone before the test clicks anything.
        RunUntilIdle();
        StandInZone(5);
        RunFrames(1);
    }
    // The shelf and the Bible share the shelf panel's origin because the Bible opens in the same
    // window; only the zone map differs.
    void ClickShelf(int zone) { ClickWindowZone(shelfMap, zone, shelfPanelX, shelfPanelY); }
    void ClickBible(int zone) { ClickWindowZone(bibleMap, zone, shelfPanelX, shelfPanelY); }
    void ClickLocker(int zone) {
        ClickWindowZone(lockerMap, zone, closetLockerPanelX, closetLockerPanelY);
    }
    // If the map has no point for the zone, a failure is recorded and the hover still goes to the
    // panel's origin, since x and y stay 0.
    void HoverPanel(int zone) {
        int x = 0, y = 0;
        if (!WindowPoint(panelMap, zone, &x, &y)) ADD_FAILURE() << "no panel zone " << zone;
        Hover(wallPanelX + x, wallPanelY + y);
    }
    void ClickPanel(int zone) { ClickWindowZone(panelMap, zone, wallPanelX, wallPanelY); }
    // The wall panel opened with the hero at the picture.
    void OpenPanel() {
        // The panel is opened by setting wallPanelOpen directly rather than by clicking the
        // picture; the frame that follows lets the scene draw it and set up its hotspots.
        StandInZone(1);
        wallPanelOpen = 1;
        RunFrames(1);
    }
    // Tests call ClearRecords beforehand, so this count covers only the action under test.
    size_t Played(ResourceNumber sound) const { return SoundsIn(sound, 1).size(); }
    // True if any recorded line carries scene 312's key n, whatever its position or how often it
    // appears.
    bool Said(int32_t n) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const RecordedValue& l) { return l.value == LineKeyOf(312, n); });
    }
};

// ---- Arrivals.

TEST(PreachersRoom, TheInvitationShutsTheHeroIn) {
    RoomGame game;
    // The clock is read before entry so the invitation line's start can be checked: 2 s after
    // entry, give or take two frames.
    const int32_t start = gameClock;
    // Entering with the invitation at 1 moves it to 2, sets the trap and clears fuseMelted and
    // firstWiring, so the bell puzzle starts again from nothing.
    game.EnterScene(312, {{"preacherInvitation", 1}, {"fuseMelted", 1}, {"firstWiring", 6}}, 311);
    EXPECT_EQ(preacherInvitation, 2);
    EXPECT_EQ(preacherTrap, 1);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(fuseMelted, 0);
    EXPECT_EQ(firstWiring, 0);
    EXPECT_EQ(currentLine, LineKeyOf(312, 20));
    EXPECT_EQ(clickedLine, currentLine);
    EXPECT_GE(GameTimeDiff(lineStartTime, start), 2 * second);
    EXPECT_LE(GameTimeDiff(lineStartTime, start), 2 * second + 2 * frameUnits);
    game.RunFrames(1);
    // One frame after entry the door is at 16, its open frame; the hero then walks in to (322,
    // 344).
    EXPECT_EQ(preacherDoorFrame, 16);
    game.RunUntilIdle();
    EXPECT_EQ(playerActor.x, 322);
    EXPECT_EQ(playerActor.y, 344);
    // The door closes down to frame 1 within 200 frames, and on the next frame the air countdown
    // starts at stage 1.
    game.RunUntil([] { return preacherDoorFrame == 1; }, 200, "the door to shut");
    game.RunFrames(1);
    EXPECT_EQ(airStage, 1);
    game.Arrive(1, 2);
    EXPECT_EQ(currentLine, LineKeyOf(312, 22));
    EXPECT_EQ(walkAction, 0);
}

TEST(PreachersRoom, AfterTheEscapeTheDoctorTalksToTheHeroBeforeThePreacherAndJessica) {
    RoomGame game;
    AddInventoryItem(itemFuse);
    AddInventoryItem(itemSecretSign);
    AddInventoryItem(itemMessage);
    AddInventoryItem(itemTarotCard145);
    // Coming back from 313 with the covers and slot left open resets them: hidden cover 14 to 0,
    // slot 103 to 52, metal cover 25 to 15, and the fuse is no longer melted.
    game.EnterScene(312,
                    {{"hiddenCoverFrame", 14},
                     {"fuseSlotFrame", 103},
                     {"metalCoverFrame", 25},
                     {"fuseMelted", 1}},
                    313);
    EXPECT_EQ(hiddenCoverFrame, 0);
    EXPECT_EQ(fuseSlotFrame, 52);
    EXPECT_EQ(metalCoverFrame, 15);
    EXPECT_EQ(fuseMelted, 0);
    EXPECT_EQ(playerActor.x, 314);
    EXPECT_EQ(playerActor.y, 400);
    struct Spot {
        const ColonyCharacter* c;
        int32_t x, y;
    };
    // The doctor, the preacher and Jessica stand at fixed points in 312.
    for (const Spot& s : {Spot{&doctorCharacter, 361, 387}, Spot{&preacherCharacter, 291, 361},
                          Spot{&jessicaCharacter, 269, 338}}) {
        EXPECT_EQ(s.c->scene, 312);
        EXPECT_EQ(s.c->x, s.x);
        EXPECT_EQ(s.c->y, s.y);
        // The expected state is 5 only for the doctor, and only if his talk has already started;
        // every other case must be held at -1.
        EXPECT_EQ(s.c->state, s.c == &doctorCharacter && s.c->state == 5 ? 5 : -1)
            << "held, or the doctor talking";
    }
    // The four items carried in are all taken away and the model is handed over in their place.
    for (int32_t item : {itemFuse, itemSecretSign, itemMessage, itemTarotCard145})
        EXPECT_EQ(HasItem(item), 0) << std::hex << item;
    EXPECT_EQ(HasItem(itemCSMModel), 1);
    EXPECT_EQ(conversation, doctorConversationId);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    EXPECT_NE(fadeInStep, 0);
}

TEST(PreachersRoom, TheDoctorsTalkHoldsTheWalkUntilItEnds) {
    RoomGame game;
    ConversationDriver talk(game);
    game.EnterScene(312, {}, 313);
    // Entering from 313 puts the walk under script control and marks the conversation as the owner
    // of that flag.
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // Forty frames on, the doctor's talk is running and the scene has not released the walk
    // itself.
    game.RunFrames(40);
    EXPECT_EQ(conversation, doctorConversationId);
    EXPECT_EQ(scriptedWalk, 1) << "the scene leaves the walk to the talk";
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // The driver has to reach the end of the talk within its bound of 3000.
    EXPECT_NE(talk.ClickThrough(3000), -1);
    game.RunUntil([] { return conversation == 0; }, 1000, "the end of the talk");
    // Only when the conversation ends are both walk flags, the input lock and the sequence flag
    // all cleared.
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(conversationSetScriptedWalk, 0);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    game.RunUntilIdle();
    const int32_t x = playerActor.x, y = playerActor.y;
    game.ClickAt(322, 344);  // the floor: the hero walks again
    game.RunUntilIdle();
    // Any change of position shows that the hero can walk again after the talk.
    EXPECT_TRUE(playerActor.x != x || playerActor.y != y) << playerActor.x << "," << playerActor.y;
}

TEST(PreachersRoom, FromTheHubJessicaStandsByAsThePreacherTalks) {
    RoomGame game;
    // Entered from 301, Jessica waits at (291, 361) in state -6, facing direction 2.
    game.EnterScene(312, {}, 301);
    EXPECT_EQ(jessicaCharacter.x, 291);
    EXPECT_EQ(jessicaCharacter.y, 361);
    EXPECT_EQ(jessicaCharacter.state, -6);
    EXPECT_EQ(jessicaCharacter.poseDirection, 2);
    // Started at 8210, his tree starts the return talk's first line in the same frame.
    EXPECT_EQ(conversation, preacherConversationId);
    EXPECT_EQ(preacherTopicStep, 8211);
    EXPECT_EQ(preacherDoorFrame, 1) << "shut when not entered from 311";
}

TEST(PreachersRoom, WithoutTheTrapTheDoorFollowsTheHeroOnZonesOneAndThree) {
    RoomGame game;
    // Entered from 311 the door starts open, and standing on zone 1 or zone 3 keeps it open for 70
    // frames each.
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    EXPECT_EQ(preacherDoorFrame, 16) << "entered from 311 the door stands open";
    for (int zone : {1, 3}) {
        game.StandInZone(zone);
        game.RunFrames(70);
        EXPECT_EQ(preacherDoorFrame, 16) << "open while he stands on zone " << zone;
    }
    game.ClearRecords();
    // Stepping onto zone 2 shuts the door with sound 104.2 and without the opening sound 10.21.
    game.StandInZone(2);
    game.RunUntil([] { return preacherDoorFrame == 1; }, 200, "the door shut");
    EXPECT_EQ(game.Played(MakeResourceNumber(104, rtSound, 2)), 1u);
    EXPECT_EQ(game.Played(MakeResourceNumber(10, rtSound, 21)), 0u);
    game.RunFrames(60);
    EXPECT_EQ(preacherDoorFrame, 1);
    EXPECT_EQ(airStage, 0) << "no trap, no air countdown";
    // Zones 3 then 1: each reopens the door with 10.21, and after the hero moves to zone 5 the
    // door holds open for at least a second, less two frames, before it starts to close.
    for (int zone : {3, 1}) {
        SCOPED_TRACE(zone);
        game.ClearRecords();
        game.StandInZone(zone);
        game.RunUntil([] { return preacherDoorFrame == 16; }, 200, "the door open");
        EXPECT_EQ(game.Played(MakeResourceNumber(10, rtSound, 21)), 1u);
        game.StandInZone(5);
        const int32_t open = gameClock;
        game.RunUntil([] { return preacherDoorFrame < 16; }, 200, "the door closing");
        EXPECT_GE(GameTimeDiff(gameClock, open), second - 2 * frameUnits) << "open holds 1 s";
        game.RunUntil([] { return preacherDoorFrame == 1; }, 200, "the door shut");
    }
}

TEST(PreachersRoom, TheRadioTheSignAndLeavingClosesThePanel) {
    RoomGame game;
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    game.Arrive(0x204, 0);
    EXPECT_EQ(currentLine, LineKeyOf(312, 5));
    game.Arrive(0x404, 2);
    EXPECT_EQ(currentLine, LineKeyOf(312, 21));
    // The panel is marked open before leaving through arrival 3; by the time 311 is entered the
    // panel has been closed.
    wallPanelOpen = 1;
    game.Arrive(3, 2);
    game.RunUntil([] { return currentScene == 311; }, 20, "the entrance");
    EXPECT_EQ(wallPanelOpen, 0);
}

// ---- The bookshelf and the Bible.

TEST(PreachersRoom, EachBookReadsTitleAndThreeQuotationsAndCountsAtTheFifthClick) {
    RoomGame game;
    game.EnterAtCloset();
    // Setting shelfView to 1 opens the shelf without going through the closet.
    shelfView = 1;
    game.RunFrames(1);
    // Six clicks on book 1: the title 410, then quotations 411 to 413, then the cycle starts again
    // at 410; booksToRead drops from 6 to 5 on the fifth click (i = 4) and stays at 5 on the
    // sixth, so each book counts only once.
    const int32_t expected[] = {410, 411, 412, 413, 410, 411};
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        game.ClickShelf(1);
        EXPECT_EQ(currentLine, LineKeyOf(312, expected[i]));
        EXPECT_EQ(booksToRead, i < 4 ? 6 : 5);
    }
}

TEST(PreachersRoom, TheLastBookReadGivesThePreachersCardOnce) {
    RoomGame game;
    game.EnterAtCloset();
    shelfView = 1;
    booksToRead = 1;
    game.RunFrames(1);
    for (int i = 0; i < 5; i++) game.ClickShelf(3);
    EXPECT_EQ(preachersCardFound, 1);
    EXPECT_EQ(heldItem, itemPreachersCard);
    EXPECT_TRUE(game.Said(401));
    // With empty hands and cleared records, finishing book 4 says nothing about the card and hands
    // nothing over.
    FirstChapterGame::EmptyHands();
    game.ClearRecords();
    for (int i = 0; i < 5; i++) game.ClickShelf(4);
    EXPECT_FALSE(game.Said(401));
    EXPECT_EQ(heldItem, 0);
}

TEST(PreachersRoom, TheBibleOpensOnItsDecoderWhichLowersTheBooksToRead) {
    struct Case {
        int32_t booksRead, left;
    };
    // booksRead beforehand and the booksToRead left after the decoder: 4, 3 or 2 books left become
    // 3, 3 and 2, so the decoder never takes the count below 2 here.
    for (const Case& c : {Case{2, 3}, Case{3, 3}, Case{4, 2}}) {
        SCOPED_TRACE(c.booksRead);
        RoomGame game;
        game.EnterAtCloset();
        shelfView = 1;
        booksToRead = 6 - c.booksRead;
        game.RunFrames(1);
        game.ClickShelf(2);  // the Bible
        EXPECT_EQ(currentLine, LineKeyOf(312, 420));
        EXPECT_EQ(shelfView, 2);
        EXPECT_EQ(bookReadCount[1], 0);
        game.ClickBible(3);
        EXPECT_EQ(bibleMotion, 1);
        EXPECT_EQ(currentLine, LineKeyOf(312, 403));
        EXPECT_EQ(game.Played(Sound312(45)), 1u);
        const int32_t start = gameClock;
        game.RunUntil([] { return bibleFrame == 10; }, 100, "the Bible open");
        // Reaching frame 10 takes between 9 and 10 steps of 4369 units, about a fifteenth of a
        // second each (65536 / 15), plus two frames of slack.
        EXPECT_GE(GameTimeDiff(gameClock, start), 9 * 4369);
        EXPECT_LE(GameTimeDiff(gameClock, start), 10 * 4369 + 2 * frameUnits);
        // Zone 4, the decoder, says 402 and lowers booksToRead as the case table gives; zone 6
        // then reverses the motion with sound 46.
        game.ClickBible(4);
        EXPECT_EQ(currentLine, LineKeyOf(312, 402));
        EXPECT_EQ(booksToRead, c.left);
        game.ClickBible(6);
        EXPECT_EQ(bibleMotion, -1);
        EXPECT_EQ(game.Played(Sound312(46)), 1u);
    }
}

TEST(PreachersRoom, TheCloseButtonLightsOverThePagesAndShutsTheCloset) {
    // Sprite 31 is the panel with its close button and sprite 32 the Bible's pages.
    constexpr ResourceNumber panel = MakeResourceNumber(312, rtSprite, 31);
    constexpr ResourceNumber pages = MakeResourceNumber(312, rtSprite, 32);
    for (int32_t view : {1, 2}) {
        SCOPED_TRACE(view);
        RoomGame game;
        game.EnterAtCloset();
        // Frame 15 stands for an open closet, so the close button has a door to shut.
        closetDoorFrame = 15;
        shelfView = view;
        game.RunFrames(1);
        int x = 0, y = 0;
        // Zone 8 is the close button in both the shelf map and the Bible map.
        ASSERT_TRUE(game.WindowPoint(view == 2 ? bibleMap : shelfMap, 8, &x, &y));
        game.Hover(shelfPanelX + x, shelfPanelY + y);
        game.Hover(shelfPanelX + x, shelfPanelY + y);
        // Hotspot 48 is the close button's cursor.
        EXPECT_EQ(cursorHotspot, 48);
        int lit = 0;
        // Exactly one panel draw is the lit frame 2 at depth 10112; the rest are frame view - 1 (0
        // on the shelf, 1 on the Bible) at 10110, and the pages at 10111 sit between them, so the
        // lit button shows above the pages.
        for (const DLREC& r : game.SpritesDrawn(panel)) {
            if (r.fr == 2) {
                lit++;
                EXPECT_EQ(r.Z, 10112);
            } else {
                EXPECT_EQ(r.fr, view - 1);
                EXPECT_EQ(r.Z, 10110);
            }
        }
        EXPECT_EQ(lit, 1);
        const std::vector<DLREC> drawnPages = game.SpritesDrawn(pages);
        ASSERT_EQ(drawnPages.size(), view == 2 ? 1u : 0u);
        if (view == 2) {
            EXPECT_EQ(drawnPages[0].Z, 10111);
        }
        // Leaving the Bible part-open shows that the close button resets its frame as well as its
        // motion.
        bibleFrame = 4;
        game.ClearRecords();
        // Closing clears the view and the Bible, starts the closet door closing (-1) and plays
        // sound 48.
        game.ClickShelf(8);
        EXPECT_EQ(shelfView, 0);
        EXPECT_EQ(bibleFrame, 0);
        EXPECT_EQ(bibleMotion, 0);
        EXPECT_EQ(closetDoorMotion, -1);
        EXPECT_EQ(game.Played(Sound312(48)), 1u);
    }
}

TEST(PreachersRoom, WalkingOffTheClosetClosesShelfAndLockerAndShutsTheCloset) {
    RoomGame game;
    game.EnterAtCloset();
    closetDoorFrame = 15;
    shelfView = 1;
    game.RunFrames(1);
    // Stepping off the closet onto zone 2 closes the shelf and shuts the closet with sound 48; an
    // open locker is likewise closed by the same step.
    game.StandInZone(2);
    game.RunFrames(1);
    EXPECT_EQ(shelfView, 0);
    EXPECT_EQ(closetDoorMotion, -1);
    EXPECT_EQ(game.Played(Sound312(48)), 1u);
    game.StandInZone(5);
    closetLockerOpen = 1;
    game.RunFrames(1);
    game.StandInZone(2);
    game.RunFrames(1);
    EXPECT_EQ(closetLockerOpen, 0);
}

// ---- The closet's locker.

// The locker solved with its hole in cell 2, as its combination wants.
void LayOutSolved() {
    // Cells laid out with 102, which leaves the locker solved: the check at the end of the next
    // test expects IsLockerSolved(2, ...) to return 1.
    SetUpLocker(102, closetLockerCells);
    closetLockerSetUp = 1;
}

TEST(PreachersRoom, TheLockerRefusesEverythingWhileThePreacherWatches) {
    RoomGame game;
    game.EnterAtCloset();
    PutCharacterInScene(preacherCharacter, 312, 1);
    LayOutSolved();
    closetLockerOpen = 1;
    game.RunFrames(1);
    // Zones 1, 10, 11 and 12 are each refused; only zone 10 still plays sound 10.44 with the
    // refusal.
    for (int zone : {1, 10, 11, 12}) {
        SCOPED_TRACE(zone);
        // currentLine is cleared on each pass so that each check sees only this click's reply.
        currentLine = 0;
        game.ClearRecords();
        game.ClickLocker(zone);
        EXPECT_EQ(currentLine, LineKeyOf(312, 289));
        EXPECT_EQ(game.Played(MakeResourceNumber(10, rtSound, 44)), zone == 10 ? 1u : 0u);
    }
    EXPECT_EQ(closetLockerOpen, 1);
    EXPECT_NE(closetLockerLastRandomClick, 0) << "RANDOM still records its click";
    EXPECT_EQ(IsLockerSolved(2, closetLockerCells), 1) << "nothing moved";
}

TEST(PreachersRoom, DoneOpensTheClosetOnlyOnceTheLockerIsReady) {
    // With the locker ready, Done (zone 10) closes the locker, starts the closet moving with
    // motion 1 and plays 47 and 10.43; when not ready, nothing changes and no sound plays.
    for (int32_t ready : {0, 1}) {
        SCOPED_TRACE(ready);
        RoomGame game;
        game.EnterAtCloset();
        preacherLockerReady = ready;
        LayOutSolved();
        closetLockerOpen = 1;
        game.RunFrames(1);
        game.ClearRecords();
        game.ClickLocker(10);
        EXPECT_EQ(closetLockerOpen, ready ? 0 : 1);
        EXPECT_EQ(closetDoorMotion, ready);
        EXPECT_EQ(game.Played(Sound312(47)), ready ? 1u : 0u);
        EXPECT_EQ(game.Played(MakeResourceNumber(10, rtSound, 43)), ready ? 1u : 0u);
        if (!ready) continue;
        // Once the opening closet door passes frame 14, the shelf view opens by itself.
        game.RunUntil([] { return shelfView == 1; }, 100, "the shelf");
        EXPECT_GT(closetDoorFrame, 14);
    }
}

TEST(PreachersRoom, TheEasySkipIsRefusedUntilTheLockerIsReady) {
    RoomGame game;
    // easyMode is set before entry so the offer appears, and is cleared at the end because it is a
    // shared global the following tests expect to be off.
    easyMode = 1;
    game.EnterAtCloset();
    LayOutSolved();
    closetLockerOpen = 1;
    // Two frames on a solved but unready locker bring up the choice panel for scene 312.
    game.RunFrames(2);
    EXPECT_EQ(choicePanelScene, 312) << "offered on a solved locker that is not ready";
    game.Hover(250, 40);  // yes on the choice panel
    // The yes button is clicked only if hovering has not already brought the panel to frame 7, and
    // the test waits up to 40 frames for that frame.
    if (choicePanelFrame != 7) game.ClickAt(250, 40);
    game.RunUntil([] { return choicePanelFrame == 7; }, 40, "the offer to open");
    game.ClickAt(250, 40);
    EXPECT_EQ(currentLine, LineKeyOf(312, 280));
    EXPECT_EQ(choicePanelScene, -2);
    easyMode = 0;
}

// ---- The wall panel.

TEST(WallPanel, TheCoversDecideWhichIdsAct) {
    struct Case {
        int32_t hiddenCover, metalCover, zone, id;
    };
    // Fields: hidden cover frame, metal cover frame, zone, expected hotspot; with the hidden cover
    // at 0 only zones 8 and 10 act (58, 60); at 14 with the metal cover at 15, zones 2, 4 and 9
    // give 59; with the metal cover at 25, zones 1 and 3 give 51 and zone 5 gives 55.
    const Case cases[] = {
        {0, 15, 1, -1},  {0, 15, 5, -1},  {0, 15, 8, 58},  {0, 15, 10, 60}, {14, 15, 2, 59},
        {14, 15, 4, 59}, {14, 25, 3, 51}, {14, 25, 1, 51}, {14, 15, 9, 59}, {14, 25, 5, 55},
    };
    // A single game serves every case, with the cover frames written directly before each pair of
    // hovers.
    RoomGame game;
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    game.OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hiddenCover << " " << c.metalCover << " " << c.zone);
        hiddenCoverFrame = c.hiddenCover;
        metalCoverFrame = c.metalCover;
        game.HoverPanel(c.zone);
        game.HoverPanel(c.zone);
        EXPECT_EQ(cursorHotspot, c.id);
    }
}

// However the room was entered, the panel's close-up opens at (210, 8).
TEST(WallPanel, TheCloseUpOpensAtTwoHundredTenEight) {
    RoomGame game;
    // The origin is zeroed first, so the values checked after entry come from the scene itself.
    wallPanelX = wallPanelY = 0;
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    EXPECT_EQ(wallPanelX, 210);
    EXPECT_EQ(wallPanelY, 8);
    game.OpenPanel();
    hiddenCoverFrame = 0;
    int x = 0, y = 0;
    ASSERT_TRUE(game.WindowPoint(panelMap, 8, &x, &y));
    // Hovering at the absolute point 210 + x, 8 + y reaching hotspot 58 shows that the map and
    // that origin agree.
    game.Hover(210 + x, 8 + y);
    game.Hover(210 + x, 8 + y);
    EXPECT_EQ(cursorHotspot, 58);
}

TEST(WallPanel, OutsideTheTrapTheWiresAndTheCapStay) {
    RoomGame game;
    // Both covers stand open, but without the trap the panel's parts refuse to change.
    game.EnterScene(312, {{"hiddenCoverFrame", 14}, {"metalCoverFrame", 25}}, 311);
    game.RunUntilIdle();
    game.OpenPanel();
    // Zone 1 answers 251 and sets wiring to 1; zone 5 answers 2551 without moving the slot.
    game.ClickPanel(1);
    EXPECT_EQ(currentLine, LineKeyOf(312, 251));
    EXPECT_EQ(wiring, 1);
    game.ClickPanel(5);
    EXPECT_EQ(currentLine, LineKeyOf(312, 2551));
    EXPECT_EQ(fuseSlotMotion, 0);
    // With the hidden cover shut and the preacher present, zone 8 answers 258 and the cover stays
    // still.
    hiddenCoverFrame = 0;
    PutCharacterInScene(preacherCharacter, 312, 1);
    game.ClickPanel(8);
    EXPECT_EQ(currentLine, LineKeyOf(312, 258));
    EXPECT_EQ(hiddenCoverMotion, 0);
}

TEST(WallPanel, TheMetalCoverNeedsTheScrewdriverOnceOwned) {
    struct Case {
        bool owned, held;
        int32_t motion;
        ResourceNumber sound;
        int32_t line;
    };
    const Case cases[] = {{false, false, 1, Sound312(1), 2591},
                          {true, true, 1, Sound312(3), 2591},
                          {true, false, 0, 0, 259}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << c.held);
        RoomGame game;
        game.EnterScene(312, {{"hiddenCoverFrame", 14}, {"preacherTrap", 1}}, 311);
        game.RunUntilIdle();
        game.OpenPanel();
        if (c.held) {
            // The screwdriver is put in hand and also added to the inventory, so it counts as both
            // held and owned.
            FirstChapterGame::Hold(itemScrewdriver);
            AddInventoryItem(itemScrewdriver);
        } else if (c.owned) {
            AddInventoryItem(itemScrewdriver);
        }
        game.ClearRecords();
        game.ClickPanel(9);
        EXPECT_EQ(metalCoverMotion, c.motion);
        EXPECT_EQ(currentLine, LineKeyOf(312, c.line));
        if (c.sound != 0) {
            EXPECT_EQ(game.Played(c.sound), 1u);
        }
        EXPECT_EQ(metalCoverUnscrewed, c.owned && c.held ? 1 : 0);
        // heldItem is global, so hands are emptied before the next case builds its game.
        FirstChapterGame::EmptyHands();
    }
}

TEST(WallPanel, TheFuseAndTheModelComeOutOfTheSlotAndGoBackIn) {
    struct Case {
        int32_t slot;
        int zone;
        int32_t item;  // 0: nothing held or taken
        bool take;     // the item comes out; else it goes in (held)
        int32_t slotAfter, motion;
    };
    // Traced from the table: slot 77 holds the fuse, 50 the model and 103 is empty; taking uses
    // zone 6, putting in works from zone 6 or 7, and an empty-handed click leaves the frame and
    // starts motion -1.
    const Case cases[] = {
        {77, 6, itemFuse, true, 103, 0},
        {50, 6, itemCSMModel, true, 103, 0},
        {103, 6, itemFuse, false, 77, 0},
        {103, 7, itemFuse, false, 77, 0},
        {103, 6, itemCSMModel, false, 50, 0},
        {103, 7, itemCSMModel, false, 50, 0},
        {103, 6, 0, false, 103, -1},
        {50, 7, 0, false, 50, -1},
        {77, 7, 0, false, 77, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.slot << " zone " << c.zone << " " << std::hex << c.item);
        RoomGame game;
        game.EnterScene(312, {{"hiddenCoverFrame", 14}, {"fuseSlotFrame", c.slot}}, 311);
        game.RunUntilIdle();
        game.OpenPanel();
        if (c.item != 0 && !c.take) {
            AddInventoryItem(c.item);
            FirstChapterGame::Hold(c.item);
        }
        // currentLine is preset to 255 so that the check for 0 shows the click replaced it with
        // the scene's empty line.
        currentLine = LineKeyOf(312, 255);
        game.ClickPanel(c.zone);
        EXPECT_EQ(fuseSlotFrame, c.slotAfter);
        EXPECT_EQ(fuseSlotMotion, c.motion);
        if (c.item != 0) {
            EXPECT_EQ(currentLine, 0) << "the scene's empty line";
            if (c.take) {
                // A taken item reaches the hand some frames after the click, hence the wait of up
                // to 100 frames.
                game.RunUntil([&] { return heldItem == c.item; }, 100, "the item in hand");
                EXPECT_EQ(HasItem(c.item), 1);
            } else {
                EXPECT_EQ(heldItem, 0);
                EXPECT_EQ(HasItem(c.item), 0) << "put into the slot";
            }
        }
        FirstChapterGame::EmptyHands();
    }
}

TEST(WallPanel, TheSlotRefusesWhatDoesNotFit) {
    struct Case {
        int32_t slot;
        int zone;
        int32_t held;
    };
    // Anything but the FUSE or the model into the empty slot; either into a full one.
    const Case cases[] = {{103, 7, itemScrewdriver},
                          {103, 6, itemScrewdriver},
                          {77, 7, itemCSMModel},
                          {50, 7, itemFuse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " zone " << c.zone);
        RoomGame game;
        game.EnterScene(312, {{"hiddenCoverFrame", 14}, {"fuseSlotFrame", c.slot}}, 311);
        game.RunUntilIdle();
        game.OpenPanel();
        AddInventoryItem(c.held);
        FirstChapterGame::Hold(c.held);
        game.ClickPanel(c.zone);
        // A refused item leaves the slot's frame and motion as they were, stays in hand, and gets
        // some reply.
        EXPECT_EQ(fuseSlotFrame, c.slot);
        EXPECT_EQ(fuseSlotMotion, 0);
        EXPECT_EQ(heldItem, c.held) << "still in hand";
        EXPECT_NE(currentLine, 0) << "the default reply";
        FirstChapterGame::EmptyHands();
    }
}

TEST(WallPanel, ABurntFuseTakenOutGetsItsTwoRemarksInTurn) {
    RoomGame game;
    game.EnterScene(312, {{"hiddenCoverFrame", 14}, {"fuseSlotFrame", 77}, {"fuseMelted", 1}}, 311);
    game.RunUntilIdle();
    game.OpenPanel();
    // With the fuse melted, taking it out alternates remarks 42 and 43, and putting it back
    // restores frame 77 each time.
    for (int32_t line : {42, 43, 42}) {
        SCOPED_TRACE(line);
        game.ClickPanel(6);
        EXPECT_EQ(currentLine, LineKeyOf(312, line));
        game.RunUntil([] { return heldItem == itemFuse; }, 100, "the fuse in hand");
        game.ClickPanel(7);  // back in
        EXPECT_EQ(fuseSlotFrame, 77);
    }
}

TEST(WallPanel, TheOrnamentOpensItsOwnViewOnceTheLockerIsReady) {
    constexpr ResourceNumber cover = MakeResourceNumber(312, rtSprite, 13);
    // Counts draws of the cover sprite in one frame at one depth.
    auto frameDrawn = [](const RoomGame& game, uint16_t frame, uint16_t depth) {
        int n = 0;
        for (const DLREC& r : game.SpritesDrawn(cover))
            if (r.fr == frame && r.Z == depth) n++;
        return n;
    };
    {
        RoomGame game;
        game.EnterScene(312, {}, 311);
        game.RunUntilIdle();
        game.OpenPanel();
        // Before the locker is ready, the ornament point (100, 30) is not hotspot 67 and its frame
        // 15 is not drawn at 10115.
        game.Hover(wallPanelX + 100, wallPanelY + 30);
        game.Hover(wallPanelX + 100, wallPanelY + 30);
        EXPECT_NE(cursorHotspot, 67) << "no ornament before the locker is ready";
        EXPECT_EQ(frameDrawn(game, 15, 10115), 0);
    }
    RoomGame game;
    game.EnterScene(312, {{"preacherLockerReady", 1}}, 311);
    game.RunUntilIdle();
    game.OpenPanel();
    // Three points across the ornament all give hotspot 67 once the locker is ready.
    for (auto [x, y] : {std::pair{89, 18}, std::pair{120, 40}, std::pair{100, 30}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        game.Hover(wallPanelX + x, wallPanelY + y);
        game.Hover(wallPanelX + x, wallPanelY + y);
        EXPECT_EQ(cursorHotspot, 67);
    }
    EXPECT_EQ(frameDrawn(game, 15, 10115), 1);
    // Clicking the ornament switches to its view (wallPanelOpen 2), says 267 and marks it seen;
    // the next frame draws frame 16 at 10116 instead of 15 at 10115.
    game.ClickAt(wallPanelX + 100, wallPanelY + 30);
    EXPECT_EQ(wallPanelOpen, 2);
    EXPECT_EQ(currentLine, LineKeyOf(312, 267));
    EXPECT_EQ(ornamentSeen, 1);
    game.RunFrames(1);
    EXPECT_EQ(frameDrawn(game, 16, 10116), 1);
    EXPECT_EQ(frameDrawn(game, 15, 10115), 0);
    game.HoverPanel(8);  // the hidden switch: dead in the ornament view
    EXPECT_EQ(cursorHotspot, -1);
    game.ClickPanel(8);
    EXPECT_EQ(hiddenCoverMotion, 0);
    // Standing on zone 2 does not close the ornament view, whereas the shelf and the locker were
    // closed by the same step.
    game.StandInZone(2);
    game.RunFrames(2);
    EXPECT_EQ(wallPanelOpen, 2) << "the ornament view stays off the picture's zone";
    // The hero is returned to the picture's zone before the close button takes the view back to
    // the panel.
    game.StandInZone(1);
    game.ClickPanel(10);  // the close button: back to the panel
    EXPECT_EQ(wallPanelOpen, 1);
    // currentLine is cleared so the second opening can be seen to say nothing.
    currentLine = 0;
    game.ClickAt(wallPanelX + 100, wallPanelY + 30);
    EXPECT_EQ(wallPanelOpen, 2);
    EXPECT_EQ(currentLine, 0) << "line 267 only the first time";
    // The first close returns to the panel and the second closes it.
    game.ClickPanel(10);
    game.ClickPanel(10);  // and closed
    EXPECT_EQ(wallPanelOpen, 0);
}

// ---- The bell.

struct BellTest {
    // Wiring, slot frame, fuseMelted, firstWiring set before the bell; line is the reply expected.
    int32_t wiring, slot, melted, first;
    int32_t line;  // 0: the escape
};

TEST(Bell, TheFirstPoweredWiringFailsAndTheOtherRingsTheHeroFree) {
    // Wiring 1 or 7 with the slot at 52 or 77 gives 31; wiring 6 gives 40 with the slot at 52 or
    // 25; only wiring 7 on slot 25 after firstWiring 6, melted, escapes.
    const BellTest cases[] = {
        {1, 52, 0, 0, 31}, {6, 52, 0, 0, 40}, {7, 52, 1, 6, 31},
        {7, 25, 1, 6, 0},  {6, 25, 0, 6, 40}, {7, 77, 0, 6, 31},
    };
    for (const BellTest& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.wiring << " " << c.slot << " " << c.melted << " " << c.first);
        RoomGame game;
        game.EnterScene(312, {}, 311);
        game.RunUntilIdle();
        preacherTrap = 1;
        airStage = 1;
        wiring = c.wiring;
        fuseSlotFrame = c.slot;
        fuseMelted = c.melted;
        firstWiring = c.first;
        // This arrival rings the bell; the run ends when walkAction leaves 0x304, which is when
        // the outcome is decided.
        game.Arrive(0x304, 1);
        game.RunUntil([] { return walkAction != 0x304; }, 200, "the turning point");
        if (c.line != 0) {
            EXPECT_EQ(currentLine, LineKeyOf(312, c.line));
            EXPECT_EQ(preacherTrap, 1);
        }
        if (c.line == 40) {
            EXPECT_EQ(sparkActive, 1);
            EXPECT_EQ(wiring, 1);
            // A spark resets wiring to 1 and keeps the first wiring seen: case 6 on 52 with first
            // 0 stores 6, and case 6 on 25 with first 6 keeps 6; only slot 52 melts the fuse.
            EXPECT_EQ(firstWiring, c.first == 0 ? c.wiring : c.first);
            EXPECT_EQ(fuseMelted, c.slot == 52 ? 1 : c.melted);
        }
        if (c.line == 0) {
            EXPECT_EQ(preacherTrap, 2);
            EXPECT_EQ(inputLocked, 1);
            // Either field may show 313, depending on whether the switch of scene has already
            // happened within the run.
            EXPECT_EQ(nextScene == 313 || currentScene == 313, true);
            bool stopped = false;
            // Some recorded sound must carry the stop-looping request when the trap ends.
            for (const RecordedSound& s : game.sounds)
                stopped = stopped || s.loop == soundStopLooping;
            EXPECT_TRUE(stopped);
        }
    }
}

TEST(Bell, TheEscapeLeadsThroughTheAltarBackToTheRoomAndTheDoctor) {
    RoomGame game;
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    preacherTrap = 1;
    airStage = 1;
    wiring = 7;
    firstWiring = 6;
    fuseSlotFrame = 25;
    game.Arrive(0x304, 1);
    // The escape goes to 313 with the hero idle, and returns to 312 within 600 frames.
    game.RunUntil([] { return currentScene == 313; }, 200, "the altar");
    EXPECT_EQ(playerActor.state, 0);
    game.RunUntil([] { return currentScene == 312; }, 600, "the room again");
    // Back in the room, the hero stands at (314, 400), the doctor's talk is at step 8061, the slot
    // is reset to 52 and the model is owned.
    EXPECT_EQ(playerActor.x, 314);
    EXPECT_EQ(playerActor.y, 400);
    EXPECT_EQ(conversation, doctorConversationId);
    EXPECT_EQ(doctorTopicStep, 8061) << "his remarks begun";
    EXPECT_EQ(fuseSlotFrame, 52);
    EXPECT_EQ(HasItem(itemCSMModel), 1);
}

TEST(Bell, TheAlarmSendsThePreacherToTheEntranceAndRitaToTheAltar) {
    // With the warning at 2 the bell raises the alarm whether or not the trap is set, and leaves
    // the trap as it was.
    for (int32_t trap : {0, 1}) {
        SCOPED_TRACE(trap);
        RoomGame game;
        game.EnterScene(312, {}, 311);
        game.RunUntilIdle();
        ripperWarning = 2;
        preacherTrap = trap;
        airStage = 1;
        game.ClearRecords();
        game.Arrive(0x304, 1);
        game.RunUntil([] { return walkAction != 0x304; }, 200, "the turning point");
        EXPECT_EQ(colonyAlarm, 1);
        EXPECT_EQ(ripperWarning, 0);
        EXPECT_EQ(game.Played(MakeResourceNumber(310, rtSound, 1)), 1u);
        EXPECT_EQ(currentLine, LineKeyOf(312, 33));
        // The preacher is moved to 311 in phase 6 and Rita to 313, both in state -1.
        EXPECT_EQ(preacherCharacter.scene, 311);
        EXPECT_EQ(preacherCharacter.state, -1);
        EXPECT_EQ(preacherCharacter.phase, 6);
        EXPECT_EQ(ritaCharacter.scene, 313);
        EXPECT_EQ(ritaCharacter.state, -1);
        EXPECT_EQ(preacherTrap, trap);
        // The gesture must finish before the game is destroyed.
        game.RunUntil([] { return walkAction == 0; }, 200, "the gesture's end");
    }
}

// ---- The air.

// The trap's room with the door shut and the countdown at its first frame.
void Trapped(RoomGame& game) {
    game.EnterScene(312, {}, 311);
    game.RunUntilIdle();
    // Zone 2 shuts the door as in the earlier test; the trap is set only once the door is shut,
    // and the records are cleared so that sound checks begin with the countdown.
    game.StandInZone(2);
    game.RunUntil([] { return preacherDoorFrame == 1; }, 200, "the door shut");
    preacherTrap = 1;
    game.ClearRecords();
    game.RunFrames(1);
    ASSERT_EQ(airStage, 1);
}

TEST(Air, SixStagesOfTwentyThreeSecondsThenTheHeroChokes) {
    RoomGame game;
    Trapped(game);
    const int32_t start = gameClock;
    std::vector<int32_t> stageTimes;
    // Each change of stage is recorded with its time since the first stage.
    int32_t lastStage = 1;
    while (gameOverLine == 0 && pendingGameOverLine == 0) {
        game.RunFrames(1);
        if (airStage != lastStage) {
            stageTimes.push_back(GameTimeDiff(gameClock, start));
            lastStage = airStage;
        }
        // The 150 s cap ends the loop if the game never ends; six stages of 23 s take 138 s.
        if (GameTimeDiff(gameClock, start) > 150 * second) break;
    }
    ASSERT_EQ(stageTimes.size(), 6u);
    for (size_t k = 0; k < stageTimes.size(); k++) {
        SCOPED_TRACE(k);
        // Stage change k comes (k + 1) × 23 s after the start: 23 s for k = 0 and 138 s for k = 5,
        // up to two frames late.
        EXPECT_GE(stageTimes[k], static_cast<int32_t>(k + 1) * 23 * second);
        EXPECT_LE(stageTimes[k], static_cast<int32_t>(k + 1) * 23 * second + 2 * frameUnits);
    }
    // After the sixth change the stage is 7, input is locked and the game-over line is pending at
    // least 3 s, less a frame, ahead.
    EXPECT_EQ(airStage, 7);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(pendingGameOverLine, 0x100129);
    EXPECT_GE(GameTimeDiff(gameOverTime, gameClock), 3 * second - frameUnits);
    // The sounds: 10, then the loop 11 after it; per stage the one-shot after the loop.
    const auto first10 = game.SoundsIn(Sound312(10), 1);
    ASSERT_FALSE(first10.empty());
    const auto loop11 = game.SoundsIn(Sound312(11), 1);
    ASSERT_FALSE(loop11.empty());
    EXPECT_EQ(loop11[0].waitFor, Sound312(10));
    EXPECT_EQ(loop11[0].loop, soundLooped);
    // For s from 1 to 6, the one-shot 20 + s is queued to wait for sound 10 + s; after the last
    // stage, sound 20 waits for 26.
    for (uint32_t s = 1; s <= 6; s++) {
        SCOPED_TRACE(s);
        const auto oneShot = game.SoundsIn(Sound312(20 + s), 1);
        ASSERT_EQ(oneShot.size(), 1u);
        EXPECT_EQ(oneShot[0].waitFor, Sound312(10 + s));
    }
    const auto last = game.SoundsIn(Sound312(20), 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].waitFor, Sound312(26));
    // Gasps, with the three remarks on the first three.
    EXPECT_GE(game.SoundsIn(MakeResourceNumber(155, rtSound, 1), 3).size(), 10u);
    for (int32_t n : {61, 62, 63}) EXPECT_TRUE(game.Said(n)) << n;
    EXPECT_EQ(airRemarkCount, 3);
    // Noises 12-15 s apart, ramping across.
    const auto noises = game.SoundsIn(Sound312(31), 2);
    ASSERT_GE(noises.size(), 8u);
    for (const RecordedSound& n : noises) {
        // Each noise starts hard to one side at ±10000 and pans to the opposite side.
        EXPECT_EQ(std::abs(n.pan), 10000);
        EXPECT_EQ(n.panTarget, -n.pan);
    }
}

TEST(Air, ALoadKeepsTheStageAndStartsItsLoopAgain) {
    RoomGame game;
    Trapped(game);
    airStage = 3;
    // Zeroed times make every timer due on the next frame.
    airStageTime = airLineTime = airNoiseTime = 0;  // as after a load
    game.ClearRecords();
    game.RunFrames(1);
    // The stage is kept at 3 and its loop 13 is restarted, looping; the next stage still needs a
    // full 23 s, less a frame.
    EXPECT_EQ(airStage, 3);
    const auto loop = game.SoundsIn(Sound312(13), 1);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].loop, soundLooped);
    const int32_t start = gameClock;
    game.RunUntil([] { return airStage == 4; }, 30 * 25, "the next stage");
    EXPECT_GE(GameTimeDiff(gameClock, start), 23 * second - frameUnits);
}

// The trap's first frame: the first gasp 10-15 s ahead, the first noise 6-8 s ahead.
TEST(Air, TheFirstGaspAndNoiseTimes) {
    RoomGame game;
    Trapped(game);
    // Each window allows one frame early, for the frame on which the times were set.
    EXPECT_GE(GameTimeDiff(airLineTime, gameClock), 10 * second - frameUnits);
    EXPECT_LE(GameTimeDiff(airLineTime, gameClock), 15 * second);
    EXPECT_GE(GameTimeDiff(airNoiseTime, gameClock), 6 * second - frameUnits);
    EXPECT_LE(GameTimeDiff(airNoiseTime, gameClock), 8 * second);
}

// A gasp at stage s sets the next one (7 - s) s + 0-1 s ahead; a noise the next 12-15 s ahead.
TEST(Air, GaspsQuickenWithTheStagesAndNoisesComeEveryTwelveToFifteenSeconds) {
    for (const int32_t stage : {1, 3, 6}) {
        SCOPED_TRACE(stage);
        RoomGame game;
        Trapped(game);
        // The stage and noise timers are pushed 20 s ahead so that only the gasp is due on this
        // frame: stage 3 sets the next gasp 4 to 5 s ahead, stage 6 1 to 2 s ahead.
        airStage = stage;
        airStageTime = airNoiseTime = ClockPlus(20 * second);
        airLineTime = gameClock;
        game.RunFrames(1);
        const int32_t ahead = GameTimeDiff(airLineTime, gameClock);
        EXPECT_GE(ahead, (7 - stage) * second - frameUnits);
        EXPECT_LE(ahead, (8 - stage) * second);
    }
    RoomGame game;
    Trapped(game);
    // The same setup the other way round: only the noise is due, and it sets the next one 12 to 15
    // s ahead.
    airStageTime = airLineTime = ClockPlus(20 * second);
    airNoiseTime = gameClock;
    game.RunFrames(1);
    EXPECT_GE(GameTimeDiff(airNoiseTime, gameClock), 12 * second - frameUnits);
    EXPECT_LE(GameTimeDiff(airNoiseTime, gameClock), 15 * second);
}

// The open picture 312.7.3 shows while the hidden cover's frame is above 12; the foreground
// 312.7.50 lies at depth 410.
TEST(PreachersRoom, TheOpenPictureFollowsTheHiddenCover) {
    // Frames 12 and 13 sit on either side of the threshold, so 12 hides the open picture and 13
    // shows it.
    for (const int32_t frame : {12, 13}) {
        SCOPED_TRACE(frame);
        RoomGame game;
        game.EnterScene(312, {{"hiddenCoverFrame", frame}}, 311);
        game.RunFrames(1);
        EXPECT_EQ(game.Sprites(MakeResourceNumber(312, rtSprite, 3)).empty(), frame <= 12);
        const auto front = game.Sprites(MakeResourceNumber(312, rtSprite, 50));
        ASSERT_EQ(front.size(), 1u);
        EXPECT_EQ(front[0].Z, 410);
        EXPECT_EQ(front[0].fr, 1);
    }
}

}  // namespace
