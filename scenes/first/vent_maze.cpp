/*
 * Runs the 65 vent views from three constant tables. `ventViews` gives each view's drone tests,
 * flags and hooks. `exitTable` says where each zone leads. `remapTable` turns one zone into
 * another while a condition holds. `EnterVentView` records per-view state when a view is entered.
 * `RunVentView` runs every frame in a fixed order: it draws the picture, steps the force-field
 * flash and hook animation, runs the drone tests, remaps the zone under the cursor, then lets a
 * hook or an exit act. On a click, `TakeExit` either starts a flash, when a field blocks the way,
 * or sets `nextScene`. The scripts are built at compile time, one per view, in the same order as
 * `ventViews`.
 */
#include "scenes/first/vent_maze.h"

#include <array>
#include <utility>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "scenes/first/chapter.h"
#include "scenes/first/vent_objects_words.h"

namespace {

// The drone-test presets a view can use: its corridor limit and whether the shaft is tested too.
// Only views 201 and 240 use both.
constexpr ViewDroneTests none{};
constexpr ViewDroneTests corridorA{limitA, false};
constexpr ViewDroneTests corridorB{limitB, false};
constexpr ViewDroneTests corridor260{limit260, false};
constexpr ViewDroneTests corridorAShaft{limitA, true};

}  // namespace

// clang-format off
constexpr VentView ventViews[ventViewCount] = {
    {201, corridorAShaft},
    {202, corridorA},
    {203, corridorB},
    {204, corridorB},
    {205, corridorB},
    {206, corridor260},
    {207, corridor260, 0, &meltedGrateHooks},
    {208, corridor260},
    {209, corridor260, 0, &entryViewHooks},
    {210, corridor260},
    {211, corridor260},
    {212, corridorB},
    {213, corridorB},
    {214, corridorB, 0, &invisibleWallHooks},
    {215, corridorA, vfDelayedCatch},
    {220, corridorA},
    {221, none},
    {222, none},
    {223, none},
    {224, none},
    {225, none, 0, &stuckGrateHooks},
    {226, none},
    {227, none},
    {228, none, 0, &robotArmSideHooks},
    {229, none, 0, &robotArmHooks},
    {230, none},
    {231, none},
    {232, none},
    {233, none},
    {234, none},
    {240, corridorAShaft},
    {241, none},
    {242, none},
    {243, none, 0, &grateTo103Hooks},
    {244, none},
    {245, none},
    {246, none},
    {250, none},
    {251, none, vfDroneRemark, &droneRemarkHooks},
    {252, none},
    {253, none},
    {254, none},
    {255, none},
    {256, none},
    {257, none},
    {258, none},
    {259, none, 0, &metalGrateHooks},
    {260, none, 0, &hoverRobotHooks},
    {261, none, 0, &hoverRobotHooks},
    {262, none, 0, &necklaceRobotHooks},
    {263, none},
    {264, none},
    {265, none},
    {266, none},
    {267, none},
    {268, none},
    {269, none},
    {270, none},
    {271, none},
    {272, none},
    {277, none, 0, &lookDownHooks},
    {278, none, 0, &lookDownHooks},
    {279, none, 0, &lookDownHooks},
    {281, none},
    {282, none},
};

namespace {

// Rows are (view, zone, cursor, target, field). `FindVentExit` returns the first row matching view
// and zone, so a second row for the same pair would never be used. A field is set only on one exit
// of each of the five barrier views (214, 221, 240, 251, 281). No row uses zone 0, so a zone
// remapped to 0 finds no exit.
constexpr VentExit exitTable[] = {
    {201, 1, vcUp, 202},    {201, 4, vcLeft, 220},  {201, 5, vcRight, 250}, {201, 6, vcDown, 246},
    {202, 1, vcUp, 203},    {202, 4, vcTurn, 215},  {202, 5, vcTurn, 215},  {202, 6, vcDown, 201},
    {203, 1, vcUp, 204},    {203, 4, vcTurn, 214},  {203, 5, vcTurn, 214},  {203, 6, vcDown, 202},
    {204, 1, vcUp, 205},    {204, 4, vcTurn, 213},  {204, 5, vcTurn, 213},  {204, 6, vcDown, 203},
    {205, 1, vcUp, 206},    {205, 4, vcTurn, 212},  {205, 5, vcTurn, 212},  {205, 6, vcDown, 204},
    {206, 1, vcUp, 207},    {206, 4, vcTurn, 211},  {206, 5, vcTurn, 211},  {206, 6, vcDown, 205},
    {207, 2, vcUp, 208},    {207, 4, vcLeft, toEntryRoom}, {207, 5, vcTurn, 210}, {207, 6, vcDown, 206},
    {208, 4, vcTurn, 209},  {208, 5, vcTurn, 209},  {208, 6, vcDown, 207},
    {209, 2, vcUp, 210},    {209, 4, vcTurn, 208},  {209, 6, vcTurn, 208},  {209, 5, vcRight, toEntryRoom},
    {210, 1, vcUp, 211},    {210, 4, vcTurn, 207},  {210, 5, vcTurn, 207},  {210, 6, vcDown, 209},
    {211, 1, vcUp, 212},    {211, 4, vcTurn, 206},  {211, 5, vcTurn, 206},  {211, 6, vcDown, 210},
    {212, 1, vcUp, 213},    {212, 4, vcTurn, 205},  {212, 5, vcTurn, 205},  {212, 6, vcDown, 211},
    {213, 1, vcUp, 214},    {213, 4, vcTurn, 204},  {213, 5, vcTurn, 204},  {213, 6, vcDown, 212},
    {214, 1, vcUp, 215, 3}, {214, 4, vcTurn, 203},  {214, 5, vcTurn, 203},  {214, 6, vcDown, 213},
    {215, 1, vcUp, 240},    {215, 2, vcRight, 220}, {215, 3, vcLeft, 250},  {215, 4, vcTurn, 202},
    {215, 5, vcTurn, 202},  {215, 6, vcDown, 214},
    {220, 1, vcGrate, 279}, {220, 2, vcDown, 272},  {220, 3, vcLeft, 240},  {220, 4, vcRight, 201},
    {220, 6, vcUp, 221},
    {221, 2, vcDown, 220},  {221, 3, vcGrate, 279}, {221, 4, vcTurn, 234},  {221, 6, vcUp, 222, 1},
    {222, 1, vcUp, 223},    {222, 4, vcTurn, 233},  {222, 5, vcTurn, 233},  {222, 6, vcDown, 221},
    {223, 2, vcDown, 222},  {223, 3, vcRight, 224}, {223, 4, vcTurn, 232},  {223, 6, vcUp, 228},
    {224, 1, vcUp, 225},    {224, 4, vcTurn, 227},  {224, 5, vcTurn, 227},
    {225, 2, vcDown, 224},  {225, 4, vcTurn, 226},  {225, 6, vcTurn, 226},
    {226, 1, vcUp, 227},    {226, 4, vcTurn, 225},  {226, 5, vcTurn, 225},
    {227, 2, vcRight, 228}, {227, 3, vcLeft, 232},  {227, 4, vcTurn, 224},  {227, 5, vcTurn, 224},
    {227, 6, vcDown, 226},
    {228, 1, vcUp, 229},    {228, 4, vcTurn, 231},  {228, 5, vcTurn, 231},  {228, 6, vcDown, 223},
    {229, 6, vcDown, 228},  {229, 7, vcTurn, 230},  {229, 8, vcTurn, 230},  {229, 9, vcTurn, 230},
    {230, 1, vcUp, 231},    {230, 4, vcTurn, 229},  {230, 5, vcTurn, 229},  {230, 6, vcTurn, 229},
    {231, 2, vcUp, 232},    {231, 4, vcTurn, 228},  {231, 5, vcTurn, 228},  {231, 6, vcDown, 230},
    {231, 7, vcLeft, 224},
    {232, 1, vcUp, 233},    {232, 4, vcTurn, 223},  {232, 5, vcTurn, 223},  {232, 6, vcDown, 231},
    {233, 2, vcDown, 232},  {233, 3, vcGrate, 279}, {233, 4, vcTurn, 222},  {233, 6, vcUp, 234},
    {234, 1, vcUp, 250},    {234, 2, vcRight, 240}, {234, 3, vcLeft, 201},  {234, 4, vcTurn, 221},
    {234, 5, vcTurn, 221},  {234, 6, vcDown, 233},
    {240, 1, vcUp, 241, 4}, {240, 4, vcLeft, 250},  {240, 5, vcRight, 220}, {240, 6, vcDown, 215},
    {241, 1, vcUp, 242},    {241, 4, vcTurn, 246},  {241, 5, vcTurn, 246},  {241, 6, vcDown, 240},
    {242, 1, vcUp, 243},    {242, 4, vcTurn, 245},  {242, 5, vcTurn, 245},  {242, 6, vcDown, 241},
    {243, 4, vcTurn, 244},  {243, 5, vcTurn, 244},  {243, 9, vcDown, 242},  {243, 11, vcUp, 103},
    {244, 1, vcUp, 245},    {244, 4, vcTurn, 243},  {244, 5, vcTurn, 243},  {244, 6, vcTurn, 243},
    {245, 1, vcUp, 246},    {245, 4, vcTurn, 242},  {245, 5, vcTurn, 242},  {245, 6, vcDown, 244},
    {246, 1, vcUp, 201},    {246, 2, vcRight, 250}, {246, 3, vcLeft, 220},  {246, 4, vcTurn, 241},
    {246, 5, vcTurn, 241},  {246, 6, vcDown, 245},
    {250, 1, vcGrate, 278}, {250, 2, vcDown, 234},  {250, 3, vcLeft, 201},  {250, 4, vcRight, 240},
    {250, 6, vcUp, 251},
    {251, 2, vcDown, 250},  {251, 3, vcGrate, 278}, {251, 4, vcTurn, 272},  {251, 6, vcUp, 252, 2},
    {252, 1, vcUp, 253},    {252, 4, vcTurn, 271},  {252, 5, vcTurn, 271},  {252, 6, vcDown, 251},
    {253, 1, vcUp, 254},    {253, 4, vcTurn, 270},  {253, 5, vcTurn, 270},  {253, 6, vcDown, 252},
    {254, 1, vcUp, 255},    {254, 4, vcTurn, 269},  {254, 5, vcTurn, 269},  {254, 6, vcDown, 253},
    {255, 1, vcUp, 256},    {255, 4, vcTurn, 268},  {255, 5, vcTurn, 268},  {255, 6, vcDown, 254},
    {256, 1, vcUp, 257},    {256, 4, vcTurn, 267},  {256, 5, vcTurn, 267},  {256, 6, vcDown, 255},
    {257, 2, vcDown, 256},  {257, 3, vcLeft, 262},  {257, 4, vcTurn, 266},  {257, 7, vcRight, 258},
    {258, 1, vcUp, 259},    {258, 4, vcTurn, 261},  {258, 5, vcTurn, 261},  {258, 6, vcDown, 265},
    {259, 2, vcDown, 258},  {259, 4, vcTurn, 260},
    {260, 1, vcUp, 261},    {260, 4, vcTurn, 259},  {260, 5, vcTurn, 259},  {260, 6, vcTurn, 259},
    {261, 1, vcLeft, 266},  {261, 2, vcDown, 260},  {261, 4, vcTurn, 258},  {261, 6, vcUp, 262},
    {262, 1, vcUp, 263},    {262, 4, vcTurn, 265},  {262, 5, vcTurn, 265},  {262, 6, vcDown, 261},
    {263, 1, vcGrate, 277}, {263, 2, vcDown, 262},  {263, 4, vcTurn, 264},  {263, 6, vcUp, 281},
    {264, 1, vcUp, 265},    {264, 4, vcTurn, 263},  {264, 5, vcTurn, 263},  {264, 6, vcDown, 282},
    {265, 1, vcUp, 258},    {265, 2, vcRight, 266}, {265, 4, vcTurn, 262},  {265, 5, vcTurn, 262},
    {265, 6, vcDown, 264},
    {266, 1, vcUp, 267},    {266, 4, vcTurn, 257},  {266, 5, vcTurn, 257},  {266, 6, vcTurn, 257},
    {267, 1, vcUp, 268},    {267, 4, vcTurn, 256},  {267, 5, vcTurn, 256},  {267, 6, vcDown, 266},
    {268, 1, vcUp, 269},    {268, 4, vcTurn, 255},  {268, 5, vcTurn, 255},  {268, 6, vcDown, 267},
    {269, 1, vcUp, 270},    {269, 4, vcTurn, 254},  {269, 5, vcTurn, 254},  {269, 6, vcDown, 268},
    {270, 1, vcUp, 271},    {270, 4, vcTurn, 253},  {270, 5, vcTurn, 253},  {270, 6, vcDown, 269},
    {271, 1, vcGrate, 278}, {271, 2, vcDown, 270},  {271, 4, vcTurn, 252},  {271, 6, vcUp, 272},
    {272, 1, vcUp, 220},    {272, 2, vcRight, 201}, {272, 3, vcLeft, 240},  {272, 4, vcTurn, 251},
    {272, 5, vcTurn, 251},  {272, 6, vcDown, 271},
    {277, 1, vcDown, toLookDownReturn},
    {278, 1, vcDown, toLookDownReturn},
    {279, 1, vcDown, toLookDownReturn},
    {281, 1, vcUp, 0, alwaysBlocked}, {281, 4, vcTurn, 282}, {281, 5, vcTurn, 282}, {281, 6, vcDown, 263},
    {282, 1, vcUp, 264},    {282, 2, vcGrate, 277}, {282, 4, vcTurn, 281},  {282, 5, vcTurn, 281},
    {282, 6, vcTurn, 281},
};

// `RemapZones` applies the first row whose view, zone and condition all match, and applies only
// one row per frame, so remaps never chain. For example, in view 203 with field 3 on, zone 6 (down
// to 202) becomes zone 4, the turn to 214.
constexpr VentRemap remapTable[] = {
    {201, 6, 0, rwField4},          // a field blocks the way down
    {203, 6, 4, rwField3},          // the way back is shut: it turns round instead
    {234, 6, 4, rwField1},
    {272, 6, 4, rwField2},
    {265, 6, 4, rwRobotAtStation},  // the robot hovers in the way
    {225, 3, 0, rwAlways},
    {259, 1, 8, rwAlways},          // the metal grate
    {259, 3, 8, rwAlways},
    {262, 2, 11, rwRobotAtStation},  // the robot
    {262, 7, 11, rwRobotAtStation},
    {243, 1, 11, rwRoomSide},  // seen from room 103, everything leads back there
    {243, 2, 11, rwRoomSide},
    {243, 3, 11, rwRoomSide},
    {243, 6, 11, rwRoomSide},
    {243, 7, 11, rwRoomSide},
    {243, 8, 11, rwRoomSide},
    {243, 9, 4, rwRoomSide},
};
// clang-format on

// The five force-field flashes.
struct Barrier {
    // The view whose clicks can start this flash; each is one of the five views whose exits carry
    // a field.
    int16_t view;
    // 0 means no flash; 1 to 15 is the frame being shown.
    int32_t* frame;
    // The clock time of the next flash step, first set one step after the click.
    int32_t* timer;
    int32_t sprite;
};
// One entry per barrier view; `FindBarrier` returns the first match.
const Barrier barriers[] = {
    {214, &barrierFrame214, &barrierTimer214, barrierSprite214},
    {221, &barrierFrame221, &barrierTimer221, barrierSprite221},
    {240, &barrierFrame240, &barrierTimer240, barrierSprite240},
    {251, &barrierFrame251, &barrierTimer251, barrierSprite251},
    {281, &barrierFrame281, &barrierTimer281, barrierSprite281},
};

// Serves both as the flash's step interval in `StepFrames` and as the first delay after the click.
constexpr int32_t barrierStep = 0xA3D;  // 25 a second
// Frames 1 to 15 are shown; the step that would reach 16 ends the flash.
constexpr int32_t barrierFrames = 15;
// Drawn above the view's picture, which sits at depth 0.
constexpr int32_t barrierDepth = 10;

const Barrier* FindBarrier(int32_t view) {
    for (const Barrier& b : barriers)
        if (b.view == view) return &b;
    return nullptr;
}

void StepBarrier(int32_t view) {
    const Barrier* b = FindBarrier(view);
    if (b == nullptr || *b->frame == 0) return;
    StepFrames(*b->timer, barrierStep, false, [&] {
        if (++*b->frame <= barrierFrames) return true;
        *b->frame = 0;
        if (view == 214) SayLineOrDefaultReply(1);  // an invisible wall
        return false;
    });
    // Checked again after stepping, so the frame that ends the flash draws nothing.
    if (*b->frame != 0) AddSprite(barrierDepth, b->sprite, *b->frame, 0, 0);
}

// Field 5 (`alwaysBlocked`) blocks without asking `ForceFieldOn`.
bool FieldBlocks(int32_t field) {
    return field == alwaysBlocked || ForceFieldOn(field);
}

// Decides whether a remap row applies this frame; `rwAlways` falls to the default and always
// holds.
bool RemapHolds(RemapWhile when) {
    switch (when) {
        case rwField1:
        case rwField2:
        case rwField3:
        case rwField4:
            // Maps rows to field numbers by offset: `rwField3` gives 3 - 1 + 1 = 3.
            return ForceFieldOn(when - rwField1 + 1);
        case rwRobotAtStation:
            return RobotAtStation();
        case rwRoomSide:
            // Index 1 is set only when view 243 is entered from room 103.
            return backgroundIndex == 1;
        default:
            return true;
    }
}

// Runs before the hooks and exits, so both see the zone after it has been remapped.
void RemapZones(int32_t view) {
    for (const VentRemap& r : remapTable) {
        if (r.view != view || r.from != cursorHotspot || !RemapHolds(r.when)) continue;
        cursorHotspot = r.to;
        return;
    }
}

// Returns the scene `EnterVentView` stored when the look-down view was entered. Any view other
// than 277 or 278 gets 279's value.
int32_t LookDownReturn(int32_t view) {
    switch (view) {
        case 277:
            return lookDownReturn277;
        case 278:
            return lookDownReturn278;
        default:
            return lookDownReturn279;
    }
}

// Resolves the two negative pseudo-targets to scenes; any other target is already a view.
int32_t ExitTarget(const VentExit& e) {
    if (e.target == toEntryRoom) return ventEntryRoom;
    if (e.target == toLookDownReturn) return LookDownReturn(e.view);
    return e.target;
}

// Shows the cursor or grate label on hover, but acts only on a left click.
void TakeExit(const VentExit& e) {
    if (e.cursor == vcGrate)
        ShowLabel("VENTILATION GRATE");
    else
        cursorShape = VentCursorSprite(e.cursor);
    if (!leftClick) return;
    // Only the five barrier views can refuse an exit. The flash starts at frame 1 with its timer
    // one step ahead, the field sound plays, and the scene stays the same.
    const Barrier* b = FindBarrier(e.view);
    if (b != nullptr && FieldBlocks(e.field)) {
        *b->frame = 1;
        *b->timer = ClockPlus(barrierStep);
        StartEcho(forceFieldSound, 0, 0);
        return;
    }
    nextScene = ExitTarget(e);
}

// A parameterless wrapper, so each view's script is a plain function pointer with its scene number
// fixed at compile time.
template <int16_t view>
int32_t VentViewScriptOf() {
    return RunVentView(view);
}

// Expands the index sequence over `ventViews`, so entry i of the result is the script of
// `ventViews[i]`. `VentViewScript` relies on this matching order.
template <size_t... i>
constexpr std::array<SceneScript, ventViewCount> MakeScripts(std::index_sequence<i...>) {
    return {&VentViewScriptOf<ventViews[i].scene>...};
}

}  // namespace

// Views of the private tables for code outside this file.
const std::span<const VentExit> ventExits(exitTable);
const std::span<const VentRemap> ventRemaps(remapTable);

// Linear search; null for a scene that is not a vent view.
const VentView* FindVentView(int32_t scene) {
    for (const VentView& v : ventViews)
        if (v.scene == scene) return &v;
    return nullptr;
}

const VentExit* FindVentExit(int32_t view, int32_t zone) {
    for (const VentExit& e : exitTable)
        if (e.view == view && e.zone == zone) return &e;
    return nullptr;
}

// `vcGrate` and any other value fall to the default and get 0, because a grate shows its label
// instead.
int32_t VentCursorSprite(VentCursor cursor) {
    switch (cursor) {
        case vcUp:
            return cursorArrowUp;
        case vcDown:
            return cursorArrowDown;
        case vcLeft:
            return cursorArrowLeft;
        case vcRight:
            return cursorArrowRight;
        case vcTurn:
            return cursorVentExit;
        default:
            return 0;
    }
}

// True only when both coordinates equal the station exactly; one unit off counts as away.
bool RobotAtStation() {
    return maintenanceRobotX == robotStationX && maintenanceRobotY == robotStationY;
}

// `from` is still the scene being left, because this runs before `currentScene` changes.
void EnterVentView(int32_t scene) {
    const int32_t from = currentScene;
    switch (scene) {
        case 209:
            playerActor.state = 0;
            // Only an entry from a base room (below 200) records where to return. A scene below
            // 100 maps to 111, so entering from 110 records 110, and from 50 records 111. The
            // remark is said once, while the count is below 1.
            if (from < 200) {
                if (ventEntryRemarkCount < 1) {
                    SayLine(1);
                    ++Stepped(ventEntryRemarkCount);
                }
                ventEntryRoom = from < 100 ? 111 : from;
            }
            break;
        case 229:
            robotArmWiggle = 0;
            break;
        case 243:
            // Only an entry from room 103 switches to the room-side picture and the room-side
            // remaps.
            if (from == 103) backgroundIndex = 1;
            playerActor.state = 0;
            ventGrateExit = 0;
            break;
        case 244:
            playerActor.state = 0;
            break;
        case 277:
            lookDownReturn277 = from;
            break;
        case 278:
            lookDownReturn278 = from;
            break;
        case 279:
            lookDownReturn279 = from;
            break;
        default:
            // Clears a leftover flash, so a barrier view never opens mid-flash. None of the cases
            // above is a barrier view.
            if (const Barrier* b = FindBarrier(scene)) *b->frame = 0;
            break;
    }
    // Every vent view entry sets music theme 0.
    SetMusicTheme(0);
}

// An unknown scene does nothing and returns 0.
int32_t RunVentView(int32_t scene) {
    const VentView* view = FindVentView(scene);
    if (view == nullptr) return 0;
    const VentHooks* hooks = view->hooks;
    // The picture number is 71 plus `backgroundIndex`, so view 243 seen from room 103 uses picture
    // 72, which its manifest registers as a second sprite.
    AddSprite(0, MakeResourceNumber(scene, rtSprite, 71 + backgroundIndex), 1, 0, 0);
    StepBarrier(scene);
    if (hooks && hooks->animate) hooks->animate();
    // A catch has already requested the death, so the frame ends before any exit can set
    // `nextScene`.
    if (RunViewDroneTests(scene, view->drones)) return 0;
    if (view->flags & vfDroneRemark) SayDroneRemark();
    RemapZones(scene);
    // A hook that claims the zone under the cursor keeps the exit table from acting on that zone.
    if (!(hooks && hooks->zone && hooks->zone(cursorHotspot))) {
        if (const VentExit* e = FindVentExit(scene, cursorHotspot)) TakeExit(*e);
    }
    // Runs after the exit step, so it sees the exit a click just chose.
    if (view->flags & vfDelayedCatch) ArmDelayedCatch();
    if (hooks) DrawOwnLines(hooks->lines);
    return 0;
}

// The table is built once from `MakeScripts`. The search returns null for a scene with no view.
SceneScript VentViewScript(int32_t scene) {
    static constexpr std::array<SceneScript, ventViewCount> scripts =
        MakeScripts(std::make_index_sequence<ventViewCount>());
    for (int32_t i = 0; i < ventViewCount; i++)
        if (ventViews[i].scene == scene) return scripts[i];
    return nullptr;
}

// Registers one scene per view, each with the shared enter case and its own compiled script.
void RegisterVentMazeScenes(SceneRegistry& registry) {
    for (const VentView& v : ventViews)
        RegisterScene(registry, v.scene, EnterVentView, VentViewScript(v.scene));
}
