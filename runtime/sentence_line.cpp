/*
 * Builds the sentence line, the line naming what is under the cursor and what a click would do,
 * and draws it through AddText. UpdateSentenceLine does its work once per presented frame. It
 * chooses among TALK, an offer of a panel item (GIVE or SHOW), USE/DROP/SHOW with a held item, and
 * a plain label, and records the choice in sentenceKind. LineY places the line and moves it away
 * from the open inventory panel. A click on a panel item with no held item is carried out here by
 * TakeFromPanel, which moves the item to the cursor or hands it over and plays its pick-up sound.
 */
#include "runtime/sentence_line.h"

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"

std::string sentenceText;
int32_t sentenceKind;
int32_t lastSentenceFrame = -1;
std::string hoverCharacterName;

namespace {

constexpr int32_t sentenceDepth = 10253;
constexpr int32_t sentenceFont = 204;
constexpr int32_t panelIconHotspot = 101;
constexpr int32_t panelHotspot = 103;
constexpr int32_t firstCharacterHotspot = 0xAE0000;  // group 2, type 46
constexpr int32_t endCharacterHotspots = 0xAE0100;

// Separators of the translated sentences: a space, a glyph code, a space.
constexpr const char* giveSeparator = " \x10 ";
constexpr const char* showSeparator = " \x16 ";

void Draw(int32_t y, const uint16_t* colours) {
    AddText(sentenceDepth, -10000, y, sentenceText.c_str(), sentenceFont, colours);
}

// Where the line stands: statusLineY, the top edge in a conversation, and clear
// of the open inventory panel.
int32_t LineY() {
    // In a conversation the line stands at the top edge, otherwise at the draggable statusLineY.
    // The panel bounds are read through the hooks and shifted by the panel offset.
    int32_t y = conversation != 0 ? 0 : statusLineY;
    if (inventoryPanelState == 0) return y;
    const int32_t offset = *runtimeHooks.inventoryPanelOffset;
    const int32_t top = *runtimeHooks.inventoryPanelTop + offset;
    const int32_t bottom = *runtimeHooks.inventoryPanelBottom + offset;
    // Over the panel or its icon the line goes just below the panel, or 25 above its top when the
    // bottom is 455 or lower on screen. Next, a line band [y, y+25) that overlaps the panel is
    // moved the same way (limit 450). Example: top 300, bottom 400, y 350 overlaps, so y becomes
    // 400.
    if (cursorHotspot == panelIconHotspot || cursorHotspot == panelHotspot)
        y = bottom < 455 ? bottom : top - 25;
    if (top < y + 25 && y < bottom) y = bottom < 450 ? bottom : top - 25;
    return y;
}

bool LineShownInThisScene() {
    // Scenes 20 and up always show the line. Below that, only scene 6 does, and scene 1 while a
    // menu page is open.
    if (currentScene >= 20) return true;
    return currentScene == 6 || (currentScene == 1 && *runtimeHooks.menuPage != 0);
}

// An inventory item in the panel offered to the conversation's partner.
bool OfferingAnItem() {
    return conversation != 0 && hoveredItem != 0 && heldItem == 0 && leftClick == 0 &&
           showItemBlocked == 0;
}

// |conversation| is the other hero's conversation.
bool IsPartnerConversation() {
    // Show-item questions negate conversation, so the magnitude is compared. Widening to 64 bits
    // keeps the negation of the smallest 32-bit value defined.
    const int64_t id = conversation;
    return (id < 0 ? -id : id) == *runtimeHooks.shipPartnerConversationId;
}

void BuildOffer(const char* name, int32_t kind) {
    // Language 0 builds "GIVE name TO " or "SHOW name TO " followed by the character name.
    // Language 1 uses a fixed GIVE sentence chosen by the active character, with no names. Other
    // languages join the names around a glyph separator.
    if (languageNumber == 0) {
        sentenceText = kind == sentenceGive ? "GIVE " : "SHOW ";
        sentenceText += name;
        sentenceText += " TO ";
    } else if (languageNumber == 1 && kind == sentenceGive) {
        sentenceText =
            *runtimeHooks.activeCharacter != 0 ? "DAJ PREDMET WALKERU" : "DAJ PREDMET BLOOMU";
        return;
    } else {
        sentenceText = name;
        sentenceText += kind == sentenceGive ? giveSeparator : showSeparator;
    }
    sentenceText += hoverCharacterName;
}

void BuildUse(const char* name, int32_t kind) {
    // In language 0, a held item "GUN" on target "DOOR" gives "USE GUN ON DOOR". In other
    // languages the verb is dropped and the show separator joins the two names for every kind.
    const char* verb = kind == sentenceDrop ? "DROP " : kind == sentenceShow ? "SHOW " : "USE ";
    const char* connector = kind == sentenceDrop ? " IN " : kind == sentenceShow ? " TO " : " ON ";
    if (languageNumber != 0) {
        verb = "";
        connector = showSeparator;
    }
    sentenceText = verb;
    sentenceText += heldItemName;
    sentenceText += connector;
    sentenceText += name;
}

int32_t PickUpSound(int32_t item) {
    // Only the low 16 bits of the id pick the sound. The four blood items choose one of two sounds
    // at random each time, and 0 means no sound is played.
    switch (item & 0xFFFF) {
        case 10001:
        case 10008:
            return pickUpSoundBiocontainer;
        case 10002:
            return pickUpSoundMemorizer;
        case 10007:
            return pickUpSoundScrewdriver;
        case 10101:
            return pickUpSoundLens;
        case 10102:
            return pickUpSoundBlade;
        case 10103:
        case 10104:
            return pickUpSoundCard;
        case 10105:
            return pickUpSoundGun;
        case 10108:
            return pickUpSoundStonePlate;
        case 10111:
        case 10112:
        case 10113:
        case 10114:
            return pickUpSoundRing;
        case 10127:
        case 10128:
        case 10129:
        case 10130:
            return Random(2) == 0 ? pickUpSoundBlood1 : pickUpSoundBlood2;
        default:
            return 0;
    }
}

// A click on an item in the open panel: a fixed entry is described, any other
// is taken onto the cursor (or, after a GIVE sentence, handed to the other hero).
void TakeFromPanel(const char* name) {
    // Acts only on a fresh left click over a valid panel entry while nothing is held or moving, so
    // calls in later frames without a click do nothing.
    if (inventoryPanelState == 0 || heldItem != 0 || movingItem != 0 || hoveredItem == 0 ||
        hoveredItemIndex < 0 || hoveredItemIndex >= inventoryCount || leftClick == 0)
        return;
    const int32_t item = hoveredItem;
    // Entries below fixedInventoryCount and the third biocontainer are never taken. The click says
    // their description line instead and is left unconsumed.
    if (hoveredItemIndex < fixedInventoryCount || item == thirdBiocontainerItemId) {
        SayLineIdOrDefaultReply(item);  // an item's description line is its id
        return;
    }
    // Consuming the click keeps later handlers in this frame from acting on it. After a GIVE
    // sentence the item goes to the ever-owned list instead of onto the cursor.
    leftClick = 0;
    if (sentenceKind == sentenceGive)
        AddEverOwnedItem(item);
    else
        heldItem = cursorShape = item;
    itemTakenTime = gameClock;
    heldItemName = name;
    // The entry is removed by its index before hoveredItem is cleared. The panel then stays open,
    // frozen (1) or not (2), and the moving item starts at the cursor.
    RemoveInventoryEntryAt(hoveredItemIndex);
    hoveredItem = 0;
    inventoryPanelState = inventoryFrozen != 0 ? 1 : 2;
    movingItemX = cursorX;
    movingItemY = cursorY;
    // Clearing the line words stops any line being said, such as a description started by an
    // earlier click.
    lineAtFrameStart = currentLine = lineJustStarted = 0;
    const int32_t sound = PickUpSound(item);
    if (sound != 0) PlaySoundEffect(sound, 0, -1, PanFromItemX(cursorX), soundOnce);
}

}  // namespace

void UpdateSentenceLine(const char* name, const uint16_t* colours, int32_t kind) {
    // A null name is treated as empty. The frame guard comes after the scene and input checks, so
    // a call refused there does not use up the frame's turn.
    if (name == nullptr) name = "";
    if (!LineShownInThisScene() || inputLocked != 0) return;
    if (framesPresented == lastSentenceFrame) return;
    lastSentenceFrame = framesPresented;

    const int32_t y = LineY();
    // The white ramp becomes the steel ramp while the second hero is active; other ramps pass
    // through unchanged.
    if (*runtimeHooks.activeCharacter != 0 && colours == whiteTextRamp) colours = steelTextRamp;

    if (kind != sentenceLabel) {
        // A character is recognised by pointer identity, not by text, so callers must pass
        // hoverCharacterName.c_str() itself. In preacher phase 11, holding the implant gun turns
        // the TALK sentence into a USE sentence.
        if (name == hoverCharacterName.c_str()) {
            if (*runtimeHooks.preacherPhase == 11 && heldItem == implantGunItemId) {
                kind = sentenceUse;  // the implant gun is offered on the character
            } else {
                sentenceText = languageNumber == 0 ? "TALK TO " : "";
                sentenceText += name;
                // TALK is recorded even when the status line is hidden, so sentenceKind stays
                // right for the click handling.
                if (showStatusAndIcon != 0) Draw(y, yellowTextRamp);
                sentenceKind = sentenceTalk;
                return;
            }
        } else if (OfferingAnItem()) {
            // An offer is drawn in yellow regardless of showStatusAndIcon.
            kind = IsPartnerConversation() ? sentenceGive : sentenceShow;
            sentenceKind = kind;
            BuildOffer(name, kind);
            Draw(y, yellowTextRamp);
            return;
        }
        if (heldItem != 0 && heldItem == cursorShape) {
            // With the conversation menu up, a held item over a character hotspot (group 2, type
            // 46, ids 0xAE0000-0xAE00FF) becomes SHOW. A SHOW sentence is drawn even when the
            // status line is off.
            if (conversation != 0 && conversationMenuUp != 0 && showItemBlocked == 0 &&
                cursorHotspot >= firstCharacterHotspot && cursorHotspot < endCharacterHotspots)
                kind = sentenceShow;
            BuildUse(name, kind);
            if (showStatusAndIcon != 0 || kind == sentenceShow) Draw(y, colours);
            sentenceKind = kind;
            return;
        }
        // Reached only without a held item on the cursor. A click may take the hovered panel item,
        // and the label below is still built from name.
        TakeFromPanel(name);
    }

    // Every path that gets here, whatever kind was passed in, ends as a plain label.
    sentenceText = name;
    if (showStatusAndIcon != 0) Draw(y, colours);
    sentenceKind = sentenceLabel;
}

void ResetSentenceLine() {
    sentenceText.clear();
    hoverCharacterName.clear();
    sentenceKind = 0;
    lastSentenceFrame = -1;
}
