// The book room (322) with GAMBLER, RITA's locked door and the RIPPER's meeting, and RITA's
// tarot room (324) with its entries, the books and the slot, the secret door, the watched
// locker and the seated hero, on generated data. Talks are stand-in blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/wings.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/hotspot_rows.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber lockerPanelMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr int32_t lockerDone = 10;

// Casts a constant from the scenes' word headers straight to a ResourceNumber, with no packing of
// group or kind, unlike Sound below.
ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}
// Packs a sound's group and index with rtSound; Sound(10, 22) is compared with the harness's
// recorded sounds.
ResourceNumber Sound(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSound, index);
}

// Talks that run and change nothing until a test ends them.
void QuietTalks() {
    // Clears the registered blocks first, so nothing an earlier test registered is still attached
    // to these four talk ids.
    ResetConversationBlocks();
    for (const int32_t* id : {&gamblerConversationId, &ripperConversationId, &hackerConversationId,
                              &ritaConversationId})
        RegisterConversationBlock(id, [] {
            // The block only moves a zero position to 10, so a nonzero position the scene set on
            // opening (20, 16, 2210 in the tests below) is left for the test to read.
            if (dialoguePosition == 0) dialoguePosition = 10;
        });
}

// A ColonyGame over 315, 322, 324, 325 and 371: the two rooms under test, the room they are
// entered from, the passage behind the secret door and the card table. QuietTalks runs in the
// constructor, so every test starts with the four talks quiet.
struct Wing : ColonyGame {
    Wing() : ColonyGame({315, 322, 324, 325, 371}) { QuietTalks(); }
};

// ---- 322.

TEST(BookRoom, GamblersRectangleInvitesHimToTalk) {
    Wing game;
    gamblerCharacter.scene = 322;
    game.EnterScene(322, {}, 315);
    game.RunUntilIdle();
    for (auto [x, y] : {std::pair{107, 220}, std::pair{140, 263}}) {
        game.Hover(x, y);
        EXPECT_EQ(cursorHotspot, gamblerHandle) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{106, 220}, std::pair{141, 263}, std::pair{107, 264}}) {
        game.Hover(x, y);
        EXPECT_NE(cursorHotspot, gamblerHandle) << x << ", " << y;
    }
    game.ClickAt(120, 240);
    // Compared through std::abs, so the check holds whether the running talk's id is kept positive
    // or negated.
    EXPECT_EQ(std::abs(conversation), gamblerConversationId);
    EXPECT_EQ(gamblerCharacter.acquaintanceLevel, 1);
    // With gamblerBetExplained at its start value the talk opens at 20; the next test sets it to 2
    // and gets 16.
    EXPECT_EQ(dialoguePosition, 20);
    EXPECT_EQ(gamblerTopicStep, -1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    // While the talk runs the rectangle is no hotspot.
    game.Hover(120, 240);
    EXPECT_NE(cursorHotspot, gamblerHandle);
    // Up to 400 frames for the scripted walk; it ends within 4 pixels of (181, 329).
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 400, "the walk to the table");
    EXPECT_NEAR(playerActor.x, 181.0f, 4.0f);
    EXPECT_NEAR(playerActor.y, 329.0f, 4.0f);
}

TEST(BookRoom, OnceTheBetWasExplainedTheTalkOpensAtSixteen) {
    Wing game;
    gamblerCharacter.scene = 322;
    gamblerBetExplained = 2;
    game.EnterScene(322, {}, 315);
    game.RunUntilIdle();
    game.ClickAt(120, 240);
    EXPECT_EQ(dialoguePosition, 16);
}

TEST(BookRoom, AnAgreedGameFadesToTheCardTable) {
    Wing game;
    gamblerCharacter.scene = 322;
    game.EnterScene(322, {}, 315);
    gamblerGameState = 1;  // as the talk leaves it
    inputLocked = 1;
    // A single frame takes the state from 1 to 2 and starts the fade; by the time 371 is current
    // the state is back to 0.
    game.RunFrames(1);
    EXPECT_EQ(gamblerGameState, 2);
    EXPECT_NE(fadeOutStep, 0);
    game.RunUntil([] { return currentScene == 371; }, 200, "the card table");
    EXPECT_EQ(gamblerGameState, 0);
}

// The door to 324 by RITA's scene and the item held.
TEST(BookRoom, RitasDoorOpensByItselfOnlyWhileSheIsHomeOrNowhere) {
    for (int32_t rita : {324, 0}) {
        Wing game;
        ritaCharacter.scene = rita;
        game.EnterScene(322, {}, 315);
        game.StandInZone(10);
        game.RunUntil([] { return ritaDoorFrame == 16; }, 100, "the door open");
    }
    Wing game;
    ritaCharacter.scene = 311;
    game.EnterScene(322, {}, 315);
    game.RunFrames(2);
    EXPECT_FALSE(game.SpritesDrawn(Res(ritaDoorLockLight)).empty());
    game.Arrive(10);
    EXPECT_TRUE(game.Said(LineKeyOf(322, 21)));
    EXPECT_EQ(ritaDoorFrame, 1);
}

TEST(BookRoom, ThreeCardsOpenTheLockAndThreeDoNothing) {
    for (int32_t card : {itemPagersCard, itemMarshallsCard, itemPreachersCard}) {
        Wing game;
        ritaCharacter.scene = 311;
        game.EnterScene(322, {}, 315);
        game.RunUntilIdle();
        AddInventoryItem(card);
        game.Hold(card);
        game.Arrive(10);
        // Lets the held-card action on zone 10 run to its end before the checks.
        game.FinishAction();
        // Either is enough, since by the end of the action the door may already have left frame 1.
        EXPECT_TRUE(ritaDoorMotion == 1 || ritaDoorFrame > 1) << std::hex << card;
        EXPECT_EQ(game.SoundsOf(Sound(10, 22)).size(), 1u);
        EXPECT_EQ(playerActor.facing, 3);
    }
    for (int32_t card : {itemPersonalCard, itemGamblersCard, itemTarotCard146}) {
        Wing game;
        ritaCharacter.scene = 311;
        game.EnterScene(322, {}, 315);
        game.RunUntilIdle();
        AddInventoryItem(card);
        game.Hold(card);
        game.Arrive(10);
        game.FinishAction();
        EXPECT_TRUE(game.Said(LineKeyOf(322, 22))) << std::hex << card;
        EXPECT_EQ(ritaDoorMotion, 0);
    }
}

// The door to 324 left open is kept in a saved game: loaded in her room, RITA still stays out
// of 322 until the hero shuts it.
TEST(BookRoom, RitasDoorLeftOpenIsKeptInASave) {
    Wing game;
    // Entered with the door at frame 16; it is set to 1 between save and load, so reading 16
    // afterwards can only come from slot 7.
    game.EnterScene(324, {{"ritaDoorFrame", 16}}, 322);
    SaveToSlot(7);
    ritaDoorFrame = 1;
    LoadFromSlot(7);
    EXPECT_EQ(ritaDoorFrame, 16);
    // While the door is open, RITA is refused entry to 322.
    EXPECT_EQ(CanCharacterEnterScene(ritaHandle, 322), 0);
}

TEST(BookRoom, StandingAtHerDoorKeepsRitaFromComingIn) {
    Wing game;
    ritaCharacter.scene = 324;
    game.EnterScene(322, {}, 315);
    // Made due now; one frame with the hero in zone 1 pushes her next move 5 seconds on.
    ritaCharacter.nextMoveTime = gameSeconds;
    game.StandInZone(1);
    game.RunFrames(1);
    EXPECT_EQ(ritaCharacter.nextMoveTime, gameSeconds + 5);
}

// The walk reference by the player's feet: (x, y) -> reference.
TEST(BookRoom, FiguresAreSizedByWhereTheyStand) {
    // Each case places the hero facing 0 and reads walkSpeed after one frame. y 268 gives 154.95
    // and y 300 gives 276.70 at x 300, yet x 511 at y 300 gives 154.95 again and y 310 drops to
    // 110.68, so both x and y matter. frameStep stays 0x888 throughout.
    struct Case {
        int32_t x, y;
        float reference;
    };
    Wing game;
    game.EnterScene(322, {}, 315);
    EXPECT_EQ(minFigureHeight, 95);
    for (const Case& c : {Case{300, 268, 154.9534f}, Case{300, 300, 276.7025f},
                          Case{511, 300, 154.9534f}, Case{300, 310, 110.681f}}) {
        PlacePlayer(c.x, c.y, 0);
        game.RunFrames(1);
        EXPECT_NEAR(playerActor.walkSpeed, c.reference, 0.01f) << c.x << ", " << c.y;
        EXPECT_EQ(playerActor.frameStep, 0x888);
    }
}

TEST(BookRoom, TheRoomsThemeUnlessACountdownOrTheAlarmRuns) {
    {
        Wing game;
        game.EnterScene(322, {}, 315);
        // With no alarm and no countdown, entry plays 3158.
        EXPECT_EQ(musicTheme, 3158);
        // Action 4 with the alarm says 31 and stays.
        colonyAlarm = 1;
        game.Arrive(4);
        EXPECT_TRUE(game.Said(LineKeyOf(322, 31)));
        EXPECT_EQ(nextScene, 322);
        colonyAlarm = 0;
        // Read before the second arrival: with the alarm cleared, action 4 switches to the saved
        // return theme.
        const int32_t back = bookRoomReturnTheme;
        game.Arrive(4);
        EXPECT_EQ(musicTheme, back);
    }
    {
        Wing game;
        // A countdown 100 seconds ahead: entry keeps savedMusicTheme rather than 3158 and records
        // it as the return theme.
        countdownEnd = gameSeconds + 100;
        game.EnterScene(322, {}, 315);
        EXPECT_EQ(musicTheme, savedMusicTheme);
        EXPECT_EQ(bookRoomReturnTheme, musicTheme);
    }
}

TEST(BookRoom, TheRippersMeetingAfterTheChambersWereFound) {
    Wing game;
    // Stage 1 entered from 324 starts the meeting: theme 3108, colonyActor1 at (239, 265) after
    // rounding, the RIPPER's talk at step 1050 in a scripted sequence, the three watchers posed,
    // and their next look 120 seconds off. At stage 2 (next test) none of it happens.
    secretChambersStage = 1;
    game.EnterScene(322, {}, 324);
    EXPECT_EQ(musicTheme, 3108);
    EXPECT_EQ(std::lround(colonyActor1.x), 239);
    EXPECT_EQ(std::lround(colonyActor1.y), 265);
    EXPECT_EQ(std::abs(conversation), ripperConversationId);
    EXPECT_EQ(ripperTopicStep, 1050);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(conversationSetScriptedWalk, 1);
    EXPECT_EQ(rosaCharacter.poseDirection, 3);
    EXPECT_EQ(professorCharacter.poseDirection, 2);
    EXPECT_EQ(jakeCharacter.poseDirection, 2);
    for (const ColonyCharacter* c : {&jakeCharacter, &professorCharacter, &rosaCharacter})
        EXPECT_EQ(c->nextLookTime, gameSeconds + 120);
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 300, "the walk to the RIPPER");
    EXPECT_NEAR(playerActor.x, 200.0f, 4.0f);

    // The plaza door opens for the RIPPER's figure in region 3.
    int x = 0, y = 0;
    // Any point of walk region 3 will do; colonyActor1 is put there in 322, and the door must
    // reach frame 16 within 100 frames.
    game.WalkZonePoint(3, &x, &y);
    InitActor(colonyActor1, x, y, 0);
    colonyActor1.scene = 322;
    game.RunUntil([] { return plazaDoorFrame == 16; }, 100, "the plaza door open");
}

TEST(BookRoom, AfterTheMeetingTheBookRoomIsQuiet) {
    Wing later;
    secretChambersStage = 2;
    later.EnterScene(322, {}, 324);
    EXPECT_EQ(conversation, 0);
    EXPECT_NE(ripperTopicStep, 1050);
}

// ---- 324.

TEST(TarotRoom, BackFromTheFilmHackerAndWebberStandOutsideTheSlots) {
    Wing game;
    // Entered from 5: HACKER and the professor stand at fixed points with state -6 in 324 but hold
    // none of its slots, the preacher's phase and countdown both run 180 seconds, and HACKER's
    // talk opens at 2210.
    game.EnterScene(324, {}, 5);
    EXPECT_EQ(hackerCharacter.x, 360);
    EXPECT_EQ(hackerCharacter.y, 365);
    EXPECT_EQ(professorCharacter.x, 288);
    EXPECT_EQ(professorCharacter.y, 356);
    for (const ColonyCharacter* c : {&hackerCharacter, &professorCharacter}) {
        EXPECT_EQ(c->state, -6);
        EXPECT_EQ(c->scene, 324);
        const int32_t* occupants = ColonyOccupants(324);
        // If ColonyOccupants returns null, the loop checks nothing.
        for (int32_t s = 0; occupants != nullptr && s < ColonySlotCount(324); s++)
            EXPECT_NE(occupants[s], c->handle);
    }
    EXPECT_EQ(preacherPhase, 11);
    EXPECT_EQ(countdownEnd, gameSeconds + 180);
    EXPECT_EQ(preacherPhaseTime, gameSeconds + 180);
    EXPECT_EQ(std::abs(conversation), hackerConversationId);
    EXPECT_EQ(dialoguePosition, 2210);
    EXPECT_EQ(playerSeated, 0);
}

TEST(TarotRoom, FromTheBookRoomTheVisitorsAreSentAway) {
    Wing game;
    jessicaCharacter.scene = 324;
    preacherCharacter.scene = 324;
    ritaCharacter.scene = 324;
    game.EnterScene(324, {}, 322);
    EXPECT_EQ(jessicaCharacter.destination, 315);
    EXPECT_GE(jessicaCharacter.nextMoveTime, gameSeconds + 3);
    EXPECT_LE(jessicaCharacter.nextMoveTime, gameSeconds + 13);
    EXPECT_EQ(preacherCharacter.destination, 313);
    EXPECT_EQ(preacherCharacter.nextMoveTime, gameSeconds + 3);
    EXPECT_FALSE(game.Said(LineKeyOf(324, 101)));
}

TEST(TarotRoom, WithRitaNowhereTheHeroWonders) {
    Wing empty;
    ritaCharacter.scene = 0;
    empty.EnterScene(324, {}, 322);
    EXPECT_TRUE(empty.Said(LineKeyOf(324, 101)));
    EXPECT_EQ(musicTheme, 3157);
}

TEST(TarotRoom, FromThePassageTheSecretDoorStandsOpenThenCloses) {
    Wing game;
    game.EnterScene(324, {}, 325);
    // From 325 the door is open (frame 16) after one frame, and still 16 sixty frames after idle.
    game.RunFrames(1);
    EXPECT_EQ(secretDoorFrame, 16);
    // It waits while the player stands in its doorway, and shuts once he is out.
    game.RunUntilIdle();
    game.RunFrames(60);
    EXPECT_EQ(secretDoorFrame, 16);
    game.StandInZone(3);
    // Standing in zone 3 takes the hero out of the doorway, so it shuts to frame 1.
    game.RunUntil([] { return secretDoorFrame == 1; }, 300, "the secret door shut");
    // A walk to it that arrives after it shut does nothing.
    game.Arrive(10);
    // walkAction 0 and nextScene still 324 show the late arrival at zone 10 neither acted nor
    // left.
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(nextScene, 324);
}

TEST(TarotRoom, LeftOpenTheSecretDoorShowsItsPictureForever) {
    Wing game;
    secretDoorLeftOpen = 1;
    game.EnterScene(324, {}, 322);
    // After 90 frames the door rests at frame 17, drawn with its open picture and without its door
    // sprite.
    game.RunFrames(90);
    EXPECT_EQ(secretDoorFrame, 17);
    EXPECT_FALSE(game.SpritesDrawn(Res(secretDoorOpenPicture)).empty());
    EXPECT_TRUE(game.SpritesDrawn(Res(secretDoorSprite)).empty());
    // Held open, it is the way through to 325.
    game.ClickWhenIdle(1);
    game.RunUntil([] { return currentScene == 325; }, 600, "the passage behind the door");
}

// The way through the secret door shows once it is more than fifteen frames open.
TEST(TarotRoom, TheSecretDoorIsAWayOnlyAboveFrameFifteen) {
    Wing game;
    game.EnterScene(324, {}, 322);
    game.RunUntilIdle();
    for (int32_t frame : {15, 16}) {
        SCOPED_TRACE(frame);
        // Motion 0 keeps the door from moving and the close time ahead of the clock keeps it from
        // shutting while the row is checked at (250, 385).
        secretDoorFrame = frame;
        secretDoorMotion = 0;
        secretDoorCloseTime = GameTimeAdd(gameClock, 0x780000);
        // At frame 15 hotspot 1 has no cursor, at 16 it has the up arrow and its walk values.
        if (frame == 15)
            CheckHotspotRow(game, {1, "", nullptr, -1, 0, -1, 0}, 250, 385);
        else
            CheckHotspotRow(game, {1, "", &cursorArrowUp, 312, 334, 2, 10}, 250, 385);
    }
}

struct Slot : Wing {
    // Enters 324 from 322, stands in zone 5 and sets bookCloseUpOpen, with one frame so the
    // close-up is drawn before any test clicks it.
    Slot() {
        EnterScene(324, {}, 322);
        RunUntilIdle();
        StandInZone(5);
        bookCloseUpOpen = 1;
        RunFrames(1);
    }
    // Clicks zone 5 of the close-up's zone map, offset by the close-up's window origin.
    void ClickSlot() { ClickWindowZone(Res(bookCloseUpZones), 5, bookCloseUpX, bookCloseUpY); }
};

TEST(TarotRoom, TheSensorIsTheBookUntilTheBookIsPushed) {
    Slot game;
    int x = 0, y = 0;
    // WindowPoint gives a point inside zone 5 relative to the window; adding bookCloseUpX and
    // bookCloseUpY makes it a screen point.
    ASSERT_TRUE(game.WindowPoint(Res(bookCloseUpZones), 5, &x, &y));
    game.Hover(bookCloseUpX + x, bookCloseUpY + y);
    // Before the push the sensor shows as hotspot 73 and a click says 253 and sets state 2;
    // afterwards it is hotspot 75 and says 2552.
    EXPECT_EQ(cursorHotspot, 73);
    game.ClickSlot();
    EXPECT_TRUE(game.Said(LineKeyOf(324, 253)));
    EXPECT_EQ(bookCloseUpState, 2);
    game.Hover(bookCloseUpX + x, bookCloseUpY + y);
    EXPECT_EQ(cursorHotspot, 75);
    game.ClickSlot();
    EXPECT_TRUE(game.Said(LineKeyOf(324, 2552)));
}

// The books close-up zone by zone: the label over each and the line a click says; the panel
// at depth 10110 and the lit close button (frame 4) at 10111.
TEST(TarotRoom, TheBooksCloseUpZones) {
    Slot game;
    const ResourceNumber picture = MakeResourceNumber(324, rtSprite, 11);
    bool panel = false;
    for (const DLREC& r : game.SpritesDrawn(picture))
        panel = panel || (r.fr == 1 && r.Z == 10110 && r.x1 == bookCloseUpX);
    EXPECT_TRUE(panel);
    struct Row {
        int zone;
        const char* label;
        int32_t line;
    };
    // Zones 2, 4 and 3 each show their label and say their line, and none closes the close-up;
    // zone 5 is the SENSOR and zone 1 the close button.
    for (const Row& r : {Row{2, "BOOK", 252}, Row{4, "BOOKS", 254}, Row{3, "BOOK", 253}}) {
        SCOPED_TRACE(r.zone);
        int x = 0, y = 0;
        ASSERT_TRUE(game.WindowPoint(Res(bookCloseUpZones), r.zone, &x, &y));
        game.Hover(bookCloseUpX + x, bookCloseUpY + y);
        EXPECT_TRUE(game.Drew(r.label));
        // Said then looks only at lines from this frame on, not ones said on earlier rows.
        const int from = game.frame;
        game.ClickWindowZone(Res(bookCloseUpZones), r.zone, bookCloseUpX, bookCloseUpY);
        EXPECT_TRUE(game.Said(LineKeyOf(324, r.line), from));
        EXPECT_EQ(bookCloseUpOpen, 1);
    }
    int x = 0, y = 0;
    ASSERT_TRUE(game.WindowPoint(Res(bookCloseUpZones), 5, &x, &y));
    game.Hover(bookCloseUpX + x, bookCloseUpY + y);
    EXPECT_TRUE(game.Drew("SENSOR"));
    ASSERT_TRUE(game.WindowPoint(Res(bookCloseUpZones), 1, &x, &y));
    game.Hover(bookCloseUpX + x, bookCloseUpY + y);
    bool lit = false;
    for (const DLREC& r : game.SpritesDrawn(picture)) lit = lit || (r.fr == 4 && r.Z == 10111);
    EXPECT_TRUE(lit);
    game.ClickWindowZone(Res(bookCloseUpZones), 1, bookCloseUpX, bookCloseUpY);
    EXPECT_EQ(bookCloseUpOpen, 0);
}

// The slot by the card held -> the door held open ten seconds, or the slot's line.
TEST(TarotRoom, TheSlotByTheCardHeld) {
    // These three cards start the door with a close time about ten seconds ahead; a second click
    // five frames later says 2551, leaves the close time as it was and moves the state to 3.
    for (int32_t card : {itemPreachersCard, itemTarotCard146, itemPagersCard}) {
        Slot game;
        bookCloseUpState = 2;
        AddInventoryItem(card);
        game.Hold(card);
        game.ClickSlot();
        EXPECT_EQ(secretDoorMotion, 1) << std::hex << card;
        const int32_t until = secretDoorCloseTime;
        EXPECT_NEAR(until - gameClock, 0xa0000, 0x1000);
        game.RunFrames(5);
        game.ClickSlot();
        EXPECT_TRUE(game.Said(LineKeyOf(324, 2551)));
        EXPECT_EQ(secretDoorCloseTime, until);
        EXPECT_EQ(bookCloseUpState, 3);
        // The door waits while the player stands in its doorway.
        game.RunUntil([] { return secretDoorFrame == 16; }, 100, "the secret door open");
        // Zone 10 is the doorway: the door holds at 16 past its close time while the hero stands
        // there, and shuts from zone 3, clearing the close time to 0.
        game.StandInZone(10);
        game.RunUntil([&] { return GameTimeDiff(gameClock, until) > 0x8000; }, 400, "10 s");
        EXPECT_EQ(secretDoorFrame, 16);
        game.StandInZone(3);
        game.RunUntil([] { return secretDoorFrame == 1; }, 100, "the secret door shut");
        EXPECT_EQ(secretDoorCloseTime, 0);
    }
    for (int32_t card : {itemGamblersCard, itemMarshallsCard, itemPersonalCard}) {
        Slot game;
        bookCloseUpState = 2;
        AddInventoryItem(card);
        game.Hold(card);
        game.ClickSlot();
        EXPECT_TRUE(game.Said(LineKeyOf(324, 2553))) << std::hex << card;
        EXPECT_EQ(secretDoorMotion, 0);
    }
}

TEST(TarotRoom, WithRitaWatchingTheLockerSaysLineSeventyTwo) {
    Wing game;
    ritaCharacter.scene = 324;
    easyMode = 1;
    AddInventoryItem(itemTarotCard147);
    game.EnterScene(324, {}, 322);
    game.RunUntilIdle();
    // A solved layout, 0 the hole at index 7; cabinetLockerSetUp 1 marks the cells as already laid
    // out, so the tiles are used as written.
    const int32_t solved[9] = {1, 5, 9, 13, 17, 21, 25, 0, 29};
    for (int i = 0; i < 9; i++) cabinetLockerCells[i] = solved[i];
    cabinetLockerSetUp = 1;
    game.StandInZone(5);
    cabinetLockerOpen = 1;
    game.RunFrames(1);
    EXPECT_GE(choicePanelScene, 0);  // no skip offer while she watches
    EXPECT_NE(choicePanelScene, 324);
    game.ClickWindowZone(lockerPanelMap, lockerDone, cabinetLockerPanelX, cabinetLockerPanelY);
    EXPECT_TRUE(game.Said(LineKeyOf(324, 72)));
    EXPECT_EQ(game.SoundsOf(Sound(10, 44)).size(), 1u);
    EXPECT_EQ(cabinetLockerOpen, 1);
    EXPECT_EQ(tarotCabinetMotion, 0);

    // RITA away: DONE opens the cabinet.
    ritaCharacter.scene = 311;
    game.ClickWindowZone(lockerPanelMap, lockerDone, cabinetLockerPanelX, cabinetLockerPanelY);
    EXPECT_EQ(cabinetLockerOpen, 0);
    EXPECT_EQ(tarotCabinetMotion, 1);
}

TEST(TarotRoom, BeforeHerReadingTheTableOnlyAnswersLineThree) {
    Wing game;
    game.EnterScene(324, {}, 322);
    game.RunUntilIdle();
    game.HoverHotspot(4);
    EXPECT_NE(cursorHotspot, 4);
    EXPECT_FALSE(game.Drew("CARDS"));
    game.ClickHotspot(3);
    EXPECT_TRUE(game.Said(LineKeyOf(324, 3)));
    EXPECT_EQ(walkAction, 0);
}

// The seated hero: only the gathering seats him; a save made in the countdown loads standing.
TEST(TarotRoom, OnlyTheGatheringSeatsTheHero) {
    {
        Wing game;
        // Phase 11 with a far deadline and professorPhase 13, entered from 322: the hero is seated
        // (state 0), no hotspot is active, the seated sprite is drawn and 3157 plays.
        preacherPhase = 11;
        preacherPhaseTime = 1 << 30;  // the implant's deadline far ahead
        professorPhase = 13;
        game.EnterScene(324, {}, 322);
        EXPECT_EQ(playerSeated, 1);
        game.RunFrames(1);
        EXPECT_EQ(playerActor.state, 0);
        EXPECT_EQ(cursorHotspot, 0);
        EXPECT_FALSE(game.SpritesDrawn(Res(seatedPlayerSprite)).empty());
        EXPECT_EQ(musicTheme, 3157);
    }
    {  // saved seated during the countdown, loaded (scene left 0)
        Wing game;
        preacherPhase = 11;
        preacherPhaseTime = 1 << 30;  // the implant's deadline far ahead
        // professorPhase 17 with the seated flags a save leaves behind: entry stands him up and
        // hotspot 7 can be hovered again.
        professorPhase = 17;
        playerSeated = 1;
        playerActor.state = 0;
        game.EnterScene(324);
        EXPECT_EQ(playerSeated, 0);
        EXPECT_NE(playerActor.state, 0);
        game.HoverHotspot(7);
        EXPECT_EQ(cursorHotspot, 7);
    }
    {  // walked in from the book room during the countdown
        Wing game;
        preacherPhase = 11;
        preacherPhaseTime = 1 << 30;  // the implant's deadline far ahead
        // No professorPhase set: he enters standing and walks to about x 152.
        game.EnterScene(324, {}, 322);
        EXPECT_EQ(playerSeated, 0);
        game.RunUntilIdle();
        EXPECT_NEAR(playerActor.x, 152.0f, 4.0f);
        game.HoverHotspot(7);
        EXPECT_EQ(cursorHotspot, 7);
    }
}

}  // namespace

namespace {

// The tarot table open.
struct TarotTable : Wing {
    // Puts RITA in the given scene and already acquainted, enters 324 from 322, stands in zone 8
    // and sets tarotCardShown to 1 to open the table, with one frame to draw it.
    explicit TarotTable(int32_t rita) {
        ritaCharacter.scene = rita;
        ritaCharacter.acquaintanceLevel = 1;
        EnterScene(324, {}, 322);
        RunUntilIdle();
        StandInZone(8);
        tarotCardShown = 1;
        RunFrames(1);
    }
    void ClickTable(int zone) {
        // Clicks a zone of the tarot close-up's zone map, offset by its window origin.
        ClickWindowZone(Res(tarotCloseUpZones), zone, tarotCloseUpX, tarotCloseUpY);
    }
};

TEST(TarotTable, WithRitaAwayACardIsTakenAndADroppedCardGoesToItsPlace) {
    TarotTable game(311);
    EXPECT_EQ(game.SpritesDrawn(Res(tarotCloseUpPicture)).size(), 4u);  // the table, 3 cards
    // RITA away: the card goes into the hand as item 145, marked away, and its name is said.
    game.ClickTable(2);                                                 // card 1
    EXPECT_EQ(tarotCard1Away, 1);
    EXPECT_EQ(heldItem, itemTarotCard145);
    EXPECT_TRUE(game.Said(itemTarotCard145));
    // Dropped on any zone it lies on its own place again.
    game.ClearRecords();
    // Any zone returns it: away cleared, hand empty, and one card-table sound among the five
    // SoundsIn counts from 371's sound 21.
    game.ClickTable(4);
    EXPECT_EQ(tarotCard1Away, 0);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(game.SoundsIn(MakeResourceNumber(371, rtSound, 21), 5).size(), 1u);
    // Leaving region 8 closes the table.
    game.StandInZone(5);
    game.RunFrames(1);
    EXPECT_EQ(tarotCardShown, 0);
}

TEST(TarotTable, WithRitaHomeACardIsShownAndHiddenAgain) {
    TarotTable game(324);
    // With RITA home a card is only shown: tarotCardShown becomes 10 plus the card's number, so
    // card 2 gives 12 and card 3 gives 13, and a second click on the same zone returns to 1.
    game.ClickTable(1);  // card 2
    EXPECT_EQ(tarotCardShown, 12);
    EXPECT_EQ(tarotCard2Away, 0);
    EXPECT_TRUE(game.Said(itemTarotCard146));
    game.ClickTable(1);
    EXPECT_EQ(tarotCardShown, 1);
    game.ClickTable(4);  // card 3
    EXPECT_EQ(tarotCardShown, 13);
    const int from = game.frame;
    game.ClickTable(5);  // close
    EXPECT_EQ(tarotCardShown, 0);
    EXPECT_TRUE(game.Said(LineKeyOf(324, 44), from));
}

TEST(TarotTable, TheCardTableNoiseRunsInItsPattern) {
    TarotTable game(324);
    // Three pending noises; 30 * 40 = 1200 frames. Sounds 1 to 3 of 371 count as short, 11 to 16
    // as long.
    tableNoiseCount = 3;
    game.ClearRecords();
    game.RunFrames(30 * 40);
    std::vector<int> kinds;  // 1 a short sound, 2 a long one
    for (const RecordedSound& s : game.sounds) {
        if (s.sound >= MakeResourceNumber(371, rtSound, 1) &&
            s.sound <= MakeResourceNumber(371, rtSound, 3))
            kinds.push_back(1);
        if (s.sound >= MakeResourceNumber(371, rtSound, 11) &&
            s.sound <= MakeResourceNumber(371, rtSound, 16))
            kinds.push_back(2);
    }
    ASSERT_GT(kinds.size(), 20u);
    // Three short, then runs: one or two long, five to nine short.
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 3), std::vector<int>(3, 1));
    size_t k = 3;
    while (k < kinds.size()) {
        const int kind = kinds[k];
        size_t run = 0;
        while (k < kinds.size() && kinds[k] == kind) ++k, ++run;
        if (k == kinds.size()) break;  // the last run may be cut short
        if (kind == 2) {
            EXPECT_GE(run, 1u);
            EXPECT_LE(run, 2u);
        } else {
            EXPECT_GE(run, 5u);
            EXPECT_LE(run, 9u);
        }
    }
    // With no pending noise, 120 frames play none of the sixteen sounds from 371's sound 1.
    tableNoiseCount = 0;
    game.ClearRecords();
    game.RunFrames(120);
    EXPECT_TRUE(game.SoundsIn(MakeResourceNumber(371, rtSound, 1), 16).empty());
}

}  // namespace
