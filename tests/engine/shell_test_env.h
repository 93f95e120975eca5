// Shared set-up of the shell tests: a fresh headless platform, clean shell
// words and default hooks, no sound device.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/demo.h"
#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/main_loop.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_thread.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "platform/instance.h"
#include "platform/window.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"

class ShellTest : public ::testing::Test {
protected:
    std::string root;

    void SetUp() override {
        root = EngineEnvSetUp();
        ResetResourceState();
        ResetShellState();
        ResetShellHooks();
        noSound = 1;
        dxInitCount = 0;
    }
    void TearDown() override {
        StopSoundThread();
        ShutdownDirectX();
        PlatReleaseSingleInstance();
        ResetShellState();
        ResetShellHooks();
        ResetResourceState();
        EngineEnvTearDown();
    }
    // The window and the devices, as after a successful start-up.
    void OpenDevices() {
        ASSERT_TRUE(PlatCreateWindow(kWindowClassName, "The Quil", MainWindowProc));
        ASSERT_EQ(InitDirectX(), 1);
        windowActive = 1;
    }
    std::string ErrorLog() const { return EngineEnvReadFile(root + "/ERROR.LOG"); }
};
