/*
 * Holds the late chapters' shared colour palettes and hooks, and connects every late scene to the
 * scene, manifest and colour registries. Each palette has a constexpr made value in the anonymous
 * namespace and a mutable global copied from it. ResetCityPalettes copies the made values back
 * into the globals, and RegisterLateChapterColours calls it along with the other groups' resets
 * before registering the ship alarm ramp. RegisterLateChapterScenes registers scenes 401 to 408
 * itself, registers the rest through each group's own call, and then attaches the two city figure
 * tables to scene 401.
 */
#include "scenes/late/late_chapter.h"

#include "runtime/colour_tables.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "scenes/late/astrodrome.h"
#include "scenes/late/city_scenes.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/lower_rooms.h"
#include "scenes/late/other_world.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_rooms.h"
#include "scenes/late/ship_scenes.h"

namespace {

// The palettes as made. The globals below start from these values, and ResetCityPalettes copies
// them back, which undoes any change made at run time.
constexpr ActorPalette madeShaft = MakeActorPalette(18, 40, 31);
constexpr ActorPalette madeWalled = MakeActorPalette(24, 44, 26);
constexpr ActorPalette madeAbyss = MakeActorPalette(14, 36, 30);
constexpr ActorPalette madeCraft = MakeActorPalette(30, 40, 14);
constexpr ActorPalette madeActor1 = MakeActorPalette(20, 46, 24);
constexpr ActorPalette madeActor2 = MakeActorPalette(26, 34, 30);

}  // namespace

ActorPalette shaftPalette = madeShaft;
ActorPalette walledPalette = madeWalled;
ActorPalette abyssPalette = madeAbyss;
ActorPalette craftPalette = madeCraft;
ActorPalette cityActor1Colours = madeActor1;
ActorPalette cityActor2Colours = madeActor2;

void ResetCityPalettes() {
    shaftPalette = madeShaft;
    walledPalette = madeWalled;
    abyssPalette = madeAbyss;
    craftPalette = madeCraft;
    cityActor1Colours = madeActor1;
    cityActor2Colours = madeActor2;
}

// Starts as the white ramp with no memorizer call; ResetLateChapterHooks restores exactly this
// pair.
LateChapterHooks lateChapterHooks = {whiteTextRamp, nullptr};

void ResetLateChapterHooks() {
    lateChapterHooks = {whiteTextRamp, nullptr};
}

// Scenes 403, 406, 407 and 408 register without a leave case.
void RegisterLateChapterScenes(SceneRegistry& registry) {
    RegisterScene(registry, 401, EnterScene401, Scene401, LeaveScene401);
    RegisterScene(registry, 402, EnterScene402, Scene402, LeaveScene402);
    RegisterScene(registry, 403, EnterScene403, Scene403);
    RegisterScene(registry, 404, EnterScene404, Scene404, LeaveScene404);
    RegisterScene(registry, 405, EnterScene405, Scene405, LeaveScene405);
    RegisterScene(registry, 406, EnterScene406, Scene406);
    RegisterScene(registry, 407, EnterScene407, Scene407);
    RegisterScene(registry, 408, EnterScene408, Scene408);
    RegisterAstrodromeScenes(registry);
    RegisterOtherWorldScenes(registry);
    RegisterCrystalScenes(registry);
    RegisterShipScenes(registry);
    RegisterShipRooms(registry);
    RegisterLowerShipRooms(registry);
    // The tables point into the global palettes' own storage. A reset or change of
    // cityActor1Colours or cityActor2Colours therefore shows through them without registering
    // again.
    RegisterSceneFigureTable(401, sceneTableActor1, cityActor1Colours.data());
    RegisterSceneFigureTable(401, sceneTableActor2, cityActor2Colours.data());
}

void RegisterLateChapterManifests(SceneManifestRegistry& registry) {
    RegisterCityManifests(registry);
    RegisterShipManifests(registry);
    RegisterAstrodromeManifests(registry);
    RegisterOtherWorldManifests(registry);
    RegisterShipRoomManifests(registry);
    RegisterLowerShipRoomManifests(registry);
    RegisterCrystalManifests(registry);
}

void RegisterLateChapterColours() {
    ResetCityPalettes();
    // The alarm ramp is reset before its 16 entries are registered, so the table starts from its
    // made colours.
    ResetShipAlarmRamp();
    ResetShipPalettes();
    RegisterColourTable(shipAlarmRamp, 16);
    RegisterCrystalColours();
    ResetAstrodromePalettes();
    ResetOtherWorldPalettes();
}
