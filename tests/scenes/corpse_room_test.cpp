// Scene 102, the alien corpse room: the necklace drives the hero back, the card door, the
// ring and the gun, the first silent entry's music, and a click carried in from 103.
#include <gtest/gtest.h>

#include "engine/music.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/first/corpse_room.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

constexpr int32_t Line(int32_t n) {
    return LineKeyOf(102, n);
}

const CloseUpWindow corpseWindow{.open = &corpseRoomCorpseOpen,
                                 .x = &corpseRoomCorpseX,
                                 .y = &corpseRoomCorpseY,
                                 .zoneMap = static_cast<ResourceNumber>(corpseRoomCorpseZones)};

TEST(CorpseRoom, TheNoiseDrivesTheHeroBackToTheWakeUpRoom) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceNoiseLevel", 28000}, {"necklaceNoiseTime", gameClock}}, 104);
    game.RunUntil([] { return walkAction == 2; }, 60, "the push back");
    EXPECT_EQ(necklaceNoiseLevel, noisePeakLevel);
    EXPECT_EQ(playerActor.destX, exitToWakeRoomX);
    EXPECT_EQ(playerActor.destY, exitToWakeRoomY);
    ASSERT_FALSE(game.lines.empty());
    EXPECT_GE(game.lines.back().value, Line(101));
    EXPECT_LE(game.lines.back().value, Line(103));
    EXPECT_EQ(lineY, 100);
    EXPECT_EQ(lineX, cursorX + 10000) << "centred on the cursor's x";
    game.RunUntil([] { return currentScene == 101; }, 300, "the way back to 101");
    EXPECT_EQ(game.sceneChanges.back().from, 102);
}

TEST(CorpseRoom, ThePassageAndTheOpenDoorAreInertWhileTheNecklaceIsActive) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceNoiseTime", gameClock}}, 104);
    game.RunFrames(2);
    ASSERT_EQ(corpseRoomDoorFrame, 20);
    game.StandInZone(10);
    for (int hotspot : {9, 5}) {
        SCOPED_TRACE(hotspot);
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(102, 2, hotspot, &x, &y));
        game.Hover(x, y);
        EXPECT_NE(cursorShape, cursorArrowDown);  // no exit offered
        EXPECT_NE(cursorShape, cursorArrowLeft);
        entryPoint = 77;
        game.ClickAt(x, y);
        EXPECT_NE(walkAction, 7);
        EXPECT_NE(walkAction, 0x0A);
        EXPECT_EQ(entryPoint, 77);
    }
}

TEST(CorpseRoom, ACardOpensTheDoorButTheHeroPassesOnlyWhenSilent) {
    for (int32_t necklace : {1, 0}) {
        SCOPED_TRACE(necklace);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", necklace}, {"necklaceNoiseTime", gameClock}}, 101);
        game.RunFrames(20);
        AddInventoryItem(itemCardFromHall);
        FirstChapterGame::Hold(itemCardFromHall);
        game.ClearRecords();
        game.Arrive(1, 3);
        game.RunUntil([] { return corpseRoomDoorFrame == 20; }, 200, "the door to open");
        EXPECT_TRUE(game.Played(cardAcceptedSound));
        EXPECT_TRUE(game.Played(doorOpenSound));
        if (necklace == 1) {
            game.RunUntil([] { return currentScene == 104; }, 200, "the way into 104");
        } else {
            game.RunFrames(60);
            EXPECT_EQ(currentScene, 102);
            EXPECT_EQ(walkAction, 0x101) << "the hero waits at the door";
        }
    }
}

TEST(CorpseRoom, TheDoorClosesWhenTheHeroLeavesItsZones) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 104);
    game.StandInZone(10);
    game.RunFrames(2);
    EXPECT_EQ(corpseRoomDoorFrame, 20);
    EXPECT_FALSE(game.Played(doorCloseSound));
    game.StandInZone(6);
    game.RunFrames(1);
    EXPECT_EQ(corpseRoomDoorStep, -1);
    EXPECT_TRUE(game.Played(doorCloseSound));
    game.RunUntil([] { return corpseRoomDoorFrame == 1; }, 60, "the door to close");
}

TEST(CorpseRoom, TheRing) {
    struct Case {
        const char* what;
        int32_t held;
        int32_t line;
        bool ringTaken;
    };
    const Case cases[] = {
        {"BLADE", itemBlade, 263, true},
        {"SCREWDRIVER", itemScrewdriver, 266, false},
        {"a card", itemACard, 267, false},
        {"nothing", 0, 265, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        game.StandInZone(6);
        corpseRoomCorpseOpen = 1;
        game.RunFrames(1);
        if (c.held != 0) FirstChapterGame::Hold(c.held);
        game.ClickWindow(corpseWindow, 3);
        EXPECT_TRUE(game.Said(Line(c.line))) << c.line;
        EXPECT_EQ(corpseRoomRingTaken, c.ringTaken ? 1 : 0);
        EXPECT_EQ(heldItem == itemCyanRing, c.ringTaken);
        if (c.ringTaken) {
            EXPECT_GE(FindInventoryItem(itemBlade), 0) << "the blade went straight back";
            EXPECT_TRUE(game.Played(pickUpSoundRing));
        }
    }
}

TEST(CorpseRoom, TheGunFliesToTheCursorOnce) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        FirstChapterGame game;
        game.EnterScene(102, {{"necklaceState", 1}}, 101);
        if (owned) AddInventoryItem(itemGun);
        game.Arrive(0x0D, 6);
        game.RunUntil([&] { return game.Said(Line(91)) || game.Said(Line(92)); }, 200,
                      "the gesture's turning point");
        EXPECT_EQ(game.Said(Line(92)), owned);
        EXPECT_EQ(corpseRoomGunTaken, owned ? 0 : 1);
        if (!owned) {
            EXPECT_EQ(movingItem, itemGun);
            EXPECT_EQ(movingItemX, 333);
            EXPECT_EQ(movingItemY, 303);
            EXPECT_TRUE(game.Played(pickUpSoundGun));
        }
    }
}

TEST(CorpseRoom, TheFirstSilentEntryMovesTheMedleyToItsSeventhPart) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    ASSERT_EQ(corpseRoomMusicDone, 1) << "the game's own entry made the switch";
    // Once more, on fresh words, through the case itself.
    corpseRoomMusicDone = 0;
    medleyPart = 3;
    previousMedleyPart = 2;
    earlierMedleyPart = 1;
    EnterScene102(102);
    EXPECT_EQ(medleyPart, 7);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(earlierMedleyPart, 2);
    EXPECT_GE(medleyPiecesLeft, 10);
    EXPECT_LE(medleyPiecesLeft, 19);
    EXPECT_EQ(lastMusicTheme, -1);
    EXPECT_EQ(queuedMusic.load(), 0u);
    // A second entry changes nothing; nor does one with the necklace sounding.
    const int32_t pieces = medleyPiecesLeft;
    lastMusicTheme = 1;
    EnterScene102(102);
    corpseRoomMusicDone = 0;
    necklaceNoiseLevel = 20000;
    EnterScene102(102);
    EXPECT_EQ(medleyPart, 7);
    EXPECT_EQ(previousMedleyPart, 3);
    EXPECT_EQ(medleyPiecesLeft, pieces);
    EXPECT_EQ(lastMusicTheme, 1);
}

TEST(CorpseRoom, TheLeftExitShowsOnlyRightOfX260) {
    FirstChapterGame game;
    game.EnterScene(102, {{"necklaceState", 1}}, 101);
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(102, 2, 11, &x, &y));
    game.StandInZone(9);  // left of x 260
    ASSERT_LT(playerActor.x, 260);
    game.Hover(x, y);
    EXPECT_EQ(cursorHotspot, 0);
    game.StandInZone(6);
    ASSERT_GE(playerActor.x, 260);
    game.Hover(x, y);
    EXPECT_EQ(cursorHotspot, 11);
    EXPECT_EQ(cursorShape, cursorArrowLeft);
}

TEST(CorpseRoom, AClickCarriedFromTheCorridorWalksOnAtOnce) {
    FirstChapterGame game;
    entryPoint = 1;
    arrivalHotspot = 6;
    game.EnterScene(102, {{"necklaceState", 1}}, 103);
    EXPECT_NEAR(playerActor.x, 276, 3);
    EXPECT_NEAR(playerActor.y, 361, 3);
    EXPECT_EQ(walkAction, 6);
    EXPECT_EQ(playerActor.destX, 355);
    EXPECT_EQ(playerActor.destY, 293);
    EXPECT_EQ(arrivalHotspot, 0);
}

}  // namespace
