// The vent views on generated data: every exit of the view table, the zones that stand for
// others, the enter cases, the force-field flashes, the look-down views, the catches, the
// fly-by pictures, the delayed catch, the vent sounds of the base chapter tick and the
// objects of views 229, 243 and 262.
#include <gtest/gtest.h>

#include "runtime/sentence_line.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/robot_console_words.h"
#include "scenes/first/vent_drones.h"
#include "scenes/first/vent_maze.h"
#include "scenes/first/vent_objects_words.h"
#include "state/story_state.h"
#include "tests/scenes/quiet_run.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace {

// Lists the scene of each row of ventViews in table order. TheExitListViewByView compares its own
// view order against this list, so reordering the table changes what that test expects.
std::vector<int32_t> AllViews() {
    std::vector<int32_t> views;
    for (const VentView& v : ventViews) views.push_back(v.scene);
    return views;
}

// Harness options that load every vent view as a scene, so EnterScene and the frame loop can run
// any of them.
HarnessOptions VentOptions() {
    HarnessOptions o;
    o.scenes = AllViews();
    return o;
}

// Packs a scene and a line number into one value, the form the tests compare spoken lines against:
// the scene sits in the bits from 22 up and the line below them. For example, Line(209, 1) is 209
// * 4194304 + 1 = 876609537. Any scene below 512 keeps the result inside int32_t.
constexpr int32_t Line(int32_t scene, int32_t n) {
    return (scene << 22) + n;
}

// Both drones out of every duct, waiting.
std::vector<std::pair<std::string, int32_t>> DronesParked() {
    // Coordinates (0, 0) lie on none of the corridor or shaft lines the sighting and catch checks
    // use. Heading 4000 is a pause: a step takes 4 off it, as 4000 becoming 3996 in
    // RoomCatchThroughTheBurnedGrate shows, so a parked drone stays put for hundreds of steps.
    return {{"drone1X", 0}, {"drone1Y", 0}, {"drone1Heading", 4000},
            {"drone2X", 0}, {"drone2Y", 0}, {"drone2Heading", 4000}};
}

// Writes the same parked state straight into the words, for tests that call a script directly
// instead of going through EnterScene.
void ParkDrones() {
    drone1X = drone1Y = drone2X = drone2Y = 0;
    drone1Heading = drone2Heading = 4000;
}

// One run of a view's script with a zone under the cursor, outside the frame.
void RunView(int32_t view, int32_t zone, bool click) {
    // Both scene words are set to the view, so a script that takes no exit leaves nextScene equal
    // to the view; the tests read exactly that as "no way taken".
    currentScene = nextScene = view;
    cursorHotspot = zone;
    cursorY = 450;  // the look-down views' way back
    leftClick = click ? 1 : 0;
    // Cursor shape and display list start empty, so whatever this single call of the script sets
    // or adds is what the test sees.
    cursorShape = 0;
    displayListCount = 0;
    // VentViewScript returns the view's script, which is called once here: one frame's work
    // without the harness's frame loop.
    VentViewScript(view)();
}

// Maps the exit's cursor code through VentCursorSprite, so tests compare the sprite actually set
// against a sprite rather than against a raw code.
int32_t ExpectedCursor(const VentExit& e) {
    return VentCursorSprite(e.cursor);
}

// Counts every record of one sprite in all displays recorded at or after frameFrom. Each
// comparison adds 1 when true, so a sprite drawn in three records of one frame counts three.
int32_t CountRecords(const SceneHarness& game, int frameFrom, ResourceNumber sprite) {
    int32_t n = 0;
    for (const RecordedDisplay& d : game.displays)
        if (d.frame >= frameFrom)
            for (const DLREC& r : d.records) n += r.no == sprite;
    return n;
}

// Returns the first record of the sprite in one recorded display, or nullptr when that frame did
// not draw it.
const DLREC* FindRecord(const RecordedDisplay& d, ResourceNumber sprite) {
    for (const DLREC& r : d.records)
        if (r.no == sprite) return &r;
    return nullptr;
}

// Counts recorded sounds whose resource number lies in the half-open run first to first + count,
// so a family of numbered sounds is counted with one call.
int32_t CountSounds(const SceneHarness& game, ResourceNumber first, int32_t count) {
    int32_t n = 0;
    for (const RecordedSound& s : game.sounds)
        n += s.sound >= static_cast<ResourceNumber>(first) &&
             s.sound < static_cast<ResourceNumber>(first + count);
    return n;
}

TEST(VentViews, AreRegisteredWithRooms110And153) {
    SceneRegistry registry{};
    RegisterFirstChapterScenes(registry);
    // The report goes into a fixed 4096-byte buffer, and its size is passed along with it.
    char report[4096];
    CheckSceneRegistry(registry, report, sizeof report);
    // Other chapters' scenes are missing here; none of these, and nothing extra.
    std::string text = std::string(report) + " ";
    // Semicolons become spaces and a space is appended, so a scene number before a semicolon or at
    // the very end is still followed by a space. That lets a search for " 209 " find only the
    // number 209 and never the start of a longer number.
    std::replace(text.begin(), text.end(), ';', ' ');
    EXPECT_EQ(text.find("extra"), std::string::npos) << text;
    std::vector<int32_t> scenes = AllViews();
    scenes.insert(scenes.end(), {110, 153});
    // Any vent view, or room 110 or 153, appearing in the report counts as a registration problem
    // for that scene.
    for (int32_t scene : scenes)
        EXPECT_EQ(text.find(std::string(" ").append(std::to_string(scene)).append(" ")),
                  std::string::npos)
            << scene << " in: " << text;
    // No scene 280 is registered between look-down view 279 and view 281; scene 153 must be
    // present and must carry a leave handler.
    EXPECT_EQ(FindSceneCase(registry, 280), nullptr);
    ASSERT_NE(FindSceneCase(registry, 153), nullptr);
    EXPECT_NE(FindSceneCase(registry, 153)->leave, nullptr);
    // The table must hold 65 rows, the same number TheExitListViewByView collects from its
    // written-out list.
    EXPECT_EQ(ventViewCount, 65);
}

// Every exit of the table, fields off and the robot away: the target, the click left set,
// the exit's cursor (a grate shows its label and no cursor).
TEST(VentViews, EveryExitLeadsToItsTarget) {
    SceneHarness game;
    // Each exit runs from a fresh story state with all four fields off and the drones parked. That
    // way nothing but the exit's own alwaysBlocked mark can stop it.
    for (const VentExit& e : ventExits) {
        SCOPED_TRACE(testing::Message() << "view " << e.view << " zone " << int(e.zone));
        ResetStoryState();
        forceField1 = forceField2 = forceField3 = forceField4 = 0;
        ParkDrones();
        ventEntryRoom = 110;
        // The three look-down returns get three different scenes, so a view that read the wrong
        // return word would land somewhere the check below rejects.
        lookDownReturn277 = 263;
        lookDownReturn278 = 251;
        lookDownReturn279 = 233;
        backgroundIndex = 0;
        RunView(e.view, e.zone, true);
        // The exit click must still be set after the script runs.
        EXPECT_EQ(leftClick, 1);
        EXPECT_EQ(cursorShape, ExpectedCursor(e));
        // This branch reads barrierFrame281, so the test takes every always-blocked exit to be in
        // view 281: the way keeps the view and the flash starts at frame 1.
        if (e.field == alwaysBlocked) {
            EXPECT_EQ(nextScene, e.view);
            EXPECT_EQ(barrierFrame281, 1);
        } else if (e.target == toEntryRoom) {
            EXPECT_EQ(nextScene, 110);
        } else if (e.target == toLookDownReturn) {
            EXPECT_EQ(nextScene, e.view == 277 ? 263 : e.view == 278 ? 251 : 233);
        } else {
            EXPECT_EQ(nextScene, e.target);
        }
        // Without a click only the cursor.
        RunView(e.view, e.zone, false);
        EXPECT_EQ(nextScene, e.view);
    }
    backgroundIndex = 0;
}

TEST(VentViews, ZonesThatStandForOthers) {
    SceneHarness game;
    struct Case {
        int32_t view, zone;
        const char* word;  // set to `on` first
        int32_t on;
        int32_t target, cursor;
    };
    // With field 4 on, zone 6 of view 201 does nothing and shows no cursor. Every other pair shows
    // one word choosing between two targets: a field, or the robot's height in view 265.
    const Case cases[] = {
        {201, 6, "forceField4", 1, 201, 0},  // inert
        {201, 6, "forceField4", 0, 246, cursorArrowDown},
        {203, 6, "forceField3", 1, 214, cursorVentExit},
        {203, 6, "forceField3", 0, 202, cursorArrowDown},
        {234, 6, "forceField1", 1, 221, cursorVentExit},
        {234, 6, "forceField1", 0, 233, cursorArrowDown},
        {272, 6, "forceField2", 1, 251, cursorVentExit},
        {272, 6, "forceField2", 0, 271, cursorArrowDown},
        {265, 6, "maintenanceRobotY", 205, 262, cursorVentExit},
        {265, 6, "maintenanceRobotY", 206, 264, cursorArrowDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " " << c.word << " " << c.on);
        ResetStoryState();
        ParkDrones();
        // Putting the robot on x 224 leaves maintenanceRobotY to decide view 265: at y 205 the
        // vent exit leads to 262, and at y 206 the arrow leads down to 264.
        maintenanceRobotX = 224;
        // The harness writes the named word after ParkDrones, so the case's value is the one the
        // script sees.
        game.Word(c.word) = c.on;
        RunView(c.view, c.zone, true);
        EXPECT_EQ(nextScene, c.target);
        EXPECT_EQ(cursorShape, c.cursor);
    }
}

// The exit list of every view, written out here: each zone's target and cursor, fields off and
// the robot away; every other zone of zones 1-12 leads nowhere.
TEST(VentViews, TheExitListViewByView) {
    SceneHarness game;
    // These cursor codes index the cursors array below. G maps to its last entry, 0, because a
    // grate shows no cursor.
    constexpr int32_t U = 1, D = 2, L = 3, R = 4, T = 5, G = 6;  // the cursor
    // Negative targets are resolved for each run: entryRoom becomes ventEntryRoom, lookDownReturn
    // becomes the view's return word, and blocked becomes the view itself.
    constexpr int32_t entryRoom = -1, lookDownReturn = -2, blocked = -3;
    struct Exit {
        int32_t view, zone, target, cursor;
    };
    // clang-format off
    const Exit exits[] = {
        {201, 1, 202, U}, {201, 4, 220, L}, {201, 5, 250, R}, {201, 6, 246, D},
        {202, 1, 203, U}, {202, 4, 215, T}, {202, 5, 215, T}, {202, 6, 201, D},
        {203, 1, 204, U}, {203, 4, 214, T}, {203, 5, 214, T}, {203, 6, 202, D},
        {204, 1, 205, U}, {204, 4, 213, T}, {204, 5, 213, T}, {204, 6, 203, D},
        {205, 1, 206, U}, {205, 4, 212, T}, {205, 5, 212, T}, {205, 6, 204, D},
        {206, 1, 207, U}, {206, 4, 211, T}, {206, 5, 211, T}, {206, 6, 205, D},
        {207, 2, 208, U}, {207, 4, entryRoom, L}, {207, 5, 210, T}, {207, 6, 206, D},
        {208, 4, 209, T}, {208, 5, 209, T}, {208, 6, 207, D},
        {209, 2, 210, U}, {209, 4, 208, T}, {209, 6, 208, T}, {209, 5, entryRoom, R},
        {210, 1, 211, U}, {210, 4, 207, T}, {210, 5, 207, T}, {210, 6, 209, D},
        {211, 1, 212, U}, {211, 4, 206, T}, {211, 5, 206, T}, {211, 6, 210, D},
        {212, 1, 213, U}, {212, 4, 205, T}, {212, 5, 205, T}, {212, 6, 211, D},
        {213, 1, 214, U}, {213, 4, 204, T}, {213, 5, 204, T}, {213, 6, 212, D},
        {214, 1, 215, U}, {214, 4, 203, T}, {214, 5, 203, T}, {214, 6, 213, D},
        {215, 1, 240, U}, {215, 2, 220, R}, {215, 3, 250, L}, {215, 4, 202, T}, {215, 5, 202, T},
        {215, 6, 214, D},
        {220, 1, 279, G}, {220, 2, 272, D}, {220, 3, 240, L}, {220, 4, 201, R}, {220, 6, 221, U},
        {221, 2, 220, D}, {221, 3, 279, G}, {221, 4, 234, T}, {221, 6, 222, U},
        {222, 1, 223, U}, {222, 4, 233, T}, {222, 5, 233, T}, {222, 6, 221, D},
        {223, 2, 222, D}, {223, 3, 224, R}, {223, 4, 232, T}, {223, 6, 228, U},
        {224, 1, 225, U}, {224, 4, 227, T}, {224, 5, 227, T},
        {225, 2, 224, D}, {225, 4, 226, T}, {225, 6, 226, T},
        {226, 1, 227, U}, {226, 4, 225, T}, {226, 5, 225, T},
        {227, 2, 228, R}, {227, 3, 232, L}, {227, 4, 224, T}, {227, 5, 224, T}, {227, 6, 226, D},
        {228, 1, 229, U}, {228, 4, 231, T}, {228, 5, 231, T}, {228, 6, 223, D},
        {229, 6, 228, D}, {229, 7, 230, T}, {229, 8, 230, T}, {229, 9, 230, T},
        {230, 1, 231, U}, {230, 4, 229, T}, {230, 5, 229, T}, {230, 6, 229, T},
        {231, 2, 232, U}, {231, 4, 228, T}, {231, 5, 228, T}, {231, 6, 230, D}, {231, 7, 224, L},
        {232, 1, 233, U}, {232, 4, 223, T}, {232, 5, 223, T}, {232, 6, 231, D},
        {233, 2, 232, D}, {233, 3, 279, G}, {233, 4, 222, T}, {233, 6, 234, U},
        {234, 1, 250, U}, {234, 2, 240, R}, {234, 3, 201, L}, {234, 4, 221, T}, {234, 5, 221, T},
        {234, 6, 233, D},
        {240, 1, 241, U}, {240, 4, 250, L}, {240, 5, 220, R}, {240, 6, 215, D},
        {241, 1, 242, U}, {241, 4, 246, T}, {241, 5, 246, T}, {241, 6, 240, D},
        {242, 1, 243, U}, {242, 4, 245, T}, {242, 5, 245, T}, {242, 6, 241, D},
        {243, 4, 244, T}, {243, 5, 244, T}, {243, 9, 242, D}, {243, 11, 103, U},
        {244, 1, 245, U}, {244, 4, 243, T}, {244, 5, 243, T}, {244, 6, 243, T},
        {245, 1, 246, U}, {245, 4, 242, T}, {245, 5, 242, T}, {245, 6, 244, D},
        {246, 1, 201, U}, {246, 2, 250, R}, {246, 3, 220, L}, {246, 4, 241, T}, {246, 5, 241, T},
        {246, 6, 245, D},
        {250, 1, 278, G}, {250, 2, 234, D}, {250, 3, 201, L}, {250, 4, 240, R}, {250, 6, 251, U},
        {251, 2, 250, D}, {251, 3, 278, G}, {251, 4, 272, T}, {251, 6, 252, U},
        {252, 1, 253, U}, {252, 4, 271, T}, {252, 5, 271, T}, {252, 6, 251, D},
        {253, 1, 254, U}, {253, 4, 270, T}, {253, 5, 270, T}, {253, 6, 252, D},
        {254, 1, 255, U}, {254, 4, 269, T}, {254, 5, 269, T}, {254, 6, 253, D},
        {255, 1, 256, U}, {255, 4, 268, T}, {255, 5, 268, T}, {255, 6, 254, D},
        {256, 1, 257, U}, {256, 4, 267, T}, {256, 5, 267, T}, {256, 6, 255, D},
        {257, 2, 256, D}, {257, 3, 262, L}, {257, 4, 266, T}, {257, 7, 258, R},
        {258, 1, 259, U}, {258, 4, 261, T}, {258, 5, 261, T}, {258, 6, 265, D},
        {259, 2, 258, D}, {259, 4, 260, T},
        {260, 1, 261, U}, {260, 4, 259, T}, {260, 5, 259, T}, {260, 6, 259, T},
        {261, 1, 266, L}, {261, 2, 260, D}, {261, 4, 258, T}, {261, 6, 262, U},
        {262, 1, 263, U}, {262, 4, 265, T}, {262, 5, 265, T}, {262, 6, 261, D},
        {263, 1, 277, G}, {263, 2, 262, D}, {263, 4, 264, T}, {263, 6, 281, U},
        {264, 1, 265, U}, {264, 4, 263, T}, {264, 5, 263, T}, {264, 6, 282, D},
        {265, 1, 258, U}, {265, 2, 266, R}, {265, 4, 262, T}, {265, 5, 262, T}, {265, 6, 264, D},
        {266, 1, 267, U}, {266, 4, 257, T}, {266, 5, 257, T}, {266, 6, 257, T},
        {267, 1, 268, U}, {267, 4, 256, T}, {267, 5, 256, T}, {267, 6, 266, D},
        {268, 1, 269, U}, {268, 4, 255, T}, {268, 5, 255, T}, {268, 6, 267, D},
        {269, 1, 270, U}, {269, 4, 254, T}, {269, 5, 254, T}, {269, 6, 268, D},
        {270, 1, 271, U}, {270, 4, 253, T}, {270, 5, 253, T}, {270, 6, 269, D},
        {271, 1, 278, G}, {271, 2, 270, D}, {271, 4, 252, T}, {271, 6, 272, U},
        {272, 1, 220, U}, {272, 2, 201, R}, {272, 3, 240, L}, {272, 4, 251, T}, {272, 5, 251, T},
        {272, 6, 271, D},
        {277, 1, lookDownReturn, D}, {278, 1, lookDownReturn, D}, {279, 1, lookDownReturn, D},
        {281, 1, blocked, U}, {281, 4, 282, T}, {281, 5, 282, T}, {281, 6, 263, D},
        {282, 1, 264, U}, {282, 2, 277, G}, {282, 4, 281, T}, {282, 5, 281, T}, {282, 6, 281, T},
    };
    // clang-format on
    const int32_t cursors[] = {
        0, cursorArrowUp, cursorArrowDown, cursorArrowLeft, cursorArrowRight, cursorVentExit, 0};
    // The values 111, 264, 252 and 222 differ from those EveryExitLeadsToItsTarget uses, so a
    // target fixed inside a script could not pass both tests.
    const auto prepare = [] {
        ResetStoryState();
        forceField1 = forceField2 = forceField3 = forceField4 = 0;
        ParkDrones();
        ventEntryRoom = 111;
        lookDownReturn277 = 264;
        lookDownReturn278 = 252;
        lookDownReturn279 = 222;
        backgroundIndex = 0;
    };
    std::vector<int32_t> views;
    for (const Exit& e : exits) {
        SCOPED_TRACE(testing::Message() << "view " << e.view << " zone " << e.zone);
        // The list is grouped by view, so recording each view on its first row yields the views in
        // list order. The assert below demands 65 views in exactly the order of ventViews.
        if (views.empty() || views.back() != e.view) views.push_back(e.view);
        prepare();
        RunView(e.view, e.zone, true);
        EXPECT_EQ(cursorShape, cursors[e.cursor]);
        EXPECT_EQ(leftClick, 1) << "an exit click is not consumed";
        // For example, {278, 1, lookDownReturn, D} expects 252 and {281, 1, blocked, U} expects
        // 281 itself.
        const int32_t target = e.target == entryRoom        ? 111
                               : e.target == lookDownReturn ? (e.view == 277   ? 264
                                                               : e.view == 278 ? 252
                                                                               : 222)
                               : e.target == blocked        ? e.view
                                                            : e.target;
        EXPECT_EQ(nextScene, target);
    }
    ASSERT_EQ(views.size(), 65u);
    EXPECT_EQ(views, AllViews());
    // The zones the list does not name move nobody (the look-down views read the cursor's row).
    for (int32_t view : views) {
        // RunView puts the cursor on row 450, which the look-down views take as their way back
        // whatever the zone, so every zone of theirs would leave.
        if (view >= 277 && view <= 279) continue;
        for (int32_t zone = 1; zone <= 12; zone++) {
            // A zone counts as listed when any row names this view and zone; the whole list is
            // searched again for each of the twelve zones.
            const bool listed = std::any_of(std::begin(exits), std::end(exits), [&](const Exit& e) {
                return e.view == view && e.zone == zone;
            });
            if (listed) continue;
            SCOPED_TRACE(testing::Message() << "view " << view << " zone " << zone);
            prepare();
            RunView(view, zone, true);
            EXPECT_EQ(nextScene, view);
        }
    }
    backgroundIndex = 0;
}

// Every sighting row written out here: a drone swept along the main corridor (y 307, x 70-240)
// and the shaft (x 193, y 210-470), each drone alone and all fields on (limits A 159, B 226);
// where no catch comes, the slot holds the row's values, computed as c + d*a/b in floating point
// with the fraction dropped, or stays empty where no row holds.
TEST(VentViews, EverySightingFormula) {
    SceneHarness game;
    // The three corridor cases come first, so dist below uses x when where <= upToA and y for the
    // shaft cases.
    enum Where { nearRow, farRow, upToA, shaftBelow, shaftAbove, shaftAll };
    struct Term {
        int32_t c, a, b;  // c + d*a/b; b 0: c
    };
    struct Row {
        int32_t view;
        Where where;
        int32_t origin;  // d = x - origin on the corridor, y - origin in the shaft
        Term x, y, size;
    };
    // clang-format off
    const Row rows[] = {
        {212, nearRow,      0, {352, 0, 0},    {314, 0, 0},     {16, 0, 0}},
        {212, farRow,     226, {352, 0, 0},    {317, 3, 67},    {45, 29, 67}},
        {213, nearRow,      0, {300, 0, 0},    {198, 0, 0},     {20, 0, 0}},
        {213, farRow,     226, {303, 3, 67},   {232, 34, 67},   {75, 55, 67}},
        {214, nearRow,    158, {329, 0, 0},    {239, 0, 0},     {40, 15, 75}},
        {214, farRow,     226, {311, -18, 67}, {266, 27, 67},   {150, 110, 67}},
        {215, upToA,       83, {328, 3, 75},   {211, 29, 75},   {30, 45, 75}},
        {240, upToA,       83, {319, -4, 75},  {169, 62, 75},   {55, 95, 75}},
        {220, shaftBelow, 460, {319, 2, 120},  {177, -29, 120}, {15, -60, 120}},
        {221, shaftBelow, 460, {464, -5, 120}, {228, -36, 120}, {24, -116, 120}},
        {272, shaftBelow, 460, {358, 3, 120},  {177, -9, 120},  {13, -22, 120}},
        {266, shaftBelow,   0, {332, 0, 0},    {209, 0, 0},     {6, 0, 0}},
        {267, shaftBelow,   0, {272, 0, 0},    {201, 0, 0},     {7, 0, 0}},
        {268, shaftBelow,   0, {322, 0, 0},    {191, 0, 0},     {9, 0, 0}},
        {269, shaftBelow,   0, {325, 0, 0},    {201, 0, 0},     {12, 0, 0}},
        {270, shaftBelow,   0, {292, 0, 0},    {206, 0, 0},     {16, 0, 0}},
        {271, shaftBelow,   0, {298, 0, 0},    {213, 0, 0},     {20, 0, 0}},
        {230, shaftAll,     0, {316, 0, 0},    {188, 0, 0},     {7, 0, 0}},
        {231, shaftAll,   223, {371, 0, 0},    {202, 0, 0},     {6, 6, 50}},
        {232, shaftAll,   223, {310, 0, 0},    {162, 0, 0},     {6, 8, 50}},
        {233, shaftAll,   223, {256, 0, 0},    {218, 0, 0},     {6, 14, 50}},
        {234, shaftAbove, 223, {311, -1, 50},  {203, 10, 50},   {8, 27, 50}},
        {250, shaftAbove, 223, {263, 3, 50},   {179, 21, 50},   {8, 67, 50}},
        {251, shaftAbove, 223, {223, 16, 50},  {179, 28, 50},   {8, 142, 50}},
    };
    // clang-format on
    const auto value = [](Term t, int32_t d) {
        // A zero divisor marks a constant term.
        if (t.b == 0) return t.c;
        // d * a is an int product that is then divided as a double; the cast truncates toward
        // zero. Take view 213's far row at x 200: d = -26, and the x value is 303 + (-78) / 67.0 =
        // 301.84, giving 301. Integer division would give -1 and so 302.
        return static_cast<int32_t>(t.c + static_cast<double>(d * t.a) / t.b);
    };
    // Corridor points have y 307 and shaft points x 193. The near and far rows split the corridor
    // at 159, which belongs to the far row. The shaft rows cover y below 273 above the shaft and y
    // above 340 below it.
    const auto holds = [](const Row& r, int32_t x, int32_t y) {
        const bool corridor = y == 307, shaft = x == 193;
        switch (r.where) {
            case nearRow:
                return corridor && x < 159;
            case farRow:
                return corridor && x >= 159 && x <= 226;
            case upToA:
                return corridor && x <= 159;
            case shaftBelow:
                return shaft && y > 340;
            case shaftAbove:
                return shaft && y < 273;
            case shaftAll:
                return shaft;
        }
        // Reached only for a value outside the enum.
        return false;
    };
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t x = 70; x <= 240; x++) points.push_back({x, 307});
    for (int32_t y = 210; y <= 470; y++) points.push_back({193, y});
    // These two points lie on neither the corridor row nor the shaft column, so no row holds there
    // and the slot must stay empty.
    points.push_back({192, 300});  // beside the shaft
    points.push_back({150, 306});  // beside the corridor
    std::vector<int32_t> views;
    for (const Row& r : rows)
        if (std::find(views.begin(), views.end(), r.view) == views.end()) views.push_back(r.view);
    // One flag per row, set when any drone at any point was seen through that row; the loop at the
    // end fails every row no point reached.
    std::vector<bool> met(std::size(rows));
    for (int32_t view : views) {
        for (int32_t drone = 1; drone <= 2; drone++) {
            ResetStoryState();
            for (auto [x, y] : points) {
                // Every point starts with both drones parked and both slots empty, so a sighting
                // from the previous point cannot carry over.
                ParkDrones();
                droneSighting1Scene = droneSighting2Scene = 0;
                const Drone d = DroneWords(drone);
                *d.x = x;
                *d.y = y;
                gameOverLine = 0;
                RunView(view, 0, false);
                // A point where the view catches the drone produces a catch, not a sighting. The
                // catch has changed the state, so it is reset before the next point.
                if (gameOverLine != 0) {  // caught, not seen
                    ResetStoryState();
                    continue;
                }
                SCOPED_TRACE(testing::Message()
                             << "view " << view << " drone " << drone << " at " << x << "," << y);
                const int32_t scene = drone == 1 ? droneSighting1Scene : droneSighting2Scene;
                const int32_t sx = drone == 1 ? droneSighting1X : droneSighting2X;
                const int32_t sy = drone == 1 ? droneSighting1Y : droneSighting2Y;
                const int32_t size = drone == 1 ? droneSighting1Size : droneSighting2Size;
                // Only the moved drone's slot may fill; the other slot must stay empty.
                EXPECT_EQ(drone == 1 ? droneSighting2Scene : droneSighting1Scene, 0);
                const Row* row = nullptr;
                for (const Row& r : rows)
                    if (r.view == view && holds(r, x, y)) row = &r;
                if (row == nullptr) {
                    EXPECT_EQ(scene, 0);
                    continue;
                }
                // Worked example: view 251 with a drone at (193, 250) gives d = 250 - 223 = 27.
                // Then x = 223 + 432 / 50.0 = 231.64, giving 231, and size = 8 + 3834 / 50.0 =
                // 84.68, giving 84.
                const int32_t dist = (row->where <= upToA ? x : y) - row->origin;
                EXPECT_EQ(scene, view);
                EXPECT_EQ(sx, value(row->x, dist));
                EXPECT_EQ(sy, value(row->y, dist));
                EXPECT_EQ(size, value(row->size, dist));
                // The pointer difference is the row's index in rows.
                met[row - rows] = true;
            }
        }
    }
    for (size_t i = 0; i < met.size(); i++)
        EXPECT_TRUE(met[i]) << "no drone seen by the row of view " << rows[i].view;
    ResetStoryState();
}

TEST(VentViews, LookDownReturnsBelowRow400AlsoAfterALoad) {
    SceneHarness game(VentOptions());
    // Entering 278 from 251 records 251 as the return.
    game.EnterScene(278, DronesParked(), 251);
    EXPECT_EQ(lookDownReturn278, 251);
    // Row 401 is already the way back (zone 1, arrow down); row 400 is not.
    game.Hover(320, 401);
    EXPECT_EQ(cursorHotspot, 1);
    EXPECT_EQ(cursorShape, cursorArrowDown);
    game.Hover(320, 400);
    EXPECT_EQ(cursorHotspot, 0);
    // A load keeps the saved return: entered from nowhere with the word restored.
    game.EnterScene(278, {{"lookDownReturn278", 251}}, 0);
    EXPECT_EQ(lookDownReturn278, 0);  // the enter case records the scene left...
    lookDownReturn278 = 251;          // ...which a load then restores
    // One frame after the click lets the scene change take effect.
    game.ClickAt(320, 401);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 251);
}

TEST(VentViews, EnterCases) {
    SceneHarness game(VentOptions());
    // musicTheme is set to 1 first, so its drop to 0 shows that the enter case cleared it.
    musicTheme = 1;
    game.EnterScene(209, DronesParked(), 110);
    EXPECT_EQ(ventEntryRoom, 110);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(playerActor.state, 0);
    ASSERT_EQ(game.lines.size(), 1u);
    EXPECT_EQ(game.lines[0].value, Line(209, 1));
    // From scene 5 the entry room becomes 111. Coming from 0, from 111 or from a duct view keeps
    // whatever is already stored.
    game.EnterScene(209, {}, 5);  // after the grate film
    EXPECT_EQ(ventEntryRoom, 111);
    game.EnterScene(209, {}, 0);  // after a load
    EXPECT_EQ(ventEntryRoom, 111);
    game.EnterScene(209, {}, 111);
    EXPECT_EQ(ventEntryRoom, 111);
    EXPECT_EQ(game.lines.size(), 1u) << "the entry remark comes once per game";
    game.EnterScene(209, {}, 208);  // from the ducts: nothing recorded
    EXPECT_EQ(ventEntryRoom, 111);

    // Each view is entered from a neighbour, never from itself, and each must clear the music.
    for (int32_t view : AllViews()) {
        musicTheme = 1;
        game.EnterScene(view, {}, view == 201 ? 202 : 201);
        EXPECT_EQ(musicTheme, 0) << view;
    }

    // From room 103, view 243 uses background 1 and draws sprite 72; from 242 it uses background 0
    // and sprite 71.
    game.EnterScene(243, {}, 103);
    EXPECT_EQ(backgroundIndex, 1);
    EXPECT_EQ(sceneRunner.backgroundId, MakeResourceNumber(243, rtBackground, 1));
    EXPECT_NE(FindRecord(game.displays.back(), MakeResourceNumber(243, rtSprite, 72)), nullptr);
    game.EnterScene(243, {}, 242);
    EXPECT_EQ(backgroundIndex, 0);
    EXPECT_NE(FindRecord(game.displays.back(), MakeResourceNumber(243, rtSprite, 71)), nullptr);
}

// The up way of 214 across field 3: the flash, then the remark; with the field off, the way.
TEST(VentViews, ForceFieldFlash) {
    SceneHarness game(VentOptions());
    game.EnterScene(214, DronesParked(), 213);
    // Records are cleared so the click's sound is the first one recorded.
    game.ClearRecords();
    game.ClickHotspot(1);
    EXPECT_EQ(currentScene, 214);
    ASSERT_FALSE(game.sounds.empty());
    EXPECT_EQ(game.sounds[0].sound, static_cast<ResourceNumber>(forceFieldSound));
    EXPECT_EQ(game.sounds[0].volume, 0);
    EXPECT_EQ(game.sounds[0].pan, 0);
    const int clickFrame = game.frame;
    // The remark must come within 40 frames of the click.
    game.RunUntil([] { return currentLine == Line(214, 1); }, 40, "the remark after the flash");
    std::vector<int> frames;
    // Collects the barrier sprite's frame from each display, once per change; it must run 1
    // through 15 in order, always at Z 10.
    for (const RecordedDisplay& d : game.displays) {
        const DLREC* r = FindRecord(d, barrierSprite214);
        if (r == nullptr) continue;
        EXPECT_EQ(r->Z, 10);
        if (frames.empty() || frames.back() != r->fr) frames.push_back(r->fr);
    }
    std::vector<int> expected;
    for (int f = 1; f <= 15; f++) expected.push_back(f);
    EXPECT_EQ(frames, expected);
    // 15 steps of 0xA3D and the last: about 16 x 2621 units, 33 ms frames.
    EXPECT_NEAR(game.frame - clickFrame, 16 * 2621 / 2162, 2);

    // Views 221, 240, 251 flash without a line; 281 flashes with every field off.
    for (int32_t view : {221, 240, 251, 281}) {
        game.EnterScene(view, DronesParked(), 201);
        if (view == 281) forceField1 = forceField2 = forceField3 = forceField4 = 0;
        // Views 221 and 251 go up through zone 6, so the zone whose exit carries the up cursor is
        // chosen. FindVentExit is called a second time only once the first call has found a row.
        const int32_t zone = FindVentExit(view, 1) && FindVentExit(view, 1)->cursor == vcUp ? 1 : 6;
        game.ClearRecords();
        game.ClickHotspot(zone);
        game.RunFrames(30);
        EXPECT_EQ(currentScene, view);
        EXPECT_TRUE(game.lines.empty()) << view;
        // More than 10 records of the view's sprite 1 within 30 frames show that the flash ran.
        EXPECT_GT(CountRecords(game, 0, MakeResourceNumber(view, rtSprite, 1)), 10) << view;
    }
    // With field 3 off, the same click opens the way to 215 within one frame.
    game.EnterScene(214, {{"forceField3", 0}}, 213);
    game.ClickHotspot(1);
    game.RunFrames(1);
    EXPECT_EQ(currentScene, 215);
}

// The ways that cross a force field, every mix of fields: 214 up crosses field 3, 221 up
// field 1, 240 up field 4, 251 up field 2, and 281 up meets a field always. Its own field on
// stops the way and starts the flash (frame 1, next frame 0xA3D later); the others play no part.
TEST(VentViews, EachWayCrossesItsOwnField) {
    SceneHarness game;
    struct Case {
        int32_t view, zone, target;
        int32_t field;  // 1-4; 0: a field always
        const char* frame;
        const char* timer;
    };
    const Case cases[] = {
        {214, 1, 215, 3, "barrierFrame214", "barrierTimer214"},
        {221, 6, 222, 1, "barrierFrame221", "barrierTimer221"},
        {240, 1, 241, 4, "barrierFrame240", "barrierTimer240"},
        {251, 6, 252, 2, "barrierFrame251", "barrierTimer251"},
        {281, 1, 281, 0, "barrierFrame281", "barrierTimer281"},
    };
    for (const Case& c : cases) {
        for (int32_t fields = 0; fields < 16; fields++) {  // bit k: field k + 1 on
            SCOPED_TRACE(testing::Message() << "view " << c.view << " fields " << fields);
            ResetStoryState();
            ParkDrones();
            forceField1 = fields & 1;
            forceField2 = (fields >> 1) & 1;
            forceField3 = (fields >> 2) & 1;
            forceField4 = (fields >> 3) & 1;
            // The clock is fixed, so the expected flash timer, 0x10000 + 0xA3D, is exact.
            gameClock = 0x10000;
            RunView(c.view, c.zone, true);
            // A way is blocked when it has no field of its own (281) or its own bit is set; the
            // other three bits never change the result.
            const bool blocked = c.field == 0 || ((fields >> (c.field - 1)) & 1) != 0;
            EXPECT_EQ(cursorShape, cursorArrowUp);
            EXPECT_EQ(nextScene, blocked ? c.view : c.target);
            EXPECT_EQ(game.Word(c.frame), blocked ? 1 : 0);
            if (blocked) {
                EXPECT_EQ(game.Word(c.timer), 0x10000 + 0xA3D);
            }
        }
    }
}

// A catch: the vent line and one request of film 901, also when both drones qualify.
// The drones column of the view table, all fields on (limit A 159, limit B 226): a drone one
// step past a view's corridor limit catches, one at the limit does not; the shaft views catch
// a drone at (193, 274); every other view tests neither.
TEST(VentViews, EachViewsOwnCatchTests) {
    SceneHarness game(VentOptions());
    // Entering a view sets up the harness; the probes below then call each view's script directly.
    game.EnterScene(222, DronesParked(), 221);
    struct Case {
        int32_t view, limit;  // limit 0: no corridor test
        bool shaft;
    };
    const Case tested[] = {
        {201, 159, true},  {202, 159, false}, {203, 226, false}, {204, 226, false},
        {205, 226, false}, {206, 260, false}, {207, 260, false}, {208, 260, false},
        {209, 260, false}, {210, 260, false}, {211, 260, false}, {212, 226, false},
        {213, 226, false}, {214, 226, false}, {215, 159, false}, {220, 159, false},
        {240, 159, true},
    };
    // Places drone 1 alone, runs the view once without a click and reports whether the vent catch
    // line was set. gameOverLine is cleared before and after, so one probe cannot affect the next.
    const auto caughtAt = [](int32_t view, int32_t x, int32_t y) {
        ParkDrones();
        drone1X = x;
        drone1Y = y;
        gameOverLine = 0;
        RunView(view, 0, false);
        const bool caught = gameOverLine == ventCatchLine;
        gameOverLine = 0;
        return caught;
    };
    for (const VentView& v : ventViews) {
        SCOPED_TRACE(v.scene);
        // A view missing from the list defaults to no corridor limit and no shaft test.
        Case c{v.scene, 0, false};
        for (const Case& t : tested)
            if (t.view == v.scene) c = t;
        if (c.limit != 0) {
            // One past the limit catches and the limit itself does not; for limit A that is x 160
            // against 159.
            EXPECT_TRUE(caughtAt(v.scene, c.limit + 1, 307));
            EXPECT_FALSE(caughtAt(v.scene, c.limit, 307));
        } else {
            // x 286 lies past the largest limit, 260, so any view with a corridor test would catch
            // a drone there.
            EXPECT_FALSE(caughtAt(v.scene, 286, 307));
        }
        EXPECT_EQ(caughtAt(v.scene, 193, 274), c.shaft);
    }
    ParkDrones();
}

TEST(VentViews, ACatchRequestsTheDeathOnce) {
    struct Case {
        int32_t x1, x2;  // both drones on the main corridor
        bool caught;
    };
    // Both drones past limit A (160 and 200) still give exactly one film request; at 159 and 100
    // neither drone catches.
    for (const Case c : {Case{160, 200, true}, Case{159, 100, false}}) {
        // Each case gets a fresh harness, so its cutscene list starts empty.
        SceneHarness game(VentOptions());
        auto words = DronesParked();
        words.insert(words.end(),
                     {{"drone1X", c.x1}, {"drone1Y", 307}, {"drone2X", c.x2}, {"drone2Y", 307}});
        game.EnterScene(201, words, 202);
        EXPECT_EQ(gameOverLine, c.caught ? ventCatchLine : 0);
        game.RunFrames(5);
        ASSERT_EQ(game.cutscenes.size(), c.caught ? 1u : 0u);
        if (c.caught) {
            EXPECT_EQ(game.cutscenes[0].value, ventDeathFilm);
        }
    }
}

// Both drones parked, then drone 1 moved to (x, y). Its heading stays the parked 4000, so it does
// not leave the point during the test's few frames.
std::vector<std::pair<std::string, int32_t>> Drone1At(int32_t x, int32_t y) {
    auto words = DronesParked();
    words.push_back({"drone1X", x});
    words.push_back({"drone1Y", y});
    return words;
}

TEST(VentViews, SightingsAndTheFlyBy) {
    SceneHarness game(VentOptions());
    // x 158 uses view 212's near row and x 159 its far row, which lands on the same values there:
    // y = 317 + (159 - 226) * 3 / 67 = 314 and size = 45 - 29 = 16.
    for (int32_t x : {158, 159}) {
        game.EnterScene(212, Drone1At(x, 307), 211);
        EXPECT_EQ(droneSighting1Scene, 212) << x;
        EXPECT_EQ(droneSighting1X, 352) << x;
        EXPECT_EQ(droneSighting1Y, 314) << x;
        EXPECT_EQ(droneSighting1Size, 16) << x;
    }
    // The next frame draws it (the renderer then writes what it drew into the record, so
    // the tick's record is looked at as added).
    displayListCount = 0;
    VentMazeTick();
    // Exactly one record: the fly-by drawn as a stretched sprite at Z 1, frame 1, 12 by 12 at
    // (338, 289).
    ASSERT_EQ(displayListCount, 1);
    const DLREC& r = displayList[0];
    EXPECT_EQ(r.no, static_cast<ResourceNumber>(flyBySprite));
    EXPECT_EQ(r.op, opStretchedSprite);
    EXPECT_EQ(r.Z, 1);
    EXPECT_EQ(r.fr, 1);
    EXPECT_EQ(r.x1, 338);
    EXPECT_EQ(r.y1, 289);
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.height, 12);
    game.RunFrames(1);
    EXPECT_NE(FindRecord(game.displays.back(), flyBySprite), nullptr);

    // Drone at x 200, so d = -26: x = 303 - 78 / 67 gives 301, y = 232 - 884 / 67 gives 218, and
    // size = 75 - 1430 / 67 gives 53.
    game.EnterScene(213, Drone1At(200, 307), 212);
    EXPECT_EQ(droneSighting1X, 301);
    EXPECT_EQ(droneSighting1Y, 218);
    EXPECT_EQ(droneSighting1Size, 53);

    // Sixty frames, then a hold of at least a second with nothing drawn.
    game.RunUntil([] { return droneSighting1Frame == 0; }, 60, "the fly-by to end");
    const int end = game.frame;
    game.RunUntil([] { return droneSighting1Frame != 0; }, 60, "the next fly-by");
    // At least 30 frames must pass between the end and the next start, and the new fly-by's first
    // frame must be the only record of the sprite since the end.
    EXPECT_GE(game.frame - end, 30);
    EXPECT_EQ(CountRecords(game, end, flyBySprite), 1);  // only the new fly-by's first frame

    // Leaving the view keeps the frame.
    game.RunFrames(5);
    // Entering 214 empties the slot's scene but keeps its frame.
    const int32_t frame = droneSighting1Frame;
    game.EnterScene(214, DronesParked(), 213);
    EXPECT_EQ(droneSighting1Scene, 0);
    EXPECT_EQ(droneSighting1Frame, frame);
}

TEST(VentViews, DroneRemarkOnceWithField2Off) {
    SceneHarness game(VentOptions());
    auto near = Drone1At(193, 271);
    near.push_back({"forceField2", 0});
    game.EnterScene(251, near, 250);
    game.RunFrames(3);
    EXPECT_TRUE(game.lines.empty());
    drone1Y = 272;
    game.RunFrames(3);
    ASSERT_EQ(game.lines.size(), 1u);
    EXPECT_EQ(game.lines[0].value, Line(251, 10));
    // currentLine is cleared so a repeated remark could play and would be recorded; the count must
    // stay at 1.
    currentLine = 0;
    game.RunFrames(3);
    EXPECT_EQ(game.lines.size(), 1u);
}

// View 215's exit past the shaft while a drone is between the fields: input locked, then the
// death a second later, once.
TEST(VentViews, DelayedCatch) {
    struct Case {
        int32_t y, zone;
        bool dies;
    };
    // Zone 2 leads to 220, zone 3 to 250, zone 6 back to 214.
    for (const Case c :
         {Case{274, 3, true}, Case{274, 2, true}, Case{273, 3, false}, Case{274, 6, false}}) {
        SCOPED_TRACE(testing::Message() << "drone at y " << c.y << ", zone " << c.zone);
        SceneHarness game(VentOptions());
        // y 274 puts drone 1 between the fields and y 273 does not; zone 6 leads back to 214, so
        // it brings no death.
        game.EnterScene(215, Drone1At(193, c.y), 214);
        game.ClickHotspot(c.zone);
        game.RunFrames(1);
        // Input is locked on the frame after the click exactly when a death follows.
        EXPECT_EQ(inputLocked, c.dies ? 1 : 0);
        game.RunFrames(100);
        EXPECT_EQ(game.cutscenes.size(), c.dies ? 1u : 0u);
        if (c.dies) {
            EXPECT_EQ(game.cutscenes[0].value, ventDeathFilm);
            // The death film must come about 30 frames after the scene change, give or take 2.
            EXPECT_NEAR(game.cutscenes[0].frame - game.sceneChanges[0].frame, 30, 2);
        }
        // Whether a death came or not, no deadline may be left pending.
        EXPECT_EQ(droneDeadline, 0);
    }
    // A load drops a pending deadline.
    const StoryWord* w = FindStoryWord("droneDeadline");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wordClass, swTransient);
}

// The base chapter tick: nothing outside 101-299; the vent sounds only in the vents.
TEST(BaseChapterTick, ActsOnlyInTheChapter) {
    SceneHarness game;
    gameClock = 0x100000;
    // Outside 101-299 a tick leaves drone 1 at its new-game y of 224 and the robot at x 89, and
    // plays no sound.
    for (int32_t scene : {100, 300, 1, 5}) {
        ResetStoryState();
        currentScene = scene;
        game.ClearRecords();
        BaseChapterTick();
        EXPECT_EQ(drone1Y, 224) << scene;
        EXPECT_EQ(maintenanceRobotX, 89) << scene;
        EXPECT_TRUE(game.sounds.empty()) << scene;
    }
    ResetStoryState();
    currentScene = 110;
    // In room 110 one tick moves drone 1 down to y 225 and the robot right to x 90; 110 is not a
    // vent view, so no vent sound plays.
    BaseChapterTick();
    EXPECT_EQ(drone1Y, 225);
    EXPECT_EQ(maintenanceRobotX, 90);
    EXPECT_TRUE(game.sounds.empty());
    currentScene = 0;
}

// Over many draws: an echo is one of 201.8.11-201.8.16 at a volume of 0, -1000 or -2000 and a
// pan of -10000, 0 or +10000; a fading sound one of 201.8.20-201.8.26 at volume 0, pan 0.
TEST(BaseChapterTick, TheVentSoundsTheirSoundsVolumesAndPans) {
    SceneHarness game(VentOptions());
    game.EnterScene(209, DronesParked(), 208);
    // Route 101 keeps the tick from moving the robot.
    maintenanceRobotRoute = 101;
    const ResourceNumber echo = static_cast<ResourceNumber>(ventEchoSound);
    const ResourceNumber fade = static_cast<ResourceNumber>(ventAmbienceSound);
    std::set<ResourceNumber> echoes, fades;
    std::set<int32_t> volumes, pans;
    for (int32_t i = 0; i < 200; i++) {
        // A stride of 0x13579 over 200 draws varies the clock so that the random choices spread
        // over all their values.
        gameClock = 0x100000 + i * 0x13579;
        // Echoes are cleared so each draw starts with none pending.
        ClearEchoes();
        game.ClearRecords();
        // Both deadlines are one unit past, so a single tick plays an echo and a fading sound.
        ventEchoTime = ventAmbienceTime = GameTimeAdd(gameClock, -1);
        BaseChapterTick();
        for (const RecordedSound& s : game.sounds) {
            if (s.sound >= echo && s.sound < echo + 6) {
                echoes.insert(s.sound);
                volumes.insert(s.volume);
                pans.insert(s.pan);
            } else if (s.sound >= fade && s.sound < fade + 7) {
                fades.insert(s.sound);
                EXPECT_EQ(s.volume, 0);
                EXPECT_EQ(s.pan, 0);
            }
        }
    }
    // All 6 echoes, all 7 fading sounds, three volumes and three pans must each have turned up.
    EXPECT_EQ(echoes.size(), 6u);
    EXPECT_EQ(fades.size(), 7u);
    EXPECT_EQ(volumes, (std::set<int32_t>{-2000, -1000, 0}));
    EXPECT_EQ(pans, (std::set<int32_t>{-10000, 0, 10000}));
    ClearEchoes();
}

TEST(BaseChapterTick, VentSoundsAfterALoad) {
    SceneHarness game(VentOptions());
    // Statics, because the listener must be a plain function pointer: only a lambda without
    // captures converts to one, so it reaches the wrapped listener and the noted target through
    // these.
    static int32_t fadeTarget = 0;
    static void (*inner)(ResourceNumber, int32_t, int32_t, int32_t, int32_t) = nullptr;
    inner = soundEffectListener;
    // Notes nextSoundVolumeTarget at the moment a fading sound starts, then passes the call on
    // unchanged.
    soundEffectListener = [](ResourceNumber s, int32_t v, int32_t f, int32_t p, int32_t l) {
        if (s >= static_cast<ResourceNumber>(ventAmbienceSound) &&
            s < static_cast<ResourceNumber>(ventAmbienceSound + 7))
            fadeTarget = nextSoundVolumeTarget;
        inner(s, v, f, p, l);
    };
    // Entering from 0, as after a load: one echo at once and no fading sound yet.
    game.EnterScene(215, DronesParked(), 0);
    EXPECT_EQ(CountSounds(game, ventEchoSound, 6), 1);
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 0);
    // 118 frames stop short of the four-second gap, and 4 more pass it.
    game.RunFrames(118);  // 3.9 s
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 0);
    game.RunFrames(4);
    EXPECT_EQ(CountSounds(game, ventAmbienceSound, 7), 1);
    EXPECT_EQ(fadeTarget, -1000);
    // Restores the listener so later tests see the harness's own.
    soundEffectListener = inner;
}

TEST(BaseChapterTick, TheChargedGunSoundsOnceSoonAfterItIsTaken) {
    SceneHarness game;
    struct Case {
        int32_t held, charged;
        bool sounds;
    };
    // 0x1001 units after taking the charged gun it sounds; at exactly 0x1000 it does not, nor at
    // 0x20000, nor for an uncharged gun.
    for (const Case c : {Case{0x1001, 1, true}, Case{0x1000, 1, false}, Case{0x20000, 1, false},
                         Case{0x1001, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " charged " << c.charged);
        ResetStoryState();
        gameClock = 0x100000;
        currentScene = 110;
        heldItem = itemGun;
        gunCharged = c.charged;
        itemTakenTime = GameTimeAdd(gameClock, -c.held);
        game.ClearRecords();
        BaseChapterTick();
        // The second tick must not sound again; sounding clears itemTakenTime.
        BaseChapterTick();
        EXPECT_EQ(CountSounds(game, gunChargedSound, 1), c.sounds ? 1 : 0);
        if (c.sounds) {
            EXPECT_EQ(itemTakenTime, 0);
        }
    }
    heldItem = gunCharged = 0;
    currentScene = 0;
}

TEST(BaseChapterTick, RoomCatchThroughTheBurnedGrate) {
    SceneHarness game;
    struct Case {
        int32_t scene, x, burned, fromWakeRoom;
        bool catches;
    };
    // x 281 catches in 110, 111 and 153 once the grate is burned. x 280, coming from the wake
    // room, or an unburned grate each prevent the catch.
    for (const Case c :
         {Case{110, 281, 1, 0, true}, Case{111, 281, 1, 0, true}, Case{153, 281, 1, 0, true},
          Case{110, 280, 1, 0, false}, Case{153, 281, 1, 1, false}, Case{110, 281, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " x " << c.x);
        ResetStoryState();
        gameClock = 0x100000;
        currentScene = nextScene = c.scene;
        gameOverLine = 0;
        cutsceneToPlay = 0;
        ventGrateBurned = c.burned;
        consoleFromWakeRoom = c.fromWakeRoom;
        drone1X = c.x;
        drone1Y = 307;
        // Heading 3 is a drone moving on; 4000 is a waiting one.
        drone1Heading = c.catches ? 3 : 4000;  // moving on, or waiting
        BaseChapterTick();
        EXPECT_EQ(gameOverLine, c.catches ? roomCatchLine : 0);
        EXPECT_EQ(cutsceneToPlay, c.catches ? roomDeathFilm : 0);
        EXPECT_EQ(drone1X, c.x) << "no step in the frame of a catch";
        // In a catching frame the heading stays 3 because the drones do not step. Otherwise the
        // tick's one step takes 4 off the waiting 4000.
        EXPECT_EQ(drone1Heading, c.catches ? 3 : 3996) << "the drones step unless it caught";
        cutsceneToPlay = 0;
        // A second tick must request no second film.
        BaseChapterTick();
        EXPECT_EQ(cutsceneToPlay, 0) << "once";
    }
    gameOverLine = 0;
    currentScene = 0;
}

// View 229: the BLADE cuts the tool off; it flies to the hand once the hand is free.
TEST(VentObjects, TheRobotArm) {
    SceneHarness game(VentOptions());
    game.EnterScene(229, DronesParked(), 228);
    // heldItem and cursorShape are both set, so the click counts as using the BLADE.
    heldItem = cursorShape = itemBlade;
    game.ClearRecords();
    game.ClickHotspot(2);
    EXPECT_EQ(robotArmState, 2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(movingItem, itemBlade);  // on its way back
    EXPECT_EQ(itemReturning, 1);
    bool echoed = false;
    // The cut sound must play at pan -2000.
    for (const RecordedSound& s : game.sounds)
        echoed |= s.sound == static_cast<ResourceNumber>(toolCutSound) && s.pan == -2000;
    EXPECT_TRUE(echoed);
    game.RunFrames(2);
    EXPECT_EQ(robotArmState, 2) << "waits while the BLADE flies";
    // The test finishes the BLADE's flight by hand and puts it back in the inventory, freeing the
    // hand so the arm can move on the next frame.
    movingItem = itemReturning = 0;  // the BLADE is back
    AddInventoryItem(itemBlade);
    game.RunFrames(1);
    EXPECT_EQ(robotArmState, 1);
    EXPECT_EQ(movingItem, itemRobotHand);
    EXPECT_EQ(movingItemX, 114);
    EXPECT_EQ(movingItemY, 222);
    EXPECT_EQ(currentLine, Line(229, 21));
    EXPECT_NE(FindRecord(game.displays.back(), robotArmSprite), nullptr);
}

// Empty-handed: two passes of the shake, 20 frames each.
TEST(VentObjects, TheRobotArmShakes) {
    SceneHarness other(VentOptions());
    other.EnterScene(229, DronesParked(), 228);
    other.ClickHotspot(2);
    EXPECT_EQ(robotArmWiggle, 1);
    EXPECT_EQ(currentLine, Line(229, 22));
    bool shaken = false;
    for (const RecordedSound& s : other.sounds)
        shaken |= s.sound == static_cast<ResourceNumber>(armShakeSound) && s.volume == 0 &&
                  s.pan == -1000;
    EXPECT_TRUE(shaken) << "229.8.1 echoes at volume 0, pan -1000";
    other.RunUntil([] { return robotArmWiggle == 0; }, 100, "the shake to end");
    std::vector<int> frames;
    for (const RecordedDisplay& d : other.displays)
        for (const DLREC& r : d.records)
            if (r.no == static_cast<ResourceNumber>(robotArmSprite)) frames.push_back(r.fr);
    // unique collapses each run of a repeated frame, so one pass leaves a single 0 and a single
    // 19; two of each mean two passes, and then the frame is back to -1.
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 0), 2);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 19), 2);
    EXPECT_EQ(robotArmFrame, -1);
}

// The enter cases of 229 and 243: a shake left unfinished stops (the arm keeps its frame and
// is not drawn), and how the grate was left is cleared; 243 switches the player figure off.
TEST(VentObjects, EnterCases) {
    SceneHarness game(VentOptions());
    struct Case {
        int32_t view, from;
        const char* word;
        int32_t before, after;
    };
    const Case cases[] = {
        {229, 228, "robotArmWiggle", 1, 0},
        {229, 230, "robotArmWiggle", 2, 0},
        {243, 242, "ventGrateExit", 1, 0},
        {243, 103, "ventGrateExit", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "view " << c.view << " from " << c.from << " " << c.word);
        std::vector<std::pair<std::string, int32_t>> words = DronesParked();
        // Setting the arm's state to 0 and its frame to 5 lets the check below see that entering
        // keeps frame 5 yet draws no arm.
        words.insert(words.end(), {{c.word, c.before}, {"robotArmState", 0}, {"robotArmFrame", 5}});
        game.EnterScene(c.view, words, c.from);
        EXPECT_EQ(game.Word(c.word), c.after);
        if (c.view != 229) continue;
        EXPECT_EQ(robotArmFrame, 5);
        EXPECT_EQ(FindRecord(game.displays.back(), robotArmSprite), nullptr);
    }
    // Entering view 243 turns the player figure off, whether it is entered from 242 or from 103.
    for (const int32_t from : {242, 103}) {
        playerActor.state = 1;
        game.EnterScene(243, DronesParked(), from);
        EXPECT_EQ(playerActor.state, 0) << from;
    }
    backgroundIndex = 0;
}

TEST(VentObjects, TheGrateTo103) {
    SceneHarness game(VentOptions());
    game.EnterScene(243, DronesParked(), 242);
    game.ClearRecords();
    heldItem = cursorShape = itemRobotHand;
    // The robot hand on zone 2 takes out the left screw.
    game.ClickHotspot(2);
    EXPECT_EQ(ventGrateScrewLeft, 1);
    heldItem = cursorShape = 0;
    game.ClickHotspot(6);
    EXPECT_EQ(currentLine, Line(243, 72)) << "one screw out: the handle only moves";
    EXPECT_EQ(nextScene, 243);
    game.RunFrames(150);  // the screw's echoes die away
    heldItem = cursorShape = itemRobotHand;
    // The right screw comes out on zone 3; the two screw sounds must be panned -10000 then +10000.
    game.ClickHotspot(3);
    EXPECT_EQ(ventGrateScrewRight, 1);
    std::vector<int32_t> pans;
    for (const RecordedSound& s : game.sounds)
        if (s.sound == static_cast<ResourceNumber>(screwOutSound) && s.volume == 0)
            pans.push_back(s.pan);
    EXPECT_EQ(pans, (std::vector<int32_t>{-10000, 10000}));
    heldItem = cursorShape = 0;
    // With both screws out, the right handle leads to 103 and records exit 1.
    game.ClickHotspot(7);
    EXPECT_EQ(nextScene, 103);
    EXPECT_EQ(ventGrateExit, 1);
    // Room 103 plays the grate's sequence and sends the game back here, seen from the room.
    game.RunUntil([] { return currentScene == 243 && inputLocked == 0; }, 200,
                  "the grate sequence of room 103");
    EXPECT_EQ(backgroundIndex, 1);

    // From the room side every object zone leads back, the turn with exit 2.
    for (int32_t zone : {1, 2, 3, 6, 7, 8}) {
        game.EnterScene(243, {}, 103);
        game.ClickHotspot(zone);
        EXPECT_EQ(nextScene, 103) << zone;
        EXPECT_EQ(ventGrateExit, 0) << zone;
    }
    for (int32_t zone : {4, 5, 9}) {
        game.EnterScene(243, {}, 103);
        game.ClickHotspot(zone);
        EXPECT_EQ(nextScene, 103) << zone;
        EXPECT_EQ(ventGrateExit, 2) << zone;
    }
}

// The grate's two handles: a pull echoes 243.8.10-243.8.13 at volume 0, the left handle (zone 6)
// at pan -2000, the right one (zone 7) at +2000; with a screw still in, line 72 and no way.
TEST(VentObjects, EachHandleRattlesOnItsSide) {
    SceneHarness game(VentOptions());
    struct Case {
        int32_t zone, pan;
    };
    for (const Case c : {Case{6, -2000}, Case{7, 2000}}) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone);
        std::set<int32_t> pulls;
        for (int32_t i = 0; i < 8; i++) {
            // Each pull gets a fresh entry with records cleared, so exactly one pull sound per
            // click must be recorded.
            game.EnterScene(243, DronesParked(), 242);
            game.ClearRecords();
            currentLine = 0;
            game.ClickHotspot(c.zone);
            EXPECT_EQ(nextScene, 243);
            EXPECT_EQ(currentLine, Line(243, 72));
            std::vector<int32_t> pans;
            for (const RecordedSound& s : game.sounds)
                for (int32_t n = 10; n <= 13; n++)
                    if (s.sound == MakeResourceNumber(243, rtSound, n) && s.volume == 0) {
                        pans.push_back(s.pan);
                        pulls.insert(n);
                    }
            EXPECT_EQ(pans, std::vector<int32_t>{c.pan});
            game.RunFrames(150);  // the echoes die away
        }
        EXPECT_GE(pulls.size(), 2u) << "a random one of the four";
    }
}

// The robot at its station hovers: a step of its frame every 0x1388 (within a frame), turning
// back above 5 and below 2.
TEST(VentObjects, TheRobotHoversAtItsStation) {
    SceneHarness game(VentOptions());
    auto words = DronesParked();
    words.push_back({"maintenanceRobotX", 224});
    words.push_back({"maintenanceRobotY", 205});
    words.push_back({"maintenanceRobotRoute", 3});
    words.push_back({"maintenanceRobotHeading", 4000});
    game.EnterScene(260, words, 259);
    struct Step {
        int32_t frame, step, nextFrame, nextStep;
    };
    // Frame 2 rising goes to 3. Frame 5 rising goes to 6 and turns the step to -1. Frame 2 falling
    // goes to 1 and turns the step to +1.
    for (const Step& s : {Step{2, 1, 3, 1}, Step{5, 1, 6, -1}, Step{2, -1, 1, 1}}) {
        robotHoverFrame260 = s.frame;
        robotHoverStep260 = s.step;
        // The timer is one unit past, so the step is due on the next frame.
        robotHoverTimer260 = GameTimeAdd(gameClock, -1);
        const int32_t due = robotHoverTimer260;
        game.RunFrames(1);
        EXPECT_EQ(robotHoverFrame260, s.nextFrame) << s.frame;
        EXPECT_EQ(robotHoverStep260, s.nextStep) << s.frame;
        const int32_t ahead = GameTimeDiff(robotHoverTimer260, gameClock);
        // Bounds allowing about one frame of slack; the exact check below shows the next deadline
        // is counted from the old one, not from the current clock.
        EXPECT_GT(ahead, 0x1388 - 2 * 2200);
        EXPECT_LE(ahead, 0x1388 + 2200);
        EXPECT_EQ(GameTimeDiff(robotHoverTimer260, due), 0x1388) << "one step on from when due";
    }
}

TEST(VentObjects, TheNecklaceOnTheRobot) {
    SceneHarness game(VentOptions());
    auto words = DronesParked();
    words.push_back({"maintenanceRobotX", 224});
    words.push_back({"maintenanceRobotY", 205});
    words.push_back({"maintenanceRobotRoute", 3});
    words.push_back({"maintenanceRobotHeading", 1});  // holding there
    game.EnterScene(262, words, 261);
    heldItem = cursorShape = itemNecklace;
    game.ClickHotspot(2);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(robotWearsNecklace, 1);
    EXPECT_EQ(currentLine, Line(262, 11));
    game.RunFrames(1);
    EXPECT_NE(FindRecord(game.displays.back(), robotNecklaceSprite262), nullptr);
    // Zone 11 takes the necklace back, and it starts its flight from (384, 125).
    game.ClickHotspot(11);
    EXPECT_EQ(robotWearsNecklace, 0);
    EXPECT_EQ(movingItem, itemNecklace);
    EXPECT_EQ(movingItemX, 384);
    EXPECT_EQ(movingItemY, 125);

    // Away from the station the views draw no robot, and 2 is no longer the robot's.
    for (int32_t view : {260, 261, 262}) {
        // y 225 is off the station, so none of the three views may draw the robot's sprite 1.
        game.EnterScene(view, {{"maintenanceRobotY", 225}}, 257);
        EXPECT_EQ(FindRecord(game.displays.back(), MakeResourceNumber(view, rtSprite, 1)), nullptr);
    }
    movingItem = currentLine = 0;
    // Zone 2 then does nothing: no line is said and the view stays.
    game.ClickHotspot(2);
    EXPECT_EQ(currentLine, 0);
    EXPECT_EQ(nextScene, 262);
}

// The objects' labels and the hero's remarks on them, view by view.
TEST(VentObjects, LabelsAndRemarks) {
    struct Case {
        int32_t view;
        std::vector<std::pair<std::string, int32_t>> words;
        int32_t zone;
        int32_t held;  // an item id word's value, 0 none
        const char* label;
        int32_t line;  // 0: none said
    };
    // These words put the robot at its station on route 3, holding with heading 1.
    auto atStation = DronesParked();
    atStation.insert(atStation.end(), {{"maintenanceRobotX", 224},
                                       {"maintenanceRobotY", 205},
                                       {"maintenanceRobotRoute", 3},
                                       {"maintenanceRobotHeading", 1}});
    auto armTaken = DronesParked();
    armTaken.push_back({"robotArmState", 1});
    auto oneScrewOut = DronesParked();
    oneScrewOut.push_back({"ventGrateScrewRight", 1});
    const Case cases[] = {
        {229, DronesParked(), 1, 0, "ROBOT ARM", 3},
        {229, DronesParked(), 3, 0, "ROBOT ARM", 3},
        {229, DronesParked(), 4, 0, "ROBO ARM", 3},
        {229, DronesParked(), 5, 0, "MAINTENANCE ROBOT", 5},
        {229, DronesParked(), 2, 0, "ROBOT HAND", 22},
        {229, armTaken, 4, 0, "CRIPLED ARM", 4},
        {229, armTaken, 2, 0, "", 0},
        {243, DronesParked(), 1, 0, "VENTILATION GRATE", 12},
        {243, DronesParked(), 1, itemGun, "VENTILATION GRATE", 13},
        {243, oneScrewOut, 1, 0, "VENTILATION GRATE", 11},
        {243, DronesParked(), 2, 0, "SCREW", 2},
        {243, DronesParked(), 3, 0, "SCREW", 2},
        {243, oneScrewOut, 3, 0, "", 0},
        {243, DronesParked(), 6, 0, "HANDLE", 72},
        {243, DronesParked(), 7, 0, "HANDLE", 72},
        {262, atStation, 11, 0, "MAINTENANCE ROBOT", 12},
        {262, atStation, 7, 0, "MAINTENANCE ROBOT", 12},
        {262, DronesParked(), 11, 0, "MAINTENANCE ROBOT", 12},
    };
    SceneHarness game(VentOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " zone " << c.zone);
        // The harness lives across cases, so these four words are cleared first; cases that need
        // them set them through their words.
        robotArmState = ventGrateScrewLeft = ventGrateScrewRight = robotWearsNecklace = 0;
        game.EnterScene(c.view, c.words, c.view - 1);
        int x = 0, y = 0;
        // LayoutPoint yields a point inside the zone; the case stops if the zone has none.
        ASSERT_TRUE(game.LayoutPoint(c.view, 2, c.zone, &x, &y));
        heldItem = cursorShape = c.held;
        sentenceText.clear();
        game.Hover(x, y);
        // With an item held the sentence holds more than the label, so only containment is
        // checked.
        if (c.held == 0) {
            EXPECT_EQ(sentenceText, c.label);
        } else {
            EXPECT_NE(sentenceText.find(c.label), std::string::npos) << sentenceText;
        }
        currentLine = 0;
        game.ClickAt(x, y);
        EXPECT_EQ(currentLine, c.line == 0 ? 0 : Line(c.view, c.line));
        heldItem = cursorShape = 0;
    }
}

TEST(VentViews, EveryViewRuns300Frames) {
    SceneHarness game(VentOptions());
    for (int32_t view : AllViews()) {
        // Each view is entered from 201, and 201 itself from 202; it must stay in place for 300
        // frames and pass the quiet-run check under its own number.
        game.EnterScene(view, {}, view == 201 ? 202 : 201);
        game.RunFrames(300);
        EXPECT_EQ(currentScene, view);
        ExpectQuietRun(game, std::to_string(view));
    }
}

}  // namespace
