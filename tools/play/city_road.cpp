#include "tools/play/city_road.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/scene_runner.h"
#include "scenes/late/flights_words.h"
#include "scenes/late/shaft_corridor_words.h"
#include "scenes/late/walled_ledge_words.h"

#include "tools/play/colony_return_road.h"

#include "runtime/scene_runner_words.h"

namespace city_road {

namespace {

// JESSICA's remark, started by the scene's enter case, clicked through on her own tree (a
// menu fails it).
bool HearJessica(GameDriver& game, int32_t position) {
    WAIT([] { return conversation != 0; }, 60, "her remark at " + std::to_string(position));
    REQUIRE(conversation == jessicaConversationId,
            "her remark at " + std::to_string(position) + " on her tree");
    return colony_return_road::TalkThrough(game, {}, 3000);
}

// The PAGER'S CARD out of the panel onto a sensor's hotspot once the player stands idle,
// until `works` (the sensor's answer); then the card home again.
bool CardOn(GameDriver& game, int hotspot, const std::function<bool()>& works,
            const std::string& what) {
    if (game.RunUntilIdle() < 0) return false;
    game.TakeFromPanel(itemPagersCard);
    REQUIRE(heldItem == itemPagersCard, "the PAGER'S CARD in hand");
    if (!colony_return_road::ClickExit(game, hotspot, 0)) return false;
    WAIT(works, 400, what);
    game.RightClickItemBack();
    REQUIRE(heldItem == 0 && movingItem == 0, "the card home");
    return true;
}

bool PlayerAtRest() {
    return playerActor.state != 0 && !IsActorBusy(playerActor) && !playerBusy;
}

// The first choice offered that was not taken before ("Show object..." aside).
int32_t NextNew(const std::vector<int32_t>& offered, const std::vector<int32_t>& taken) {
    for (int32_t id : offered)
        if (id != showObjectChoice && std::find(taken.begin(), taken.end(), id) == taken.end())
            return id;
    return 0;
}

}  // namespace

bool ThroughTheShaftDoor(GameDriver& game, const Milestone& keep) {
    // The cursor put where the talk's clicks go, whatever stood there before (the clicks made
    // where the cursor already is move it no more).
    game.Hover(320, 240);
    if (!HearJessica(game, 8600)) return false;
    MILESTONE();
    // The card on the sensor opens the door; the card home again.
    if (!CardOn(
            game, 3, [] { return shaftDoorFrame == 5; }, "the open door"))
        return false;
    MILESTONE();
    if (!colony_return_road::ClickExit(game, 4, 402)) return false;
    if (!HearJessica(game, 8610)) return false;
    MILESTONE();
    return true;
}

bool ToTheLedge(GameDriver& game, const Milestone& keep) {
    // Up to the headquarters through the fade.
    if (!colony_return_road::ClickExit(game, 3, 403)) return false;
    MILESTONE();
    // Right to the ledge.
    if (!colony_return_road::ClickExit(game, 3, 404)) return false;
    if (!HearJessica(game, 8620)) return false;
    MILESTONE();
    return true;
}

bool TheCapture(GameDriver& game, const Milestone& keep) {
    // The card at the sensor calls the platform.
    if (!CardOn(
            game, 2, [] { return ledgePlatformFrame != 0; }, "the platform"))
        return false;
    MILESTONE();
    // The right arrow onto it: the capture, its film and the arrival beyond.
    if (!colony_return_road::ClickExit(game, 3, 405)) return false;
    MILESTONE();
    WAIT([] { return abyssArrivalStep == 0 && inputLocked == 0; }, 400, "the arrival");
    // (Walk action 4 of the ledge's arrow is still set: it has no arrival case.)
    WAIT([] { return PlayerAtRest(); }, 200, "the player at rest");
    MILESTONE();
    return true;
}

bool AboardTheCraft(GameDriver& game, std::vector<int32_t>& taken, const Milestone& keep) {
    // The door opened before the player; the arrow beyond it leads aboard.
    if (!colony_return_road::ClickExit(game, 2, 0, false)) return false;
    WAIT([] { return abyssDoorFrame == 19 && abyssDoorDirection == 0; }, 600, "the open door");
    WAIT([] { return PlayerAtRest(); }, 200, "the player at rest");
    if (!colony_return_road::ClickExit(game, 2, 406, false)) return false;
    REQUIRE(conversation == gowddelnConversationId, "Gowddeln's talk at the boarding");
    MILESTONE();
    // Gowddeln's walk through the craft: his lines clicked through, every new choice taken as
    // the menus show; in the cockpit his talk starts again for the council, whose end starts
    // the takeoff.
    const auto pick = [&taken](const std::vector<int32_t>& offered) {
        const int32_t id = NextNew(offered, taken);
        if (id != 0) taken.push_back(id);
        return id;
    };
    for (int round = 0; round < 4 && takeoffStep == 0; round++) {
        if (conversation == 0)
            WAIT([] { return conversation != 0 || takeoffStep != 0; }, 1500,
                 "Gowddeln's talk going on");
        if (!colony_return_road::TalkThroughPicking(game, pick, 6000,
                                                    [] { return takeoffStep != 0; }))
            return false;
    }
    REQUIRE(takeoffStep != 0, "the council's end");
    MILESTONE();
    // No more clicks: the takeoff's first step closes the talk.
    WAIT([] { return takeoffStep > 7; }, 1500, "the takeoff's step 7");
    MILESTONE();
    return true;
}

bool FromTheArrivalToTheTakeoff(GameDriver& game, const Milestone& keep) {
    std::vector<int32_t> taken;
    return ThroughTheShaftDoor(game, keep) && ToTheLedge(game, keep) && TheCapture(game, keep) &&
           AboardTheCraft(game, taken, keep);
}

}  // namespace city_road
