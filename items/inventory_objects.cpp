#include "items/inventory_objects.h"

#include "engine/display_list.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/inventory.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"

namespace {

constexpr int32_t iconStep = 0xCCC;      // 1/20 s a frame
constexpr int32_t iconCatchUp = 0x6000;  // later than this: one frame, not the frames missed

void Animate(int32_t& time, int32_t& frame, int32_t last) {
    RunTimedSteps(time, iconStep, iconCatchUp, [&frame, last] {
        if (frame < 0 || frame >= last) {  // the last frame, or a damaged save's
            frame = 0;
            return true;
        }
        ++frame;
        return true;
    });
}

// The DATA READER with a card inside shows another reader's icon (and mask) by the card;
// its own frame stays.
void ShowCardInReader(DLREC& record) {
    int32_t shown = 0;
    switch (dataReaderCard & 0xFFFF) {
        case 10120:  // PERSONAL CARD
        case 10123:  // GAMBLER'S CARD
            shown = itemDataReader169;
            break;
        case 10133:  // PAGER'S CARD
            shown = itemDataReader171;
            break;
        case 10139:  // MARSHALL'S CARD
        case 10148:  // PREACHER'S CARD
            shown = itemDataReader170;
            break;
        default:
            return;
    }
    record.no = static_cast<ResourceNumber>(shown);
    if (record.alphaNo != 0) record.alphaNo = static_cast<ResourceNumber>(shown + itemMaskOffset);
}

}  // namespace

const InventoryObject* FindInventoryObject(int32_t id) {
    for (const InventoryObject& o : inventoryObjects)
        if (o.id == id) return &o;
    return nullptr;
}

const char* InventoryObjectLabel(int32_t id) {
    if (id == itemACard) return memorizerTexts.firstCardLabel;
    if (id == itemCardFromHall) return memorizerTexts.secondCardLabel;
    const InventoryObject* o = FindInventoryObject(id);
    return o ? o->label : "";
}

void UpdateInventoryObjects() {
    for (int32_t i = 0; i < inventoryObjectCount; i++) {
        const InventoryObject& o = inventoryObjects[i];
        int32_t& time = itemIconTimes[i];
        int32_t& frame = *o.iconFrame;
        const int32_t timeAtStart = time;

        if (o.id == hoveredItem)
            UpdateSentenceLine(InventoryObjectLabel(o.id), whiteTextRamp, sentenceUse);
        else if (o.id == heldItem)
            heldItemName = InventoryObjectLabel(o.id);

        const int32_t slotX = GetInventorySlotX(o.id);
        if (o.id == hoveredItem || o.id == cursorShape || o.id == movingItem)
            Animate(time, frame, o.lastFrame);
        else
            time = 0;

        DLREC* drawn = nullptr;
        if (o.id == cursorShape || o.id == movingItem) {
            AddSprite(cursorIconDepth, static_cast<ResourceNumber>(o.id), frame, movingItemX,
                      movingItemY, nullptr, static_cast<ResourceNumber>(o.id + itemMaskOffset),
                      frame);
            drawn = lastDisplayRecord;
        } else if (slotX >= 0) {
            AddSprite(slotIconDepth, static_cast<ResourceNumber>(o.id), frame, slotX, panelIconY);
            drawn = lastDisplayRecord;
        }

        if (o.id == itemBiocontainer9) {
            // No mask at the cursor, and it animates all the time it shows in the panel.
            if (drawn) {
                drawn->alphaNo = 0;
                drawn->alphaFr = 0;
            }
            if (slotX >= 0 && time == 0) {
                time = timeAtStart;
                Animate(time, frame, o.lastFrame);
            }
        }
        if (o.id == itemDataReader137 && dataReaderCard != 0 && drawn) ShowCardInReader(*drawn);
    }
}
