#include "items/inventory_manifest.h"

#include <array>

#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_uses_words.h"
#include "runtime/inventory.h"

namespace {

constexpr ResourceNumber Number(int32_t word) {
    return static_cast<ResourceNumber>(word);
}

constexpr uint8_t lit = fpsOutline | fpsHighlight;
constexpr ManifestRect iconBox{0, 0, 64, 64};

// Each object's icon shows its label; its mask has the same frames.
constexpr auto iconPictures = [] {
    std::array<FramePictureSpec, inventoryObjectCount> pictures{};
    for (int32_t i = 0; i < inventoryObjectCount; i++) {
        const InventoryObject& o = inventoryObjects[i];
        pictures[i] = {0, static_cast<int16_t>(o.lastFrame), iconBox, o.label, fpsOutline};
    }
    return pictures;
}();

// The inventory icon's variants: frames 1-30 the icon, 31-33 the flash.
constexpr FramePictureSpec iconFrames[] = {{1, 30, iconBox, "INV"}, {31, 33, iconBox, "INV", lit}};
constexpr FramePictureSpec frozenIconFrames[] = {{1, 30, iconBox, "FRZ"},
                                                 {31, 33, iconBox, "FRZ", lit}};
constexpr FramePictureSpec bloomIconFrames[] = {{1, 30, iconBox, "BLM"},
                                                {31, 33, iconBox, "BLM", lit}};
constexpr FramePictureSpec bloomFrozenIconFrames[] = {{1, 30, iconBox, "BFZ"},
                                                      {31, 33, iconBox, "BFZ", lit}};

// The panel's controls (image coordinates; the panel is drawn at (0, offset), its icon row
// level with the inventory icon). The icon's two places at rest, x 0-63 and 576-639 over the
// icon row, hold no zone: the icon lies there, over the panel, and takes its own hover and
// clicks.
constexpr int16_t buttonTop = 380, buttonBottom = 446;
constexpr ManifestRect band{64, 356, 576, 470};
// One row short of the band, so the panel at its lowest place (11 pixels down) stays on the
// screen.
constexpr ManifestRect bandPicture{0, 356, 640, 469};
constexpr ManifestRect pageLeft{66, buttonTop, 98, buttonBottom};
constexpr ManifestRect stepLeft{100, buttonTop, 132, buttonBottom};
constexpr ManifestRect putBack{134, buttonTop, 166, buttonBottom};
constexpr ManifestRect stepRight{504, buttonTop, 538, buttonBottom};
constexpr ManifestRect pageRight{540, buttonTop, 574, buttonBottom};
constexpr ManifestRect freeze{504, 358, 574, 378};
constexpr ManifestRect mainMenu{504, 448, 538, 468};
constexpr ManifestRect help{540, 448, 574, 468};
constexpr ManifestRect Slot(int i) {  // i 0 the leftmost (zone 11)
    constexpr int16_t lefts[] = {168, 234, 302, 368, 436};
    return {lefts[i], buttonTop, static_cast<int16_t>(lefts[i] + 66), buttonBottom};
}

constexpr HotspotZoneSpec panelZones[] = {
    {.zone = 1, .label = "PANEL", .rect = band},
    {.zone = 2, .label = "PAGE RIGHT", .rect = pageRight},
    {.zone = 3, .label = "STEP RIGHT", .rect = stepRight},
    {.zone = 4, .label = "FREEZE", .rect = freeze},
    {.zone = 5, .label = "PAGE LEFT", .rect = pageLeft},
    {.zone = 6, .label = "STEP LEFT", .rect = stepLeft},
    {.zone = 7, .label = "SLOT 5", .rect = Slot(4)},
    {.zone = 8, .label = "SLOT 4", .rect = Slot(3)},
    {.zone = 9, .label = "SLOT 3", .rect = Slot(2)},
    {.zone = 10, .label = "SLOT 2", .rect = Slot(1)},
    {.zone = 11, .label = "SLOT 1", .rect = Slot(0)},
    {.zone = 12, .label = "PUT BACK", .rect = putBack},
    {.zone = 13, .label = "MAIN MENU", .rect = mainMenu},
    {.zone = 14, .label = "HELP", .rect = help},
};
constexpr WindowMapSpec panelMaps[] = {
    {Number(inventoryPanelZones), 640, 480, panelZones},
};

// Frame 1: the band with its buttons and slots; frames 2-15: the buttons pressed or lit.
constexpr FramePictureSpec panelFrames[] = {
    {1, 1, bandPicture, "", fpsFilled | fpsOutline},
    {1, 1, pageLeft, "<<"},
    {1, 1, stepLeft, "<"},
    {1, 1, putBack, "PUT"},
    {1, 1, Slot(0), ""},
    {1, 1, Slot(1), ""},
    {1, 1, Slot(2), ""},
    {1, 1, Slot(3), ""},
    {1, 1, Slot(4), ""},
    {1, 1, stepRight, ">"},
    {1, 1, pageRight, ">>"},
    {1, 1, freeze, "FREEZE"},
    {1, 1, mainMenu, "MENU"},
    {1, 1, help, "?"},
    {2, 2, stepLeft, "<", lit},
    {3, 3, stepLeft, "<", fpsFilled},
    {4, 4, pageLeft, "<<", lit},
    {5, 5, pageLeft, "<<", fpsFilled},
    {6, 6, stepRight, ">", lit},
    {7, 7, stepRight, ">", fpsFilled},
    {8, 8, pageRight, ">>", lit},
    {9, 9, pageRight, ">>", fpsFilled},
    {10, 10, freeze, "FREEZE", lit},
    {11, 11, freeze, "FROZEN", fpsFilled},
    {12, 12, help, "?", lit},
    {13, 13, help, "?", fpsFilled},
    {14, 14, mainMenu, "MENU", lit},
    {15, 15, mainMenu, "MENU", fpsFilled},
};

constexpr int32_t panelSpriteCount = 6;  // four icon variants, the mask, the panel
constexpr int32_t spriteCount = 2 * inventoryObjectCount + panelSpriteCount;

constexpr auto sprites = [] {
    std::array<SpriteSpec, spriteCount> s{};
    int32_t n = 0;
    for (int32_t i = 0; i < inventoryObjectCount; i++) {
        const InventoryObject& o = inventoryObjects[i];
        const auto last = static_cast<int16_t>(o.lastFrame);
        s[n++] = {Number(o.id), 0, last, mskTag, {&iconPictures[i], 1}};
        s[n++] = {Number(o.id + itemMaskOffset), 0, last, mskAlpha};
    }
    s[n++] = {Number(inventoryIconSprite), 1, 33, mskTag, iconFrames};
    s[n++] = {Number(inventoryIconSprite + 1), 1, 33, mskTag, frozenIconFrames};
    s[n++] = {Number(inventoryIconSprite + 3), 1, 33, mskTag, bloomIconFrames};
    s[n++] = {Number(inventoryIconSprite + 4), 1, 33, mskTag, bloomFrozenIconFrames};
    s[n++] = {Number(inventoryIconMask), 1, 33, mskAlpha};
    s[n++] = {Number(inventoryPanelSprite), 1, 15, mskTag, panelFrames};
    return s;
}();

constexpr SoundSpec sounds[] = {
    {Number(inventoryPanelSound)},
    {Number(returnItemSound)},
    {Number(itemFitSound)},
    {Number(crystalInSound)},
};

// The inventory icon's place in a new game takes the hover and clicks in every game scene.
constexpr ManifestRect iconAtRest[] = {{576, 416, 640, 480}};

constexpr SceneManifest inventoryManifest{
    .codeRects = iconAtRest,
    .windows = panelMaps,
    .sprites = sprites,
    .sounds = sounds,
};

}  // namespace

void RegisterInventoryManifests(SceneManifestRegistry& registry) {
    registry.Add(inventoryManifest);
}
