// The game tick's frame order and frame rules: who gets the input, the chapter
// ticks' fixed order, the right and left click rules, the default reply, the
// death step, the line expiry, the deferred scene change and the early ends.
#include "runtime/game_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "runtime/dialog_choices.h"
#include "runtime/disc.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/speech_subtitles.h"
#include "tests/runtime/tick_test_env.h"

namespace {

std::vector<std::string> order;

void Note(const char* what) {
    order.emplace_back(what);
}

// Every chapter-tick slot and pass records its name; the slots are filled in an
// order of their own, which must not matter.
void RecordEveryHook() {
    runtimeHooks.crystalSceneTick = [] { Note("crystal"); };
    runtimeHooks.shipChapterTick = [] { Note("ship"); };
    runtimeHooks.implantGunTick = [] { Note("implant"); };
    runtimeHooks.colonyChapterTick = [] { Note("colony"); };
    runtimeHooks.ventMazeTick = [] { Note("vent"); };
    runtimeHooks.baseChapterTick = [] { Note("base"); };
    runtimeHooks.laserFightTick = [] {
        // ResetLoadScreenFlag runs between the first two slots.
        Note(slotEditActive ? "laser, flag kept" : "laser, flag cleared");
    };
    runtimeHooks.setupChapterTick = [] {
        Note("setup");
        slotEditActive = 1;
    };
    runtimeHooks.updateColonyCharactersB = [] { Note("charactersB"); };
    runtimeHooks.updateColonyCharactersA = [] {
        Note(subtitleSpeaker == 5 ? "charactersA" : "charactersA, speaker taken");
    };
    runtimeHooks.updateRoamingCharacters = [] { Note("roaming"); };  // from UpdateActors
    runtimeHooks.runInventoryAndGadgets = [] { Note("inventory"); };
    runtimeHooks.updateInventoryObjects = [] { Note("objects"); };
    runtimeHooks.findCharacterAtCursor = [] {
        Note(lastMusicTheme == musicTheme ? "character, music chosen" : "character");
        return 0;
    };
}

int32_t scriptRuns;
int32_t RecordingScript() {
    ++scriptRuns;
    Note("script");
    return 7;
}

class GameTick_ : public TickTest {
protected:
    void SetUp() override {
        TickTest::SetUp();
        order.clear();
        scriptRuns = 0;
        sceneScript = RecordingScript;
    }
    void TearDown() override {
        sceneScript = nullptr;
        TickTest::TearDown();
    }
};

// ---- Order.

TEST_F(GameTick_, OrderOfAGameFrame) {
    RecordEveryHook();
    currentScene = nextScene = 301;
    musicTheme = 3101;
    lastMusicTheme = 0;
    subtitleSpeaker = 5;
    EXPECT_EQ(GameTick(), 0);
    const std::vector<std::string> expected = {"character, music chosen",
                                               "inventory",
                                               "setup",
                                               "laser, flag cleared",
                                               "base",
                                               "vent",
                                               "colony",
                                               "implant",
                                               "ship",
                                               "crystal",
                                               "script",
                                               "objects",
                                               "roaming",
                                               "charactersB",
                                               "charactersA"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(subtitleSpeaker, -1);  // the conversation pass came last
    EXPECT_EQ(sceneScriptResult, 7);

    // In the load/save screen the flag stays; in a conversation the characters are
    // not asked.
    order.clear();
    currentScene = nextScene = 7;
    conversation = 5;
    GameTick();
    EXPECT_EQ(order[0], "inventory");
    EXPECT_EQ(order[2], "laser, flag kept");
}

TEST_F(GameTick_, TheInsertDiscScreenRunsOnlyItsScript) {
    RecordEveryHook();
    currentScene = nextScene = 8;
    musicTheme = 3101;
    leftClick = 1;
    GameTick();
    EXPECT_EQ(order, std::vector<std::string>{"script"});
    EXPECT_EQ(sceneScriptResult, 7);
    EXPECT_EQ(leftClickCount, 0);
    EXPECT_EQ(lastMusicTheme, 0);  // no music step
    EXPECT_EQ(displayListCount, 0);
    order.clear();
    sceneScript = nullptr;
    sceneScriptResult = 3;
    GameTick();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(sceneScriptResult, 3);
}

TEST_F(GameTick_, AShownHelpBoxEndsTheTick) {
    helpPage = 1;
    SayLineId(0x100201);
    cursorHotspot = 0;
    for (int i = 0; i < 3; ++i) {
        leftClick = i == 0;  // the first click closes the help
        helpRequest = i == 0;
        Frame();
    }
    EXPECT_EQ(helpPage, 0);
    EXPECT_EQ(emptyClickCount, 0);  // step 40 did not run in the help's frame
    EXPECT_EQ(currentLine, 0x100201);
    // Without help, F1 (step 41) starts page 1 and ends the line.
    helpRequest = 1;
    Frame();
    EXPECT_EQ(helpPage, 1);
    EXPECT_EQ(currentLine, 0);
}

TEST_F(GameTick_, ClicksAreCounted) {
    leftClick = rightClick = 1;
    Frame();
    leftClick = 1;
    Frame();
    EXPECT_EQ(leftClickCount, 2);
    EXPECT_EQ(rightClickCount, 1);
}

// ---- Who owns the hotspot and the cursor.

TEST_F(GameTick_, HotspotOwners) {
    static int32_t claimed;
    runtimeHooks.findCharacterAtCursor = [] {
        cursorHotspot = 77;
        return claimed;
    };
    heldItem = ItemId(110);
    cursorHotspot = 5;
    cursorShape = 9;
    lastTickHotspot = 5;
    claimed = 1;
    Frame();
    EXPECT_EQ(cursorHotspot, 77);
    EXPECT_EQ(cursorShape, heldItem);  // a character claimed it

    // A sequence with the player walking under script control: nobody owns it.
    claimed = 0;
    sequenceActive = scriptedWalk = 1;
    playerActor.state = 1;
    cursorHotspot = 5;
    Frame();
    EXPECT_EQ(cursorHotspot, 0);
    sequenceActive = scriptedWalk = 0;

    // Shift walks instead of acting.
    shiftWalkMode = 1;
    cursorHotspot = 5;
    Frame();
    EXPECT_EQ(cursorHotspot, 0);
    shiftWalkMode = 0;
}

TEST_F(GameTick_, OnlyGadgetsAreDragged) {
    struct Case {
        int32_t scene, item, dragAfter, hotspot;
    } cases[] = {
        {120, 0, 1, 100},           {120, ItemId(2), 1, 100},  // the memorizer
        {120, ItemId(154), 1, 100},                            // the holomask control
        {120, ItemId(110), 0, 5},   {3, 0, 0, 5},              // front-end screens drag nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        currentScene = nextScene = c.scene;
        heldItem = c.item;
        dragState = 1;
        cursorHotspot = 5;
        displayListCount = 0;
        GameTick();
        EXPECT_EQ(dragState, c.dragAfter);
        EXPECT_EQ(cursorHotspot, c.hotspot);
        if (c.dragAfter) {
            EXPECT_EQ(cursorShape, 0);
        }
    }
    // A panel that owns the drag is the hotspot; without a drag it lets go.
    currentScene = nextScene = 120;
    heldItem = 0;
    dragState = 1;
    openPanel = 0xE8;
    GameTick();
    EXPECT_EQ(cursorHotspot, 0xE8);
    dragState = 0;
    GameTick();
    EXPECT_EQ(openPanel, 0);
}

TEST_F(GameTick_, AScriptsCursorLastsWhileTheHotspotStays) {
    heldItem = 0;
    cursorHotspot = lastTickHotspot = 4;
    cursorShape = cursorArrowLeft;
    Frame();
    EXPECT_EQ(cursorShape, cursorArrowLeft);
    cursorHotspot = 6;  // another hotspot: the held item again
    Frame();
    EXPECT_EQ(cursorShape, 0);
    cursorShape = 1;  // 1 becomes the pointer
    Frame();
    EXPECT_EQ(cursorShape, 0);
}

TEST_F(GameTick_, DialogueChoicesClaimTheHotspot) {
    static int32_t hotspotAfter;
    runtimeHooks.setupChapterTick = [] { hotspotAfter = cursorHotspot; };
    struct Case {
        const char* what;
        int32_t talking, hotspot, id, hotspotAfter, shape;
    } cases[] = {
        {"a choice", 5, 0, 12, 1012, 0},           {"over a scene hotspot", 5, 40, 12, 1012, 0},
        {"an id past 18999", 5, 0, 19000, 999, 0}, {"a panel's hotspot", 5, 150, 12, 150, 9},
        {"no conversation", 0, 0, 12, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conversation = c.talking;
        dialogChoices[0] = {static_cast<uint32_t>(c.id), "ASK", 6, 400, 200, 20};
        dialogChoiceCount = 1;
        MouseAt(50, 405);
        cursorHotspot = lastTickHotspot = c.hotspot;
        cursorShape = 9;
        displayListCount = 0;
        GameTick();
        EXPECT_EQ(hotspotAfter, c.hotspotAfter);
        EXPECT_EQ(cursorShape, c.shape);
    }
    conversation = dialogChoiceCount = 0;
}

// Step 6.3 asks for a held item of -1, which heldItem never holds (an item id or
// 0): the partner's hotspot is never put in.
TEST_F(GameTick_, ThePartnersHotspotRuleNeverActs) {
    static const int32_t jakeConversation = 0x2D0005, jakeHotspot = 0x2E0007;
    runtimeHooks.partnerHotspots[1] = {&jakeConversation, &jakeHotspot};
    static int32_t hotspotSeen;
    runtimeHooks.runInventoryAndGadgets = [] { hotspotSeen = cursorHotspot; };
    showItemBlocked = 0;
    for (int32_t held : {0, ItemId(110)}) {
        heldItem = held;
        cursorHotspot = -5;
        conversation = -jakeConversation;
        conversationMenuUp = 1;  // the conversation pass renews it every frame
        Frame();
        EXPECT_EQ(hotspotSeen, -5) << held;
    }
    heldItem = -1;  // only as written: never in play
    cursorHotspot = -5;
    conversation = -jakeConversation;
    conversationMenuUp = 1;
    Frame();
    EXPECT_EQ(hotspotSeen, jakeHotspot);
    heldItem = 0;
}

// ---- Right clicks.

TEST_F(GameTick_, RightClickRules) {
    static int32_t miniGame;
    static int32_t tile;
    struct Case {
        const char* what;
        int32_t scene, held, line, miniGame, tile, talking;
        int32_t returned, lineAfter, cut, request, sceneClick, key, scriptGetsClick;
    } cases[] = {
        {"held item", 120, ItemId(110), 0x100201, 0, -2, 0, 1, 0x100201, 0, 0, 0, 0, 0},
        {"line", 120, 0, (120 << 22) + 3, 0, -2, 0, 0, 0, 1, 0, 0, 0, 0},
        {"nothing", 120, 0, 0, 0, -2, 0, 0, 0, 0, 1, 0, 0, 0},
        // As S: the S road's Esc saves slot 0 (the clock is past ten seconds).
        {"save prompt", 120, 0, 0x100301, 0, -2, 0, 0, 0x100301, 0, 0, 0, 11, 0},
        // As L: the main menu, so the line ends with the scene.
        {"load prompt", 120, 0, 0x100305, 0, -2, 0, 0, 0, 0, 0, 0, 12, 0},
        {"mini-game", 312, 0, 0, 1, -2, 0, 0, 0, 0, 0, 1, 0, 0},
        {"tile puzzle, tile held", 118, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"tile puzzle, no tile", 118, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0},
        {"conversation", 120, 0, 0, 0, -2, 1, 0, 0, 0, 0, 0, 0, 1},
        {"conversation in 371", 371, 0, 0, 0, -2, 1, 0, 0, 0, 1, 0, 0, 0},
    };
    runtimeHooks.miniGameStates[0] = &miniGame;
    runtimeHooks.activeTile = &tile;
    static int32_t sceneClickSeen, rightClickSeen;
    sceneScript = [] {
        sceneClickSeen = sceneRightClick;
        rightClickSeen = rightClick;
        return 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTickWords();
        ResetInventoryLists();
        saveLoadKey = inventoryRequest = 0;
        currentScene = nextScene = c.scene;
        heldItem = cursorShape = c.held;
        movingItem = itemReturning = 0;
        currentLine = c.line;
        miniGame = c.miniGame;
        tile = c.tile;
        conversation = c.talking ? 5 : 0;
        rightClick = 1;
        displayListCount = 0;
        GameTick();
        EXPECT_EQ(movingItem != 0 && itemReturning == 1, c.returned == 1);
        EXPECT_EQ(currentLine, c.lineAfter);
        EXPECT_EQ(lineCutByRightClick, c.cut);
        EXPECT_EQ(inventoryRequest, c.request);
        EXPECT_EQ(sceneClickSeen, c.sceneClick);
        EXPECT_EQ(saveLoadKey, c.key);
        EXPECT_EQ(rightClickSeen, c.scriptGetsClick);
    }
}

TEST_F(GameTick_, RightClicksInTurn) {
    heldItem = cursorShape = ItemId(110);
    currentLine = (120 << 22) + 3;
    rightClick = 1;
    Frame();
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(currentLine, (120 << 22) + 3);
    EXPECT_EQ(inventoryRequest, 0);
    rightClick = 1;
    Frame();
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(lineCutByRightClick, 1);
    EXPECT_EQ(inventoryRequest, 0);
    rightClick = 1;
    Frame();
    EXPECT_EQ(lineCutByRightClick, 0);
    EXPECT_EQ(inventoryRequest, 1);
}

TEST_F(GameTick_, PuttingBackHidesTheBoxesOfThatFrame) {
    heldItem = cursorShape = ItemId(110);
    inventoryPanelState = 2;
    rightClick = 1;
    Frame();
    EXPECT_EQ(textBoxesHidden, 1);  // no line was current
    EXPECT_EQ(inventoryPanelState, 1);
    Frame();
    EXPECT_EQ(textBoxesHidden, 0);
    // keepHeldItem holds it on the cursor: the click goes on to the inventory request.
    heldItem = cursorShape = ItemId(110);
    movingItem = itemReturning = 0;
    keepHeldItem = 1;
    inventoryPanelState = 0;
    rightClick = 1;
    Frame();
    EXPECT_EQ(heldItem, ItemId(110));
    EXPECT_EQ(inventoryRequest, 1);
}

// ---- Left clicks and the line's end.

TEST_F(GameTick_, ALeftClickHurriesADrawnLine) {
    SayLineId(0x10030C);  // 102 characters: about 11 s once drawn
    Frame();
    EXPECT_EQ(clickedLine, 0x10030C);
    Frame(3000);
    leftClick = 1;
    Frame();
    Frame(900);
    EXPECT_EQ(currentLine, 0x10030C);
    Frame(200);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(clickedLine, 0);
    EXPECT_EQ(lineAtFrameStart, 0);
}

TEST_F(GameTick_, ALeftClickOnAnUndrawnLineEndsItTwoSecondsAfterItsStart) {
    const int32_t line = (120 << 22) + 1;  // the script does not draw it
    SayLineId(line);
    Frame();
    EXPECT_EQ(clickedLine, 0);
    Frame(5000);
    EXPECT_EQ(currentLine, line);  // undrawn and unclicked, it stays
    leftClick = 1;
    cursorHotspot = 4;
    Frame();
    EXPECT_EQ(currentLine, 0);  // long past its two seconds
}

// A left click hurries a clicked line up to and including two seconds (131072 units) of age:
// its start moves to one second before the click. A line a unit older has run out.
TEST_F(GameTick_, ALeftClickHurriesALineUpToTwoSecondsOld) {
    struct Case {
        int32_t age;
        bool hurried;
    } cases[] = {{131072, true}, {65537, true}, {131073, false}};
    const int32_t line = (120 << 22) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        currentLine = clickedLine = line;
        lineStartTime = GameTimeAdd(gameClock, -c.age);
        leftClick = 1;
        cursorHotspot = 4;
        Frame(0);
        if (c.hurried) {
            EXPECT_EQ(lineStartTime, GameTimeAdd(gameClock, -65536));
            EXPECT_EQ(currentLine, line);
        } else {
            EXPECT_EQ(currentLine, 0);
        }
    }
}

TEST_F(GameTick_, ThreeClicksOnNothingEndTheLine) {
    const int32_t line = (120 << 22) + 1;
    SayLineId(line);
    for (int32_t hotspot : {0, 0, 3, 0, 0}) {
        cursorHotspot = hotspot;
        leftClick = 1;
        Frame();
        EXPECT_EQ(currentLine, line);
    }
    cursorHotspot = 0;
    leftClick = 1;
    Frame();
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(emptyClickCount, 0);
}

// ---- The default reply.

class DefaultReply : public GameTick_ {
protected:
    static int32_t countdownInScript;
    void SetUp() override {
        GameTick_::SetUp();
        countdownInScript = -1;
        sceneScript = [] {
            countdownInScript = noUseCountdown;
            return 0;
        };
        cursorHotspot = lastTickHotspot = 5;
    }
    // A click with the item on the cursor on hotspot 5, which no script answers.
    static void ClickWith(int32_t item) {
        heldItem = cursorShape = item;
        leftClick = 1;
        Frame();
    }
};
int32_t DefaultReply::countdownInScript;

TEST_F(DefaultReply, ThreeFramesAfterAFailedUse) {
    ClickWith(ItemId(110));
    EXPECT_EQ(countdownInScript, 3);
    EXPECT_EQ(noUseCountdown, 2);
    Frame();
    EXPECT_EQ(noUseCountdown, 1);
    EXPECT_EQ(currentLine, 0);
    Frame();
    EXPECT_EQ(noUseCountdown, 0);
    EXPECT_GE(currentLine, 0x100201);
    EXPECT_LE(currentLine, 0x100207);
    EXPECT_EQ(BoxDrawn() != nullptr, true);  // the tick draws its text
}

// The reply for any other item is 0x100201 + Random(7), drawn once in the frame the countdown
// ends: with the state and shift pinned, the line follows from the generator's step (s' =
// 171 (s mod 177) - 2 (s div 177), its low 16 bits XOR the clock shifted right by shift + 4,
// mod 7).
TEST_F(DefaultReply, TheReplyIsTheDrawnLine) {
    for (uint16_t state : {4, 1234, 40000, 65535}) {
        SCOPED_TRACE(state);
        currentLine = 0;
        ClickWith(ItemId(110));
        Frame();
        ASSERT_EQ(noUseCountdown, 1);
        randomState = state;
        randomShift = 0;
        Frame();
        const int32_t next = 171 * (state % 177) - 2 * (state / 177);
        const uint32_t mixed =
            (static_cast<uint32_t>(next) & 0xFFFF) ^ static_cast<uint32_t>(gameClock >> 4);
        EXPECT_EQ(currentLine, 0x100201 + static_cast<int32_t>(mixed % 7));
        EXPECT_EQ(randomState, static_cast<uint16_t>(next));
    }
}

TEST_F(DefaultReply, RepliesForTheNecklaceAndTheGun) {
    static int32_t charged;
    runtimeHooks.gunCharged = &charged;
    struct Case {
        int32_t item, charge, line;
    } cases[] = {
        {ItemId(107), 0, 0x100211}, {ItemId(105), 1, 0x100212}, {ItemId(105), 0, 0x100213}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        charged = c.charge;
        currentLine = 0;
        ClickWith(c.item);
        Frame();
        Frame();
        EXPECT_EQ(currentLine, c.line);
    }
}

TEST_F(DefaultReply, WaitsWhileThePlayerIsBusyButNotForItsLastStep) {
    static int32_t busyState;
    runtimeHooks.runInventoryAndGadgets = [] {
        playerActor.state = busyState;
        playerActor.targetFacing = -1;
    };
    busyState = 2;  // walking
    ClickWith(ItemId(110));
    EXPECT_EQ(noUseCountdown, 3);
    Frame();
    EXPECT_EQ(noUseCountdown, 3);
    busyState = 1;
    Frame();
    Frame();
    EXPECT_EQ(noUseCountdown, 1);
    busyState = 2;
    Frame();
    EXPECT_EQ(noUseCountdown, 0);
    EXPECT_NE(currentLine, 0);
    playerActor.state = 0;
}

TEST_F(DefaultReply, ScriptsThatSpeakInTheMeantime) {
    // SayLine cancels the reply; SayLineOrDefaultReply lets the reply answer at once.
    static int32_t useGate;
    sceneScript = [] {
        if (noUseCountdown == 2) {
            if (useGate) {
                SayLineOrDefaultReply(9);
            } else {
                SayLine(9);
            }
        }
        return 0;
    };
    for (int32_t gate : {0, 1}) {
        SCOPED_TRACE(gate);
        useGate = gate;
        currentLine = 0;
        ClickWith(ItemId(110));
        Frame();
        if (gate) {
            EXPECT_GE(currentLine, 0x100201);
            EXPECT_LE(currentLine, 0x100207);
        } else {
            EXPECT_EQ(currentLine, (120 << 22) + 9);
            Frame();
            Frame();
            EXPECT_EQ(currentLine, (120 << 22) + 9);
        }
        EXPECT_EQ(noUseCountdown, 0);
    }
}

TEST_F(DefaultReply, NotOnThePanelsOwnHotspots) {
    static int32_t hovered;
    runtimeHooks.runInventoryAndGadgets = [] { hoveredItem = hovered; };
    cursorHotspot = lastTickHotspot = 101;
    hovered = 0;
    ClickWith(ItemId(110));
    EXPECT_EQ(countdownInScript, 0);
    hovered = ItemId(7);  // an object in the panel under the cursor
    ClickWith(ItemId(110));
    EXPECT_EQ(countdownInScript, 3);
    // The item must be on the cursor.
    noUseCountdown = 0;
    hovered = 0;
    cursorHotspot = lastTickHotspot = 5;
    heldItem = ItemId(110);
    cursorShape = cursorArrowUp;
    leftClick = 1;
    Frame();
    EXPECT_EQ(countdownInScript, 0);
}

// ---- Death.

TEST_F(GameTick_, APendingDeathInTheRobotRoomsPlaysItsFilm) {
    currentScene = nextScene = 111;
    pendingGameOverLine = 0x100105;
    gameOverTime = GameTimeAdd(gameClock, 5000);
    Frame();
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(gameOverLine, 0);
    EXPECT_EQ(scriptRuns, 1);
    Frame(100);
    EXPECT_EQ(gameOverLine, 0x100105);
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(cutsceneToPlay, 906);
    EXPECT_EQ(scriptRuns, 1);  // the tick ended
}

// Film 906 comes with the deaths 0x100102 and 0x100105 in scenes 110, 111 and 112 only.
TEST_F(GameTick_, TheRobotRoomsDeathFilmPlaysIn110To112) {
    struct Case {
        int32_t scene, line, film;
    } cases[] = {
        {109, 0x100105, 0},   {110, 0x100105, 906}, {111, 0x100102, 906}, {112, 0x100105, 906},
        {112, 0x100102, 906}, {113, 0x100102, 0},   {111, 0x100104, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SCOPED_TRACE(c.line);
        cutsceneToPlay = gameOverLine = 0;
        currentScene = nextScene = c.scene;
        pendingGameOverLine = c.line;
        gameOverTime = GameTimeAdd(gameClock, -1);
        Frame(0);
        EXPECT_EQ(gameOverLine, c.line);
        EXPECT_EQ(cutsceneToPlay, c.film);
    }
    cutsceneToPlay = gameOverLine = 0;
}

TEST_F(GameTick_, DeathSounds) {
    const ResourceNumber fall = MakeResourceNumber(104, rtSound, 19);
    const ResourceNumber crush = MakeResourceNumber(105, rtSound, 20);
    struct Case {
        int32_t line;
        int32_t deathSound;  // 0 none
        ResourceNumber extra;
    } cases[] = {
        {0x100105, 3, fall},
        {0x100101, 0, 0},
        {0x10012E, 0, 0},
        {0x100106, 3, crush},
        {0x100108, 3, 0},
        // Every line of the rule: none for 0x100101, 0x100102, 0x100110, 0x100111, 0x10012E;
        // the fall also for 0x100104, 0x100105, 0x100107; the crush for 0x100103, 0x100106.
        {0x100102, 0, 0},
        {0x100110, 0, 0},
        {0x100111, 0, 0},
        {0x100104, 3, fall},
        {0x100107, 3, fall},
        {0x100103, 3, crush},
        {0x100109, 3, 0},
        {0x100120, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearSoundChannels();
        gameOverSoundPlayed = 0;
        pendingGameOverLine = c.line;
        gameOverTime = 1000;
        RestartGameClock(0x10200);
        UpdateGameClock();
        displayListCount = 0;
        GameTick();  // (0x10200 >> 8) mod 4 = 2: the third sound
        EXPECT_EQ(gameOverLine, c.line);
        EXPECT_EQ(gameOverSoundPlayed, 1);
        for (int32_t i = 1; i <= 4; ++i) {
            const bool played = ChannelOf(MakeResourceNumber(1, rtSound, i)) != nullptr;
            EXPECT_EQ(played, i == c.deathSound) << i;
        }
        for (ResourceNumber sound : {fall, crush})
            EXPECT_EQ(ChannelOf(sound) != nullptr, sound == c.extra);
        const int32_t started = soundChannelsInUse;
        Frame();
        EXPECT_EQ(soundChannelsInUse, started);  // once per line
        const SoundChannel* death = ChannelOf(MakeResourceNumber(1, rtSound, 3));
        if (death != nullptr) {
            EXPECT_EQ(death->volume, 0);
            EXPECT_EQ(death->pan, 0);
        }
        gameOverLine = 0;
    }
}

TEST_F(GameTick_, TheDeathSoundIndexStaysInRange) {
    ClearSoundChannels();
    gameOverLine = 0x100108;
    gameOverSoundPlayed = 0;
    RestartGameClock(0x7FFFFF00);  // (clock >> 8) mod 4 = 3 as unsigned
    UpdateGameClock();
    GameTick();
    EXPECT_NE(ChannelOf(MakeResourceNumber(1, rtSound, 4)), nullptr);
    gameOverLine = 0;
}

TEST_F(GameTick_, InputPutsTheIdleOff) {
    inputActivity = 1;
    playerActor.idleState = 0;
    playerActor.specialIdleTime = 0;
    displayListCount = 0;
    GameTick();
    EXPECT_EQ(inputActivity, 0);
    const int32_t wait = GameTimeDiff(playerActor.specialIdleTime, gameClock);
    EXPECT_GE(wait, 20 * 65536);
    EXPECT_LT(wait, 35 * 65536);
    // Not while it lies later already.
    const int32_t later = GameTimeAdd(gameClock, 40 * 65536);
    playerActor.specialIdleTime = later;
    inputActivity = 1;
    GameTick();
    EXPECT_EQ(playerActor.specialIdleTime, later);
}

// ---- Lines others leave for the tick.

TEST_F(GameTick_, PendingSystemLineAndTheDemosEnd) {
    pendingSystemLine = 0x100214;
    Frame();
    EXPECT_EQ(currentLine, 0x100214);
    EXPECT_EQ(pendingSystemLine, 0);
    EXPECT_TRUE(Drew("The biocontainer is inside me now."));

    demoPartOver = 1;
    walkAction = 3;
    Frame();
    EXPECT_EQ(currentLine, 0x10030C);
    EXPECT_EQ(walkAction, 0);
    currentScene = nextScene = 1;
    Frame();
    EXPECT_EQ(demoPartOver, 0);
}

// ---- The deferred scene change.

class DeferredSceneChange : public GameTick_ {
protected:
    static int32_t walking;
    void SetUp() override {
        GameTick_::SetUp();
        currentScene = nextScene = 104;
        // After the actor update, the player walks to the door while `walking`.
        runtimeHooks.updateColonyCharactersA = [] {
            playerActor.state = walking ? 2 : 1;
            playerActor.targetFacing = walking ? 3 : -1;
        };
    }
};
int32_t DeferredSceneChange::walking;

TEST_F(DeferredSceneChange, WaitsForTheWalkToEnd) {
    walking = 1;
    heldItem = ItemId(110);
    cursorShape = cursorArrowUp;
    cursorHotspot = lastTickHotspot = 4;
    sceneScript = [] {
        if (nextScene == 104 && deferredNextScene == 0) {
            nextScene = 105;
            SayLine(2);
        }
        return 0;
    };
    Frame();
    EXPECT_EQ(nextScene, 104);
    EXPECT_EQ(deferredNextScene, 105);
    EXPECT_EQ(currentLine, (105 << 22) + 2);  // kept
    Frame();
    EXPECT_EQ(nextScene, 104);
    walking = 0;
    Frame();
    EXPECT_EQ(nextScene, 105);
    EXPECT_EQ(deferredNextScene, 0);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(lineAtFrameStart, 0);
    EXPECT_EQ(cursorShape, heldItem);
}

// Any targetFacing of 0 or more holds the change back (0: a walk ending facing right); -1 lets
// it go ahead.
TEST_F(DeferredSceneChange, EveryFacingFromZeroHoldsTheChangeBack) {
    static int32_t facing;
    runtimeHooks.updateColonyCharactersA = [] {
        playerActor.state = 2;
        playerActor.targetFacing = facing;
    };
    sceneScript = [] {
        if (nextScene == 104 && deferredNextScene == 0) nextScene = 105;
        return 0;
    };
    for (int32_t f : {0, 3, 7, -1}) {
        SCOPED_TRACE(f);
        facing = f;
        currentScene = nextScene = 104;
        deferredNextScene = 0;
        Frame();
        EXPECT_EQ(nextScene, f >= 0 ? 104 : 105);
        EXPECT_EQ(deferredNextScene, f >= 0 ? 105 : 0);
    }
}

TEST_F(DeferredSceneChange, NothingRequestedLeavesTheSceneAndTheLine) {
    walking = 0;
    const int32_t line = (104 << 22) + 2;
    SayLineId(line);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(nextScene, 104);
    EXPECT_EQ(currentLine, line);
    EXPECT_EQ(deferredNextScene, 0);
}

TEST_F(DeferredSceneChange, ARequestWhileStandingGoesAhead) {
    walking = 0;
    SayLineId((104 << 22) + 2);
    sceneScript = [] {
        nextScene = 110;
        return 0;
    };
    Frame();
    EXPECT_EQ(nextScene, 110);
    EXPECT_EQ(currentLine, 0);
}

// ---- The runtime's own chapter tick and the item count.

TEST_F(GameTick_, ResetLoadScreenFlag) {
    for (int32_t scene : {1, 7, 120}) {
        slotEditActive = 1;
        currentScene = scene;
        EXPECT_EQ(ResetLoadScreenFlag(), 0);
        EXPECT_EQ(slotEditActive, scene == 7 ? 1 : 0) << scene;
    }
    slotEditActive = 0;
}

TEST_F(GameTick_, CountOwnedItemGroup) {
    EXPECT_EQ(CountOwnedItemGroup(), 0);
    SetList({ItemId(115), ItemId(110)});
    heldItem = ItemId(7);
    EXPECT_EQ(CountOwnedItemGroup(), 2);  // the robot hand and the screwdriver
    SetList({ItemId(126), ItemId(115), ItemId(121), ItemId(124), ItemId(123), ItemId(125),
             ItemId(122)});
    EXPECT_EQ(CountOwnedItemGroup(), 8);
    heldItem = 0;
}

}  // namespace
