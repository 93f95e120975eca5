// Placeholder data of the rooms behind the robot control room (111-118, 154-156): their
// hotspots, the walk zones their actions wait for (seeded at each walk's target; the floor
// elsewhere is a zone no action uses), their windows and the sprites that need a kind or a
// size of their own.
#include "scenes/first/base_rooms.h"
#include "scenes/first/engraving_chamber_words.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/memorizer_room_words.h"
#include "scenes/first/projector_room_words.h"
#include "scenes/first/tile_puzzle_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Chosen above every action zone number used below, the highest of which is 16 in the hangar, so
// filler points never fall into a zone that an action waits for.
constexpr int floorZone = 20;  // the floor where no action waits

// ---- 111, the memorizer room.

constexpr HotspotZoneSpec memorizerZones[] = {
    Spot(1, "", 0, 0, 60, 60),
    Spot(2, "SCREEN", 400, 150, 470, 230),
    Spot(3, "GRATE", 500, 250, 560, 320),
    Spot(4, "SCREEN", 330, 150, 390, 220),
    Spot(5, "DOOR", 200, 150, 270, 290),
    Spot(6, "GLASS", 100, 180, 190, 290),
    Spot(7, "", 120, 20, 180, 70),
    Spot(8, "", 220, 20, 280, 70),
    Spot(9, "BUTTON", 280, 230, 302, 252),
    Spot(10, "CONSOLE", 340, 240, 420, 300),
    Spot(11, "CIRCLE", 400, 380, 470, 440),
    Spot(12, "", 0, 400, 60, 460),
    Spot(13, "PIPES", 500, 100, 600, 200),
    Spot(14, "COVER", 270, 256, 330, 300),
    Spot(15, "EXIT", 600, 300, 640, 480),
};
constexpr ManifestRect memorizerFloor[] = {Box(150, 300, 600, 472)};
// Every point lies in the floor x 150-600, y 300-472. Zone 3 has two points far apart, (521, 363)
// and (329, 465), and six filler points spread over the rest of the floor.
constexpr WalkZoneSpec memorizerWalk[] = {
    Walk(3, 521, 363),         Walk(3, 329, 465),         Walk(5, 418, 344),
    Walk(6, 162, 342),         Walk(7, 256, 316),         Walk(8, 241, 311),
    Walk(4, 283, 335),         Walk(floorZone, 380, 339), Walk(floorZone, 473, 354),
    Walk(floorZone, 210, 421), Walk(floorZone, 300, 400), Walk(floorZone, 420, 420),
    Walk(floorZone, 200, 360),
};
// A figure sprite and its alpha companion over the same frames 12-30. The projector room, the
// engraving chamber and the hangar repeat this pairing, so each pair's ranges must change
// together.
constexpr SpriteSpec memorizerSprites[] = {
    {.resource = Res(memorizerReachSprite), .first = 12, .last = 30, .kind = mskFigure},
    {.resource = Res(memorizerReachAlpha), .first = 12, .last = 30, .kind = mskAlpha},
};
// Only the memorizer room's manifest uses this list.
constexpr SoundSpec baseAmbience[] = {{Sound(105, 4)}, {Sound(105, 5)}, {Sound(105, 9)}};

// ---- 112, the projector room, and 156, the capsule report.

constexpr HotspotZoneSpec projectorZones[] = {
    Spot(2, "", 0, 0, 60, 60),
    Spot(3, "", 100, 0, 160, 60),
    Spot(4, "LARGE SCREEN", 250, 80, 400, 200),
    Spot(5, "", 450, 0, 510, 60),
    Spot(6, "DOOR", 520, 200, 600, 330),
    Spot(7, "DOOR", 40, 200, 110, 330),
    Spot(8, "GLASS", 606, 150, 640, 300),
    Spot(9, "", 560, 0, 620, 60),
    Spot(10, "PROJECTOR", 380, 420, 450, 470),
    Spot(11, "SWITCH", 10, 300, 36, 340),
    Spot(15, "CONSOLE", 340, 250, 400, 320),
};
constexpr ManifestRect projectorFloor[] = {Box(50, 336, 560, 420)};
// The points lie within the floor x 50-560, y 336-420. Zones 7 and 5 each have two points: 7 at y
// 345 mid-floor, and 5 at x 87 and 73 near the left.
constexpr WalkZoneSpec projectorWalk[] = {
    Walk(7, 327, 345),         Walk(7, 368, 345),         Walk(3, 505, 353),
    Walk(1, 494, 358),         Walk(6, 74, 379),          Walk(5, 87, 385),
    Walk(5, 73, 395),          Walk(floorZone, 250, 390), Walk(floorZone, 180, 381),
    Walk(floorZone, 420, 380), Walk(floorZone, 450, 400), Walk(floorZone, 140, 360),
};
// Frames 12-24, with the figure and alpha entries kept in step.
constexpr SpriteSpec projectorSprites[] = {
    {.resource = Res(switchPressSprite), .first = 12, .last = 24, .kind = mskFigure},
    {.resource = Res(switchPressAlpha), .first = 12, .last = 24, .kind = mskAlpha},
};
// A single sound, 105/9, which baseAmbience also lists.
constexpr SoundSpec projectorSounds[] = {{Sound(105, 9)}};

// The report draws itself; the arrows and the exit are the script's rectangles.
constexpr ManifestRect reportRects[] = {Box(614, 314, 636, 380), Box(612, 412, 636, 476),
                                        Box(0, 460, 600, 480)};

// ---- 113, the three-sensor door (its panel is the ring lock's of 109).

// The door's click point lies below the panel's first place (64, 64).
constexpr HotspotZoneSpec sensorZones[] = {
    Spot(1, "PANEL", 280, 270, 330, 330),
    {.zone = 2, .label = "DOOR", .rect = Box(200, 150, 260, 360), .click = At(230, 330)},
    Spot(3, "DOWN", 250, 440, 450, 480),
    Spot(4, "STONE WALL", 400, 100, 600, 350),
};
constexpr ManifestRect sensorFloor[] = {Box(220, 380, 420, 480)};
// The points lie inside the floor x 220-420, y 380-480. Zone 4 at (310, 461) falls within the DOWN
// hotspot's box (250-450, 440-480).
constexpr WalkZoneSpec sensorWalk[] = {
    Walk(3, 272, 396),         Walk(5, 284, 398),         Walk(4, 310, 461),
    Walk(floorZone, 360, 430), Walk(floorZone, 250, 440), Walk(floorZone, 390, 400),
};
// Sounds 105/20 and 105/21 appear both here and in corridorSounds, each list holding its own copy.
constexpr SoundSpec sensorSounds[] = {{Sound(104, 32)}, {Sound(104, 33)}, {Sound(105, 18)},
                                      {Sound(105, 19)}, {Sound(105, 20)}, {Sound(105, 21)}};

// ---- 114, 115, 117: the stone corridor, the sphere hall and the passage.

constexpr HotspotZoneSpec corridorZones[] = {
    Spot(2, "DOOR", 360, 180, 430, 290),
    Spot(3, "DOWN", 150, 440, 330, 480),
    Spot(4, "STONE WALL", 0, 100, 200, 400),
};
constexpr ManifestRect corridorFloor[] = {Box(180, 290, 440, 480)};
// The points lie in the floor x 180-440, y 290-480. Zone 4 at (220, 462) falls inside the DOWN box
// (150-330, 440-480), and zone 1 at x 392 falls within the DOOR's x range 360-430.
constexpr WalkZoneSpec corridorWalk[] = {
    Walk(1, 392, 299),         Walk(3, 378, 312),         Walk(4, 220, 462),
    Walk(floorZone, 300, 400), Walk(floorZone, 420, 400), Walk(floorZone, 300, 330),
};
// Shares 104/32, 104/33, 105/20 and 105/21 with sensorSounds and adds 105/22 to 105/25.
constexpr SoundSpec corridorSounds[] = {{Sound(104, 32)}, {Sound(104, 33)}, {Sound(105, 20)},
                                        {Sound(105, 21)}, {Sound(105, 22)}, {Sound(105, 23)},
                                        {Sound(105, 24)}, {Sound(105, 25)}};

// Two zones, 7 and 12, carry the PLATE label at different boxes.
constexpr HotspotZoneSpec hallZones[] = {
    Spot(5, "DOOR", 480, 220, 560, 330),           Spot(6, "WALL RING", 60, 150, 160, 300),
    Spot(7, "PLATE", 180, 330, 260, 370),          Spot(8, "", 0, 0, 60, 60),
    Spot(9, "FLOATING SPHERE", 280, 80, 380, 180), Spot(10, "CIRCLE", 200, 230, 280, 310),
    Spot(11, "ROCKS", 580, 380, 640, 480),         Spot(12, "PLATE", 120, 380, 180, 430),
};
// Zone 11, at the bottom left, is the way out to the engraving chamber.
constexpr ManifestRect hallFloor[] = {Box(180, 340, 540, 456)};
// Zone 11 spans x 180-240, y 420-452, the floor's bottom-left corner flush with its left edge. The
// filler at (250, 406) lies just outside it.
constexpr WalkZoneSpec hallWalk[] = {
    {.zone = 11, .rect = Box(180, 420, 240, 452)},
    Walk(3, 485, 363),
    Walk(floorZone, 509, 357),
    Walk(floorZone, 301, 405),
    Walk(floorZone, 250, 406),
    Walk(floorZone, 400, 400),
    Walk(floorZone, 450, 440),
};
// The passage's floor holds a single filler point and no action zone, and with no hotspots its
// manifest sets smEmptyHotspotMap.
constexpr ManifestRect passageFloor[] = {Box(140, 340, 540, 460)};
constexpr WalkZoneSpec passageWalk[] = {Walk(floorZone, 300, 400)};

// ---- 116, the engraving chamber.

constexpr HotspotZoneSpec chamberZones[] = {
    Spot(1, "", 0, 0, 60, 60),
    Spot(4, "RING", 500, 60, 600, 160),
    Spot(6, "WALL", 40, 150, 160, 320),
    Spot(7, "EXIT", 580, 300, 640, 460),
    Spot(8, "TILES", 250, 250, 330, 310),
    Spot(9, "ENGRAVING", 320, 60, 460, 200),
    Spot(10, "FLOATING STONE", 340, 220, 440, 320),
};
// Zone 3, the way back to the sphere hall, lies beyond the step the hero takes coming in.
constexpr ManifestRect chamberFloor[] = {Box(300, 340, 520, 440)};
// Zone 3 is a 22 by 24 box on the floor's right edge (x 498-520). The filler at (462, 398) lies 36
// pixels to its left.
constexpr WalkZoneSpec chamberWalk[] = {
    {.zone = 3, .rect = Box(498, 396, 520, 420)},
    Walk(2, 429, 384),
    Walk(6, 335, 377),
    Walk(floorZone, 462, 398),
    Walk(floorZone, 445, 393),
    Walk(floorZone, 400, 420),
    Walk(floorZone, 480, 380),
};
// Touch frames 12-46, with the figure and alpha entries kept in step.
constexpr SpriteSpec chamberSprites[] = {
    {.resource = Res(touchSprite), .first = 12, .last = 46, .kind = mskFigure},
    {.resource = Res(touchAlpha), .first = 12, .last = 46, .kind = mskAlpha},
};

// ---- 118, the colour-tile puzzle.

// The centre slots lie in the band x 268-360: 6 the upper, 5 the lower; 3 the exit.
constexpr HotspotZoneSpec puzzleZones[] = {
    Spot(6, "SLOT", 268, 160, 360, 198), Spot(4, "SLOT", 268, 198, 360, 236),
    Spot(7, "SLOT", 268, 236, 360, 274), Spot(5, "SLOT", 268, 274, 360, 318),
    Spot(8, "SLOT", 268, 318, 360, 350), Spot(3, "EXIT", 200, 440, 440, 480),
};
// The plate's nine regions.
constexpr HotspotZoneSpec diagramRegions[] = {
    Spot(1, "BLACK", 0, 0, 48, 86),       Spot(2, "PINK", 48, 0, 98, 86),
    Spot(3, "MAGENTA", 98, 0, 148, 86),   Spot(4, "CYAN", 0, 86, 48, 174),
    Spot(5, "BLUE", 48, 86, 98, 174),     Spot(6, "PINK", 98, 86, 148, 174),
    Spot(7, "RED", 0, 174, 48, 262),      Spot(8, "GREEN", 48, 174, 98, 262),
    Spot(9, "YELLOW", 98, 174, 148, 262),
};
// The 148 by 262 window is the plate's grid: columns 0-48, 48-98 and 98-148, and rows 0-86, 86-174
// and 174-262. Region 5, BLUE, is therefore the centre cell.
constexpr WindowMapSpec puzzleWindows[] = {{Res(diagramZones), 148, 262, diagramRegions}};
// Frame 1 covers the whole 148 by 262 window.
constexpr FramePictureSpec diagramPicture[] = {{1, 1, Box(0, 0, 148, 262), "DIAGRAM", filled}};
// The diagram sprite spans frames 0-1, while its only picture is frame 1. The tiles are 21 frames,
// 0-20, of kind mskTwoIndex.
constexpr SpriteSpec puzzleSprites[] = {
    {.resource = Res(tileSprite), .first = 0, .last = 20, .kind = mskTwoIndex},
    {.resource = Res(diagramSprite), .first = 0, .last = 1, .pictures = diagramPicture},
};
// The plate icon's two corners.
constexpr ManifestRect puzzleRects[] = {Box(0, 416, 64, 480), Box(576, 416, 640, 480)};

// ---- 154, the landing bay, and 155, the hangar.

constexpr HotspotZoneSpec bayZones[] = {
    Spot(1, "DOWN", 200, 446, 500, 480),         Spot(2, "SPACESHIP", 100, 100, 300, 250),
    Spot(4, "EQUIPMENT", 180, 300, 260, 370),    Spot(5, "FLYING TUNNEL", 350, 50, 450, 150),
    Spot(6, "FLYING TUNNEL", 450, 50, 550, 150), Spot(7, "LANDING BAY", 0, 0, 100, 100),
};
// Zone 3 runs across y 432, where a click on the way down sends the hero.
constexpr ManifestRect bayFloor[] = {Box(100, 380, 600, 470)};
// Zone 3 is a band across the floor's full width at y 424-442. The fillers at y 400 and 410 lie
// above it, and (300, 460) lies below it.
constexpr WalkZoneSpec bayWalk[] = {
    {.zone = 3, .rect = Box(100, 424, 600, 442)},
    Walk(floorZone, 520, 410),
    Walk(floorZone, 300, 400),
    Walk(floorZone, 300, 460),
};

// Four unlabelled 40 by 40 spots, 9, 11, 14 and 15, run side by side along the top-left corner
// from x 0 to 160.
constexpr HotspotZoneSpec hangarZones[] = {
    Spot(1, "DOOR", 420, 200, 480, 280),
    Spot(2, "OXYGEN TANKS", 480, 250, 520, 290),
    Spot(3, "CONTAINER", 560, 200, 640, 310),
    Spot(4, "EQUIPMENT", 20, 200, 80, 280),
    Spot(5, "EQUIPMENT", 100, 200, 160, 280),
    Spot(6, "EQUIPMENT", 180, 200, 240, 280),
    Spot(8, "EQUIPMENT", 250, 200, 310, 280),
    Spot(9, "", 0, 0, 40, 40),
    Spot(10, "OXYGEN MASK", 340, 250, 380, 282),
    Spot(11, "", 40, 0, 80, 40),
    Spot(13, "BIG DOOR", 0, 300, 60, 420),
    Spot(14, "", 80, 0, 120, 40),
    Spot(15, "", 120, 0, 160, 40),
    Spot(16, "DOWN", 80, 450, 160, 480),
    Spot(17, "DOWN", 240, 450, 320, 480),
};
// The sphere and the mask answer to the script's own rectangles.
constexpr ManifestRect hangarRects[] = {Box(324, 200, 340, 218), Box(384, 284, 412, 310)};
// Zone 10 holds the step-in point from 109 and the step after it; zone 12 the closed door's
// spot below it; 8 the way into the container (9).
constexpr ManifestRect hangarFloor[] = {Box(60, 296, 590, 440)};
// The floor is x 60-590, y 296-440. Zone 12 starts at y 318, where zone 10 ends, and lies within
// its x range. Zones 8 and 9 extend past the floor's right edge, 8 at x 590-620 and 9 from there
// to 640. The other zones are points, and there are four fillers.
constexpr WalkZoneSpec hangarWalk[] = {
    {.zone = 10, .rect = Box(396, 296, 470, 318)},
    {.zone = 12, .rect = Box(432, 318, 452, 326)},
    {.zone = 8, .rect = Box(590, 320, 620, 344)},
    {.zone = 9, .rect = Box(620, 320, 640, 344)},
    Walk(11, 472, 328),
    Walk(7, 506, 336),
    Walk(5, 445, 354),
    Walk(6, 542, 363),
    Walk(4, 371, 396),
    Walk(14, 326, 345),
    Walk(13, 379, 325),
    Walk(1, 68, 399),
    Walk(2, 115, 424),
    Walk(16, 274, 424),
    Walk(floorZone, 180, 424),
    Walk(floorZone, 250, 380),
    Walk(floorZone, 570, 345),
    Walk(floorZone, 480, 400),
};
// Run-coded frames 0-59 and their alpha, kept to the same range.
constexpr SpriteSpec hangarSprites[] = {
    {.resource = Res(securitySphereSprite), .first = 0, .last = 59, .kind = mskRunCoded},
    {.resource = Res(securitySphereAlpha), .first = 0, .last = 59, .kind = mskAlpha},
};
// The breaths, and the container's sounds that the MEMORIZER's remote plays.
constexpr SoundSpec hangarSounds[] = {
    {Sound(155, 2)}, {Sound(155, 3)}, {Sound(155, 21)}, {Sound(155, 22)}};

}  // namespace

// The memorizer room takes baseAmbience and sets no windows or codeRects.
const SceneManifest memorizerRoomManifest{.scene = 111,
                                          .hotspots = memorizerZones,
                                          .floor = memorizerFloor,
                                          .walkZones = memorizerWalk,
                                          .sprites = memorizerSprites,
                                          .sounds = baseAmbience};
const SceneManifest projectorRoomManifest{.scene = 112,
                                          .hotspots = projectorZones,
                                          .floor = projectorFloor,
                                          .walkZones = projectorWalk,
                                          .sprites = projectorSprites,
                                          .sounds = projectorSounds};
// Sets both empty-map flags and omits hotspots, floor and walkZones, leaving only the report's
// code rectangles.
const SceneManifest capsuleReportManifest{
    .scene = 156, .flags = smEmptyWalkMap | smEmptyHotspotMap, .codeRects = reportRects};
const SceneManifest sensorDoorManifest{.scene = 113,
                                       .hotspots = sensorZones,
                                       .floor = sensorFloor,
                                       .walkZones = sensorWalk,
                                       .sounds = sensorSounds};
const SceneManifest stoneCorridorManifest{.scene = 114,
                                          .hotspots = corridorZones,
                                          .floor = corridorFloor,
                                          .walkZones = corridorWalk,
                                          .sounds = corridorSounds};
const SceneManifest sphereHallManifest{
    .scene = 115, .hotspots = hallZones, .floor = hallFloor, .walkZones = hallWalk};
// smEmptyHotspotMap matches the omitted hotspots, while the floor and its single filler stay.
const SceneManifest passageManifest{
    .scene = 117, .flags = smEmptyHotspotMap, .floor = passageFloor, .walkZones = passageWalk};
const SceneManifest engravingChamberManifest{.scene = 116,
                                             .hotspots = chamberZones,
                                             .floor = chamberFloor,
                                             .walkZones = chamberWalk,
                                             .sprites = chamberSprites};
// smEmptyWalkMap matches the omitted floor and walkZones. This is the only base room with windows.
const SceneManifest tilePuzzleManifest{.scene = 118,
                                       .flags = smEmptyWalkMap,
                                       .hotspots = puzzleZones,
                                       .codeRects = puzzleRects,
                                       .windows = puzzleWindows,
                                       .sprites = puzzleSprites};
// The landing bay sets hotspots, floor and walks only, with no sprites or sounds.
const SceneManifest landingBayManifest{
    .scene = 154, .hotspots = bayZones, .floor = bayFloor, .walkZones = bayWalk};
// The only base room that sets codeRects, sprites and sounds together.
const SceneManifest hangarManifest{.scene = 155,
                                   .hotspots = hangarZones,
                                   .floor = hangarFloor,
                                   .walkZones = hangarWalk,
                                   .codeRects = hangarRects,
                                   .sprites = hangarSprites,
                                   .sounds = hangarSounds};

// Adds the eleven manifests through an initializer list of pointers, in the order 111, 112, 156,
// 113, 114, 115, 117, 116, 118, 154, 155. A manifest defined above but left out of this list never
// reaches the registry.
void RegisterBaseRoomManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest* m :
         {&memorizerRoomManifest, &projectorRoomManifest, &capsuleReportManifest,
          &sensorDoorManifest, &stoneCorridorManifest, &sphereHallManifest, &passageManifest,
          &engravingChamberManifest, &tilePuzzleManifest, &landingBayManifest, &hangarManifest})
        registry.Add(*m);
}
