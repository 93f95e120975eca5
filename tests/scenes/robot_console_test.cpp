// The console of scene 153 on generated data: its enter cases, the force fields with and
// without a ring, the menu bar's entries by the frames' x offsets, the restricted terminal,
// the route menu, the markers that follow the robot, and the scrolling text pages.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner.h"
#include "runtime/sentence_line.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/robot_console.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_drones.h"
#include "scenes/first/vent_maze_words.h"
#include "tests/scenes/quiet_run.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

// Drives the console script of scene 153 through SceneHarness and checks the globals it sets: the
// entry message, the force fields, the menu bar, the route popup, the marker sprites and the text
// page scroll. The Console fixture gives each test a fresh harness loaded with scenes 153 and 110.
// Its TearDown clears broadcastSeen and the first-chapter hooks that tests change. Most tests
// enter through EnterWithRing, which sets the held item before EnterScene because entry reads it,
// and then call OpenLifeSupport to reach the map. Clicks and hovers go through the harness, and
// results are read straight from the globals. MarkerRecords runs the scene script once against an
// empty display list, so the markers can be checked apart from a full frame.
HarnessOptions ConsoleOptions() {
    HarnessOptions o;
    o.scenes = {153, 110};
    return o;
}

// Counts the records of one sound resource, whatever their volume or pan.
int32_t CountSounds(const SceneHarness& game, int32_t sound) {
    int32_t n = 0;
    for (const RecordedSound& s : game.sounds) n += s.sound == static_cast<ResourceNumber>(sound);
    return n;
}

// Still drones and robot, so that the page shows them where the test put them.
void HoldStill() {
    drone1Heading = drone2Heading = maintenanceRobotHeading = 4000;
}

// Enters from 110 after the broadcast with a ring: the screen awake, the fields granted.
void EnterWithRing(SceneHarness& game) {
    // The broadcast and the held ring must be set before entry; EnterCases shows that entry reads
    // both to decide the ring and the message.
    broadcastSeen = 1;
    heldItem = cursorShape = itemCyanRing;
    game.EnterScene(153, {}, 110);
    HoldStill();
}

void OpenLifeSupport(SceneHarness& game) {
    game.ClickAt(consoleMenuOffsets[0] + 10, 10);  // LIFE SUPPORT
    game.RunFrames(1);
    // Life support sets background 1 and zone map 3. In every menu entry checked below, the map
    // index is the background plus 2.
    ASSERT_EQ(backgroundIndex, 1);
    ASSERT_EQ(zoneMapIndex, 3);
}

class Console : public ::testing::Test {
protected:
    SceneHarness game{ConsoleOptions()};
    // Resets the broadcast word and the chapter hooks, so neither RouteMenu's replaced data names
    // nor a set broadcast reaches the next test.
    void TearDown() override {
        broadcastSeen = 0;
        ResetFirstChapterHooks();
    }
};

TEST_F(Console, EnterCases) {
    struct Case {
        int32_t from, broadcast, item;
        int32_t fromWakeRoom, ring, awake, message;
    };
    // After the first three columns come the expected consoleFromWakeRoom, ring, awake and
    // message. Traced: from 101 only the wake-room flag is set. From 110 before the broadcast, a
    // red ring wakes the screen with message 2 but grants no ring. After the broadcast, the cyan
    // ring is granted with message 0. A blade wakes nothing and gets message 3.
    const Case cases[] = {
        {101, 0, 0, 1, 0, 0, 0},
        {110, 0, itemRedRing, 0, 0, itemRedRing, 2},
        {110, 1, itemCyanRing, 0, itemCyanRing, itemCyanRing, 0},
        {110, 1, itemBlade, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " item " << c.item);
        broadcastSeen = c.broadcast;
        heldItem = cursorShape = c.item;
        // Cleared so the fly-back check sees only this entry's item.
        movingItem = 0;
        game.EnterScene(153, {}, c.from);
        EXPECT_EQ(consoleFromWakeRoom, c.fromWakeRoom);
        EXPECT_EQ(consoleAccessRing, c.ring);
        EXPECT_EQ(consoleAwake, c.awake);
        EXPECT_EQ(consoleMessage, c.message);
        // Whatever was held, entry empties the hand.
        EXPECT_EQ(heldItem, 0);
        if (c.item != 0) {
            EXPECT_EQ(movingItem, c.item) << "the item flies back";
        }
        EXPECT_EQ(sequenceActive, 1);
        EXPECT_EQ(inventoryEnabled, 0);
        // Hotspot 17 leaves the console for the scene it came from, turning the sequence off and
        // the inventory back on.
        game.ClickHotspot(17);
        game.RunFrames(1);
        EXPECT_EQ(currentScene, c.from);
        EXPECT_EQ(sequenceActive, 0);
        EXPECT_EQ(inventoryEnabled, 1);
        // Clears the returning item so the next case enters with nothing in flight.
        movingItem = itemReturning = 0;
    }
}

TEST_F(Console, ARingSwitchesTheFields) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    game.ClearRecords();
    // Hotspot 3 turns field 3 off with one off sound, then back on with one on sound.
    game.ClickHotspot(3);
    EXPECT_EQ(forceField3, 0);
    EXPECT_EQ(CountSounds(game, consoleFieldOffSound), 1);
    game.ClickHotspot(3);
    EXPECT_EQ(forceField3, 1);
    EXPECT_EQ(CountSounds(game, consoleFieldOnSound), 1);
    // Zone 5 only shows message 5; the sum of 4 shows that every field ends on.
    game.ClickHotspot(5);
    EXPECT_EQ(consoleMessage, 5);
    EXPECT_EQ(forceField1 + forceField2 + forceField3 + forceField4, 4);
}

TEST_F(Console, WithoutARingEveryFieldRefuses) {
    broadcastSeen = 1;
    heldItem = cursorShape = itemBlade;
    game.EnterScene(153, {}, 110);
    HoldStill();
    // Without a granted ring the screen is asleep on entry, and this click wakes it.
    game.ClickAt(320, 300);  // wakes the screen
    EXPECT_EQ(consoleAwake, 1);
    OpenLifeSupport(game);
    for (int32_t zone = 1; zone <= 5; zone++) {
        SCOPED_TRACE(zone);
        game.ClearRecords();
        // Each zone, field or not, refuses with message 5, and one refusal sound follows after a
        // frame.
        game.ClickHotspot(zone);
        EXPECT_EQ(consoleMessage, 5);
        game.RunFrames(1);
        EXPECT_EQ(CountSounds(game, consoleRefusalSound), 1);
        const int start = game.frame;
        game.RunUntil([] { return consoleMessage == 3; }, 120, "the standing message");
        // Expected wait: 0x35000 = 217088; × 1000 / 65536 = 3312; / 33 = 100 frames, give or take
        // 2, before message 3 stands again, with no second sound.
        EXPECT_NEAR(game.frame - start, 0x35000 * 1000 / 65536 / 33, 2);
        EXPECT_EQ(CountSounds(game, consoleRefusalSound), 1);
    }
    EXPECT_EQ(forceField1 + forceField2 + forceField3 + forceField4, 4);
}

TEST_F(Console, MenuEntriesByTheFramesOffsets) {
    EnterWithRing(game);
    // consoleMenuOffsets mark the right end of each entry: a pixel left of offset k - 3 lies in
    // entry 48 + k. Traced, k = 3 hovers offset 0 minus 1 and expects MAIN, 51.
    for (int32_t k = 3; k <= 11; k++) {
        game.Hover(consoleMenuOffsets[k - 3] - 1, 10);
        EXPECT_EQ(cursorHotspot, 48 + k) << k;
    }
    // From offset 8 onward the bar is entry 60.
    game.Hover(consoleMenuOffsets[8], 10);
    EXPECT_EQ(cursorHotspot, 60);
    // At y 22 the same x is below the bar and hits no menu entry.
    game.Hover(consoleMenuOffsets[8], 22);
    EXPECT_TRUE(cursorHotspot < 51 || cursorHotspot > 60) << cursorHotspot;
}

TEST_F(Console, TheWakeRoomsTerminalRefusesFourEntries) {
    game.EnterScene(153, {}, 101);
    game.ClickAt(320, 300);  // the first click wakes it
    EXPECT_EQ(consoleAwake, 1);
    // Pairs of refused entry and expected menu mark; the mark is the entry minus 49, so 52 gives
    // 3. Each refusal shows message 4 and opens neither a page nor a background.
    const int32_t marks[][2] = {{52, 3}, {55, 6}, {56, 7}, {59, 10}};
    for (const auto& [entry, mark] : marks) {
        // Offset i plus 10 falls inside entry 52 + i.
        game.ClickAt(consoleMenuOffsets[entry - 52] + 10, 10);
        EXPECT_EQ(consoleMessage, 4) << entry;
        EXPECT_EQ(consoleMenuMark, mark) << entry;
        EXPECT_EQ(backgroundIndex, 0) << entry;
        EXPECT_EQ(consolePage, 0) << entry;
    }
    // ABDUCTEES (57) is not refused from the wake room and opens page 7.
    game.ClickAt(consoleMenuOffsets[5] + 10, 10);  // ABDUCTEES opens
    EXPECT_EQ(consolePage, 7);
}

TEST_F(Console, RouteMenu) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    // Opens the popup by clicking on the robot's map position.
    const auto openMenu = [&] {
        game.ClickAt(maintenanceRobotX, maintenanceRobotY);
        ASSERT_EQ(consolePopup, 1);
    };
    // Clicks 8 pixels into a row, which lies inside both a 17-pixel row and the 15-pixel last row.
    // A pick closes the popup.
    const auto pickRow = [&](int32_t row) {
        game.ClickAt(consolePopupX + 60, consolePopupY + 17 * row + 8);
        EXPECT_EQ(consolePopup, 0);
    };
    openMenu();
    EXPECT_EQ(consolePopupX, 55);
    EXPECT_EQ(consolePopupY, 175);
    pickRow(1);  // entry 9 still damaged
    EXPECT_EQ(consoleMessage, 6);
    EXPECT_EQ(maintenanceRobotRoute, 0);

    // The memorizer repairs the robot's copy of ROUTE 102.
    static char names[12][chapterDataNameSize];
    // Copies the hooks' twelve names into a static array, so the pointer left in firstChapterHooks
    // stays valid after the lambda-free scope ends. TearDown resets the hooks.
    std::memcpy(names, firstChapterHooks.dataNames, sizeof names);
    // Entry 9 now reads ROUTE 102.
    std::strcpy(names[9], "ROUTE 102");
    firstChapterHooks.dataNames = names;
    openMenu();
    pickRow(1);  // without the NECKLACE: the hero's line
    // The hero's line is 153 << 22 plus 80, and the route stays unset.
    EXPECT_EQ(currentLine, (153 << 22) + 80);
    EXPECT_EQ(maintenanceRobotRoute, 0);
    robotWearsNecklace = 1;
    openMenu();
    pickRow(1);
    // Only with the necklace worn does row 1 set route 1.
    EXPECT_EQ(maintenanceRobotRoute, 1);

    // Drone 1 at 272 keeps the row-3 warning, yet the route is still set to 3.
    drone1Y = 272;  // a drone near the station
    drone2Y = 400;
    consoleMessage = 0;
    openMenu();
    EXPECT_EQ(consolePopupX, 250);
    EXPECT_EQ(consolePopupY, 380);
    pickRow(3);
    EXPECT_EQ(maintenanceRobotRoute, 3);
    EXPECT_EQ(consoleMessage, 6);
    // Row 3 warns only while a drone's y is below 273.
    drone1Y = drone2Y = 273;
    consoleMessage = 0;
    openMenu();
    pickRow(3);
    EXPECT_EQ(maintenanceRobotRoute, 3);
    EXPECT_EQ(consoleMessage, 0);

    maintenanceRobotRoute = 101;  // gone for good
    openMenu();
    pickRow(0);
    EXPECT_EQ(maintenanceRobotRoute, 101);
}

// The menu bar's entries after the broadcast: each label, the pan of its click, and the page
// or background it opens.
// Seen from the wake-up room, "MAIN" leads back there (and gives the inventory back).
TEST_F(Console, MainFromTheWakeRoomLeadsBackThere) {
    game.EnterScene(153, {}, 101);
    game.ClickAt(320, 300);  // the first click wakes it
    ASSERT_EQ(consoleAwake, 1);
    inventoryEnabled = 0;
    game.ClickAt(consoleMenuOffsets[0] - 1, 10);  // MAIN
    EXPECT_EQ(nextScene, 101);
    EXPECT_EQ(inventoryEnabled, 1);
}

// The moving marker swings between x 349 and 381 with a step every 0x3333; the markers' blink
// toggles every 0x999A.
TEST_F(Console, TheMovingMarkerAndTheBlink) {
    // An upper bound on game clock units per frame, used as the tolerance for the next-time
    // checks.
    constexpr int32_t frameUnits = 2200;
    EnterWithRing(game);
    // Saved here and put back at the end so the fight mode does not leak into later tests.
    const int32_t fight = laserFightMode;
    laserFightMode = 0;  // the marker moves while no laser fight runs
    robotWearsNecklace = 0;
    struct Turn {
        int32_t x, step, nextX, nextStep;
    };
    // Traced: at 380, stepping +1 reaches 381 and the step turns to -1. At 350, stepping -1
    // reaches 349 and the step turns to +1. At 371 the marker just moves to 372.
    for (const Turn& t : {Turn{380, 1, 381, -1}, Turn{350, -1, 349, 1}, Turn{371, 1, 372, 1}}) {
        consoleMarkerX = t.x;
        consoleMarkerStep = t.step;
        // Setting the marker time one unit in the past makes the next frame take a step.
        consoleMarkerTime = GameTimeAdd(gameClock, -1);
        game.RunFrames(1);
        EXPECT_EQ(consoleMarkerX, t.nextX) << t.x;
        EXPECT_EQ(consoleMarkerStep, t.nextStep) << t.x;
        // The new time lies at most 0x3333 ahead. Allowing up to two frames of clock advance, it
        // lies more than 0x3333 - 4400 ahead.
        const int32_t ahead = GameTimeDiff(consoleMarkerTime, gameClock);
        EXPECT_GT(ahead, 0x3333 - 2 * frameUnits);
        EXPECT_LE(ahead, 0x3333);
    }
    const int32_t blink = consoleBlink;
    // The blink uses the same approach: made due now, it toggles on the next frame and is set up
    // to 0x999A ahead, within one frame's units.
    consoleBlinkTime = GameTimeAdd(gameClock, -1);
    game.RunFrames(1);
    EXPECT_NE(consoleBlink, blink);
    const int32_t ahead = GameTimeDiff(consoleBlinkTime, gameClock);
    EXPECT_GT(ahead, 0x999A - frameUnits);
    EXPECT_LE(ahead, 0x999A);
    laserFightMode = fight;
}

// The route menu's rows are 17 pixels high, the last 15: hotspots 0x50-0x53 over x 0-120 and
// y 0-65 of the popup.
TEST_F(Console, TheRouteRowsAre17PixelsHigh) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    game.ClickAt(maintenanceRobotX, maintenanceRobotY);
    ASSERT_EQ(consolePopup, 1);
    // Row offsets from the popup's corner, traced: dy 16 is still row 0 (0x50), dy 17 is row 1, dy
    // 34 is row 2, and dy 51 to 65 is the last row, 0x53.
    const int32_t px = consolePopupX, py = consolePopupY;
    struct Row {
        int32_t dx, dy, hotspot;
    };
    const Row rows[] = {{0, 0, 0x50},   {60, 16, 0x50}, {60, 17, 0x51}, {60, 33, 0x51},
                        {60, 34, 0x52}, {60, 51, 0x53}, {120, 65, 0x53}};
    for (const Row& r : rows) {
        game.Hover(px + r.dx, py + r.dy);
        EXPECT_EQ(cursorHotspot, r.hotspot) << r.dx << "," << r.dy;
    }
    // Just past the right edge (121) or the bottom (66) no row is hovered, and hovering never
    // closes the popup.
    for (const Row& r : {Row{121, 10, 0}, Row{60, 66, 0}}) {
        game.Hover(px + r.dx, py + r.dy);
        EXPECT_TRUE(cursorHotspot < 0x50 || cursorHotspot > 0x53) << r.dx << "," << r.dy;
    }
    EXPECT_EQ(consolePopup, 1);
}

// On the map the zone under the cursor lights its frame of 153.7.4; zone 3 lights none.
TEST_F(Console, EachMapZoneLightsItsFrame) {
    EnterWithRing(game);
    // Pairs of map zone and lit frame; frame 0 means no record of sprite 4 at all.
    const std::pair<int32_t, int32_t> zoneFrames[] = {
        {1, 12}, {2, 2}, {3, 0},  {4, 1},  {5, 11}, {6, 10}, {7, 9},
        {8, 8},  {9, 7}, {10, 6}, {11, 5}, {12, 4}, {13, 3},
    };
    for (const auto& [zone, frame] : zoneFrames) {
        SCOPED_TRACE(zone);
        int x = 0, y = 0;
        // The point inside each zone comes from layout 2 of scene 153 rather than from fixed
        // coordinates.
        ASSERT_TRUE(game.LayoutPoint(153, 2, zone, &x, &y));
        game.Hover(x, y);
        ASSERT_EQ(cursorHotspot, zone);
        const std::vector<DLREC> lit = game.Sprites(MakeResourceNumber(153, rtSprite, 4));
        if (frame == 0) {
            EXPECT_TRUE(lit.empty());
            continue;
        }
        // Each other zone lights exactly one frame.
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].fr, frame);
    }
}

TEST_F(Console, MenuEntriesTheirLabelsSoundsAndPages) {
    struct Entry {
        int32_t hotspot;
        const char* label;
        int32_t pan;
        int32_t page, background;
    };
    // The click pan steps by 600 from MAIN's -3000: hotspot h gives -3000 + 600 × (h - 51), so 60
    // gives 2400. The text entries open pages 3 to 10 on background 0, while LIFE SUPPORT and MAIN
    // set background 1. MAIN comes last because it leaves the console.
    const Entry entries[] = {
        {53, "POWER", -1800, 3, 0},        {54, "DIAGNOSTICS", -1200, 4, 0},
        {55, "SECURITY", -600, 5, 0},      {56, "PERSONNEL", 0, 6, 0},
        {57, "ABDUCTEES", 600, 7, 0},      {58, "OPERATIONS", 1200, 8, 0},
        {59, "SCHEDULE", 1800, 9, 0},      {60, "MESSAGES", 2400, 10, 0},
        {52, "LIFE SUPPORT", -2400, 0, 1}, {51, "MAIN", -3000, 0, 1},
    };
    EnterWithRing(game);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.label);
        // Entry 60 is hovered at offset 8, and every other entry one pixel left of its ending
        // offset.
        const int x =
            e.hotspot == 60 ? consoleMenuOffsets[8] : consoleMenuOffsets[e.hotspot - 51] - 1;
        sentenceText.clear();
        game.Hover(x, 10);
        ASSERT_EQ(cursorHotspot, e.hotspot);
        EXPECT_EQ(sentenceText, e.label);
        game.ClearRecords();
        game.ClickAt(x, 10);
        // MAIN's click is checked without a further frame; every other entry gets one frame before
        // the checks.
        if (e.hotspot != 51) game.RunFrames(1);
        int n = 0;
        for (const RecordedSound& r : game.sounds)
            if (r.sound == static_cast<ResourceNumber>(consoleMenuSound)) {
                EXPECT_EQ(r.pan, e.pan);
                n++;
            }
        EXPECT_EQ(n, 1);
        EXPECT_EQ(consolePage, e.page);
        EXPECT_EQ(backgroundIndex, e.background);
        // The zone map index follows the background: 2 on a text page, 3 on life support.
        EXPECT_EQ(zoneMapIndex, e.background + 2);
    }
    EXPECT_EQ(nextScene, 110) << "MAIN leads back to the robot room";
}

// With the ring each of the zones 1-4 switches its own field.
TEST_F(Console, EachFieldZoneSwitchesItsOwnField) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    // Index 0 is left empty so that a zone number picks its own field directly.
    int32_t* fields[5] = {nullptr, &forceField1, &forceField2, &forceField3, &forceField4};
    for (int32_t zone = 1; zone <= 4; zone++) {
        SCOPED_TRACE(zone);
        sentenceText.clear();
        int x = 0, y = 0;
        // Points come from layout 3 of scene 153.
        ASSERT_TRUE(game.LayoutPoint(153, 3, zone, &x, &y));
        game.Hover(x, y);
        EXPECT_EQ(sentenceText, "FORCE FIELD");
        game.ClickAt(x, y);
        // Only the clicked zone's field goes off and the rest stay 1. The field is switched back
        // on before the next zone is tried.
        for (int32_t f = 1; f <= 4; f++) EXPECT_EQ(*fields[f], f == zone ? 0 : 1) << f;
        *fields[zone] = 1;
    }
    // Zone 5 also carries the force field label, though the refusal and ring tests show that it
    // switches nothing. Zones 6 and 8 have labels of their own.
    const std::pair<int32_t, const char*> others[] = {
        {5, "FORCE FIELD"}, {6, "VENTILATION GRATE"}, {8, "VENTILATION CORRIDOR"}};
    for (const auto& [zone, label] : others) {
        int x = 0, y = 0;
        ASSERT_TRUE(game.LayoutPoint(153, 3, zone, &x, &y));
        sentenceText.clear();
        game.Hover(x, y);
        EXPECT_EQ(sentenceText, label) << zone;
    }
}

// The robot button (x 456-470, y 186-200) opens the robot's information, with message 7.
TEST_F(Console, TheRobotButton) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    const std::pair<int, int> inside[] = {{456, 186}, {470, 200}};
    // Each point lies one pixel past a side of the inclusive box, x 456 to 470 and y 186 to 200.
    const std::pair<int, int> outside[] = {{455, 190}, {471, 190}, {460, 185}, {460, 201}};
    for (const auto& [x, y] : inside) {
        game.Hover(x, y);
        EXPECT_EQ(cursorHotspot, 21) << x << "," << y;
    }
    for (const auto& [x, y] : outside) {
        game.Hover(x, y);
        EXPECT_NE(cursorHotspot, 21) << x << "," << y;
    }
    game.ClearRecords();
    game.ClickAt(460, 190);
    // The button opens popup 7 at (480, 186) with message 7 and one robot sound.
    EXPECT_EQ(consolePopup, 7);
    EXPECT_EQ(consolePopupX, 480);
    EXPECT_EQ(consolePopupY, 186);
    EXPECT_EQ(consoleMessage, 7);
    EXPECT_EQ(CountSounds(game, consoleRobotSound), 1);
    // On route 2 the route menu opens at (500, 230).
    game.ClickAt(200, 400);
    maintenanceRobotRoute = 2;
    game.ClickAt(maintenanceRobotX, maintenanceRobotY);
    ASSERT_EQ(consolePopup, 1);
    EXPECT_EQ(consolePopupX, 500);
    EXPECT_EQ(consolePopupY, 230);
}

// Markers and drones on the life-support page, as the script adds them.
std::vector<DLREC> MarkerRecords() {
    // Empties the display list and runs the scene script once, so only the records of this one
    // pass are read.
    displayListCount = 0;
    Scene153();
    std::vector<DLREC> found;
    for (int i = 0; i < displayListCount; i++)
        if (displayList[i].no == static_cast<ResourceNumber>(consoleMarkerSprite))
            found.push_back(displayList[i]);
    return found;
}

// Matches the frame and the top-left corner exactly.
bool HasMarker(const std::vector<DLREC>& records, int32_t frame, int32_t x, int32_t y) {
    for (const DLREC& r : records)
        if (r.fr == frame && r.x1 == x && r.y1 == y) return true;
    return false;
}

// The robot on the map answers to a cursor within 7 pixels of it on both axes.
TEST_F(Console, TheRobotAnswersWithinSevenPixels) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    maintenanceRobotX = 89;
    maintenanceRobotY = 374;
    struct Case {
        int32_t dx, dy;
        bool hovered;
    };
    // An offset of up to 7 on both axes hovers hotspot 22; an offset of 8 on either axis does not.
    const Case cases[] = {{7, 7, true},   {-7, -7, true}, {7, -7, true},  {8, 0, false},
                          {-8, 0, false}, {0, 8, false},  {0, -8, false}, {8, 8, false}};
    for (const Case& c : cases) {
        game.Hover(89 + c.dx, 374 + c.dy);
        EXPECT_EQ(cursorHotspot == 22, c.hovered) << c.dx << "," << c.dy;
    }
}

TEST_F(Console, MarkersFollowTheRobotThatWearsTheNecklace) {
    EnterWithRing(game);
    OpenLifeSupport(game);
    robotWearsNecklace = 1;
    laserFightMode = 0;
    consoleBlink = 1;
    // The blink is forced on and its next toggle pushed far out, so every script pass draws the
    // markers.
    consoleBlinkTime = GameTimeAdd(gameClock, 0x100000);
    // Below y 276 the markers take the robot's x, at most 200; from 276 on, X = (y - 323) * 84 /
    // -47 + 5.
    struct Near {
        int32_t x, y, markerX;
    };
    // Traced: at y 275, x 500 is capped to a marker x of 200 and x 150 keeps 150. At y 276 the
    // formula gives (276 - 323) × 84 / -47 + 5 = 84 + 5 = 89.
    for (const Near& n : {Near{500, 275, 200}, Near{150, 275, 150}, Near{500, 276, 89}}) {
        maintenanceRobotX = n.x;
        maintenanceRobotY = n.y;
        const auto records = MarkerRecords();
        EXPECT_TRUE(HasMarker(records, 2, n.markerX, 225)) << n.x << "," << n.y;
        EXPECT_TRUE(HasMarker(records, 2, n.markerX, 263)) << n.x << "," << n.y;
        EXPECT_TRUE(HasMarker(records, 6, n.markerX, 210)) << n.x << "," << n.y;
    }
    maintenanceRobotX = 500;
    maintenanceRobotY = 319;
    // At y 319: -4 × 84 = -336, divided by -47 truncates to 7, plus 5 gives 12.
    EXPECT_TRUE(HasMarker(MarkerRecords(), 2, 12, 225));
    maintenanceRobotY = 320;
    // At y 320 the formula would give 10, yet no marker stands at that x.
    EXPECT_FALSE(HasMarker(MarkerRecords(), 6, 10, 210));
    EXPECT_FALSE(HasMarker(MarkerRecords(), 2, 10, 225));
    maintenanceRobotY = 375;
    // At y 375 and y 480 the markers keep x values 121, 174 and 146 while their y values change;
    // at 480 the one at 174 is gone.
    const auto at375 = MarkerRecords();
    EXPECT_TRUE(HasMarker(at375, 2, 121, 342));
    EXPECT_TRUE(HasMarker(at375, 2, 174, 365));
    EXPECT_TRUE(HasMarker(at375, 6, 146, 354));
    maintenanceRobotY = 480;  // below 475 only
    const auto at480 = MarkerRecords();
    EXPECT_TRUE(HasMarker(at480, 2, 121, 457));
    EXPECT_FALSE(HasMarker(at480, 2, 174, 480));
    EXPECT_TRUE(HasMarker(at480, 6, 146, 467));
    drone1X = 193;
    drone1Y = 300;
    // A drone at (193, 300) adds its own frame-6 marker at (298, 191).
    EXPECT_TRUE(HasMarker(MarkerRecords(), 6, 298, 191));
    laserFightMode = 1;
}

TEST_F(Console, TextPagesScrollWithinTheirText) {
    EnterWithRing(game);
    game.ClickAt(consoleMenuOffsets[2] + 10, 10);  // DIAGNOSTICS
    ASSERT_EQ(consolePage, 4);
    game.RunFrames(1);
    int32_t texts = 0;
    // Z 73 records that carry text are the page's lines. Each must sit at x 10 or more and at y
    // 320 to 469.
    for (size_t i = 0; i < game.displays.back().records.size(); i++) {
        const DLREC& r = game.displays.back().records[i];
        if (r.Z != 73 || game.displays.back().texts[i].empty()) continue;
        texts++;
        EXPECT_GE(r.x1, 10);
        EXPECT_GE(r.y1, 320);
        EXPECT_LT(r.y1, 470);
    }
    EXPECT_GT(texts, 3);

    game.HoldLeft(620, 440, 5);  // shorter than the first repeat: the release only
    EXPECT_EQ(consolePageScroll, 1);
    game.HoldLeft(620, 440, 30);  // repeats from 0.2 s on, every 0.1 s, then the release
    EXPECT_GE(consolePageScroll, 1 + 6);
    EXPECT_LE(consolePageScroll, 1 + 8);
    // A 300-frame hold runs to the end of the text, after which a click adds nothing.
    game.HoldLeft(620, 440, 300);
    const int32_t last = consolePageScroll;
    game.ClickAt(620, 440);
    EXPECT_EQ(consolePageScroll, last) << "no scrolling past the end";
    // Holding at y 340 scrolls all the way back to 0.
    game.HoldLeft(620, 340, 300);
    EXPECT_EQ(consolePageScroll, 0);
    game.ClickAt(320, 200);  // above the page: it closes
    EXPECT_EQ(consolePage, 0);
}

// A standalone test with its own harness. Each page runs 150 frames, page 0 then opens life
// support for 150 more, and the scene is left for 110 before the next page.
TEST(ConsoleRuns, ThreeHundredFramesOnEachPage) {
    SceneHarness game(ConsoleOptions());
    broadcastSeen = 1;
    for (int32_t page : {0, 3, 4, 10}) {
        heldItem = cursorShape = itemCyanRing;
        game.EnterScene(153, {}, 110);
        consolePage = page;
        game.RunFrames(150);
        if (page == 0) OpenLifeSupport(game);
        game.RunFrames(150);
        ExpectQuietRun(game, std::to_string(page));
        // Leaves after each page so every page starts from a fresh entry with the ring.
        game.EnterScene(110, {}, 153);
    }
    // Cleared here because this test has no fixture TearDown to do it.
    broadcastSeen = 0;
}

}  // namespace
