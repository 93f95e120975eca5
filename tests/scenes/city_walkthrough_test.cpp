// The city's first visit played through the game's own input path: from film 8 into 401 with
// the PAGER'S CARD, JESSICA's remarks, the door, the corridor, the walled corridor, the
// ledge's platform and the capture, film 17, the abyss door, Gowddeln's walk through the craft,
// the council and the takeoff to the end of this part of the story.
#include "engine/display_list.h"
#include "state/save_request.h"
#include "tests/scenes/city_env.h"

namespace {

void WaitForScene(CityGame& game, int32_t scene, int limit) {
    game.RunUntil([scene] { return currentScene == scene; }, limit,
                  "scene " + std::to_string(scene));
}

// JESSICA's remark started by the enter case, clicked through to its end on her own tree.
void HearJessica(ConversationDriver& talk, int32_t position, const std::string& text) {
    ASSERT_EQ(conversation, jessicaConversationId) << "her remark at " << position;
    std::string shown;
    for (int n = 0; n < 400 && !talk.Ended(); n++) {
        EXPECT_TRUE(talk.Menu().empty()) << "her remark at " << position << " shows no menu";
        shown += talk.Line().text + "|";
        talk.Click();
    }
    EXPECT_TRUE(talk.Ended()) << "her remark at " << position;
    EXPECT_NE(shown.find(text), std::string::npos) << shown;
}

TEST(CityWalkthrough, FromFilm8ToTheTakeoff) {
    CityGame game;
    ConversationDriver talk(game);
    AddInventoryItem(itemPagersCard);
    game.EnterScene(401, {}, 5);
    HearJessica(talk, 8600, "Reptoids everywhere.");

    // 401: the card taken from the panel to the sensor opens the door; out through it.
    game.TakeFromPanel(itemPagersCard);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return shaftDoorFrame == 5; }, 400, "the open door");
    game.RightClickItemBack();
    EXPECT_GE(FindInventoryItem(itemPagersCard), 0);
    game.ClickWhenIdle(4);
    WaitForScene(game, 402, 400);
    HearJessica(talk, 8610, "Left. Always left.");

    // 402: up to the headquarters through the fade.
    game.ClickWhenIdle(3);
    WaitForScene(game, 403, 1500);

    // 403: right to the ledge.
    game.ClickWhenIdle(3);
    WaitForScene(game, 404, 1500);
    HearJessica(talk, 8620, "Almost. Quiet now.");

    // 404: the card at the sensor calls the platform; the right arrow onto it; the capture.
    game.TakeFromPanel(itemPagersCard);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return ledgePlatformFrame != 0; }, 400, "the platform");
    game.RightClickItemBack();
    game.ClickWhenIdle(3);
    WaitForScene(game, 405, 1500);

    // 405: the player and the follower arrive after the film; the door opens before the
    // player and the arrow beyond it leads aboard.
    game.RunUntil([] { return abyssArrivalStep == 0 && inputLocked == 0; }, 400, "the arrival");
    EXPECT_EQ(playerActor.scene, 405);
    // (Walk action 4 of the ledge's arrow is still set: it has no arrival case.)
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 200, "the player at rest");
    game.ClickHotspot(2);
    game.RunUntil([] { return abyssDoorFrame == 19 && abyssDoorDirection == 0; }, 600,
                  "the open door");
    game.ClickHotspot(2);
    WaitForScene(game, 406, 600);

    // 406-408: Gowddeln walks everyone aboard, through the cabin's hatch and to the council,
    // whose end starts the takeoff.
    ASSERT_EQ(conversation, gowddelnConversationId);
    // The lines clicked through, every new choice taken while the menu shows, until the
    // council's end starts the takeoff.
    std::vector<int32_t> taken;
    for (int n = 0; n < 6000 && takeoffStep == 0; n++) {
        if (talk.Menu().empty()) {
            talk.Click();
            continue;
        }
        const std::vector<int32_t> more = talk.Walk();
        taken.insert(taken.end(), more.begin(), more.end());
    }
    ASSERT_NE(takeoffStep, 0) << "the council did not end";
    EXPECT_EQ(currentScene, 408);
    EXPECT_EQ(flight407HatchFrame, 19) << "the cabin's hatch opened for the walk to the cockpit";
    EXPECT_EQ(taken, (std::vector<int32_t>{210, 220, 230, 10, 240, 250, 260, 270, 280, 290}));
    game.RunUntil([] { return demoPartOver != 0; }, 1500, "the part's end");
    game.RunFrames(2);
    EXPECT_TRUE(game.Said(0x10030C));

    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 401 && c.to <= 408) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{401, 402, 403, 404, 405, 406, 407, 408}));
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 17);
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

}  // namespace
