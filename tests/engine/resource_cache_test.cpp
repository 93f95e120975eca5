#include <cstring>

#include "engine/game_clock.h"
#include "engine/memory.h"
#include "tests/engine/resource_test_env.h"

namespace {

using ResourceCacheTest = ResourceTest;

constexpr int32_t kSecond = 65536;

ResourceNumber Sprite(int index) {
    return MakeResourceNumber(2, rtSprite, index);
}

TEST_F(ResourceCacheTest, SecondFetchOnlyMovesTheLastUseTime) {
    ResourceFixture fixture;
    fixture.Add(Sprite(1), FixtureBytes(100, 1), 1);
    Install(fixture);
    int i = IndexOf(Sprite(1));

    uint8_t* first = GetResource(Sprite(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(resourceLoadedFromDisk, 1);
    EXPECT_EQ(loadedResourceCount, 1);
    EXPECT_EQ(resourceLastUse[i], resourceClock - 1);  // stamped before the clock hold

    PlatStepVirtualTicks(2000);
    EXPECT_EQ(GetResource(Sprite(1)), first);
    EXPECT_EQ(resourceLoadedFromDisk, 0);
    EXPECT_EQ(loadedResourceCount, 1);
    EXPECT_EQ(resourceLastUse[i], resourceClock);
    EXPECT_EQ(resourceLastUse[i], gameClock);
}

// Outside demo time a load from disk holds the clock one unit past its value (its base moves
// to a whole millisecond); in demo time the clock keeps to its 33 ms steps, loaded or not.
TEST_F(ResourceCacheTest, InDemoTimeALoadFromDiskLeavesTheClockOnItsSteps) {
    ResourceFixture fixture;
    fixture.Add(Sprite(1), FixtureBytes(100, 1), 1);
    Install(fixture);
    SetDemoClock(true);
    RestartGameClock(4096);  // 62.5 ms: the base 63 steps' milliseconds back
    UpdateGameClock();
    EXPECT_EQ(gameClock, 4096);
    StepDemoClock(33);
    ASSERT_NE(GetResource(Sprite(1)), nullptr);
    EXPECT_EQ(resourceLoadedFromDisk, 1);
    EXPECT_EQ(gameClock, 6291);  // 96 ms
    StepDemoClock(33);
    UpdateGameClock();
    EXPECT_EQ(gameClock, 8454);  // 129 ms, as without the load (a hold: 8519)
    ResetDemoClock();
}

TEST_F(ResourceCacheTest, QuietFlagSilencesOnlyAMissingNumberAndOnlyOnce) {
    ResourceFixture fixture;
    fixture.Add(Sprite(1), {1, 2, 3});
    fixture.resources.back().file = "GONE.RES";  // unloadable: the file is removed below
    Install(fixture);
    std::remove((folder.path + "/GONE.RES").c_str());
    PlatForgetFileIndex();

    struct Case {
        ResourceNumber number;
        int quiet;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {MakeResourceNumber(1, 7, 5), 0, "Error in GetResource(1.7.5) Resource not defined!\n"},
        {MakeResourceNumber(1, 7, 5), 1, nullptr},
        {Sprite(1), 0, "Error in GetResource(2.7.1) GONE.RES 3 bytes\n"},
        {Sprite(1), 1, "Error in GetResource(2.7.1) GONE.RES 3 bytes\n"},
    };
    for (const Case& c : cases) {
        std::remove((folder.path + "/ERROR.LOG").c_str());
        resourceQuiet = c.quiet;
        EXPECT_EQ(GetResource(c.number), nullptr);
        EXPECT_EQ(resourceQuiet, 0);
        std::string log = ErrorLog();
        if (c.logged == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}

// Loads sprites 1..n, each `size` bytes, and gives them the last-use times asked for.
class ResourcePurgeTest : public ResourceTest {
protected:
    void LoadWithAges(const std::vector<int32_t>& lastUse, size_t size, size_t newSize) {
        ResourceFixture fixture;
        for (size_t k = 0; k < lastUse.size(); k++) {
            fixture.Add(Sprite(static_cast<int>(k + 1)), FixtureBytes(size, k), 1);
        }
        fixture.Add(Sprite(99), FixtureBytes(newSize, 99), 1);
        Install(fixture);
        for (size_t k = 0; k < lastUse.size(); k++) {
            ASSERT_NE(GetResource(Sprite(static_cast<int>(k + 1))), nullptr);
            resourceLastUse[IndexOf(Sprite(static_cast<int>(k + 1)))] = lastUse[k];
        }
    }
    bool Loaded(int k) const { return resourceBlocks[IndexOf(Sprite(k))] != nullptr; }
};

int purgeFreePasses;
void CountPasses() {
    purgeFreePasses++;
}

TEST_F(ResourcePurgeTest, RoundsHalveTheWindowUntilTheQuotaIsFreed) {
    const int32_t reference = 2000 * kSecond;
    // 600, 300 and 10 s before the reference, two after it: 5 blocks, quota 1.
    LoadWithAges({reference - 600 * kSecond, reference - 300 * kSecond, reference - 10 * kSecond,
                  reference + 5 * kSecond, reference + 6 * kSecond},
                 1000, 1500);
    purgeReferenceTime = reference;
    // Room for the new block only once one old block has gone.
    PlatSetMemoryBudget(PlatMemoryInUse() + 1000);
    purgeFreePasses = 0;
    resourceHooks.runSoundService = CountPasses;

    EXPECT_NE(GetResource(Sprite(99)), nullptr);
    EXPECT_FALSE(Loaded(1));  // freed by the second round (cutoff 512 s before)
    EXPECT_TRUE(Loaded(2));
    EXPECT_TRUE(Loaded(3));
    EXPECT_TRUE(Loaded(4));
    EXPECT_TRUE(Loaded(5));
    EXPECT_EQ(loadedResourceCount, 5);
    EXPECT_EQ(purgeFreePasses, 2);  // the fetch, and one after the block freed
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ResourcePurgeTest, BudgetTooSmallAfterPurgingIsReported) {
    const int32_t reference = 2000 * kSecond;
    LoadWithAges({reference - 600 * kSecond, reference - 300 * kSecond, reference - 10 * kSecond,
                  reference + 5 * kSecond},
                 1000, 5000);
    purgeReferenceTime = reference;
    PlatSetMemoryBudget(PlatMemoryInUse() + 1000);

    EXPECT_EQ(GetResource(Sprite(99)), nullptr);
    EXPECT_EQ(resourceError, resErrNoMemory);
    EXPECT_NE(ErrorLog().find("Error in GetResource(2.7.99)  5000 bytes"), std::string::npos)
        << ErrorLog();
    // Everything last used before the reference went; the block used after it stayed.
    EXPECT_FALSE(Loaded(1));
    EXPECT_FALSE(Loaded(2));
    EXPECT_FALSE(Loaded(3));
    EXPECT_TRUE(Loaded(4));
    EXPECT_EQ(loadedResourceCount, 1);
}

TEST_F(ResourcePurgeTest, WithoutAReferenceAgesCountFromTheResourceClock) {
    PlatSetVirtualTicks(3000 * 1000);  // 3000 s
    UpdateGameClock();
    LoadWithAges({resourceClock - 900 * kSecond, resourceClock - 2000 * kSecond}, 1000, 1000);
    purgeReferenceTime = 0;
    PlatSetMemoryBudget(PlatMemoryInUse());  // exactly one block must go

    EXPECT_NE(GetResource(Sprite(99)), nullptr);
    EXPECT_TRUE(Loaded(1));   // 900 s: inside the first window of 1024 s
    EXPECT_FALSE(Loaded(2));  // 2000 s: older than it
}

// Which blocks one failed load frees: the first window, its start early in a run, and rounds
// that go on until the quota is met even when less would have done.
TEST_F(ResourcePurgeTest, WindowStartAndQuotaDecideWhatGoes) {
    struct Case {
        const char* what;
        int32_t referenceSeconds;
        std::vector<int32_t> ages;  // seconds before the reference (negative: after it)
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {"first cutoff 1024 s before",
         2000,
         {1100, 600, 10, -5, -6},
         {false, true, true, true, true}},
        {"reference below 1024 s: window 512 s",
         700,
         {600, 300, 10, -5, -6},
         {false, true, true, true, true}},
        {"quota 2 needs a third round",
         2000,
         {600, 300, 10, -1, -2, -3, -4, -5, -6, -7},
         {false, false, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
        const int32_t reference = c.referenceSeconds * kSecond;
        std::vector<int32_t> lastUse;
        for (int32_t age : c.ages) lastUse.push_back(reference - age * kSecond);
        LoadWithAges(lastUse, 1000, 1500);
        purgeReferenceTime = reference;
        PlatSetMemoryBudget(PlatMemoryInUse() + 1000);  // one old block must go

        EXPECT_NE(GetResource(Sprite(99)), nullptr);
        for (size_t k = 0; k < c.kept.size(); k++) {
            EXPECT_EQ(Loaded(static_cast<int>(k + 1)), c.kept[k]) << "block " << k + 1;
        }
        EXPECT_EQ(ErrorLog(), "");
    }
}

TEST_F(ResourceCacheTest, FreeAllResourcesEmptiesTheCacheAndTheLowLibraries) {
    ResourceFixture fixture;
    fixture.Add(Sprite(1), FixtureBytes(10, 1), 1);
    fixture.Add(Sprite(2), FixtureBytes(10, 2), 99);
    fixture.Add(Sprite(3), FixtureBytes(10, 3), 100);
    fixture.Add(Sprite(4), FixtureBytes(10, 4), 255);
    Install(fixture);
    size_t emptyUse = PlatMemoryInUse();
    for (int k = 1; k <= 4; k++) ASSERT_NE(GetResource(Sprite(k)), nullptr);
    int32_t stamp = resourceLastUse[IndexOf(Sprite(4))];
    purgeReferenceTime = 77;

    FreeAllResources();
    EXPECT_EQ(loadedResourceCount, 0);
    EXPECT_EQ(purgeReferenceTime, 0);
    EXPECT_EQ(PlatMemoryInUse(), emptyUse);
    EXPECT_EQ(libraryStreams[1], nullptr);
    EXPECT_EQ(libraryStreams[99], nullptr);
    EXPECT_NE(libraryStreams[100], nullptr);
    EXPECT_NE(libraryStreams[255], nullptr);
    EXPECT_EQ(resourceLastUse[IndexOf(Sprite(4))], stamp);

    for (int k = 1; k <= 4; k++) {
        EXPECT_EQ(BlockBytes(GetResource(Sprite(k)), 10), FixtureBytes(10, k));
        EXPECT_EQ(resourceLoadedFromDisk, 1);
    }
}

TEST_F(ResourceCacheTest, LocalizedVariantsAndTheMissList) {
    ResourceFixture fixture;
    const ResourceNumber font = MakeResourceNumber(0, rtLocalized, 3);
    fixture.Add(font, {1}, 1);
    fixture.Add(font + 1000, {2}, 1);  // the variant of language 1
    for (int k = 0; k < 25; k++) fixture.Add(MakeResourceNumber(0, rtLocalized, 100 + k), {3}, 1);
    fixture.Add(MakeResourceNumber(0, rtSprite, 3), {4}, 1);
    Install(fixture);
    languageNumber = 1;

    EXPECT_EQ(*GetResource(font), 2);
    EXPECT_EQ(*GetResource(MakeResourceNumber(0, rtSprite, 3)), 4);  // other types: as asked
    EXPECT_EQ(localizedMissCount, 0);
    for (int k = 0; k < 25; k++) {
        EXPECT_EQ(*GetResource(MakeResourceNumber(0, rtLocalized, 100 + k)), 3);
        EXPECT_EQ(*GetResource(MakeResourceNumber(0, rtLocalized, 100 + k)), 3);
    }
    EXPECT_EQ(localizedMissCount, 20);
    EXPECT_EQ(localizedMissList[0], MakeResourceNumber(0, rtLocalized, 100));
    EXPECT_EQ(localizedMissList[19], MakeResourceNumber(0, rtLocalized, 119));
    EXPECT_EQ(ErrorLog(), "");  // a missing variant is never reported
}

}  // namespace
