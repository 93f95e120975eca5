/*
 * Gives each sound test a clean start and undoes it afterwards. SetUp saves the current folder,
 * roots the platform in the fixture folder, clears resource and sound state, sets the virtual
 * clock to 100000 and both game clocks to 1000, then turns noErr on and installs the hooks.
 * TearDown resets the same state, leaves the virtual clock and returns to the saved folder.
 */
#include "tests/support/sound_test.h"

#include <fstream>
#include <sstream>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/sound_service.h"
#include "engine/switches.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"

void SoundTest::SetUp() {
    PlatGetCurrentFolder(savedFolder, sizeof savedFolder);
    PlatResetForTests(folder.path.c_str());
    ResetResourceState();
    ResetSoundState();
    PlatSetVirtualTicks(100000);
    gameClock = resourceClock = 1000;
    clockResumeValue = 0;
    closingAfterError = 0;
    noErr = 1;
    InstallSoundHooks();
}

void SoundTest::TearDown() {
    ResetSoundState();
    ResetResourceState();
    PlatUseVirtualClock(false);
    PlatChangeFolder(savedFolder);
    closingAfterError = 0;
    noErr = 0;
}

void SoundTest::Install(const ResourceFixture& fixture) {
    // A failed ASSERT here returns only from Install, so the calling test keeps running.
    ASSERT_EQ(fixture.Install(folder.path), 1);
}

std::string SoundTest::ErrorLog() const {
    // When no log was written the stream never opens, so the result is an empty string.
    std::ifstream in(folder.path + "/ERROR.LOG");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
