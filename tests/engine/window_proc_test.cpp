// The input handler and the window procedure: clicks, keys with and without
// the input lock, the character queue, activation and the system messages.
#include "engine/cutscene.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "tests/engine/shell_test_env.h"

namespace {

// Packs x into the low 16 bits and y into the high 16 bits of the message's third argument.
uint32_t At(int x, int y) {
    return static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16);
}

int tickSounds = 0;
// -1 marks that the theme hook was never called; SetUp resets it along with the tick count before
// installing both hooks.
int32_t themeKeyShift = -1;
void CountTick() {
    ++tickSounds;
}
void ThemeKey(int32_t shift) {
    themeKeyShift = shift;
}

class WindowProcTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tickSounds = 0;
        themeKeyShift = -1;
        shellHooks.playTickSound = CountTick;
        shellHooks.newMusicTheme = ThemeKey;
    }
    // Sends a press and its release, leaving no key held afterwards.
    void Key(uint32_t vk) {
        MainWindowProc(msgKeyDown, vk, 0);
        MainWindowProc(msgKeyUp, vk, 0);
    }
};

// The click is recorded at the press point, and a release without a matching press records no
// click for either button.
TEST_F(WindowProcTest, PressAndReleaseClickAtThePressPoint) {
    EXPECT_EQ(MainWindowProc(msgMouseMove, 0, At(100, 200)), inputMouseMoved);
    EXPECT_EQ(inputActivity, 0);  // a move alone is no activity
    MainWindowProc(msgLButtonDown, 1, At(100, 200));
    MainWindowProc(msgLButtonUp, 0, At(100, 200));
    EXPECT_EQ(rawLeftClick, 1);
    EXPECT_EQ(rawPressX, 100);
    EXPECT_EQ(rawPressY, 200);
    EXPECT_EQ(pressX, 100);
    EXPECT_EQ(cursorY, 200);
    EXPECT_EQ(inputActivity, 1);

    rawLeftClick = 0;
    MainWindowProc(msgLButtonUp, 0, 0);  // a release without a press
    EXPECT_EQ(rawLeftClick, 0);
    MainWindowProc(msgRButtonUp, 0, 0);
    EXPECT_EQ(rawRightClick, 0);
    MainWindowProc(msgRButtonDown, 2, 0);
    MainWindowProc(msgRButtonUp, 0, 0);
    EXPECT_EQ(rawRightClick, 1);
}

TEST_F(WindowProcTest, MouseCoordinatesAreUnsignedHalves) {
    MainWindowProc(msgMouseMove, 0, At(639, 479));
    EXPECT_EQ(rawMouseX, 639);
    EXPECT_EQ(rawMouseY, 479);
    // All bits set splits into two unsigned halves of 0xFFFF, not -1.
    MainWindowProc(msgMouseMove, 0, 0xFFFFFFFFu);
    EXPECT_EQ(rawMouseX, 0xFFFF);
    EXPECT_EQ(cursorY, 0xFFFF);
}

// While input is locked, Esc counts only with Shift held or while cutsceneState is nonzero. L
// still sets saveLoadKey, but Space does not request the inventory, and neither shiftWalkMode nor
// lastKey changes.
TEST_F(WindowProcTest, EscapeWhileInputIsLocked) {
    inputLocked = 1;
    Key(vkEscape);
    EXPECT_EQ(escapePressed, 0);
    MainWindowProc(msgKeyDown, vkShift, 0);
    MainWindowProc(msgKeyDown, vkEscape, 0);
    EXPECT_EQ(escapePressed, 1);  // Shift+Esc works
    EXPECT_EQ(shiftWalkMode, 0);  // the walk mode needs unlocked input
    EXPECT_EQ(lastKey, 0);        // locked keys leave lastKey alone
    MainWindowProc(msgKeyUp, vkShift, 0);
    escapePressed = 0;
    cutsceneState = 3;
    Key(vkEscape);
    EXPECT_EQ(escapePressed, 1);  // during a film Esc alone counts
    cutsceneState = 0;
    Key('L');
    EXPECT_EQ(saveLoadKey, 2);
    Key(vkSpace);
    EXPECT_EQ(inventoryRequest, 0);
}

TEST_F(WindowProcTest, HotKeys) {
    struct Case {
        uint32_t key;
        int32_t* word;
        int32_t want;
    } cases[] = {
        {vkSpace, &inventoryRequest, 1},
        {vkPageUp, &aviVolumeStep, 500},
        {vkPageDown, &aviVolumeStep, -500},
        {vkHome, &soundVolumeStep, 500},
        {vkEnd, &soundVolumeStep, -500},
        {vkInsert, &musicVolumeStep, 500},
        {vkAdd, &musicVolumeStep, 500},
        {vkDelete, &musicVolumeStep, -500},
        {vkSubtract, &musicVolumeStep, -500},
        {vkF1, &helpRequest, 1},
        {'S', &saveLoadKey, 1},
        {'L', &saveLoadKey, 2},
        {vkEscape, &escapePressed, 1},
        {vkTab, &showStatusAndIcon, 1},
    };
    // Each key sets its word on the press and records itself in lastKey; the release clears
    // lastKey back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        *c.word = 0;
        MainWindowProc(msgKeyDown, c.key, 0);
        EXPECT_EQ(*c.word, c.want);
        EXPECT_EQ(lastKey, static_cast<int32_t>(c.key));
        MainWindowProc(msgKeyUp, c.key, 0);
        EXPECT_EQ(lastKey, 0);
    }
    // Only one key in the whole table plays the tick sound.
    EXPECT_EQ(tickSounds, 1);
    // Tab clears a nonzero showStatusAndIcon, as it sets a zero one to 1.
    showStatusAndIcon = 5;
    Key(vkTab);
    EXPECT_EQ(showStatusAndIcon, 0);

    // Shift+N passes shift 1 to the theme hook and clears the queued music; releasing Shift clears
    // both shiftHeld and the walk mode.
    queuedMusic = 77;
    MainWindowProc(msgKeyDown, vkShift, 0);
    Key('N');
    EXPECT_EQ(themeKeyShift, 1);
    EXPECT_EQ(queuedMusic.load(), 0u);
    EXPECT_EQ(shiftWalkMode, 1);
    MainWindowProc(msgKeyUp, vkShift, 0);
    EXPECT_EQ(shiftHeld, 0);
    EXPECT_EQ(shiftWalkMode, 0);

    MainWindowProc(msgKeyDown, vkLeft, 0);
    EXPECT_EQ(leftArrowHeld, 1);
    MainWindowProc(msgKeyUp, vkLeft, 0);
    EXPECT_EQ(leftArrowHeld, 0);
}

// While a slot is being edited, each character goes to the queue in order and no hot-key word or
// the theme hook changes.
TEST_F(WindowProcTest, SlotEditingQueuesCharactersWithoutHotKeys) {
    slotEditActive = 1;
    for (uint32_t key :
         {uint32_t{'S'}, uint32_t{'L'}, uint32_t{'N'}, uint32_t{vkTab}, uint32_t{vkSpace}}) {
        MainWindowProc(msgKeyDown, key, 0);
        EXPECT_EQ(MainWindowProc(msgChar, key, 0), inputCharQueued);
    }
    EXPECT_EQ(saveLoadKey, 0);
    EXPECT_EQ(inventoryRequest, 0);
    EXPECT_EQ(showStatusAndIcon, 0);
    EXPECT_EQ(themeKeyShift, -1);
    EXPECT_EQ(charQueue[0], 'S');
    EXPECT_EQ(charQueue[4], vkSpace);
}

// The first 98 characters are queued, and each call returns 0. The 99th returns inputHandled and
// is dropped, so charQueue[98] stays 0. While input is locked, characters are handled without
// being queued.
TEST_F(WindowProcTest, The99thWaitingCharacterIsDropped) {
    for (int i = 0; i < 98; ++i) ASSERT_EQ(HandleInputMessage(msgChar, 'a' + i % 26, 0), 0);
    EXPECT_EQ(HandleInputMessage(msgChar, 'z', 0), inputHandled);
    EXPECT_EQ(charQueue[97], 'a' + 97 % 26);
    EXPECT_EQ(charQueue[98], 0);
    inputLocked = 1;
    charQueue[0] = 0;
    EXPECT_EQ(HandleInputMessage(msgChar, 'q', 0), inputHandled);  // ignored while locked
    EXPECT_EQ(charQueue[0], 0);
}

// Deactivation sets a clock resume value 1000 above the current clock, releases the display and
// back buffer, and suspends the sound thread. Reactivation rebuilds them, sets the background
// reload and the music volume, and clears the held Shift and Ctrl.
TEST_F(WindowProcTest, DeactivationHoldsTheClockAndFreesEverything) {
    OpenDevices();
    noThreads = 0;
    ASSERT_EQ(StartSoundThread(), 1);
    gameClock = 5000;
    shiftHeld = ctrlHeld = 1;
    EXPECT_EQ(MainWindowProc(msgActivateApp, 0, 0), 0);
    EXPECT_EQ(windowActive, 0);
    EXPECT_EQ(clockResumeValue, 6000);
    EXPECT_FALSE(PlatDisplayExists());
    EXPECT_EQ(backBuffer, nullptr);
    EXPECT_TRUE(PlatThreadSuspended(soundThreadHandle));

    reloadBackground = 0;
    EXPECT_EQ(MainWindowProc(msgActivateApp, 1, 0), 0);
    EXPECT_EQ(windowActive, 1);
    EXPECT_TRUE(PlatDisplayExists());
    EXPECT_NE(backBuffer, nullptr);
    EXPECT_EQ(reloadBackground, 1);
    EXPECT_EQ(appliedMusicVolume, 1);
    EXPECT_EQ(shiftHeld, 0);
    EXPECT_EQ(ctrlHeld, 0);
    EXPECT_FALSE(PlatThreadSuspended(soundThreadHandle));
    // The same state again changes nothing.
    EXPECT_EQ(MainWindowProc(msgActivateApp, 1, 0), 0);
    // One init comes from OpenDevices and one from the reactivation; repeating the same activation
    // state adds none.
    EXPECT_EQ(dxInitCount, 2);
}

// Without OpenDevices, activation changes neither windowActive nor the init count.
TEST_F(WindowProcTest, ActivationIsIgnoredBeforeTheDevicesExist) {
    MainWindowProc(msgActivateApp, 1, 0);
    EXPECT_EQ(windowActive, 0);
    EXPECT_EQ(dxInitCount, 0);
}

TEST_F(WindowProcTest, SystemMessages) {
    OpenDevices();
    EXPECT_EQ(MainWindowProc(msgSysKeyDown, vkTab, 0), 0);
    EXPECT_EQ(MainWindowProc(msgSetCursor, 0, 0), 1);
    // A power message with 0 is refused with kDenySuspend. With 4, the call returns 0, deactivates
    // the window and minimises it.
    EXPECT_EQ(MainWindowProc(msgPowerBroadcast, 0, 0), kDenySuspend);
    EXPECT_EQ(MainWindowProc(msgPowerBroadcast, 4, 0), 0);  // suspend: like going inactive
    EXPECT_EQ(windowActive, 0);
    EXPECT_FALSE(PlatIsForegroundWindow());  // minimised
    EXPECT_EQ(MainWindowProc(msgClose, 0, 0), 0);
    EXPECT_FALSE(PlatWindowExists());  // destroyed: the quit message follows
    PlatMessage m{};
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgQuit);
}

// While a demo is playing, real mouse input is ignored, and Esc ends playback without setting
// escapePressed.
TEST_F(WindowProcTest, DuringPlaybackRealInputIsShutOut) {
    demoState = demoPlaying;
    MainWindowProc(msgMouseMove, 0, At(10, 20));
    MainWindowProc(msgLButtonDown, 1, 0);
    EXPECT_EQ(rawMouseX, 0);
    EXPECT_EQ(rawLeftDown, 0);
    MainWindowProc(msgKeyDown, vkEscape, 0);
    EXPECT_EQ(demoState, demoNone);
    EXPECT_EQ(escapePressed, 0);
}

}  // namespace
