#include "items/inventory_panel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Where an icon at the cursor can be drawn: the top left of a 64 x 64 icon on screen.
constexpr int32_t rightmostX = 576;
constexpr int32_t lowestY = 416;
constexpr int32_t visibleSlots = 5;
constexpr int32_t arrivalReach = 32;
constexpr int32_t returnShift = 14;    // back to the icon: half the way each 1/8 s
constexpr int32_t toCursorShift = 15;  // to the cursor: half the way each 1/4 s
constexpr int32_t soundAdjustOnly = -1;
constexpr int32_t helpOnArrival = 91;
constexpr int32_t firstCursorShape = 3;  // shapes below this give way to the arriving item

// The item flies back to the icon and joins the list.
void FlyBack(int64_t elapsed) {
    const int64_t dx = int64_t{inventoryIconX} - movingItemX;
    const int64_t dy = int64_t{inventoryIconY} - movingItemY;
    if (std::llabs(dx) <= arrivalReach && std::llabs(dy) <= arrivalReach) {
        // By the rules of AddInventoryItem: a full list, or the item already listed, keeps
        // it out (a save may hold a full list and an item in flight).
        AddInventoryItem(movingItem);
        if (inventoryPanelState == 0 && !inventoryFrozen && conversation == 0 &&
            inventoryFirstSlot < int64_t{inventoryCount} - visibleSlots)
            inventoryFirstSlot = inventoryCount - visibleSlots;
        movingItem = itemReturning = 0;
        if (inventoryIconFrame == 0) inventoryIconFrame = 1;
        return;
    }
    movingItemX = static_cast<int32_t>(std::clamp(movingItemX + ((dx * elapsed) >> returnShift),
                                                  int64_t{INT32_MIN}, int64_t{INT32_MAX}));
    movingItemY = static_cast<int32_t>(std::clamp(movingItemY + ((dy * elapsed) >> returnShift),
                                                  int64_t{INT32_MIN}, int64_t{INT32_MAX}));
    PlaySoundEffect(returnItemSound, soundUnchanged, -1, PanFromItemX(movingItemX),
                    soundAdjustOnly);
}

// A step towards the target, at least one pixel while short of it.
int64_t StepTowards(int32_t from, int32_t to, int64_t elapsed) {
    const int64_t step = ((int64_t{to} - from) * elapsed) >> toCursorShift;
    if (step == 0 && to != from) return to > from ? 1 : -1;
    return step;
}

// The item flies to the cursor and comes into the hand. It aims at the cursor held to
// where an item at the cursor is drawn, so that it always arrives.
void FlyToCursor(int64_t elapsed) {
    const int32_t x = std::clamp(cursorX, 0, rightmostX);
    const int32_t y = std::clamp(cursorY, 0, lowestY);
    const int64_t sx = StepTowards(movingItemX, x, elapsed);
    const int64_t sy = StepTowards(movingItemY, y, elapsed);
    if (sx == 0 && sy == 0) {
        heldItem = movingItem;
        movingItem = 0;
        if (cursorShape < firstCursorShape) cursorShape = heldItem;
        if (helpPage != 0) helpPage = helpOnArrival;
    }
    movingItemX = static_cast<int32_t>(movingItemX + sx);
    movingItemY = static_cast<int32_t>(movingItemY + sy);
}

}  // namespace

void FlyMovingItem() {
    if (heldItem != 0) {
        movingItemX = cursorX;
        movingItemY = cursorY;
    } else if (movingItem != 0) {
        if (movingItemTime < 1) movingItemTime = gameClock;
        const int64_t elapsed = GameTimeDiff(gameClock, movingItemTime);
        if (itemReturning)
            FlyBack(elapsed);
        else
            FlyToCursor(elapsed);
    }
    movingItemTime = gameClock;
    movingItemX = std::clamp(movingItemX, 0, rightmostX);
    movingItemY = std::clamp(movingItemY, 0, lowestY);
}
