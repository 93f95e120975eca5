// The city's first visit played through the game's own input path: from film 8 into 401 with
// the PAGER'S CARD, the door, the corridor, the walled corridor, the ledge's platform and the
// capture, film 17 and the arrival at the abyss door.
#include "engine/display_list.h"
#include "tests/scenes/city_env.h"

namespace {

// JESSICA's city remarks are not built yet: her talk is ended as its last line would end it.
void JessicasRemark() {
    if (conversation == jessicaConversationId) EndConversation();
}

void WaitForScene(CityGame& game, int32_t scene, int limit) {
    game.RunUntil([scene] { return currentScene == scene; }, limit,
                  "scene " + std::to_string(scene));
}

TEST(CityWalkthrough, FromFilm8ToTheAbyssDoor) {
    CityGame game;
    AddInventoryItem(itemPagersCard);
    game.EnterScene(401, {}, 5);
    JessicasRemark();

    // 401: the card at the sensor opens the door; out through it.
    CityGame::Hold(itemPagersCard);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return shaftDoorFrame == 5; }, 400, "the open door");
    game.RightClickItemBack();
    game.ClickWhenIdle(4);
    WaitForScene(game, 402, 400);
    JessicasRemark();

    // 402: up to the headquarters through the fade.
    game.ClickWhenIdle(3);
    WaitForScene(game, 403, 1500);

    // 403: right to the ledge.
    game.ClickWhenIdle(3);
    WaitForScene(game, 404, 1500);
    JessicasRemark();

    // 404: the card at the sensor calls the platform; the right arrow onto it; the capture.
    CityGame::Hold(itemPagersCard);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return ledgePlatformFrame != 0; }, 400, "the platform");
    game.RightClickItemBack();
    game.ClickWhenIdle(3);
    WaitForScene(game, 405, 1500);

    // 405: the player and the follower arrive after the film.
    game.RunUntil([] { return abyssArrivalStep == 0 && inputLocked == 0; }, 400, "the arrival");
    EXPECT_EQ(playerActor.scene, 405);

    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 401 && c.to <= 408) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{401, 402, 403, 404, 405}));
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 17);
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

}  // namespace
