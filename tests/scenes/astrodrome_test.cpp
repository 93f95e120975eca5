// The second visit's dock (411) and astrodrome (410), and the implant-gun shot over the
// inventory panel: the guards' scene, the grey's clicks, the implant and film 18, the shot's
// frames, its exchange and its failures.
#include "scenes/late/astrodrome.h"
#include "engine/main_loop.h"
#include "items/item_uses_words.h"
#include "runtime/disc.h"
#include "runtime/figure_rects.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/walk_area.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/speeder_dock_words.h"
#include "tests/scenes/city_env.h"
#include "tests/scenes/hotspot_rows.h"
#include "tests/scenes/walk_area_rows.h"

#include "items/ship_crew_conversation_words.h"
#include "runtime/screen_aids_words.h"

namespace {

class DockGame : public FirstChapterGame {
public:
    // Scenes 801 to 806 are included for the walk-action test's round of changes.
    DockGame() : FirstChapterGame(true, {401, 402, 410, 411, 801, 802, 803, 804, 805, 806}) {}
};

// Sprite and alpha numbers with 7 in the high 16 bits, matching the casts of DLREC's no and
// alphaNo.
constexpr int32_t shotSprite = (7 << 16) | 30401;
constexpr int32_t shotAlpha = (7 << 16) | 30402;

// The shot's start as the player makes it: in 410 after film 18, the IMPLANT GUN (holding
// the SPECIAL IMPLANT) taken from the panel and clicked on the BIOCONTAINER.
void StartShot(DockGame& game) {
    // The setup is the state the shot needs: the colony left, the grey implanted and the SPECIAL
    // IMPLANT in the gun.
    game.EnterScene(
        410, {{"colonyLeft", 1}, {"greyImplanted", 1}, {"implantGunLoad", itemSpecialImplant}});
    PlacePlayer(320, 400, 0);
    inventoryEnabled = 1;
    AddInventoryItem(itemBiocontainer1);
    AddInventoryItem(itemImplantGun);
    // Two frames bring up the panel before the items are used in it.
    game.RunFrames(2);
    game.UseInPanel(itemImplantGun, itemBiocontainer1);
    ASSERT_NE(implantShotFrame, 0) << "the shot did not start";
}

// Returns the one record drawn with the shot's sprite. If nothing was drawn, it returns an empty
// DLREC, so the EXPECT fails instead of an out-of-range read.
DLREC ShotRecord(const DockGame& game) {
    const std::vector<DLREC> drawn = game.Sprites(static_cast<ResourceNumber>(shotSprite));
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? DLREC{} : drawn[0];
}

TEST(ImplantShot, APositionOffTheScreenIsClampedStoredAndDrawnWithItsAlpha) {
    DockGame game;
    StartShot(game);
    // Shot frame 1 draws sprite frame 0. The tick draws frame - 1, then steps.
    implantShotFrame = 1;
    implantShotX = 600;
    implantShotY = -5;
    implantShotTime = GameTimeAdd(gameClock, 60000);  // no step in this tick
    ImplantGunTick();                                 // the record as the tick adds it
    // Both coordinates are clamped and written back: x 600 to 540 and y -5 to 0.
    EXPECT_EQ(implantShotX, 540);
    EXPECT_EQ(implantShotY, 0);
    ASSERT_NE(lastDisplayRecord, nullptr);
    const DLREC r = *lastDisplayRecord;
    EXPECT_EQ(static_cast<int32_t>(r.no), shotSprite);
    EXPECT_EQ(r.Z, 10256);
    EXPECT_EQ(r.x1, 540);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.fr, 0);
    EXPECT_EQ(static_cast<int32_t>(r.alphaNo), shotAlpha);
    EXPECT_EQ(r.alphaFr, 0);
    // During the shot, the cursor is -1 and nothing is held or moving.
    EXPECT_EQ(cursorMode, -1);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, 0);
}

TEST(ImplantShot, TheExchangeComesInTheTickThatDrawsFrame13) {
    DockGame game;
    StartShot(game);
    // Starting the shot takes the gun from the hand, locks input and marks the sequence active.
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    // Frame by frame until the tick draws sprite frame 13.
    for (int i = 0; i < 200 && implantShotFrame != 14; i++) {
        game.RunFrames(1);
        ASSERT_EQ(FindInventoryItem(itemWithImplant), -1)
            << "too early, frame " << implantShotFrame;
    }
    ASSERT_EQ(implantShotFrame, 14);
    // A deadline one unit ahead makes the next frame step exactly once, from 14 to 15.
    implantShotTime = GameTimeAdd(gameClock, 1);  // the next frame steps once
    // The item with the implant must take the BIOCONTAINER's index, not be appended.
    const int32_t index = FindInventoryItem(itemBiocontainer1);
    game.RunFrames(1);
    EXPECT_EQ(ShotRecord(game).fr, 13);
    EXPECT_EQ(implantShotFrame, 15);
    EXPECT_EQ(FindInventoryItem(itemWithImplant), index) << "in the BIOCONTAINER's place";
    EXPECT_EQ(FindInventoryItem(itemBiocontainer1), -1);
    EXPECT_EQ(implantGunLoad, 0);
    // The exchange also sets the countdown to 180 game seconds ahead, with the intruder deadline
    // equal to it.
    EXPECT_EQ(countdownEnd, gameSeconds + 180);
    EXPECT_EQ(intruderDeadline, countdownEnd);
}

TEST(ImplantShot, ACaughtUpTickPassesFrame15OnceAndExchangesOnce) {
    DockGame game;
    StartShot(game);
    implantShotFrame = 12;
    // A deadline 20000 units late makes one tick catch up seven steps, from 12 to 19, passing 15
    // on the way.
    implantShotTime = GameTimeAdd(gameClock, -20000);
    ImplantGunTick();
    EXPECT_EQ(implantShotFrame, 19);
    ASSERT_NE(FindInventoryItem(itemWithImplant), -1);
    const int32_t deadline = countdownEnd;
    // A fresh BIOCONTAINER and implant: any later pass through frame 15 would exchange.
    AddInventoryItem(itemBiocontainer1);
    implantGunLoad = itemSpecialImplant;
    game.RunUntil([] { return implantShotFrame == 0; }, 100, "the shot's end");
    EXPECT_NE(FindInventoryItem(itemBiocontainer1), -1) << "exchanged once only";
    EXPECT_EQ(countdownEnd, deadline);
}

TEST(ImplantShot, WithTheBiocontainerGoneOrAnotherImplantNothingChangesAndTheGunComesBack) {
    for (const int k : {0, 1}) {
        // Case 0 removes the BIOCONTAINER. Case 1 loads implant 138 in place of the special one.
        SCOPED_TRACE(k == 0 ? "biocontainer gone" : "another implant");
        DockGame game;
        StartShot(game);
        if (k == 0)
            EraseInventoryEntry(itemBiocontainer1);
        else
            implantGunLoad = itemImplant138;
        const int32_t load = implantGunLoad;
        // Zeroed, so any exchange would show as a nonzero countdown.
        countdownEnd = 0;
        // 21 single steps run the shot to its end at frame 0.
        for (int i = 0; i < 21; i++) {
            implantShotTime = GameTimeAdd(gameClock, 1);
            game.RunFrames(1);
        }
        EXPECT_EQ(implantShotFrame, 0);
        EXPECT_EQ(countdownEnd, 0);
        EXPECT_EQ(FindInventoryItem(itemWithImplant), -1);
        EXPECT_EQ(implantGunLoad, load);
        EXPECT_EQ(inputLocked, 0);
        EXPECT_EQ(sequenceActive, 0);
        // Without an exchange, the gun comes back into the hand with its load unchanged.
        EXPECT_EQ(heldItem, itemImplantGun);
    }
}

TEST(ImplantShot, AFrameFromADamagedSaveShowsTheLastAndEndsWithoutAnExchange) {
    // Frames below the range and above it alike draw sprite frame 20. The next step ends the shot
    // with the special implant still loaded.
    for (const int32_t saved : {-7, 22, 5000, INT32_MAX}) {
        SCOPED_TRACE(saved);
        DockGame game;
        StartShot(game);
        implantShotFrame = saved;
        implantShotTime = GameTimeAdd(gameClock, 60000);
        ImplantGunTick();
        EXPECT_EQ(static_cast<int32_t>(lastDisplayRecord->no), shotSprite);
        EXPECT_EQ(lastDisplayRecord->fr, 20);
        implantShotTime = GameTimeAdd(gameClock, 1);
        game.RunFrames(1);
        EXPECT_EQ(implantShotFrame, 0);
        EXPECT_EQ(heldItem, itemImplantGun);
        EXPECT_EQ(FindInventoryItem(itemWithImplant), -1);
        EXPECT_EQ(implantGunLoad, itemSpecialImplant);
    }
}

// ---- 411.

TEST(SpeederDock, FromTheCorridorLine11OverThePlayerThenTheWayUpFadesToTheAstrodrome) {
    DockGame game;
    game.EnterScene(411, {{"colonyLeft", 1}}, 402);
    EXPECT_EQ(currentLine, LineKeyOf(411, 11));
    game.RunFrames(2);
    EXPECT_TRUE(game.Drew("The docks, at last"));
    EXPECT_EQ(musicTheme, 3107);
    game.RunUntilIdle();
    // Zone 5 is the way up; clicking it sets walk action 1.
    game.ClickHotspot(5);
    EXPECT_EQ(walkAction, 1);
    bool sawBlack = false, narratedOutsideBlack = false;
    // The predicate reads the new frame's text before reading the fade. So wasBlack is the fade
    // from the previous call, the state the script saw when it narrated.
    bool wasBlack = false;  // as the script found it: the state the last frame left
    game.RunUntil(
        [&] {
            const bool narrated = game.Drew("A long climb up");
            if (narrated && wasBlack) sawBlack = true;
            if (narrated && !wasBlack) narratedOutsideBlack = true;
            wasBlack = FadeHoldingBlack();
            return currentScene != 411;
        },
        900, "the way up to 410");
    EXPECT_TRUE(sawBlack) << "the narration while black";
    EXPECT_FALSE(narratedOutsideBlack);
    EXPECT_EQ(currentScene, 410);
}

// A walk action of the scene left (outrun by its exit line) would fire in this scene's zone of
// the same number: each entry clears it.
TEST(SpeederDock, AWalkActionOfTheSceneLeftDoesNotFireHere) {
    const int32_t changes[][2] = {{411, 410}, {410, 411}, {801, 802}, {802, 803},
                                  {803, 804}, {804, 805}, {805, 806}, {806, 801}};
    DockGame game;
    // One game runs all eight changes in turn. Each entry starts with walk action 4 pending, and
    // the action must be gone after the change.
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(to);
        game.EnterScene(from);
        walkAction = 4;
        nextScene = to;
        game.RunFrames(1);
        ASSERT_EQ(currentScene, to);
        EXPECT_EQ(walkAction, 0);
    }
}

TEST(SpeederDock, TheWayUpStartsTheFadeWithItsDurationAndHold) {
    DockGame game;
    game.EnterScene(411, {{"colonyLeft", 1}}, 402);
    game.RunUntilIdle();
    game.ClickHotspot(5);
    // Arriving in zone 1 sets dockLeaving and clears the walk action. The fade is then set with a
    // duration of 32768 and a hold of 327680.
    game.RunUntil([] { return dockLeaving == 1; }, 300, "the arrival in zone 1");
    EXPECT_EQ(walkAction, 0);
    EXPECT_EQ(fadeOutDuration, 32768);
    EXPECT_EQ(fadeHoldTime, 327680);
}

// ---- 410.

// Each city scene's walk area: the seven values and the walk points its enter case sets.
TEST(Astrodrome, EachCitySceneSetsItsWalkArea) {
    struct Row {
        int32_t scene;
        float area[7];
        std::vector<uint16_t> points;
    };
    const Row rows[] = {
        {401,
         {-317.813f, 128.666f, 145.371f, -74.689f, 152.221f, 111.283f, 78},
         {387, 397, 188, 392}},
        {402, {4528.21f, 6621.33f, 133114, -3428.49f, 15413.3f, 1096.82f, 400}, {}},
        {403, {708.144f, 89.472f, 2396.39f, -252.887f, 2389.07f, 123.963f, 85}, {}},
        {404,
         {2257.55f, 68.016f, 3158.47f, -111.017f, 3153.72f, 89.414f, 94},
         {337, 344, 316, 361}},
        {405, {-487.564f, 44.605f, 93, -141.006f, 94.508f, 39.822f, 95}, {567, 286, 524, 290}},
        {410,
         {-18811.2f, 932.606f, 1657.9f, -6203.07f, -573.186f, 4677.23f, 1750},
         {293, 403, 357, 406}},
        {411,
         {-189.904f, 73.48f, 224.659f, -87.546f, 185.345f, 138.689f, 50},
         {207, 371, 371, 369}},
    };
    // One game enters each scene in turn. ExpectWalkArea compares the values that scene's enter
    // case wrote.
    FirstChapterGame game(true, {401, 402, 403, 404, 405, 410, 411});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        game.EnterScene(r.scene);
        ExpectWalkArea(r.area, r.points);
    }
}

TEST(Astrodrome, TheGuardsTauntLaughTalkAndLeaveThroughTheGate) {
    DockGame game;
    ConversationDriver talk(game);
    // Entering from 411 starts the guards' scene: input locked, a scripted walk, step 1 and theme
    // 3155.
    game.EnterScene(410, {{"colonyLeft", 1}}, 411);
    EXPECT_EQ(musicTheme, 3155);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(astroStep, 1);
    const int32_t start = gameClock;
    // Game-clock units since entry, counted through GameTimeDiff so a wrapping clock still gives
    // the span.
    const auto at = [&] { return GameTimeDiff(gameClock, start); };
    game.RunUntil([] { return astroStep == 2; }, 200, "the taunt's end");
    // The taunt ends near 131072 units and the laugh near 262144, with slack for frame steps.
    EXPECT_NEAR(at(), 131072, 2400);
    game.RunUntil([] { return astroStep == 3; }, 200, "the laugh's end");
    EXPECT_NEAR(at(), 262144, 4800);
    // The step's own writes, before the conversation pass takes them up.
    game.RunUntil([] { return DeadlinePassed(GameTimeAdd(astroTime, -2300)); }, 200, "7 s");
    astroTime = GameTimeAdd(gameClock, -1);
    sceneScript();
    // At about 458752 units the crew talk starts at position 200 with topic -2. Input is freed,
    // but the scripted walk stays on.
    EXPECT_NEAR(at(), 458752, 4800);
    EXPECT_EQ(conversation, shipCrewConversationId);
    EXPECT_EQ(dialoguePosition, 200);
    EXPECT_EQ(shipCrewTopicStep, -2);
    EXPECT_EQ(scriptedWalk, 1);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(astroStep, 4);
    // Clicking the crew talk through leaves its topic at -1.
    talk.ClickThrough(2000);
    EXPECT_EQ(shipCrewTopicStep, -1);
    game.RunUntil([] { return astroStep == 7; }, 300, "the second guard's walk");
    EXPECT_NE(shipActor1.state, 0);
    // Each guard dissolves in zone 1 of the gate. The first has end 3 and is at frame 2; the
    // second has end 1.
    game.RunUntil([] { return shipActor1.dissolveMask != 0; }, 600, "the first guard in the gate");
    EXPECT_EQ(shipActor1.zone, 1);
    EXPECT_EQ(shipActor1.dissolveEnd, 3);
    EXPECT_EQ(shipActor1.dissolveFrame, 2);
    game.RunUntil([] { return shipActor2.dissolveMask != 0; }, 600, "the second guard in the gate");
    EXPECT_EQ(shipActor2.zone, 1);
    EXPECT_EQ(shipActor2.dissolveEnd, 1);
    // When the grey's walk ends, both guards are cleared and the grey stands near (267, 361).
    game.RunUntil([] { return astroStep == 0; }, 900, "the grey's walk");
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(shipActor1.state, 0);
    EXPECT_EQ(shipActor2.state, 0);
    EXPECT_EQ(conversation, 0);
    EXPECT_NEAR(partnerActor.x, 267, 4);
    EXPECT_NEAR(partnerActor.y, 361, 4);
}

// The grey clicked in each state with each thing in hand.
TEST(Astrodrome, ClicksOnTheGreyFollowTheStateAndTheHand) {
    enum Hand { gun, other, none };
    struct Case {
        const char* what;
        bool talking, busy, implanted;
        Hand hand;
        int32_t load;
        int32_t line;  // -1 none
        int32_t step;
    };
    const Case cases[] = {
        {"a conversation runs", true, false, false, gun, itemImplant138, -1, 0},
        {"the sequence runs", false, true, false, gun, itemImplant138, 81, 0},
        {"gun with an implant", false, false, false, gun, itemImplant138, 0, 81},
        {"gun with the other implant", false, false, false, gun, itemImplant142, 0, 81},
        {"gun with the special implant", false, false, false, gun, itemSpecialImplant, 83, 0},
        {"empty gun", false, false, false, gun, 0, 83, 0},
        {"another item", false, false, false, other, 0, 84, 0},
        {"nothing", false, false, false, none, 0, 84, 0},
        {"implanted, gun", false, false, true, gun, itemImplant138, 82, 0},
        {"implanted, another item", false, false, true, other, 0, 84, 0},
        {"implanted, nothing", false, false, true, none, 0, -1, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh game, so no state carries over between clicks.
        DockGame game;
        game.EnterScene(410, {{"colonyLeft", 1},
                              {"greyImplanted", c.implanted ? 1 : 0},
                              {"implantGunLoad", c.load}});
        PlacePlayer(400, 404, 0);
        InitActor(partnerActor, 267, 361, 3);
        inventoryEnabled = 1;
        AddInventoryItem(itemImplantGun);
        AddInventoryItem(itemPagersCard);
        game.RunFrames(2);
        if (c.hand == gun) game.TakeFromPanel(itemImplantGun);
        if (c.hand == other) game.TakeFromPanel(itemPagersCard);
        if (c.talking) conversation = shipCrewConversationId;
        if (c.busy) astroStep = 5;
        // Cleared so the line-0 cases can tell whether the click started any line.
        currentLine = 0;
        const int from = game.frame;
        // The cursor on the grey's body.
        const FigureRect r = GetFigureRect(267, 361);
        game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
        std::vector<int32_t> said = game.LinesSince(from);
        if (c.line < 0) {
            EXPECT_TRUE(said.empty());
        } else if (c.line == 0) {
            EXPECT_EQ(currentLine, 0);
        } else if (c.hand == other && c.line == 84) {
            // The item used on the grey: the default reply ("No use." and its kin) answers.
            const bool reply = std::any_of(said.begin(), said.end(), [](int32_t key) {
                return key >= 0x100201 && key <= 0x100207;
            });
            EXPECT_TRUE(reply || game.Said(LineKeyOf(410, 84), from));
        } else {
            EXPECT_TRUE(game.Said(LineKeyOf(410, c.line), from)) << "line " << c.line;
        }
        // The next frame hands step 85 over to the partner conversation and resets the step to 0.
        if (c.step == 85) {
            EXPECT_EQ(astroStep, 85);
            game.RunFrames(1);
            EXPECT_EQ(conversation, shipPartnerConversationId);
            EXPECT_EQ(astroStep, 0);
        } else if (!c.busy) {
            EXPECT_EQ(astroStep, c.step);
        }
        if (c.talking) {
            EXPECT_EQ(conversation, shipCrewConversationId);
        }
    }
}

// Clicking the grey with the gun holding implant 138 walks the player to about (306, 406). Input
// stays locked there. About 32768 units later the implant is set, film 18 plays through scene 5,
// and the gun is emptied.
TEST(Astrodrome, TheImplantWalksThePlayerUpThenFilm18AndTheGunIsEmpty) {
    DockGame game;
    game.EnterScene(410, {{"colonyLeft", 1}, {"implantGunLoad", itemImplant138}});
    PlacePlayer(400, 404, 0);
    InitActor(partnerActor, 267, 361, 3);
    inventoryEnabled = 1;
    AddInventoryItem(itemImplantGun);
    game.RunFrames(2);
    game.TakeFromPanel(itemImplantGun);
    const FigureRect r = GetFigureRect(267, 361);
    game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    EXPECT_EQ(astroStep, 81);
    game.RunUntil([] { return astroStep == 82; }, 400, "the walk up to the grey");
    EXPECT_NEAR(playerActor.x, 306, 4);
    EXPECT_NEAR(playerActor.y, 406, 4);
    EXPECT_EQ(inputLocked, 1);
    const int32_t arrived = gameClock;
    game.RunUntil([] { return greyImplanted != 0; }, 100, "the implant");
    EXPECT_NEAR(GameTimeDiff(gameClock, arrived), 32768, 2400);
    game.RunUntil([] { return currentScene == 5; }, 10, "film 18");
    EXPECT_EQ(cutsceneToPlay, 18);
    EXPECT_EQ(greyImplanted, 1);
    EXPECT_EQ(implantGunLoad, 0);
    EXPECT_EQ(astroStep, 0);
    // Back from the film: input free, the after-theme.
    game.EnterScene(410, {}, 5);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(scriptedWalk, 0);
    EXPECT_EQ(musicTheme, 3156);
    EXPECT_NEAR(playerActor.x, 306, 4);
    EXPECT_NE(partnerActor.state, 0);
    EXPECT_TRUE(HasItem(itemImplantGun)) << "the gun stays, empty";
}

// 411's ways: each click walks to its point and facing, each arrival gives its remark; the
// two views turn the player and give theirs.
TEST(SpeederDock, EachWayWalksToItsPointAndEachViewTurnsThePlayer) {
    // Each row holds a hotspot, its walk target and facing, the walk action it sets and the line
    // said on arrival. Arrive completes the walk, and the action must then be cleared.
    const struct {
        int hotspot;
        int32_t x, y, facing, action, line;
    } ways[] = {{3, 442, 370, 2, 3, 3},
                {6, 133, 362, 4, 4, 6},
                {7, 109, 424, 6, 6, 7},
                {8, 518, 427, 10, 5, 8}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.hotspot);
        DockGame game;
        game.EnterScene(411, {{"colonyLeft", 1}}, 402);
        game.RunUntilIdle();
        game.ClickHotspot(w.hotspot);
        EXPECT_EQ(walkAction, w.action);
        EXPECT_EQ(playerActor.destX, w.x);
        EXPECT_EQ(playerActor.destY, w.y);
        EXPECT_EQ(playerActor.destFacing, w.facing);
        const int from = game.frame;
        game.Arrive(w.action);
        EXPECT_TRUE(game.Said(LineKeyOf(411, w.line), from));
        EXPECT_EQ(walkAction, 0);
    }
    // Views start no walk. The line comes with the click, and the player's turn ends on the given
    // facing.
    const struct {
        int hotspot;
        int32_t facing, line;
    } views[] = {{1, 2, 1}, {2, 4, 2}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.hotspot);
        DockGame game;
        game.EnterScene(411, {{"colonyLeft", 1}}, 402);
        game.RunUntilIdle();
        const int from = game.frame;
        game.ClickHotspot(v.hotspot);
        EXPECT_TRUE(game.Said(LineKeyOf(411, v.line), from));
        game.RunUntil([] { return !IsActorBusy(playerActor); }, 100, "the turn");
        EXPECT_EQ(playerActor.facing, v.facing);
    }
}

// The guards' scene starts from its places; the laugh's end turns the figures to each other,
// the talk's start turns them back, and the player then walks up to (400, 404, facing 0).
TEST(Astrodrome, TheGuardsSceneStartsFromItsPlacesAndTurnsEachFigure) {
    // Uses the facing a pending turn heads for (targetFacing >= 0) and otherwise the current one.
    // This way the checks hold before a turn is finished.
    const auto goal = [](const ActorRecord& a) {
        return a.targetFacing >= 0 ? a.targetFacing : a.facing;
    };
    DockGame game;
    game.EnterScene(410, {{"colonyLeft", 1}}, 411);
    const struct {
        const ActorRecord* actor;
        float x, y;
        int32_t facing;
    } placed[] = {{&playerActor, 317, 367, 6},
                  {&shipActor1, 137, 398, 9},
                  {&shipActor2, 209, 406, 7},
                  {&partnerActor, 136, 424, 2}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.x);
        EXPECT_NEAR(p.actor->x, p.x, 2);
        EXPECT_NEAR(p.actor->y, p.y, 2);
        // These are the facings the figures return to when the talk starts.
        EXPECT_EQ(p.actor->facing, p.facing);
    }
    // At the laugh's end the guards face 0 and 1, and the grey faces 1.
    game.RunUntil([] { return astroStep == 3; }, 200, "the laugh's end");
    EXPECT_EQ(goal(shipActor1), 0);
    EXPECT_EQ(goal(shipActor2), 1);
    EXPECT_EQ(goal(partnerActor), 1);
    // The step's own writes, before the conversation pass takes them up.
    game.RunUntil([] { return DeadlinePassed(GameTimeAdd(astroTime, -2300)); }, 200, "3 s");
    astroTime = GameTimeAdd(gameClock, -1);
    sceneScript();
    ASSERT_EQ(astroStep, 4);
    EXPECT_EQ(goal(shipActor1), 9);
    EXPECT_EQ(goal(shipActor2), 7);
    EXPECT_EQ(goal(partnerActor), 2);
    // At step 5 the player walks to (400, 404) and faces 0.
    game.RunUntil([] { return astroStep == 5; }, 100, "the walk up");
    EXPECT_EQ(playerActor.destX, 400);
    EXPECT_EQ(playerActor.destY, 404);
    EXPECT_EQ(playerActor.destFacing, 0);
}

// 410's views as the player meets them: ASTRODROM, TRANSPORT SHIPS, CIGAR SHIPS and
// DRACONIAN SHIP with lines 1, 2, 3 and 5, the right arrow with line 4 and no walk. ASTRODROM
// turns the player towards (310, 290), up and to the right of (250, 400): facing 2; the
// DRACONIAN SHIP to facing 4.
TEST(Astrodrome, EachViewShowsItsLabelAndLineAndTurnsThePlayer) {
    const auto goal = [] {
        return playerActor.targetFacing >= 0 ? playerActor.targetFacing : playerActor.facing;
    };
    DockGame game;
    game.EnterScene(410, {{"colonyLeft", 1}, {"greyImplanted", 1}});
    // The player stands at (250, 400), the point each row's direction is judged from.
    PlacePlayer(250, 400, 0);
    game.RunFrames(1);
    const struct {
        HotspotRow row;
        int32_t facing;  // -1: not checked
    } rows[] = {
        {{1, "ASTRODROM", nullptr, 0, 0, -1, 0, 1}, 2},
        {{2, "TRANSPORT SHIPS", nullptr, 0, 0, -1, 0, 2}, -1},
        {{3, "CIGAR SHIPS", nullptr, 0, 0, -1, 0, 3}, -1},
        {{4, "", &cursorArrowRight, 0, 0, -1, 0, 4}, -1},
        {{5, "DRACONIAN SHIP", nullptr, 0, 0, -1, 0, 5}, 4},
    };
    for (const auto& r : rows) {
        CheckHotspotRow(game, r.row, 250, 400);
        // Only ASTRODROM and the DRACONIAN SHIP have their facing checked.
        if (r.facing >= 0) {
            EXPECT_EQ(goal(), r.facing) << "zone " << r.row.zone;
        }
    }
}

// The pictures of 410 and 411 with their frames and depths: 410's lights 410.7.1 cycle
// 0..13 at depth 1, its traffic 410.7.2 1..8 at 0, its still 410.7.50 frame 2 at 388; 411's
// still 411.7.1 frame 1 at 3, its lights 411.7.2 1..15 at 2, its traffic 411.7.3 1..8 at 1.
TEST(SpeederDock, ThePicturesOfTheDockAndTheAstrodromeCycleAtTheirDepths) {
    const struct {
        int32_t scene, index, first, last, depth;
    } pictures[] = {
        {410, 1, 0, 13, 1}, {410, 2, 1, 8, 0},  {410, 50, 2, 2, 388},
        {411, 1, 1, 1, 3},  {411, 2, 1, 15, 2}, {411, 3, 1, 8, 1},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.scene << ".7." << p.index);
        DockGame game;
        // Each picture gets a fresh game. The expected frames are first to last inclusive, so
        // 410.7.50 expects only frame 2.
        game.EnterScene(p.scene, {{"colonyLeft", 1}, {"greyImplanted", 1}});
        std::set<int32_t> expected;
        for (int32_t f = p.first; f <= p.last; f++) expected.insert(f);
        // 1/15 s a frame; 60 frames of the harness pass each cycle at least once.
        const auto [frames, depths] = FramesAndDepths(game, CityGame::Sprite(p.scene, p.index), 60);
        EXPECT_EQ(frames, expected);
        // Each picture must be drawn at one depth only.
        EXPECT_EQ(depths, std::set<int32_t>{p.depth});
    }
}

}  // namespace
