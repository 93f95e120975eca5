// The data reader: a key card slides into its slot, its screen lists the card's codes, the
// selected one can be transmitted to the air, and the eject key slides the card out.
#include <algorithm>
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/closeup_frame.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "items/item_colours.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/memorizer_codes.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/locker_room_words.h"

namespace {

// Frame handed to RunCloseUpFrame. Its position is kept in readerX and readerY, which
// RunReaderCloseUp reads after the frame has run.
constexpr CloseUpFrame readerFrame{&readerX,
                                   &readerY,
                                   182,
                                   224,
                                   readerButtons,
                                   "DRAG DECODER",
                                   8,
                                   450,
                                   8,
                                   248,
                                   static_cast<ResourceNumber>(readerZones),
                                   hoverZones,
                                   true};

// Layers from back to front: body, card, the front panel that covers the card in the slot, then
// the screen text and the key sprites.
constexpr int32_t bodyDepth = 0x27E2, cardDepth = 0x27E3, frontDepth = 0x27E4;
constexpr int32_t textDepth = 0x27E5;
constexpr int32_t textFont = 209;
// Number of code rows on the screen; Scroll keeps the selected row inside this window.
constexpr int32_t rowsShown = 7;
constexpr int32_t cardX = 41;
constexpr int32_t slotBottom = 153;  // the front hides the card below this row
// The front panel is drawn only while the card's offset is below this value.
constexpr int32_t frontShownBelow = 154;
constexpr int32_t uncropped = 4999, cropRow = 10000;
// Game-clock units at 65536 per second. A slide lasts 0x8000 (0.5 s). The card stays still for the
// first 0x2000 and then moves over slideMove, which equals 0x8000 − 0x2000, so it reaches its
// target exactly when the slide ends.
constexpr int32_t slideEnd = 0x8000, slideHold = 0x2000, slideMove = 24576;
// Card offsets: 90 when inserted and 226 after an eject. A slide whose target lies past
// cardOutside puts the card back into the inventory when it finishes.
constexpr int32_t cardIn = 90, cardOut = 226, cardOutside = 155;
// After holdFirst has passed, Scroll sets buttonDownTime to now − holdRepeat, so the next step
// comes after 0x3333 − 0x199A ≈ 0x1999, about 0.1 s.
constexpr int32_t holdFirst = 0x3333, holdRepeat = 0x199A;

enum : int32_t {
    zoneDown = 1,
    zoneTransmit = 3,
    zoneUp = 4,
    zoneEject = 5,
    zoneExit = 6,
    // Equals 7; Scroll, Transmit and Eject act only through the key zones, while this zone only
    // hides the cursor hotspot.
    zoneBody
};

// The item whose icon selects the type, the card sprite's frame, the screen header and its
// colours, and lastCode, the highest index that Scroll allows.
struct CardType {
    int32_t item;
    int32_t frame;
    const char* header;
    const uint16_t* headerColours;
    int32_t lastCode;
};

// Types 1-5 by the card's icon; type 0 none.
const CardType cardTypes[] = {
    {0, 0, nullptr, nullptr, 0},
    {itemPersonalCard, 6, "PERSONAL CARD", greenTextRamp, 0},
    {itemGamblersCard, 6, "PERSONAL CARD", greenTextRamp, 0},
    {itemPagersCard, 7, "UNKNOWN CARD TYPE", orangeTextRamp, 999},
    {itemMarshallsCard, 8, "MULTI-CODE CARD", copperTextRamp, 2},
    {itemPreachersCard, 8, "MULTI-CODE CARD", copperTextRamp, 25},
};
// Indices into cardTypes; TypeOf returns them, and 0 means no card.
enum : int32_t { personalCard = 1, gamblersCard, pagersCard, marshallsCard, preachersCard };
// Added to the row index on the preacher's card: index 12 shows code 547. The pager's card starts
// at 0.
constexpr int32_t preacherCodeBase = 535;

constexpr int32_t bridgeScene = 301, lockerScene = 320;
constexpr int32_t bridgeOn = 1, bridgeOff = 2, bridgeWalkable = 19, bridgeRegion = 19;
constexpr int32_t lookX = 519, lookY = 300;
// readerSelected index that must be transmitted with the preacher's card, and the line then
// spoken.
constexpr int32_t preacherCode = 12, preacherLine = 31;

// Compares only the low 16 bits of the card with each type's item; the first match wins. A card of
// 0, or a card matching no type, gives 0.
int32_t TypeOf(int32_t card) {
    for (int32_t t = personalCard; t <= preachersCard; t++)
        if (card != 0 && (card & 0xFFFF) == (cardTypes[t].item & 0xFFFF)) return t;
    return 0;
}

void DrawScreen(int32_t type, int32_t x, int32_t y) {
    // With no screen, the scroll state is reset, so the next card starts at its first code.
    if (type == 0) {
        readerFirstCode = readerSelected = 0;
        return;
    }
    const CardType& c = cardTypes[type];
    AddText(textDepth, x + 34, y + 4, c.header, textFont, c.headerColours);
    const auto row = [x, y](int32_t r, const char* text, const uint16_t* colours) {
        AddText(textDepth, x + 34, y + 17 + 10 * r, text, textFont, colours);
    };
    // The personal cards show one fixed code; resetting the selection keeps Transmit and Scroll at
    // 0.
    if (type == personalCard || type == gamblersCard) {
        readerSelected = readerFirstCode = 0;
        row(0, type == personalCard ? "ACCESS CODE HC-42" : "ACCESS CODE HC-43", yellowTextRamp);
        return;
    }
    // The multi-code card lists memorizerTexts.multiCodes and ignores the scroll window, so
    // readerFirstCode is held at 0.
    if (type == marshallsCard) {
        readerFirstCode = 0;
        for (int32_t r = 0; r < multiCodeSlots; r++)
            row(r, memorizerTexts.multiCodes[r],
                r == readerSelected ? yellowTextRamp : whiteTextRamp);
        return;
    }
    // Pager and preacher cards show seven generated codes, starting at readerFirstCode, and the
    // selected one is highlighted yellow. The sum is taken in 64 bits before it is narrowed for
    // MakeMemorizerCode.
    const int32_t base = type == preachersCard ? preacherCodeBase : 0;
    for (int32_t r = 0; r < rowsShown; r++) {
        const int64_t code = int64_t{readerFirstCode} + r;
        char text[memorizerCodeBufferSize];
        MakeMemorizerCode(static_cast<int32_t>(code + base), text);
        row(r, text, code == readerSelected ? yellowTextRamp : whiteTextRamp);
    }
}

void RunSlide(int32_t type, int32_t x, int32_t y) {
    // With no slide running, the card rests at its last target.
    int32_t offset = cardSlideTo;
    if (cardSlideStart != 0) {
        const int32_t t = GameTimeDiff(gameClock, cardSlideStart);
        // A negative or expired time ends the slide. An eject then returns the card to the
        // inventory and draws nothing this frame.
        if (t < 0 || t >= slideEnd) {
            cardSlideStart = 0;
            if (cardSlideTo > cardOutside) {
                AddInventoryItem(dataReaderCard);
                dataReaderCard = 0;
                return;
            }
        } else {
            // Example: ejecting from 90 to 226 at t = 0x5000 moves the card 136 × 0x3000 / 0x6000
            // = 68, so the offset is 158.
            const int64_t moved = int64_t{cardSlideTo} - cardSlideFrom;
            offset = static_cast<int32_t>(cardSlideFrom +
                                          moved * (std::max(t, slideHold) - slideHold) / slideMove);
        }
    }
    // Type 0 has frame 0, so no card sprite is drawn.
    if (cardTypes[type].frame == 0) return;
    const ResourceNumber sprite = static_cast<ResourceNumber>(readerCloseUp);
    AddSprite(cardDepth, sprite, cardTypes[type].frame, x + cardX, y + offset);
    // The front is drawn over the card while the card is still high in the slot, with a crop that
    // depends on slotBottom.
    if (offset < frontShownBelow)
        AddScaledSprite(frontDepth, sprite, 1, x, y, uncropped, cropRow + y + slotBottom);
}

// Keys 1 and 4: a click steps once, a held key every 0.1 s after 0.2 s.
void Scroll(int32_t step, int32_t last) {
    bool stepped = leftClick != 0;
    if (!stepped && leftButtonHeld && buttonDownTime != 0 &&
        GameTimeDiff(gameClock, buttonDownTime) > holdFirst) {
        buttonDownTime = GameTimeAdd(gameClock, -holdRepeat);
        stepped = true;
    }
    // Steps and clamps in 64 bits, so stepping down from lastCode stays at lastCode.
    if (stepped)
        readerSelected = static_cast<int32_t>(
            std::clamp(int64_t{readerSelected} + step, int64_t{0}, int64_t{last}));
    // Also clamps without a click: a card with lastCode 0, or the blank screen during a slide,
    // forces the selection to 0.
    readerSelected = std::clamp(readerSelected, 0, last);
    if (readerFirstCode > readerSelected) readerFirstCode = readerSelected;
    // Example: with readerFirstCode 0 and the selection moving to 7, the window shifts so it
    // starts at 1.
    if (int64_t{readerSelected} - readerFirstCode >= rowsShown)
        readerFirstCode = readerSelected - (rowsShown - 1);
}

void WalkAndLookAtBridge() {
    WalkPlayerTo(1, 1, -1);
    TurnPlayerToPoint(lookX, lookY);
}

// Only two cases act. The multi-code card on the bridge scene sends code 1 to extend a retracted
// bridge, or code 2 to retract one that is extended at least 19, unless the player stands in
// region 19. The preacher's card sends code 12 in the locker room while the preacher breathes and
// the biocontainer is still. Any other selection does nothing.
void Transmit(int32_t type) {
    if (type == marshallsCard && currentScene == bridgeScene) {
        if (readerSelected == bridgeOn && bridgeExtension < 1) {
            bridgeSignal = 1;
            WalkAndLookAtBridge();
        } else if (readerSelected == bridgeOff && bridgeExtension >= bridgeWalkable &&
                   playerActor.zone != bridgeRegion) {
            bridgeStepTime = 0;
            bridgeMotion = -1;
            WalkAndLookAtBridge();
        }
    } else if (type == preachersCard && readerSelected == preacherCode &&
               currentScene == lockerScene && preacherBreathMotion != 0 &&
               biocontainerMotion == 0) {
        biocontainerMotion = 1;
        SayLine(preacherLine);
    }
}

// Because cardOut is greater than cardOutside, RunSlide gives the card back to the inventory when
// this slide ends.
void Eject() {
    cardSlideFrom = cardIn;
    cardSlideTo = cardOut;
    cardSlideStart = gameClock;
}

void KeyLabel(const char* text, int32_t x, int32_t y) {
    AddText(textDepth, x + 34, y + 90, text, textFont, orangeTextRamp);
}

// Highlights the key under the cursor with its sprite and a label. A click is consumed by zeroing
// leftClick. The type is the screen's, so during a slide scrolling clamps to 0 and Transmit finds
// no match.
void RunKeys(int32_t type, int32_t x, int32_t y) {
    const int32_t zone = CloseUpButton(readerButtons, zoneBody);
    const ResourceNumber sprite = static_cast<ResourceNumber>(readerCloseUp);
    const bool card = dataReaderCard != 0;
    switch (zone) {
        case zoneDown:
            AddSprite(textDepth, sprite, 4, x, y);
            KeyLabel("hold to scroll down", x, y);
            Scroll(1, cardTypes[type].lastCode);
            break;
        case zoneTransmit:
            AddSprite(textDepth, sprite, 3, x, y);
            KeyLabel("transmit code to air", x, y);
            if (leftClick) {
                leftClick = 0;
                Transmit(type);
            }
            break;
        case zoneUp:
            AddSprite(textDepth, sprite, 2, x, y);
            KeyLabel("hold to scroll up", x, y);
            Scroll(-1, cardTypes[type].lastCode);
            break;
        case zoneEject:
        // With a card inserted, both keys eject it. Without one, only exit acts: it returns the
        // held reader, while the eject key just hides the cursor hotspot.
        case zoneExit:
            if (card) {
                UpdateSentenceLine("EJECT CARD", whiteTextRamp, sentenceUse);
                if (leftClick) {
                    leftClick = 0;
                    Eject();
                }
            } else if (zone == zoneEject) {
                cursorHotspot = -1;
            } else {
                UpdateSentenceLine("EXIT", whiteTextRamp, sentenceUse);
                if (leftClick) {
                    leftClick = 0;
                    ReturnHeldItem();
                }
            }
            break;
        case zoneBody:
            cursorHotspot = -1;
            break;
    }
}

}  // namespace

void RunReaderCloseUp() {
    // Runs only while the data reader is held and no conversation is running.
    if (heldItem != itemDataReader137 || conversation != 0) return;
    RunCloseUpFrame(readerFrame);
    // While the card slides, the cursor hotspot is hidden over every zone.
    if (cardSlideStart != 0 && CloseUpButton(readerButtons, zoneBody) != 0) cursorHotspot = -1;
    const int32_t x = readerX, y = readerY;
    AddSprite(bodyDepth, static_cast<ResourceNumber>(readerCloseUp), 1, x, y);
    const int32_t card = TypeOf(dataReaderCard);
    // The screen stays blank during a slide, while the card sprite still follows its real type.
    const int32_t screen = cardSlideStart != 0 ? 0 : card;
    DrawScreen(screen, x, y);
    RunSlide(card, x, y);
    RunKeys(screen, x, y);
}
