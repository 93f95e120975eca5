// Common set-up of the resource tests: a fresh data folder as the current folder, the
// virtual clock, no memory budget, a clean resource manager and an empty error state.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "tests/support/resource_fixture.h"

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatGetCurrentFolder(savedFolder, sizeof savedFolder);
        ResetResourceState();
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
        PlatUseVirtualClock(true);
        PlatSetVirtualTicks(100000);
        clockResumeValue = 0;
        sessionStartTick = 0;
        UpdateGameClock();
        closingAfterError = 0;
    }
    void TearDown() override {
        ResetResourceState();
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
        PlatUseVirtualClock(false);
        PlatChangeFolder(savedFolder);
        closingAfterError = 0;
    }

    // Writes the fixture into the test's folder and reads its directory.
    void Install(const ResourceFixture& fixture) { ASSERT_EQ(fixture.Install(folder.path), 1); }

    std::string ErrorLog() const {
        std::ifstream in(folder.path + "/ERROR.LOG");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int IndexOf(ResourceNumber number) const {
        for (int i = 0; i < resourceCount; i++) {
            if (resourceDirectory[i].number == number) return i;
        }
        return -1;
    }

    ResourceFixtureFolder folder;
    char savedFolder[PLAT_MAX_PATH] = "";
};

inline std::vector<uint8_t> BlockBytes(const uint8_t* block, size_t size) {
    return block == nullptr ? std::vector<uint8_t>{} : std::vector<uint8_t>(block, block + size);
}
