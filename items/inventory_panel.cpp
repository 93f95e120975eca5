/*
 * Runs the inventory icon and its panel once a frame. RunInventoryIconAndPanel first handles the
 * icon (hover, drag, click, animation, arrival flash), then OpenOrForceClose decides whether the
 * panel may stay open, and only then, if the panel is still open, RunOpenPanel runs it. The steps
 * share globals, and their order matters: the icon step sets cursorHotspot and openPanel, which
 * the panel reads. OpenOrForceClose clears hoveredItem before HoverSlot sets it again. A control
 * that consumes leftClick hides that click from every later step.
 */
#include "items/inventory_panel.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "engine/zone_map.h"
#include "items/gadget_closeups.h"
#include "items/item_combinations.h"
#include "items/item_descriptions.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"
#include "scenes/late/character_switch_words.h"

const int32_t panelBandTopRow = panelBandTop;
const int32_t panelBandBottomRow = panelBandBottom;
int32_t panelOffset;
int32_t itemUsedOnItem;

namespace {

// The icon: 64 x 64, at rest on the left or right edge.
constexpr int32_t iconSize = 64;
constexpr int32_t iconRightEdge = 576;
constexpr int32_t iconMiddle = 288;
constexpr int32_t iconTop = 50;
constexpr int32_t iconBottom = 416;
constexpr int32_t iconDepth = 0x2805;     // the icon and the panel
constexpr int32_t overlayDepth = 0x2806;  // the flash and the button overlays
// The icon cycles through frames 1-30. Frame 0 never shows, because DrawIcon clamps the frame to 1
// first.
constexpr int32_t lastIconFrame = 30;
constexpr int32_t iconStep = 0xCCC;
constexpr int32_t iconCatchUp = 0x6660;
constexpr int32_t flashStep = 0x199A;
constexpr int32_t flashCatchUp = 0xCCD0;
constexpr int32_t lastFlashStep = 5;
constexpr int32_t firstFlashFrame = 30;  // + 1, 2, 3, 2, 1
constexpr int32_t frozenVariant = 1;
constexpr int32_t partnerVariant = 3;  // while BLOOM is played

// Panel states.
enum : int32_t {
    panelClosed = 0,
    panelOpen = 1,
    panelItemTaken = 2,
    // Opened by hovering or dragging the icon: it closes as soon as the raw mouse leaves the
    // band's rows.
    panelHoverOpened = 3,
    // Reached a zone after a hover-open: it closes once the cursor leaves every zone, unless
    // frozen.
    panelHoverReached = 4,
};

// Zones of the panel's map.
enum : int32_t {
    zoneBand = 1,
    zonePageRight = 2,
    zoneStepRight = 3,
    zoneFreeze = 4,
    zonePageLeft = 5,
    zoneStepLeft = 6,
    // The slots are zones 7-11, from right to left. HoverSlot maps zone 11 to inventoryFirstSlot
    // and zone 7 to inventoryFirstSlot + 4.
    zoneRightSlot = 7,
    zoneLeftSlot = 11,
    zonePutBack = 12,
    zoneMainMenu = 13,
    zoneHelp = 14,
};

constexpr int32_t firstGameScene = 100;
constexpr int32_t tableScene = 371;  // the band keeps above row 468 there
constexpr int32_t tableSceneBottom = 468;
constexpr int32_t screenBottom = 480;
constexpr int32_t visibleSlots = 5;
constexpr int32_t holdRepeat = 0x3333;  // a held step button scrolls every 0.2 s
constexpr int32_t keyLeft = 0x25;
constexpr int32_t keyRight = 0x27;

// A conversation's show-item positions.
constexpr int32_t firstShowItemPosition = 15000;
constexpr int32_t lastShowItemPosition = 19999;

constexpr int32_t boxCentreX = 10320;
constexpr int32_t boxCentreY = 10240;
constexpr const char* dragHelpText =
    "MOVE THE ICON ALONG THE EDGES OF THE SCREEN.|"
    "IT STAYS WHERE YOU LEAVE IT,|"
    "AND RELEASING THE BUTTON ENDS THE MOVE.";

// Picks both the icon label and the partnerVariant sprite.
int32_t Bloom() {
    return *runtimeHooks.activeCharacter == 1;
}

// Callers pan left-side buttons to -2000, right-side ones to 2000, and the freeze and main-menu
// sounds nearer the centre.
void PanelSound(int32_t pan) {
    PlaySoundEffect(inventoryPanelSound, 0, -1, pan, soundOnce);
}

bool CanScrollRight() {
    // Computed in 64 bits so a damaged count cannot overflow. With 8 items, first slot 2 gives 3 >
    // 2, so scrolling is allowed; first slot 3 stops it.
    return int64_t{inventoryCount} - visibleSlots > inventoryFirstSlot;
}

bool CanScrollLeft() {
    return inventoryFirstSlot >= 1;
}

// 4. The cursor on the icon; a drag begun there takes the icon.
void HoverIcon() {
    const int64_t x = int64_t{cursorX} - inventoryIconX, y = int64_t{cursorY} - inventoryIconY;
    // Works only when no drag is holding the icon (openPanel 0) and the cursor is inside the 64 x
    // 64 square.
    if (openPanel != 0 || x < 0 || x >= iconSize || y < 0 || y >= iconSize) return;
    // An icon left in mid-screen snaps to the nearer edge: x 200 goes to 0, x 300 goes to 576.
    if (inventoryIconX > 0 && inventoryIconX < iconRightEdge)
        inventoryIconX = inventoryIconX < iconMiddle ? 0 : iconRightEdge;
    inventoryIconShown = 1;
    cursorHotspot = iconHotspot;
    // A drag in progress grabs the icon. Setting openPanel makes RunIcon call DragIcon in this
    // same frame, with the press point as the drag origin.
    if (dragState != 0) {
        openPanel = iconHotspot;
        pressX = cursorX;
        pressY = cursorY;
        dragConsumed = 1;
    }
}

// 5. The icon follows the drag, inside its limits.
void DragIcon() {
    if (inventoryPanelState == panelClosed) inventoryPanelState = panelHoverOpened;
    UpdateSentenceLine("DRAG INVENTORY ICON", redTextRamp, sentenceUse);
    ShowTextBox(boxCentreX, boxCentreY, dragHelpText);
    // Moves by the cursor's change since the last frame, clamped to x 0-576 and y 50-416. An icon
    // at x 560 moved by +30 stops at 576. The press point is then reset so the next frame adds
    // only new motion.
    inventoryIconX = static_cast<int32_t>(
        std::clamp(int64_t{inventoryIconX} + cursorX - pressX, int64_t{0}, int64_t{iconRightEdge}));
    inventoryIconY = static_cast<int32_t>(std::clamp(int64_t{inventoryIconY} + cursorY - pressY,
                                                     int64_t{iconTop}, int64_t{iconBottom}));
    pressX = cursorX;
    pressY = cursorY;
    dragConsumed = 1;
    // Value 2 makes DrawIcon animate the icon. RunIcon sets it back to 1 once the cursor leaves
    // the icon with the panel closed.
    if (inventoryEnabled == 1) inventoryEnabled = 2;
    inventoryIconTime = 0;
}

const char* IconLabel() {
    // The frozen label shows only with nothing held.
    const bool frozenLabel = inventoryFrozen != 0 && heldItem == 0;
    if (Bloom()) return frozenLabel ? "BLOOM'S FROZEN INVENTORY" : "BLOOM'S INVENTORY";
    return frozenLabel ? "FROZEN INVENTORY" : "INVENTORY";
}

// 6. The icon hovered: it opens the panel, takes a held item back, or (clicked with
// nothing held) freezes or releases the panel.
void IconHovered() {
    // inventoryHoverBlock keeps a hover from reopening the panel until the cursor leaves the icon.
    if (inventoryPanelState == panelClosed && inventoryHoverBlock == 0)
        inventoryPanelState = panelHoverOpened;
    UpdateSentenceLine(IconLabel(), whiteTextRamp, heldItem != 0 ? sentenceDrop : sentenceUse);
    if (inventoryEnabled == 1) inventoryEnabled = 2;
    inventoryIconTime = 0;
    cursorShape = heldItem;
    if (!leftClick) return;
    // A click first tries to give back the held item. Only if that fails does it toggle freeze:
    // freezing opens the panel as panelOpen, and releasing makes it hover-opened, so it closes
    // when the cursor leaves.
    if (!ReturnHeldItem()) {
        if (inventoryFrozen) {
            inventoryFrozen = 0;
            inventoryPanelState = panelHoverOpened;
        } else {
            inventoryPanelState = panelOpen;
            inventoryFrozen = 1;
        }
    }
    // Consumed, so the panel does not see this click again.
    leftClick = 0;
}

// 7. The icon's animation, the icon and the flash of an item's arrival.
void DrawIcon() {
    // A damaged save's frame: back among the icon's frames.
    inventoryIconFrame = std::clamp(inventoryIconFrame, 1, lastIconFrame);
    // Animates only while the icon is hovered or dragged, or while the panel is open; otherwise
    // the frame holds.
    if (inventoryEnabled == 2 || inventoryPanelState != panelClosed)
        RunTimedSteps(inventoryIconTime, iconStep, iconCatchUp, [] {
            if (++inventoryIconFrame > lastIconFrame) inventoryIconFrame = 1;
            return true;
        });
    if (inventoryPanelState != panelClosed) inventoryIconShown = 1;

    // Variant offsets add up: plain +0, frozen +1, BLOOM +3, both +4.
    const ResourceNumber sprite =
        static_cast<ResourceNumber>(inventoryIconSprite + (inventoryFrozen ? frozenVariant : 0) +
                                    (Bloom() ? partnerVariant : 0));
    const bool flashing = inventoryIconFlash >= 1 && inventoryIconFlash <= lastFlashStep;
    // A nonzero switchStep hides the icon and the flash, but the flash still times out below.
    if (switchStep == 0) {
        if (inventoryIconShown != 0)
            AddSprite(iconDepth, sprite, inventoryIconFrame, inventoryIconX, inventoryIconY,
                      nullptr, inventoryIconMask, inventoryIconFrame);
        if (flashing) {
            const int32_t v = inventoryIconFlash;
            // Flash steps 1 to 5 give frames 31, 32, 33, 32, 31. For example, v 4 gives 30 + (6 -
            // 4) = 32.
            const int32_t frame = firstFlashFrame + (v <= 3 ? v : 6 - v);
            AddSprite(overlayDepth, sprite, frame, inventoryIconX, inventoryIconY, nullptr,
                      inventoryIconMask, frame);
        }
    }
    if (flashing)
        RunTimedSteps(inventoryIconFlashTime, flashStep, flashCatchUp, [] {
            if (++inventoryIconFlash <= lastFlashStep) return true;
            inventoryIconFlash = 0;
            return false;
        });
}

// Steps 2-7: the icon, when the inventory is available here.
void RunIcon() {
    // Unavailable during a conversation unless its item menu is up, and, with no drag in progress,
    // in scenes up to 100.
    const bool available = (conversation == 0 || conversationMenuUp != 0) &&
                           inventoryEnabled != 0 &&
                           (currentScene > firstGameScene || dragState != 0);
    if (!available) return;
    if (conversationMenuUp) inventoryIconShown = 1;
    HoverIcon();
    // HoverIcon runs first, so a drag begun this frame is already followed.
    if (openPanel == iconHotspot) {
        DragIcon();
    } else if (cursorHotspot == iconHotspot) {
        IconHovered();
    } else {
        if (inventoryPanelState == panelClosed) inventoryEnabled = 1;
        inventoryHoverBlock = 0;
    }
    DrawIcon();
}

// 8. What opens the panel and what closes it, every frame.
void OpenOrForceClose() {
    itemUsedOnItem = 0;
    hoveredItem = hoveredItemIndex = 0;
    // Opens only a closed panel. A request made while the panel is open stays set and closes the
    // panel at the end of RunOpenPanel.
    if (inventoryRequest && inventoryPanelState == panelClosed) {
        inventoryPanelState = panelOpen;
        inventoryRequest = 0;
    }
    // Forced closes also end the freeze.
    if (currentScene < firstGameScene || (conversation != 0 && conversationMenuUp == 0) ||
        inventoryEnabled == 0) {
        inventoryPanelState = panelClosed;
        inventoryFrozen = 0;
    } else if (inventoryPanelState > panelOpen && inputLocked) {
        inventoryPanelState = panelClosed;
    }
}

// The panel's offset: the icon row level with the icon, the band on screen.
int32_t PanelOffset() {
    // Row 480 is the screen's bottom, 468 in the table scene. Icon y 300 gives offset -81; icon y
    // 400 gives 19, clamped to 480 - 469 = 11.
    const int32_t bottom = currentScene == tableScene ? tableSceneBottom : screenBottom;
    const int64_t off = int64_t{inventoryIconY} - panelIconRow;
    return static_cast<int32_t>(
        std::clamp(off, int64_t{-panelBandTop}, int64_t{bottom - panelBandBottom}));
}

// 9.6 A slot under the cursor: which list entry it shows. Entries outside the list
// (beyond its end, or before its start when a save held a bad first slot) are empty.
void HoverSlot(int32_t zone) {
    // With first slot 3, zone 9 shows entry 3 + 11 - 9 = 5.
    const int64_t index = int64_t{inventoryFirstSlot} + zoneLeftSlot - zone;
    // Keeps the read inside inventoryList even if inventoryCount is damaged.
    const int64_t count = std::clamp(inventoryCount, 0, inventoryListSize);
    hoveredItemIndex =
        static_cast<int32_t>(std::clamp(index, int64_t{INT32_MIN}, int64_t{INT32_MAX}));
    hoveredItem = index >= 0 && index < count ? inventoryList[index] : 0;
    // Clicking an empty slot returns the held items. The click is consumed only if that succeeds.
    if (hoveredItem == 0 && leftClick && ReturnHeldItemsNow()) leftClick = 0;
}

// Zones 3 and 6: a click steps once with the sound; held, the list scrolls every 0.2 s.
void StepButton(int32_t step, bool canScroll, int32_t pan) {
    if (!canScroll) {
        buttonDownTime = 0;
        return;
    }
    // A hold longer than holdRepeat steps silently and restarts the timer; otherwise a click steps
    // with the sound.
    if (leftButtonHeld && GameTimeDiff(gameClock, buttonDownTime) > holdRepeat) {
        buttonDownTime = gameClock;
        inventoryFirstSlot += step;
    } else if (leftClick) {
        inventoryFirstSlot += step;
        PanelSound(pan);
    }
}

// 9.7 The control under the cursor.
void RunControl(int32_t zone) {
    switch (zone) {
        case zoneBand:
            // Over the band and the put-back zone the cursor switches to mode 1.
            cursorMode = 1;
            break;
        case zonePageRight:
            if (CanScrollRight() && leftClick) {
                inventoryFirstSlot += visibleSlots;
                PanelSound(2000);
            }
            break;
        case zoneStepRight:
            StepButton(1, CanScrollRight(), 2000);
            break;
        case zoneFreeze:
            UpdateSentenceLine(inventoryFrozen ? "RELEASE INVENTORY" : "FREEZE INVENTORY",
                               whiteTextRamp, sentenceUse);
            if (leftClick) {
                inventoryFrozen = !inventoryFrozen;
                // Releasing leaves the panel in hover-reached, so it closes once the cursor leaves
                // the zones.
                inventoryPanelState = inventoryFrozen ? panelOpen : panelHoverReached;
                PanelSound(1000);
            }
            break;
        case zonePageLeft:
            if (CanScrollLeft() && leftClick) {
                inventoryFirstSlot = std::max(inventoryFirstSlot - visibleSlots, 0);
                PanelSound(-2000);
            }
            break;
        case zoneStepLeft:
            StepButton(-1, CanScrollLeft(), -2000);
            break;
        case zonePutBack:
            cursorMode = 1;
            if (leftClick && ReturnHeldItem()) leftClick = 0;
            break;
        case zoneMainMenu:
            if (!mainMenuButtonEnabled) {
                UpdateSentenceLine("TEMPORARILY DISABLED", whiteTextRamp, sentenceUse);
                break;
            }
            UpdateSentenceLine("MAIN MENU", whiteTextRamp, sentenceUse);
            // Sets escapePressed only if it is not already set.
            if (leftClick && escapePressed == 0) {
                escapePressed = 1;
                PanelSound(0);
            }
            break;
        case zoneHelp:
            if (leftClick) {
                helpRequest = 1;
                PanelSound(2000);
            }
            break;
    }
    const bool slot = zone >= zoneRightSlot && zone <= zoneLeftSlot;
    // Clicks on slots are left for ExamineAndCombine; every other zone consumes the click.
    if (zone != 0 && !slot) leftClick = 0;
}

// 9.8 The panel and the overlays of its buttons.
void DrawPanel(int32_t zone, int32_t off) {
    // Frame 1 is the panel itself. Each button overlay has a pressed frame and a normal frame, and
    // a held arrow key shows its step button as pressed.
    AddSprite(iconDepth, inventoryPanelSprite, 1, 0, off);
    const auto overlay = [off](int32_t frame) {
        AddSprite(overlayDepth, inventoryPanelSprite, frame, 0, off);
    };
    const auto pressed = [zone](int32_t z) { return zone == z && leftButtonHeld; };
    if (CanScrollRight()) {
        overlay(pressed(zonePageRight) ? 8 : 9);
        overlay(pressed(zoneStepRight) || rightArrowHeld ? 6 : 7);
    }
    if (CanScrollLeft()) {
        overlay(pressed(zonePageLeft) ? 4 : 5);
        overlay(pressed(zoneStepLeft) || leftArrowHeld ? 2 : 3);
    }
    if (pressed(zoneFreeze))
        overlay(10);
    else if (inventoryFrozen)
        overlay(11);
    if (pressed(zoneHelp))
        overlay(12);
    else if (helpPage != 0)
        overlay(13);
    // A disabled main-menu button gets no overlay unless pressed.
    if (pressed(zoneMainMenu))
        overlay(14);
    else if (mainMenuButtonEnabled)
        overlay(15);
}

void CloseAndEndLine() {
    inventoryPanelState = panelClosed;
    clickedLine = currentLine;
}

// 9. The open panel.
void RunOpenPanel() {
    // During a conversation, unless showing an item is blocked or already under way, the held item
    // goes back, and a dialogue position in the show-item range 15000-19999 drops to 0.
    if (conversation != 0 && showItemBlocked == 0 && showItemState == 0) {
        ReturnHeldItem();
        if (dialoguePosition >= firstShowItemPosition && dialoguePosition <= lastShowItemPosition)
            dialoguePosition = 0;
    }
    mainMenuButtonEnabled = sequenceActive == 0 && playerBusy == 0;

    const int32_t off = PanelOffset();
    panelOffset = off;
    // panelIconY is the row UpdateInventoryObjects draws slot icons at.
    panelIconY = panelIconRow + off;
    // The zone map is in panel-image rows, so the offset is removed from the cursor. Negative
    // results count as no zone.
    const int32_t zone = std::max(GetZoneAt(inventoryPanelZones, cursorX, cursorY - off), 0);

    // With offset -81, the band spans raw rows 274-388.
    if (inventoryPanelState == panelHoverOpened &&
        (rawMouseY < panelBandTop + off || rawMouseY > panelBandBottom + off)) {
        inventoryPanelState = panelClosed;
        return;
    }

    // Arrow keys step one slot. The key is cleared even when no scroll is possible.
    if (lastKey == keyRight) {
        lastKey = 0;
        if (CanScrollRight()) {
            ++inventoryFirstSlot;
            PanelSound(2000);
        }
    } else if (lastKey == keyLeft) {
        lastKey = 0;
        if (CanScrollLeft()) {
            --inventoryFirstSlot;
            PanelSound(-2000);
        }
    }

    if (zone != 0) {
        if (inventoryPanelState == panelHoverOpened) inventoryPanelState = panelHoverReached;
        cursorHotspot = panelHotspot;
        inventoryPanelElement = zone;
        // Over the slots and put-back the cursor shows the held item; over the buttons it shows
        // none.
        cursorShape = zone >= zoneRightSlot && zone <= zonePutBack ? heldItem : 0;
        if (zone >= zoneRightSlot && zone <= zoneLeftSlot) HoverSlot(zone);
    }
    RunControl(zone);
    DrawPanel(zone, off);

    // Closes on a right click unless the cursor is on the panel's hotspot, and ends the freeze.
    if (rightClick && cursorHotspot != panelHotspot) {
        CloseAndEndLine();
        inventoryFrozen = 0;
    }
    if (zone == 0 && !inventoryFrozen) {
        if (inventoryPanelState == panelItemTaken && heldItem != 0)
            CloseAndEndLine();
        else if (inventoryPanelState == panelHoverReached)
            inventoryPanelState = panelClosed;
    }
    if (inventoryPanelState != panelClosed) ExamineAndCombine();
    // Reached only for a request made while the panel was already open, since OpenOrForceClose
    // clears a request that opens the panel.
    if (inventoryRequest) {  // Space toggles the panel
        inventoryPanelState = panelClosed;
        inventoryRequest = 0;
        inventoryFrozen = 0;
    }
}

}  // namespace

void RunInventoryIconAndPanel() {
    // Later steps can only turn the icon on from here, never off.
    inventoryIconShown = showStatusAndIcon;
    const int32_t menuUp = conversationMenuUp;
    if (conversationItemChoicePrev == 0) conversationMenuUp = 0;  // counts from its second frame
    // Stores the raw value, so a menu that stays up counts from its second frame.
    conversationItemChoicePrev = menuUp;

    RunIcon();
    OpenOrForceClose();
    if (inventoryPanelState != panelClosed) RunOpenPanel();
}

int32_t RunInventoryAndGadgets() {
    // The description is drawn before the panel runs this frame, and the flight and close-ups
    // after it.
    DrawItemDescription();
    RunInventoryIconAndPanel();
    FlyMovingItem();
    RunGadgetCloseUps();
    return 0;
}

void ResetInventoryPanel() {
    panelOffset = itemUsedOnItem = 0;
}
