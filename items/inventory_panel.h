// The inventory icon and panel: the draggable icon on the screen edge that opens the
// panel, the panel's band of five slots with its scroll, freeze, put-back, main-menu and
// help buttons, and the flight of an item between the cursor and the icon. All of it runs
// in RunInventoryAndGadgets, once a frame before the chapter ticks.
#pragma once
#include <cstdint>

#include "items/inventory_panel_words.h"

// cursorHotspot and openPanel values: the icon, the panel.
constexpr int32_t iconHotspot = 0x65;
constexpr int32_t panelHotspot = 0x67;

// The panel image: the band of controls on rows 355-469, the icon row at 381. It is
// drawn panelOffset rows lower (inventoryIconY - 381, the band kept on screen).
constexpr int32_t panelBandTop = 355;
constexpr int32_t panelBandBottom = 469;
constexpr int32_t panelIconRow = 381;
extern const int32_t panelBandTopRow;     // panelBandTop, for the sentence line's hook
extern const int32_t panelBandBottomRow;  // panelBandBottom
extern int32_t panelOffset;               // the offset of the last frame the panel was open

// 1 for the frame in which a held item was clicked on an item in the panel.
extern int32_t itemUsedOnItem;

// The pass of the inventory and the gadgets: the item description, the icon and the
// panel with the examining and combining of items, the flight of the moving item, then
// the gadget close-ups. Returns 0.
int32_t RunInventoryAndGadgets();

// The pieces, in that order (tests).
void RunInventoryIconAndPanel();
void FlyMovingItem();

// The plain globals back to their values at start (tests).
void ResetInventoryPanel();
