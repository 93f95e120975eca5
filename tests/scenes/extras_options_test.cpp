// Scenes 3 and 4, the extras and options screens, on the generated data: the film list,
// the settings and switches, the sliders and bars, the page buttons with the panel and the
// line at y 449, and the menu's background animations as these screens run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cutscene_settings.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "frontend/colour_blend.h"
#include "frontend/extras_screen.h"
#include "frontend/main_menu.h"
#include "frontend/menu_animations.h"
#include "frontend/options_screen.h"
#include "frontend/screen_background.h"
#include "frontend/screen_ramps.h"
#include "runtime/frame_input.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"
#include "tests/support/zone_map_fixture.h"

namespace {

using namespace screen_test;

// Resource numbers the sound checks look for. clickSound is the one whose rewind flag
// ListenForRewinds records. screenOpen and screenClose are counted with SoundsOf from a starting
// frame, so each screen can be shown to play its open or close exactly once.
constexpr ResourceNumber clickSound = MakeResourceNumber(1, rtSound, 13);
constexpr ResourceNumber screenClose = MakeResourceNumber(10, rtSound, 1);
constexpr ResourceNumber screenOpen = MakeResourceNumber(10, rtSound, 2);

// The click sound's rewind flag at each of its calls.
std::vector<int32_t> clickRewinds;
// Holds the listener that was in place before ListenForRewinds took over. Every call is passed on
// to it, so the harness still records sounds for SoundsOf and game.sounds.
void (*harnessListener)(ResourceNumber, int32_t, int32_t, int32_t, int32_t) = nullptr;
// Reads nextSoundRewind when the click sound starts, so the flag the screen set just before
// playing it is what gets kept. Every call, click or not, is then forwarded unchanged. It works
// only once the overload below has filled harnessListener.
void ListenForRewinds(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                      int32_t loop) {
    if (sound == clickSound) clickRewinds.push_back(nextSoundRewind);
    harnessListener(sound, volume, frequency, pan, loop);
}
// Installs the recorder. It clears the rewinds of any earlier test, then saves the current
// listener before replacing it; that order matters, because the saved pointer is what the
// forwarding relies on. Each test here calls it once, after its harness exists.
void ListenForRewinds() {
    clickRewinds.clear();
    harnessListener = soundEffectListener;
    soundEffectListener = ListenForRewinds;
}

// Enters a screen and waits for its panel to open.
void OpenScreen(SceneHarness& game, int32_t scene, int32_t from = 1) {
    // The panel counts its frame down to 0 as it opens. Waiting up to 30 frames for that leaves
    // the screen steady, and only then do the page buttons answer clicks (they ignore them while
    // it opens).
    game.EnterScene(scene, {}, from);
    // game.Word hands back a reference to the story word, so the lambda below sees each frame's
    // new value. Scene 3 selects the extras word and any other scene the options word.
    int32_t& frame = game.Word(scene == 3 ? "extrasPanelFrame" : "optionsPanelFrame");
    game.RunUntil([&] { return frame == 0; }, 30, "the panel open");
}

// The display list of the most recent frame. Callers use it only after a frame has been recorded.
const RecordedDisplay& Last(const SceneHarness& game) {
    return game.displays.back();
}

// Entering from the menu (scene 1) must build the same six rows in the same order whatever
// playedAvisMask holds. Each row is drawn at depth 9901, frame 207, in the orange ramp.
TEST(ExtrasScreen, ListsTheSameSixFilmsWhateverWasSeen) {
    SceneHarness game({.scenes = {3}});
    const std::vector<std::string> titles = {"TRAILER",           "INTRODUCTION",
                                             "SCOUT CONTACT",     "IMPLANTING THE GREY",
                                             "ABOARD DRACO SHIP", "END SEQUENCE"};
    // films[k] is the cutscene number row k's entry in cutsceneTitleTable must carry.
    const int32_t films[] = {15, 1, 17, 18, 19, 25};
    // No bits set and eighteen bits set: two extremes that must give identical lists.
    for (int32_t seen : {0, 0x3FFFF}) {
        SCOPED_TRACE(seen);
        playedAvisMask = seen;
        // SoundsOf counts from this frame, so exactly one open sound belongs to this entry and not
        // to the previous loop's.
        const int from = game.frame;
        game.EnterScene(3, {}, 1);
        EXPECT_EQ(SoundsOf(game, screenOpen, from), 1);
        // The panel starts closed at frame 9 and steps by -1 toward 0 as it opens.
        EXPECT_EQ(extrasPanelFrame, 9);
        EXPECT_EQ(extrasPanelStep, -1);
        ASSERT_EQ(extrasListCount, 6);
        const RecordedDisplay& d = Last(game);
        for (int k = 0; k < 6; k++) {
            EXPECT_EQ(cutsceneTitleTable[extrasList[k]].cutscene, films[k]);
            const DLREC* row = TextRecord(d, titles[k]);
            ASSERT_NE(row, nullptr) << titles[k];
            EXPECT_EQ(row->Z, 9901);
            EXPECT_EQ(row->fr, 207);
            EXPECT_EQ(row->extra, extrasOrangeRamp);
        }
        const DLREC* header = TextRecord(d, "CUTSCENES PLAYED SO FAR:");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->Z, 30);
    }
    // Row k at y 40 + 21k: the cursor there lights it red.
    game.Hover(100, 40 + 21 * 4 + 5);
    // Hovering at y 129 falls in row 4's band, which runs from 38 + 84 = 122 to 58 + 84 = 142. So
    // row 4 turns red while row 3 stays orange.
    EXPECT_EQ(TextRecord(Last(game), titles[4])->extra, extrasRedRamp);
    EXPECT_EQ(TextRecord(Last(game), titles[3])->extra, extrasOrangeRamp);
    // The text starts at x 30, the same left edge as the hot band.
    EXPECT_EQ(TextRecord(Last(game), titles[4])->x1, 30);
    // A row is hot for x 30-359 and y from 38 + 21k to 58 + 21k.
    struct Edge {
        int x, y;
        bool hot;
    };
    // Row 2 sits at y 82, so its band runs from 80 to 100. The cases probe one pixel inside and
    // outside each edge: x 29 and 360, and y 79.
    const int y2 = 40 + 21 * 2;
    for (const Edge& e :
         {Edge{30, y2, true}, Edge{359, y2, true}, Edge{29, y2, false}, Edge{360, y2, false},
          Edge{200, y2 - 2, true}, Edge{200, y2 + 18, true}, Edge{200, y2 - 3, false}}) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y);
        game.Hover(e.x, e.y);
        EXPECT_EQ(TextRecord(Last(game), titles[2])->extra,
                  e.hot ? extrasRedRamp : extrasOrangeRamp);
    }
    // None of the hovers may raise a fatal error.
    EXPECT_TRUE(game.fatalErrors.empty());
}

// A film click is taken even before the panel is fully open.
TEST(ExtrasScreen, AFilmClickedWhileThePanelOpensPlaysAtOnceAndTheScreenComesBack) {
    SceneHarness game({.scenes = {3}});
    game.EnterScene(3, {}, 1);
    ListenForRewinds();
    const int from = game.frame;
    // y 71 lies in row 1's band (59 to 79), and row 1 is INTRODUCTION, whose cutscene is 1. The
    // click therefore sets cutsceneToPlay to 1 and nextScene to 5, with one click sound whose
    // rewind flag is 1.
    game.ClickAt(100, 40 + 21 + 10);
    EXPECT_NE(extrasPanelFrame, 0) << "the panel still opens";
    EXPECT_EQ(cutsceneToPlay, 1);
    EXPECT_EQ(nextScene, 5);
    EXPECT_EQ(SoundsOf(game, clickSound, from), 1);
    EXPECT_EQ(clickRewinds, std::vector<int32_t>{1});
    // Nothing after the list in that frame: no settings, animations, panel or switch.
    const RecordedDisplay& d = Last(game);
    EXPECT_NE(TextRecord(d, "TRAILER"), nullptr);
    EXPECT_EQ(TextRecord(d, "PLAY VIDEO+AUDIO"), nullptr);
    EXPECT_TRUE(Sprites(d, extrasPanelSprite).empty());
    EXPECT_TRUE(Sprites(d, idleCycleSprite).empty());
    EXPECT_TRUE(Sprites(d, subtitleIndicatorSprite).empty());

    // Back from the film (the cutscene screen's follow-up), the screen opens again.
    game.RunFrames(1);
    // The list and panel frame are wiped so that re-entering must rebuild them rather than reuse
    // what the earlier entry left.
    std::fill(extrasList, extrasList + extrasListSize, 0);
    extrasPanelFrame = 0;
    const int back = game.frame;
    // Entering from scene 5, as the cutscene screen returns.
    game.EnterScene(3, {}, 5);
    EXPECT_EQ(extrasListCount, 6);
    // extrasList holds indexes into cutsceneTitleTable. The first test expects row 2's entry to
    // carry cutscene 17, and here that entry is index 7.
    EXPECT_EQ(extrasList[2], 7);
    EXPECT_EQ(extrasPanelFrame, 9);
    EXPECT_EQ(SoundsOf(game, screenOpen, back), 1);
}

// A setting's hot row at y, its two texts.
struct SettingRow {
    // The y the row is hovered and clicked at, the setting the click turns over, and the
    // cursorHotspot value hovering must produce.
    int y;
    int32_t* setting;
    int32_t hotspot;
    // on is shown while the setting is nonzero, off while it is 0.
    const char *on, *off;
};

// Each row at x: hovered, its text red at `depth` and the hotspot set; a click (used up)
// turns the setting over; off the rows the new text shows in `rest`.
void CheckSettingRows(SceneHarness& game, const std::vector<SettingRow>& rows, int x, int depth,
                      const uint16_t* rest) {
    // Each row runs through hover, click, then move away. The step after each row leaves the
    // setting changed, so a later row for the same setting starts from the value this one left.
    for (const SettingRow& r : rows) {
        SCOPED_TRACE(r.y);
        const int32_t before = *r.setting;
        game.Hover(x, r.y);
        EXPECT_EQ(cursorHotspot, r.hotspot);
        // The text is picked from the value before the click. While hovered it must be red at the
        // screen's own depth.
        const DLREC* text = TextRecord(Last(game), before ? r.on : r.off);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->extra, extrasRedRamp);
        EXPECT_EQ(text->Z, depth);
        // leftClick at 0 afterwards shows the screen used the click up, so it is not handled a
        // second time.
        game.ClickAt(x, r.y);
        // Any nonzero value turns to 0 and 0 turns to 1.
        EXPECT_EQ(*r.setting, before ? 0 : 1);
        EXPECT_EQ(leftClick, 0);
        // y 305 is below every row the callers pass (the lowest is 299), so the text falls back to
        // the screen's resting ramp.
        game.Hover(x, 305);
        const DLREC* now = TextRecord(Last(game), *r.setting ? r.on : r.off);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->extra, rest);
    }
}

// Each setting is listed at both edges of its band, y 210/229 and 250/269. Each row toggles once,
// so both settings end where they began.
TEST(ExtrasScreen, SettingsTurnOverWhereTheyAre) {
    SceneHarness game({.scenes = {3}});
    OpenScreen(game, 3);
    ListenForRewinds();
    CheckSettingRows(game,
                     {
                         {210, &playVideoOnly, 91, "PLAY VIDEO ONLY", "PLAY VIDEO+AUDIO"},
                         {229, &playVideoOnly, 91, "PLAY VIDEO ONLY", "PLAY VIDEO+AUDIO"},
                         {250, &startWithMenu, 92, "START WITH MENU", "START WITH TRAILER"},
                         {269, &startWithMenu, 92, "START WITH MENU", "START WITH TRAILER"},
                     },
                     600, 32, extrasOrangeRamp);
    // y 230 lies between the two bands: no hotspot, and the text stays orange.
    game.Hover(600, 230);
    EXPECT_EQ(cursorHotspot, 0);
    EXPECT_EQ(TextRecord(Last(game), "PLAY VIDEO+AUDIO")->extra, extrasOrangeRamp);

    // The films' colours: 0 -> 2 -> 0, and a 1 from the settings file -> 0.
    for (int32_t y : {280, 299}) {
        game.Hover(600, y);
        EXPECT_EQ(cursorHotspot, 93);
        EXPECT_NE(TextRecord(Last(game), "PLAY IN 64K COLORS"), nullptr);
        game.ClickAt(600, y);
        EXPECT_EQ(aviColors, 2);
        game.RunFrames(1);
        EXPECT_NE(TextRecord(Last(game), "PLAY IN TRUE COLOR"), nullptr);
        game.ClickAt(600, y);
        EXPECT_EQ(aviColors, 0);
    }
    // A 1, which the comment above ties to the settings file, goes straight to 0 on the next
    // click.
    aviColors = 1;
    game.ClickAt(600, 285);
    EXPECT_EQ(aviColors, 0);
    // Nine clicks in all: four setting rows, two per y for the colours, and one more. Every one
    // was played with rewind flag 1.
    EXPECT_EQ(clickRewinds, std::vector<int32_t>(9, 1));
    EXPECT_EQ(settingsChangedMask & 0x10, 0) << "only the subtitles mark the mask";
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(ExtrasScreen, TheColourSettingNamesTheDisplaysDepth) {
    // With a 555 pixel format, the colour setting's text names 32K colours where other tests see
    // 64K.
    SceneHarness game({.scenes = {3}, .pixelFormat555 = true});
    game.EnterScene(3, {}, 1);
    EXPECT_NE(TextRecord(Last(game), "PLAY IN 32K COLORS"), nullptr);
    aviColors = 2;
    game.RunFrames(1);
    EXPECT_NE(TextRecord(Last(game), "PLAY IN TRUE COLOR"), nullptr);
    // The screens' own colours are converted once.
    EXPECT_EQ(extrasOrangeRamp[15], 0x7A4A);  // 0xF4AA
    EXPECT_EQ(slotMarkColour, 0x7FA0);        // 0xFF60
}

// A hotspot map with zones 14, 18, 19, 20, 3 and 17 side by side in columns of 100
// pixels (the last 140).
HarnessOptions WithColumnMap(int32_t scene, const ZoneRow& row) {
    // editData rewrites the generated set before the harness uses it, replacing zone map 2 of the
    // scene with a uniform 320 by 240 map. The lambda copies scene and row, so it stays valid
    // after this function returns.
    return {.scenes = {scene}, .editData = [scene, row](GreyboxSet& set) {
                set.Replace(MakeResourceNumber(scene, rtZoneMap, 2), UniformZoneMap(320, 240, row));
            }};
}

// On scene 3, zones 14, 18, 19, 20 and 3 give no hotspot, while zone 17 is the subtitle switch.
TEST(ExtrasScreen, TheSubtitlesSwitchAndZonesThatAreNoButtons) {
    SceneHarness game(
        WithColumnMap(3, {{50, 14}, {50, 18}, {50, 19}, {50, 20}, {50, 3}, {70, 17}}));
    OpenScreen(game, 3);
    ListenForRewinds();
    for (int x : {50, 150, 250, 350, 450}) {
        game.Hover(x, 400);
        EXPECT_EQ(cursorHotspot, 0) << x;
    }
    // The mask is preset to 0x2 so the click can be shown to add 0x10 while keeping the other
    // bits: 0x2 | 0x10 = 0x12.
    settingsChangedMask = 0x2;
    game.Hover(600, 400);
    EXPECT_EQ(cursorHotspot, 17);
    // Hovered, the switch draws button and indicator at frame 7, the button at depth 31 over the
    // indicator at 30. After the click both show frame 9.
    const DLREC* on = Sprite(Last(game), subtitleButtonSprite, 7);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->Z, 31);
    EXPECT_EQ(Sprite(Last(game), subtitleIndicatorSprite, 7)->Z, 30);
    game.ClickAt(600, 400);
    EXPECT_EQ(aviSubtitlesOn, 0);
    EXPECT_EQ(settingsChangedMask, 0x12);
    game.RunFrames(1);
    EXPECT_NE(Sprite(Last(game), subtitleIndicatorSprite, 9), nullptr);
    EXPECT_NE(Sprite(Last(game), subtitleButtonSprite, 9), nullptr);
    game.ClickAt(600, 400);
    EXPECT_EQ(aviSubtitlesOn, 1);
    // Both switch clicks used the click sound with rewind flag 1.
    EXPECT_EQ(clickRewinds, std::vector<int32_t>(2, 1));
    game.Hover(50, 400);
    // Away from the switch, no button sprite is drawn at all.
    EXPECT_TRUE(Sprites(Last(game), subtitleButtonSprite).empty());
}

// ---- Page buttons, the panel and the line, on both screens.

struct PageCase {
    // hotspot is the page button clicked and next is the scene it leads to. The bottom line blends
    // from `from` to `to`, and each screen's colour appears as `from` in its own cases and as `to`
    // where a case leads to it.
    int32_t scene, hotspot, next;
    MenuColour from, to;
};

TEST(ExtrasAndOptions, PageButtonsCloseThePanelThenLeave) {
    // Extras (3) hotspot 16 goes to the menu and 15 to options (4). Options hotspot 15 goes to
    // extras and 16 to the menu.
    const PageCase cases[] = {
        {3, 16, 1, {26, 16, 6}, {19, 21, 11}},
        {3, 15, 4, {26, 16, 6}, {14, 18, 18}},
        {4, 15, 3, {14, 18, 18}, {26, 16, 6}},
        {4, 16, 1, {14, 18, 18}, {19, 21, 11}},
    };
    SceneHarness game({.scenes = {3, 4}});
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.scene * 100 + c.hotspot);
        const bool extras = c.scene == 3;
        // Each screen keeps its own panel frame, exit and fade start under parallel names.
        // References let the same checks follow either screen.
        int32_t& frame = game.Word(extras ? "extrasPanelFrame" : "optionsPanelFrame");
        int32_t& exit = game.Word(extras ? "extrasExit" : "optionsExit");
        int32_t& fadeStart = game.Word(extras ? "extrasExitFadeStart" : "optionsExitFadeStart");
        const ResourceNumber buttons = extras ? extrasButtonSprite : optionsButtonSprite;
        const ResourceNumber panel = extras ? extrasPanelSprite : optionsPanelSprite;

        // Nothing while the panel opens.
        game.EnterScene(c.scene, {}, 1);
        int from = game.frame;
        // A page button clicked while the panel opens does nothing: no exit, no close sound, and
        // no button drawn.
        game.ClickHotspot(c.hotspot);
        EXPECT_NE(frame, 0);
        EXPECT_EQ(exit, 0);
        EXPECT_EQ(SoundsOf(game, screenClose, from), 0);
        EXPECT_TRUE(Sprites(Last(game), buttons).empty());
        game.RunUntil([&] { return frame == 0; }, 30, "the panel open");
        game.RunFrames(20);  // the panel's clock too far behind to catch up

        int x = 0, y = 0;
        // The point of the hotspot in layout 2 of the scene, so hovering and clicking hit the
        // button wherever the generated data put it.
        ASSERT_TRUE(game.LayoutPoint(c.scene, 2, c.hotspot, &x, &y));
        game.Hover(x, y);
        // The button sprite's frame, and the exit value below, are hotspot - 14: 15 gives 1 and 16
        // gives 2.
        EXPECT_NE(Sprite(Last(game), buttons, c.hotspot - 14), nullptr);
        from = game.frame;
        game.ClickAt(x, y);
        EXPECT_EQ(exit, c.hotspot - 14);
        EXPECT_EQ(SoundsOf(game, screenClose, from), 1);
        // The fade start is taken at the click. Both the line's colour and the panel's frame are
        // worked out from the clock's distance to it.
        const int32_t start = fadeStart;
        std::vector<int32_t> frames;
        int lines = 0;
        // Runs until the scene changes or 40 frames pass. Each pass clicks again, so a repeated
        // click can be shown to change nothing.
        while (nextScene == c.scene && game.frame < from + 40) {
            game.ClickAt(x, y);  // ignored while the panel closes
            frames.push_back(frame);
            const DLREC* p = Sprite(Last(game), panel, frame);
            ASSERT_NE(p, nullptr);
            // While closing, the panel is drawn at depth 0.
            EXPECT_EQ(p->Z, 0);
            const DLREC* line = BottomLine(Last(game));
            ASSERT_NE(line, nullptr);
            ++lines;
            // The blend spans 39321 ticks, which is 9 × 0x1111. The line therefore finishes its
            // colour change in the same tick the panel reaches frame 9.
            EXPECT_EQ(line->colour,
                      BlendColour(c.from.red, c.from.green, c.from.blue, c.to.red, c.to.green,
                                  c.to.blue, GameTimeDiff(gameClock, start), 39321));
            // A frame every 0x1111 from the click.
            const int32_t expected = std::min(GameTimeDiff(gameClock, start) / 0x1111, 9);
            // A tolerance of one frame, because the panel's frame may trail the clock by a step.
            EXPECT_NEAR(frame, expected, 1);
        }
        EXPECT_EQ(SoundsOf(game, screenClose, from), 1) << "only the first click counts";
        EXPECT_EQ(frames.back(), 9);
        // At least eight frames of the close drew the line.
        EXPECT_GE(lines, 8);
        EXPECT_EQ(nextScene, c.next);
        EXPECT_EQ(exit, 0);
        game.RunFrames(1);
        // The scene change itself is recorded one frame after nextScene is set.
        EXPECT_EQ(game.sceneChanges.back().to, c.next);
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

// ---- The menu's animations behind the panels.

TEST(ExtrasScreen, RunnersStartByThemselvesAndSpawnWhileRepeatsLast) {
    SceneHarness game({.scenes = {3}});
    OpenScreen(game, 3);
    // Idle: one starts when its time comes, at the start of a quarter.
    game.RunUntil([] { return extrasRunnerA == 0 && extrasRunnerB == 0; }, 200, "rest");
    // The time at which the idle screen is due to start a runner.
    const int32_t due = extrasRunnerTime;
    game.RunUntil([] { return extrasRunnerA != 0 || extrasRunnerB != 0; }, 200, "a start");
    EXPECT_GE(GameTimeDiff(gameClock, due), 0);
    // The start comes at or after the due time and within 33 × 66 ticks, about one 33 ms frame at
    // the 65.536 ticks per millisecond the clock runs.
    EXPECT_LT(GameTimeDiff(gameClock, due), 33 * 66);
    const int32_t started = extrasRunnerA != 0 ? extrasRunnerA : extrasRunnerB;
    // A runner starts at position 1, 21, and so on: the first position of a run of 20.
    EXPECT_EQ(started % 20, 1) << started;

    // A runner at 11 of its quarter starts the other 10 further on, one palette on.
    const int from = game.frame;
    // A is set to 9 with palette 6 and one repeat left. When A reaches 11, B must start at 21 with
    // palette 0, the one after 6, and the repeat is used up.
    game.Word("extrasRunnerA") = 9;
    game.Word("extrasRunnerB") = 0;
    game.Word("extrasPaletteA") = 6;
    game.Word("extrasRunnerRepeats") = 1;
    game.RunUntil([] { return extrasRunnerA == 11; }, 20, "position 11");
    EXPECT_EQ(extrasRunnerB, 21);
    EXPECT_EQ(extrasPaletteB, 0);
    EXPECT_EQ(extrasRunnerRepeats, 0);
    game.RunUntil([] { return extrasRunnerA == 12; }, 20, "position 12");
    EXPECT_EQ(extrasRunnerB, 22);
    const RecordedDisplay& d = Last(game);
    ASSERT_EQ(Sprites(d, extrasRunnerSprite).size(), 2u);
    // B's sprite at frame 22 uses palette 0's table.
    EXPECT_EQ(Sprite(d, extrasRunnerSprite, 22)->extra, runnerPalettes[0].data());
    // Without repeats B passes 31 alone; A goes out after 20.
    game.RunUntil([] { return extrasRunnerB == 32; }, 40, "B at 32");
    EXPECT_EQ(extrasRunnerA, 0);
    game.RunUntil([] { return extrasRunnerB == 0; }, 40, "B out after 40");
    // Once B is gone, the next start is set at least 65536 - 2200 ticks ahead, and the repeats are
    // refilled to 1 or 2.
    EXPECT_GE(GameTimeDiff(extrasRunnerTime, gameClock), 65536 - 2200);
    EXPECT_GE(extrasRunnerRepeats, 1);
    EXPECT_LE(extrasRunnerRepeats, 2);
    // Runners play no sound from group 1.
    for (const RecordedSound& s : game.sounds)
        if (s.frame >= from) {
            EXPECT_NE(ResourceGroup(s.sound), 1u) << "no runner sound";
        }

    // A restored palette index out of range draws palette 6.
    game.EnterScene(3, {{"extrasRunnerA", 5}, {"extrasPaletteA", 1000}}, 1);
    const auto runners = Sprites(Last(game), extrasRunnerSprite);
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0]->extra, runnerPalettes[6].data());
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(ExtrasAndOptions, TheQuitLadderFallsToRestAndTurnsDownAtTheTop) {
    SceneHarness game({.scenes = {3, 4}});
    for (int32_t scene : {3, 4}) {
        SCOPED_TRACE(scene);
        const int from = game.frame;
        // Restored at stage 3 going down. The entering frame already takes one step, so the loop
        // records the entry's clock plus two more steps: three clock readings in all.
        game.EnterScene(scene, {{"quitStage", 3}, {"quitDir", -1}, {"quitAlt", 0}, {"quitNext", 0}},
                        1);
        std::vector<int32_t> steps;  // clock at each step down
        int32_t stage = quitStage;
        steps.push_back(gameClock);
        while (quitStage != 0 && game.frame < from + 200) {
            game.RunFrames(1);
            if (quitStage != stage) {
                EXPECT_EQ(quitStage, stage - 1);
                stage = quitStage;
                steps.push_back(gameClock);
            }
        }
        ASSERT_EQ(steps.size(), 3u);  // the first step came in the entering frame
        for (size_t i = 1; i < steps.size(); i++) {
            const int32_t gap = GameTimeDiff(steps[i], steps[i - 1]);
            // Steps come between 0x5555 and 0x10000 + 2200 ticks apart.
            EXPECT_GE(gap, 0x5555);
            EXPECT_LE(gap, 0x10000 + 2200);
        }
        std::vector<RecordedSound> ladder;
        for (const RecordedSound& s : game.sounds)
            if (s.frame >= from && (s.sound == MakeResourceNumber(1, rtSound, 39) ||
                                    s.sound == MakeResourceNumber(1, rtSound, 40)))
                ladder.push_back(s);
        // Three ladder sounds in turn: 40, 39, 40. Their volumes are -200 × (2 - i), giving -400,
        // -200, 0, all panned at -3000.
        ASSERT_EQ(ladder.size(), 3u);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(ladder[i].sound, MakeResourceNumber(1, rtSound, i % 2 == 0 ? 40 : 39));
            EXPECT_EQ(ladder[i].volume, -200 * (2 - i));
            EXPECT_EQ(ladder[i].pan, -3000);
        }
        // Forty more frames leave the ladder at rest and no longer drawn.
        game.RunFrames(40);
        EXPECT_EQ(quitStage, 0);
        EXPECT_TRUE(Sprites(Last(game), quitLadderSprite).empty());

        // Climbing from the menu (restored, its times cleared): held at 7, then down.
        game.EnterScene(scene, {{"quitStage", 6}, {"quitDir", 1}, {"quitNext", 0}}, 1);
        game.RunUntil([] { return quitStage == 7; }, 60, "the top");
        const DLREC* top = Sprite(Last(game), quitLadderSprite, 7);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(Sprites(Last(game), idleCycleSprite).empty()) << "hidden at 7";
        game.RunFrames(1);
        EXPECT_EQ(quitDir, -1);
        EXPECT_EQ(quitSeconds, 0);
        game.RunUntil([] { return quitStage == 6; }, 60, "down again");
        game.RunUntil([] { return quitStage == 0; }, 300, "rest");
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(ExtrasAndOptions, TheTintedLayersGoThroughEachScreensTables) {
    SceneHarness game({.scenes = {3, 4}});
    for (int32_t scene : {3, 4}) {
        // Each screen has its own tint tables. The sprites must point at this screen's tables, not
        // the other's.
        ScreenTints& tints = scene == 3 ? extrasTints : optionsTints;
        game.EnterScene(scene, {{"swingFrame", 4}, {"idleCycle", 7}, {"idleCycle2", 9}}, 1);
        const RecordedDisplay& d = Last(game);
        const DLREC* idle = Sprite(d, idleCycleSprite, idleCycle);
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->Z, 11);
        EXPECT_EQ(idle->extra, tints.idle.data());
        EXPECT_EQ(Sprite(d, idleCycleSprite, 0)->extra, tints.idle.data());
        // Swing frame 10 sits at depth 9899, just under the current swing frame at 9900.
        EXPECT_EQ(Sprite(d, swingSprite, 10)->Z, 9899);
        const DLREC* swing = Sprite(d, swingSprite, swingFrame);
        ASSERT_NE(swing, nullptr);
        EXPECT_EQ(swing->Z, 9900);
        EXPECT_EQ(swing->extra, tints.swing.data());
        EXPECT_EQ(Sprite(d, idleCycle2Sprite, idleCycle2)->extra, tints.idle2.data());
        EXPECT_EQ(tints.idle[0], 0);
    }
    // Options: the menu's options button as it was left; no runners.
    game.EnterScene(4, {{"optionsAnim", 5}, {"extrasRunnerA", 5}}, 1);
    EXPECT_EQ(Sprite(Last(game), optionsAnimSprite, 5)->Z, 37);
    EXPECT_TRUE(Sprites(Last(game), extrasRunnerSprite).empty());
}

// ---- The options screen's own.

TEST(OptionsScreen, SlidersFollowTheHeldMouse) {
    SceneHarness game({.scenes = {4}});
    game.EnterScene(4, {}, 1);
    EXPECT_NE(optionsPanelFrame, 0);
    int x = 0, y = 0;
    // Hotspot 1 of layout 2 is the music slider's row. Only its y is used, and the x values below
    // are held there.
    ASSERT_TRUE(game.LayoutPoint(4, 2, 1, &x, &y));
    struct Case {
        int x;
        int32_t volume;
    };
    // x 450 and below give -10000, 533 gives -1000, 600 gives -223, and 620 and above give 0.
    // VolumeAtSliderX must agree with each of these.
    const Case cases[] = {{439, -10000}, {440, -10000}, {450, -10000}, {533, -1000},
                          {600, -223},   {620, 0},      {639, 0}};
    for (const Case& c : cases) {
        musicVolume = -5;
        settingsChangedMask = 0;
        game.HoldLeft(c.x, y, 1);
        EXPECT_EQ(musicVolume, c.volume) << c.x;
        // A music change sets mask bit 2. Sound below sets 4 and films 8.
        EXPECT_EQ(settingsChangedMask, 2);
        EXPECT_EQ(VolumeAtSliderX(c.x), c.volume);
    }
    EXPECT_NE(optionsPanelFrame, 0) << "it works while the panel opens";
    // Dragging along the row follows the mouse.
    game.Drag(620, y, 533, y, 4);
    EXPECT_EQ(musicVolume, -1000);
    // Sound and films on hotspots 2 and 3.
    for (int32_t hotspot : {2, 3}) {
        ASSERT_TRUE(game.LayoutPoint(4, 2, hotspot, &x, &y));
        settingsChangedMask = 0;
        game.HoldLeft(533, y, 1);
        EXPECT_EQ(settingsChangedMask, hotspot == 2 ? 4 : 8);
        EXPECT_EQ(hotspot == 2 ? soundVolume : aviVolume, -1000);
    }
    // Only a held button moves a slider.
    soundVolume = 0;
    // y is still the films' row from the loop. Hovering without the button leaves aviVolume at
    // -1000.
    game.Hover(533, y);
    EXPECT_EQ(aviVolume, -1000);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(OptionsScreen, BarsShowTheVolumes) {
    SceneHarness game({.scenes = {4}});
    struct Case {
        int32_t volume, width;
    };
    // The bar halves with each -1000: 188, 94, 47. -3500 gives 16, and -10000 gives no bar.
    const Case cases[] = {{0, 188}, {-1000, 94}, {-2000, 47}, {-3500, 16}, {-10000, 0}};
    game.EnterScene(4, {}, 1);
    for (const Case& c : cases) {
        musicVolume = c.volume;
        // Sound is kept off the music value (-1000 when music is 0, 0 otherwise), so the music bar
        // is not confused with the sound bar.
        soundVolume = c.volume == 0 ? -1000 : 0;
        aviVolume = -2000;
        game.RunFrames(1);
        const RecordedDisplay& d = Last(game);
        for (int i = 0; i < 3; i++) {
            // Frames 0 to 2 are the three slider grounds at depth 50. The bars are drawn above
            // them at depth 51.
            const DLREC* ground = Sprite(d, volumeSliderSprite, i);
            ASSERT_NE(ground, nullptr);
            EXPECT_EQ(ground->Z, 50);
        }
        const DLREC* bar = Sprite(d, volumeSliderSprite, 3);
        EXPECT_EQ(VolumeBarWidth(c.volume), c.width);
        // A zero width draws no bar sprite at all.
        if (c.width == 0) {
            EXPECT_EQ(bar, nullptr);
            continue;
        }
        ASSERT_NE(bar, nullptr) << c.volume;
        EXPECT_EQ(bar->op, opScaledSprite);
        EXPECT_EQ(bar->Z, 51);
        EXPECT_EQ(bar->width, c.width);
        EXPECT_EQ(bar->height, 4999);
        // Frame 5 is the films' bar: aviVolume is -2000 in every case, which gives width 47.
        EXPECT_EQ(Sprite(d, volumeSliderSprite, 5)->width, 47);
    }
}

TEST(OptionsScreen, SwitchesAndTheLegend) {
    SceneHarness game(WithColumnMap(4, {{50, 6}, {50, 7}, {220, 0}}));
    OpenScreen(game, 4);
    ListenForRewinds();
    // All three switches start at 1. Footsteps and walker are clicked once and end at 0, while the
    // status line is clicked at two edges and ends back at 1.
    footsteps = walkerDumb = showStatusAndIcon = 1;
    CheckSettingRows(game,
                     {
                         {200, &footsteps, 51, "FOOTSTEPS ARE ON", "FOOTSTEPS ARE OFF"},
                         {239, &walkerDumb, 52, "WALKER IS RESTLESS", "WALKER STANDS STILL"},
                         {260, &showStatusAndIcon, 53, "STATUS LINE VISIBLE", "STATUS LINE HIDDEN"},
                         {299, &showStatusAndIcon, 53, "STATUS LINE VISIBLE", "STATUS LINE HIDDEN"},
                     },
                     500, 52, optionsTealRamp);
    // Four switch clicks, each played with rewind flag 1.
    EXPECT_EQ(clickRewinds, std::vector<int32_t>(4, 1));
    const RecordedDisplay& d = Last(game);
    EXPECT_EQ(TextRecord(d, "INVENTORY ICON &")->extra, optionsTealRamp);
    EXPECT_EQ(TextRecord(d, "TAB")->extra, optionsGreenRamp);
    for (const char* key : {"DEL", "INS", "END", "HOME", "PGDN", "PGUP"})
        EXPECT_EQ(TextRecord(d, key)->extra, optionsGreenRamp) << key;
    for (const char* name : {"MUSIC", "SOUND", "AVIS"})
        EXPECT_EQ(TextRecord(d, name)->extra, optionsTealRamp) << name;
    struct Place {
        const char* text;
        int x, y;
    };
    // The switch texts use the values the clicks above left, so the expected texts follow those
    // values.
    const Place places[] = {
        {"DEL", 290, 87},
        {"MUSIC", 330, 87},
        {"INS", 390, 87},
        {"END", 290, 108},
        {"SOUND", 330, 108},
        {"HOME", 390, 108},
        {"PGDN", 290, 129},
        {"AVIS", 345, 129},
        {"PGUP", 390, 129},
        {"TAB", 390, 262},
        {"INVENTORY ICON &", 440, 262},
        {footsteps ? "FOOTSTEPS ARE ON" : "FOOTSTEPS ARE OFF", 440, 202},
        {walkerDumb ? "WALKER IS RESTLESS" : "WALKER STANDS STILL", 440, 222},
        {showStatusAndIcon ? "STATUS LINE VISIBLE" : "STATUS LINE HIDDEN", 440, 282},
    };
    for (const Place& p : places) {
        const DLREC* t = TextRecord(d, p.text);
        ASSERT_NE(t, nullptr) << p.text;
        EXPECT_EQ(t->x1, p.x) << p.text;
        EXPECT_EQ(t->y1, p.y) << p.text;
        EXPECT_EQ(t->Z, 52) << p.text;
    }

    // Zones 6 and 7 of the map are no buttons.
    for (int x : {50, 150}) {
        game.Hover(x, 400);
        EXPECT_EQ(cursorHotspot, 0) << x;
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

// The two screens' story words, sprites and the click.
TEST(ExtrasAndOptions, StoryWordsSpritesAndSounds) {
    // Only the panel times and the exit-fade starts, both clock readings, are transient. The
    // constants pin each sprite and the click sound to its resource number.
    ExpectStoryWords({
        {"extrasListCount", swSaved, 0},
        {"extrasPanelFrame", swSaved, 0},
        {"extrasPanelStep", swSaved, 0},
        {"extrasPanelTime", swTransient, 0},
        {"extrasExit", swSaved, 0},
        {"extrasPageHover", swSaved, 0},
        {"extrasExitFadeStart", swTransient, 0},
        {"extrasRunnerRepeats", swSaved, 0},
        {"extrasButtonSprite", swConstant, StoryResourceNumber(3, 7, 1)},
        {"extrasPanelSprite", swConstant, StoryResourceNumber(3, 7, 2)},
        {"subtitleIndicatorSprite", swConstant, StoryResourceNumber(3, 7, 3)},
        {"subtitleButtonSprite", swConstant, StoryResourceNumber(3, 7, 4)},
        {"optionClickSound", swConstant, StoryResourceNumber(1, 8, 13)},
        {"optionsPanelFrame", swSaved, 0},
        {"optionsPanelStep", swSaved, 0},
        {"optionsPanelTime", swTransient, 0},
        {"optionsExit", swSaved, 0},
        {"optionsPageHover", swSaved, 0},
        {"optionsExitFadeStart", swTransient, 0},
        {"optionsButtonSprite", swConstant, StoryResourceNumber(4, 7, 1)},
        {"optionsPanelSprite", swConstant, StoryResourceNumber(4, 7, 2)},
        {"volumeSliderSprite", swConstant, StoryResourceNumber(4, 7, 3)},
    });
}

}  // namespace
