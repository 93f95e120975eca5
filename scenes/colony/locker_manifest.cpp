// The placeholder data every locker shares: the panel with its lit buttons, the turn overlay,
// the window's zone map (cells 1-9 on the tiles, the four buttons in the strip below them)
// and the locker sounds.
#include "runtime/scene_manifest.h"
#include "scenes/colony/locker.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

using namespace manifest_shorthands;

// Tiles from (1, 1), 49 apart; map edges on even pixels.
constexpr int16_t cellEdges[] = {0, 50, 98, 148};
// Maps cell n to its column (n-1) % 3 and row (n-1) / 3 on the edges 0, 50, 98, 148. For example,
// Cell(5) is Box(50, 50, 98, 98).
constexpr ManifestRect Cell(int n) {
    return Box(cellEdges[(n - 1) % 3], cellEdges[(n - 1) / 3], cellEdges[(n - 1) % 3 + 1],
               cellEdges[(n - 1) / 3 + 1]);
}
// The strip below the tiles, in the order DONE, RANDOM, ?, X. These become zones 10-13.
constexpr ManifestRect buttons[] = {Box(2, 150, 38, 178), Box(38, 150, 74, 178),
                                    Box(74, 150, 110, 178), Box(110, 150, 148, 178)};

// Zones 1-9 are the cells and 10-13 the buttons. locker.cpp finds a zone as cursorHotspot minus
// the locker's base, so these numbers must stay as they are.
constexpr HotspotZoneSpec windowZones[] = {
    {.zone = 1, .label = "1", .rect = Cell(1)},
    {.zone = 2, .label = "2", .rect = Cell(2)},
    {.zone = 3, .label = "3", .rect = Cell(3)},
    {.zone = 4, .label = "4", .rect = Cell(4)},
    {.zone = 5, .label = "5", .rect = Cell(5)},
    {.zone = 6, .label = "6", .rect = Cell(6)},
    {.zone = 7, .label = "7", .rect = Cell(7)},
    {.zone = 8, .label = "8", .rect = Cell(8)},
    {.zone = 9, .label = "9", .rect = Cell(9)},
    {.zone = 10, .label = "DONE", .rect = buttons[0]},
    {.zone = 11, .label = "RANDOM", .rect = buttons[1]},
    {.zone = 12, .label = "?", .rect = buttons[2]},
    {.zone = 13, .label = "X", .rect = buttons[3]},
};
// The same resource as panelZones in locker.cpp, sized to the full panel.
constexpr WindowMapSpec windows[] = {{.resource = MakeResourceNumber(318, rtZoneMap, 20),
                                      .width = lockerPanelWidth,
                                      .height = lockerPanelHeight,
                                      .zones = windowZones}};

// Frame 1 is the plain panel, which RunLockerCloseUp draws behind the tiles. Frames 2-5 each
// highlight one button, and Buttons draws frame zone - 8.
constexpr FramePictureSpec panel[] = {
    {1, 5, Box(0, 0, lockerPanelWidth, lockerPanelHeight), "", fpsFilled | fpsOutline},
    {1, 5, buttons[0], "DONE"},
    {1, 5, buttons[1], "RANDOM"},
    {1, 5, buttons[2], "?"},
    {1, 5, buttons[3], "X"},
    {2, 2, buttons[0], "DONE", fpsOutline | fpsHighlight},
    {3, 3, buttons[1], "RANDOM", fpsOutline | fpsHighlight},
    {4, 4, buttons[2], "?", fpsOutline | fpsHighlight},
    {5, 5, buttons[3], "X", fpsOutline | fpsHighlight},
};
// Frames 1-9 of the turn overlay, one tile in size. StepTurn stops after frame 9.
constexpr FramePictureSpec overlay[] = {
    {1, 9, Box(0, 0, lockerTileSize, lockerTileSize), "", fpsOutline | fpsDimming}};
constexpr SpriteSpec sprites[] = {
    {.resource = MakeResourceNumber(318, rtSprite, 20), .first = 1, .last = 5, .pictures = panel},
    {.resource = MakeResourceNumber(318, rtSprite, 22), .first = 1, .last = 9, .pictures = overlay},
};
// The slide, turn, opened, refused, help and scramble sounds that locker.cpp plays.
constexpr SoundSpec sounds[] = {
    {MakeResourceNumber(10, rtSound, 41)}, {MakeResourceNumber(10, rtSound, 42)},
    {MakeResourceNumber(10, rtSound, 43)}, {MakeResourceNumber(10, rtSound, 44)},
    {MakeResourceNumber(10, rtSound, 45)}, {MakeResourceNumber(10, rtSound, 46)},
};

}  // namespace

// Scene 0 gives a manifest that belongs to no scene.
const SceneManifest lockerSharedManifest{
    .scene = 0, .windows = windows, .sprites = sprites, .sounds = sounds};
