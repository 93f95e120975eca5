// Scene 1, the main menu, on the generated data: the curtain of the first entry, the
// buttons of the main page with their fades and requests, the new-game and credits
// pages, the S and L keys, a death's narration, the hover animations, and saved words
// from a damaged save that index the menu's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sprite.h"
#include "engine/window_proc.h"
#include "frontend/colour_blend.h"
#include "frontend/front_end.h"
#include "frontend/main_menu.h"
#include "frontend/menu_animations.h"
#include "runtime/actor_records.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/walk_area.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

using namespace screen_test;

// The first line of a text ('|' ends it).
std::string FirstLine(const char* text) {
    // Copies the text and cuts it at the first '|'. When there is no '|', find returns npos and
    // substr keeps the whole text, so a one-line text comes back unchanged.
    std::string s = text;
    return s.substr(0, s.find('|'));
}

// Asks the harness for the point of zone `zone` in zone map `map`. If the lookup fails, the test
// records a non-fatal failure and goes on with (-1, -1) unless LayoutPoint wrote a point first, so
// a later Hover or ClickAt still runs.
Point Zone(const SceneHarness& game, int map, int zone) {
    Point p{-1, -1};
    EXPECT_TRUE(game.LayoutPoint(1, map, zone, &p.x, &p.y)) << "zone " << zone;
    return p;
}

// Enters the menu as from `from` with the main page faded out and waits for it.
void ShowMainPage(SceneHarness& game, int32_t from = 0) {
    // The override puts menuFadeStep at 9 on entry, which skips the curtain steps 19 to 10.
    // RunUntil then lets the fade count down to 0 within 40 frames and reports "the main page" if
    // it never gets there.
    game.EnterScene(1, {{"menuFadeStep", 9}}, from);
    game.RunUntil([] { return menuFadeStep == 0; }, 40, "the main page");
}

// The clock and the music's fade request as the enter case left them (the rest of the
// frame moves the clock on and the sound service takes the request).
int32_t clockAtEntry = 0, musicFadeAtEntry = 0;
// Wraps EnterMainMenu and records the clock and the fade request straight after it, inside the
// enter call. musicFadeMs is read with load(), as an atomic. Tests that check the values the enter
// case set use these globals instead of the live ones.
HarnessOptions RecordingEntry() {
    return {.scenes = {1}, .registerScenes = [](SceneRegistry& r) {
                RegisterScene(
                    r, 1,
                    [](int32_t scene) {
                        EnterMainMenu(scene);
                        clockAtEntry = gameClock;
                        musicFadeAtEntry = musicFadeMs.load();
                    },
                    MainMenuScreen);
            }};
}

constexpr ResourceNumber screenClose = MakeResourceNumber(10, rtSound, 1);
constexpr ResourceNumber screenOpen = MakeResourceNumber(10, rtSound, 2);

TEST(MainMenu, FirstEntryWaitsThenRaisesTheCurtainAndFadesThePageIn) {
    SceneHarness game({.scenes = {1}});
    game.EnterScene(1);  // menuFadeStep 19, as at start-up and in a new game
    // Until the clock passes this point the menu must stay at step 19, so the loop below checks
    // that the curtain waits before it moves.
    const int32_t firstStep = GameTimeAdd(gameClock, 0xD111);
    const Point newGame = Zone(game, 2, 1);
    // The cursor rests on the new-game button during the whole fade, so the loop can check that no
    // hover animation starts before step 0.
    game.Hover(newGame.x, newGame.y);

    std::vector<int> atStep(20, -1);  // index into game.displays of each step's first frame
    // Step 19 holds from entry, so display 1 is set as its first frame. The loop below only fills
    // entries that are still -1, so it leaves this one alone.
    atStep[19] = 1;
    // The 200-frame bound stops the loop if the fade never reaches 0. The assertion after the loop
    // then fails.
    while (menuFadeStep != 0 && game.frame < 200) {
        game.RunFrames(1);
        // GameTimeDiff is zero or negative while the clock has not passed firstStep.
        if (GameTimeDiff(gameClock, firstStep) <= 0) {
            EXPECT_EQ(menuFadeStep, 19);
        }
        // The range check keeps any out-of-range step from indexing atStep. The index saved is
        // that of the newest display, which is the first frame seen at that step.
        if (menuFadeStep >= 0 && menuFadeStep < 20 && atStep[menuFadeStep] < 0)
            atStep[menuFadeStep] = static_cast<int>(game.displays.size()) - 1;
        // Until the fade ends, the hover is ignored: there is no animation direction and no hover
        // sprite, even with the cursor on the button.
        if (menuFadeStep != 0) {
            EXPECT_EQ(newGameAnimDir, 0) << "no hover animation during the fade";
            EXPECT_TRUE(Sprites(game.displays.back(), menuHoverSprite).empty());
        }
    }
    ASSERT_EQ(menuFadeStep, 0);
    // The first entry raises the curtain with no page-change sound.
    EXPECT_EQ(SoundsOf(game, screenOpen), 0);

    // For one curtain step, the panel's y, the number of black two-pixel lines under 30, and the y
    // of the coloured line under 31. Example at step 12: the panel sits at y 9, the 12 black lines
    // cover y 0 to 23 (line i runs from 2i to 2i+1), and the coloured line sits just below them at
    // y 24.
    struct Curtain {
        int step, panelY, blackLines, colourLineY;
    };
    for (const Curtain& c :
         {Curtain{19, 30, 0, 0}, Curtain{12, 9, 12, 24}, Curtain{10, 3, 16, 31}}) {
        SCOPED_TRACE(c.step);
        ASSERT_GE(atStep[c.step], 0);
        const RecordedDisplay& d = game.displays[atStep[c.step]];
        // During the curtain the panel uses frame 9 at depth 20 and is added at x 0, while the
        // background is not drawn yet.
        const DLREC* panel = Sprite(d, menuPanelSprite, 9);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Z, 20);
        EXPECT_EQ(AddedAt(*panel).x, 0);
        EXPECT_EQ(AddedAt(*panel).y, c.panelY);
        EXPECT_TRUE(Sprites(d, menuBackgroundSprite).empty());
        const auto black = Rects(d, 30);
        ASSERT_EQ(static_cast<int>(black.size()), c.blackLines);
        for (int i = 0; i < c.blackLines; i++) {
            EXPECT_EQ(black[i]->y1, 2 * i);
            EXPECT_EQ(black[i]->y2, 2 * i + 1);
            EXPECT_EQ(black[i]->colour, 0);
        }
        const auto line = Rects(d, 31);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0]->y1, c.colourLineY);
        // The coloured line spans 640 pixels and is 2 pixels high. Its colour is menuLineColour at
        // every curtain step.
        EXPECT_EQ(line[0]->x2 - line[0]->x1 + 1, 640);
        EXPECT_EQ(line[0]->y2 - line[0]->y1 + 1, 2);
        EXPECT_EQ(line[0]->colour, menuLineColour);
    }
    // Once the curtain is up, steps 9 to 0 draw the panel and the background with the step number
    // as the frame, which makes up the fade-in.
    for (int step = 9; step >= 0; step--) {
        ASSERT_GE(atStep[step], 0) << step;
        const RecordedDisplay& d = game.displays[atStep[step]];
        EXPECT_NE(Sprite(d, menuPanelSprite, step), nullptr) << step;
        EXPECT_NE(Sprite(d, menuBackgroundSprite, step), nullptr) << step;
    }
    // Shown: the hover takes effect.
    game.RunFrames(1);
    // On the first frame after the fade the hover takes effect at once: menuHover becomes 1 and
    // the new-game animation starts opening with hover frame 1.
    EXPECT_EQ(menuHover, 1);
    EXPECT_EQ(newGameAnimDir, 1);
    EXPECT_NE(Sprite(game.displays.back(), menuHoverSprite, 1), nullptr);
    EXPECT_TRUE(game.fatalErrors.empty());
}

// On a 5-5-5 display the curtain's line is converted, and the menu's resting colour from
// BlendColour is the same colour.
TEST(MainMenu, TheRestingColourOnA555Display) {
    // With pixelFormat555 the harness renders for a 5-5-5 display, so the curtain line's colour is
    // compared in that format.
    SceneHarness game({.scenes = {1}, .pixelFormat555 = true});
    game.EnterScene(1);
    const auto line = Rects(game.displays.back(), 31);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]->colour, 0x4EAB);
    // With an elapsed time of 0, BlendColour is expected to give its first colour, 19, 21, 11. The
    // button fades start from that triple and the back fade ends at it.
    EXPECT_EQ(BlendColour(19, 21, 11, 0, 0, 0, 0, 1), 0x4EAB);
}

TEST(MainMenu, ButtonsFadeThePageOutAndCarryOutTheChoice) {
    SceneHarness game({.scenes = {1}});
    // button is the hotspot clicked, scene is what nextScene must hold once the fade reaches step
    // 9, and line is the colour the bottom line blends toward.
    struct Case {
        int button;
        int32_t scene;  // requested at step 9
        MenuColour line;
    };
    // Button 3 requests scene 7, the same scene the saveLoadKey 11 entry requests in the key test
    // below.
    const Case cases[] = {
        {3, 7, {16, 0, 0}},
        {4, 3, {26, 16, 6}},
        {5, 4, {14, 18, 18}},
    };
    // Each round enters the menu as if from the scene the round before requested, so the menu is
    // also entered from scenes 7, 3 and 4.
    int32_t from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShowMainPage(game, from);
        const int clickFrame = game.frame;
        // The click plays the screen-close sound once and stores the button in menuChoice before
        // any frame runs.
        game.ClickHotspot(c.button);
        EXPECT_EQ(SoundsOf(game, screenClose, clickFrame), 1);
        EXPECT_EQ(menuChoice, c.button);
        int lines = 0;
        // Runs until the page has faded out to step 9, within 40 frames of the click. Each frame
        // must draw the bottom line.
        while (menuFadeStep != 9 && game.frame < clickFrame + 40) {
            game.RunFrames(1);
            const DLREC* line = BottomLine(game.displays.back());
            ASSERT_NE(line, nullptr);
            ++lines;
            // No page turns: the fixed layer (1.7.13) goes with the fade's first step.
            if (menuFadeStep != 0) {
                EXPECT_EQ(Sprite(game.displays.back(), MakeResourceNumber(1, rtSprite, 13), 1),
                          nullptr);
            }
            // The line blends from the resting colour toward the case's colour over the time since
            // menuLineStart, with 39321 as the last argument.
            EXPECT_EQ(line->colour, BlendColour(19, 21, 11, c.line.red, c.line.green, c.line.blue,
                                                GameTimeDiff(gameClock, menuLineStart), 39321));
        }
        // At least 8 frames of fade show that the change is not immediate.
        EXPECT_GE(lines, 8);
        // At step 9 the menu has made the request and cleared its choice. The scene change itself
        // shows up on the next frame.
        EXPECT_EQ(nextScene, c.scene);
        EXPECT_EQ(menuChoice, 0);
        game.RunFrames(1);
        EXPECT_EQ(game.sceneChanges.back().to, c.scene);
        from = c.scene;
    }

    // Continue loads the last used slot; a checkpoint held in memory is what loads.
    ShowMainPage(game, from);
    // The slot and the snapshot are set only after the page has shown, so the values read at the
    // click are these ones.
    lastUsedGameSlot = 3;
    memorySnapshot = 2;
    // Every display from here on is checked below for the bottom line. Continue draws no fade
    // line.
    const size_t continued = game.displays.size();
    game.ClickHotspot(2);
    game.RunUntil([] { return saveLoadRequest == saveLoadLoad; }, 20, "the load request");
    EXPECT_EQ(loadSlot, 3);
    // Unlike the load key in the test below, Continue keeps memorySnapshot as it was.
    EXPECT_EQ(memorySnapshot, 2);
    game.RunFrames(1);
    ASSERT_FALSE(game.saveLoads.empty());
    EXPECT_EQ(game.saveLoads.back().request, saveLoadLoad);
    EXPECT_EQ(game.saveLoads.back().loadSlot, 3);
    EXPECT_EQ(game.saveLoads.back().memorySnapshot, 2);
    for (size_t i = continued; i < game.displays.size(); i++)
        EXPECT_EQ(BottomLine(game.displays[i]), nullptr);
}

TEST(MainMenu, AClickOffTheButtonsClicksAndChoosesNothing) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const int from = game.frame;
    // (600, 20) lies on no button. The same point serves as "away" in the hover tests.
    game.ClickAt(600, 20);
    // The click sound plays even though nothing is chosen.
    EXPECT_EQ(SoundsOf(game, screenClose, from), 1);
    EXPECT_EQ(menuChoice, 0);
    game.RunFrames(10);
    // With no choice there is no fade, and the menu keeps requesting scene 1.
    EXPECT_EQ(menuFadeStep, 0);
    EXPECT_EQ(nextScene, 1);
}

TEST(MainMenu, QuitRunsTheCurtainDownAndEndsTheProgramAtStep20) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const int32_t clicked = gameClock;
    game.ClickHotspot(7);
    bool passed9 = false;
    // The 200-frame bound stops the loop if quit is never requested.
    while (quitRequest == 0 && game.frame < 200) {
        game.RunFrames(1);
        // passed9 records that the fade went past step 9 into the curtain steps instead of
        // stopping as it does for the other buttons.
        passed9 = passed9 || menuFadeStep > 9;
        EXPECT_EQ(BottomLine(game.displays.back()), nullptr);
        // The quit request may only come once the step has passed 19.
        if (menuFadeStep <= 19) {
            EXPECT_EQ(quitRequest, 0);
        }
    }
    EXPECT_TRUE(passed9);
    EXPECT_EQ(quitRequest, 1);
    EXPECT_EQ(menuFadeStep, 20);
    const int32_t took = GameTimeDiff(gameClock, clicked);
    // The accepted range is 19 to 21 steps of 0x1111 each. At 65536 units a second, the scale the
    // narration test uses, 20 steps are 87380 units, or about 1.33 s.
    EXPECT_GE(took, 19 * 0x1111);
    EXPECT_LE(took, 21 * 0x1111);  // about 1.33 s
}

TEST(MainMenu, NewGamePageStartsTheGameOrTheDemoAndGoesBack) {
    SceneHarness game({.scenes = {1}});
    // Takes the menu from its main page to the new-game page. At the turning frame both fades
    // stand at 9: the main page is faded out, and the sub-page starts at 9 with direction -1 to
    // fade in. The page-change sound plays on that frame. The lambda then waits for subFadeStep 0.
    auto toNewGamePage = [&game](int32_t from) {
        ShowMainPage(game, from);
        game.ClickHotspot(1);
        const int turned =
            game.RunUntil([] { return menuPage == 2; }, 30, "the turn to the new-game page");
        EXPECT_GT(turned, 0);
        EXPECT_EQ(subFadeStep, 9);
        EXPECT_EQ(subFadeDir, -1);
        EXPECT_EQ(menuFadeStep, 9);
        EXPECT_EQ(SoundsOf(game, screenOpen, game.frame - 1), 1);
        game.RunUntil([] { return subFadeStep == 0; }, 30, "the new-game page");
    };

    toNewGamePage(0);
    // (330, 260) lies inside the middle button, which is hotspot 59.
    game.Hover(330, 260);
    EXPECT_EQ(cursorHotspot, 59);
    const RecordedDisplay& d = game.displays.back();
    // Button frames 0, 1 and 2 sit with left edges 70, 260 and 470, all at y 255 and depth 9901.
    // Frame 4 is drawn too, and frame 3 is not.
    const int lefts[3] = {70, 260, 470};
    for (int i = 0; i < 3; i++) {
        const DLREC* button = Sprite(d, newGameButtonSprite, i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->Z, 9901);
        EXPECT_EQ(AddedAt(*button).x, lefts[i]) << i;
        EXPECT_EQ(AddedAt(*button).y, 255) << i;
    }
    EXPECT_NE(Sprite(d, newGameButtonSprite, 4), nullptr);
    // The main page faded out for a page turn: the fixed layer stays, "1.07" with it.
    const DLREC* fixed = Sprite(d, MakeResourceNumber(1, rtSprite, 13), 1);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->Z, 38);
    EXPECT_NE(TextRecord(d, "1.07"), nullptr);
    // With the cursor on the middle button, the help shown is newGameHelpTexts[1].
    EXPECT_TRUE(ShowsText(d, newGameHelpTexts[1])) << "the help of normal mode";
    EXPECT_TRUE(Sprite(d, newGameButtonSprite, 3) == nullptr);

    // These are set to values other than 0 so that the click on the middle button can be seen
    // clearing them both.
    easyModeChoice = 1;
    memorySnapshot = 4;
    game.ClickAt(330, 260);
    EXPECT_EQ(easyModeChoice, 0);
    EXPECT_EQ(memorySnapshot, 0);
    // The choice asks for cutscene 1 and scene 5.
    EXPECT_EQ(cutsceneToPlay, 1);
    EXPECT_EQ(nextScene, 5);

    // The cutscene request is reset and one frame is run so that the change to scene 5 happens.
    // The next round then enters the menu from 5.
    cutsceneToPlay = 0;
    game.RunFrames(1);
    toNewGamePage(5);
    // The left button sets easy mode and still plays cutscene 1.
    game.ClickAt(80, 260);
    EXPECT_EQ(easyModeChoice, 1);
    EXPECT_EQ(cutsceneToPlay, 1);

    cutsceneToPlay = 0;
    game.RunFrames(1);
    toNewGamePage(5);
    demoState = demoNone;
    // The right button only marks the demo list as pending, and the menu keeps requesting scene 1.
    game.ClickAt(480, 260);
    EXPECT_EQ(demoState, demoListPending);
    EXPECT_EQ(nextScene, 1);

    // While a demo is being recorded, DEMO does nothing.
    demoState = demoNone;
    game.RunFrames(1);
    toNewGamePage(5);
    // StartDemoRecording(9) must succeed for demoState to become demoRecording. CloseDemoFile
    // afterwards ends the recording.
    ASSERT_TRUE(StartDemoRecording(9));
    game.ClickAt(480, 260);
    EXPECT_EQ(demoState, demoRecording);
    EXPECT_EQ(menuPage, 2);
    CloseDemoFile();

    // Back: the line from red to the resting colour, then the main page fades in.
    demoState = demoNone;
    game.RunFrames(1);
    const int backFrame = game.frame;
    // (600, 465) lies in the back rectangle. The press is stored as backPressed 2.
    game.ClickAt(600, 465);
    EXPECT_EQ(backPressed, 2);
    EXPECT_EQ(SoundsOf(game, screenClose, backFrame), 1);
    int lines = 0;
    // Runs until the sub-page has gone, within 40 frames. Each frame the line blends from red (31,
    // 0, 0) back to the resting colour over the time since subLineStart.
    while (menuPage == 2 && game.frame < backFrame + 40) {
        game.RunFrames(1);
        const DLREC* line = BottomLine(game.displays.back());
        ASSERT_NE(line, nullptr);
        ++lines;
        EXPECT_EQ(line->colour,
                  BlendColour(31, 0, 0, 19, 21, 11, GameTimeDiff(gameClock, subLineStart), 39321));
    }
    EXPECT_GE(lines, 8);
    // On return both fades stand at 9 and the main page starts fading in with direction -1.
    // backPressed is cleared and the page-change sound plays on that frame.
    EXPECT_EQ(menuPage, 0);
    EXPECT_EQ(subFadeStep, 9);
    EXPECT_EQ(menuFadeStep, 9);
    EXPECT_EQ(menuFadeDir, -1);
    EXPECT_EQ(backPressed, 0);
    EXPECT_EQ(SoundsOf(game, screenOpen, game.frame - 1), 1);
    game.RunUntil([] { return menuFadeStep == 0; }, 30, "the main page again");
    EXPECT_EQ(menuPageTurn, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(MainMenu, TheNewGamePagesHotRectanglesAndHelpPanel) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    game.ClickHotspot(1);
    game.RunUntil([] { return menuPage == 2 && subFadeStep == 0; }, 60, "the new-game page");
    // Back: x 550-639, y 450-479. The buttons (left edges 70, 260, 470): y 255-279.
    struct Case {
        int x, y, hotspot;
    };
    // The edges are inclusive: 550 and 639, 450 and 479 fall inside Back, while 549 and 449 fall
    // just outside. The buttons take rows 255 to 279, and the left button (hotspot 58) starts at x
    // 70 but not at 69.
    const Case cases[] = {
        {550, 450, 56}, {639, 479, 56}, {549, 465, 0}, {600, 449, 0}, {330, 255, 59},
        {330, 279, 59}, {330, 254, 0},  {330, 280, 0}, {70, 270, 58}, {69, 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        game.Hover(c.x, c.y);
        EXPECT_EQ(cursorHotspot, c.hotspot);
    }
    // The hovered button's help: a panel from (84, 309), font 207, at depth 9902.
    game.Hover(330, 260);
    // The help is found by its first line only.
    const DLREC* help = TextRecord(game.displays.back(), FirstLine(newGameHelpTexts[1]));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Z, 9902);
    EXPECT_EQ(help->x1, 84);
    // The text's y is the panel's 309 plus metric 6 of font 207.
    EXPECT_EQ(help->y1, 309 + GetFontMetric(207, 6));
}

TEST(MainMenu, SaveAndLoadKeysOpenTheLoadSaveScreenOrLoadTheLastGame) {
    SceneHarness game({.scenes = {1}});
    // Key 11 is already set when the menu is entered, so the enter case itself requests scene 7.
    saveLoadKey = 11;
    game.EnterScene(1, {}, 301);
    EXPECT_EQ(nextScene, 7);
    // Nothing but the caption (and the tick's pointer).
    const RecordedDisplay& d = game.displays.back();
    std::vector<std::string> drawn;
    // Records with op opMarker are skipped, so only the caption's text remains.
    for (size_t i = 0; i < d.records.size(); i++)
        if (d.records[i].op != opMarker) drawn.push_back(d.texts[i]);
    EXPECT_EQ(drawn, std::vector<std::string>{"DEMO"});

    // Key 12 loads the last used slot right at entry. It zeroes memorySnapshot, which Continue
    // keeps, clears the key, and sets nextScene to -1.
    saveLoadKey = 12;
    lastUsedGameSlot = 6;
    memorySnapshot = 1;
    game.EnterScene(1, {}, 7);
    EXPECT_EQ(loadSlot, 6);
    EXPECT_EQ(saveLoadRequest, saveLoadLoad);
    EXPECT_EQ(memorySnapshot, 0);
    EXPECT_EQ(saveLoadKey, 0);
    EXPECT_EQ(nextScene, -1);
    // The harness records the load on the next frame, and only once.
    game.RunFrames(1);
    ASSERT_EQ(game.saveLoads.size(), 1u);
    EXPECT_EQ(game.saveLoads[0].loadSlot, 6);
    EXPECT_EQ(game.saveLoads[0].memorySnapshot, 0);
}

TEST(MainMenu, ADeathEntersWithItsNarration) {
    SceneHarness game(RecordingEntry());
    // The death is set before entry from scene 104, together with three flags that the entry must
    // clear.
    gameOverLine = 0x100108;
    inputLocked = sequenceActive = scriptedWalk = 1;
    game.EnterScene(1, {}, 104);
    EXPECT_EQ(currentLine, 0x100108);
    EXPECT_EQ(clickedLine, 0x100108);
    EXPECT_EQ(lineX, 10320);
    EXPECT_EQ(lineY, 30);
    // The line's start time is computed from the clock as the enter case left it, which is why
    // RecordingEntry captures that clock.
    EXPECT_EQ(lineStartTime, GameTimeAdd(clockAtEntry, 0x120000));
    EXPECT_EQ(musicTheme, 1);
    // Music theme 1 with a fade request of 1000, as the enter case set it before the frame went
    // on.
    EXPECT_EQ(musicFadeAtEntry, 1000);
    EXPECT_EQ(gameOverLine, 0);
    EXPECT_EQ(inputLocked, 0);
    EXPECT_EQ(sequenceActive, 0);
    EXPECT_EQ(scriptedWalk, 0);
    std::string narration;
    // The narration is the first line of the gameOverNarrations entry whose key matches the
    // death's line.
    for (const MenuLineText& n : gameOverNarrations)
        if (n.key == 0x100108) narration = FirstLine(n.text);
    EXPECT_TRUE(ShowsText(game.displays.back(), narration));
    // It stays 20 s.
    const int32_t entered = clockAtEntry;
    // 19 * 65536 + 58982 is 19.9 s at 65536 units a second, and the narration must still show at
    // that point. RunUntil allows 700 frames for it.
    game.RunUntil([&] { return GameTimeDiff(gameClock, entered) >= 19 * 65536 + 58982; }, 700,
                  "19.9 s");
    EXPECT_TRUE(ShowsText(game.displays.back(), narration));
    // At 20 * 65536 + 6554, which is 20.1 s, the text has gone and currentLine is 0.
    game.RunUntil([&] { return GameTimeDiff(gameClock, entered) >= 20 * 65536 + 6554; }, 10,
                  "20.1 s");
    EXPECT_FALSE(ShowsText(game.displays.back(), narration));
    EXPECT_EQ(currentLine, 0);

    // gameOverLine was cleared by the first entry, so entering from 104 again shows no narration
    // on any of the next 5 frames.
    game.EnterScene(1, {}, 104);
    for (int i = 0; i < 5; i++) {
        game.RunFrames(1);
        for (const MenuLineText& n : gameOverNarrations)
            EXPECT_FALSE(ShowsText(game.displays.back(), FirstLine(n.text))) << n.key;
    }
}

// Nothing is carried into the menu: the hand, the actors, the panel, the line, the
// countdown, the conversation, the chapters' stages, the lock and the figure table.
TEST(MainMenu, EntryClearsWhatMustNotBeCarriedIn) {
    SceneHarness game({.scenes = {1}});
    // The counters are static, so the captureless hook lambdas can reach them. They are zeroed in
    // each run because statics keep their values.
    static int colonyResets, colonyStages, shipStages;
    colonyResets = colonyStages = shipStages = 0;
    runtimeHooks.resetColonyCharacters = [] { ++colonyResets; };
    frontEndHooks.clearColonyStages = [] { ++colonyStages; };
    frontEndHooks.clearShipStages = [] { ++shipStages; };
    // The figure table points at a local table until entry. The test expects the entry to point it
    // back at neutralFigureColours.
    uint16_t sceneTable[figureTableColours] = {};
    figureColourTable = sceneTable;
    // Every actor is marked with state 1, and the player is placed in scene 104, so the entry's
    // reset can be seen.
    for (ActorRecord* actor : actorRecords) actor->state = 1;
    playerActor.scene = 104;
    slotEditActive = pendingGameOverLine = gameOverSoundPlayed = 1;
    // Each word in the override is given a value other than 0, and all of them must read 0 after
    // the entry.
    game.EnterScene(1,
                    {{"heldItem", 10002},
                     {"movingItem", 10003},
                     {"cursorShape", 10002},
                     {"inventoryPanelState", 2},
                     {"currentLine", (104 << 22) + 3},
                     {"countdownEnd", 500},
                     {"conversation", 0x2D0040},
                     {"menuPage", 1},
                     {"menuPageTurn", 1}},
                    104);
    for (const char* word :
         {"heldItem", "movingItem", "cursorShape", "inventoryPanelState", "currentLine",
          "countdownEnd", "conversation", "menuPage", "menuPageTurn"})
        EXPECT_EQ(game.Word(word), 0) << word;
    EXPECT_EQ(menuEnteredFrom, 104);
    for (ActorRecord* actor : actorRecords) EXPECT_EQ(actor->state, 0);
    EXPECT_EQ(playerActor.scene, 0);
    EXPECT_EQ(colonyResets, 1);
    EXPECT_EQ(colonyStages, 1);
    EXPECT_EQ(shipStages, 1);
    EXPECT_EQ(slotEditActive, 0);
    EXPECT_EQ(pendingGameOverLine, 0);
    EXPECT_EQ(gameOverSoundPlayed, 0);
    EXPECT_EQ(figureColourTable, neutralFigureColours.data());
    // loopsStopped is true if any recorded sound has the loop value 4.
    const bool loopsStopped = std::any_of(game.sounds.begin(), game.sounds.end(),
                                          [](const RecordedSound& s) { return s.loop == 4; });
    EXPECT_TRUE(loopsStopped);
}

// The difficulty chosen on the new-game page reaches the new game's first scene through
// the new game's reset of the story words.
TEST(MainMenu, TheChosenDifficultyOutlivesTheNewGame) {
    // The scene-101 enter case stores easyModeChoice here. It is static so the captureless lambda
    // can write it, and it starts at -1 so it shows whether the scene was ever entered.
    static int32_t choiceAtFirstScene;
    choiceAtFirstScene = -1;
    SceneHarness game({.scenes = {1, 101}, .registerScenes = [](SceneRegistry& r) {
                           RegisterScene(
                               r, 101, [](int32_t) { choiceAtFirstScene = easyModeChoice; },
                               nullptr);
                       }});
    ShowMainPage(game);
    game.ClickHotspot(1);
    game.RunUntil([] { return menuPage == 2 && subFadeStep == 0; }, 60, "the new-game page");
    game.ClickAt(80, 260);
    ASSERT_EQ(easyModeChoice, 1);
    ASSERT_EQ(cutsceneToPlay, 1);
    game.RunFrames(1);
    // The films over, the cutscene screen starts the new game: a load of slot -1.
    loadSlot = -1;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    game.RunUntil([] { return currentScene == 101; }, 10, "the new game's first scene");
    EXPECT_EQ(choiceAtFirstScene, 1);
    // menuFadeStep is 19 again, its new-game value in the StoryWords test, so the story words were
    // reset while easyModeChoice kept the 1 chosen on the page.
    EXPECT_EQ(menuFadeStep, 19) << "the story words are the new game's";
    ASSERT_FALSE(game.saveLoads.empty());
    EXPECT_EQ(game.saveLoads.back().loadSlot, -1);
}

TEST(MainMenu, CreditsPortraitsSayTheirQuotes) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    game.ClickHotspot(6);
    // Hotspot 6 turns to page 1, the credits page.
    game.RunUntil([] { return menuPage == 1 && subFadeStep == 0; }, 60, "the credits page");
    // Zone 3 of zone map 3 is the portrait whose hotspot is 53. Hovering over it puts its name
    // into sentenceText.
    const Point elena = Zone(game, 3, 3);
    game.Hover(elena.x, elena.y);
    EXPECT_EQ(cursorHotspot, 53);
    EXPECT_NE(sentenceText.find("ELENA"), std::string::npos) << sentenceText;
    game.ClickAt(elena.x, elena.y);
    ASSERT_FALSE(game.lines.empty());
    // The line value is 1 << 22 plus the hotspot, 53. The entry test builds its line the same way,
    // (104 << 22) + 3.
    EXPECT_EQ(game.lines.back().value, (1 << 22) + 53);
    game.RunFrames(1);
    // On the next frame the quote of creditsPortraits[2] shows.
    EXPECT_TRUE(ShowsText(game.displays.back(), FirstLine(creditsPortraits[2].quote)));
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(MainMenu, WithoutTheCreditsMapNoPortraitAnswers) {
    SceneHarness game(
        {.scenes = {1},
         .editData = [](GreyboxSet& set) { set.Remove(MakeResourceNumber(1, rtZoneMap, 3)); },
         .noErr = true});
    ShowMainPage(game);
    game.ClickHotspot(6);
    game.RunUntil([] { return menuPage == 1 && subFadeStep == 0; }, 60, "the credits page");
    const Point elena = Zone(game, 3, 3);
    game.ClickAt(elena.x, elena.y);
    // With no map the click gives hotspot 49 and no line, and the first fatal error names the
    // missing resource.
    EXPECT_EQ(cursorHotspot, 49);
    EXPECT_TRUE(game.lines.empty());
    ASSERT_FALSE(game.fatalErrors.empty());
    EXPECT_NE(game.fatalErrors[0].text.find("GetResource(1.4.3)"), std::string::npos)
        << game.fatalErrors[0].text;
}

TEST(MainMenu, CreditsLightsGoOutOneByOne) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const Point credits = Zone(game, 2, 6);
    game.Hover(credits.x, credits.y);
    // Hovering over credits turns the lights on (creditsLightsOn 1). Leaving sets it to -1, and
    // the lights then go out.
    EXPECT_EQ(creditsLightsOn, 1);
    // The wait ends once the sixth light has a value of at least 1, so every light has come on
    // before the cursor leaves.
    game.RunUntil([] { return creditsLights[5] >= 1; }, 60, "the last light");
    const Point away = Zone(game, 2, 1);
    game.Hover(away.x, away.y);
    EXPECT_EQ(creditsLightsOn, -1);
    std::vector<int32_t> before(creditsLights, creditsLights + 6);
    // lastStep follows creditsLightsTime, so `made` counts the 0x1111 steps the menu took in each
    // frame. For example, a move of 0x2222 counts as 2.
    int32_t lastStep = creditsLightsTime;
    int steps = 0;
    while (std::any_of(creditsLights, creditsLights + 6, [](int32_t l) { return l > 0; }) &&
           steps < 40) {
        game.RunFrames(1);
        const int32_t made = GameTimeDiff(creditsLightsTime, lastStep) / 0x1111;
        lastStep = creditsLightsTime;
        std::vector<int32_t> now(creditsLights, creditsLights + 6);
        int changed = 0, highestLit = -1;
        // highestLit is the highest light lit before this frame. Only that light may change, and
        // at most one light changes in a frame.
        for (int i = 0; i < 6; i++) {
            changed += now[i] != before[i];
            if (before[i] > 0) highestLit = i;
        }
        EXPECT_LE(changed, 1);
        if (made > 0) {
            EXPECT_EQ(changed, 1) << "a step every 0x1111";
        }
        for (int i = 0; i < 6; i++)
            if (now[i] != before[i]) {
                EXPECT_EQ(i, highestLit) << "the highest light first";
            }
        before = now;
        // steps sums the menu's steps, and the loop stops after 40 of them if some light stays
        // lit.
        steps += made;
    }
    EXPECT_FALSE(std::any_of(creditsLights, creditsLights + 6, [](int32_t l) { return l > 0; }));
}

// A damaged save's indexes: the runners' palettes and sounds, the lights' sound and the
// quit ladder's pair are reduced into their tables.
TEST(MainMenu, SavedIndexesStayInsideTheirTables) {
    SceneHarness game({.scenes = {1}});
    // The entry starts with the fade at 0 so the runners draw at once. Their saved indexes lie
    // outside their table: 1000 above it and -1 below it.
    game.EnterScene(1, {{"menuFadeStep", 0},
                        {"extrasRunnerA", 5},
                        {"extrasPaletteA", 1000},
                        {"extrasRunnerB", 45},
                        {"extrasPaletteB", -1}});
    const RecordedDisplay& d = game.displays.back();
    ASSERT_EQ(Sprites(d, extrasRunnerSprite).size(), 2u);
    for (const DLREC* r : Sprites(d, extrasRunnerSprite)) {
        const uint16_t* table = r->extra;
        EXPECT_EQ(table, runnerPalettes[6].data()) << "1000 and -1 both reduce to 6";
    }

    // Sounds named by saved indexes far outside their ranges.
    game.RunUntil([] { return menuFadeStep == 0; }, 40, "the main page");
    // With both runners cleared, the hover on extras starts new runners that read the damaged
    // sound index.
    game.Word("extrasRunnerA") = game.Word("extrasRunnerB") = 0;
    game.Word("extrasRunnerSound") = 1000;
    game.Word("creditsLightSound") = -7;
    game.Word("quitAlt") = -3;
    const Point extras = Zone(game, 2, 4), credits = Zone(game, 2, 6), quit = Zone(game, 2, 7);
    game.Hover(extras.x, extras.y);
    game.RunUntil([] { return extrasRunnerB != 0; }, 60, "the second runner");
    // 1000 comes back as 2 once the second runner is running.
    EXPECT_EQ(extrasRunnerSound, 2);
    game.Hover(credits.x, credits.y);
    // RunUntil waits for the lights to replace -7. The result must lie between 0 and 5, one of the
    // six light sounds.
    game.RunUntil([] { return creditsLightSound != -7; }, 300, "a light's sound");
    EXPECT_GE(creditsLightSound, 0);
    EXPECT_LE(creditsLightSound, 5);
    game.Hover(quit.x, quit.y);
    game.RunUntil([] { return quitStage > 1; }, 60, "the ladder");
    // Once the ladder passes stage 1, -3 has become 0 or 1.
    EXPECT_TRUE(quitAlt == 0 || quitAlt == 1);
    EXPECT_TRUE(game.fatalErrors.empty()) << game.fatalErrors[0].text;
}

}  // namespace

namespace {

// The menu's own sounds, which the comments write as 1.8.index.
constexpr ResourceNumber MenuSound(int index) {
    return MakeResourceNumber(1, rtSound, index);
}

// Collects the sounds from frame `since` on, leaving out the screen-close click. The order of
// game.sounds is kept, so tests can check the order sounds played in.
std::vector<RecordedSound> SoundsSince(const SceneHarness& game, int since) {
    std::vector<RecordedSound> found;
    for (const RecordedSound& s : game.sounds)
        if (s.frame >= since && s.sound != screenClose) found.push_back(s);
    return found;
}

// A damaged save's quit-ladder index on the way down: the falling beats still play 1.8.39
// and 1.8.40 only.
TEST(MainMenu, TheFallingLadderWithADamagedIndexPlaysItsOwnPair) {
    // Each value lies outside the pair: one far above it, one just below 0, and the most negative
    // int32 value.
    for (int32_t alt : {1000, -3, INT32_MIN}) {
        SCOPED_TRACE(alt);
        SceneHarness game({.scenes = {1}});
        ShowMainPage(game);
        const Point quit = Zone(game, 2, 7);
        game.Hover(quit.x, quit.y);
        game.RunUntil([] { return quitStage == 7; }, 90, "the top of the ladder");
        // Leaving the button at the top starts the way down. The damaged index is written only
        // once the fall is under way, at beat 0.
        game.Hover(600, 20);
        game.RunUntil([] { return quitDir == -1 && quitBeat == 0; }, 90, "the way down");
        game.Word("quitAlt") = alt;
        const int since = game.frame;
        game.RunUntil([] { return quitStage == 0; }, 400, "the foot of the ladder");
        int falling = 0;
        for (const RecordedSound& r : SoundsSince(game, since)) {
            EXPECT_TRUE(r.sound == MenuSound(39) || r.sound == MenuSound(40)) << r.sound;
            falling++;
        }
        // Whatever the index, every falling beat is 39 or 40, and there are at least 6 of them.
        EXPECT_GE(falling, 6);
        EXPECT_TRUE(game.fatalErrors.empty());
    }
}

// The first idle loop (1.7.3: frame 0 at depth 10, frame idleCycle at depth 11) shows up to
// quit stage 6 and hides at the top of the ladder, stage 7.
TEST(MainMenu, TheFirstIdleLoopHidesAtTheTopOfTheLadder) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const Point quit = Zone(game, 2, 7);
    game.Hover(quit.x, quit.y);
    // Gathers the depths of every 1.7.3 record that game.Sprites returns, which is two records
    // while the idle loop is shown and none while it is hidden.
    auto idleDepths = [&] {
        std::vector<int32_t> depths;
        for (const DLREC& r : game.Sprites(MakeResourceNumber(1, rtSprite, 3)))
            depths.push_back(r.Z);
        return depths;
    };
    // The loop is drawn before the ladder steps: look one frame after the stage is reached.
    game.RunUntil([] { return quitStage == 6; }, 90, "stage 6");
    game.RunFrames(1);
    ASSERT_EQ(quitStage, 6);
    EXPECT_EQ(idleDepths(), (std::vector<int32_t>{10, 11}));
    game.RunUntil([] { return quitStage == 7; }, 30, "stage 7");
    game.RunFrames(1);
    ASSERT_EQ(quitStage, 7);
    EXPECT_TRUE(idleDepths().empty());
}

TEST(MainMenu, HoverAnimationsRunWithTheirSounds) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const Point away{600, 20};
    auto hover = [&](int zone) {
        const Point p = Zone(game, 2, zone);
        game.Hover(p.x, p.y);
    };

    // New game: 1.8.27 as it opens and as it closes.
    int since = game.frame;
    // The new-game button opens to frame 10 and shuts to 0, and sound 27 plays once for each move.
    hover(1);
    game.RunUntil([] { return newGameAnim == 10; }, 30, "the new-game button open");
    game.Hover(away.x, away.y);
    game.RunUntil([] { return newGameAnim == 0 && newGameAnimDir == 0; }, 30, "it shut");
    auto played = SoundsSince(game, since);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].sound, MenuSound(27));
    EXPECT_EQ(played[1].sound, MenuSound(27));

    // Continue: the opening sound, its loop after it; leaving before the loop has started
    // stops the loop and chains the closing sound after the opening one.
    since = game.frame;
    // On hover, sound 34 plays at once and 35 follows it as a loop (loop 1).
    hover(2);
    played = SoundsSince(game, since);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].sound, MenuSound(34));
    EXPECT_EQ(played[1].sound, MenuSound(35));
    EXPECT_EQ(played[1].loop, 1);
    game.RunUntil([] { return continueAnim == 5; }, 30, "the continue button open");
    since = game.frame;
    // Leaving plays 35 and 36 in either order.
    game.Hover(away.x, away.y);
    played = SoundsSince(game, since);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].sound == MenuSound(35) || played[1].sound == MenuSound(35));
    EXPECT_TRUE(played[0].sound == MenuSound(36) || played[1].sound == MenuSound(36));
    game.RunUntil([] { return continueAnim == 0; }, 30, "it shut");

    // Load/save: 1.8.28 at -515, frames 18-22 repeating, 1.8.29 on leaving from 18.
    since = game.frame;
    // The load/save button's sound plays at volume -515. Its frames then climb to 22 and cycle
    // back to 18 and on again.
    hover(3);
    played = SoundsSince(game, since);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, MenuSound(28));
    EXPECT_EQ(played[0].volume, -515);
    game.RunUntil([] { return filesAnim == 22; }, 40, "frame 22");
    game.RunUntil([] { return filesAnim == 18; }, 10, "back to 18");
    game.RunUntil([] { return filesAnim == 20; }, 10, "on to 20");
    since = game.frame;
    // Leaving at frame 20 drops the frame to 18 or below at once, and the last sound played is 29.
    game.Hover(away.x, away.y);
    EXPECT_LE(filesAnim, 18);
    EXPECT_EQ(SoundsSince(game, since).back().sound, MenuSound(29));
    game.RunUntil([] { return filesAnim == 0 && filesAnimDir == 0; }, 40, "it shut");

    // Options: up to 8 and back, silently.
    since = game.frame;
    // Options opens to 8 and shuts again with no sound.
    hover(5);
    game.RunUntil([] { return optionsAnim == 8; }, 30, "the options button open");
    game.Hover(away.x, away.y);
    game.RunUntil([] { return optionsAnim == 0; }, 30, "it shut");
    EXPECT_TRUE(SoundsSince(game, since).empty());

    // Quit: six rising sounds of alternate pairs, quieter at each stage, then the falling
    // beats once the cursor has left.
    since = game.frame;
    hover(7);
    game.RunUntil([] { return quitStage == 7; }, 90, "the top of the ladder");
    game.Hover(away.x, away.y);
    game.RunUntil([] { return quitStage == 0; }, 400, "the foot of the ladder");
    played = SoundsSince(game, since);
    // The sounds are the six rising sounds first, then the falling beats. The seven at the end are
    // taken as the fall.
    ASSERT_GE(played.size(), 6u + 7u);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(played[i].sound, MenuSound(i % 2 == 0 ? 38 : 37)) << i;
        // Rising stage i uses 38 for even i and 37 for odd i. Its volume is -200 * (i + 1), so
        // -200 at the first stage and -1200 at the sixth, always with pan -3000.
        EXPECT_EQ(played[i].volume, -200 * (i + 1)) << i;
        EXPECT_EQ(played[i].pan, -3000);
    }
    const std::vector<RecordedSound> falling(played.end() - 7, played.end());
    for (int i = 0; i < 7; i++) {
        EXPECT_TRUE(falling[i].sound == MenuSound(39) || falling[i].sound == MenuSound(40));
        // The fall runs the other way: the first of the last seven beats is at -1400 and the
        // seventh at -200.
        EXPECT_EQ(falling[i].volume, -200 * (7 - i)) << i;
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

// Every layer of the main page with its frame and depth, each at (0, 0): at rest, then with
// each button's hover animation open.
TEST(MainMenu, EveryLayerWithItsFrameAndDepth) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    struct Layer {
        uint32_t sprite;
        int frame, depth;
    };
    // For each layer, the record with that sprite and frame must be present at the given depth and
    // added at (0, 0).
    auto expectLayers = [&](std::initializer_list<Layer> layers) {
        const RecordedDisplay& d = game.displays.back();
        for (const Layer& l : layers) {
            SCOPED_TRACE(testing::Message() << "1.7." << l.sprite << " frame " << l.frame);
            const DLREC* r = Sprite(d, MakeResourceNumber(1, rtSprite, l.sprite), l.frame);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->Z, l.depth);
            EXPECT_EQ(AddedAt(*r).x, 0);
            EXPECT_EQ(AddedAt(*r).y, 0);
        }
    };
    // With the cursor off every button, the rest layers show: the two idle cycles supply the
    // frames of 1.7.3, 1.7.7 and 1.7.11.
    game.Hover(600, 20);
    game.RunFrames(1);
    expectLayers({{2, 0, 20},
                  {10, 0, 30},
                  {3, 0, 10},
                  {3, idleCycle, 11},
                  {5, 10, 9879},
                  {7, idleCycle2, 19},
                  {11, idleCycle2, 35},
                  {13, 1, 38}});
    // The version text "1.07" sits at (270, 24), depth 39, fr 209, and the "DEMO" caption at (340,
    // 9), depth 481, fr 207.
    const DLREC* version = TextRecord(game.displays.back(), "1.07");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->x1, 270);
    EXPECT_EQ(version->y1, 24);
    EXPECT_EQ(version->Z, 39);
    EXPECT_EQ(version->fr, 209);
    const DLREC* caption = TextRecord(game.displays.back(), "DEMO");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->x1, 340);
    EXPECT_EQ(caption->y1, 9);
    EXPECT_EQ(caption->Z, 481);
    EXPECT_EQ(caption->fr, 207);

    auto hover = [&](int zone) {
        const Point p = Zone(game, 2, zone);
        game.Hover(p.x, p.y);
    };
    // Each hover waits for its animation to reach the frame checked, then looks for that button's
    // own layers only.
    hover(1);
    game.RunUntil([] { return newGameAnim == 10; }, 30, "the new-game button open");
    expectLayers({{1, 1, 21}, {6, 10, 25}, {12, 10, 36}});
    hover(2);
    game.RunUntil([] { return continueAnim == 5; }, 30, "the continue button open");
    expectLayers({{1, 2, 21}, {8, 5, 25}});
    hover(3);
    game.RunUntil([] { return filesAnim == 20; }, 40, "the load/save button at 20");
    expectLayers({{15, 20, 1}});
    hover(5);
    game.RunUntil([] { return optionsAnim == 8; }, 30, "the options button open");
    expectLayers({{18, 8, 25}, {19, 8, 37}});
    hover(4);
    // The runner's frame is whatever extrasRunnerA holds when it is first above 0.
    game.RunUntil([] { return extrasRunnerA > 0; }, 30, "a runner");
    expectLayers({{14, extrasRunnerA, 1}});
    hover(6);
    game.RunUntil([] { return creditsLights[0] == 2; }, 60, "the first light bright");
    expectLayers({{9, 2, 101}});
    hover(7);
    game.RunUntil([] { return quitStage == 3; }, 60, "the ladder's third stage");
    // The ladder uses sprite 1.7.4 with the stage (3) as its frame, at depth 12, and is added at x
    // quitSeconds.
    const DLREC* ladder = Sprite(game.displays.back(), MakeResourceNumber(1, rtSprite, 4), 3);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->Z, 12);
    EXPECT_EQ(AddedAt(*ladder).x, quitSeconds);
    EXPECT_EQ(AddedAt(*ladder).y, 0);
}

// Each credits light that flicks plays the next of 1.8.21-26 with its own volume and pan.
TEST(MainMenu, EachCreditsLightSoundsWithItsVolumeAndPan) {
    SceneHarness game({.scenes = {1}});
    ShowMainPage(game);
    const Point credits = Zone(game, 2, 6);
    game.Hover(credits.x, credits.y);
    // The volume and pan are looked up by the light that flicked, while the sound is the next one
    // of six in turn, whichever light flicked.
    const int32_t volume[6] = {0, -200, -600, -800, -1000, -900};
    const int32_t pan[6] = {-2000, 3000, -10000, -1000, 10000, 0};
    std::vector<int32_t> before(creditsLights, creditsLights + 6);
    int lastSound = -1, flicks = 0;
    // The loop stops after 12 flicks, two full rounds of the six sounds, or after 600 frames.
    for (int f = 0; f < 600 && flicks < 12; f++) {
        const int since = game.frame;
        game.RunFrames(1);
        std::vector<RecordedSound> played = SoundsSince(game, since);
        std::vector<int> flicked;  // the lights that went from bright to 3, in order
        for (int i = 0; i < 6; i++)
            if (before[i] == 2 && creditsLights[i] == 3) flicked.push_back(i);
        before.assign(creditsLights, creditsLights + 6);
        ASSERT_EQ(played.size(), flicked.size()) << "one sound for each flick";
        for (size_t k = 0; k < played.size(); k++) {
            const int light = flicked[k];
            // index is the sound's offset from 1.8.21, so it must be between 0 and 5 and follow
            // the one before it modulo 6. For example, after 5 comes 0.
            const int index = static_cast<int>(played[k].sound) - static_cast<int>(MenuSound(21));
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 6);
            if (lastSound >= 0) {
                EXPECT_EQ(index, (lastSound + 1) % 6) << "in turn";
            }
            lastSound = index;
            EXPECT_EQ(played[k].volume, volume[light]) << light;
            EXPECT_EQ(played[k].pan, pan[light]) << light;
            EXPECT_EQ(played[k].loop, 0);
            flicks++;
        }
    }
    // At least 6 flicks, so every sound of the round was heard.
    EXPECT_GE(flicks, 6);
}

// The menu's story words with their class and new-game value.
TEST(MainMenu, StoryWords) {
    // Each row gives a word, its class and its new-game value. menuFadeStep's 19 is the value that
    // starts the curtain on a new game's first entry, and the swConstant rows hold the resource
    // numbers built by StoryResourceNumber.
    ExpectStoryWords({
        {"menuPage", swSaved, 0},
        {"menuChoice", swSaved, 0},
        {"menuHover", swSaved, 0},
        {"menuEnteredFrom", swSaved, 0},
        {"menuFadeStep", swSaved, 19},
        {"menuFadeDir", swSaved, 0},
        {"menuFadeTime", swTransient, 0},
        {"menuLineStart", swTransient, 0},
        {"menuPageTurn", swSaved, 0},
        {"subFadeStep", swSaved, 0},
        {"subFadeDir", swSaved, 0},
        {"subFadeTime", swTransient, 0},
        {"subLineStart", swTransient, 0},
        {"backHover", swSaved, 0},
        {"backPressed", swSaved, 0},
        {"newGameAnim", swSaved, 0},
        {"continueAnim", swSaved, 0},
        {"filesAnim", swSaved, 0},
        {"optionsAnim", swSaved, 0},
        {"extrasRunnerA", swSaved, 0},
        {"extrasRunnerB", swSaved, 0},
        {"quitStage", swSaved, 0},
        {"idleCycle", swSaved, 0},
        {"idleCycle2", swSaved, 0},
        {"swingFrame", swSaved, 0},
        {"newGameAnimTime", swTransient, 0},
        {"idleCycleTime", swTransient, 0},
        {"swingTime", swTransient, 0},
        {"creditsLightsTime", swTransient, 0},
        {"screenCloseSound", swConstant, StoryResourceNumber(10, 8, 1)},  // the click
        {"screenOpenSound", swConstant, StoryResourceNumber(10, 8, 2)},   // a page changes
        {"creditsZoneMap", swConstant, StoryResourceNumber(1, 4, 3)},
        {"menuOverlaySprite", swConstant, StoryResourceNumber(1, 7, 22)},
        {"menuBackSprite", swConstant, StoryResourceNumber(1, 7, 21)},
        {"newGameButtonSprite", swConstant, StoryResourceNumber(1, 7, 17)},
    });
}

}  // namespace
