// Manifests of the laboratories and the laser-fight corridor (scenes 105-109): hotspot zones
// where the scripts' walk targets face them, walk zones seeded at those targets, the three
// close-up maps, and the pictures of the windows and the fight.
#include "scenes/first/dark_lab_words.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/ring_door_room_words.h"
#include "scenes/first/ring_lock_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// The whole 200 by 200 area of a close-up window, used for pictures that fill it.
constexpr ManifestRect window{0, 0, 200, 200};

// ---- The laboratory, 105-107. Walk zones at the scripts' targets; zone 1 is the open floor.

constexpr ManifestRect labFloor[] = {Box(60, 318, 620, 440)};
// Each Walk seeds the numbered walk zone at a script target point; zone 1 is seeded at two points
// to cover the open floor.
constexpr WalkZoneSpec labWalkZones[] = {
    Walk(2, 127, 356),  Walk(6, 151, 360), Walk(3, 583, 330), Walk(4, 596, 324),
    Walk(5, 533, 345),  Walk(7, 382, 353), Walk(8, 76, 387),  Walk(10, 336, 343),
    Walk(20, 295, 395), Walk(1, 450, 400), Walk(1, 200, 420),
};

// Each Spot gives a hotspot number, its label and a box as left, top, right, bottom; 21 and 22 sit
// side by side between screens 5 and 6.
constexpr HotspotZoneSpec labZones[] = {
    Spot(2, "SCREEN", 290, 200, 340, 270),    Spot(4, "SCREEN", 40, 180, 110, 240),
    Spot(5, "SCREEN", 360, 180, 390, 260),    Spot(21, "SCREEN", 390, 180, 420, 260),
    Spot(22, "SCREEN", 420, 180, 450, 260),   Spot(6, "SCREEN", 460, 180, 500, 250),
    Spot(7, "SCREEN", 510, 250, 550, 310),    Spot(12, "MICROSCOPE", 556, 250, 590, 320),
    Spot(8, "DOOR", 594, 200, 640, 316),      Spot(18, "DOOR", 120, 240, 180, 340),
    Spot(9, "APPARATUS", 230, 300, 290, 350), Spot(10, "PEDESTAL", 300, 296, 350, 350),
    Spot(11, "SCREEN", 0, 300, 50, 380),      Spot(17, "CONSOLE", 50, 320, 110, 360),
    Spot(20, "CONSOLE", 290, 270, 360, 296),  Spot(13, "LIGHTS", 200, 0, 400, 60),
};

// The analyzer's close-up (hotspots 50 + zone).
constexpr HotspotZoneSpec analyzerZoneSpecs[] = {
    Spot(1, "BUTTON LEFT", 20, 120, 50, 150),    Spot(3, "BUTTON RIGHT", 80, 120, 110, 150),
    Spot(4, "BUTTON DOWN", 50, 150, 80, 180),    Spot(5, "BUTTON UP", 50, 90, 80, 120),
    Spot(2, "LARGE BUTTON", 120, 130, 170, 180), Spot(6, "LIGHT OBJECT", 60, 20, 140, 80),
    Spot(7, "SAMPLE", 140, 20, 180, 80),         Spot(8, "TRAY", 10, 20, 60, 80),
    Spot(9, "DISPLAY", 120, 90, 170, 124),       Spot(10, "CLOSE", 180, 0, 200, 20),
    Spot(11, "TOUCH SCREEN", 10, 180, 110, 200),
};
// The touch screen (hotspots 70 + zone).
constexpr HotspotZoneSpec touchScreenZoneSpecs[] = {
    Spot(1, "ZOOM IN", 10, 170, 40, 196),      Spot(2, "ZOOM OUT", 40, 170, 70, 196),
    Spot(3, "MICROSAMPLE", 70, 170, 100, 196), Spot(4, "BIOMATTER", 100, 170, 130, 196),
    Spot(5, "ADOPT", 130, 170, 160, 196),      Spot(6, "BACK", 160, 170, 196, 196),
    Spot(7, "PAN", 170, 20, 196, 80),          Spot(8, "STOP", 170, 80, 196, 140),
    Spot(9, "SCREEN", 10, 10, 164, 146),
};
// Both close-ups use a map of the same 200 by 200 size as window.
constexpr WindowMapSpec labWindows[] = {
    {Res(analyzerZones), 200, 200, analyzerZoneSpecs},
    {Res(touchScreenZones), 200, 200, touchScreenZoneSpecs},
};

// Entries give a first and last frame, the box they cover, a label and a drawing style; frames 3-7
// and 9-13 both cover the button area.
constexpr FramePictureSpec analyzerPictures[] = {
    {1, 2, window, "ANALYZER", filled},
    {14, 14, window, "LENS SEAT", filled},
    {3, 7, Box(20, 90, 170, 180), "", lit},
    {8, 8, Box(180, 0, 200, 20), "X", lit},
    {9, 13, Box(20, 90, 170, 180), "", fpsOutline},
};
// Frame 0 fills only the screen area, frame 1 the whole window.
constexpr FramePictureSpec touchScreenPictures[] = {
    {0, 0, Box(10, 10, 164, 146), "", filled},
    {1, 1, window, "TOUCH SCREEN", filled},
    {2, 8, Box(170, 146, 196, 166), "", lit},
    {9, 9, Box(160, 170, 196, 196), "BACK", lit},
};
// In the dark analyzer only the close box is drawn lit.
constexpr FramePictureSpec darkAnalyzerPictures[] = {
    {1, 2, window, "DARK ANALYZER", dimmed},
    {3, 3, Box(180, 0, 200, 20), "X", lit},
};
// All 31 result frames fill the touch screen's picture area.
constexpr FramePictureSpec resultPictures[] = {{0, 30, Box(10, 10, 164, 146), "RESULT", filled}};

// Each sprite's frame range reaches the last frame its picture list names; the five result sprites
// take consecutive resource numbers and share one list.
constexpr SpriteSpec labSprites[] = {
    {Res(analyzerPicture), 0, 14, mskTag, analyzerPictures},
    {Res(touchScreenPicture), 0, 9, mskTag, touchScreenPictures},
    {Res(darkAnalyzerPicture), 0, 3, mskTag, darkAnalyzerPictures},
    {Res(touchScreenResultSprite), 0, 30, mskTag, resultPictures},
    {Res(touchScreenResultSprite) + 1, 0, 30, mskTag, resultPictures},
    {Res(touchScreenResultSprite) + 2, 0, 30, mskTag, resultPictures},
    {Res(touchScreenResultSprite) + 3, 0, 30, mskTag, resultPictures},
    {Res(touchScreenResultSprite) + 4, 0, 30, mskTag, resultPictures},
};

// The numbered sounds the scripts reach by an offset from a declared one.
constexpr SoundSpec labSounds[] = {
    {Sound(105, 2)},  {Sound(105, 3)},  {Sound(105, 4)},  {Sound(105, 5)},  {Sound(105, 9)},
    {Sound(105, 19)}, {Sound(105, 21)}, {Sound(105, 22)}, {Sound(105, 23)}, {Sound(105, 24)},
    {Sound(105, 25)}, {Sound(105, 27)}, {Sound(104, 45)},
};
// Sounds 12 to 19 of scene 107, in order.
constexpr SoundSpec darkLabSounds[] = {
    {Sound(107, 12)}, {Sound(107, 13)}, {Sound(107, 14)}, {Sound(107, 15)},
    {Sound(107, 16)}, {Sound(107, 17)}, {Sound(107, 18)}, {Sound(107, 19)},
};
// Scene 106 draws background 1.
constexpr int16_t darkBackground[] = {1};

constexpr SceneManifest sampleLab{.scene = 105,
                                  .hotspots = labZones,
                                  .floor = labFloor,
                                  .walkZones = labWalkZones,
                                  .windows = labWindows,
                                  .sprites = labSprites,
                                  .sounds = labSounds};
// The power failure reuses the lab floor and walk zones but has an empty hotspot map and no
// windows, sprites or sounds.
constexpr SceneManifest powerFailure{.scene = 106,
                                     .flags = smEmptyHotspotMap,
                                     .backgrounds = darkBackground,
                                     .floor = labFloor,
                                     .walkZones = labWalkZones};
// The dark lab keeps the lab's hotspots and floor but has no close-up windows or sprites.
constexpr SceneManifest darkLab{.scene = 107,
                                .hotspots = labZones,
                                .floor = labFloor,
                                .walkZones = labWalkZones,
                                .sounds = darkLabSounds};

// ---- The corridor, 108: zones 3 and 7 lie across it between the doors; zone 2 in front of
// the laboratory's door takes the step in from it.

constexpr ManifestRect corridorFloor[] = {Box(200, 340, 540, 440)};
// Zone 2 is seeded at two points.
constexpr WalkZoneSpec corridorWalkZones[] = {
    Walk(6, 504, 359), Walk(4, 485, 365), Walk(2, 425, 375), Walk(2, 480, 420),
    Walk(3, 355, 380), Walk(7, 295, 385), Walk(1, 232, 364),
};
constexpr HotspotZoneSpec corridorZones[] = {
    Spot(1, "DOOR", 500, 240, 570, 340),   Spot(2, "EXIT", 200, 290, 260, 340),
    Spot(3, "ALIEN", 170, 230, 220, 290),  Spot(4, "UP", 60, 200, 130, 280),
    Spot(19, "RIGHT", 300, 240, 360, 300),
};
// Frames 0-19 draw a short beam and 20-59 a longer one just above it.
constexpr FramePictureSpec beams[] = {
    {0, 19, Box(220, 250, 420, 262), "", lit},
    {20, 59, Box(160, 240, 560, 250), "", lit},
};
// The alien's frames 0-16 cover a box close to hotspot 3's.
constexpr FramePictureSpec corridorAlien[] = {{0, 16, Box(176, 236, 216, 296), "ALIEN", filled}};
// The shooting and peeking sprites share the alien's picture list.
constexpr SpriteSpec corridorSprites[] = {
    {Res(corridorBeamSprite), 0, 59, mskTag, beams},
    {Res(corridorAlienShootingSprite), 0, 16, mskTag, corridorAlien},
    {Res(corridorAlienPeekingSprite), 0, 16, mskTag, corridorAlien},
};
constexpr SceneManifest laserDoor{.scene = 108,
                                  .hotspots = corridorZones,
                                  .floor = corridorFloor,
                                  .walkZones = corridorWalkZones,
                                  .sprites = corridorSprites};

// ---- The ring-lock room, 109. Exposed zones 3 and 10 keep off zone 5 and the way in.

constexpr ManifestRect roomFloor[] = {Box(90, 406, 480, 480), Box(440, 270, 580, 480)};
constexpr WalkZoneSpec roomWalkZones[] = {
    Walk(5, 186, 426),  Walk(7, 404, 474), Walk(1, 533, 280), Walk(9, 122, 419),
    Walk(6, 145, 436),  Walk(8, 326, 459), Walk(4, 237, 440), Walk(2, 280, 440),
    Walk(10, 470, 440), Walk(3, 100, 470), Walk(1, 520, 340),
};
// The glowing lens, hotspot 9, lies inside the panel's box, hotspot 1.
constexpr HotspotZoneSpec roomZones[] = {
    Spot(1, "PANEL", 180, 290, 250, 360),      Spot(9, "GLOWING LENS", 210, 300, 240, 330),
    Spot(2, "EXIT", 380, 430, 440, 470),       Spot(3, "UP", 580, 200, 640, 290),
    Spot(11, "HANGAR", 500, 200, 570, 270),    Spot(4, "DOOR", 60, 300, 140, 400),
    Spot(5, "ALIEN", 540, 320, 600, 380),      Spot(6, "RING", 310, 400, 350, 430),
    Spot(7, "ALIEN BODY", 350, 380, 420, 420), Spot(8, "RING", 246, 414, 270, 438),
    Spot(17, "RIGHT", 600, 300, 640, 400),     Spot(19, "LEFT", 0, 420, 60, 480),
};
// The panel: zones 1-8 and 10 tile the square.
constexpr HotspotZoneSpec ringLockZoneSpecs[] = {
    Spot(7, "SCREEN", 0, 0, 180, 40),           Spot(8, "CLOSE", 180, 0, 200, 40),
    Spot(4, "LEFT SENSOR", 0, 40, 60, 120),     Spot(2, "MID SENSOR", 60, 40, 120, 120),
    Spot(1, "RIGHT SENSOR", 120, 40, 200, 120), Spot(5, "SWITCH", 0, 120, 70, 170),
    Spot(6, "SWITCHES", 70, 120, 140, 170),     Spot(10, "COVER", 140, 120, 200, 170),
    Spot(3, "EXIT", 0, 170, 200, 200),
};
// The ring-lock panel close-up uses a 200 by 200 map.
constexpr WindowMapSpec roomWindows[] = {{Res(ringLockZones), 200, 200, ringLockZoneSpecs}};
// Frame 1 is the panel unlit, frame 2 lit, frames 3-4 its close box.
constexpr FramePictureSpec ringLockPanel[] = {
    {1, 1, window, "DARK PANEL", dimmed},
    {2, 2, window, "RING LOCK", filled},
    {3, 4, Box(180, 0, 200, 40), "X", lit},
};
constexpr FramePictureSpec ringLockCover[] = {{1, 5, Box(0, 120, 200, 170), "COVER", filled}};
// Frames 18-21, 22-25 and 26-29 sit over the left, middle and right sensors, and frame 34 covers
// the whole sensor band.
constexpr FramePictureSpec ringLockParts[] = {
    {4, 4, Box(20, 130, 50, 160), "ON", lit},    {5, 7, Box(60, 90, 140, 110), "", lit},
    {9, 15, Box(0, 0, 8, 12), "", lit},          {18, 21, Box(10, 60, 50, 100), "", filled},
    {22, 25, Box(70, 60, 110, 100), "", filled}, {26, 29, Box(140, 60, 180, 100), "", filled},
    {30, 33, Box(60, 90, 140, 110), "", lit},    {34, 34, Box(0, 40, 200, 120), "SEALED", dimmed},
};
constexpr FramePictureSpec roomAlien[] = {{0, 16, Box(540, 320, 600, 380), "ALIEN", filled}};
// Beams placed for this room, with the corridor's frame split: 0-19 short, 20-59 long.
constexpr FramePictureSpec roomBeams[] = {
    {0, 19, Box(300, 330, 560, 342), "", lit},
    {20, 59, Box(100, 360, 600, 370), "", lit},
};
constexpr SpriteSpec roomSprites[] = {
    {Res(ringLockPanelPicture), 0, 4, mskTag, ringLockPanel},
    {Res(ringLockCoverSprite), 0, 5, mskTag, ringLockCover},
    {Res(ringLockSprite), 0, 34, mskTag, ringLockParts},
    {Res(roomBeamSprite), 0, 59, mskTag, roomBeams},
    {Res(roomAlienShootingSprite), 0, 16, mskTag, roomAlien},
    {Res(roomAlienPeekingSprite), 0, 16, mskTag, roomAlien},
};
// Only sounds 12 and 13 of scene 109.
constexpr SoundSpec roomSounds[] = {{Sound(109, 12)}, {Sound(109, 13)}};
constexpr SceneManifest ringDoorRoom{.scene = 109,
                                     .hotspots = roomZones,
                                     .floor = roomFloor,
                                     .walkZones = roomWalkZones,
                                     .windows = roomWindows,
                                     .sprites = roomSprites,
                                     .sounds = roomSounds};

}  // namespace

// Adds the manifests of scenes 105 to 109 in scene order.
void RegisterLabManifests(SceneManifestRegistry& registry) {
    registry.Add(sampleLab);
    registry.Add(powerFailure);
    registry.Add(darkLab);
    registry.Add(laserDoor);
    registry.Add(ringDoorRoom);
}
