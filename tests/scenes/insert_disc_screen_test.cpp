// The insert-disc screen (scene 8) on generated data: its picture and buttons, the retry
// with its disc search in the fifth frame, the resumed actions, CANCEL and the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "frontend/cutscene_screen.h"
#include "frontend/insert_disc_screen.h"
#include "platform/files.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "state/save_request.h"
#include "tests/support/engine_env.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

namespace fs = std::filesystem;

// The insert-disc screen's scene number, and the click points for its two buttons. Each point lies
// inside the rectangle the button test checks: OK spans x 261..299 and CANCEL x 331..419, both
// over y 416..439.
constexpr int32_t discScene = 8;
constexpr int okX = 280, cancelX = 380, buttonY = 427;

// Loads the disc screen together with every scene the tests below enter from or resume into: 1, 3,
// 5, 51, 117 and 301.
HarnessOptions DiscOptions() {
    HarnessOptions o;
    o.scenes = {1, 3, 5, discScene, 51, 117, 301};
    o.noErr = true;
    return o;
}

// Scene 8 entered from `from`, asking for `mask` to resume `reason`.
void AskForDisc(SceneHarness& game, int32_t mask, int32_t reason, int32_t from) {
    // The mask and reason are written before EnterScene so that the screen finds them when it is
    // entered. The cases below show the meaning of the mask: bit 0x100 turns CANCEL into QUIT, and
    // the low bits pick the picture.
    neededDiscMask = mask;
    discWaitReason = reason;
    game.EnterScene(discScene, {}, from);
}

// What one recorded frame drew of the screen: its pictures as (depth, frame) pairs, the two button
// texts with their colour ramps, and its marker records. A button that was not drawn keeps an
// empty text and a null ramp, as happens to OK while the retry runs.
struct DiscFrame {
    std::vector<std::pair<int32_t, int32_t>> pictures;  // depth, frame
    std::string okText, cancelText;
    const uint16_t* okRamp = nullptr;
    const uint16_t* cancelRamp = nullptr;
    std::vector<DLREC> markers;
};

// Picks the screen's records out of one display. Pictures are the sprite records of
// discScreenSprite. The button texts are text records at depth 12 with frame 207, told apart by
// their top-left corner: (267, 420) for OK and (337, 420) for CANCEL. d.texts[i] belongs to
// d.records[i].
DiscFrame Drawn(const RecordedDisplay& d) {
    DiscFrame f;
    for (size_t i = 0; i < d.records.size(); ++i) {
        const DLREC& r = d.records[i];
        if (r.op == opSprite && r.no == static_cast<ResourceNumber>(discScreenSprite))
            f.pictures.push_back({r.Z, r.fr});
        if (r.op == opText && r.Z == 12 && r.fr == 207) {
            if (r.x1 == 267 && r.y1 == 420) {
                f.okText = d.texts[i];
                f.okRamp = r.extra;
            }
            if (r.x1 == 337 && r.y1 == 420) {
                f.cancelText = d.texts[i];
                f.cancelRamp = r.extra;
            }
        }
        if (r.op == opMarker) f.markers.push_back(r);
    }
    return f;
}

TEST(InsertDiscScreen, ThePictureShowsTheDiscAskedFor) {
    SceneHarness game(DiscOptions());
    struct Case {
        int32_t mask, frame;
        const char* cancel;
    };
    // The low bits choose the first picture's frame: 3 gives 5, 2 gives 3, 1 gives 7, and 0 (with
    // 0x100) gives 1. The second picture uses the next frame, so mask 0x002 draws frame 3 at depth
    // 10 and frame 4 at depth 11.
    const Case cases[] = {
        {0x103, 5, "QUIT"},   {0x102, 3, "QUIT"},   {0x101, 7, "QUIT"},   {0x100, 1, "QUIT"},
        {0x003, 5, "CANCEL"}, {0x002, 3, "CANCEL"}, {0x001, 7, "CANCEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        AskForDisc(game, c.mask, 3, 1);
        game.RunFrames(1);
        const DiscFrame f = Drawn(game.displays.back());
        const std::vector<std::pair<int32_t, int32_t>> both = {{10, c.frame}, {11, c.frame + 1}};
        EXPECT_EQ(f.pictures, both);
        EXPECT_EQ(f.okText, "OK");
        EXPECT_EQ(f.cancelText, c.cancel);
        EXPECT_EQ(f.okRamp, whiteTextRamp);
        EXPECT_EQ(f.cancelRamp, whiteTextRamp);
    }
}

TEST(InsertDiscScreen, TheButtonsLieInsideTheirRectangles) {
    SceneHarness game(DiscOptions());
    AskForDisc(game, 0x002, 1, 117);
    struct Case {
        int x, y;
        bool ok, cancel;
    };
    // Each rectangle is checked at its inclusive corners and at the point just past each edge: x
    // 260 and 300, y 415 and 440 for OK, and x 330 and 420 for CANCEL. None of those outer points
    // lights a button.
    const Case cases[] = {
        {261, 416, true, false},  {299, 439, true, false},  {260, 420, false, false},
        {300, 420, false, false}, {280, 415, false, false}, {280, 440, false, false},
        {331, 416, false, true},  {419, 439, false, true},  {330, 420, false, false},
        {420, 420, false, false}, {100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        game.Hover(c.x, c.y);
        const DiscFrame f = Drawn(game.displays.back());
        EXPECT_EQ(f.okRamp, c.ok ? yellowTextRamp : whiteTextRamp);
        EXPECT_EQ(f.cancelRamp, c.cancel ? yellowTextRamp : whiteTextRamp);
        ASSERT_EQ(f.markers.size(), 1u);  // the screen's own pointer, no other
        // Mode 2 for the pointer while it is over either button, 0 anywhere else.
        EXPECT_EQ(f.markers[0].mode, c.ok || c.cancel ? 2 : 0);
    }
}

TEST(InsertDiscScreen, RetryLooksForTheDiscInTheFifthFrameAndComesBackAfterTen) {
    SceneHarness game(DiscOptions());
    // With noDiscMode 0 the retry really searches. Both CD paths point at the root of an empty
    // folder mapped as drive D, so nothing is found and nextScene stays discScene at the end.
    noDiscMode = 0;
    installType = 0;
    const std::string drive = game.Folder() + "/drive";
    fs::create_directories(drive);
    ASSERT_TRUE(PlatSetDriveFolder('D', drive.c_str()));
    std::strcpy(cd1Path, "D:\\");
    std::strcpy(cd2Path, "D:\\");
    // Two library streams are opened first so the test can see the retry release them.
    libraryStreams[100] = PlatOpenFile("RESDIR.DAT", "rb");
    libraryStreams[2] = PlatOpenFile("RESDIR.DAT", "rb");
    ASSERT_NE(libraryStreams[100], nullptr);
    AskForDisc(game, 0x002, 1, 117);
    const int32_t reads = discTagReads;
    game.ClickAt(okX, buttonY);
    EXPECT_EQ(libraryStreams[100], nullptr);  // released for the disc change
    EXPECT_EQ(libraryStreams[2], nullptr);    // install level 0: QUIL002.RES too
    // The click is frame one and leaves the countdown at 9. Frames 2..10 take it down to 0. Both
    // tag reads happen in frame 5, and the second picture and the OK text return only in frame 10.
    EXPECT_EQ(discRetryCountdown, 9);
    for (int frame = 2; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 3) {
            // The countdown still reads 7 after this frame, so the second click neither restarts
            // nor speeds the retry.
            game.ClickAt(okX, buttonY);  // nothing while the retry runs
        } else {
            game.RunFrames(1);
        }
        EXPECT_EQ(discRetryCountdown, 10 - frame);
        EXPECT_EQ(discTagReads, frame < 5 ? reads : reads + 2);
        const DiscFrame f = Drawn(game.displays.back());
        EXPECT_EQ(f.pictures.size(), frame < 10 ? 1u : 2u);
        EXPECT_EQ(f.okText, frame < 10 ? "" : "OK");
        EXPECT_EQ(currentScene, discScene);
    }
    EXPECT_EQ(nextScene, discScene);
}

TEST(InsertDiscScreen, ASimulatedDiscTurnsTheDigitOfTheFirstPath) {
    SceneHarness game(DiscOptions());
    noDiscMode = 0;
    // simCd is on and the tag file under disc/2 holds "2". The search turns the digit of cd1Path
    // from 1 to 2 and sets cd2Path to the same folder, although cd2Path pointed elsewhere before.
    installType = 1;
    simCd = 1;
    const std::string drive = game.Folder() + "/drive";
    fs::create_directories(drive + "/disc/2");
    EngineEnvWriteFile(drive + "/disc/2/QUILCD.TAG", "2");
    ASSERT_TRUE(PlatSetDriveFolder('D', drive.c_str()));
    std::strcpy(cd1Path, "D:\\disc\\1\\");
    std::strcpy(cd2Path, "D:\\other\\");
    AskForDisc(game, 0x102, 4, 5);
    // The click is the first frame and four more reach the fifth, where the search runs. Reason 4
    // then resumes into scene 301, as it does in the table of the next test.
    game.ClickAt(okX, buttonY);
    game.RunFrames(4);
    EXPECT_STREQ(cd1Path, "D:\\disc\\2\\");
    EXPECT_STREQ(cd2Path, "D:\\disc\\2\\");
    EXPECT_EQ(discPath, cd1Path);
    EXPECT_EQ(nextScene, 301);  // found
}

TEST(InsertDiscScreen, AFoundDiscResumesWhatWasWaiting) {
    SceneHarness game(DiscOptions());
    // No-disc mode: the disc is always found.
    struct Case {
        int32_t reason, from;
        int32_t current, next;
    };
    // Per reason, the scene four frames after the click and the scene queued next. Reason 1 goes
    // to the cutscene scene 5 with the pending cutscene, 2 returns to 117 and loads the pending
    // slot, 3 and 5 go back to where they came from, and 4 goes on to 301.
    const Case cases[] = {
        {1, 104, 104, 5}, {2, 117, 117, 117}, {3, 1, 8, 1}, {4, 5, 5, 301}, {5, 51, 8, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The pending words are set in every case so that only the reasons that use them show
        // their values. The targets are cleared so that a value left over from an earlier case
        // cannot pass.
        pendingDiscCutscene = 903;
        pendingDiscLoadSlot = 4;
        pendingDiscSnapshot = 2;
        loadSlot = memorySnapshot = saveLoadRequest = 0;
        cutsceneToPlay = 0;
        AskForDisc(game, c.reason == 5 ? 0x101 : 0x002, c.reason, c.from);
        game.ClickAt(okX, buttonY);
        // Three frames after the click the countdown is still running and nothing has changed yet;
        // the fourth frame acts.
        game.RunFrames(3);
        EXPECT_EQ(nextScene, discScene);
        game.RunFrames(1);
        EXPECT_EQ(currentScene, c.current);
        EXPECT_EQ(nextScene, c.next);
        if (c.reason == 1) {
            EXPECT_EQ(cutsceneToPlay, 903);
            game.RunFrames(1);
            EXPECT_EQ(currentScene, 5);
            EXPECT_EQ(cutsceneReturnScene, c.from);
        }
        if (c.reason == 2) {
            EXPECT_EQ(loadSlot, 4);
            EXPECT_EQ(memorySnapshot, 2);
            EXPECT_EQ(saveLoadRequest, saveLoadLoad);
            game.RunFrames(1);  // the main loop carries the load out
            ASSERT_FALSE(game.saveLoads.empty());
            EXPECT_EQ(game.saveLoads.back().request, saveLoadLoad);
            EXPECT_EQ(game.saveLoads.back().loadSlot, 4);
            EXPECT_EQ(game.saveLoads.back().memorySnapshot, 2);
        }
        // Reason 2 leaves a load request behind; clearing it keeps the next case from carrying it
        // out again.
        saveLoadRequest = 0;
        cutsceneToPlay = 0;
    }
}

TEST(InsertDiscScreen, CancelGoesBackOrQuitsDuringSetUp) {
    SceneHarness game(DiscOptions());
    struct Case {
        int32_t mask, from;
        int32_t current, next;
        int32_t loadKey, quit;
    };
    // From 3 and from 1 CANCEL returns there. From 7 it queues scene 1 and sets saveLoadKey to 12.
    // From 301 the current scene is already 301 and scene 1 is queued. With mask 0x103 it stays on
    // scene 8 and sets quitRequest.
    const Case cases[] = {
        {0x001, 3, 8, 3, 0, 0},     {0x001, 7, 8, 1, 12, 0}, {0x001, 1, 8, 1, 0, 0},
        {0x002, 301, 301, 1, 0, 0}, {0x103, 1, 8, 8, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", mask " << c.mask);
        saveLoadKey = 0;
        AskForDisc(game, c.mask, 3, c.from);
        game.ClickAt(cancelX, buttonY);
        EXPECT_EQ(currentScene, c.current);
        EXPECT_EQ(nextScene, c.next);
        EXPECT_EQ(saveLoadKey, c.loadKey);
        EXPECT_EQ(quitRequest, c.quit);
    }
}

TEST(InsertDiscScreen, AClickParkedWhileInputWasLockedCounts) {
    SceneHarness game(DiscOptions());
    AskForDisc(game, 0x002, 1, 117);
    // Although input is locked, the click still starts the retry, so the countdown reaches 9 as it
    // does after a normal click.
    inputLocked = 1;
    game.ClickAt(okX, buttonY);
    EXPECT_EQ(discRetryCountdown, 9);
    inputLocked = 0;
}

TEST(InsertDiscScreen, ThePointerPulsesOnFromTheTicksPulse) {
    SceneHarness game(DiscOptions());
    // Entering through EnterInsertDiscScreen copies the tick's pointer frame, zeroes the pointer
    // time and remembers the scene it was called from (117) as the one to return to.
    pointerMarkerFrame = 5;
    currentScene = 117;
    // Entering drops the music: nothing queued, no theme, a 300 ms fade.
    queuedMusic = MakeResourceNumber(0, rtSound, 10103);  // a theme's piece
    musicTheme = 3;
    musicFadeMs = 1000;
    EnterInsertDiscScreen(discScene);
    EXPECT_EQ(discPointerFrame, 5);
    EXPECT_EQ(discPointerTime, 0);
    EXPECT_EQ(discScreenReturnScene, 117);
    EXPECT_EQ(queuedMusic.load(), 0u);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(musicFadeMs.load(), 300);

    AskForDisc(game, 0x002, 1, 117);
    discPointerFrame = 8;
    // Equal to the deadline the frame stays at 8. One unit past it, the frame wraps to 1 and the
    // next deadline becomes the old one plus 0x199A, not the clock plus 0x199A.
    const int32_t next = GameTimeAdd(gameClock, 0x1000);
    discPointerTime = next;
    gameClock = next;
    InsertDiscScreen();
    EXPECT_EQ(discPointerFrame, 8);  // due once the clock has passed it
    gameClock = GameTimeAdd(next, 1);
    InsertDiscScreen();
    EXPECT_EQ(discPointerFrame, 1);
    EXPECT_EQ(discPointerTime, GameTimeAdd(next, 0x199A));

    for (int onButton = 0; onButton < 2; ++onButton) {
        SCOPED_TRACE(onButton);
        // Once over OK and once over an empty point; the marker is centred on the mouse in both
        // cases.
        const int x = onButton ? okX : 123, y = onButton ? buttonY : 234;
        game.Hover(x, y);
        const DiscFrame f = Drawn(game.displays.back());
        ASSERT_EQ(f.markers.size(), 1u);
        const DLREC& m = f.markers[0];
        EXPECT_EQ(m.Z, 10255);
        // Drawn round the raw mouse position (the renderer leaves the drawn box).
        EXPECT_EQ(rawMouseX, x);
        EXPECT_EQ((m.x1 + m.x2) / 2, x);
        EXPECT_EQ((m.y1 + m.y2) / 2, y);
        EXPECT_EQ(m.mode, onButton ? 2 : 0);
        const uint16_t* colours = onButton ? hotspotMarkerColours : pointerMarkerColours;
        // The colour table depends on whether the pointer is over a button, and it is indexed by
        // the current pointer frame.
        EXPECT_EQ(m.colour, colours[discPointerFrame]);
    }
}

// The screen's story words and its picture.
TEST(InsertDiscScreen, StoryWordsAndPicture) {
    // Each word's class and its new-game value. The sprite is a constant resource number.
    ExpectStoryWords({
        {"discScreenReturnScene", swSaved, 0},
        {"discRetryCountdown", swSaved, 0},
        {"discPointerFrame", swSaved, 0},
        {"discPointerTime", swTransient, 0},
        {"discScreenSprite", swConstant, StoryResourceNumber(8, 7, 1)},
    });
}

}  // namespace
