/*
 * Handles one frame of clicks in the open inventory panel. ExamineAndCombine reads the held and
 * hovered items and the click flags. With an empty hand it speaks a description, or in scene 329
 * takes the crystal back out. With an item in hand it passes the pair to UseItemOnItem.
 * UseItemOnItem tries its rules in a fixed order and applies only the first match, changing shared
 * state such as heldItem, cursorShape, gun loads and the reader's card.
 */
#include "items/item_combinations.h"

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_uses_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner_words.h"
#include "scenes/colony/departure_words.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/implant_gun_words.h"

namespace {

constexpr int32_t crystalScene = 329;
constexpr int32_t crystalOutLine = 24;  // scene 329's remark on taking the crystal out
constexpr int32_t shotNotYetLine = 93;  // the scene's remark that the shot is not yet due
constexpr int32_t cardInsideLine = 0x100502;
constexpr int32_t implantsReplacedLine = 0x100217;
constexpr int32_t implantInPlaceLine = 0x100218;
constexpr int32_t noPointLine = 0x10021A;
constexpr int32_t containerInsideLine = 0x10021B;
constexpr int32_t defaultReplyFrames = 2;
constexpr int32_t cardSlideStartOffset = 170;
constexpr int32_t cardSlideEndOffset = 90;
constexpr int32_t shotFrameStep = 0xCCC;
constexpr int32_t shotOffsetX = 58;
constexpr int32_t shotOffsetY = 18;
constexpr int32_t biocontainerHoldsCrystal = 2;

// Only these five cards fit the data reader; any other item tried with it gets the default reply.
bool IsReaderCard(int32_t item) {
    return item == itemPersonalCard || item == itemGamblersCard || item == itemPagersCard ||
           item == itemMarshallsCard || item == itemPreachersCard;
}

bool IsImplant(int32_t item) {
    return item == itemTrackingImplant || item == itemSpecialImplant || item == itemImplant138 ||
           item == itemImplant142;
}

void PlayItemSound(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, -1, 0, soundOnce);
}

// The default reply only arms noUseCountdown with 2; nothing is said here.
void DefaultReply() {
    noUseCountdown = defaultReplyFrames;
}

// Starts the card's slide from offset 170 to 90 at the current clock and removes the card from the
// inventory; what happens to the reader is left to the caller.
void PutCardInReader(int32_t card) {
    dataReaderCard = card;
    cardSlideFrom = cardSlideStartOffset;
    cardSlideTo = cardSlideEndOffset;
    cardSlideStart = gameClock;
    EraseInventoryEntry(card);
}

// The IMPLANT GUN is fired at the biocontainer: the gun leaves the hand and the tick of
// the shot plays it over the panel.
void StartImplantShot() {
    heldItem = 0;
    inventoryPanelState = 1;
    inputLocked = sequenceActive = 1;
    implantShotTime = GameTimeAdd(gameClock, shotFrameStep);
    implantShotFrame = 1;
    implantShotX = GetInventorySlotX(itemBiocontainer1) - shotOffsetX;
    implantShotY = panelIconY - shotOffsetY;
    SayLine(0);
}

// A held item clicked on `target` in the panel: the first rule that applies decides.
void UseItemOnItem(int32_t held, int32_t target) {
    if (held == itemDataReader137) {
        if (dataReaderCard != 0)
            SayLineId(cardInsideLine);
        else if (IsReaderCard(target))
            PutCardInReader(target);  // the reader stays in the hand
        else
            DefaultReply();
    } else if (target == itemDataReader137) {
        // Card clicked onto the reader: the card goes in and the reader leaves the inventory for
        // the hand, so both reader branches end with the reader held.
        if (dataReaderCard != 0) {
            SayLineId(cardInsideLine);
        } else if (IsReaderCard(held)) {
            PutCardInReader(held);
            heldItem = itemDataReader137;
            EraseInventoryEntry(itemDataReader137);
        } else {
            DefaultReply();
        }
    } else if (held == itemGunLoad && target == itemGun) {
        heldItem = cursorShape = 0;
        gunCharged = 1;
        SayLineId(itemGun);  // its description, now the charged one
        PlayItemSound(itemFitSound);
    } else if (target == itemImplantGun) {
        if (!IsImplant(held)) return DefaultReply();
        // A swap: the new implant goes in and the former load returns to the hand; with an empty
        // gun former is 0, the hand ends empty and the in-place line is said.
        const int32_t former = implantGunLoad;
        implantGunLoad = held;
        heldItem = cursorShape = former;
        SayLineId(former != 0 ? implantsReplacedLine : implantInPlaceLine);
        PlayItemSound(itemFitSound);
    } else if (held == itemImplantGun) {
        // Any of the three conditions failing gives the default reply; only when all hold does
        // greyImplanted choose between the shot and the not-yet remark.
        if (target != itemBiocontainer1 || !colonyLeft || implantGunLoad != itemSpecialImplant)
            DefaultReply();
        else if (greyImplanted)
            StartImplantShot();
        else
            SayLine(shotNotYetLine);
    } else if (held == itemCrystalCone && target == itemBiocontainer1) {
        heldItem = cursorShape = 0;
        // Biocontainer 1 becomes 8 here; in scene 329 ExamineAndCombine turns 8 back into 1 when
        // the crystal is taken out.
        ReplaceInventoryItem(itemBiocontainer1, itemBiocontainer8);
        biocontainerContent = biocontainerHoldsCrystal;
        SayLineId(itemBiocontainer8);  // its description
        PlayItemSound(crystalInSound);
    } else if (target == itemBiocontainer1) {
        SayLineId(noPointLine);
    } else if (target == itemBiocontainer9) {
        SayLineId(containerInsideLine);
    } else {
        DefaultReply();
    }
}

}  // namespace

void ExamineAndCombine() {
    if (heldItem == 0 && hoveredItem != 0) {
        if (rightClick || lineCutByRightClick) {
            SayLineIdOrDefaultReply(hoveredItem);  // the description line is the item's id
        } else if (leftClick && hoveredItem == itemBiocontainer8 && currentScene == crystalScene) {
            // The click is cleared before acting so nothing after this reacts to it again.
            leftClick = 0;
            ReplaceInventoryItem(itemBiocontainer8, itemBiocontainer1);
            TakeItemInHand(itemCrystalCone);
            SayLine(crystalOutLine);
        }
    } else if (heldItem != 0 && hoveredItem != 0 && leftClick) {
        itemUsedOnItem = 1;
        leftClick = 0;
        UseItemOnItem(heldItem, hoveredItem);
    }
}
