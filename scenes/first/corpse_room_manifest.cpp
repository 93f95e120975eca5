// Scene 102's placeholder data: its hotspots, the walk zones its actions and the passage
// down wait for, the two close-up windows.
#include "scenes/first/corpse_room.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Ten hotspots, numbered 3 to 12, each with a label and a rectangle. Both 3 and 11 carry the EXIT
// label, so only their numbers tell the two exits apart.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(3, "EXIT", 400, 120, 460, 220),
    Spot(4, "MELTED WALLS", 200, 100, 300, 200),
    Spot(5, "DOOR", 80, 200, 140, 296),
    Spot(6, "ALIEN CORPSE", 330, 250, 400, 290),
    Spot(7, "ALARM", 480, 100, 540, 160),
    Spot(8, "BROKEN LIGHTS", 300, 20, 420, 70),
    Spot(9, "PASSAGE", 260, 390, 380, 470),
    Spot(10, "ALIEN BODY", 500, 250, 580, 350),
    // The exit cursor towards the door shows only while the hero stands right of x 260.
    Spot(11, "EXIT", 0, 300, 60, 420),
    Spot(12, "GUN", 380, 296, 430, 330),
};

// Zone 2 leads up to 101, 1 is the door's sensor and 10 its doorway, 7 the passage down;
// the passage picks its entrance by the regions 3, 4, 5, 9, 11 and 12 too.
constexpr ManifestRect floor[] = {Box(90, 226, 470, 384)};
// Each entry ties a walk-zone number to a point. Zone 7 has three points, and zones 2, 3 and 4
// have two each. The first point takes its coordinates from corpse_room.h, so the way up to 101
// stays at 423,236 wherever those constants are used.
constexpr WalkZoneSpec walkZones[] = {
    Walk(2, exitToWakeRoomX, exitToWakeRoomY),
    Walk(2, 428, 236),
    Walk(1, 131, 305),
    Walk(10, 109, 302),
    Walk(6, 355, 293),
    Walk(7, 276, 361),
    Walk(7, 357, 369),
    Walk(7, 315, 364),
    Walk(8, 393, 343),
    Walk(13, 374, 323),
    Walk(3, 440, 290),
    Walk(4, 300, 330),
    Walk(5, 249, 318),
    Walk(9, 180, 320),
    Walk(11, 200, 364),
    Walk(12, 440, 360),
    Walk(3, 414, 256),
    Walk(4, 368, 332),
};

// The CLOSE zone, 160,0 to 200,30, has the same rectangle as the lit X picture in
// wallBodyPictures, so moving one means moving the other.
constexpr HotspotZoneSpec wallBodyZones[] = {
    Spot(1, "DEAD BODY", 20, 40, 180, 180),
    Spot(2, "", 0, 0, 40, 30),
    Spot(3, "CLOSE", 160, 0, 200, 30),
};
// CARD and RING use the same rectangles as pictures 3 and 4 of corpsePictures, and CLOSE uses the
// X picture's rectangle, so each lit picture sits exactly over its zone.
constexpr HotspotZoneSpec corpseZones[] = {
    Spot(1, "CARD", 20, 130, 90, 180),
    Spot(2, "ALIEN BODY", 20, 40, 150, 120),
    Spot(3, "RING", 110, 130, 180, 180),
    Spot(4, "CLOSE", 160, 0, 200, 30),
};
// The two 200 by 200 sizes match the full-frame Box(0, 0, 200, 200) of the first entry in each
// picture list.
constexpr WindowMapSpec windows[] = {
    {Res(corpseRoomWallBodyZones), 200, 200, wallBodyZones},
    {Res(corpseRoomCorpseZones), 200, 200, corpseZones},
};

constexpr FramePictureSpec wallBodyPictures[] = {
    {1, 1, Box(0, 0, 200, 200), "BODY ON THE WALL", filled},
    {2, 2, Box(160, 0, 200, 30), "X", lit},
};
constexpr FramePictureSpec corpsePictures[] = {
    {1, 1, Box(0, 0, 200, 200), "ALIEN CORPSE", filled},
    {2, 2, Box(160, 0, 200, 30), "X", lit},
    {3, 3, Box(20, 130, 90, 180), "CARD", lit},
    {4, 4, Box(110, 130, 180, 180), "RING", lit},
};
// The two close-up picture sprites end their frame ranges at 2 and 4, the number of entries in
// wallBodyPictures and corpsePictures.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(corpseRoomDoorSprite), .first = 0, .last = 20},
    {.resource = Res(corpseRoomObjectsSprite), .first = 0, .last = 3},
    {.resource = Res(corpseRoomSparkSprite), .first = 0, .last = 1},
    {.resource = Res(corpseRoomHumLightSprite), .first = 0, .last = 2},
    {.resource = Res(corpseRoomPulseSprite), .first = 0, .last = 9},
    {.resource = Res(corpseRoomBlinkSprite), .first = 0, .last = 10},
    {.resource = Res(corpseRoomForeground), .first = 0, .last = 1},
    {.resource = Res(corpseRoomWallBodyPicture),
     .first = 0,
     .last = 2,
     .pictures = wallBodyPictures},
    {.resource = Res(corpseRoomCorpsePicture), .first = 0, .last = 4, .pictures = corpsePictures},
};

}  // namespace

// The only name this file exports: scene 102's manifest, gathering the arrays above.
const SceneManifest corpseRoomManifest{.scene = 102,
                                       .hotspots = hotspots,
                                       .floor = floor,
                                       .walkZones = walkZones,
                                       .windows = windows,
                                       .sprites = sprites};
