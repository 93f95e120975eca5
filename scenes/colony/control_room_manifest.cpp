// Scene 302's placeholder data: the doorway (walk zones 3 and 4) on the right, the room's floor
// with its screens, window, console, cabinets and sensors, and the overlays and sounds.
#include "scenes/colony/control_room.h"
#include "scenes/colony/control_room_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Zone number for the plain floor points, which trigger no action.
constexpr int floorZone = 2;

// The ids match the cases in Hotspots. 5 and 17 sit above the sensors 19 and 20, which stand
// beside them. 12, 13 and 15 have empty labels and the scene clears them.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "SCREEN", 180, 60, 240, 120),
    Spot(2, "SCREEN", 280, 60, 340, 120),
    Spot(3, "SCREEN", 500, 60, 570, 120),
    Spot(4, "SCREEN", 400, 60, 460, 120),
    Spot(5, "IMPLANTS", 100, 292, 130, 330),
    Spot(6, "SCREEN", 600, 60, 640, 120),
    Spot(7, "WINDOW", 250, 140, 330, 200),
    Spot(8, "CONSOLE", 380, 300, 450, 350),
    Spot(9, "CABINET", 60, 330, 100, 400),
    Spot(10, "CABINET", 60, 240, 100, 330),
    Spot(12, "", 0, 0, 40, 40),
    Spot(13, "", 40, 0, 80, 40),
    Spot(14, "DOOR", 530, 200, 600, 340),
    Spot(15, "", 80, 0, 120, 40),
    Spot(17, "MEMORIZER", 100, 250, 130, 292),
    Spot(19, "SENSOR", 160, 300, 180, 330),
    Spot(20, "SENSOR", 160, 260, 180, 290),
};
constexpr ManifestRect floor[] = {Box(80, 350, 600, 440)};
// Zones 3 and 4 are the doorway strips StepDoor tests. The other entries are the points
// WalkToAction sends the player to; for example, zone 9 at (160, 387) is the cabinet.
constexpr WalkZoneSpec walkZones[] = {
    {.zone = 3, .rect = Box(545, 350, 600, 364)},
    {.zone = 4, .rect = Box(545, 364, 600, 376)},
    Walk(floorZone, 555, 397),
    Walk(floorZone, 500, 420),
    Walk(6, 412, 379),
    Walk(7, 288, 385),
    Walk(9, 160, 387),
    Walk(10, 108, 426),
    Walk(17, 132, 406),
    Walk(floorZone, 379, 405),
    Walk(floorZone, 330, 430),
};
// The frame counts agree with the scene code: 145 controller frames ending on discoveryLast, 100
// arrival frames, 37 leaving frames, and the cabinet door's 0 to 8.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(controlDoorSprite), .first = 1, .last = 16},
    {.resource = Res(monitorLineSprite), .first = 1, .last = 64},
    {.resource = Res(cabinetContentsSprite), .first = 1, .last = 2},
    {.resource = Res(controllersReturnSprite), .first = 1, .last = 145},
    {.resource = Res(speederArriveSprite), .first = 1, .last = 100},
    {.resource = Res(speederLeaveSprite), .first = 1, .last = 37},
    {.resource = Res(cabinetDoorSprite), .first = 0, .last = 8},
    {.resource = Res(controlRoomForeground), .first = 1, .last = 1},
};
constexpr SoundSpec sounds[] = {{Sound(104, 9)}};

}  // namespace

const SceneManifest controlRoomManifest{.scene = 302,
                                        .hotspots = hotspots,
                                        .floor = floor,
                                        .walkZones = walkZones,
                                        .sprites = sprites,
                                        .sounds = sounds};
