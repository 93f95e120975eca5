// Scene 104's placeholder data: its hotspots, the walk zones its actions wait for (the door
// sensor's zone 3 and the doorway's zone 4 lie 9 pixels apart), the touch screen's window
// and the hero's reach, a figure with its alpha sprite.
#include "scenes/first/med_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// The ids are the cursorHotspot values RunHotspots switches on. The script remaps the two ARM
// spots, 2 and 7, and turns BLADES (3) into the screen until the arm is fully out.
constexpr HotspotZoneSpec hotspots[] = {
    Spot(1, "HANGING EQUIPMENT", 180, 60, 260, 140),
    Spot(2, "ARM", 270, 150, 330, 200),
    Spot(3, "BLADES", 200, 200, 260, 240),
    Spot(4, "SCREEN", 190, 150, 250, 196),
    Spot(5, "DOOR", 10, 200, 60, 330),
    Spot(6, "SENSOR", 120, 240, 160, 280),
    Spot(7, "ARM", 330, 150, 380, 200),
    Spot(8, "LIGHT", 300, 10, 400, 50),
    Spot(9, "DOOR", 390, 200, 450, 320),
    Spot(10, "CABINET", 490, 200, 560, 300),
    Spot(11, "BED", 400, 380, 480, 440),
    Spot(12, "BED", 140, 400, 220, 460),
    Spot(13, "EXIT", 580, 350, 640, 470),
    Spot(18, "CABINET", 570, 200, 630, 300),
    Spot(20, "CONTROLS", 160, 280, 220, 316),
};

// Zone 2 is the floor where nothing waits.
constexpr ManifestRect floor[] = {Box(40, 320, 600, 460)};
// Zones 3 to 19 each hold one point, and these are the targets of the script's WalkToAction and
// ExitHotspot calls. For example, zone 14 at 218,366 is the blades, and zone 19 at 186,334 is
// where the controls window stays open.
constexpr WalkZoneSpec walkZones[] = {
    Walk(3, 53, 343),   Walk(4, 52, 334),   Walk(5, 148, 328),  Walk(6, 365, 336),
    Walk(7, 386, 330),  Walk(8, 549, 405),  Walk(10, 203, 340), Walk(12, 422, 403),
    Walk(14, 218, 366), Walk(15, 177, 394), Walk(16, 507, 370), Walk(19, 186, 334),
    Walk(2, 360, 380),  Walk(2, 373, 362),  Walk(2, 300, 380),  Walk(2, 446, 383),
    Walk(2, 100, 370),  Walk(2, 260, 420),  Walk(2, 480, 440),  Walk(2, 323, 356),
    Walk(2, 270, 352),  Walk(2, 450, 350),  Walk(2, 100, 420),  Walk(2, 560, 440),
};

// Zone 0 is the screen's glass; 1-4 and 6-7 the buttons, 9 the close button.
constexpr HotspotZoneSpec controlsZones[] = {
    Spot(1, "OUT", 20, 20, 70, 60),        Spot(2, "FULLY OUT", 80, 20, 130, 60),
    Spot(3, "BACK", 140, 20, 190, 60),     Spot(4, "LOCK", 20, 80, 70, 120),
    Spot(5, "", 20, 140, 70, 180),         Spot(6, "BACK", 80, 80, 130, 120),
    Spot(7, "RELEASE", 140, 80, 190, 120), Spot(8, "", 80, 140, 130, 180),
    Spot(9, "CLOSE", 160, 160, 200, 200),  Spot(0, "", 0, 0, 20, 20),
};
// The controls window's 200 by 200 zone map. The script adds the window's base of 50 to these zone
// ids.
constexpr WindowMapSpec windows[] = {{Res(medRoomControlsZones), 200, 200, controlsZones}};

// Frame 0 is the whole screen. Frames 1 to 4 are the status strip for each control state, frame 5
// is the lit close X, and frames 6 to 8 are the lit button overlays the script draws for each
// state.
constexpr FramePictureSpec controlsPictures[] = {
    {0, 0, Box(0, 0, 200, 200), "TOUCH SCREEN", filled},
    {1, 1, Box(0, 185, 200, 200), "ARM STOWED"},
    {2, 2, Box(0, 185, 200, 200), "ARM OUT"},
    {3, 3, Box(0, 185, 200, 200), "ARM FULLY OUT"},
    {4, 4, Box(0, 185, 200, 200), "BLADES FREE"},
    {5, 5, Box(160, 160, 200, 200), "X", lit},
    {6, 6, Box(20, 80, 130, 120), "", lit},
    {7, 7, Box(80, 20, 190, 60), "", lit},
    {8, 8, Box(20, 20, 70, 60), "", lit},
};
// The frame ranges cover what the script draws. The doors need 0 to 20, the arm 0 to 41 after the
// +10 blade shift, and the reach 11 to 47 as figure and alpha. The screen takes 0 to 3 from state
// minus 1, the samples 1 to 4 and the foreground 1 to 3.
constexpr SpriteSpec sprites[] = {
    {.resource = Res(medRoomDoorSprite), .first = 0, .last = 20},
    {.resource = Res(medRoomLabDoorSprite), .first = 0, .last = 20},
    {.resource = Res(medRoomArmSprite), .first = 0, .last = 41},
    {.resource = Res(medRoomReachSprite), .first = 11, .last = 47, .kind = mskFigure},
    {.resource = Res(medRoomReachAlpha), .first = 11, .last = 47, .kind = mskAlpha},
    {.resource = Res(medRoomScreenSprite), .first = 0, .last = 3},
    {.resource = Res(medRoomSamplesSprite), .first = 0, .last = 4},
    {.resource = Res(medRoomForeground), .first = 0, .last = 3},
    {.resource = Res(medRoomControlsPicture), .first = 0, .last = 8, .pictures = controlsPictures},
};
constexpr SoundSpec sounds[] = {{Sound(105, 9)}};  // the second machine sound

}  // namespace

// Unlike scene 151, this manifest has a window map and a sound list but no codeRects.
const SceneManifest medRoomManifest{.scene = 104,
                                    .hotspots = hotspots,
                                    .floor = floor,
                                    .walkZones = walkZones,
                                    .windows = windows,
                                    .sprites = sprites,
                                    .sounds = sounds};
