/*
 * Draws the simple close-ups of held items from a table (the notebook, the three tarot cards, the
 * sketch and Marshall's paper) and runs all nine close-ups in one fixed order. simpleCloseUps and
 * simpleSprites are parallel arrays, indexed by the simple enum in the header, so their entries
 * must stay in that enum's order. Each simple close-up runs its frame and then adds its sprite at
 * the frame's position. Apart from the tarot cards, each shows only while its item is held and no
 * conversation is running.
 */
#include "items/gadget_closeups.h"

#include "engine/display_list.h"
#include "items/closeup_frame.h"
#include "items/inventory_objects_words.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory.h"
#include "scenes/colony/tarot_room_words.h"

namespace {

struct SimpleCloseUp {
    int32_t item;
    // The tarot cards use 11, 12 and 13. Apart from the tarot cards, every item shows only while
    // held.
    int32_t shownBy;  // tarotCardShown value that shows it unheld, 0 none
    CloseUpFrame frame;
    int32_t spriteFrame, depth;
};

// Entry order is notebook, tarot 1 to 3, sketch, paper. The three cards share tarotX and tarotY
// and differ only in their sprite frame, 1 to 3.
const SimpleCloseUp simpleCloseUps[] = {
    {itemNotebook153,
     0,
     {&notebookX, &notebookY, 261, 357, 0xEC, "DRAG NOTEBOOK", 8, 371, 8, 115, 0, hoverWholeBox,
      false},
     1,
     notebookDepth},
    {itemTarotCard145,
     11,
     {&tarotX, &tarotY, 160, 240, 0xE9, "DRAG CARD", 8, 472, 8, 232, 0, hoverWholeBox, false},
     1,
     closeUpDepth},
    {itemTarotCard146,
     12,
     {&tarotX, &tarotY, 160, 240, 0xEA, "DRAG CARD", 8, 472, 8, 232, 0, hoverWholeBox, false},
     2,
     closeUpDepth},
    {itemTarotCard147,
     13,
     {&tarotX, &tarotY, 160, 240, 0xEB, "DRAG CARD", 8, 472, 8, 232, 0, hoverWholeBox, false},
     3,
     closeUpDepth},
    {itemSketch,
     0,
     {&sketchX, &sketchY, 150, 150, 0xE8, "DRAG PAPER", 8, 482, 8, 322,
      static_cast<ResourceNumber>(sketchZones), hoverZones, false},
     1,
     closeUpDepth},
    {itemMarshallsPaper,
     0,
     {&marshallPaperX, &marshallPaperY, 150, 150, 0xE7, "DRAG PAPER", 8, 482, 8, 322,
      static_cast<ResourceNumber>(marshallPaperZones), hoverZones, false},
     1,
     closeUpDepth},
};

// Sprites follow the same index as simpleCloseUps; the three tarot entries share one sprite.
constexpr ResourceNumber simpleSprites[] = {
    static_cast<ResourceNumber>(notebookCloseUp), static_cast<ResourceNumber>(tarotCloseUp),
    static_cast<ResourceNumber>(tarotCloseUp),    static_cast<ResourceNumber>(tarotCloseUp),
    static_cast<ResourceNumber>(sketchCloseUp),   static_cast<ResourceNumber>(marshallPaperCloseUp),
};

void RunSimpleCloseUp(const SimpleCloseUp& c, ResourceNumber sprite) {
    // A tarot card shows when held or when tarotCardShown names it, even during a conversation.
    // For example, tarotCardShown 12 shows card 146 unheld. The others need the item held and
    // conversation 0.
    const bool shown = c.shownBy != 0 ? heldItem == c.item || tarotCardShown == c.shownBy
                                      : heldItem == c.item && conversation == 0;
    if (!shown) return;
    RunCloseUpFrame(c.frame);
    // The sprite is placed at the position words the frame points to, read after RunCloseUpFrame
    // has run.
    AddSprite(c.depth, sprite, c.spriteFrame, *c.frame.x, *c.frame.y);
}

}  // namespace

void RunSimpleCloseUps(int32_t first, int32_t last) {
    // The range is inclusive: simpleTarot1 to simpleMarshallPaper runs indexes 1 to 5.
    for (int32_t i = first; i <= last; i++) RunSimpleCloseUp(simpleCloseUps[i], simpleSprites[i]);
}

void RunGadgetCloseUps() {
    RunHolomaskCloseUp();
    // The notebook runs apart from the other simple close-ups, so that the psi-comm and reader
    // close-ups come between them in the order the header lists.
    RunSimpleCloseUps(simpleNotebook, simpleNotebook);
    RunPsiCommCloseUp();
    RunReaderCloseUp();
    RunSimpleCloseUps(simpleTarot1, simpleMarshallPaper);
    RunPagerCloseUp();
    RunMemorizerCloseUp();
}
