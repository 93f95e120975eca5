// The implant-gun shot: the inventory starts it when the IMPLANT GUN, loaded with the
// SPECIAL IMPLANT, is fired at the BIOCONTAINER; this tick plays it over the panel, turns
// the BIOCONTAINER into the WITH IMPLANT at its fifteenth frame, starts the intruder
// countdown the ship reads, and hands the empty gun back.
#include <algorithm>

#include "engine/display_list.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "scenes/late/astrodrome.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/late_frame.h"

#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t shotDepth = 10256;
constexpr int32_t shotFrames = 21;
constexpr int32_t exchangeFrame = 15;
constexpr int32_t shotMaxX = 540;
constexpr int32_t shotMaxY = 380;
constexpr int32_t intruderSeconds = 180;

void Exchange() {
    if (implantGunLoad != itemSpecialImplant) return;
    if (ReplaceInventoryItem(itemBiocontainer1, itemWithImplant) == 0) return;
    implantGunLoad = 0;
    countdownEnd = intruderDeadline = gameSeconds + intruderSeconds;
}

}  // namespace

void ImplantGunTick() {
    if (implantShotFrame == 0) return;
    cursorMode = -1;
    ReturnHeldItemsNow();
    implantShotX = std::clamp(implantShotX, 0, shotMaxX);
    implantShotY = std::clamp(implantShotY, 0, shotMaxY);
    // A frame beyond the shot's (a damaged save) shows the last and ends at the next step.
    if (implantShotFrame < 0 || implantShotFrame > shotFrames) implantShotFrame = shotFrames;
    const int32_t frame = implantShotFrame - 1;
    AddSprite(shotDepth, implantShotSprite, frame, implantShotX, implantShotY, nullptr,
              implantShotAlpha, frame);
    StepFrames(implantShotTime, step20th, true, [] {
        implantShotFrame++;
        if (implantShotFrame == exchangeFrame) Exchange();
        if (implantShotFrame <= shotFrames) return true;
        implantShotFrame = 0;
        inputLocked = sequenceActive = 0;
        TakeItemInHand(itemImplantGun);
        return false;
    });
}
