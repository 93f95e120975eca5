// The idioms the scripts share (scenes/shared), tried on the first chapter's windows: frame
// stepping against the clock, close-up windows (drag, bounds, zone 0, closing), exits refused while
// the hero is busy, and own lines drawn only in their own scene.
#include <gtest/gtest.h>

#include "engine/game_clock.h"
#include "runtime/gestures.h"
#include "runtime/text_colours.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/chapter.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"
#include "scenes/shared/idioms.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

// Each case fixes the clock at 0x200000 and sets the timer `timerBehind` units behind it. The
// clock runs 65536 units a second. Example: 3 * 0xCCC behind gives exactly 3 steps. Nine steps
// behind, or five seconds behind, gives only 1 step instead of a catch-up. With a short catch-up
// and a step of 0x1111: 19660 behind is about 4.5 steps and takes 5, while 26214 (0.4 s) is past
// the short lag and takes 1.
TEST(FrameStepping, CatchesUpAtMostEightStepsOrAShortLag) {
    struct Case {
        const char* what;
        int32_t step;
        bool shortCatchUp;
        int32_t timerBehind;  // the timer this far behind the clock; -1: timer 0, -2: timer 5
        // The expected return of StepFrames, and also the expected number of calls to the step
        // callback.
        int32_t steps;
    };
    const Case cases[] = {
        {"a cleared timer", 0xCCC, false, -1, 1},
        {"a timer below 10", 0xCCC, false, -2, 1},
        {"three steps behind", 0xCCC, false, 3 * 0xCCC, 3},
        {"eight steps behind", 0xCCC, false, 8 * 0xCCC, 8},
        {"nine steps behind", 0xCCC, false, 9 * 0xCCC, 1},
        {"five seconds behind", 0xCCC, false, 5 * 65536, 1},
        {"not yet due", 0xCCC, false, 0, 0},
        {"0.4 s behind, short catch-up", 0x1111, true, 26214, 1},
        {"0.3 s behind, short catch-up", 0x1111, true, 19660, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A clock well above zero, so that gameClock - timerBehind stays positive for every case.
        gameClock = 0x200000;
        int32_t timer = c.timerBehind == -1   ? 0
                        : c.timerBehind == -2 ? 5
                                              : gameClock - c.timerBehind;
        int32_t made = 0;
        // The callback counts its calls and returns true, so only StepFrames' own limit ends the
        // loop.
        EXPECT_EQ(StepFrames(timer, c.step, c.shortCatchUp, [&] { return ++made > 0; }), c.steps);
        EXPECT_EQ(made, c.steps);
        // Whatever the count, StepFrames must leave the timer at or past the clock.
        EXPECT_GE(GameTimeDiff(timer, gameClock), 0) << "the timer ends at or past the clock";
    }
    // A step may stop the loop early.
    int32_t timer = gameClock - 5 * 0xCCC;
    // Five steps are due, but a callback that returns false stops after its first call.
    EXPECT_EQ(StepFrames(timer, 0xCCC, false, [] { return false; }), 1);
    // Reset so that later tests start from a zero clock.
    gameClock = 0;
}

// The case window of 101 (200 x 200), its alien window (320 x 240) and 104's touch screen.
struct WindowCase {
    const char* what;
    // `from` is the scene entered from, and `zone` is the walk zone the hero must stand in for the
    // window to stay open.
    int32_t scene, from, zone;
    const CloseUpWindow* (*window)();
    const char* label;
    // The clamped top-left corner after a drag. For 101's case, 432 and 272 equal 640 and 480 less
    // the 200-pixel window less 8.
    int32_t minX, maxX, minY, maxY;
};

// The windows are function-local statics, so the pointers to them stay valid across the case
// loops. The case window and the touch screen leave width, height and base at CloseUpWindow's
// defaults.
const CloseUpWindow* CaseWindow() {
    static const CloseUpWindow w{.open = &wakeRoomCaseOpen,
                                 .x = &wakeRoomCaseX,
                                 .y = &wakeRoomCaseY,
                                 .zoneMap = static_cast<ResourceNumber>(wakeRoomCaseZones)};
    return &w;
}
const CloseUpWindow* AlienWindow() {
    static const CloseUpWindow w{.open = &wakeRoomAlienWindowOpen,
                                 .x = &wakeRoomAlienWindowX,
                                 .y = &wakeRoomAlienWindowY,
                                 .width = 320,
                                 .height = 240,
                                 .base = 60,
                                 .zoneMap = static_cast<ResourceNumber>(wakeRoomAlienZones)};
    return &w;
}
const CloseUpWindow* TouchScreen() {
    static const CloseUpWindow w{.open = &medRoomControlsOpen,
                                 .x = &medRoomControlsX,
                                 .y = &medRoomControlsY,
                                 .zoneMap = static_cast<ResourceNumber>(medRoomControlsZones)};
    return &w;
}

TEST(CloseUpWindows, DragsStayWithinTheirBoundsUnderARedLabel) {
    const WindowCase cases[] = {
        {"101's case", 101, 102, 3, CaseWindow, "DRAG WINDOW", 8, 432, 8, 272},
        {"101's alien body", 101, 102, 7, AlienWindow, "DRAG WINDOW", 8, 312, 8, 232},
        {"104's touch screen", 104, 102, 19, TouchScreen, "DRAG TOUCH SCREEN", 0, 432, 0, 272},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        // medRoomScreenOn is set for every case because 104's touch screen closes while the screen
        // is off. It has no bearing on 101.
        game.EnterScene(c.scene, {{"medRoomScreenOn", 1}}, c.from);
        // Windows close once the hero leaves their zone, so he is placed there before the window
        // is opened by hand.
        game.StandInZone(c.zone);
        const CloseUpWindow& w = *c.window();
        *w.open = 1;
        *w.x = 100;
        *w.y = 100;
        // One frame settles the opened window, and clearing the records then limits the label
        // search to the drag frames.
        game.RunFrames(1);
        game.ClearRecords();
        // The drag grabs 4 pixels inside the corner. It pulls to (0, 0) and then to (639, 479), so
        // both clamps are hit.
        game.Drag(*w.x + 4, *w.y + 4, 0, 0, 4);
        EXPECT_EQ(*w.x, c.minX);
        EXPECT_EQ(*w.y, c.minY);
        game.Drag(*w.x + 4, *w.y + 4, 639, 479, 4);
        EXPECT_EQ(*w.x, c.maxX);
        EXPECT_EQ(*w.y, c.maxY);
        // Dragging alone must not close the window.
        EXPECT_EQ(*w.open, 1);
        bool labelled = false;
        for (const RecordedDisplay& d : game.displays)
            for (size_t i = 0; i < d.records.size(); i++)
                if (d.texts[i] == c.label) {
                    labelled = true;
                    // The drag label has to be drawn with the red text ramp.
                    EXPECT_EQ(d.records[i].extra, redTextRamp);
                }
        EXPECT_TRUE(labelled) << "the drag label is shown";
    }
}

TEST(CloseUpWindows, ZoneZeroHidesWhatLiesBehind) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    game.StandInZone(3);
    wakeRoomCaseOpen = 1;
    wakeRoomCaseX = 428;
    wakeRoomCaseY = 185;
    game.RunFrames(1);
    // Window point (120, 100) is zone 0, over the bed of hotspot 5.
    game.Hover(428 + 120, 185 + 100);
    EXPECT_EQ(cursorHotspot, -1);
    game.ClearRecords();
    game.ClickAt(428 + 120, 185 + 100);
    game.RunFrames(3);
    EXPECT_EQ(walkAction, 0);
    EXPECT_TRUE(game.lines.empty());
    EXPECT_EQ(wakeRoomCaseOpen, 1);
}

TEST(CloseUpWindows, CloseWhenTheHeroLeavesTheirPlace) {
    struct Case {
        const char* what;
        int32_t scene, from, zone;
        int32_t* open;
        std::vector<std::pair<std::string, int32_t>> words;
        void (*leave)(FirstChapterGame&);
    };
    const Case cases[] = {
        {"101's case, out of zone 3",
         101,
         102,
         3,
         &wakeRoomCaseOpen,
         {},
         [](FirstChapterGame& g) { g.StandInZone(2); }},
        {"101's alien body, out of zone 7",
         101,
         102,
         7,
         &wakeRoomAlienWindowOpen,
         {},
         [](FirstChapterGame& g) { g.StandInZone(2); }},
        {"101's human body, out of zone 4",
         101,
         102,
         4,
         &wakeRoomHumanWindowOpen,
         {},
         [](FirstChapterGame& g) { g.StandInZone(2); }},
        {"103's shot alien, out of zone 1",
         103,
         102,
         1,
         &bodiesCorridorWindowOpen,
         {},
         [](FirstChapterGame& g) { g.StandInZone(5); }},
        {"104's touch screen, out of zone 19",
         104,
         102,
         19,
         &medRoomControlsOpen,
         {{"medRoomScreenOn", 1}},
         [](FirstChapterGame& g) { g.StandInZone(2); }},
        {"104's touch screen, the screen off",
         104,
         102,
         19,
         &medRoomControlsOpen,
         {{"medRoomScreenOn", 1}},
         [](FirstChapterGame&) { medRoomScreenOn = 0; }},
        {"151's console, left of x 200",
         151,
         104,
         3,
         &medConsoleWindowOpen,
         {{"medConsoleOn", 1}, {"medConsolePage", 8}},
         [](FirstChapterGame&) { PlacePlayer(199, 450, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(c.scene, c.words, c.from);
        game.StandInZone(c.zone);
        *c.open = 1;
        // Two frames with the hero still in place prove the window stays open. After that, a
        // single frame after the leave action must close it.
        game.RunFrames(2);
        EXPECT_EQ(*c.open, 1);
        c.leave(game);
        game.RunFrames(1);
        EXPECT_EQ(*c.open, 0);
    }
}

TEST(CloseUpWindows, TheCaseCloseZoneEndsTheHeldGesture) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    // The hero arrives in zone 3, and the case opens by itself within 120 frames.
    game.Arrive(3, 9);
    game.RunUntil([] { return wakeRoomCaseOpen != 0; }, 120, "the case to open");
    const int opened = game.frame;
    // Zone 4 of the case window closes it. The hero's held gesture must then end early, reaching
    // idle fewer than 60 frames after the case opened.
    game.ClickWindow(*CaseWindow(), 4);
    EXPECT_EQ(wakeRoomCaseOpen, 0);
    EXPECT_GE(game.RunUntilIdle(), 1);
    EXPECT_LT(game.frame - opened, 60) << "the 3-second hold was cut short";
    EXPECT_NE(playerActor.state, 0);
}

TEST(Exits, AClickWhileTheHeroIsBusyStoresNothing) {
    struct Case {
        const char* what;
        int32_t scene, from, hotspot;
        std::vector<std::pair<std::string, int32_t>> words;
        int32_t entryAfter;  // 77: unchanged
    };
    const Case cases[] = {
        {"101 to 102", 101, 102, 14, {}, 77},
        {"102 to 101", 102, 101, 3, {}, 77},
        {"103 into the shaft", 103, 102, 6, {{"broadcastSeen", 1}}, 77},
        {"103's passage keeps its entry", 103, 102, 2, {}, 1},
        {"104 to 151", 104, 102, 13, {}, 77},
        {"151 to 104", 151, 104, 1, {}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstChapterGame game;
        game.EnterScene(c.scene, c.words, c.from);
        // Thirty frames let the entry walk finish before the hero is placed. Scene 103 needs zone
        // 3, and the others zone 2.
        game.RunFrames(30);
        game.StandInZone(c.scene == 103 ? 3 : 2);
        walkAction = 0;
        // 77 is a marker that no exit in these cases writes. A busy hero must leave walkAction at
        // 0 and, except at 103's passage, which sets entry 1 anyway, leave the marker too.
        entryPoint = 77;
        playerBusy = 1;
        game.ClickHotspot(c.hotspot);
        EXPECT_EQ(walkAction, 0);
        EXPECT_EQ(entryPoint, c.entryAfter);
    }
}

TEST(OwnLines, AnotherScenesLineIsNotDrawn) {
    FirstChapterGame game;
    game.EnterScene(101, {}, 102);
    game.RunFrames(1);
    lineX = 10320;
    lineY = 200;
    currentLine = LineKeyOf(102, 5);  // 102's locked door; 101 has a line 5 of its own
    game.RunFrames(1);
    EXPECT_FALSE(game.Drew("A slot."));
    EXPECT_FALSE(game.Drew("Locked."));
    currentLine = LineKeyOf(101, 5);
    game.RunFrames(1);
    EXPECT_TRUE(game.Drew("A slot."));
}

}  // namespace
