/*
 * Plays the other world's road through clicks and waits on the scene runner's words. ClickWayOn
 * retries hotspot 1 until a click leaves the player's state at 2 or the scene changes, and WayOnTo
 * adds a wait for the named scene. IntoTheNetwork chains these from 802 to 821, with the runes of
 * 804 awaited on the way. ThroughTheNetwork follows networkRoute, clicking each node's crystal
 * slot and then TELEPORT at fixed screen points. ToTheMainMenu waits for 830 and then scene 1.
 */
#include "tools/play/other_world_road.h"

#include <string>

#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/scene_runner.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/crystal_network_words.h"
#include "scenes/late/other_world_words.h"

namespace other_world_road {

namespace {

// A point inside each crystal slot, and TELEPORT's place in the middle.
constexpr int32_t slotX[5] = {90, 550, 90, 550, 320};
constexpr int32_t slotY[5] = {90, 90, 390, 390, 240};

bool WayOnTo(GameDriver& game, int32_t scene) {
    ClickWayOn(game);
    WAIT([scene] { return currentScene == scene; }, 4000, "scene " + std::to_string(scene));
    return true;
}

}  // namespace

void ClickWayOn(GameDriver& game) {
    const int32_t scene = currentScene;
    // At most ten tries, ending early once the scene has changed or a step failed; a try that
    // leaves the state other than 2 lets ten frames pass before the next.
    for (int attempt = 0; attempt < 10 && currentScene == scene && !game.failed; attempt++) {
        game.RunUntil([] { return playerActor.state != 0 && !IsActorBusy(playerActor); }, 400,
                      "the player to stand");
        game.ClickHotspot(1);
        if (playerActor.state == 2) return;
        game.RunFrames(10);
    }
}

bool IntoTheNetwork(GameDriver& game, const Milestone& keep) {
    if (!WayOnTo(game, 802) || !WayOnTo(game, 803) || !WayOnTo(game, 804)) return false;
    MILESTONE();

    // 804: the runes light as the player crosses them, then the way on flashes away.
    ClickWayOn(game);
    // The next way on is clicked only once runesFrame has reached 30.
    WAIT([] { return runesFrame == 30; }, 3000, "the runes lit");
    if (!WayOnTo(game, 805)) return false;  // through film 23
    MILESTONE();

    if (!WayOnTo(game, 806) || !WayOnTo(game, 821)) return false;  // through film 24
    MILESTONE();
    return true;
}

bool ThroughTheNetwork(GameDriver& game, const Milestone& keep) {
    // Slot values 1-4 index slotX and slotY from 0; index 4 is TELEPORT.
    for (const auto& [node, slot] : networkRoute) {
        const std::string at = " (node " + std::to_string(node) + ")";
        // Each node's clicks wait until its arrival counter and teleport flash are both back at 0.
        WAIT([] { return arrivalCounter == 0 && teleportFlashFrame == 0; }, 300,
             "the arrival" + at);
        REQUIRE(currentScene == node, "the route's node" + at);
        game.ClickAt(slotX[slot - 1], slotY[slot - 1]);
        WAIT([] { return effectFrame < 0; }, 200, "the crystal's effect" + at);
        game.ClickAt(slotX[4], slotY[4]);
        // node is copied into its own capture because a structured binding cannot be captured by
        // name before C++20.
        WAIT([node = node] { return currentScene != node; }, 300, "the journey" + at);
    }
    // The route's last entry leaves 821, and that journey must end in 822.
    REQUIRE(currentScene == 822, "the route's end in 822");
    MILESTONE();
    return true;
}

bool ToTheMainMenu(GameDriver& game) {
    WAIT([] { return currentScene == 830; }, 12000, "films 25 and 26 and the epilogue");
    WAIT([] { return currentScene == 1; }, 200, "the main menu");
    return true;
}

}  // namespace other_world_road
