#include "tools/play/escape_road.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "engine/cutscene.h"
#include "engine/main_loop.h"
#include "items/gadget_closeups_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/robot_console.h"
#include "scenes/first/robot_room_words.h"
#include "scenes/first/sample_lab.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sensor_door_words.h"
#include "scenes/first/vent_objects_words.h"
#include "scenes/first/wake_room_words.h"
#include "tools/play/colony_return_road.h"
#include "tools/play/first_chapter_road.h"
#include "tools/play/vent_runs.h"

namespace memorizer_keys {

namespace {

// The longest comm.link: its greeting (0.31 s) and three steps of 0.25 s and up to 0.19 s more
// each, every step seen up to a frame late.
constexpr int longestLinkFrames = 54;
constexpr int settleFrames = 6;

}  // namespace

void Key(GameDriver& game, int key) {
    game.ClickWindowZone(static_cast<ResourceNumber>(memorizerZones), key, memorizerX, memorizerY);
}

int32_t LocalRow(const char* text) {
    for (int32_t i = 0; i < localCodeCount && i < localCodeSlots; i++)
        if (std::strcmp(memorizerTexts.localCodeList[i], text) == 0) return i;
    return -1;
}

bool CursorTo(GameDriver& game, int32_t row) {
    for (int i = 0; i < 30 && memorizerCursor < row; i++) Key(game, keyDown);
    for (int i = 0; i < 30 && memorizerCursor > row; i++) Key(game, keyUp);
    return game.Check(memorizerCursor == row,
                      "the memorizer's cursor on row " + std::to_string(row));
}

bool ToLocalList(GameDriver& game) {
    if (memorizerList > 10) Key(game, keyReceive);
    if (memorizerList > 0) Key(game, keyGenerate);
    return game.Check(memorizerList == 0, "the memorizer's local list");
}

bool Link(GameDriver& game, int32_t device) {
    if (!ToLocalList(game) || !CursorTo(game, device - 1)) return false;
    const int started = game.frame;
    Key(game, keySend);
    if (game.RunUntil([] { return memorizerLinkTarget == 0; }, 300, "the comm.link") < 0)
        return false;
    // A key while the link runs is lost, and each step of its handshake lasts as long as the
    // clock's low places say: a replay whose clock runs a unit apart links faster or slower.
    // The next key waits out the longest handshake.
    game.RunFrames(std::max(0, longestLinkFrames - (game.frame - started)) + settleFrames);
    return game.Check(memorizerList == device, "the link to device " + std::to_string(device) +
                                                   " (message " + std::to_string(memorizerMessage) +
                                                   ")");
}

bool Receive(GameDriver& game, int32_t row) {
    if (!CursorTo(game, row)) return false;
    Key(game, keyReceive);
    return game.Check(memorizerMessage == msgReceived, "row " + std::to_string(row) + " received");
}

bool Send(GameDriver& game, const char* text) {
    if (memorizerList < 10) Key(game, keySend);  // show local codes
    if (!game.Check(memorizerList > 10, "the local codes shown to send")) return false;
    if (!CursorTo(game, LocalRow(text))) return false;
    Key(game, keySend);
    return true;
}

bool Transmit(GameDriver& game, const char* text) {
    if (!ToLocalList(game)) return false;
    const int32_t row = LocalRow(text);
    if (!game.Check(row >= 4, std::string("a stored code ") + text)) return false;
    if (!CursorTo(game, row)) return false;
    Key(game, keySend);
    return game.Check(memorizerMessage == msgSignalSent, std::string(text) + " transmitted");
}

}  // namespace memorizer_keys

namespace escape_road {

namespace {

using namespace chapter_stages;
using namespace vent_runs;

const CloseUpWindow touchScreenWindow{.open = &touchScreenOpen,
                                      .x = &analyzerX,
                                      .y = &analyzerY,
                                      .zoneMap = static_cast<ResourceNumber>(touchScreenZones)};

// Frames an action waits after the one before seems done.
constexpr int settleMargin = 6;

// The choice that shows an item to the speaker.
constexpr int32_t showObjectChoice = 7010;

// Frames from the console's exit to view 209: back in the robot room, the walk to the burned
// grate, and the way through it.
constexpr int32_t consoleToVentFrames = 73;
// Frames from the way out of the vents into the robot room to the console's life-support page.
constexpr int32_t ventToConsoleFrames = 96;
// Frames from the robot clicked on the console's map to the route chosen.
constexpr int32_t routeFrames = 2;
// Frames from the route chosen to the ring-lock room: the lever, the door, the way through.
constexpr int32_t toTheRingDoorFrames = 160;

std::string Num(int32_t n) {
    return std::to_string(n);
}

// Rings of the colours 1 blue, 2 cyan, 3 green, 4 red, on the sensors in the lock's order.
void RingsOnTheSensors(GameDriver& game) {
    const int32_t order[3] = {ringLockTargetLeft, ringLockTargetMid, ringLockTargetRight};
    const int zones[3] = {4, 2, 1};  // the panel's left, mid and right sensors
    for (int s = 0; s < 3; s++) {
        game.TakeFromPanel(ringItems[order[s]]);
        game.ClickWindowZone(ringLockZones, zones[s], sensorPanelX, sensorPanelY);
    }
}

// In the robot control room: the way to the console, a ring taken in hand on it, the seat
// (scene 153) and its life-support page.
bool SitAtTheConsole(GameDriver& game) {
    game.ClickWhenIdle(9);
    game.TakeFromPanel(itemCyanRing);  // on the way to the console
    WAIT([] { return currentScene == 153; }, 400, "the console");
    game.RunFrames(1);
    game.ClickAt(consoleMenuOffsets[0] + 10, 10);  // LIFE SUPPORT
    game.RunFrames(1);
    REQUIRE(zoneMapIndex == 3, "the life-support page");  // the ring flies home meanwhile
    return true;
}

// A force field switched on or off on the life-support page.
bool SetField(GameDriver& game, int32_t field, int32_t on) {
    if (ForceFieldOn(field) != (on != 0)) game.ClickHotspot(field);
    return game.Check(ForceFieldOn(field) == (on != 0), "field " + Num(field) + " switched");
}

// Fields switched for a while at the console when the way out stays watched: the two drones
// may run one loop a fixed distance apart, so that one of them always keeps it watched; a
// field that turns one of them and not the other parts them. Each: the field, and the frames
// it stays switched.
struct Nudge {
    int32_t field, frames;
};
constexpr Nudge nudges[] = {{2, 30}, {1, 30},  {2, 90},  {1, 90},
                            {4, 30}, {2, 150}, {1, 150}, {4, 90}};
// Frames without a clear way out before a nudge: more than a drone's loop.
constexpr int32_t framesBeforeANudge = 2000;

// At the console, until the forecast is clear for `legs` with `fields` switched; a nudge after
// every stretch without. The fields are as they were when it ends.
bool WaitForAClearWayOut(GameDriver& game, const std::vector<Leg>& legs,
                         const std::vector<FieldSetting>& fields) {
    size_t nudge = 0;
    for (int32_t waited = 0, since = 0; !Clear(legs, fields); waited++, since++) {
        if (nudge == std::size(nudges) && since >= framesBeforeANudge) {
            return game.Check(
                false, "the drones to keep clear of the way out (drones at " + Num(drone1X) + "," +
                           Num(drone1Y) + " heading " + Num(drone1Heading) + " and " +
                           Num(drone2X) + "," + Num(drone2Y) + " heading " + Num(drone2Heading) +
                           "; fields " + Num(forceField1) + Num(forceField2) + Num(forceField3) +
                           Num(forceField4) + "; robot at " + Num(maintenanceRobotX) + "," +
                           Num(maintenanceRobotY) + " on route " + Num(maintenanceRobotRoute) +
                           "; " + Num(waited) + " frames)");
        }
        if (since >= framesBeforeANudge) {
            const Nudge& n = nudges[nudge++];
            const int32_t on = ForceFieldOn(n.field) ? 1 : 0;
            if (!SetField(game, n.field, 1 - on)) return false;
            game.RunFrames(n.frames);
            if (!SetField(game, n.field, on)) return false;
            since = 0;
        }
        game.RunFrames(1);
    }
    return true;
}

// The watched views on the way from view 209 to `goal` (209 itself first) with the fields as
// `fields` set them, from frame `start` on.
std::vector<Leg> OutOfTheRooms(int32_t goal, const std::vector<int32_t>& avoid,
                               const std::vector<FieldSetting>& fields, int32_t start) {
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
bool FromTheConsoleIntoTheVents(GameDriver& game, int32_t goal, const std::vector<int32_t>& avoid,
                                const std::vector<FieldSetting>& fields = {}) {
    std::vector<Leg> legs = OutOfTheRooms(goal, avoid, fields, consoleToVentFrames);
    legs.push_back({rooms, 0, consoleToVentFrames});
    if (!WaitForAClearWayOut(game, legs, fields)) return false;
    for (const FieldSetting& f : fields)
        if (!SetField(game, f.field, f.on)) return false;
    game.ClickHotspot(17);
    WAIT([] { return currentScene == 110; }, 10, "the robot room");
    game.RunUntilIdle();
    game.ClickHotspot(19);
    WAIT([] { return currentScene == 209; }, 600, "the grate into the vents");
    return GoTo(game, goal, avoid);
}

// Whether a stay in the rooms from frame `in` of the forecast on is safe.
using RoomStay = std::function<bool(const Forecast&, int32_t in)>;

// From the vents into the robot room: the walk waits in the last view the drones cannot watch
// until the forecast (`frames` long after the arrival, the fields switched as `fields` say,
// counted from the arrival) is clear for the watched views ahead and `stay` finds the stay in
// the rooms safe.
bool IntoTheRooms(GameDriver& game, int32_t frames, const std::vector<FieldSetting>& fields,
                  const RoomStay& stay) {
    const int32_t room = ventEntryRoom;
    std::vector<VentExit> path = Path(currentScene, room, {});
    REQUIRE(!path.empty(), "a way from " + Num(currentScene) + " to " + Num(room));
    size_t start = path.size() - 1;
    while (start > 0 && Watched(path[start - 1].target)) start--;
    if (path[start].view != currentScene && !GoTo(game, path[start].view)) return false;
    path = Path(currentScene, room, {});
    const std::vector<Leg> legs = WatchedLegs(path, 0, 0);
    const int32_t in = static_cast<int32_t>(path.size()) * hopFrames;
    std::vector<FieldSetting> switched = fields;
    for (FieldSetting& f : switched) f.frame += in;
    WAIT(
        [&] {
            const Forecast forecast(in + frames, switched);
            return forecast.Clear(legs) && stay(forecast, in);
        },
        12000, "the way into the rooms to stay clear");
    return GoTo(game, room);
}

// On the console's life-support page: once the maintenance robot shows on the map, its route
// menu, row `route`.
bool SendTheRobot(GameDriver& game, int32_t route) {
    for (int i = 0; i < 1000 && !Forecast::OnMap(maintenanceRobotX, maintenanceRobotY); i++)
        game.RunFrames(1);
    game.ClickAt(maintenanceRobotX, maintenanceRobotY);
    REQUIRE(consolePopup == 1, "the robot's menu (the robot at " + Num(maintenanceRobotX) + "," +
                                   Num(maintenanceRobotY) + ")");
    game.ClickAt(consolePopupX + 60, consolePopupY + 17 * route + 8);
    REQUIRE(maintenanceRobotRoute == route, "the robot on route " + Num(route));
    return true;
}

// At the robot's routes (view 229): the MEMORIZER linked to the robot, whose correct route
// names show there; ROUTE 102 and ROUTE 103 received.
bool ReceiveTheRouteNames(GameDriver& game) {
    using namespace memorizer_keys;
    game.TakeFromPanel(itemMemorizer);
    if (!Link(game, deviceRobot) || !Receive(game, 1) || !Receive(game, 2)) return false;
    REQUIRE(LocalRow("ROUTE 102") >= 4 && LocalRow("ROUTE 103") >= 4, "the route names stored");
    if (!ToLocalList(game)) return false;
    game.RightClickItemBack();
    return true;
}

// The item in hand sent back and the panel closed (a right click with empty hands opens it),
// a right click at a time with frames between them.
bool EmptyHands(GameDriver& game) {
    for (int i = 0; i < 10 && (heldItem != 0 || movingItem != 0 || inventoryPanelState != 0); i++) {
        if (heldItem != 0 || movingItem != 0)
            game.RightClickItemBack();
        else
            game.RightClick(320, 240);
        game.RunFrames(settleMargin);
    }
    REQUIRE(heldItem == 0 && movingItem == 0 && inventoryPanelState == 0,
            "empty hands (item " + Num(heldItem) + " held) and the panel closed");
    return true;
}

// Once the hero stands idle (in a room), the way out at `hotspot` (with `item` held, then
// sent back), and the frames until scene `to`.
bool TakeTheWay(GameDriver& game, int hotspot, int32_t to, int32_t item = 0) {
    if (item != 0)
        game.TakeFromPanel(item);
    else if (!EmptyHands(game))  // a held item would be used on the way
        return false;
    if (currentScene < 200) {
        // Idle a few frames running: an arrival's step in may start after its first frame.
        game.RunUntilIdle();
        game.RunFrames(settleMargin);
        game.RunUntilIdle();
        WAIT([] { return currentLine == 0; }, 600, "the line over");
    }
    game.ClickHotspot(hotspot);
    WAIT([to] { return currentScene == to; }, 600, "the way to " + Num(to));
    if (item != 0) game.RightClickItemBack();
    return true;
}

// From the ring-lock room (109, entered from 110: the laboratories' power back, which the
// laboratory's door from the hall waits for after the broadcast) through the corridor (108) by
// the card door into the laboratory and back: the GLOWING LENS seated in the analyzer
// again and its tray moved out to the sample seat; BLOOD SAMPLE #3 analysed and, on the touch
// screen's BIOMATTER page, the container on the pedestal adopted to it; the BIOCONTAINER taken
// and the CRYSTAL CONE put into it; with the MEMORIZER a new key code generated and sent to the
// biocontainer, transmitted (the container goes into the hero's body) and its stored copy
// scrambled.
bool TheBiocontainerSealedIn(GameDriver& game, const Milestone& keep) {
    using namespace memorizer_keys;
    // Into the corridor, whose arrival walks the hero up to the card door: with the card in
    // hand it opens and he goes on (else a click on the door with the card does).
    if (!TakeTheWay(game, 2, 108)) return false;
    game.TakeFromPanel(itemCardFromHall);
    game.RunUntilIdle();
    if (currentScene == 108) game.ClickHotspot(1);
    WAIT([] { return currentScene == 105; }, 600, "the laboratory");
    if (!EmptyHands(game)) return false;
    game.ClickWhenIdle(12);
    WAIT([] { return analyzerOpen != 0; }, 300, "the analyzer");
    game.TakeFromPanel(itemGlowingLens);
    game.ClickWindow(analyzerWindow, 6);
    REQUIRE(lensOut == 0 && analyzerTrayFrame == 121, "the lens seated");
    game.ClickWindow(analyzerWindow, 2);
    WAIT([] { return analyzerTrayFrame == 101 && analyzerTrayStep == 0; }, 200,
         "the tray at the sample seat");
    game.TakeFromPanel(itemBloodSample3);
    game.ClickWindow(analyzerWindow, 6);
    REQUIRE(analyzerSample == 3, "BLOOD SAMPLE #3 in the analyzer");
    WAIT([] { return analyzerTrayFrame == 0; }, 300, "the tray at rest");
    game.ClickWindow(analyzerWindow, 11);
    REQUIRE(touchScreenOpen != 0, "the touch screen");
    game.ClickWindow(touchScreenWindow, 4);  // BIOMATTER
    REQUIRE(touchScreenMode == 1, "the BIOMATTER page");
    WAIT([] { return fieldStep == 0; }, 300, "the field arm's half run");
    game.ClickWindow(touchScreenWindow, 5);
    REQUIRE(touchScreenSample == 3, "the sample chosen");
    WAIT([] { return fieldStep == 0; }, 300, "the adoption");
    game.ClickWindow(touchScreenWindow, 6);
    game.ClickWindow(analyzerWindow, 10);
    REQUIRE(analyzerOpen == 0, "the analyzer closed");
    MILESTONE();

    game.ClickWhenIdle(10);
    WAIT([] { return movingItem == itemBiocontainer1; }, 400, "the BIOCONTAINER");
    game.RightClickItemBack();
    game.UseInPanel(itemCrystalCone, itemBiocontainer1);
    REQUIRE(HasItem(itemBiocontainer8) && !HasItem(itemCrystalCone), "the cone in its container");

    game.TakeFromPanel(itemMemorizer);
    if (!ToLocalList(game)) return false;
    Key(game, keyGenerate);
    REQUIRE(memorizerMessage == msgGenerated, "a key code generated");
    const std::string code = memorizerTexts.localCodeList[memorizerCursor];
    if (!Link(game, deviceBiocontainer) || !Send(game, code.c_str())) return false;
    REQUIRE(memorizerMessage == msgKeyCodeChanged, "the container's key code changed");
    REQUIRE(std::string(memorizerTexts.keyCodeField) == code, "the key code field");
    if (!Transmit(game, code.c_str())) return false;
    REQUIRE(HasItem(itemBiocontainer9) && !HasItem(itemBiocontainer8), "the container sealed in");
    Key(game, keyScramble);
    REQUIRE(memorizerMessage == msgScrambled, "the stored copy scrambled");
    game.RightClickItemBack();
    MILESTONE();
    return TakeTheWay(game, 18, 108, itemCardFromHall) && TakeTheWay(game, 2, 109);
}

// From 102 into the wake-up room, where the security sphere answers the MEMORIZER:
// "SEC.LEVEL 6" received; back to 102.
bool TheSecurityLevelReceived(GameDriver& game) {
    using namespace memorizer_keys;
    if (!TakeTheWay(game, 3, 101)) return false;
    game.RunUntilIdle();
    // A click while a line shows ends the line: the arrival's remark over first.
    WAIT([] { return currentLine == 0; }, 600, "the wake-up room's remark over");
    game.RunFrames(settleMargin);
    game.TakeFromPanel(itemMemorizer);
    if (!Link(game, deviceSphere) || !Receive(game, 1)) return false;
    REQUIRE(LocalRow("SEC.LEVEL 6") >= 4, "SEC.LEVEL 6 stored");
    if (!ToLocalList(game)) return false;
    game.RightClickItemBack();
    return TakeTheWay(game, 14, 102);
}

}  // namespace

bool TheAliensTalk(GameDriver& game, const Milestone& keep, std::vector<int32_t>* taken) {
    WAIT([] { return conversation != 0; }, 300, "the aliens' talk");
    // At each menu the first choice not taken yet (the item question left alone).
    std::vector<int32_t> choices;
    const auto next = [&choices](const std::vector<int32_t>& offered) {
        for (int32_t id : offered)
            if (id != showObjectChoice &&
                std::find(choices.begin(), choices.end(), id) == choices.end()) {
                choices.push_back(id);
                return id;
            }
        return 0;
    };
    if (!colony_return_road::TalkThroughPicking(game, next, 6000)) return false;
    if (taken != nullptr) *taken = choices;
    WAIT([] { return currentScene == 114; }, 600, "the walk out to 114");
    REQUIRE(HasItem(itemGun) && HasItem(itemGunLoad) && HasItem(itemSecretSign),
            "the GUN, its load and the SECRET SIGN handed over");
    MILESTONE();
    return true;
}

bool EscapeIntoTheVents(GameDriver& game, const Milestone& keep) {
    WAIT([] { return currentScene == 114; }, 600, "the walk out to 114");
    REQUIRE(pendingGameOverLine == 0x100104, "the alarm's line pending in 114");
    game.RunUntilIdle();
    game.ClickHotspot(3);
    WAIT([] { return currentScene == 113; }, 600, "the way down to 113");
    game.ClickWhenIdle(1);
    WAIT([] { return sensorPanelOpen != 0; }, 300, "the sensor panel");
    game.RunUntilIdle();  // at the panel, a step from the door
    RingsOnTheSensors(game);
    game.RunFrames(1);
    REQUIRE(sensorDisplayFrame == 33, "the combination accepted");
    game.FlyHome();
    WAIT([] { return sensorDoorFrame == 20; }, 100, "the door to 112");
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 112; }, 300, "the projector room");
    REQUIRE(pendingGameOverLine == 0x100105, "the shots' line pending in 112");
    MILESTONE();

    game.ClickWhenIdle(11);
    WAIT([] { return pendingGameOverLine == 0; }, 300, "the narrow escape");
    REQUIRE(currentLine == (112 << 22) + 101, "the narrow escape's line");
    game.ClickWhenIdle(6);
    WAIT([] { return currentScene == 111; }, 400, "the memorizer room");
    game.RunUntilIdle();
    game.UseInPanel(itemGunLoad, itemGun);
    REQUIRE(gunCharged == 1, "the GUN charged");
    game.TakeFromPanel(itemGun);
    game.ClickHotspot(3);
    WAIT([] { return currentScene == 209; }, 400, "film 3 and the vents");
    REQUIRE(ventGrateBurned == 1 && gunCharged == 0, "the grate burned by the GUN's charge");
    MILESTONE();
    return true;
}

bool ThroughTheVentsTo103(GameDriver& game, const Milestone& keep) {
    if (!GoTo(game, 111)) return false;
    game.RunUntilIdle();
    game.ClickHotspot(15);
    WAIT([] { return currentScene == 110; }, 600, "the robot room");
    game.RunUntilIdle();
    if (!SitAtTheConsole(game) || !SetField(game, 1, 0) || !SetField(game, 4, 0)) return false;
    if (!FromTheConsoleIntoTheVents(game, 229, {215}, {{3, 0}})) return false;
    MILESTONE();

    game.TakeFromPanel(itemBlade);
    game.ClickHotspot(2);
    REQUIRE(robotArmState == 2, "the robot arm cut");
    WAIT([] { return movingItem == itemRobotHand || heldItem == itemRobotHand; }, 60,
         "the ROBOT HAND");
    game.FlyHome();
    REQUIRE(heldItem == itemRobotHand, "the ROBOT HAND in hand");
    if (!ReceiveTheRouteNames(game)) return false;
    game.TakeFromPanel(itemRobotHand);
    if (!GoTo(game, 243, {215})) return false;
    game.ClickHotspot(2);
    game.ClickHotspot(3);
    REQUIRE(ventGrateScrewLeft + ventGrateScrewRight == 2, "the grate's screws out");
    game.RightClickItemBack();
    game.ClickHotspot(6);
    WAIT([] { return currentScene == 103; }, 10, "the grate down to 103");
    MILESTONE();
    return true;
}

bool TheNecklaceOff(GameDriver& game, const Milestone& keep) {
    WAIT([] { return currentScene == 243; }, 600, "the grate lifted");
    REQUIRE(backgroundIndex == 1, "the grate seen from the room");
    if (!TakeTheWay(game, 11, 103) || !TakeTheWay(game, 2, 102) ||
        !TakeTheWay(game, 5, 104, itemCardFromHall) || !TakeTheWay(game, 13, 151))
        return false;
    MILESTONE();

    game.TakeFromPanel(itemACard);
    game.ClickWhenIdle(11);
    WAIT([] { return medConsoleWindowOpen != 0 && walkAction == 0; }, 400, "the console's window");
    game.RightClickItemBack();
    REQUIRE(medConsolePage == 8, "the console's first page");
    game.ClickAt(medConsoleWindowX + 100, medConsoleWindowY + 66);  // ABDUCTEES
    REQUIRE(medConsolePage == 1, "ABDUCTEES");
    game.ClickAt(medConsoleWindowX + 100, medConsoleWindowY + 95);  // REMOVE NECKLACE
    REQUIRE(medConsolePage == 4, "REMOVE NECKLACE");
    game.ClickWhenIdle(9);
    WAIT([] { return necklaceState == 2; }, 600, "the robot to take the NECKLACE off");
    REQUIRE(movingItem == itemNecklace, "the NECKLACE flying to the hero");
    game.FlyHome();
    game.RightClickItemBack();
    REQUIRE(HasItem(itemNecklace), "the NECKLACE in the panel");
    WAIT([] { return medRobotStep == 0; }, 300, "the robot's way back");
    // The blood samples from the cabinet, the lowest left each time: #1, #2, then #3.
    for (int32_t sample : {itemBloodSample1, itemBloodSample2, itemBloodSample3}) {
        game.ClickWhenIdle(20);
        WAIT([] { return movingItem != 0 || heldItem != 0; }, 400, "a blood sample");
        game.FlyHome();
        REQUIRE(heldItem == sample, "blood sample " + Num(sample));
        game.RightClickItemBack();
    }
    MILESTONE();

    if (!TakeTheWay(game, 1, 104) || !TakeTheWay(game, 5, 102, itemCardFromHall) ||
        !TheSecurityLevelReceived(game) || !TakeTheWay(game, 9, 103) || !TakeTheWay(game, 11, 243))
        return false;
    REQUIRE(backgroundIndex == 1, "the grate seen from the room");
    game.ClickHotspot(4);
    WAIT([] { return currentScene == 244; }, 600, "the grate let down into view 244");
    MILESTONE();
    return true;
}

bool TheRobotAtItsStation(GameDriver& game, const Milestone& keep) {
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
    if (!IntoTheRooms(
            game, ventToConsoleFrames + fieldFrames + waitLimit + routeFrames + settleFrames + 10,
            atConsole, stay))
        return false;
    REQUIRE(currentScene == 110, "the robot room");
    game.RunUntilIdle();
    if (!SitAtTheConsole(game)) return false;
    for (const FieldSetting& f : fields)
        if (!SetField(game, f.field, f.on)) return false;
    if (!SendTheRobot(game, 3) || !FromTheConsoleIntoTheVents(game, 262, {215}, {{3, 0}}))
        return false;
    MILESTONE();

    WAIT([] { return RobotAtStation(); }, 6000, "the robot at its station");
    game.TakeFromPanel(itemNecklace);
    game.ClickHotspot(2);  // the robot, in front of the way down
    REQUIRE(robotWearsNecklace == 1, "the NECKLACE on the robot");
    game.FlyHome();
    {
        using namespace memorizer_keys;
        game.TakeFromPanel(itemMemorizer);
        if (!Link(game, deviceRobot)) return false;
        for (const char* route : {"ROUTE 102", "ROUTE 103"}) {
            if (!Send(game, route)) return false;
            REQUIRE(memorizerMessage == msgCrcOk, std::string(route) + " repaired");
        }
        if (!ToLocalList(game)) return false;
        game.RightClickItemBack();
    }
    MILESTONE();
    return true;
}

bool IntoTheContainer(GameDriver& game, const Milestone& keep) {
    constexpr int32_t waitLimit = 400;
    const RoomStay stay = [](const Forecast& forecast, int32_t in) {
        const int32_t shown = forecast.RobotOnMap(in + ventToConsoleFrames);
        return shown >= 0 &&
               forecast.Clear({{rooms, in - hopFrames, shown + routeFrames + toTheRingDoorFrames}});
    };
    if (!IntoTheRooms(game,
                      ventToConsoleFrames + waitLimit + routeFrames + toTheRingDoorFrames + 10, {},
                      stay))
        return false;
    REQUIRE(currentScene == 110, "the robot room");
    game.RunUntilIdle();
    if (!SitAtTheConsole(game) || !SendTheRobot(game, 2)) return false;
    game.ClickHotspot(17);
    WAIT([] { return currentScene == 110; }, 10, "the robot room");
    game.RightClickItemBack();
    game.ClickWhenIdle(5);
    WAIT([] { return robotRoomDoorFrame == 20; }, 600, "the lever to open the door");
    game.ClickHotspot(6);
    WAIT([] { return currentScene == 109; }, 600, "the ring door room");
    MILESTONE();

    WAIT([] { return maintenanceRobotRoute == 101; }, 20000, "the robot's route's end");
    if (!TheBiocontainerSealedIn(game, keep)) return false;
    game.ClickWhenIdle(11);
    WAIT([] { return currentScene == 155; }, 600, "the hangar");
    game.RunUntilIdle();
    game.TakeFromPanel(itemMemorizer);
    if (!memorizer_keys::Transmit(game, "SEC.LEVEL 6")) return false;
    REQUIRE(securitySphereAccel == 100, "the sphere settling");
    // The container's code received while it stands open.
    if (!memorizer_keys::Link(game, deviceContainer) || !memorizer_keys::Receive(game, 0))
        return false;
    const std::string containerCode = memorizerTexts.remoteCodeList[0];
    game.RightClickItemBack();
    game.ClickWhenIdle(2);
    WAIT([] { return movingItem == itemOxygenTank; }, 400, "a tank");
    game.FlyHome();
    game.RightClickItemBack();
    game.RunUntilIdle();
    game.ClickAt(397, 296);  // the mask
    WAIT([] { return movingItem == itemMask; }, 400, "the mask");
    game.FlyHome();
    game.RightClickItemBack();
    game.ClickWhenIdle(3);
    WAIT([] { return walkAction == 0 && !IsActorBusy(playerActor); }, 600,
         "the way into the container");
    game.TakeFromPanel(itemMemorizer);
    if (!memorizer_keys::Transmit(game, containerCode.c_str())) return false;
    WAIT([] { return containerStep == 0; }, 300, "the container to close");
    REQUIRE(containerFrame < 2, "the container closed");
    game.RightClickItemBack();
    MILESTONE();

    // The MASK used on the TANK in the panel.
    game.UseInPanel(itemMask, itemOxygenTank);
    MILESTONE();
    return true;
}

bool IntoTheColony(GameDriver& game, const Milestone& keep, bool* discAsked) {
    // Film 4 passes the capture checks into films 10 and 11; without an install the second
    // disc is asked for, and OK (no-disc mode finds it) goes on into the colony.
    WAIT([] { return currentScene == 8 || currentScene == 301; }, 20000,
         "films 4, 10 and 11 (or the insert-disc screen)");
    if (discAsked != nullptr) *discAsked = currentScene == 8;
    if (currentScene == 8) {
        REQUIRE(neededDiscMask == 0x102, "the second disc asked for");
        game.RunFrames(10);
        game.ClickAt(280, 427);
        WAIT([] { return currentScene == 301; }, 600, "the colony");
    }
    REQUIRE(gameOverLine == 0, "no game over on the way");
    MILESTONE();
    return true;
}

}  // namespace escape_road
