// InitDirectX and ShutdownDirectX over the headless platform: results, boxes, 5-5-5 and cycles.
#include "engine/devices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/draw_state.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

// The box text shown when another process holds the sound device. The answer scripted for this box
// decides what InitDirectX returns.
const char* const takenText =
    "Device allocated by other process.\n\nDo you want to hear sound from other process?\n"
    "(which may slow game down)";
const char* const dxText =
    "DirectX Init Failed (80004005)\nThis application needs DirectX to be\nproperly installed "
    "in order to run!\n\nThere is DirectX setup on Quil-CD #1\nTo run it: Choose StartRun "
    "and\nbrowse to this Quil-CD #1 in root folder\nand start DX7AENG.EXE (DirectX 7.0a "
    "english).\n(then try to run this setup again)";

// NothingLeft is true only when the display, the sound device, both surfaces and both sound
// buffers are all gone. The tests check it after a failed InitDirectX and after ShutdownDirectX.
class Devices : public SoundTest {
protected:
    static bool NothingLeft() {
        return !PlatDisplayExists() && !PlatSoundDeviceExists() && !backBuffer && !primarySurface &&
               !musicBuffer && !primarySoundBuffer;
    }
};

// With noSound set, InitDirectX still returns 1 and builds the 640x480 back buffer and both
// stretch surfaces. It creates no sound device and shows no box.
TEST_F(Devices, NoSoundIsReadyWithoutASoundDevice) {
    noSound = 1;
    EXPECT_EQ(InitDirectX(), 1);
    EXPECT_EQ(soundAvailable, 0);
    EXPECT_FALSE(PlatSoundDeviceExists());
    EXPECT_EQ(musicBuffer, nullptr);
    EXPECT_TRUE(PlatDisplayExists());
    ASSERT_NE(backBuffer, nullptr);
    EXPECT_EQ(backBuffer->width, 640);
    EXPECT_EQ(backBuffer->height, 480);
    ASSERT_NE(smallStretchSurface, nullptr);
    EXPECT_EQ(smallStretchSurface->width, 95);
    EXPECT_EQ(smallStretchSurface->height, 168);
    ASSERT_NE(largeStretchSurface, nullptr);
    EXPECT_EQ(largeStretchSurface->width, 200);
    EXPECT_EQ(PlatMessageBoxCount(), 0);
}

TEST_F(Devices, RedMaskPicksTheFiveFiveFiveFlags) {
    // Each pass shuts down before the next, so the following InitDirectX reads the pixel format
    // again. pixelFormat555 and convert555 both follow that format.
    for (bool is555 : {true, false}) {
        PlatSetPixelFormat555(is555);
        ASSERT_EQ(InitDirectX(), 1);
        EXPECT_EQ(pixelFormat555, is555 ? 1 : 0);
        EXPECT_EQ(convert555, is555 ? 1 : 0);
        ShutdownDirectX();
    }
}

TEST_F(Devices, TakenDeviceAsksOnlyOnTheFirstCall) {
    struct Case {
        const char* answer;
        int32_t result;
    } cases[] = {{"cancel", 0}, {"yes", 2}, {"no", 1}};
    for (const Case& c : cases) {
        ResetSoundState();
        PlatScriptMessageBoxes(c.answer);
        int boxes = PlatMessageBoxCount();
        // The device is still taken when the second InitDirectX below runs. That call returns 1
        // and leaves the box count unchanged, so the question is asked only once.
        PlatInjectSoundFailure(soCreateDevice, prAllocated, 2);
        EXPECT_EQ(InitDirectX(), c.result) << c.answer;
        EXPECT_EQ(PlatMessageBoxCount(), boxes + 1);
        EXPECT_STREQ(PlatLastMessageBoxCaption(), "Sound initialization error");
        EXPECT_STREQ(PlatLastMessageBoxText(), takenText);
        EXPECT_EQ(soundAvailable, 0);
        // After a cancel nothing is open, so there is nothing to shut down and re-activate.
        if (c.result == 0) {
            EXPECT_TRUE(NothingLeft());
            continue;
        }
        EXPECT_TRUE(PlatDisplayExists());
        // Re-activation with the device still taken: silently without sound.
        ShutdownDirectX();
        EXPECT_EQ(InitDirectX(), 1);
        EXPECT_EQ(PlatMessageBoxCount(), boxes + 1);
    }
}

// A missing driver still lets InitDirectX return 1 without sound. The notice box appears only on
// the first call; after a shut-down and re-init the count stays at 1.
TEST_F(Devices, NoDriverNoticeOnlyOnce) {
    PlatInjectSoundFailure(soCreateDevice, prNoDriver, 2);
    EXPECT_EQ(InitDirectX(), 1);
    EXPECT_EQ(PlatMessageBoxCount(), 1);
    EXPECT_STREQ(PlatLastMessageBoxCaption(), "Sound initialization error");
    EXPECT_STREQ(PlatLastMessageBoxText(),
                 "No sound driver found!\n\nPlease notice that this\nreduces game playability!\n");
    ShutdownDirectX();
    EXPECT_EQ(InitDirectX(), 1);
    EXPECT_EQ(PlatMessageBoxCount(), 1);
    EXPECT_EQ(soundAvailable, 0);
}

// Each case makes one sound step fail. InitDirectX returns 0, shows the given caption and text,
// and NothingLeft confirms the display is released as well.
TEST_F(Devices, FatalSoundFailuresReleaseEverything) {
    struct Case {
        int op;
        PlatResult result;
        const char* caption;
        std::string text;
    } cases[] = {
        {soCreateDevice, prGeneric, "ERROR", dxText},
        {soSetExclusive, prAllocated, "Sound initialization error",
         "Exclusive sound mode denied!\nDevice allocated by other process.\nRemove all other "
         "programs from memory!"},
        {soSetExclusive, prGeneric, "ERROR", dxText},
        {soCreatePrimary, prGeneric, "Sound initialization error",
         "Create Primary Sound Buffer Failed (80004005)\n"},
        {soCreateBuffer, prOutOfMemory, "ERROR", "Create Music Sound Buffer Failed (8007000e)\n"},
        {soLock, prBufferLost, "ERROR", "Lock Music Sound Buffer Failed (88780096)\n"},
        {soCount, prOk, "ERROR", "Lock Music Sound Buffer Size Error (1000)\n"},
    };
    for (const Case& c : cases) {
        ResetSoundState();
        // The soCount case does not fail the lock. Instead the lock succeeds with only 1000 bytes,
        // and that is reported as a size error.
        if (c.op == soCount) {
            PlatInjectShortSoundLock(1000);
        } else {
            PlatInjectSoundFailure(c.op, c.result, 1);
        }
        EXPECT_EQ(InitDirectX(), 0) << c.text;
        EXPECT_STREQ(PlatLastMessageBoxCaption(), c.caption);
        EXPECT_EQ(PlatLastMessageBoxText(), c.text);
        EXPECT_TRUE(NothingLeft()) << c.text;
    }
}

// A failed primary-format or play step only shows a box captioned DirectSound. Init still returns
// 1, sound stays available and the music buffer is kept.
TEST_F(Devices, PrimaryFormatAndPlayFailuresAreOnlyReported) {
    struct Case {
        int op;
        const char* text;
    } cases[] = {
        {soSetFormat, "SetFormat to 22050 Hz, 16-bit Stereo failed! (80004005)"},
        {soPlay, "Play primary buffer failed (80004005)"},
    };
    for (const Case& c : cases) {
        ResetSoundState();
        PlatInjectSoundFailure(c.op, prGeneric, 1);
        EXPECT_EQ(InitDirectX(), 1);
        EXPECT_STREQ(PlatLastMessageBoxCaption(), "DirectSound");
        EXPECT_STREQ(PlatLastMessageBoxText(), c.text);
        EXPECT_EQ(soundAvailable, 1);
        EXPECT_NE(musicBuffer, nullptr);
    }
}

// Three init and shut-down cycles. Each InitDirectX must leave the channel count at 0, channel 0
// empty, the write position at 0 and the music buffer all zeros. The test then fills the buffer
// and plays an effect, so leftovers would show up in the next cycle.
TEST_F(Devices, AnyNumberOfCyclesLeaveASilentMusicBuffer) {
    ResourceFixture fixture;
    ResourceNumber sound = MakeResourceNumber(0, rtSound, 1);
    fixture.Add(sound, MakeSoundResource(4410));
    Install(fixture);
    for (int cycle = 0; cycle < 3; cycle++) {
        ASSERT_EQ(InitDirectX(), 1);
        EXPECT_EQ(soundAvailable, 1);
        EXPECT_EQ(soundChannelsInUse, 0);
        EXPECT_EQ(soundChannels[0].sound, 0u);
        EXPECT_EQ(musicWritePos, 0u);
        void *p1, *p2;
        uint32_t n1, n2;
        // The whole buffer must come back in the first part, so the silence check covers every
        // byte.
        ASSERT_EQ(PlatLockSoundBuffer(musicBuffer, 0, musicBufferBytes, &p1, &n1, &p2, &n2), prOk);
        ASSERT_EQ(n1, musicBufferBytes);
        bool silent = true;
        for (uint32_t i = 0; i < n1; i++) silent = silent && static_cast<uint8_t*>(p1)[i] == 0;
        EXPECT_TRUE(silent);
        std::memset(p1, 0x55, n1);  // a later cycle must start silent again
        PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
        PlaySoundEffect(sound, 0, -1, 0, 0);
        EXPECT_NE(soundChannels[0].buffer, nullptr);
        ShutdownDirectX();
        EXPECT_TRUE(NothingLeft());
        EXPECT_EQ(soundChannels[0].buffer, nullptr);
        EXPECT_EQ(soundChannels[0].sound, 0u);
        EXPECT_EQ(soundChannelsInUse, 1);  // only InitDirectX clears the count
        EXPECT_EQ(soundAvailable, 1);      // kept across the shut-down
        ShutdownDirectX();                 // a second time does nothing
    }
    // dxInitCount counts all three successful inits, and no box was shown in any cycle.
    EXPECT_EQ(dxInitCount, 3);
    EXPECT_EQ(PlatMessageBoxCount(), 0);
}

}  // namespace
