// Scene 101's placeholder data: its hotspots, the walk zones its actions wait for, the three
// close-up windows and the sprites that need a kind of their own.
#include "scenes/first/scenes.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "CASES", 300, 150, 380, 260),
    Spot(2, "ALIEN BODY", 200, 330, 270, 366),
    Spot(3, "SCREEN", 120, 170, 200, 200),
    Spot(4, "MY BED", 110, 380, 180, 420),
    Spot(5, "BED", 510, 240, 570, 300),
    Spot(6, "HUMAN BODY", 570, 320, 630, 370),
    Spot(7, "BED", 420, 380, 470, 420),
    Spot(8, "BED", 290, 400, 340, 440),
    Spot(9, "BED", 40, 340, 90, 380),
    Spot(10, "CASE", 360, 380, 410, 410),
    Spot(11, "BROKEN LIGHTS", 460, 10, 560, 50),
    Spot(12, "MELTED WALLS", 460, 140, 560, 230),
    Spot(14, "EXIT", 396, 160, 446, 290),
    Spot(15, "CONTROLS", 120, 200, 160, 240),
    Spot(16, "BLASTED DOOR", 230, 400, 290, 440),
    Spot(17, "LIGHT", 560, 10, 620, 50),
    Spot(20, "CONTROLS", 160, 200, 200, 240),
};

// The sphere drifts here and answers to the cursor itself.
constexpr ManifestRect codeRects[] = {Box(sphereMinX, sphereMinY, 450, 130)};

// Zone 10 is the doorway and zone 6 a ring around it; the others are where actions wait,
// and zone 2 the rest of the floor.
constexpr ManifestRect floor[] = {Box(70, 296, 590, 392)};
constexpr WalkZoneSpec walkZones[] = {
    Walk(10, 412, 303), Walk(6, 384, 298), Walk(6, 440, 298), Walk(6, 412, 316),
    Walk(1, 164, 327),  Walk(3, 396, 357), Walk(4, 564, 325), Walk(5, retreatX, retreatY),
    Walk(7, 246, 328),  Walk(9, 342, 308), Walk(2, 137, 362), Walk(2, 220, 330),
    Walk(2, 300, 360),  Walk(2, 470, 330), Walk(2, 505, 321), Walk(2, 439, 357),
    Walk(2, 308, 377),  Walk(2, 93, 357),  Walk(2, 258, 381), Walk(2, 282, 333),
    Walk(2, 530, 360),
};

constexpr HotspotZoneSpec caseZones[] = {
    Spot(1, "NEWSPAPER", 10, 40, 90, 110),
    Spot(2, "SCREWDRIVER", 100, 40, 190, 90),
    Spot(3, "CLOTHES", 10, 120, 190, 190),
    Spot(4, "CLOSE", 160, 0, 200, 30),
};
constexpr HotspotZoneSpec alienZones[] = {
    Spot(1, "CLOSE", 280, 0, 320, 30),       Spot(2, "", 0, 0, 40, 40),
    Spot(3, "ALIEN BODY", 20, 60, 150, 120), Spot(4, "ALIEN BODY", 20, 120, 150, 200),
    Spot(5, "SIGN", 160, 40, 230, 90),       Spot(6, "EYE", 240, 40, 300, 80),
    Spot(7, "MOUTH", 240, 90, 300, 130),     Spot(8, "POCKET", 160, 140, 300, 220),
};
constexpr HotspotZoneSpec humanZones[] = {
    Spot(1, "CLOSE", 282, 0, 322, 30),  Spot(2, "HUMAN BODY", 20, 40, 150, 200),
    Spot(3, "HAND", 160, 40, 240, 100), Spot(4, "LEGS", 160, 110, 300, 200),
    Spot(5, "", 0, 210, 100, 242),      Spot(6, "HEAD", 250, 40, 310, 100),
};
constexpr WindowMapSpec windows[] = {
    {Res(wakeRoomCaseZones), 200, 200, caseZones},
    {Res(wakeRoomAlienZones), alienWindowWidth, alienWindowHeight, alienZones},
    {Res(wakeRoomHumanZones), humanWindowWidth, humanWindowHeight, humanZones},
};

constexpr FramePictureSpec casePictures[] = {
    {0, 0, Box(0, 0, 200, 200), "CASE", filled},
    {3, 3, Box(0, 0, 200, 200), "CASE IN THE DARK", filled},
    {1, 1, Box(100, 40, 190, 90), "SCREWDRIVER", lit},
    {4, 4, Box(100, 40, 190, 90), "SCREWDRIVER"},
    {2, 2, Box(160, 0, 200, 30), "X", lit},
};
constexpr FramePictureSpec alienPictures[] = {
    {0, 0, Box(0, 0, alienWindowWidth, alienWindowHeight), "ALIEN BODY", filled},
    {4, 4, Box(0, 0, alienWindowWidth, alienWindowHeight), "ALIEN BODY IN THE DARK", filled},
    {1, 1, Box(160, 140, 300, 220), "CUT OPEN", lit},
    {5, 5, Box(160, 140, 300, 220), "CUT OPEN"},
    {2, 2, Box(160, 140, 300, 220), "EMPTY", lit},
    {6, 6, Box(160, 140, 300, 220), "EMPTY"},
    {3, 3, Box(280, 0, 320, 30), "X", lit},
};
constexpr FramePictureSpec humanPictures[] = {
    {0, 0, Box(0, 0, humanWindowWidth, humanWindowHeight), "HUMAN BODY", filled},
    {2, 2, Box(0, 0, humanWindowWidth, humanWindowHeight), "HUMAN BODY IN THE DARK", filled},
    {1, 1, Box(282, 0, 322, 30), "X", lit},
};

constexpr SpriteSpec sprites[] = {
    {.resource = Res(wakeRoomSphereSprite), .first = 0, .last = 30, .kind = mskRunCoded},
    {.resource = Res(wakeRoomSphereDarkSprite), .first = 0, .last = 30, .kind = mskRunCoded},
    {.resource = Res(wakeRoomSphereAlpha), .first = 0, .last = 30, .kind = mskAlpha},
    {.resource = Res(wakeRoomWarningSprite), .first = 0, .last = 3},
    {.resource = Res(wakeRoomBurstSprite), .first = 0, .last = 69},
    {.resource = Res(wakeRoomLampSprite), .first = 0, .last = 4},
    {.resource = Res(wakeRoomPanelSprite), .first = 0, .last = 10},
    {.resource = Res(wakeRoomForeground), .first = 0, .last = 5},
    {.resource = Res(wakeRoomCasePicture), .first = 0, .last = 4, .pictures = casePictures},
    {.resource = Res(wakeRoomAlienPicture), .first = 0, .last = 6, .pictures = alienPictures},
    {.resource = Res(wakeRoomHumanPicture), .first = 0, .last = 2, .pictures = humanPictures},
};

constexpr SoundSpec sounds[] = {
    {Res(necklaceNoiseSound), true},
    {Sound(101, 12)},  // the other two crackles
    {Sound(101, 13)},
};

constexpr int16_t backgrounds[] = {1};  // the room between flickers

}  // namespace

const SceneManifest wakeRoomManifest{.scene = 101,
                                     .backgrounds = backgrounds,
                                     .hotspots = hotspots,
                                     .floor = floor,
                                     .walkZones = walkZones,
                                     .codeRects = codeRects,
                                     .windows = windows,
                                     .sprites = sprites,
                                     .sounds = sounds};
