// The cutscene screen (scene 5) on generated data with films from avi_writer: the entry,
// the wait, the start with its seen bits and subtitle lines, the cues, every follow-up and
// the error box.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "frontend/cutscene_screen.h"
#include "frontend/cutscene_tables.h"
#include "frontend/front_end.h"
#include "frontend/screen_ramps.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "platform/clock.h"
#include "runtime/actor_records.h"
#include "runtime/disc.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "scenes/first/memorizer_room_words.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "tests/support/avi_writer.h"
#include "tests/support/engine_env.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"
#include "tools/greybox/films.h"
#include "tools/greybox/fonts.h"
#include "tools/greybox/greybox.h"

namespace {

constexpr int32_t cutsceneScene = 5;
constexpr int32_t oneSecond = 65536;

HarnessOptions FilmOptions() {
    HarnessOptions o;
    o.scenes = {1, 3, cutsceneScene, 8, 117, 301, 821};
    o.noErr = true;
    return o;
}

// A 64 x 8 film of `frames` pictures at `fps` in the game's folder.
void WriteFilm(const SceneHarness& game, const char* file, int frames, int fps, bool sound = true) {
    AviFilmLayout film;
    film.frames = frames;
    film.fps = fps;
    film.audioRate = sound ? 22050 : 0;
    ASSERT_TRUE(WriteAviFilm(game.Folder() + "/" + file, film));
}

// Every film of the list, three silent pictures long.
void WriteEveryFilm(const SceneHarness& game) {
    for (const CutsceneEntry& entry : cutsceneEntries) WriteFilm(game, entry.file, 3, 30, false);
}

// Closes a film that a direct call started, as the main loop does after the film.
void CloseFilm() {
    currentCutscene = CloseCutscene(currentCutscene);
    RestoreGameDisplayMode();
    soundServiceOff = sequenceActive = cutsceneState = 0;
}

// A memorizer whose key code is neither its initial text nor one of its stored codes.
void NoCaptureClues() {
    memorizerTexts = {};
    for (int i = 0; i < localCodeSlots; ++i)
        std::snprintf(memorizerTexts.localCodeList[i], memorizerCodeSize, "code%d", i);
    std::snprintf(memorizerTexts.keyCodeField, memorizerCodeSize, "k0k0");
}

// The script as the main loop calls it once `film` has ended.
void EndFilm(int32_t film, int32_t returnScene) {
    cutsceneToPlay = film;
    cutsceneReturnScene = returnScene;
    currentScene = nextScene = cutsceneScene;
    cutsceneState = film + 1000;
    CutsceneScreen();
}

// Calls of the script in the frames of a run, seen from inside.
struct ScreenCall {
    int32_t clock;      // gameClock
    int32_t filmFrame;  // the film's frame the script saw
    int32_t stateBefore;
    int32_t stateAfter;
    int32_t cuesLeft;    // cues not yet due
    std::string line1;   // subtitle line 1 after the call
    int32_t errorShown;  // cutsceneErrorShown after the call
    int32_t fadeMs;      // musicFadeMs after the call
};
std::vector<ScreenCall> calls;

int32_t SpyScreen() {
    ScreenCall c{gameClock, GetCutsceneFrame(), cutsceneState, 0, 0, "", 0, 0};
    CutsceneScreen();
    c.stateAfter = cutsceneState;
    for (const CutsceneCue* cue = cueCursor; cue && cue->frame >= 1; ++cue) ++c.cuesLeft;
    if (currentCutscene && currentCutscene->subtitleCount > 0)
        c.line1 = currentCutscene->subtitles[0].text;
    c.errorShown = cutsceneErrorShown;
    c.fadeMs = musicFadeMs;
    calls.push_back(c);
    return 0;
}

HarnessOptions SpyOptions() {
    calls.clear();
    HarnessOptions o = FilmOptions();
    o.registerScenes = [](SceneRegistry& r) {
        RegisterScene(r, cutsceneScene, EnterCutsceneScreen, SpyScreen);
    };
    return o;
}

void StartFromScene(SceneHarness& game, int32_t film, int32_t from) {
    cutsceneToPlay = film;
    game.EnterScene(cutsceneScene, {}, from);
}

TEST(CutsceneScreen, EntryRecordsTheRequestFadesTheMusicAndSetsTheStart) {
    SceneHarness game(FilmOptions());
    struct Case {
        int32_t film, from, locked;
        int32_t fadeMs, delay;
    };
    const Case cases[] = {{2, 301, 1, 1000, 65536}, {903, 104, 0, 100, 6554}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.film);
        game.ClearRecords();
        cutsceneToPlay = c.film;
        currentScene = c.from;
        inputLocked = c.locked;
        musicTheme = 3120;
        queuedMusic = 5;
        cutsceneErrorShown = 1;
        gameClock = 0x7FFFF000;  // the start lies past the clock's fold
        EnterCutsceneScreen(cutsceneScene);
        EXPECT_EQ(cutsceneReturnScene, c.from);
        EXPECT_EQ(musicTheme, 0);
        EXPECT_EQ(queuedMusic.load(), 0u);
        EXPECT_EQ(musicFadeMs.load(), c.fadeMs);
        EXPECT_EQ(lastCutscene, c.film);
        EXPECT_EQ(cutsceneStartTime, GameTimeAdd(0x7FFFF000, c.delay));
        EXPECT_EQ(cutsceneInputLock, c.locked);
        EXPECT_EQ(cutsceneErrorShown, 0);
        ASSERT_EQ(game.sounds.size(), 1u);
        EXPECT_EQ(game.sounds[0].loop, soundStopLooping);
    }
}

TEST(CutsceneScreen, TheFilmsOwnColoursAreConvertedOnceOnA555Display) {
    HarnessOptions o = FilmOptions();
    o.pixelFormat555 = true;
    SceneHarness game(o);
    EXPECT_EQ(filmSeaGreenRamp[15], ConvertPixelTo555(0x94F8));
    EXPECT_EQ(filmWhiteRamp[0], ConvertPixelTo555(0x1082));
    EXPECT_EQ(filmYellowRamp[15], ConvertPixelTo555(0xFF60));
}

TEST(CutsceneScreen, AFilmStartsWhenTheClockReachesItsStartNotAUnitEarlier) {
    SceneHarness game(FilmOptions());
    WriteFilm(game, "tv3avi.avi", 3, 30);
    for (int32_t clock : {1000000, 0x7FFF8000}) {
        SCOPED_TRACE(clock);
        cutsceneToPlay = 2;
        gameClock = clock;
        EnterCutsceneScreen(cutsceneScene);
        const int32_t start = cutsceneStartTime;
        gameClock = GameTimeAdd(start, -1);
        CutsceneScreen();
        EXPECT_EQ(cutsceneState, 0);
        gameClock = start;
        CutsceneScreen();
        EXPECT_EQ(cutsceneState, 2);
        EXPECT_EQ(cutsceneStartTime, 0);
        CloseFilm();
    }
}

TEST(CutsceneScreen, WhileItWaitsNothingOfTheGameShowsAndEveryClickIsCleared) {
    SceneHarness game(FilmOptions());
    const int32_t gun = ItemId(105);
    heldItem = gun;
    playerActor.state = followerActor.state = colonyActor1.state = 1;
    currentLine = 0x100201;
    cursorShape = gun;
    inventoryPanelState = 2;
    leftClick = rightClick = rawLeftClick = rawRightClick = rawLeftDown = rawRightDown = 1;
    itemUsedOnItem = 1;  // the inventory panel's mark, reached as the game wires it
    parkedLeftClick = parkedRightButton = lineCutByRightClick = 1;
    cutsceneToPlay = 2;
    cutsceneStartTime = GameTimeAdd(gameClock, oneSecond);
    CutsceneScreen();
    EXPECT_EQ(cutsceneState, 0);  // still waiting
    EXPECT_GE(FindInventoryItem(gun), 0);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(followerActor.state, 0);
    EXPECT_EQ(colonyActor1.state, 0);
    for (int32_t word : {currentLine, heldItem, cursorShape, inventoryPanelState, leftClick,
                         rightClick, rawLeftClick, rawRightClick, rawLeftDown, rawRightDown,
                         parkedLeftClick, parkedRightButton, lineCutByRightClick, itemUsedOnItem})
        EXPECT_EQ(word, 0);
}

TEST(CutsceneScreen, AStartedFilmSetsItsSeenBitAndAFilmWithCuesGetsFiveSubtitleLines) {
    SceneHarness game(FilmOptions());
    WriteFilm(game, "tv3avi.avi", 3, 30);
    WriteFilm(game, "resetka.avi", 3, 30);
    struct Case {
        int32_t film;
        int32_t seenMask;
        int32_t lines;
        int32_t charDelay;
    };
    const Case cases[] = {
        {2, 0x2, 5, 20},
        {2, 0x2, 5, 50},
        {3, 0, 0, 20},
        {5, 0x80, 0, 20},  // racija.avi is missing: not started, its bit set all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.film << " at " << c.charDelay << " ms");
        sessionAvisMask = playedAvisMask = 0;
        aviCharDelayMs = c.charDelay;
        cutsceneToPlay = c.film;
        cutsceneStartTime = 0;
        CutsceneScreen();
        EXPECT_EQ(sessionAvisMask, c.seenMask);
        EXPECT_EQ(playedAvisMask, c.seenMask);
        EXPECT_EQ(settingsHooks.sessionAvisMask(), c.seenMask);  // what the settings file ORs in
        if (c.film == 5) {
            EXPECT_EQ(cutsceneState, 0);
            EXPECT_EQ(currentCutscene, nullptr);
            EXPECT_EQ(cutsceneErrorShown, 1);
            EXPECT_EQ(cueCursor, nullptr);
            cutsceneErrorShown = 0;
            continue;
        }
        ASSERT_NE(currentCutscene, nullptr);
        ASSERT_EQ(currentCutscene->subtitleCount, c.lines);
        EXPECT_EQ(cueCursor, c.lines ? FindCutsceneEntry(2)->cues : nullptr);
        struct Line {
            int32_t row, centred, ms, hold, link;
        };
        const Line expected[] = {
            {501760, 1, c.charDelay, 4000, 2},
            {522240, 1, c.charDelay, 4000, 0},
            {0, 0, 80, 20000, 5},
            {38400, 0, 80, 20000, 5},
            {76800, 0, 80, 2000, 0},
        };
        for (int i = 0; i < c.lines; ++i) {
            SCOPED_TRACE(i + 1);
            const SubtitleLine& line = currentCutscene->subtitles[i];
            EXPECT_EQ(line.rowOffset, expected[i].row);  // a 16-bit film mode: 1280 a row
            EXPECT_EQ(line.centred, expected[i].centred);
            EXPECT_EQ(line.msPerLetter, expected[i].ms);
            EXPECT_EQ(line.hold, expected[i].hold);
            EXPECT_EQ(line.link, expected[i].link);
            EXPECT_EQ(line.spare, 80);
        }
        CloseFilm();
    }
}

// The first call that saw the film at or past `frame`.
size_t FirstCallAt(int32_t frame) {
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].stateBefore >= 1 && calls[i].stateBefore < 1000 && calls[i].filmFrame >= frame)
            return i;
    return calls.size();
}

TEST(CutsceneScreen, ACueIsShownInTheFirstFrameWhoseFilmFrameReachesIt) {
    SceneHarness game(SpyOptions());
    WriteFilm(game, "hmtelep.avi", 100, 30);
    StartFromScene(game, 24, 806);
    game.RunUntil([] { return !calls.empty() && calls.back().stateBefore >= 1000; }, 300,
                  "film 24 to end");
    for (const CutsceneCue& cue : CutsceneCues(*FindCutsceneEntry(24))) {
        SCOPED_TRACE(cue.text);
        const size_t due = FirstCallAt(cue.frame);
        ASSERT_LT(due, calls.size());
        ASSERT_GT(due, 0u);
        EXPECT_EQ(calls[due].line1, cue.text);
        EXPECT_NE(calls[due - 1].line1, cue.text);
    }
    EXPECT_EQ(currentScene, 806);  // the follow-up, scene 821 from 806
    EXPECT_EQ(nextScene, 821);
    game.RunFrames(1);
    EXPECT_EQ(game.sceneChanges.back().to, 821);
}

// Only a frame below 1 ends a cue table: the epilogue's first cue, due at frame 1, shows with
// the film's first frame.
TEST(CutsceneScreen, ACueAtFrameOneShowsWithTheFirstFrame) {
    SceneHarness game(SpyOptions());
    WriteFilm(game, "epilog.avi", 30, 30);
    StartFromScene(game, 26, 825);
    game.RunUntil([] { return !calls.empty() && calls.back().filmFrame >= 1; }, 300,
                  "film 26's first frame");
    const size_t due = FirstCallAt(1);
    ASSERT_LT(due, calls.size());
    EXPECT_EQ(calls[due].line1, "EPILOGUE, 1 of 24");
}

TEST(CutsceneScreen, TwoCuesDueInOneFrameAreBothShownInTheirOrder) {
    SceneHarness game(SpyOptions());
    WriteFilm(game, "tv3avi.avi", 700, 100, false);
    StartFromScene(game, 2, 301);
    game.RunUntil([] { return GetCutsceneFrame() >= 300; }, 300, "frame 300 of film 2");
    ASSERT_LT(GetCutsceneFrame(), 380);
    PlatStepVirtualTicks(2300);  // past frames 380 and 410, the first two cues
    game.RunFrames(2);
    const ScreenCall& both = calls.back();
    EXPECT_GE(both.filmFrame, 410);
    EXPECT_LT(both.filmFrame, 653);
    EXPECT_EQ(both.line1, "FILM 2, 1 of 4, 2 of 4");
    EXPECT_EQ(calls[calls.size() - 2].line1, "");
}

// Film 102 at our films' 15 frames a second: the cue that continues line 1 (", 2 of 8") comes
// while the line still shows its first text, whatever the typing speed, so the two show as one.
TEST(CutsceneScreen, AnAppendedCueContinuesItsLineWithinTheLinesHold) {
    const std::span<const CutsceneCue> cues = CutsceneCues(*FindCutsceneEntry(102));
    ASSERT_STREQ(cues[1].text, "+, 2 of 8");
    for (int32_t charDelay : {0, 20, 100}) {
        SCOPED_TRACE(charDelay);
        SceneHarness game(SpyOptions());
        aviCharDelayMs = charDelay;
        WriteFilm(game, "intro3n.avi", cues[2].frame, greyboxFilmFps, false);
        StartFromScene(game, 102, 1);
        game.RunUntil([&] { return !calls.empty() && calls.back().filmFrame >= cues[1].frame; },
                      600, "the appended cue's frame");
        const size_t due = FirstCallAt(cues[1].frame);
        ASSERT_LT(due, calls.size());
        EXPECT_EQ(calls[due].line1, "INTRODUCTION END, 1 of 8, 2 of 8");
        // The first text still showed in the frame before.
        EXPECT_EQ(calls[due - 1].line1, "INTRODUCTION END, 1 of 8");
    }
}

TEST(CutsceneScreen, CuesPassUnshownWithSubtitlesOffAndOnlyLaterOnesShowOnceSwitchedOn) {
    SceneHarness game(SpyOptions());
    WriteFilm(game, "hmtelep.avi", 100, 30);
    const auto ended = [] { return !calls.empty() && calls.back().stateBefore >= 1000; };
    aviSubtitlesOn = 0;
    StartFromScene(game, 24, 806);
    game.RunUntil(ended, 300, "film 24 to end");
    bool cuesDone = false;
    for (const ScreenCall& c : calls) {
        EXPECT_EQ(c.line1, "");
        cuesDone |= c.stateAfter >= 1 && c.stateAfter < 1000 && c.cuesLeft == 0;
    }
    EXPECT_TRUE(cuesDone);

    game.RunFrames(1);
    calls.clear();
    StartFromScene(game, 24, 806);
    game.RunUntil([] { return GetCutsceneFrame() > 40; }, 300, "film 24 past its first cue");
    aviSubtitlesOn = 1;
    game.RunUntil(ended, 300, "film 24 to end");
    bool second = false;
    for (const ScreenCall& c : calls) {
        EXPECT_NE(c.line1, "FILM 24, 1 of 2");
        second |= c.line1 == "FILM 24, 2 of 2";
    }
    EXPECT_TRUE(second);
}

TEST(CutsceneScreen, EveryFollowUpAfterItsFilm) {
    SceneHarness game(FilmOptions());
    WriteEveryFilm(game);
    struct Case {
        int32_t film, returnScene;
        int32_t nextFilm;  // started at once (0 none)
        int32_t scene;     // requested (5: none)
        int32_t from;      // currentScene afterwards
    };
    const Case cases[] = {
        {1, 1, 101, 5, 5},
        {101, 1, 102, 5, 5},
        {10, 110, 11, 5, 5},
        {25, 520, 26, 5, 5},
        {2, 301, 0, 117, 5},
        {5, 301, 0, 301, 5},
        {6, 301, 0, 301, 5},
        {7, 320, 0, 320, 5},
        {8, 208, 0, 401, 5},
        {9, 320, 0, 320, 5},
        {16, 212, 0, 212, 5},
        {18, 405, 0, 405, 5},
        {15, 0, 0, 1, 5},
        {17, 404, 0, 405, 5},
        {19, 507, 0, 508, 5},
        {20, 510, 0, 511, 5},
        {21, 410, 0, 502, 411},
        {22, 406, 0, 801, 500},
        {23, 803, 0, 805, 804},
        {24, 806, 0, 821, 806},
        {26, 825, 0, 830, 800},
        {27, 513, 0, 511, 514},
        {901, 210, 0, 1, 5},
        {906, 301, 0, 1, 5},
        {28, 301, 0, 1, 5},  // no film: the main menu, never film 0 next
        // Chosen on the extras screen: the chains run, then back there.
        {1, 3, 101, 5, 5},
        {101, 3, 102, 5, 5},
        {102, 3, 0, 3, 5},
        {4, 3, 10, 5, 5},
        {10, 3, 11, 5, 5},
        {11, 3, 0, 3, 5},
        {25, 3, 26, 5, 5},
        {26, 3, 0, 3, 5},
        {5, 3, 0, 3, 5},
        {9, 3, 0, 3, 5},
        {901, 3, 0, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "film " << c.film << " from " << c.returnScene);
        saveLoadRequest = 0;
        musicTheme = lastMusicTheme = 3120;
        EndFilm(c.film, c.returnScene);
        EXPECT_EQ(cutsceneReturnScene, c.returnScene);
        EXPECT_EQ(musicTheme, 0);
        EXPECT_EQ(lastMusicTheme, 0);
        EXPECT_EQ(saveLoadRequest, 0);
        EXPECT_EQ(nextScene, c.scene);
        EXPECT_EQ(currentScene, c.from);
        EXPECT_EQ(cutsceneState, c.nextFilm);
        EXPECT_EQ(cutsceneToPlay, c.scene != cutsceneScene ? 0 : c.nextFilm);
        if (c.nextFilm) CloseFilm();
    }
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(CutsceneScreen, FollowUpsThatLoadSetTheGameWords) {
    SceneHarness game(FilmOptions());
    WriteEveryFilm(game);
    // The introduction's end: a new game.
    settingsChangedMask = 0x12;
    loadSlot = memorySnapshot = 3;
    EndFilm(102, 1);
    EXPECT_EQ(loadSlot, -1);
    EXPECT_EQ(memorySnapshot, 0);
    EXPECT_EQ(settingsChangedMask, 0);
    EXPECT_EQ(saveLoadRequest, saveLoadLoad);
    EXPECT_EQ(nextScene, cutsceneScene);
    EXPECT_EQ(cutsceneToPlay, 0);  // no film left to play after the load
    // The biocontainer films: a remark after a load of the game as it stands.
    const int32_t lines[][2] = {{12, 0x100214}, {13, 0x100216}, {14, 0x100215}};
    for (const auto& [film, line] : lines) {
        SCOPED_TRACE(film);
        saveLoadRequest = pendingSystemLine = 0;
        loadSlot = 7;
        memorySnapshot = 2;
        EndFilm(film, 104);
        EXPECT_EQ(pendingSystemLine, line);
        EXPECT_EQ(saveLoadRequest, saveLoadLoad);
        EXPECT_EQ(loadSlot, 7);
        EXPECT_EQ(memorySnapshot, 2);
        EXPECT_EQ(nextScene, cutsceneScene);
        EXPECT_EQ(currentScene, cutsceneScene);
        EXPECT_EQ(cutsceneToPlay, 0);
    }
    // The grate: burned, the gun empty, into the vents.
    gunCharged = 1;
    ventGrateBurned = 0;
    EndFilm(3, 112);
    EXPECT_EQ(ventGrateBurned, 1);
    EXPECT_EQ(gunCharged, 0);
    EXPECT_EQ(nextScene, 209);
    EXPECT_EQ(cutsceneToPlay, 0);
}

TEST(CutsceneScreen, DemoTrailerAndDeathRulesComeFirst) {
    SceneHarness game(FilmOptions());
    WriteEveryFilm(game);
    // A film of the demo list ends in the main menu.
    demoState = 3;
    for (int32_t entry : {10903, 10002}) {
        currentDemoNumber = entry;
        EndFilm(entry - 10000, 301);
        EXPECT_EQ(nextScene, 1);
        EXPECT_EQ(cutsceneToPlay, 0);
    }
    currentDemoNumber = 7;  // a recorded demo: the film's own follow-up
    EndFilm(2, 301);
    EXPECT_EQ(nextScene, 117);
    demoState = currentDemoNumber = 0;

    // The trailer loops 15, 101, 1, 102.
    trailerMode = 1;
    const int32_t loop[][2] = {{15, 101}, {101, 1}, {1, 102}, {102, 15}};
    for (const auto& [film, next] : loop) {
        SCOPED_TRACE(film);
        EndFilm(film, 0);
        EXPECT_EQ(cutsceneState, next);
        EXPECT_EQ(saveLoadRequest, 0);
        CloseFilm();
    }
    // Any other film is an error, and the rules go on: film 4's checks, then film 10.
    NoCaptureClues();
    EndFilm(4, 110);
    EXPECT_NE(EngineEnvReadFile(game.Folder() + "/ERROR.LOG").find("TRAILER MODE ERROR!!!"),
              std::string::npos);
    EXPECT_EQ(cutsceneState, 10);
    CloseFilm();
    trailerMode = 0;
}

TEST(CutsceneScreen, TheChainsRunEachInTheFrameTheLastEnded) {
    SceneHarness game(SpyOptions());
    WriteEveryFilm(game);
    StartFromScene(game, 1, 1);
    game.RunUntil([] { return saveLoadRequest != 0; }, 400, "the introduction's end");
    std::vector<int32_t> started;
    for (const ScreenCall& c : calls) {
        if (c.stateBefore >= 1000) started.push_back(c.stateAfter);
    }
    // 102 ends in a load, not a film.
    EXPECT_EQ(started, (std::vector<int32_t>{101, 102, 0}));
    EXPECT_EQ(cutsceneReturnScene, 1);
    EXPECT_EQ(loadSlot, -1);
    EXPECT_EQ(memorySnapshot, 0);
}

// The menu's NEW GAME (easy) asks for film 1; the introduction plays, its end loads a new
// game and the first chapter's first room follows, with the menu's choice.
TEST(CutsceneScreen, ANewGameFromTheMenuRunsThroughTheIntroductionIntoTheFirstChapter) {
    HarnessOptions o = SpyOptions();
    o.scenes.push_back(101);
    SceneHarness game(o);
    WriteEveryFilm(game);
    game.EnterScene(1);
    easyModeChoice = 1;
    PlayCutscene(1);
    game.RunUntil([] { return currentScene == 101; }, 600, "the first room");
    std::vector<int32_t> started;
    for (const ScreenCall& c : calls)
        if (c.stateAfter > 0 && c.stateAfter < 1000 && c.stateAfter != c.stateBefore)
            started.push_back(c.stateAfter);
    EXPECT_EQ(started, (std::vector<int32_t>{1, 101, 102}));
    EXPECT_EQ(easyMode, 1);
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_EQ(playedAvisMask & 1, 1);
    EXPECT_EQ(sessionAvisMask, 0);  // the new game's
    // No film is left to play in the new game, so demo playback is not held back.
    EXPECT_EQ(cutsceneToPlay, 0);
}

// The introduction as the placeholder data set makes it: a new game from the menu plays
// films 1 and 101, and 101's subtitles are typed below the picture while it runs.
TEST(CutsceneScreen, TheGeneratedIntroductionShowsItsSubtitles) {
    HarnessOptions o = SpyOptions();
    o.scenes.push_back(101);
    SceneHarness game(o);
    std::string error;
    const std::vector<uint8_t> big = RasteriseFont(greyboxFontFile, 16, &error),
                               small = RasteriseFont(greyboxFontFile, 10, &error);
    ASSERT_FALSE(big.empty() || small.empty()) << error;
    for (int32_t number : {1, 101, 102}) {
        const CutsceneEntry* entry = FindCutsceneEntry(number);
        ASSERT_NE(entry, nullptr);
        const std::vector<uint8_t> film = MakeFilm(*entry, FontView{&big}, FontView{&small});
        std::FILE* out = std::fopen((game.Folder() + "/" + entry->file).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(film.data(), 1, film.size(), out), film.size());
        ASSERT_EQ(std::fclose(out), 0);
    }
    game.EnterScene(1);
    easyModeChoice = 1;
    PlayCutscene(1);
    std::string shown;
    game.RunUntil(
        [&shown] {
            if (cutsceneState != 101 || !currentCutscene) return false;
            for (int i = 0; i < currentCutscene->subtitleCount; ++i) {
                const SubtitleLine& line = currentCutscene->subtitles[i];
                if (line.state != 0 && line.typed > 0) shown = line.text;
            }
            return !shown.empty();
        },
        400, "a subtitle of film 101");
    EXPECT_EQ(shown.rfind("INTRODUCTION, 1 of 67", 0), 0u) << shown;
    // The film fills the area the screen gives it: the whole 640-pixel width from x 0, and
    // from row 90 at double height (the line-averaging mode) down to rows 90-389, above the
    // first speech row, 392.
    ASSERT_NE(currentCutscene, nullptr);
    EXPECT_EQ(currentCutscene->width, 640);
    EXPECT_EQ(currentCutscene->surfaceHeight, 300);
    ASSERT_GT(currentCutscene->screenPitch, 0);
    const int32_t speechRow =
        currentCutscene->subtitles[0].rowOffset / currentCutscene->screenPitch;
    EXPECT_EQ(speechRow, 392);
    EXPECT_LE(90 + currentCutscene->surfaceHeight, speechRow);
}

TEST(CutsceneScreen, Film11WaitsForTheSecondDiscBelowInstallLevelThree) {
    SceneHarness game(FilmOptions());
    struct Case {
        int32_t installLevel, noDisc;
        int32_t scene;
    };
    const Case cases[] = {{3, 1, 301}, {1, 0, 8}, {1, 1, 8}, {-1, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.installLevel << " no-disc " << c.noDisc);
        installType = c.installLevel;
        noDiscMode = c.noDisc;
        neededDiscMask = discWaitReason = 0;
        EndFilm(11, 110);
        EXPECT_EQ(nextScene, c.scene);
        EXPECT_EQ(cutsceneToPlay, 0);
        EXPECT_EQ(neededDiscMask, c.scene == 8 ? 0x102 : 0);
        EXPECT_EQ(discWaitReason, c.scene == 8 ? 4 : 0);
    }
    // In no-disc mode the disc is always there: the first OK goes on to the colony.
    game.RunFrames(1);
    ASSERT_EQ(currentScene, 8);
    game.ClickAt(280, 427);
    game.RunFrames(3);
    EXPECT_EQ(nextScene, 8);
    game.RunFrames(1);  // the fifth frame
    EXPECT_EQ(currentScene, cutsceneScene);
    EXPECT_EQ(nextScene, 301);
    game.RunFrames(1);
    EXPECT_EQ(game.sceneChanges.back().from, cutsceneScene);
    EXPECT_EQ(game.sceneChanges.back().to, 301);
}

TEST(CutsceneScreen, AfterFilm4TheCaptureChecksGoInTheirOrder) {
    SceneHarness game(FilmOptions());
    WriteEveryFilm(game);
    const int32_t cone = itemCrystalCone, container = itemBiocontainer8;
    struct Case {
        const char* what;
        std::vector<int32_t> items;
        const char* keyCode;
        int32_t storedCodes;
        int32_t line;  // 0: film 10 follows
        int32_t returnScene = 110;
    };
    const Case cases[] = {
        {"the cone", {cone}, "k0k0", 4, 0x100109},
        {"the cone and the container", {container, cone}, "k0k0", 4, 0x100109},
        {"the container", {container}, "k0k0", 4, 0x10010A},
        {"the default code", {}, initialMemorizerTexts.keyCodeField, 4, 0x10010B},
        {"stored code 5", {}, "code5", 6, 0x10010C},
        {"nothing", {}, "k0k0", 6, 0},
        {"a count past the list", {}, "code24", 900, 0x10010C},
        {"past the list, no match", {}, "k0k0", 900, 0},
        {"a count below 0", {}, "code0", -3, 0},
        {"from the extras screen", {cone}, "code5", 6, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoCaptureClues();
        std::snprintf(memorizerTexts.keyCodeField, memorizerCodeSize, "%s", c.keyCode);
        localCodeCount = c.storedCodes;
        for (int32_t item : c.items) AddInventoryItem(item);
        gameOverLine = 0;
        EndFilm(4, c.returnScene);
        EXPECT_EQ(gameOverLine, c.line);
        if (c.line) {
            EXPECT_EQ(nextScene, 1);
            EXPECT_EQ(cutsceneToPlay, 0);
        } else {
            EXPECT_EQ(cutsceneState, 10);
            EXPECT_EQ(cutsceneToPlay, 10);
            CloseFilm();
        }
        for (int32_t item : c.items) EraseInventoryEntry(item);
    }
    gameOverLine = 0;
}

// The error box's text records in a frame: the path panel and the message panel.
struct BoxTexts {
    std::vector<std::string> path, message;
    std::vector<int32_t> buttonFrames;
};
BoxTexts ErrorBoxOf(const RecordedDisplay& d) {
    BoxTexts box;
    for (size_t i = 0; i < d.records.size(); ++i) {
        const DLREC& r = d.records[i];
        if (r.op == opText && r.Z == 22 && r.fr == 200) {
            if (r.y1 >= 0 && r.y1 < 50 && r.extra == yellowTextRamp) box.path.push_back(d.texts[i]);
            if (r.y1 >= 100 && r.y1 < 350 && r.extra == orangeTextRamp)
                box.message.push_back(d.texts[i]);
        }
        if (r.op == opSprite && r.no == static_cast<ResourceNumber>(cutsceneButtonSprite))
            box.buttonFrames.push_back(r.fr);
    }
    return box;
}

TEST(CutsceneScreen, AListedFilmThatCannotBeOpenedShowsTheErrorBox) {
    SceneHarness game(SpyOptions());
    inputLocked = 1;
    StartFromScene(game, 15, 1);  // trailer.avi is left out
    game.RunUntil([] { return cutsceneErrorShown == 1; }, 60, "the error box");
    EXPECT_EQ(sessionAvisMask, 0);
    game.RunFrames(1);
    EXPECT_EQ(inputLocked, 0);
    BoxTexts box = ErrorBoxOf(game.displays.back());
    ASSERT_FALSE(box.path.empty());
    EXPECT_EQ(box.path[0], cutscenePath);
    EXPECT_NE(std::string(cutscenePath).find("trailer.avi"), std::string::npos);
    ASSERT_GE(box.message.size(), 3u);
    EXPECT_EQ(box.message[0], "OOPS! We cannot play the cutscene.");
    EXPECT_EQ(box.buttonFrames, (std::vector<int32_t>{1, 2, 3}));
    // The path's panel from (50, 0), the message's from (50, 100); ">" indents by 30.
    const int32_t firstRow = GetFontMetric(200, 6);
    const auto at = [&game](const std::string& begin) {
        const RecordedDisplay& d = game.displays.back();
        for (size_t i = 0; i < d.records.size(); ++i)
            if (d.records[i].op == opText && d.texts[i].rfind(begin, 0) == 0) return d.records[i];
        ADD_FAILURE() << begin;
        return DLREC{};
    };
    EXPECT_EQ(at(cutscenePath).x1, 50);
    EXPECT_EQ(at(cutscenePath).y1, firstRow);
    EXPECT_EQ(at("OOPS!").x1, 50);
    EXPECT_EQ(at("OOPS!").y1, 100 + firstRow);
    EXPECT_EQ(at("RETRY").x1, 80);
    EXPECT_EQ(at("QUIT").x1, 80);
    for (int32_t button = 1; button <= 3; ++button) {
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(cutsceneScene, 2, button, &x, &y));
        game.Hover(x, y);
        std::vector<int32_t> frames = {1, 2, 3};
        frames[button - 1] += 3;
        EXPECT_EQ(ErrorBoxOf(game.displays.back()).buttonFrames, frames);
    }

    // RETRY: the lock back, the music silent, another try a second later.
    game.ClickHotspot(1);
    EXPECT_EQ(cutsceneErrorShown, 0);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(calls.back().fadeMs, 1000);
    const int32_t start = GameTimeAdd(calls.back().clock, oneSecond);
    EXPECT_EQ(cutsceneStartTime, start);
    const size_t retried = calls.size();
    game.RunUntil([] { return cutsceneErrorShown == 1; }, 60, "the error box again");
    for (size_t i = retried; i < calls.size(); ++i) {
        const bool tried = calls[i].errorShown == 1;
        EXPECT_EQ(tried, GameTimeDiff(calls[i].clock, start) >= 0) << "call " << i;
    }

    // IGNORE: the lock back and the follow-up, as after the film: the main menu.
    game.RunFrames(1);
    game.ClickHotspot(2);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(cutsceneState, 1015);
    game.RunUntil([] { return currentScene == 1; }, 5, "the main menu");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(CutsceneScreen, QuitOnTheErrorBoxEndsTheGame) {
    SceneHarness game(FilmOptions());
    StartFromScene(game, 903, 104);  // dthlaser.avi is left out
    game.RunUntil([] { return cutsceneErrorShown == 1; }, 60, "the error box");
    game.RunFrames(1);
    game.ClickHotspot(3);
    EXPECT_EQ(quitRequest, 1);
}

TEST(CutsceneScreen, AnUnlistedFilmThatCannotBeOpenedIsSkipped) {
    SceneHarness game(FilmOptions());
    StartFromScene(game, 2, 301);  // tv3avi.avi is left out
    game.RunUntil([] { return currentScene == 117; }, 60, "scene 117");
    for (const RecordedDisplay& d : game.displays) {
        const BoxTexts b = ErrorBoxOf(d);
        EXPECT_TRUE(b.message.empty()) << d.frame << ": " << b.message[0];
    }
    EXPECT_EQ(sessionAvisMask, 0x2);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(CutsceneScreen, ANumberThatIsNoFilmIsReportedOnceAndLeadsToTheMainMenu) {
    SceneHarness game(FilmOptions());
    StartFromScene(game, 28, 301);
    game.RunUntil([] { return currentScene == 1; }, 60, "the main menu");
    game.RunFrames(30);
    ASSERT_EQ(game.fatalErrors.size(), 1u);
    const std::string& log = game.fatalErrors[0].text;
    EXPECT_NE(log.find("Cutscene no. 28 not defined"), std::string::npos);
    EXPECT_EQ(log.find("not defined"), log.rfind("not defined"));
    EXPECT_EQ(cutsceneToPlay, 0);
}

// The screen's story words and the error box's buttons.
TEST(CutsceneScreen, StoryWordsAndButtons) {
    ExpectStoryWords({
        {"cutsceneReturnScene", swSaved, 0},
        {"cutsceneStartTime", swTransient, 0},
        {"cutsceneErrorShown", swSaved, 0},
        {"cutsceneInputLock", swSaved, 0},
        {"sessionAvisMask", swSaved, 0},
        {"cutsceneButtonSprite", swConstant, StoryResourceNumber(5, 7, 1)},
    });
}

}  // namespace
