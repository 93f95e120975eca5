// The switch between WALKER and BLOOM: the icon beside the inventory icon, its animation and,
// at the animation's turning point, the exchange of everything that belongs to the played
// hero. Runs inside the ship chapter's tick.
#include <algorithm>
#include <utility>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/ship_chapter.h"
#include "scenes/late/ship_chapter_words.h"

#include "items/inventory_objects_words.h"
#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"

namespace {

constexpr ResourceNumber switchIcon = MakeResourceNumber(0, 7, 30504);
constexpr ResourceNumber switchIconAlpha = MakeResourceNumber(0, 7, 30514);
constexpr ResourceNumber panelIconTurn = MakeResourceNumber(0, 7, 30505);
constexpr ResourceNumber panelIconTurnAlpha = MakeResourceNumber(0, 7, 30515);
constexpr ResourceNumber switchSound = MakeResourceNumber(500, 8, 8);
constexpr int32_t switchDepth = 10245;
// A step value outside the animation's frames 1 to 16, so a click is told apart from a running
// animation; RunCharacterSwitch turns it into the first frame on its next call.
constexpr int32_t switchRequested = 0x65;

bool BloomPlayed() {
    return activeCharacter == 1;
}

bool SwitchOffered() {
    // Offered only in scenes 501-599 with the inventory enabled, during a conversation only while
    // its menu is up, and never in ship phases 2-4, 6 or 10-20 or in scene 514.
    if (currentScene < 501 || currentScene > 599 || inventoryEnabled == 0) return false;
    if (conversation != 0 && conversationMenuUp == 0) return false;
    if (shipPhase == 2 || shipPhase == 3 || shipPhase == 4 || shipPhase == 6) return false;
    if (shipPhase >= 10 && shipPhase <= 20) return false;
    if (currentScene == 514) return false;
    // A conversation with the partner, its id of either sign, offers the switch outright;
    // otherwise one communicator must be held and the other be in the ever-owned list.
    const int32_t partnerTalk = *runtimeHooks.shipPartnerConversationId;
    if (partnerTalk != 0 && (conversation == partnerTalk || conversation == -partnerTalk))
        return true;
    return (HasItem(itemCommunicator160) && HasEverOwnedItem(itemCommunicator161)) ||
           (HasItem(itemCommunicator161) && HasEverOwnedItem(itemCommunicator160));
}

void OfferSwitch(int32_t x, int32_t y) {
    // The hit box is the icon's 50-by-50 square at (x, y); hovering shows frame 16 or 17 and names
    // the other hero, otherwise idle frame 0 or 8 is drawn only while the inventory icon is shown.
    const bool over = cursorX >= x && cursorX < x + 50 && cursorY >= y && cursorY < y + 50;
    if (over) {
        const int32_t frame = BloomPlayed() ? 16 : 17;
        AddSprite(switchDepth, switchIcon, frame, x, y, nullptr, switchIconAlpha, frame);
        UpdateSentenceLine(BloomPlayed() ? "SWITCH TO WALKER" : "SWITCH TO BLOOM", yellowTextRamp,
                           -1);
        cursorShape = 0;
        cursorHotspot = -1;
        if (leftClick) {
            // The click is consumed here so no later handler acts on it.
            leftClick = 0;
            switchStep = switchRequested;
        }
    } else if (inventoryIconShown != 0) {
        const int32_t frame = BloomPlayed() ? 0 : 8;
        AddSprite(switchDepth, switchIcon, frame, x, y, nullptr, switchIconAlpha, frame);
    }
}

// Returns true when the new hero stands in another scene and the game moves there.
bool Exchange() {
    // Held items are returned first, while the lists still belong to the hero being left.
    ReturnHeldItemsNow();
    activeCharacter = 1 - activeCharacter;
    // After the flip the hover name is that of the hero no longer played.
    hoverCharacterName = BloomPlayed() ? "WALKER" : "BLOOM";
    for (int32_t i = 0; i < inventoryListSize; i++) std::swap(inventoryList[i], everOwnedList[i]);
    inventoryFirstSlot = 0;
    std::swap(playerActor, partnerActor);
    std::swap(inventoryCount, everOwnedCount);
    std::swap(fixedInventoryCount, partnerFixedInventoryCount);
    // The new hero's own scene is the destination; if it is the current scene nothing moves and
    // the result is false.
    nextScene = playerActor.scene;
    if (nextScene == currentScene) return false;
    // In phase 21 a switch that leaves the room becomes the hibernation sequence: the switch is
    // cut off, the inventory disabled, input locked, and the game goes to 501 instead.
    if (shipPhase == 21) {
        switchStep = 0;
        inventoryPanelState = 0;
        inventoryEnabled = 0;
        shipPhase = 3;
        partnerActor.scene = 516;
        sequenceActive = 1;
        inputLocked = 1;
        hibernationSequence = 500;
        nextScene = 501;
    }
    // In phase 5, switching away from 515 sends the partner to 511 and enables the inventory.
    if (shipPhase == 5 && currentScene == 515) {
        partnerActor.scene = 511;
        partnerActor.state = 1;
        inventoryEnabled = 1;
    }
    playerActor.zone = partnerActor.zone = 0;
    // The room left ends its loops now: the runner will only see scene 500 leave.
    LeaveScene(currentScene);
    currentScene = 500;
    return true;
}

}  // namespace

bool RunCharacterSwitch() {
    // The icon sits at the left (x 0) or right (x 590) edge on the inventory icon's side, 64 below
    // it when that icon is within 80 of the top, else 50 above; an icon at (600, 20) gives (590,
    // 84).
    const int32_t x = inventoryIconX <= 300 ? 0 : 590;
    const int32_t y = inventoryIconY <= 80 ? inventoryIconY + 64 : inventoryIconY - 50;
    if (switchStep == 0) {
        if (SwitchOffered()) OfferSwitch(x, y);
        return false;
    }
    if (switchStep == switchRequested) {
        // Bloom runs frames 1-8 and Walker 9-16, each exchanging at its midpoint (4 or 12); the
        // first step falls due a twentieth of a second from now.
        switchStep = BloomPlayed() ? 1 : 9;
        switchTime = GameTimeAdd(gameClock, step20th);
        PlaySoundEffect(switchSound, 0, -1, 0, soundOnce);
    }
    AddSprite(switchDepth, switchIcon, switchStep, x, y, nullptr, switchIconAlpha, switchStep);
    AddSprite(switchDepth, panelIconTurn, switchStep, inventoryIconX, inventoryIconY, nullptr,
              panelIconTurnAlpha, switchStep);
    bool moved = false;
    // Returning false stops stepping for this tick: at the last frame, once the switch is over,
    // and right after an exchange, so the scene change happens before further frames. With Walker
    // played: 9, 10, 11, 12 exchange, then 13-16 and back to 0.
    RunTimedSteps(switchTime, step20th, StepsOf(8, step20th), [&] {
        Stepped(switchStep)++;
        if (switchStep == 8 || switchStep >= 16) {
            switchStep = 0;
            return false;
        }
        if (switchStep == 4 || switchStep == 12) {
            moved = Exchange();
            return false;
        }
        return true;
    });
    return moved;
}
