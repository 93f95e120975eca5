// Scene 151's placeholder data: its hotspots, the walk zones its actions wait for, and the
// console's pages, whose menu rows lie in the bands the script tests (the window has no map).
#include "scenes/first/med_console.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/scenes.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Hotspot ids are what tell the spots apart, since several names repeat: CABINET belongs to spots
// 2, 13, 14 and 20, and MEDICAL BED and VENTILATION GRATE each to two spots. The ids run 1 to 16
// and then jump to 20.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "EXIT", 0, 380, 60, 480),
    Spot(2, "CABINET", 190, 310, 250, 370),
    Spot(3, "SCREEN", 380, 250, 440, 300),
    Spot(4, "CONSOLE", 380, 300, 440, 350),
    Spot(5, "CHAIR", 330, 380, 370, 420),
    Spot(6, "LIGHT", 300, 10, 400, 50),
    Spot(7, "VENTILATION GRATE", 500, 50, 580, 110),
    Spot(8, "MEDICAL BED", 200, 440, 270, 480),
    Spot(9, "MEDICAL ROBOT", 280, 300, 340, 370),
    Spot(10, "HANGING EQUIPMENT", 300, 220, 360, 250),
    Spot(11, "SENSOR", 300, 250, 340, 290),
    Spot(12, "DOOR", 100, 300, 160, 400),
    Spot(13, "CABINET", 250, 250, 296, 296),
    Spot(14, "CABINET", 450, 250, 500, 320),
    Spot(15, "MEDICAL BED", 420, 430, 500, 480),
    Spot(16, "VENTILATION GRATE", 590, 50, 640, 110),
    Spot(20, "CABINET", 190, 250, 240, 300),
};
// The console's window when it opens at its first place.
constexpr ManifestRect codeRects[] = {Box(83, 8, 283, 208)};

// One box for the whole walkable floor; the walk zones below are points inside or near it.
constexpr ManifestRect floor[] = {Box(130, 370, 470, 476)};
// Each entry gives a zone number and a point, and one zone may own several points. Zone 2 has five
// points, and zones 8 and 4 have two each.
constexpr WalkZoneSpec walkZones[] = {
    Walk(1, 160, 451), Walk(1, 147, 424), Walk(6, 230, 404), Walk(3, 408, 379), Walk(8, 277, 467),
    Walk(8, 304, 466), Walk(4, 313, 394), Walk(4, 302, 395), Walk(7, 448, 437), Walk(2, 331, 428),
    Walk(2, 408, 414), Walk(2, 253, 426), Walk(2, 380, 450), Walk(2, 200, 440),
};

// One page a frame; the menu pages show their rows in the bands the script tests.
constexpr FramePictureSpec pages[] = {
    {1, 9, Box(0, 0, 200, 200), "", filled},
    {9, 9, Box(20, 80, 180, 120), "*#@ &%! ~*#", lit},
    {8, 8, Box(20, 66, 180, 80), "ABDUCTEES"},
    {8, 8, Box(20, 96, 180, 110), "PERSONNEL"},
    {8, 8, Box(20, 128, 180, 142), "REPORT"},
    {1, 1, Box(20, 66, 180, 78), "INSTALL NECKLACE"},
    {1, 1, Box(20, 96, 180, 108), "REMOVE NECKLACE"},
    {1, 1, Box(20, 126, 180, 138), "COMM IMPLANT"},
    {2, 2, Box(20, 66, 180, 78), "STAMINA BOOST"},
    {2, 2, Box(20, 96, 180, 108), "TELEPATHY BOOST"},
    {2, 2, Box(20, 126, 180, 138), "METABOLISM SLOW"},
    {3, 3, Box(20, 90, 180, 110), "COMM IMPLANT", lit},
    {4, 4, Box(20, 90, 180, 110), "REMOVE NECKLACE", lit},
    {5, 5, Box(20, 90, 180, 110), "INSTALL NECKLACE", lit},
    {6, 6, Box(20, 90, 180, 110), "BOOST", lit},
    {7, 7, Box(20, 90, 180, 110), "REPORT", lit},
};
// Both corner frames start at consoleCornerX and consoleCornerY and run to the page's far corner
// at 200,200. The drawn button therefore covers the same area the script tests when the cursor is
// beyond 150,150. Frame 2 is the lit form of frame 1.
constexpr FramePictureSpec corner[] = {
    {1, 1, Box(consoleCornerX, consoleCornerY, 200, 200), "X"},
    {2, 2, Box(consoleCornerX, consoleCornerY, 200, 200), "X", lit},
};
// The frame range of each sprite has to cover the frames its pictures name. The console picture's
// range of 0 to 9 holds page frames 1 to 9, and the corner's range of 0 to 2 holds its frames 1
// and 2.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(medRobotSprite), .first = 0, .last = 30},
    {.resource = Res(medConsoleScreenSprite), .first = 0, .last = 2},
    {.resource = Res(medConsolePicture), .first = 0, .last = 9, .pictures = pages},
    {.resource = Res(medConsoleCornerSprite), .first = 0, .last = 2, .pictures = corner},
    {.resource = Res(medConsoleSamplesSprite), .first = 0, .last = 4},
    {.resource = Res(medConsoleForeground), .first = 0, .last = 1},
};

}  // namespace

// Scene 151 lists no windows or sounds. Its console window is placed by codeRects instead of a
// zone map.
const SceneManifest medConsoleManifest{.scene = 151,
                                       .hotspots = hotspots,
                                       .floor = floor,
                                       .walkZones = walkZones,
                                       .codeRects = codeRects,
                                       .sprites = sprites};
