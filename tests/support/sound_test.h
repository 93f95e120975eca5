// A GoogleTest fixture for sound tests: a fresh headless platform rooted in a temporary folder,
// the virtual clock at 100000 ms, clean resource and sound state and the service hook installed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/resource_fixture.h"
#include "tests/support/sound_fixture.h"

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the fixture into the test folder and reads its directory.
    void Install(const ResourceFixture& fixture);
    std::string ErrorLog() const;

    ResourceFixtureFolder folder;
    char savedFolder[1024] = "";
};
