#include "tools/play/city_return_road.h"

#include <cstring>
#include <string>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/gadget_closeups_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/figure_rects.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/follow_walk_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/shaft_corridor_words.h"
#include "state/save_request.h"
#include "tools/play/colony_return_road.h"

#include "runtime/actors_words.h"
#include "runtime/conversation_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace city_return_road {

namespace {

// Frames after a comm.link has come up: its handshake's steps vary with the clock, by up to
// about half a second over the exchange.
constexpr int linkMargin = 30;

void Key(GameDriver& game, int key) {
    game.ClickWindowZone(static_cast<ResourceNumber>(memorizerZones), key, memorizerX, memorizerY);
}

// The row of the local list that holds `text`, or -1.
int32_t LocalRow(const char* text) {
    for (int32_t i = 0; i < localCodeCount && i < localCodeSlots; i++)
        if (std::strcmp(memorizerTexts.localCodeList[i], text) == 0) return i;
    return -1;
}

// Back to the local list: a sending list returns to its device's list, which is aborted.
bool ToLocalList(GameDriver& game) {
    if (memorizerList > 10) Key(game, keyReceive);
    if (memorizerList > 0) Key(game, keyGenerate);
    REQUIRE(memorizerList == 0, "the memorizer's local list");
    return true;
}

// A stored code (past the link commands) is the BIOCONTAINER's key-code.
bool KeyCodeStored() {
    return LocalRow(memorizerTexts.keyCodeField) >= fixedLocalCodes;
}

// With the MEMORIZER in hand: a code generated and sent to the BIOCONTAINER as its key-code.
bool NewKeyCode(GameDriver& game) {
    if (!ToLocalList(game)) return false;
    Key(game, keyGenerate);
    REQUIRE(memorizerMessage == msgGenerated, "a code generated");
    const int32_t row = memorizerCursor;
    if (!MemorizerCursorTo(game, deviceBiocontainer - 1)) return false;
    Key(game, keySend);
    WAIT([] { return memorizerLinkTarget == 0; }, 300, "the comm.link to the BIOCONTAINER");
    REQUIRE(memorizerList == deviceBiocontainer,
            "the BIOCONTAINER linked (message " + std::to_string(memorizerMessage) + ")");
    game.RunFrames(linkMargin);
    Key(game, keySend);  // the local codes, to send one
    REQUIRE(memorizerList > 10, "the codes to send");
    if (!MemorizerCursorTo(game, row)) return false;
    Key(game, keySend);
    REQUIRE(memorizerMessage == msgKeyCodeChanged, "the key-code changed");
    return ToLocalList(game);
}

}  // namespace

bool MemorizerCursorTo(GameDriver& game, int32_t row) {
    for (int i = 0; i < 30 && memorizerCursor < row; i++) Key(game, keyDown);
    for (int i = 0; i < 30 && memorizerCursor > row; i++) Key(game, keyUp);
    REQUIRE(memorizerCursor == row, "the memorizer's cursor on row " + std::to_string(row));
    return true;
}

bool ApplyMask(GameDriver& game, int32_t mask) {
    game.TakeFromPanel(itemHolomaskControl);
    REQUIRE(heldItem == itemHolomaskControl, "the holomask control in hand");
    const auto zones = static_cast<ResourceNumber>(holomaskZones);
    for (int i = 0; i < 4 && holomaskSelected < mask; i++)
        game.ClickWindowZone(zones, 3, holomaskX, holomaskY);
    for (int i = 0; i < 4 && holomaskSelected > mask; i++)
        game.ClickWindowZone(zones, 2, holomaskX, holomaskY);
    REQUIRE(holomaskSelected == mask, "mask " + std::to_string(mask) + " on the LCD");
    WAIT([] { return !IsActorBusy(playerActor) && playerBusy == 0; }, 200, "a free hand");
    game.ClickWindowZone(zones, 1, holomaskX, holomaskY);
    WAIT([mask] { return holomaskWorn == mask && morphSprite == 0; }, 600, "the transformation");
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();
    return true;
}

bool ClickGrey(GameDriver& game) {
    WAIT([] { return !IsActorBusy(playerActor) && !IsActorBusy(partnerActor); }, 400,
         "the grey and the player standing");
    const FigureRect r =
        GetFigureRect(SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y));
    game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    return true;
}

bool LeaveTheColony(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == 372 && conversation == gowddelnConversationId, "Gowddeln's call");
    if (!colony_return_road::TalkThrough(game, {2010}, 3000, false)) return false;
    REQUIRE(gowddelnCityAgreed != 0, "the city agreed");
    MILESTONE();
    WAIT([] { return currentScene == 401; }, 900, "the farewell and the city");
    MILESTONE();
    return true;
}

bool TheBriefingAndTheMask(GameDriver& game, const Milestone& keep) {
    // The briefing, then the partner leaves through the door.
    WAIT([] { return conversation == gowddelnConversationId; }, 400, "the briefing");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    MILESTONE();
    WAIT([] { return shaftExitStep == 0; }, 900, "the partner's departure");
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();

    // The key-code the transmission will need, when none of the stored codes is it.
    if (!KeyCodeStored()) {
        game.TakeFromPanel(itemMemorizer);
        REQUIRE(heldItem == itemMemorizer, "the MEMORIZER in hand");
        if (!NewKeyCode(game)) return false;
        game.RightClickItemBack();
    }
    REQUIRE(KeyCodeStored(), "the key-code stored");
    MILESTONE();

    if (!ApplyMask(game, 1)) return false;
    game.ClickWhenIdle(4);
    WAIT([] { return currentScene == 402; }, 900, "the corridor");
    MILESTONE();
    return true;
}

bool ToTheAstrodrome(GameDriver& game, const Milestone& keep) {
    // 402 right to the docks (401's walk action, outrun by its exit line, is still set); 411
    // up to the astrodrome.
    WAIT([] { return !IsActorBusy(playerActor); }, 400, "the player standing");
    game.ClickHotspot(2);
    WAIT([] { return currentScene == 411; }, 1500, "the docks");
    game.ClickWhenIdle(5);
    WAIT([] { return currentScene == 410; }, 1500, "the astrodrome");
    MILESTONE();

    // 410: the guards' scene and talk, clicked through; the guards leave.
    WAIT([] { return conversation == shipCrewConversationId; }, 600, "the guards' talk");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    WAIT([] { return astroStep == 0 && sequenceActive == 0; }, 1500, "the guards gone");
    MILESTONE();
    return true;
}

bool TheGreyImplanted(GameDriver& game, const Milestone& keep) {
    game.UseInPanel(itemImplant138, itemImplantGun);
    REQUIRE(implantGunLoad == itemImplant138, "the gun loaded with the IMPLANT");
    game.TakeFromPanel(itemImplantGun);
    if (!ClickGrey(game)) return false;
    REQUIRE(astroStep == 81, "the shot at the grey");
    WAIT([] { return currentScene == 5; }, 600, "film 18");
    WAIT([] { return currentScene == 410; }, 1500, "back in the astrodrome");
    REQUIRE(lastCutscene == 18, "film 18 played");
    game.RunFrames(2);
    if (heldItem != 0 || movingItem != 0) game.RightClickItemBack();
    MILESTONE();
    return true;
}

bool TheImplantIntoTheBody(GameDriver& game, const Milestone& keep) {
    // The SPECIAL IMPLANT into the gun, the gun fired at the BIOCONTAINER in the panel.
    game.UseInPanel(itemSpecialImplant, itemImplantGun);
    REQUIRE(implantGunLoad == itemSpecialImplant, "the gun loaded with the SPECIAL IMPLANT");
    const int32_t container = HasItem(itemBiocontainer8) ? itemBiocontainer8 : itemBiocontainer1;
    game.UseInPanel(itemImplantGun, container);
    WAIT([] { return implantShotFrame == 0; }, 200, "the shot");
    REQUIRE(HasItem(itemWithImplant), "the SPECIAL IMPLANT in the BIOCONTAINER");
    REQUIRE(countdownEnd != 0, "the implant's countdown running");
    REQUIRE(heldItem == itemImplantGun, "the gun back in hand");
    game.RightClickItemBack();
    MILESTONE();

    // The key-code transmitted: the BIOCONTAINER goes into the body.
    game.TakeFromPanel(itemMemorizer);
    REQUIRE(heldItem == itemMemorizer, "the MEMORIZER in hand");
    if (!ToLocalList(game)) return false;
    const int32_t row = LocalRow(memorizerTexts.keyCodeField);
    REQUIRE(row >= fixedLocalCodes, "the key-code among the stored codes");
    if (!MemorizerCursorTo(game, row)) return false;
    Key(game, keySend);
    REQUIRE(memorizerMessage == msgSignalSent, "the key-code transmitted");
    game.RightClickItemBack();
    MILESTONE();
    return true;
}

bool BloomsTalkAndTheFollowWalk(GameDriver& game, const Milestone& keep) {
    // The holomask off; BLOOM's talk: her post and name, each topic, then the boarding (810).
    if (!ApplyMask(game, 0)) return false;
    if (!ClickGrey(game)) return false;
    WAIT([] { return conversation == shipPartnerConversationId; }, 60, "BLOOM's talk");
    if (!colony_return_road::TalkThrough(game, {210, 220, 230, 240, 250, 260, 290, 810}))
        return false;
    WAIT([] { return lastCutscene == 19; }, 1500, "film 19");
    MILESTONE();

    // The film leads into the follow-me walk, where the demo's part ends with its line.
    WAIT([] { return currentScene == 508; }, 3000, "the follow-me walk");
    REQUIRE(followStep == 1, "the follow-me walk's first step");
    REQUIRE(intruderDeadline == 0, "no intruder's deadline");
    MILESTONE();
    WAIT([] { return demoPartOver != 0; }, 600, "the part's end");
    MILESTONE();
    return true;
}

}  // namespace city_return_road
