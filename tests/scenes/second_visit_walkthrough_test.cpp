// The city's second visit played through the game's own input path (the road of the demo's
// part): from Gowddeln's call at the colony's exit with the items the colony leaves for this
// road, the city agreed and the colony left for 401, the briefing, the key-code set over the
// comm.link, the holomask put on through its control, the corridor, the dock and the
// astrodrome, the guards' talk, the grey implanted (film 18), the SPECIAL IMPLANT shot into the
// BIOCONTAINER, the key-code transmission that puts it into the body, the holomask off, BLOOM's
// talk up to film 19, and the follow-me walk the film leads into, where the demo's part ends.
#include <algorithm>

#include "scenes/late/astrodrome_words.h"
#include "scenes/late/follow_walk_words.h"
#include "scenes/late/implant_gun_words.h"
#include "tests/scenes/chapter_stages.h"
#include "tests/scenes/city_env.h"
#include "tools/play/city_return_road.h"

#include "items/conversation_trees_words.h"
#include "runtime/screen_aids_words.h"
#include "state/save_request.h"

namespace {

class SecondVisitGame : public FirstChapterGame {
public:
    SecondVisitGame() : FirstChapterGame(true, {372, 401, 402, 410, 411, 508}) {}
};

TEST(SecondVisitWalkthrough, FromTheDepartureToBloomsTalkAndFilm19) {
    SecondVisitGame game;
    const auto keep = [] {};
    // What the colony leaves for this road: the OBJECT, the MEMORIZER (no code of its own
    // stored yet), the IMPLANT GUN, the BIOCONTAINER, the PAGER'S CARD and one of the
    // colony's objects.
    for (int32_t item : {itemObject, itemMemorizer, itemImplantGun, itemBiocontainer1,
                         itemPagersCard, itemTiles150})
        AddInventoryItem(item);
    // The broadcast of the first chapter seen: the memorizer generates codes.
    game.EnterScene(372, {{"broadcastSeen", 1}}, 315);
    game.RunUntil([] { return conversation == gowddelnConversationId; }, 10, "Gowddeln's call");
    EXPECT_EQ(departureReturnScene, 315);

    // 372: the city agreed, the colony left; its objects taken away.
    ASSERT_TRUE(city_return_road::LeaveTheColony(game, keep)) << game.failure;
    EXPECT_EQ(colonyLeft, 1);
    EXPECT_FALSE(HasItem(itemTiles150));
    for (int32_t item :
         {itemObject, itemMemorizer, itemImplantGun, itemBiocontainer1, itemPagersCard, itemRolex})
        EXPECT_TRUE(HasItem(item)) << std::hex << item;

    // 401: the briefing, the partner leaves through the door, the key-code set, the mask on.
    ASSERT_TRUE(city_return_road::TheBriefingAndTheMask(game, keep)) << game.failure;
    EXPECT_TRUE(HasItem(itemSpecialImplant));
    EXPECT_TRUE(HasItem(itemImplant138));
    EXPECT_TRUE(HasItem(itemHolomaskControl));
    EXPECT_EQ(localCodeCount, 5);
    EXPECT_STREQ(memorizerTexts.localCodeList[4], memorizerTexts.keyCodeField);
    EXPECT_EQ(holomaskWorn, 1);

    // 402, 411 and 410: the guards' talk, clicked through; the guards leave.
    ASSERT_TRUE(city_return_road::ToTheAstrodrome(game, keep)) << game.failure;
    EXPECT_EQ(shipActor1.state, 0);
    EXPECT_EQ(shipActor2.state, 0);

    // The gun loaded with the IMPLANT and fired at the grey: film 18, back into 410.
    ASSERT_TRUE(city_return_road::TheGreyImplanted(game, keep)) << game.failure;
    EXPECT_EQ(greyImplanted, 1);
    EXPECT_EQ(implantGunLoad, 0);
    EXPECT_EQ(inputLocked, 0);

    // The SPECIAL IMPLANT shot into the BIOCONTAINER; the key-code transmitted: it goes into
    // the body.
    ASSERT_TRUE(city_return_road::TheImplantIntoTheBody(game, keep)) << game.failure;
    EXPECT_TRUE(HasItem(itemBiocontainer9));
    EXPECT_EQ(biocontainerContent, 3);
    EXPECT_EQ(countdownEnd, 0);

    // The holomask off; BLOOM's talk up to film 19, which leads into the follow-me walk, where
    // the demo's part ends with its line.
    ASSERT_TRUE(city_return_road::BloomsTalkAndTheFollowWalk(game, keep)) << game.failure;
    EXPECT_EQ(currentScene, 508);
    game.RunFrames(2);
    EXPECT_EQ(game.lines.empty() ? 0 : game.lines.back().value, 0x10030C);

    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 401 && c.to <= 411) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{401, 402, 411, 410, 410}));
    std::vector<int32_t> films;
    for (const RecordedValue& f : game.cutscenes) films.push_back(f.value);
    EXPECT_EQ(films, (std::vector<int32_t>{18, 19}));
    EXPECT_TRUE(game.fatalErrors.empty());
    size_t most = 0;
    for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
    EXPECT_LE(most, 100u);
}

}  // namespace
