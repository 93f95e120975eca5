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
#include "tools/play/other_world_road.h"

namespace {

class WayOutGame : public FirstChapterGame {
public:
    WayOutGame()
        : FirstChapterGame(true,
                           {1, 801, 802, 803, 804, 805, 806, 821, 822, 823, 824, 825, 826, 830}) {}
};

TEST(OtherWorldWalkthrough, FromTheArrivalThroughTheNetworkToTheMainMenu) {
    WayOutGame game;
    AddInventoryItem(itemBiocontainer1);
    game.EnterScene(801, {}, 500);
    EXPECT_EQ(inventoryCount, 0);

    ASSERT_TRUE(other_world_road::IntoTheNetwork(game, [] {}));
    ASSERT_TRUE(other_world_road::ThroughTheNetwork(game, [] {}));
    EXPECT_EQ(CountMarkedCrystals(), 14);
    ASSERT_TRUE(other_world_road::ToTheMainMenu(game));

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
