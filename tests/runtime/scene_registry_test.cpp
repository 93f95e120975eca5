/*
 * Tests the scene registry, which maps a scene number to an enter case, a script and an optional
 * leave case. It covers entering and leaving through the registry, and checking a registry against
 * the fixed table of scenes and the list of leave scenes. It also covers the checkpoint,
 * arrival-click and exit-settings calls. RuntimeTest points sceneRegistry at each test's own empty
 * registry, so a test registers only the cases it needs. The cases write to a shared call log that
 * SetUp clears.
 */
#include "runtime/scene_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/switches.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

// Records the name of each enter case and script that runs, in order.
std::vector<std::string> calls;
// Holds the current scene seen by an enter case; it stays -1 until one runs.
int32_t sceneSeenByCase;

int32_t ScriptA() {
    calls.push_back("A");
    return 0;
}
int32_t ScriptB() {
    calls.push_back("B");
    return 0;
}
void EnterRecording(int32_t scene) {
    calls.push_back("enter " + std::to_string(scene));
    sceneSeenByCase = currentScene;
    sceneScript = ScriptB;  // a case's own write never sticks: the registered script wins
}
// A leave case that returns 1, which LeaveScene passes back to its caller.
int32_t LeaveRefusing(int32_t) {
    return 1;
}

class SceneRegistryTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        calls.clear();
        sceneSeenByCase = -1;
    }
};

TEST_F(SceneRegistryTest, EnterRunsTheCaseThenInstallsTheRegisteredScript) {
    ASSERT_TRUE(RegisterScene(registry, 102, EnterRecording, ScriptA));
    currentScene = 103;
    nextScene = 102;
    sceneScript = ScriptB;
    // EnterScene returns 0 and runs the case before currentScene changes. It then installs ScriptA
    // over both the earlier ScriptB and the case's own write.
    EXPECT_EQ(EnterScene(102), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"enter 102"});
    EXPECT_EQ(sceneSeenByCase, 103);  // still the scene being left
    EXPECT_EQ(sceneScript, &ScriptA);
}

TEST_F(SceneRegistryTest, NumbersWithoutACaseInstallNothing) {
    RegisterScene(registry, 102, nullptr, ScriptA);
    // Numbers never registered, and numbers out of range (0, negative, past the limit), are
    // ignored by both EnterScene and LeaveScene, which return 0.
    for (int32_t scene : {280, 409, 0, -5, 5000}) {
        sceneScript = nullptr;
        EXPECT_EQ(EnterScene(scene), 0) << scene;
        EXPECT_EQ(sceneScript, nullptr) << scene;
        EXPECT_EQ(LeaveScene(scene), 0) << scene;
    }
    EXPECT_EQ(EnterScene(102), 0);  // no enter case: only the script
    EXPECT_EQ(sceneScript, &ScriptA);
}

TEST_F(SceneRegistryTest, LeaveCasesAndRegistration) {
    RegisterScene(registry, 404, nullptr, ScriptA, LeaveRefusing);
    EXPECT_EQ(LeaveScene(404), 1);
    // Both 0 and sceneNumberLimit are refused, so neither can hold a case.
    EXPECT_FALSE(RegisterScene(registry, 0, nullptr, ScriptA));
    EXPECT_FALSE(RegisterScene(registry, sceneNumberLimit, nullptr, ScriptA));
    EXPECT_EQ(FindSceneCase(registry, 0), nullptr);
    // Clearing the registry drops every case, including 404's.
    ClearSceneRegistry(registry);
    EXPECT_EQ(FindSceneCase(registry, 404), nullptr);
}

[[maybe_unused]] void EnterRequestingAnother(int32_t) {  // used in debug builds only
    nextScene = 5;
}

TEST_F(SceneRegistryTest, ACaseThatRequestsAnotherSceneIsReportedInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the contract check is built into debug builds";
#else
    // With noErr set, the check's message lands in ERROR.LOG, which ErrorLog reads back.
    noErr = 1;
    RegisterScene(registry, 101, EnterRequestingAnother, ScriptA);
    nextScene = 101;
    EnterScene(101);
    EXPECT_NE(ErrorLog().find("EnterScene 101: the case changed nextScene to 5"),
              std::string::npos);
#endif
}

// Every scene of the table with a case; leave cases for the listed ones.
void RegisterWholeTable(SceneRegistry& r) {
    // Every row gets ScriptA and no enter case; only the scenes in leaveScenes get a leave case.
    for (const SceneTableRow& row : sceneTable) RegisterScene(r, row.scene, nullptr, ScriptA);
    for (int16_t scene : leaveScenes) r.cases[scene].leave = LeaveRefusing;
}

TEST_F(SceneRegistryTest, TheTableOfScenes) {
    int groups[4] = {}, walk = 0;
    for (const SceneTableRow& row : sceneTable) {
        // Rows fall into four bands: below 100, 100 to 299, 300 to 399, and 400 and up. walkArea
        // adds 0 or 1, so 71 of the 166 rows set a walk area.
        groups[row.scene < 100 ? 0 : row.scene < 300 ? 1 : row.scene < 400 ? 2 : 3]++;
        walk += row.walkArea;
    }
    EXPECT_EQ(groups[0], 8);
    EXPECT_EQ(groups[1], 88);
    EXPECT_EQ(groups[2], 30);
    EXPECT_EQ(groups[3], 40);
    EXPECT_EQ(walk, 71);

    char report[256];
    RegisterWholeTable(registry);
    // The whole table, registered this way, gives no mismatch and an empty report.
    EXPECT_EQ(CheckSceneRegistry(registry, report, sizeof report), 0);
    EXPECT_STREQ(report, "");
}

// The table of cases row by row: each range of scenes and whether its case sets a walk area.
TEST_F(SceneRegistryTest, EveryRowOfTheTableOfScenes) {
    struct Range {
        int16_t first, last;
        bool walkArea;
    };
    const Range ranges[] = {
        {1, 1, false},     {3, 8, false},     {51, 51, false},   {101, 117, true},
        {118, 118, false}, {151, 151, true},  {153, 153, false}, {154, 155, true},
        {156, 156, false}, {201, 215, false}, {220, 234, false}, {240, 246, false},
        {250, 272, false}, {277, 279, false}, {281, 282, false}, {301, 302, true},
        {309, 310, false}, {311, 328, true},  {329, 329, false}, {350, 350, true},
        {351, 354, false}, {371, 372, false}, {401, 408, true},  {410, 411, true},
        {501, 511, true},  {513, 514, true},  {519, 519, true},  {512, 512, false},
        {515, 516, false}, {801, 806, true},  {821, 826, false}, {830, 830, false},
    };
    std::map<int32_t, bool> expected;
    for (const Range& r : ranges)
        for (int32_t scene = r.first; scene <= r.last; scene++) expected[scene] = r.walkArea;
    std::map<int32_t, bool> table;
    for (const SceneTableRow& row : sceneTable) {
        // emplace fails on a scene number already present, so a row listed twice is reported.
        EXPECT_TRUE(table.emplace(row.scene, row.walkArea).second) << "twice: " << row.scene;
    }
    EXPECT_EQ(table, expected);
}

TEST_F(SceneRegistryTest, TheCheckReportsMissingAndExtraNumbers) {
    struct Case {
        const char* what;
        void (*change)(SceneRegistry&);
        int32_t count;
        const char* report;
    } cases[] = {
        {"without 282", [](SceneRegistry& r) { r.cases[282] = {}; }, 1, "missing 282"},
        {"with 280, 517 and 831",
         [](SceneRegistry& r) {
             RegisterScene(r, 280, nullptr, ScriptA);
             RegisterScene(r, 517, nullptr, ScriptA);
             RegisterScene(r, 831, nullptr, ScriptA);
         },
         3, "extra 280 517 831"},
        {"without 109's leave case", [](SceneRegistry& r) { r.cases[109].leave = nullptr; }, 1,
         "leave missing 109"},
        {"a leave case for 101", [](SceneRegistry& r) { r.cases[101].leave = LeaveRefusing; }, 1,
         "leave extra 101"},
        {"without 1, with 2",
         [](SceneRegistry& r) {
             r.cases[1] = {};
             RegisterScene(r, 2, nullptr, ScriptA);
         },
         2, "missing 1; extra 2"},
    };
    // Each case starts from the whole table, so the count and report come only from its change.
    // Missing numbers are reported before extra ones, separated by "; ", and leave cases are
    // reported under their own words.
    for (const Case& c : cases) {
        SceneRegistry r{};
        RegisterWholeTable(r);
        c.change(r);
        char report[256];
        EXPECT_EQ(CheckSceneRegistry(r, report, sizeof report), c.count) << c.what;
        EXPECT_STREQ(report, c.report) << c.what;
    }
    SceneRegistry empty{};
    // An empty registry misses every scene of the table and every leave case. A null report with
    // size 0 is accepted.
    EXPECT_EQ(CheckSceneRegistry(empty, nullptr, 0), sceneTableSize + leaveSceneCount);
}

// These hold the calls and values the save hook saw, read after MakeCheckpoint returns.
int32_t savesSeen;
int32_t requestSeen;
int32_t snapshotSeen;

TEST_F(SceneRegistryTest, CheckpointGoesThroughTheSaveHook) {
    savesSeen = 0;
    shellHooks.saveGame = [] {
        ++savesSeen;
        requestSeen = saveLoadRequest;
        snapshotSeen = memorySnapshot;
        return 0x100302;
    };
    // MakeCheckpoint returns the hook's value. The hook runs once, with request 2 and snapshot 1.
    // Afterwards the request is back to 0 while the snapshot stays 1.
    EXPECT_EQ(MakeCheckpoint(1), 0x100302);
    EXPECT_EQ(savesSeen, 1);
    EXPECT_EQ(requestSeen, 2);
    EXPECT_EQ(snapshotSeen, 1);
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_EQ(memorySnapshot, 1);
}

TEST_F(SceneRegistryTest, ArrivalClickIsQueued) {
    // With no arrival hotspot nothing is queued and the call returns 0. With hotspot 7, it queues
    // 7 and returns 1.
    EXPECT_EQ(QueueArrivalClick(), 0);
    EXPECT_EQ(queuedHotspotClick, 0);
    arrivalHotspot = 7;
    EXPECT_EQ(QueueArrivalClick(), 1);
    EXPECT_EQ(queuedHotspotClick, 7);
}

}  // namespace

namespace {

// Counts the calls to the writeSettings hook.
int32_t settingsWrites;

TEST_F(SceneRegistryTest, SettingsAreWrittenAtExitOutsideSetUpMode) {
    settingsWrites = 0;
    runtimeHooks.writeSettings = [] { ++settingsWrites; };
    EXPECT_EQ(SaveSettingsOnExit(), 0);
    EXPECT_EQ(settingsWrites, 1);
    // Setup modes 1, 2 and 0x65 each skip the write, yet the call still returns 0.
    for (int32_t mode : {1, 2, 0x65}) {
        setupMode = mode;
        EXPECT_EQ(SaveSettingsOnExit(), 0);
    }
    EXPECT_EQ(settingsWrites, 1);
    setupMode = 0;
    // ShutdownGame, with setup mode 0, returns 1 and writes the settings as well.
    EXPECT_EQ(ShutdownGame(), 1);
    EXPECT_EQ(settingsWrites, 2);
}

}  // namespace
