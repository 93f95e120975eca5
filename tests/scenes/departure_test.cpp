// Scene 372, the colony departure, in the running game on generated data: the entry with its
// saved return data and the talk's start, the two figures' frame runs, going back after
// declining, the farewell to the colony with its inventory, and a load in the scene.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/departure_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_narration.h"
#include "tests/support/scene_harness/conversation_driver.h"

namespace {

constexpr int32_t figureStep = 4369;  // 1/15 s

struct Departure : ColonyGame {
    Departure() : ColonyGame({315, 318, 372, 401}) {}

    // The player stands in the plaza with the inventory available, then walks into 372.
    void EnterFromPlaza(const std::vector<std::pair<std::string, int32_t>>& words = {}) {
        PlacePlayer(300, 400, 3);
        playerActor.scene = 315;
        inventoryEnabled = 1;
        EnterScene(372, words, 315);
    }
    static void GiveInventory(std::initializer_list<int32_t> items) {
        ResetInventoryLists();
        inventoryCount = 0;
        for (int32_t item : items) AddInventoryItem(item);
    }
    static std::vector<int32_t> Inventory() {
        return {inventoryList, inventoryList + inventoryCount};
    }
    // The figures' frames drawn in the last frame, in the order added.
    std::vector<int32_t> FiguresDrawn() const {
        std::vector<int32_t> frames;
        for (const DLREC& r : Sprites(static_cast<ResourceNumber>(departureSprite))) {
            EXPECT_EQ(r.Z, 0);
            frames.push_back(r.fr);
        }
        return frames;
    }
    void ExpectNoFatalError() const {
        for (const RecordedError& e : fatalErrors) ADD_FAILURE() << e.text;
    }
};

// ---- Entry.

TEST(Departure, EntryFromThePlazaSavesTheWayBackAndStartsTheCallAtItsPosition) {
    struct Case {
        const char* what;
        int32_t firstCallDone, cityAgreed;
        bool object;
        int32_t stage, firstLine, sequence;
    };
    const Case cases[] = {
        {"first call", 0, 0, true, 0, 2001, 0},
        {"a later call", 2, 0, true, 0, 2031, 0},
        {"agreed before", 2, 2, true, 18, 2051, 0},
        {"without the OBJECT", 0, 0, false, 0, 2001, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Departure game;
        ConversationDriver talk(game);
        Departure::GiveInventory({itemMemorizer});
        if (c.object) AddInventoryItem(itemObject);
        sequenceActive = 0;
        game.EnterFromPlaza({{"gowddelnFirstCallDone", c.firstCallDone},
                             {"gowddelnCityAgreed", c.cityAgreed},
                             {"departureFrameA", 9},
                             {"departureFrameB", 20}});
        EXPECT_EQ(departureReturnScene, 315);
        EXPECT_EQ(departureSavedPlayerState, 1);
        EXPECT_EQ(departureSavedInventoryEnabled, 1);
        EXPECT_EQ(departureStage, c.stage);
        EXPECT_EQ(sequenceActive, c.sequence);
        EXPECT_EQ(playerActor.state, 0);
        EXPECT_EQ(inventoryEnabled, 0);
        EXPECT_EQ(inventoryPanelState, 0);
        EXPECT_EQ(conversation, gowddelnConversationId);
        // Reset on a walk-in: the hero's figure still, Gowddeln's rising.
        EXPECT_EQ(departureStepA, 0);
        EXPECT_EQ(departureStepB, 1);
        EXPECT_EQ(departureFrameA, 1);
        EXPECT_LE(departureFrameB, 13);
        game.RunUntil([&] { return talk.Line().step != 0; }, 10, "the first line");
        EXPECT_EQ(talk.Line().step, c.firstLine);
        EXPECT_EQ(game.FiguresDrawn(), (std::vector<int32_t>{departureFrameA, departureFrameB}));
        game.ExpectNoFatalError();
    }
}

TEST(Departure, TheSceneHasItsCaseAndNoLeaveCase) {
    Departure game;
    const SceneCase* c = FindSceneCase(gameScenes, 372);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->enter, nullptr);
    EXPECT_NE(c->script, nullptr);
    EXPECT_EQ(c->leave, nullptr);
    char report[4096] = {};
    CheckSceneRegistry(gameScenes, report, sizeof report);
    EXPECT_EQ(std::string(report).find("372"), std::string::npos) << report;
}

// ---- The figures: the player's line runs the first up to 11 and the second down to 12, anyone
// else's the reverse, a step every 1/15 s; each stops at its end frame.

TEST(Departure, TheSpeakersLinesRunTheFiguresToTheirEnds) {
    Departure game;
    game.EnterFromPlaza({{"gowddelnCityAgreed", 2}});
    SceneScript script = FindSceneCase(gameScenes, 372)->script;
    struct Case {
        int32_t speaker;  // speakerStarted
        int32_t a, stepA, b, stepB;
    };
    const Case cases[] = {
        {1, 11, 0, 12, 0}, {2, 1, 0, 22, 0}, {8, 1, 0, 22, 0},  // any speaker but the player
    };
    departureFrameA = 1;
    departureFrameB = 22;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speaker);
        const int32_t fromA = departureFrameA, fromB = departureFrameB;
        departureAnimTimer = gameClock;
        speakerStarted = c.speaker;
        script();
        EXPECT_EQ(departureFrameA, fromA) << "no step is due yet";
        EXPECT_EQ(departureStepA, c.speaker == 1 ? 1 : -1);
        EXPECT_EQ(departureStepB, c.speaker == 1 ? -1 : 1);
        speakerStarted = 0;  // the pulse lasts one frame; the runs go on
        for (int32_t k = 1; k <= 12; k++) {
            gameClock = GameTimeAdd(gameClock, figureStep);
            script();
            const int32_t a = c.speaker == 1 ? std::min(fromA + k, 11) : std::max(fromA - k, 1);
            const int32_t b = c.speaker == 1 ? std::max(fromB - k, 12) : std::min(fromB + k, 22);
            ASSERT_EQ(departureFrameA, a) << k;
            ASSERT_EQ(departureFrameB, b) << k;
        }
        EXPECT_EQ(departureFrameA, c.a);
        EXPECT_EQ(departureStepA, c.stepA);
        EXPECT_EQ(departureFrameB, c.b);
        EXPECT_EQ(departureStepB, c.stepB);
        displayListCount = 0;
    }
    // A step as soon as the clock has passed the step time, the next one 1/15 s later.
    speakerStarted = 1;
    departureAnimTimer = gameClock;
    script();
    speakerStarted = 0;
    EXPECT_EQ(departureFrameA, 1);
    gameClock = GameTimeAdd(gameClock, 1);
    script();
    EXPECT_EQ(departureFrameA, 2);
    gameClock = GameTimeAdd(gameClock, figureStep - 1);
    script();
    EXPECT_EQ(departureFrameA, 2);
    gameClock = GameTimeAdd(gameClock, 1);
    script();
    EXPECT_EQ(departureFrameA, 3);
    displayListCount = 0;
}

// Saved frames and steps at the extremes (a damaged save) step from within the figures' frames,
// one frame a step, and stop at the ends.
TEST(Departure, SavedFiguresAtTheExtremesStepFromWithinTheirFrames) {
    struct Case {
        int32_t frameA, stepA, frameB, stepB;
        int32_t a, afterStepA, b, afterStepB;
    };
    const Case cases[] = {
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, 11, 0, 12, 0},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, 0, 22, 0},
        {5, INT32_MAX, 17, INT32_MIN, 6, 1, 16, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameA << " " << c.stepA);
        Departure game;
        game.EnterFromPlaza({{"gowddelnCityAgreed", 2}});
        SceneScript script = FindSceneCase(gameScenes, 372)->script;
        departureFrameA = c.frameA;
        departureStepA = c.stepA;
        departureFrameB = c.frameB;
        departureStepB = c.stepB;
        speakerStarted = 0;
        departureAnimTimer = gameClock;
        gameClock = GameTimeAdd(gameClock, 1);  // one step due
        script();
        EXPECT_EQ(departureFrameA, c.a);
        EXPECT_EQ(departureStepA, c.afterStepA);
        EXPECT_EQ(departureFrameB, c.b);
        EXPECT_EQ(departureStepB, c.afterStepB);
        displayListCount = 0;
    }
}

// ---- Declining: the talk ends without the city agreed; stage 19 the next frame, and the frame
// after it the way back with the player and the inventory as they were.

TEST(Departure, DecliningGoesBackAsThePlayerCame) {
    Departure game;
    ConversationDriver talk(game);
    Departure::GiveInventory({itemMemorizer, itemBlade});
    game.EnterFromPlaza();
    ASSERT_EQ(sequenceActive, 1) << "without the OBJECT the visit is a sequence";
    int32_t mostA = 0, mostB = 0;
    auto note = [&] {
        mostA = std::max(mostA, departureFrameA);
        mostB = std::max(mostB, departureFrameB);
    };
    for (int n = 0; n < 60; n++) {
        game.RunFrames(1);
        note();
    }
    EXPECT_EQ(mostB, 22) << "Gowddeln talks";
    EXPECT_EQ(mostA, 1);
    // A click, then time to read: the hero's replies run his figure up.
    for (int n = 0; n < 40 && talk.MenuIds().empty(); n++) {
        talk.Click();
        note();
        for (int k = 0; k < 25 && talk.MenuIds().empty(); k++) {
            game.RunFrames(1);
            note();
        }
    }
    EXPECT_EQ(mostA, 11) << "the hero has replied";
    EXPECT_EQ(talk.MenuIds(), std::vector<int32_t>{2020});
    talk.Choose(2020);
    game.RunUntil([] { return conversation == 0; }, 600, "the end of the call");
    EXPECT_EQ(departureStage, 0);
    game.RunFrames(1);
    EXPECT_EQ(departureStage, 19);
    EXPECT_EQ(nextScene, 372);
    EXPECT_EQ(sequenceActive, 1);
    game.RunFrames(1);
    EXPECT_EQ(nextScene, 315);
    EXPECT_NE(playerActor.state, 0) << "standing again";
    EXPECT_EQ(inventoryEnabled, 1);
    EXPECT_EQ(sequenceActive, 0);
    game.RunFrames(1);
    ASSERT_FALSE(game.sceneChanges.empty());
    EXPECT_EQ(game.sceneChanges.back().from, 372);
    EXPECT_EQ(game.sceneChanges.back().to, 315);
    EXPECT_EQ(Departure::Inventory(), (std::vector<int32_t>{itemMemorizer, itemBlade}));
    EXPECT_EQ(colonyLeft, 0);
    game.ExpectNoFatalError();
}

// ---- Leaving: the city agreed, the colony is emptied, black with the narration, the inventory
// transformed, 401.

TEST(Departure, LeavingEmptiesTheColonyAndTakesItsObjects) {
    Departure game;
    ConversationDriver talk(game);
    Departure::GiveInventory(
        {itemMemorizer, itemBlade, itemFreezer, itemTiles150, itemNotebook153, itemObject});
    // The colony as it may stand: characters about, stories under way.
    for (const ColonyCharacter* c : {&jakeCharacter, &professorCharacter, &sebastianCharacter}) {
        TakeCharacterOff(*c);
        PutCharacterInScene(*c, 315, 0);
    }
    for (const ColonyCharacter* c :
         {&hackerCharacter, &professorCharacter, &ritaCharacter, &jakeCharacter, &preacherCharacter,
          &doctorCharacter, &rosaCharacter, &jessicaCharacter})
        c->phase = 3;
    gamblerGoesHome = slashCallsPlayer = 1;
    marshallHunt = 2;
    ripperState = 1;  // a step no walk names: he waits
    for (ActorRecord* a : {&colonyActor1, &colonyActor2, &followerActor, &partnerActor}) {
        InitActor(*a, 200, 420, 6);
        a->scene = 315;
    }
    sequenceActive = 0;
    game.EnterFromPlaza({{"gowddelnFirstCallDone", 2}});
    EXPECT_EQ(sequenceActive, 0) << "with the OBJECT only the leaving is a sequence";
    ASSERT_GE(talk.ClickThrough(600), 0);
    EXPECT_EQ(talk.MenuIds(), std::vector<int32_t>{2010});
    talk.Choose(2010);
    game.RunUntil([] { return conversation == 0; }, 600, "the end of the call");
    EXPECT_EQ(gowddelnCityAgreed, 2);
    EXPECT_EQ(departureStage, 0);
    game.RunFrames(1);
    EXPECT_EQ(departureStage, 1);
    const int leftAt = game.frame;
    for (ActorRecord* a :
         {&playerActor, &colonyActor1, &followerActor, &partnerActor, &colonyActor2})
        EXPECT_EQ(a->state, 0);
    EXPECT_EQ(ripperState, 0);
    for (const ColonyCharacter* c :
         {&hackerCharacter, &professorCharacter, &ritaCharacter, &jakeCharacter, &preacherCharacter,
          &doctorCharacter, &rosaCharacter, &jessicaCharacter})
        EXPECT_EQ(c->phase, 0) << c->handle;
    EXPECT_EQ(gamblerGoesHome | slashCallsPlayer | marshallHunt, 0);
    for (const ColonyCharacter* c : {&jakeCharacter, &professorCharacter, &sebastianCharacter})
        EXPECT_EQ(c->scene, 0) << c->handle;
    EXPECT_EQ(savedMusicTheme, 3157);
    EXPECT_NE(fadeOutStep, 0);
    EXPECT_EQ(fadeOutDuration, 65536) << "to black in 1 s";
    EXPECT_EQ(fadeHoldTime, 327680) << "5 s of black";

    // The black: the narration, and the ROLEX already given.
    game.RunUntil([] { return fadeOutStep == 0 && fadeHoldTime != 0; }, 60, "the black");
    game.RunFrames(1);
    EXPECT_TRUE(game.Drew("You leave the colony for the last time.")) << "the narration";
    EXPECT_TRUE(NarrationCentred(game, "You leave the colony"));
    EXPECT_EQ(FindInventoryItem(itemRolex), inventoryCount - 1);
    EXPECT_EQ(colonyLeft, 0);

    game.RunUntil([] { return nextScene == 401; }, 400, "the way on to 401");
    const double seconds = (game.frame - leftAt) * 0.033;
    EXPECT_GT(seconds, 5.9);
    EXPECT_LT(seconds, 6.3);
    EXPECT_EQ(Departure::Inventory(), (std::vector<int32_t>{itemMemorizer, itemFreezer, itemObject,
                                                            itemRolex, itemPagersCard}));
    EXPECT_EQ(colonyLeft, 1);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(sequenceActive, 1);
    for (ActorRecord* a : {&colonyActor2, &followerActor, &colonyActor1}) {
        EXPECT_EQ(a->state, 0);
        EXPECT_EQ(a->scene, 0);
    }
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 401);
    game.ExpectNoFatalError();
}

// Every one of the colony's 21 objects is taken; what came from elsewhere stays.
TEST(Departure, TheColonysObjectsAreAllTakenAtTheEndOfTheBlack) {
    Departure game;
    game.EnterScene(372, {{"departureStage", 1}, {"departureReturnScene", 315}}, 0);
    ASSERT_EQ(nextScene, 401) << "no fade runs: the black is over";
    const std::vector<int32_t> taken = {itemBlade,          itemRobotHand,     itemSecretSign,
                                        itemPersonalCard,   itemGamblersCard,  itemGoldenRing,
                                        itemSilverDollar,   itemMessage,       itemFuse,
                                        itemPager,          itemDataReader137, itemMarshallsCard,
                                        itemMarshallsPaper, itemSketch,        itemTarotCard145,
                                        itemTarotCard146,   itemTarotCard147,  itemPreachersCard,
                                        itemTiles150,       itemNotebook152,   itemNotebook153};
    Departure::GiveInventory({itemMemorizer});
    for (int32_t item : taken) AddInventoryItem(item);
    AddInventoryItem(itemObject);
    AddInventoryItem(itemFreezer);
    FindSceneCase(gameScenes, 372)->script();
    displayListCount = 0;
    EXPECT_EQ(Departure::Inventory(), (std::vector<int32_t>{itemMemorizer, itemObject, itemFreezer,
                                                            itemRolex, itemPagersCard}));
    EXPECT_EQ(colonyLeft, 1);
}

// ---- A load in 372 (the scene left 0) keeps the saved return scene and stage and starts no
// talk: the save's stage decides.

TEST(Departure, ALoadInTheSceneKeepsTheSavedStageAndStartsNoCall) {
    Departure game;
    game.EnterScene(372,
                    {{"departureReturnScene", 318},
                     {"departureStage", 18},
                     {"departureSavedPlayerState", 1},
                     {"departureSavedInventoryEnabled", 1},
                     {"departureFrameA", 5},
                     {"departureStepA", 0},
                     {"departureFrameB", 17},
                     {"departureStepB", 0}},
                    0);
    EXPECT_EQ(conversation, 0);
    EXPECT_EQ(departureReturnScene, 318);
    EXPECT_EQ(departureFrameA, 5);
    EXPECT_EQ(departureFrameB, 17);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(departureStage, 19) << "stage 18 with no talk running goes back";
    game.RunFrames(1);
    EXPECT_EQ(nextScene, 318);
    EXPECT_NE(playerActor.state, 0);
    EXPECT_EQ(inventoryEnabled, 1);
    game.ExpectNoFatalError();
}

// A saved way back to a scene that does not exist goes to the plaza instead of stopping the game.
TEST(Departure, ASavedWayBackToNoSceneGoesToThePlaza) {
    for (int32_t saved : {0, -5, 2000, 999}) {
        SCOPED_TRACE(saved);
        Departure game;
        game.EnterScene(372, {{"departureReturnScene", saved}, {"departureStage", 19}}, 0);
        EXPECT_EQ(nextScene, 315);
        game.RunFrames(2);
        EXPECT_EQ(currentScene, 315);
        EXPECT_EQ(departureReturnScene, saved) << "the word itself is left as it is";
        game.ExpectNoFatalError();
    }
}

}  // namespace
