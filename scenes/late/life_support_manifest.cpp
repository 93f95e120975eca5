// The placeholder data of the life-support room (507): the room, the console's close-up with
// its readouts screen and its wiring panel.
#include "scenes/late/ship_rooms.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// A wire of the wiring panel: a small square around its middle.
constexpr HotspotZoneSpec WireSpot(int zone, int x, int y) {
    return WindowSpot(zone, x - 7, y - 7, x + 7, y + 7);
}

// The door to the deck at the back (its doorway zone 4, its front zone 5), the console on the
// right of it (its spot zone 3), the pipes on the left wall, the hardware on the right wall
// and a band of floor in front (zone 6).
constexpr HotspotZoneSpec roomSpots[] = {
    Spot(1, "CONSOLE", 360, 190, 440, 300),   Spot(2, "DOOR", 280, 140, 335, 258),
    Spot(3, "CONSOLE", 444, 220, 500, 300),   Spot(4, "PIPES", 20, 40, 200, 260),
    Spot(33, "HARDWARE", 520, 120, 630, 360),
};
// Neighbouring zones share their edges (a rectangle ends before its right and bottom edge).
constexpr WalkZoneSpec roomWalk[] = {
    Zone(4, 290, 262, 325, 276), Zone(5, 285, 276, 335, 296), Zone(2, 150, 296, 600, 320),
    Zone(1, 150, 320, 320, 366), Zone(3, 320, 320, 381, 366), Zone(7, 381, 320, 600, 366),
    Zone(6, 150, 366, 600, 392),
};
// The close-up: the close mark at the bottom right, the lock left of the wiring panel.
constexpr HotspotZoneSpec closeUpZones[] = {
    WindowSpot(1, 470, 250, 515, 295),
    WindowSpot(2, 40, 200, 130, 280),
};
// The readouts screen: the lamp, the message box, buttons C, A and B under it.
constexpr HotspotZoneSpec readoutsZones[] = {
    WindowSpot(1, 460, 2, 495, 12),    WindowSpot(2, 118, 71, 431, 122),
    WindowSpot(3, 330, 128, 400, 145), WindowSpot(4, 230, 128, 300, 145),
    WindowSpot(5, 130, 128, 200, 145),
};
// The wiring panel: two circuit labels and the thirteen wires, each round its spark point.
constexpr HotspotZoneSpec wiresZones[] = {
    WindowSpot(1, 80, 2, 100, 12), WindowSpot(2, 250, 2, 268, 12),
    WireSpot(3, 123, 23),          WireSpot(4, 18, 18),
    WireSpot(5, 197, 27),          WireSpot(6, 234, 25),
    WireSpot(7, 151, 24),          WireSpot(8, 54, 21),
    WireSpot(9, 18, 55),           WireSpot(10, 54, 57),
    WireSpot(11, 114, 57),         WireSpot(12, 151, 61),
    WireSpot(13, 197, 56),         WireSpot(14, 234, 62),
    WireSpot(15, 177, 11),
};
constexpr WindowMapSpec windows[] = {
    {MakeResourceNumber(507, 4, 30), 520, 300, closeUpZones},
    {MakeResourceNumber(507, 4, 10), 500, 174, readoutsZones},
    {MakeResourceNumber(507, 4, 20), 270, 76, wiresZones},
};
constexpr SpriteSpec sprites[] = {
    Frames(507, 1, 0, 19),
    Frames(507, 2, 0, 53),
    Frames(507, 3, 0, 20),
    Frames(507, 10, 0, 6),
    Frames(507, 20, 0, 14),
    Frames(507, 30, 0, 5),
    Frames(507, 31, 0, 4, mskRunCoded),
    Frames(507, 32, 0, 4, mskAlpha),
    Frames(507, 50, 1, 1),
};
constexpr SoundSpec sounds[] = {
    {Sound(507, 1), true}, {Sound(507, 2)},        {Sound(507, 3)}, {Sound(507, 5)},
    {Sound(507, 6)},       {Sound(507, 7)},        {Sound(507, 8)}, {Sound(507, 9)},
    {Sound(507, 10)},      {Sound(507, 11), true},
};

constexpr SceneManifest room{.scene = 507,
                             .hotspots = roomSpots,
                             .walkZones = roomWalk,
                             .windows = windows,
                             .sprites = sprites,
                             .sounds = sounds};

}  // namespace

void RegisterLifeSupportManifest(SceneManifestRegistry& registry) {
    registry.Add(room);
}
