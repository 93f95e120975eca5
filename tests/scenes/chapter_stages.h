// Stages of the first chapter played through, shared by the walk-throughs: each plays on from
// where the one before it ends.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "items/gadget_closeups_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/music_themes.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/robot_console.h"
#include "scenes/first/robot_room_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "scenes/first/vent_objects_words.h"
#include "scenes/first/wake_room_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/lab_test_support.h"
#include "tests/scenes/vent_runs.h"
#include "tools/play/first_chapter_road.h"

// What a long run keeps of its frames between stages: the most records a frame held, the saves
// and the fatal errors.
struct RunRecords {
    FirstChapterGame& game;
    size_t mostRecords = 0;
    std::vector<RecordedSaveLoad> saves;
    std::vector<RecordedError> errors;
    std::vector<int32_t> films;
    void Keep() {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        saves.insert(saves.end(), game.saveLoads.begin(), game.saveLoads.end());
        for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
        errors.insert(errors.end(), game.fatalErrors.begin(), game.fatalErrors.end());
        game.ClearRecords();
    }
    std::vector<int32_t> Checkpoints() const {
        std::vector<int32_t> numbers;
        for (const RecordedSaveLoad& s : saves) numbers.push_back(s.memorySnapshot);
        return numbers;
    }
};

namespace chapter_stages {

inline const CloseUpWindow touchScreenWindow{
    .open = &touchScreenOpen,
    .x = &analyzerX,
    .y = &analyzerY,
    .zoneMap = static_cast<ResourceNumber>(touchScreenZones)};

}  // namespace chapter_stages

// The memorizer in hand, worked by clicks on the keys of its close-up.
namespace memorizer_keys {

inline void Key(FirstChapterGame& game, int key) {
    game.ClickWindowZone(static_cast<ResourceNumber>(memorizerZones), key, memorizerX, memorizerY);
}
// The row of the local list that holds `text`, or -1.
inline int32_t LocalRow(const char* text) {
    for (int32_t i = 0; i < localCodeCount; i++)
        if (std::strcmp(memorizerTexts.localCodeList[i], text) == 0) return i;
    return -1;
}
// The cursor moved to `row` by the up and down keys.
inline void CursorTo(FirstChapterGame& game, int32_t row) {
    for (int i = 0; i < 30 && memorizerCursor < row; i++) Key(game, keyDown);
    for (int i = 0; i < 30 && memorizerCursor > row; i++) Key(game, keyUp);
    ASSERT_EQ(memorizerCursor, row);
}
// Back to the local list: a sending list returns to its device's list, which is aborted.
inline void ToLocalList(FirstChapterGame& game) {
    if (memorizerList > 10) Key(game, keyReceive);
    if (memorizerList > 0) Key(game, keyGenerate);
    ASSERT_EQ(memorizerList, 0);
}
// The comm.link to `device` from its link command, until its list shows.
inline void Link(FirstChapterGame& game, int32_t device) {
    ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
    ASSERT_NO_FATAL_FAILURE(CursorTo(game, device - 1));
    Key(game, keySend);
    game.RunUntil([] { return memorizerLinkTarget == 0; }, 300, "the comm.link");
    ASSERT_EQ(memorizerList, device) << "message " << memorizerMessage;
}
// Row `row` of the linked device's list received into the local list.
inline void Receive(FirstChapterGame& game, int32_t row) {
    ASSERT_NO_FATAL_FAILURE(CursorTo(game, row));
    Key(game, keyReceive);
    ASSERT_EQ(memorizerMessage, msgReceived);
}
// The local code `text` sent to the linked device.
inline void Send(FirstChapterGame& game, const char* text) {
    if (memorizerList < 10) Key(game, keySend);  // show local codes
    ASSERT_GT(memorizerList, 10);
    ASSERT_NO_FATAL_FAILURE(CursorTo(game, LocalRow(text)));
    Key(game, keySend);
}
// The local code `text` transmitted to the air.
inline void Transmit(FirstChapterGame& game, const char* text) {
    ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
    const int32_t row = LocalRow(text);
    ASSERT_GE(row, 4) << text;
    ASSERT_NO_FATAL_FAILURE(CursorTo(game, row));
    Key(game, keySend);
    ASSERT_EQ(memorizerMessage, msgSignalSent);
}

}  // namespace memorizer_keys

// The road's stages (tools/play/first_chapter_road.h), the run's records kept at each milestone.
inline void PlayIntoTheMedicalRoom(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::IntoTheMedicalRoom(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void AfterAVolley(FirstChapterGame& game) {
    first_road::AfterAVolley(game);
}

inline void TryRings(FirstChapterGame& game, const int32_t colours[3], int32_t* placed = nullptr) {
    first_road::TryRings(game, colours, placed);
}

// The drone's line, due 10 s after the lock opened at `opened`, comes in the first frames
// past that time.
inline void ExpectTheDronesLineDue(int32_t opened) {
    constexpr int32_t frameUnits = 2200;  // a 33 ms frame of the clock, and a little more
    EXPECT_GE(GameTimeDiff(gameClock, opened), 0xA0000);
    EXPECT_LT(GameTimeDiff(gameClock, opened), 0xA0000 + 2 * frameUnits);
}

inline void PlayToTheOpenedLock(FirstChapterGame& game, RunRecords& run, int32_t& opened) {
    if (!first_road::ToTheOpenedLock(
            game, [&] { run.Keep(); }, opened))
        FAIL() << game.failure;
}

inline void FetchTheTwoRings(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::FetchTheTwoRings(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

inline void PlayToTheSolvedPuzzle(FirstChapterGame& game, RunRecords& run) {
    if (!first_road::ToTheSolvedPuzzle(game, [&] { run.Keep(); })) FAIL() << game.failure;
}

// Rings of the colours 1 blue, 2 cyan, 3 green, 4 red.
inline void RingsOnTheSensors(FirstChapterGame& game) {
    using namespace chapter_stages;
    const int32_t order[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    const int zones[3] = {4, 2, 1};  // the panel's left, mid and right sensors
    for (int s = 0; s < 3; s++) {
        game.TakeFromPanel(ringItems[order[s]]);
        game.ClickWindowZone(ringLockZones, zones[s], sensorPanelX, sensorPanelY);
    }
}

// After the broadcast (117 entered from the cutscene screen): the aliens' talk, the walk out,
// the alarm in 114, the combination again in 113 and its shots, the narrow escape in 112, the
// charged GUN on 111's grate, film 3, and the vents at view 209.
inline void EscapeIntoTheVents(FirstChapterGame& game, RunRecords& run) {
    game.RunUntil([] { return currentScene == 114; }, 600, "the walk out to 114");
    ASSERT_EQ(pendingGameOverLine, 0x100104);
    game.RunUntilIdle();
    game.ClickHotspot(3);
    game.RunUntil([] { return currentScene == 113; }, 600, "the way down to 113");
    game.ClickWhenIdle(1);
    game.RunUntil([] { return sensorPanelOpen != 0; }, 300, "the sensor panel");
    game.RunUntilIdle();  // at the panel, a step from the door
    RingsOnTheSensors(game);
    game.RunFrames(1);
    ASSERT_EQ(sensorDisplayFrame, 33);
    game.FlyHome();
    game.RunUntil([] { return sensorDoorFrame == 20; }, 100, "the door to 112");
    game.ClickHotspot(2);
    game.RunUntil([] { return currentScene == 112; }, 300, "the projector room");
    ASSERT_EQ(pendingGameOverLine, 0x100105);
    run.Keep();

    game.ClickWhenIdle(11);
    game.RunUntil([] { return pendingGameOverLine == 0; }, 300, "the narrow escape");
    EXPECT_EQ(currentLine, LineKeyOf(112, 101));
    game.ClickWhenIdle(6);
    game.RunUntil([] { return currentScene == 111; }, 400, "the memorizer room");
    game.RunUntilIdle();
    game.UseInPanel(itemGunLoad, itemGun);
    ASSERT_EQ(gunCharged, 1);
    game.TakeFromPanel(itemGun);
    game.ClickHotspot(3);
    game.RunUntil([] { return currentScene == 209; }, 400, "film 3 and the vents");
    EXPECT_EQ(ventGrateBurned, 1);
    EXPECT_EQ(gunCharged, 0);
    run.Keep();
}

// In the robot control room: the way to the console, a ring taken in hand on it, the seat
// (scene 153) and its life-support page.
inline void SitAtTheConsole(FirstChapterGame& game) {
    game.ClickWhenIdle(9);
    game.TakeFromPanel(itemCyanRing);  // on the way to the console
    game.RunUntil([] { return currentScene == 153; }, 400, "the console");
    game.RunFrames(1);
    game.ClickAt(consoleMenuOffsets[0] + 10, 10);  // LIFE SUPPORT
    game.RunFrames(1);
    ASSERT_EQ(zoneMapIndex, 3);  // the ring flies home meanwhile
}

// A force field switched on or off on the life-support page.
inline void SetField(FirstChapterGame& game, int32_t field, int32_t on) {
    if (ForceFieldOn(field) != (on != 0)) game.ClickHotspot(field);
    ASSERT_EQ(ForceFieldOn(field), on != 0) << "field " << field;
}

// Frames from the console's exit to view 209: back in the robot room, the walk to the burned
// grate, and the way through it.
constexpr int32_t consoleToVentFrames = 73;
// Frames from the way out of the vents into the robot room to the console's life-support page.
constexpr int32_t ventToConsoleFrames = 96;
// Frames from the robot clicked on the console's map to the route chosen.
constexpr int32_t routeFrames = 2;
// Frames from the route chosen to the ring-lock room: the lever, the door, the way through.
constexpr int32_t toTheRingDoorFrames = 160;

// The watched views on the way from view 209 to `goal` (209 itself first) with the fields as
// `fields` set them, from frame `start` on.
inline std::vector<vent_runs::Leg> OutOfTheRooms(int32_t goal, const std::vector<int32_t>& avoid,
                                                 const std::vector<vent_runs::FieldSetting>& fields,
                                                 int32_t start) {
    using namespace vent_runs;
    const FieldsSwitched switched(fields);
    std::vector<Leg> legs = {{209, start, start + hopFrames}};
    const std::vector<Leg> more = WatchedLegs(Path(209, goal, avoid), 0, start + hopFrames);
    legs.insert(legs.end(), more.begin(), more.end());
    return legs;
}

// From the console back to the robot room; there, once the forecast is clear for the rooms
// and the watched views at the start of the way from view 209 to `goal` (with the fields as
// `fields` set them first), through the burned grate into view 209 and on to `goal`. The wait
// is at the console: safe while field 3 keeps the drones from the grate, or when the way into
// the rooms made sure that there is none.
inline void FromTheConsoleIntoTheVents(FirstChapterGame& game, int32_t goal,
                                       const std::vector<int32_t>& avoid,
                                       const std::vector<vent_runs::FieldSetting>& fields = {}) {
    using namespace vent_runs;
    std::vector<Leg> legs = OutOfTheRooms(goal, avoid, fields, consoleToVentFrames);
    legs.push_back({rooms, 0, consoleToVentFrames});
    ASSERT_GE(game.RunUntil([&] { return Clear(legs, fields); }, 6000,
                            "the drones to keep clear of the way out"),
              0);
    for (const FieldSetting& f : fields) ASSERT_NO_FATAL_FAILURE(SetField(game, f.field, f.on));
    const int32_t from = game.frame;
    game.ClickHotspot(17);
    game.RunUntil([] { return currentScene == 110; }, 10, "the robot room");
    game.RunUntilIdle();
    game.ClickHotspot(19);
    game.RunUntil([] { return currentScene == 209; }, 600, "the grate into the vents");
    EXPECT_NEAR(game.frame - from, consoleToVentFrames, 2);
    ASSERT_NO_FATAL_FAILURE(GoTo(game, goal, avoid));
}

// Whether a stay in the rooms from frame `in` of the forecast on is safe.
using RoomStay = std::function<bool(const vent_runs::Forecast&, int32_t in)>;

// From the vents into the robot room: the walk waits in the last view the drones cannot watch
// until the forecast (`frames` long after the arrival, the fields switched as `fields` say,
// counted from the arrival) is clear for the watched views ahead and `stay` finds the stay in
// the rooms safe.
inline void IntoTheRooms(FirstChapterGame& game, int32_t frames,
                         const std::vector<vent_runs::FieldSetting>& fields, const RoomStay& stay) {
    using namespace vent_runs;
    const int32_t room = ventEntryRoom;
    std::vector<VentExit> path = Path(currentScene, room, {});
    ASSERT_FALSE(path.empty()) << "no way from " << currentScene << " to " << room;
    size_t start = path.size() - 1;
    while (start > 0 && Watched(path[start - 1].target)) start--;
    if (path[start].view != currentScene) {
        ASSERT_NO_FATAL_FAILURE(GoTo(game, path[start].view));
    }
    path = Path(currentScene, room, {});
    const std::vector<Leg> legs = WatchedLegs(path, 0, 0);
    const int32_t in = static_cast<int32_t>(path.size()) * hopFrames;
    std::vector<FieldSetting> switched = fields;
    for (FieldSetting& f : switched) f.frame += in;
    ASSERT_GE(game.RunUntil(
                  [&] {
                      const Forecast forecast(in + frames, switched);
                      return forecast.Clear(legs) && stay(forecast, in);
                  },
                  12000, "the way into the rooms to stay clear"),
              0);
    ASSERT_NO_FATAL_FAILURE(GoTo(game, room));
}

// On the console's life-support page: once the maintenance robot shows on the map, its route
// menu, row `route`.
inline void SendTheRobot(FirstChapterGame& game, int32_t route) {
    for (int i = 0; i < 1000 && !vent_runs::Forecast::OnMap(maintenanceRobotX, maintenanceRobotY);
         i++)
        game.RunFrames(1);
    game.ClickAt(maintenanceRobotX, maintenanceRobotY);
    ASSERT_EQ(consolePopup, 1) << "the robot at " << maintenanceRobotX << "," << maintenanceRobotY;
    game.ClickAt(consolePopupX + 60, consolePopupY + 17 * route + 8);
    ASSERT_EQ(maintenanceRobotRoute, route);
}

// At the robot's routes (view 229): the MEMORIZER linked to the robot, whose correct route
// names show there; ROUTE 102 and ROUTE 103 received.
inline void ReceiveTheRouteNames(FirstChapterGame& game) {
    using namespace memorizer_keys;
    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(Link(game, deviceRobot));
    ASSERT_NO_FATAL_FAILURE(Receive(game, 1));
    ASSERT_NO_FATAL_FAILURE(Receive(game, 2));
    ASSERT_GE(LocalRow("ROUTE 102"), 4);
    ASSERT_GE(LocalRow("ROUTE 103"), 4);
    ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
    game.RightClickItemBack();
}

// From view 209 after film 3: out to the memorizer room and round to the console, where
// fields 1, 4 and (once the forecast is clear for the way out) 3 go off; into the vents again
// and to the robot arm of 229 (the ROBOT HAND cut off with the BLADE), and on to the grate of
// 243 (its screws out with the hand, its handle pulled) and down into room 103.
inline void ThroughTheVentsTo103(FirstChapterGame& game, RunRecords& run) {
    ASSERT_NO_FATAL_FAILURE(vent_runs::GoTo(game, 111));
    game.RunUntilIdle();
    game.ClickHotspot(15);
    game.RunUntil([] { return currentScene == 110; }, 600, "the robot room");
    game.RunUntilIdle();
    SitAtTheConsole(game);
    SetField(game, 1, 0);
    SetField(game, 4, 0);
    ASSERT_NO_FATAL_FAILURE(FromTheConsoleIntoTheVents(game, 229, {215}, {{3, 0}}));
    run.Keep();

    game.TakeFromPanel(itemBlade);
    game.ClickHotspot(2);
    ASSERT_EQ(robotArmState, 2);
    game.RunUntil([] { return movingItem == itemRobotHand || heldItem == itemRobotHand; }, 60,
                  "the ROBOT HAND");
    game.FlyHome();
    ASSERT_EQ(heldItem, itemRobotHand);
    ASSERT_NO_FATAL_FAILURE(ReceiveTheRouteNames(game));
    game.TakeFromPanel(itemRobotHand);
    ASSERT_NO_FATAL_FAILURE(vent_runs::GoTo(game, 243, {215}));
    game.ClickHotspot(2);
    game.ClickHotspot(3);
    ASSERT_EQ(ventGrateScrewLeft + ventGrateScrewRight, 2);
    game.RightClickItemBack();
    game.ClickHotspot(6);
    game.RunUntil([] { return currentScene == 103; }, 10, "the grate down to 103");
    run.Keep();
}

// Once the hero stands idle (in a room), the way out at `hotspot` (with `item` held, then
// sent back), and the frames until scene `to`.
inline void TakeTheWay(FirstChapterGame& game, int hotspot, int32_t to, int32_t item = 0) {
    if (item != 0) game.TakeFromPanel(item);
    if (currentScene < 200) game.RunUntilIdle();
    game.ClickHotspot(hotspot);
    game.RunUntil([to] { return currentScene == to; }, 600, "the way to " + std::to_string(to));
    if (item != 0) game.RightClickItemBack();
}

// From the hall (104) into the laboratory and back: the GLOWING LENS seated in the analyzer
// again and its tray moved out to the sample seat; BLOOD SAMPLE #3 analysed and, on the
// touch screen's BIOMATTER page, the container on the pedestal adopted to it; the
// BIOCONTAINER taken and the CRYSTAL CONE put into it; with the MEMORIZER a new key code
// generated and sent to the biocontainer, transmitted (the container goes into the hero's
// body) and its stored copy scrambled.
inline void TheBiocontainerSealedIn(FirstChapterGame& game, RunRecords& run) {
    using namespace chapter_stages;
    using namespace memorizer_keys;
    TakeTheWay(game, 9, 105);
    game.ClickWhenIdle(12);
    game.RunUntil([] { return analyzerOpen != 0; }, 300, "the analyzer");
    game.TakeFromPanel(itemGlowingLens);
    game.ClickWindow(analyzerWindow, 6);
    ASSERT_EQ(lensOut, 0);
    ASSERT_EQ(analyzerTrayFrame, 121);
    game.ClickWindow(analyzerWindow, 2);
    game.RunUntil([] { return analyzerTrayFrame == 101 && analyzerTrayStep == 0; }, 200,
                  "the tray at the sample seat");
    game.TakeFromPanel(itemBloodSample3);
    game.ClickWindow(analyzerWindow, 6);
    ASSERT_EQ(analyzerSample, 3);
    game.RunUntil([] { return analyzerTrayFrame == 0; }, 300, "the tray at rest");
    game.ClickWindow(analyzerWindow, 11);
    ASSERT_NE(touchScreenOpen, 0);
    game.ClickWindow(touchScreenWindow, 4);  // BIOMATTER
    ASSERT_EQ(touchScreenMode, 1);
    game.RunUntil([] { return fieldStep == 0; }, 300, "the field arm's half run");
    game.ClickWindow(touchScreenWindow, 5);
    ASSERT_EQ(touchScreenSample, 3);
    game.RunUntil([] { return fieldStep == 0; }, 300, "the adoption");
    game.ClickWindow(touchScreenWindow, 6);
    game.ClickWindow(analyzerWindow, 10);
    ASSERT_EQ(analyzerOpen, 0);
    run.Keep();

    game.ClickWhenIdle(10);
    game.RunUntil([] { return movingItem == itemBiocontainer1; }, 400, "the BIOCONTAINER");
    game.RightClickItemBack();
    game.UseInPanel(itemCrystalCone, itemBiocontainer1);
    ASSERT_TRUE(HasItem(itemBiocontainer8));
    ASSERT_FALSE(HasItem(itemCrystalCone));

    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
    Key(game, keyGenerate);
    ASSERT_EQ(memorizerMessage, msgGenerated);
    const std::string code = memorizerTexts.localCodeList[memorizerCursor];
    ASSERT_NO_FATAL_FAILURE(Link(game, deviceBiocontainer));
    ASSERT_NO_FATAL_FAILURE(Send(game, code.c_str()));
    ASSERT_EQ(memorizerMessage, msgKeyCodeChanged);
    ASSERT_EQ(std::string(memorizerTexts.keyCodeField), code);
    ASSERT_NO_FATAL_FAILURE(Transmit(game, code.c_str()));
    ASSERT_TRUE(HasItem(itemBiocontainer9));
    ASSERT_FALSE(HasItem(itemBiocontainer8));
    Key(game, keyScramble);
    ASSERT_EQ(memorizerMessage, msgScrambled);
    game.RightClickItemBack();
    run.Keep();
    TakeTheWay(game, 8, 104);
}

// From 102 into the wake-up room, where the security sphere answers the MEMORIZER:
// "SEC.LEVEL 6" received; back to 102.
inline void TheSecurityLevelReceived(FirstChapterGame& game) {
    using namespace memorizer_keys;
    TakeTheWay(game, 3, 101);
    game.RunUntilIdle();
    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(Link(game, deviceSphere));
    ASSERT_NO_FATAL_FAILURE(Receive(game, 1));
    ASSERT_GE(LocalRow("SEC.LEVEL 6"), 4);
    ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
    game.RightClickItemBack();
    TakeTheWay(game, 14, 102);
}

// From 243's grate, lifted from below into view 243's room side, down into 103; through 102
// and 104 to the medical console (151), whose robot takes the NECKLACE off (REMOVE NECKLACE);
// back through 104 and 102 to 103 and up by the grate's room side into view 244.
inline void TheNecklaceOff(FirstChapterGame& game, RunRecords& run) {
    game.RunUntil([] { return currentScene == 243; }, 600, "the grate lifted");
    ASSERT_EQ(backgroundIndex, 1);  // seen from the room
    TakeTheWay(game, 11, 103);
    TakeTheWay(game, 2, 102);
    TakeTheWay(game, 5, 104, itemCardFromHall);
    TakeTheWay(game, 13, 151);
    run.Keep();

    game.TakeFromPanel(itemACard);
    game.ClickWhenIdle(11);
    game.RunUntil([] { return medConsoleWindowOpen != 0 && walkAction == 0; }, 400,
                  "the console's window");
    game.RightClickItemBack();
    ASSERT_EQ(medConsolePage, 8);
    game.ClickAt(medConsoleWindowX + 100, medConsoleWindowY + 66);  // ABDUCTEES
    ASSERT_EQ(medConsolePage, 1);
    game.ClickAt(medConsoleWindowX + 100, medConsoleWindowY + 95);  // REMOVE NECKLACE
    ASSERT_EQ(medConsolePage, 4);
    game.ClickWhenIdle(9);
    game.RunUntil([] { return necklaceState == 2; }, 600, "the robot to take the NECKLACE off");
    EXPECT_EQ(movingItem, itemNecklace);
    game.FlyHome();
    game.RightClickItemBack();
    ASSERT_TRUE(HasItem(itemNecklace));
    game.RunUntil([] { return medRobotStep == 0; }, 300, "the robot's way back");
    // The blood samples from the cabinet, the lowest left each time: #1, #2, then #3.
    for (int32_t sample : {itemBloodSample1, itemBloodSample2, itemBloodSample3}) {
        game.ClickWhenIdle(20);
        game.RunUntil([] { return movingItem != 0 || heldItem != 0; }, 400, "a blood sample");
        game.FlyHome();
        ASSERT_EQ(heldItem, sample);
        game.RightClickItemBack();
    }
    run.Keep();

    TakeTheWay(game, 1, 104);
    ASSERT_NO_FATAL_FAILURE(TheBiocontainerSealedIn(game, run));
    TakeTheWay(game, 5, 102, itemCardFromHall);
    ASSERT_NO_FATAL_FAILURE(TheSecurityLevelReceived(game));
    TakeTheWay(game, 9, 103);
    TakeTheWay(game, 11, 243);
    ASSERT_EQ(backgroundIndex, 1);
    game.ClickHotspot(4);
    game.RunUntil([] { return currentScene == 244; }, 600, "the grate let down into view 244");
    run.Keep();
}

// From view 244 back to the console: field 4 on, field 2 off, the robot sent on route 3 to its
// station; field 3 on while the hero waits there for a clear way out, off again as he leaves;
// into the vents to view 262, where the robot waits with the NECKLACE put on it, and its route
// names repaired.
inline void TheRobotAtItsStation(FirstChapterGame& game, RunRecords& run) {
    using namespace vent_runs;
    // Field 3 back on keeps the drones from the grate while the hero waits at the console.
    const std::vector<FieldSetting> fields = {{4, 1}, {2, 0}, {3, 1}};
    // The fields switched at the console, then the robot's route once it shows on the map;
    // the rooms forecast clear for a while after, until a drone heading for the grate when
    // field 3 went on has turned.
    constexpr int32_t fieldFrames = 3;
    constexpr int32_t settleFrames = 400;
    constexpr int32_t waitLimit = 400;
    const RoomStay stay = [&](const Forecast& forecast, int32_t in) {
        const int32_t shown = forecast.RobotOnMap(in + ventToConsoleFrames + fieldFrames);
        return shown >= 0 &&
               forecast.Clear({{rooms, in - hopFrames, shown + routeFrames + settleFrames}});
    };
    std::vector<FieldSetting> atConsole = fields;
    for (FieldSetting& f : atConsole) f.frame = ventToConsoleFrames;
    ASSERT_NO_FATAL_FAILURE(IntoTheRooms(
        game, ventToConsoleFrames + fieldFrames + waitLimit + routeFrames + settleFrames + 10,
        atConsole, stay));
    ASSERT_EQ(currentScene, 110);
    const int32_t in = game.frame;
    game.RunUntilIdle();
    ASSERT_NO_FATAL_FAILURE(SitAtTheConsole(game));
    EXPECT_NEAR(game.frame - in, ventToConsoleFrames, 2);
    for (const FieldSetting& f : fields) ASSERT_NO_FATAL_FAILURE(SetField(game, f.field, f.on));
    ASSERT_NO_FATAL_FAILURE(SendTheRobot(game, 3));
    ASSERT_NO_FATAL_FAILURE(FromTheConsoleIntoTheVents(game, 262, {215}, {{3, 0}}));
    run.Keep();

    game.RunUntil([] { return RobotAtStation(); }, 6000, "the robot at its station");
    game.TakeFromPanel(itemNecklace);
    game.ClickHotspot(2);  // the robot, in front of the way down
    ASSERT_EQ(robotWearsNecklace, 1);
    game.FlyHome();
    {
        using namespace memorizer_keys;
        game.TakeFromPanel(itemMemorizer);
        ASSERT_NO_FATAL_FAILURE(Link(game, deviceRobot));
        for (const char* route : {"ROUTE 102", "ROUTE 103"}) {
            ASSERT_NO_FATAL_FAILURE(Send(game, route));
            ASSERT_EQ(memorizerMessage, msgCrcOk) << route;
        }
        EXPECT_STREQ(memorizerTexts.dataNameList[9], "ROUTE 102");
        EXPECT_STREQ(memorizerTexts.dataNameList[10], "ROUTE 103");
        ASSERT_NO_FATAL_FAILURE(ToLocalList(game));
        game.RightClickItemBack();
    }
    run.Keep();
}

// Back at the console: route 2; the lever opens the door to 109, where the hero waits for the
// robot to leave its route; the hangar (155): "SEC.LEVEL 6" transmitted, the container's
// code received, a tank, the mask, the container closed on the hero by its code, and the
// MASK used on the TANK in the panel.
inline void IntoTheContainer(FirstChapterGame& game, RunRecords& run) {
    using namespace vent_runs;
    constexpr int32_t waitLimit = 400;
    const RoomStay stay = [](const Forecast& forecast, int32_t in) {
        const int32_t shown = forecast.RobotOnMap(in + ventToConsoleFrames);
        return shown >= 0 &&
               forecast.Clear({{rooms, in - hopFrames, shown + routeFrames + toTheRingDoorFrames}});
    };
    ASSERT_NO_FATAL_FAILURE(IntoTheRooms(
        game, ventToConsoleFrames + waitLimit + routeFrames + toTheRingDoorFrames + 10, {}, stay));
    ASSERT_EQ(currentScene, 110);
    game.RunUntilIdle();
    ASSERT_NO_FATAL_FAILURE(SitAtTheConsole(game));
    ASSERT_NO_FATAL_FAILURE(SendTheRobot(game, 2));
    const int32_t sent = game.frame;
    game.ClickHotspot(17);
    game.RunUntil([] { return currentScene == 110; }, 10, "the robot room");
    game.RightClickItemBack();
    game.ClickWhenIdle(5);
    game.RunUntil([] { return robotRoomDoorFrame == 20; }, 600, "the lever to open the door");
    game.ClickHotspot(6);
    game.RunUntil([] { return currentScene == 109; }, 600, "the ring door room");
    EXPECT_LE(game.frame - sent, toTheRingDoorFrames);
    run.Keep();

    game.RunUntil([] { return maintenanceRobotRoute == 101; }, 20000, "the robot's route's end");
    game.ClickWhenIdle(11);
    game.RunUntil([] { return currentScene == 155; }, 600, "the hangar");
    game.RunUntilIdle();
    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(memorizer_keys::Transmit(game, "SEC.LEVEL 6"));
    ASSERT_EQ(securitySphereAccel, 100);
    // The container's code received while it stands open.
    ASSERT_NO_FATAL_FAILURE(memorizer_keys::Link(game, deviceContainer));
    ASSERT_NO_FATAL_FAILURE(memorizer_keys::Receive(game, 0));
    const std::string containerCode = memorizerTexts.remoteCodeList[0];
    game.RightClickItemBack();
    game.ClickWhenIdle(2);
    game.RunUntil([] { return movingItem == itemOxygenTank; }, 400, "a tank");
    game.FlyHome();
    game.RightClickItemBack();
    game.RunUntilIdle();
    game.ClickAt(397, 296);  // the mask
    game.RunUntil([] { return movingItem == itemMask; }, 400, "the mask");
    game.FlyHome();
    game.RightClickItemBack();
    game.ClickWhenIdle(3);
    game.RunUntil([] { return walkAction == 0 && !IsActorBusy(playerActor); }, 600,
                  "the way into the container");
    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(memorizer_keys::Transmit(game, containerCode.c_str()));
    game.RunUntil([] { return containerStep == 0; }, 300, "the container to close");
    ASSERT_LT(containerFrame, 2);
    game.RightClickItemBack();
    run.Keep();

    // The MASK used on the TANK in the panel.
    game.UseInPanel(itemMask, itemOxygenTank);
    run.Keep();
}
