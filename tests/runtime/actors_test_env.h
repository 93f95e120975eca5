// Set-up of the actor tests: the first walk area of the game's scenes over a
// floor on rows 300-399 (columns 50-639), the seven records with their walking
// defaults and off, the hook words of the layers above as the test's own words,
// colour tables of the test's own, the clock on the platform's virtual clock,
// and the display list captured after each UpdateActors.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "platform/clock.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/runtime_hooks.h"
#include "runtime/sentence_line.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "state/settings.h"
#include "tests/runtime/runtime_test_env.h"
#include "tests/runtime/walk_test_env.h"

class ActorTest : public RuntimeTest {
protected:
    static constexpr int32_t scene = 105;
    static constexpr int32_t partnerConversationId = (2 << 22) | (45 << 16) | 4;  // 2.45.4

    // Words of the layers above, read through the hook table.
    int32_t activeCharacter = 0;
    int32_t pagerReturnScene = 0;
    int32_t wallPassageState = 0, wallPassageFrame = 0;
    int32_t cutActor = 0, cutFrame = 0;
    int32_t partnerConversation = partnerConversationId;

    uint16_t sceneColours[figureTableColours]{};
    uint16_t colours1[figureTableColours]{};
    uint16_t colours2[figureTableColours]{};
    uint16_t holomaskTable[figureTableColours]{};

    std::unique_ptr<InstalledWalkMap> walkMap;

    void SetUp() override {
        RuntimeTest::SetUp();
        ResetActors();
        ResetGestures();
        ResetLines();
        ResetSentenceLine();
        runtimeHooks.activeCharacter = &activeCharacter;
        runtimeHooks.pagerReturnScene = &pagerReturnScene;
        runtimeHooks.wallPassageState = &wallPassageState;
        runtimeHooks.wallPassageFrame = &wallPassageFrame;
        runtimeHooks.scene404CutActor = &cutActor;
        runtimeHooks.scene404CutFrame = &cutFrame;
        runtimeHooks.shipPartnerConversationId = &partnerConversation;
        PlatUseVirtualClock(true);
        ClockAt(65536);
        currentScene = nextScene = scene;
        UseFloor({{50, 300, 640, 400}});
        SetFirstWalkArea();
        figureColourTable = sceneColours;
        actorColours1 = colours1;
        actorColours2 = colours2;
        holomaskColours = holomaskTable;
        SetActorWalkingDefaults();
        footsteps = 1;
        lastFootstepTime = 0;
        lastFootstepSound = 0;
        walkerDumb = 1;
        displayListCount = 0;
    }
    void TearDown() override {
        walkMap.reset();
        walkArea = {};
        figureColourTable = nullptr;
        followPlayer = 0;
        ResetActors();
        ResetGestures();
        ResetSceneFigureTables();
        walkerDumb = 1;
        PlatUseVirtualClock(false);
        RuntimeTest::TearDown();
    }

    void UseFloor(const std::vector<FloorRect>& rects) {
        walkMap.reset();
        walkMap = std::make_unique<InstalledWalkMap>(FloorMap(rects));
    }

    // The clock at exactly `units`, through the platform clock.
    static void ClockAt(int32_t units) {
        RestartGameClock(units);
        UpdateGameClock();
    }
    static void AdvanceMs(uint32_t ms) {
        PlatStepVirtualTicks(ms);
        UpdateGameClock();
    }

    // One pass on an empty display list (the clock as it is).
    static void Update() {
        displayListCount = 0;
        UpdateActors();
    }
    // The clock moves on by `ms`, then one pass.
    static void Frame(uint32_t ms = 10) {
        AdvanceMs(ms);
        Update();
    }

    // Places a record standing in the scene with no idle cycle due for a while.
    static void Place(ActorRecord& a, int32_t x, int32_t y, int32_t facing) {
        InitActor(a, x, y, facing);
        a.idleTime = GameTimeAdd(gameClock, 0x1000000);
    }

    // The figure record at a depth (the feet's row), or none.
    static const DLREC* FigureAt(int32_t depth) {
        for (int32_t i = 0; i < displayListCount; i++) {
            const DLREC& r = displayList[i];
            if (r.op == opSpriteEx && r.Z == depth) return &r;
        }
        return nullptr;
    }
    static int32_t FigureCount() {
        int32_t n = 0;
        for (int32_t i = 0; i < displayListCount; i++) n += displayList[i].op == opSpriteEx;
        return n;
    }
    static ResourceNumber Sprite(int32_t base, int32_t offset = 0) {
        return static_cast<ResourceNumber>(base + offset);
    }
};
