// The other world and the crystal network played through the game's own input path: from
// film 22's follow-up into 801, by clicks to the runes of 804 and film 23, the portal, the
// flow and film 24, the route through the network by clicks on crystals and TELEPORT, the end
// films 25 and 26, the epilogue and the main menu.
#include "engine/main_loop.h"
#include "runtime/actors.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/crystal_network_words.h"
#include "scenes/late/other_world_words.h"
#include "tests/scenes/first_chapter_env.h"

namespace {

class WayOutGame : public FirstChapterGame {
public:
    WayOutGame()
        : FirstChapterGame(true,
                           {1, 801, 802, 803, 804, 805, 806, 821, 822, 823, 824, 825, 826, 830}) {}
    void WaitForScene(int32_t scene, int limit) {
        RunUntil([scene] { return currentScene == scene; }, limit,
                 "scene " + std::to_string(scene));
    }
    // Clicks hotspot 1 (the way on) once the player stands still, again while the click
    // finds the screen busy (the arrival's flash) and starts no walk.
    void ClickWayOn() {
        const int32_t scene = currentScene;
        for (int attempt = 0; attempt < 10 && currentScene == scene; attempt++) {
            RunUntil([] { return playerActor.state != 0 && !IsActorBusy(playerActor); }, 400,
                     "the player to stand");
            ClickHotspot(1);
            if (playerActor.state == 2) return;
            RunFrames(10);
        }
    }
};

// A point inside each crystal slot, and TELEPORT's place in the middle.
constexpr int32_t slotX[5] = {90, 550, 90, 550, 320};
constexpr int32_t slotY[5] = {90, 90, 390, 390, 240};

TEST(OtherWorldWalkthrough, FromTheArrivalThroughTheNetworkToTheMainMenu) {
    WayOutGame game;
    AddInventoryItem(itemBiocontainer1);
    game.EnterScene(801, {}, 500);
    EXPECT_EQ(inventoryCount, 0);

    game.ClickWayOn();
    game.WaitForScene(802, 4000);
    game.ClickWayOn();
    game.WaitForScene(803, 4000);
    game.ClickWayOn();
    game.WaitForScene(804, 4000);

    // 804: the runes light as the player crosses them, then the way on flashes away.
    game.ClickWayOn();
    game.RunUntil([] { return runesFrame == 30; }, 3000, "the runes lit");
    game.ClickWayOn();
    game.WaitForScene(805, 4000);  // through film 23

    game.ClickWayOn();
    game.WaitForScene(806, 4000);
    game.ClickWayOn();
    game.WaitForScene(821, 4000);  // through film 24

    // The network: each journey a crystal clicked, its effect awaited, TELEPORT clicked.
    const int32_t route[18][2] = {
        {821, 1}, {822, 2}, {824, 1}, {823, 1}, {825, 1}, {821, 1}, {822, 3}, {825, 1}, {821, 3},
        {823, 3}, {826, 3}, {821, 4}, {824, 2}, {825, 2}, {824, 4}, {826, 4}, {825, 1}, {821, 1},
    };
    for (const auto& [node, slot] : route) {
        SCOPED_TRACE(testing::Message() << node << " slot " << slot);
        game.RunUntil([] { return arrivalCounter == 0 && teleportFlashFrame == 0; }, 300,
                      "the arrival");
        ASSERT_EQ(currentScene, node);
        game.ClickAt(slotX[slot - 1], slotY[slot - 1]);
        game.RunUntil([] { return effectFrame < 0; }, 200, "the crystal's effect");
        game.ClickAt(slotX[4], slotY[4]);
        game.RunUntil([node] { return currentScene != node; }, 300, "the journey");
    }
    EXPECT_EQ(currentScene, 822);
    EXPECT_EQ(CountMarkedCrystals(), 14);
    game.WaitForScene(830, 2000);  // films 25 and 26
    game.WaitForScene(1, 200);

    // The scenes entered, leaving out the films' screen (and the scene each film reports
    // itself from), and the nodes apart.
    std::vector<int32_t> order, nodes;
    for (const RecordedSceneChange& c : game.sceneChanges) {
        if (c.from == 5 || c.to == 5) continue;
        (c.to >= 821 && c.to <= 826 ? nodes : order).push_back(c.to);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{801, 802, 803, 804, 805, 806, 830, 1}));
    EXPECT_EQ(nodes, (std::vector<int32_t>{821, 822, 824, 823, 825, 821, 822, 825, 821, 823, 826,
                                           821, 824, 825, 824, 826, 825, 821, 822}));
    std::vector<int32_t> films;
    for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
    EXPECT_EQ(films, (std::vector<int32_t>{23, 24, 25, 26}));
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

}  // namespace
