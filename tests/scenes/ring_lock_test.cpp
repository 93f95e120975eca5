// The ring-lock close-up's logic alone: the order drawn at the first try, the
// display with its base-7 digits, failures and the throw's scheduling, hints,
// repeated colours, the dead sensor, the cover and the leave case. The panel's
// frame is run directly with the hotspot and the click set by hand and the
// cursor off the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/lines_words.h"
#include "runtime/random.h"
#include "runtime/scene_runner_words.h"
#include "runtime/sentence_line.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "state/story_state.h"

namespace {

constexpr int32_t blue = 1, cyan = 2, green = 3, red = 4;

int32_t RingItem(int32_t colour) {
    switch (colour) {
        case blue:
            return itemBlueRing;
        case cyan:
            return itemCyanRing;
        case green:
            return itemGreenRing;
        default:
            return itemRedRing;
    }
}

constexpr int32_t LineKey(int32_t n) {
    return (109 << 22) + n;
}

std::vector<ResourceNumber> played;
void Listen(ResourceNumber sound, int32_t, int32_t, int32_t, int32_t) {
    played.push_back(sound);
}

class RingLock : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        ResetInventoryLists();
        ResetLines();
        played.clear();
        said.clear();
        soundEffectListener = Listen;
        gameClock = 0x200000;
        currentScene = nextScene = 109;
        playerActor = {};
        playerActor.zone = 5;
        playerActor.state = 1;
        cursorX = cursorY = 0;  // off the panel
        openPanel = dragState = 0;
        laserFightMode = 0;
        ringLockOpen = ringLockLit = 1;
        ringLockCoverOn = 0;
        ringLockSwitchOn = 0;
        for (int32_t c = blue; c <= red; c++) AddInventoryItem(RingItem(c));
    }
    void TearDown() override {
        soundEffectListener = nullptr;
        ResetStoryState();
        ResetInventoryLists();
        ResetLines();
        currentScene = nextScene = 0;
    }
    // One frame of the panel, with a click on `hotspot` (0 none).
    void Frame(int32_t hotspot = 0) {
        gameClock = GameTimeAdd(gameClock, 2163);
        displayListCount = 0;
        cursorHotspot = hotspot;
        leftClick = hotspot != 0;
        RunRingLock();
        leftClick = 0;
        if (currentLine != 0) said.push_back(currentLine);
        currentLine = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    // A ring of this colour into a sensor: 54 left, 52 mid, 51 right.
    void Place(int32_t colour, int32_t hotspot) {
        heldItem = cursorShape = RingItem(colour);
        Frame(hotspot);
        heldItem = cursorShape = 0;
    }
    // A try of three rings, left to right, evaluated the frame after the last.
    void Try(int32_t left, int32_t mid, int32_t right) {
        Place(left, 54);
        Place(mid, 52);
        Place(right, 51);
        Frame();
    }
    // Until the sensors are emptied after a try (the blink's phase 5).
    void WaitForEmptySensors() {
        for (int i = 0; i < 100 && ringLockPhase != 5; i++) Frame();
        ASSERT_EQ(ringLockPhase, 5);
    }
    void SetTargets(int32_t l, int32_t m, int32_t r) {
        ringLockTargetLeft = l;
        ringLockTargetMid = m;
        ringLockTargetRight = r;
    }
    bool Said(int32_t n) const { return std::count(said.begin(), said.end(), LineKey(n)) > 0; }
    int Played(ResourceNumber sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    // The frame of 109.7.91 drawn at (x, y) relative to the panel (the first, or
    // -1).
    int FrameAt(int32_t dx, int32_t dy) const {
        for (int i = 0; i < displayListCount; i++) {
            const DLREC& r = displayList[i];
            if (r.no == static_cast<ResourceNumber>(ringLockSprite) && r.x1 == ringLockX + dx &&
                r.y1 == ringLockY + dy)
                return r.fr;
        }
        return -1;
    }
    bool DrawnAtCorner(int frame) const {
        for (int i = 0; i < displayListCount; i++) {
            const DLREC& r = displayList[i];
            if (r.no == static_cast<ResourceNumber>(ringLockSprite) && r.x1 == ringLockX &&
                r.y1 == ringLockY && r.fr == frame)
                return true;
        }
        return false;
    }

    std::vector<int32_t> said;
};

TEST_F(RingLock, TheFirstTryAlwaysMatchesOneSensorAndNeedsTheMissingColour) {
    const int32_t colours[] = {blue, cyan, green, red};
    int cases = 0;
    for (int32_t l : colours)
        for (int32_t m : colours)
            for (int32_t r : colours) {
                if (l == m || l == r || m == r) continue;
                int32_t k = 4;
                for (int32_t c = 3; c >= 1; c--)
                    if (c != l && c != m && c != r) k = c;
                for (int32_t j = 0; j < 6; j++) {
                    int32_t t[3];
                    DrawRingLockOrder(l, m, r, j, t);
                    const int matches = (t[0] == l) + (t[1] == m) + (t[2] == r);
                    EXPECT_EQ(matches, 1) << l << m << r << " j " << j;
                    EXPECT_TRUE(t[0] == k || t[1] == k || t[2] == k) << l << m << r << " j " << j;
                    EXPECT_NE(t[0], t[1]);
                    EXPECT_NE(t[1], t[2]);
                    EXPECT_NE(t[0], t[2]);
                    cases++;
                }
            }
    EXPECT_EQ(cases, 24 * 6);
}

// The order's table row by row, with L, M, R the colours in the left, mid and
// right sensor and k the smallest colour of 1-3 not among them (4 when 1-3 all
// are).
TEST_F(RingLock, TheOrderTableRowByRow) {
    struct Case {
        int32_t l, m, r, j, left, mid, right;
    } cases[] = {
        // red, blue, green in the sensors: k is cyan.
        {red, blue, green, 1, red, green, cyan},   // (L, R, k)
        {red, blue, green, 2, red, cyan, blue},    // (L, k, M)
        {red, blue, green, 3, cyan, blue, red},    // (k, M, L)
        {red, blue, green, 4, green, blue, cyan},  // (R, M, k)
        {red, blue, green, 5, cyan, red, green},   // (k, L, R)
        {red, blue, green, 0, blue, cyan, green},  // (M, k, R)
        // blue, cyan, green: k is red.
        {blue, cyan, green, 1, blue, green, red},
        {blue, cyan, green, 2, blue, red, cyan},
        {blue, cyan, green, 3, red, cyan, blue},
        {blue, cyan, green, 4, green, cyan, red},
        {blue, cyan, green, 5, red, blue, green},
        {blue, cyan, green, 0, cyan, red, green},
    };
    for (const Case& c : cases) {
        int32_t t[3] = {};
        DrawRingLockOrder(c.l, c.m, c.r, c.j, t);
        EXPECT_EQ(t[0], c.left) << c.l << c.m << c.r << " j " << c.j;
        EXPECT_EQ(t[1], c.mid) << c.l << c.m << c.r << " j " << c.j;
        EXPECT_EQ(t[2], c.right) << c.l << c.m << c.r << " j " << c.j;
    }
}

TEST_F(RingLock, AFirstTryDrawsTheOrderAndShowsOneMatch) {
    Try(red, blue, green);
    EXPECT_NE(ringLockTargetLeft * ringLockTargetMid * ringLockTargetRight, 0);
    EXPECT_EQ(ringLockResult, 31);
    EXPECT_EQ(ringLockDisplay, 31);
    EXPECT_EQ(ringLockAttempts, 1);
    const int32_t targets[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    EXPECT_NE(std::find(targets, targets + 3, cyan),
              targets + 3);  // the colour it lacked
    WaitForEmptySensors();
    EXPECT_EQ(ringLockSocketLeft + ringLockSocketMid + ringLockSocketRight, 0);
    EXPECT_EQ(ringLockDisplay, 30);
}

TEST_F(RingLock, TheDisplayCountsDownInBaseSeven) {
    const struct {
        int32_t t;
        std::vector<int> digits;
    } cases[] = {{1024, {11, 15, 15, 11}}, {640, {12, 9, 15, 10}}, {3, {12}}, {0, {9}}};
    for (const auto& c : cases) {
        ringLockDisplay = 6;
        ringLockPhase = 3;
        ringLockSwitchOn = 1;
        gameClock = GameTimeAdd(gameClock, 2163);
        ringLockTimer = GameTimeAdd(gameClock, c.t << 9);
        displayListCount = 0;
        cursorHotspot = 0;
        RunRingLock();
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(DrawnAtCorner(6));
        for (int k = 0; k < 4; k++) {
            const int want = k < static_cast<int>(c.digits.size()) ? c.digits[k] : -1;
            EXPECT_EQ(FrameAt(100 + 10 * k, 100), want) << k;
        }
        EXPECT_EQ(FrameAt(145, 100), 9 + (6 + 1) % 7);
        EXPECT_EQ(FrameAt(155, 100), 9 + 3);
    }
}

TEST_F(RingLock, TheFirstTwoMatchSetsElevenAttemptsAndSchedulesTheThrow) {
    SetTargets(blue, cyan, green);
    Try(blue, cyan, red);
    EXPECT_EQ(ringLockDisplay, 32);
    EXPECT_EQ(ringLockTwoMatchCount, 1);
    EXPECT_EQ(ringLockAttempts, 11);
    const int32_t first = redRingThrowTime;
    EXPECT_EQ(first, gameClock + 0x30000);
    EXPECT_FALSE(Said(101) || Said(102) || Said(103) || Said(104));  // 11: no hint
    // Another two-match before the throw schedules it anew.
    WaitForEmptySensors();
    Try(red, cyan, green);
    EXPECT_EQ(ringLockTwoMatchCount, 2);
    EXPECT_EQ(redRingThrowTime, gameClock + 0x30000);
    EXPECT_NE(redRingThrowTime, first);
    // None after the throw.
    redRingState = 1;
    const int32_t scheduled = redRingThrowTime;
    WaitForEmptySensors();
    Try(blue, red, green);
    EXPECT_EQ(ringLockTwoMatchCount, 3);
    EXPECT_EQ(redRingThrowTime, scheduled);
}

TEST_F(RingLock, FourteenFailuresScheduleTheThrowWhateverTheMatches) {
    SetTargets(blue, cyan, green);
    for (int32_t attempt = 1; attempt <= 14; attempt++) {
        said.clear();
        Try(cyan, green, blue);  // no match
        SCOPED_TRACE(attempt);
        EXPECT_EQ(ringLockAttempts, attempt == 14 ? 14 : attempt);
        EXPECT_EQ(redRingThrowTime != 0, attempt == 14);
        const bool hint = Said(101) || Said(102) || Said(103);
        EXPECT_EQ(hint, attempt % 4 == 0);
        EXPECT_FALSE(Said(104));
        WaitForEmptySensors();
    }
}

TEST_F(RingLock, AThrowOnAFourthAttemptSkipsTheHint) {
    SetTargets(blue, cyan, green);
    ringLockAttempts = 15;  // the next failure is the 16th
    Try(cyan, green, blue);
    EXPECT_EQ(ringLockAttempts, 17);
    EXPECT_NE(redRingThrowTime, 0);
    EXPECT_FALSE(Said(101) || Said(102) || Said(103));
}

TEST_F(RingLock, RepeatedColoursCountNoAttemptAndDrawNoOrder) {
    const struct {
        int32_t missing;  // the ring not owned (0: all three)
        int32_t before;   // repeated tries so far
        int32_t line;
    } cases[] = {
        {green, 7, 87}, {cyan, 7, 89}, {blue, 7, 88}, {0, 3, 92},
        {0, 7, 97},     {0, 11, 92},   {0, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.missing != 0) EraseInventoryEntry(RingItem(c.missing));
        ringLockDuplicateCount = c.before;
        ringLockRemarkToggle = c.before == 7 && c.missing == 0;  // 92 came at the 4th
        Place(red, 54);
        Place(red, 52);
        Frame();  // evaluated the frame after
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ringLockDuplicateCount, c.before + 1);
        EXPECT_EQ(ringLockResult, 5);
        EXPECT_EQ(ringLockAttempts, 0);
        EXPECT_EQ(ringLockTargetLeft + ringLockTargetMid + ringLockTargetRight, 0);
        if (c.line != 0)
            EXPECT_TRUE(Said(c.line));
        else
            EXPECT_TRUE(said.empty());
        WaitForEmptySensors();
        EXPECT_EQ(ringLockSocketLeft + ringLockSocketMid, 0);
    }
}

TEST_F(RingLock, ARepeatedColourInTheThirdSensorIsNoAttemptEither) {
    Try(blue, cyan, blue);
    EXPECT_EQ(ringLockDuplicateCount, 1);
    EXPECT_EQ(ringLockAttempts, 0);
    EXPECT_EQ(ringLockTargetLeft, 0);
}

TEST_F(RingLock, TheDeadSensorTakesNoRing) {
    ringLockSwitchOn = 1;
    for (int click = 1; click <= 8; click++) {
        const int32_t timer = ringLockTimer;
        said.clear();
        Place(blue, 51);
        EXPECT_EQ(ringLockSocketRight, blue);  // for this frame
        Frame();
        EXPECT_EQ(ringLockSocketRight, 0);
        EXPECT_EQ(ringLockTimer, timer);  // no wait for the next ring
        EXPECT_EQ(ringLockDisplay, 0);
        EXPECT_EQ(Said(93), click % 4 == 0) << click;
    }
    EXPECT_EQ(Played(static_cast<ResourceNumber>(ringPlacedSound)), 0);
    // Switched off, the sensor takes the ring and waits 8 s for the next.
    ringLockSwitchOn = 0;
    Place(green, 51);
    EXPECT_EQ(ringLockTimer, gameClock + 0x80000);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(ringPlacedSound)), 1);
    Frame();
    EXPECT_EQ(ringLockSocketRight, green);
    EXPECT_EQ(ringLockDisplay, 6);
}

TEST_F(RingLock, AHalfFilledLockGivesUpAfterEightSeconds) {
    Place(green, 52);
    Frame();
    EXPECT_EQ(ringLockDisplay, 6);
    for (int i = 0; i < 250 && ringLockDisplay == 6; i++) Frame();
    EXPECT_EQ(ringLockDisplay, 5);  // the failure blinks
    EXPECT_EQ(Played(static_cast<ResourceNumber>(failureBeepSound)), 1);
    WaitForEmptySensors();
    EXPECT_EQ(ringLockSocketMid, 0);
    EXPECT_EQ(ringLockAttempts, 0);
}

TEST_F(RingLock, TheScrewdriverPriesTheCoverOff) {
    ringLockCoverOn = 4;
    int32_t remarks = 0;
    while (ringLockCoverOn && remarks < 60) {
        const int32_t offset = ringLockCoverOffset, remark = ringLockCoverRemark;
        heldItem = cursorShape = itemScrewdriver;
        played.clear();
        said.clear();
        Frame(56);
        if (!ringLockCoverOn) break;
        remarks++;
        const int32_t d = offset - ringLockCoverOffset;
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 3);
        EXPECT_EQ(ringLockCoverRemark, std::min(remark + 1, 3));  // in turn, then at random
        ASSERT_EQ(said.size(), 1u);
        EXPECT_GE(said[0], LineKey(121));
        EXPECT_LE(said[0], LineKey(123));
        if (d == 0) {
            EXPECT_EQ(Played(static_cast<ResourceNumber>(pryingSound)), 0);
        } else {
            EXPECT_EQ(Played(static_cast<ResourceNumber>(pryingSound)), 1);
        }
    }
    EXPECT_EQ(ringLockCoverOn, 0);
    EXPECT_LT(ringLockCoverOffset, -9);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(coverOffSound)), 1);
    EXPECT_TRUE(Said(124));
}

TEST_F(RingLock, AZeroPryStillTurnsTheRemark) {
    ringLockCoverOn = 4;
    heldItem = cursorShape = itemScrewdriver;
    gameClock = GameTimeAdd(gameClock, 2163);
    for (uint32_t s = 0; s < 65536; s++) {
        randomState = static_cast<uint16_t>(s);
        randomShift = 0;
        if (Random(4) != 0) continue;
        randomState = static_cast<uint16_t>(s);
        randomShift = 0;
        break;
    }
    displayListCount = 0;
    cursorHotspot = 55;
    leftClick = 1;
    RunRingLock();
    EXPECT_EQ(ringLockCoverOffset, 0);
    EXPECT_EQ(ringLockCoverRemark, 1);
    EXPECT_EQ(currentLine, LineKey(121));
    EXPECT_EQ(Played(static_cast<ResourceNumber>(pryingSound)), 0);
}

TEST_F(RingLock, TheBladeOnlyCuts) {
    ringLockCoverOn = 4;
    for (int32_t line : {131, 132, 133, 134, 135, 135, 135}) {
        heldItem = cursorShape = itemBlade;
        said.clear();
        Frame(60);
        EXPECT_TRUE(Said(line)) << line;
    }
    EXPECT_EQ(ringLockCoverCuts, 5);
    EXPECT_NE(ringLockCoverOn, 0);
}

TEST_F(RingLock, ADraggedPanelStopsEightPixelsInsideTheScreen) {
    // A drag of the panel (its mark 50) follows the cursor; the 200 x 200 panel's
    // corner stays within x 8-432 and y 8-272.
    struct Case {
        int32_t dx, dy, x, y;
    } const cases[] = {
        {30, -20, 94, 44},       // inside: moved by the cursor's movement
        {1000, 1000, 432, 272},  // bottom right
        {-1000, -1000, 8, 8},    // top left
        {368, 208, 432, 272},    // just to the edge
        {369, 209, 432, 272},    // one pixel past it
        {-56, -56, 8, 8},       {-57, -57, 8, 8},
    };
    for (const Case& c : cases) {
        ringLockX = ringLockY = 64;
        openPanel = 50;
        pressX = cursorX = 300;
        pressY = cursorY = 240;
        cursorX += c.dx;
        cursorY += c.dy;
        ResetSentenceLine();
        dragConsumed = 0;
        Frame(52);
        EXPECT_EQ(ringLockX, c.x) << c.dx;
        EXPECT_EQ(ringLockY, c.y) << c.dy;
        EXPECT_EQ(pressX, cursorX);
        EXPECT_EQ(pressY, cursorY);
        EXPECT_EQ(cursorHotspot, 0);  // nothing under a dragged panel reacts
        EXPECT_EQ(dragConsumed, 1);
        EXPECT_EQ(sentenceText, "DRAG PANEL");
    }
    EXPECT_EQ(ringLockSocketMid, 0);  // the click went to the drag, not the sensor
}

TEST_F(RingLock, OpeningPlaysItsSoundOnceAndKeepsARunningTry) {
    ringLockOpen = 0;
    walkAction = 5;
    OpenRingLock(false);
    EXPECT_EQ(ringLockOpen, 1);
    EXPECT_EQ(inventoryFrozen, 1);
    EXPECT_EQ(walkAction, 0);
    OpenRingLock(false);  // already open: no second sound
    EXPECT_EQ(Played(static_cast<ResourceNumber>(closeUpCloseSound)), 1);
    // Below phase 1 the display, the sensors and the phase start afresh; a try
    // that is blinking (phase 1 or more) is kept.
    for (const auto& [phase, kept] :
         {std::pair{0, false}, std::pair{1, true}, std::pair{4, true}}) {
        ringLockPhase = phase;
        ringLockDisplay = 31;
        ringLockSocketLeft = blue;
        ringLockSocketMid = cyan;
        ringLockSocketRight = green;
        OpenRingLock(false);
        SCOPED_TRACE(phase);
        EXPECT_EQ(ringLockDisplay, kept ? 31 : 0);
        EXPECT_EQ(ringLockSocketLeft + ringLockSocketMid + ringLockSocketRight,
                  kept ? blue + cyan + green : 0);
        EXPECT_EQ(ringLockPhase, phase);
    }
    // Walked to with the GLOWING LENS in hand, the dark panel is lit by it.
    AddInventoryItem(itemGlowingLens);
    ringLockLit = 0;
    heldItem = cursorShape = itemGlowingLens;
    played.clear();
    OpenRingLock(true);
    EXPECT_EQ(ringLockLit, 1);
    EXPECT_EQ(ringLockLensUsed, 1);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(panelLitSound)), 1);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(closeUpCloseSound)), 0);
}

TEST_F(RingLock, TheDarkPanelsCloseButtonIsZoneEight) {
    ringLockLit = 0;
    Frame(58);
    bool lit = false;
    for (int i = 0; i < displayListCount; i++) {
        const DLREC& r = displayList[i];
        lit = lit || (r.no == static_cast<ResourceNumber>(ringLockPanelPicture) && r.fr == 3);
    }
    EXPECT_TRUE(lit);
    EXPECT_EQ(ringLockOpen, 0);
    EXPECT_EQ(inventoryFrozen, 0);
}

TEST_F(RingLock, TheSwitchTogglesWithItsSound) {
    for (int32_t want : {1, 0, 1}) {
        Frame(55);
        EXPECT_EQ(ringLockSwitchOn, want);
        Frame();
        EXPECT_EQ(DrawnAtCorner(4), want == 1);  // the switch light
    }
    EXPECT_EQ(Played(static_cast<ResourceNumber>(switchSound)), 3);
}

TEST_F(RingLock, EachSensorShowsItsRingsColour) {
    // Colours: BLUE RING 1, CYAN RING 2, GREEN RING 3, RED RING 4; the left
    // sensor is drawn with frame 17 + colour, the mid one with 21 + colour, the
    // right one with 25 + colour.
    struct Sensor {
        int32_t hotspot, frameBase;
        const int32_t* socket;
    } const sensors[] = {{54, 17, &ringLockSocketLeft},
                         {52, 21, &ringLockSocketMid},
                         {51, 25, &ringLockSocketRight}};
    for (const Sensor& s : sensors) {
        for (int32_t colour : {blue, cyan, green, red}) {
            ringLockSocketLeft = ringLockSocketMid = ringLockSocketRight = 0;
            ringLockDisplay = ringLockPhase = 0;
            Place(colour, s.hotspot);
            Frame();
            SCOPED_TRACE(testing::Message() << s.hotspot << " colour " << colour);
            EXPECT_EQ(*s.socket, colour);
            EXPECT_TRUE(DrawnAtCorner(s.frameBase + colour));
        }
    }
}

TEST_F(RingLock, TheScreenTheExitAndTheBroadcastOverlay) {
    Frame(57);
    EXPECT_TRUE(Said(95));
    broadcastSeen = 1;
    Frame(57);
    EXPECT_TRUE(Said(96));
    bool overlay = false;
    for (int i = 0; i < displayListCount; i++) {
        const DLREC& r = displayList[i];
        overlay = overlay || (r.no == static_cast<ResourceNumber>(ringLockOverlaySprite) &&
                              r.fr == 1 && r.x1 == ringLockX && r.y1 == ringLockY);
    }
    EXPECT_TRUE(overlay);
    Frame(53);  // EXIT
    EXPECT_EQ(ringLockOpen, 0);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(closeUpCloseSound)), 1);
}

TEST_F(RingLock, ASolvedLockOpensTheDoorAndEndsTheFight) {
    SetTargets(blue, cyan, green);
    ringDoorFrame = 1;
    laserFightMode = 1;
    Try(blue, cyan, green);
    EXPECT_EQ(ringLockDisplay, 33);
    EXPECT_EQ(ringLockTimer, gameClock + 0x50000);  // 33 shows for 5 s
    EXPECT_EQ(ringDoorStep, 1);
    EXPECT_EQ(Played(static_cast<ResourceNumber>(doorOpenSound)), 1);
    EXPECT_EQ(laserFightMode, 2);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(fightEndTime, gameClock + 0x20000);
    EXPECT_EQ(pendingGameOverLine, 0x100102);
    EXPECT_EQ(gameOverTime, gameClock + 0xA0000);
    EXPECT_EQ(fightEndSoundTime, gameClock + 0x20000 - 0x9000);
    EXPECT_TRUE(Said(2));
    sequenceActive = inputLocked = 0;
    pendingGameOverLine = gameOverTime = 0;
}

TEST_F(RingLock, AFailedTryBlinksEveryQuarterSecond) {
    SetTargets(blue, cyan, green);
    Try(cyan, green, blue);
    EXPECT_EQ(ringLockPhase, 2);
    EXPECT_EQ(ringLockTimer, gameClock + 0x4000);
    for (int32_t phase = 3; phase <= 4; phase++) {
        const int32_t due = ringLockTimer;
        for (int i = 0; i < 30 && ringLockPhase < phase; i++) Frame();
        ASSERT_EQ(ringLockPhase, phase);
        EXPECT_GT(gameClock, due);
        EXPECT_LE(gameClock, due + 2163);
        EXPECT_EQ(ringLockTimer, gameClock + 0x4000);
    }
}

TEST_F(RingLock, TheHintNamesTheColourInTheFirstWrongSensorFromAClockChosenStart) {
    // Every fourth failure: starting with sensor (clock >> 11) mod 3 (0 left, 1
    // mid, 2 right) and going on cyclically, the first sensor whose ring differs
    // from its target names its ring's colour c with line 100 + c (101 blue, 102
    // cyan, 103 green, 104 red).
    const struct { int32_t start, line; } cases[] = {{0, 103}, {1, 103}, {2, 102}};
    for (const auto& c : cases) {
        SetUp();
        SetTargets(blue, cyan, green);
        ringLockAttempts = 3;
        Place(blue, 54);   // right
        Place(green, 52);  // wrong: green
        Place(cyan, 51);   // wrong: cyan
        int32_t at = GameTimeAdd(gameClock, 2163);
        while ((static_cast<uint32_t>(at) >> 11) % 3 != static_cast<uint32_t>(c.start)) at += 0x800;
        gameClock = GameTimeAdd(at, -2163);
        Frame();
        SCOPED_TRACE(c.start);
        EXPECT_EQ(ringLockAttempts, 4);
        EXPECT_TRUE(Said(c.line));
        for (int32_t other : {101, 102, 103, 104}) {
            if (other != c.line) {
                EXPECT_FALSE(Said(other)) << other;
            }
        }
    }
}

TEST_F(RingLock, TheLeaveCaseClearsThePanelsWords) {
    ringLockDisplay = 31;
    inventoryFrozen = 1;
    ringLockSocketLeft = 1;
    ringLockSocketMid = 2;
    ringLockSocketRight = 3;
    ringLockPhase = 4;
    ringLockTargetLeft = 2;
    EXPECT_EQ(LeaveRingLockRoom(109), 0);
    for (int32_t w : {ringLockDisplay, inventoryFrozen, ringLockLit, ringLockOpen,
                      ringLockSocketLeft, ringLockSocketMid, ringLockSocketRight, ringLockPhase})
        EXPECT_EQ(w, 0);
    EXPECT_EQ(ringLockTargetLeft, 2);  // the order stays
}

}  // namespace
