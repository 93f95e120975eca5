// The city's first visit played through the game's own input path: from film 8 into 401 with
// the PAGER'S CARD, JESSICA's remarks, the door, the corridor, the walled corridor, the
// ledge's platform and the capture, film 17, the abyss door, Gowddeln's walk through the craft,
// the council and the takeoff to the end of this part of the story. The road is played once
// on the city's scenes and again as the demo maker plays it: on the whole generated set, each
// message in a frame of its own, from two `Random` states never seeded again.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "tests/scenes/city_env.h"
#include "tests/scenes/road_checks.h"
#include "tools/play/city_road.h"

namespace {

// The checks at the road's milestones, in the order it meets them (`taken`: the council's
// choices so far, when the walk-through follows them).
Milestone Checks(SceneHarness& game, const std::vector<int32_t>* taken) {
    struct Step {
        const char* what;
        const char* remark;  // JESSICA's words shown since the milestone before (or null)
        std::function<void()> check;
    };
    // Where the player stood at the council's end.
    auto at = std::make_shared<std::pair<float, float>>();
    const std::vector<Step> steps = {
        {"401, her first remark over", "Reptoids everywhere.", [] {}},
        {"401's door open", nullptr,
         [] {
             EXPECT_EQ(shaftDoorFrame, 5);
             EXPECT_GE(FindInventoryItem(itemPagersCard), 0);
         }},
        {"402, her remark over", "Left. Always left.", [] { EXPECT_EQ(currentScene, 402); }},
        {"403 entered", nullptr, [] { EXPECT_EQ(currentScene, 403); }},
        {"404, her remark over", "Almost. Quiet now.", [] { EXPECT_EQ(currentScene, 404); }},
        {"the platform called", nullptr,
         [] {
             EXPECT_NE(ledgePlatformFrame, 0);
             EXPECT_GE(FindInventoryItem(itemPagersCard), 0);
         }},
        {"405 entered", nullptr, [] { EXPECT_EQ(currentScene, 405); }},
        {"the arrival over", nullptr, [] { EXPECT_EQ(playerActor.scene, 405); }},
        {"aboard", nullptr,
         [] {
             EXPECT_EQ(currentScene, 406);
             EXPECT_EQ(conversation, gowddelnConversationId);
         }},
        {"the council over", nullptr,
         [taken, at] {
             *at = {playerActor.x, playerActor.y};
             EXPECT_EQ(currentScene, 408);
             EXPECT_EQ(flight407HatchFrame, 19)
                 << "the cabin's hatch opened for the walk to the cockpit";
             if (taken) {
                 EXPECT_EQ(*taken,
                           (std::vector<int32_t>{210, 220, 230, 10, 240, 250, 260, 270, 280, 290}));
             }
         }},
        {"the takeoff's step 7", nullptr,
         [at] {
             EXPECT_EQ(currentScene, 408);
             EXPECT_EQ(*at, std::make_pair(playerActor.x, playerActor.y))
                 << "no walk after the council";
             EXPECT_NE(demoPartOver, 0);
         }},
    };
    auto next = std::make_shared<size_t>(0);
    auto since = std::make_shared<int>(game.frame);
    return [&game, steps, next, since] {
        ASSERT_LT(*next, steps.size()) << "a milestone past the last";
        const Step& s = steps[(*next)++];
        SCOPED_TRACE(s.what);
        if (s.remark) {
            EXPECT_TRUE(ShownSince(game, *since, s.remark)) << s.remark;
        }
        s.check();
        *since = game.frame;
    };
}

// After the road: the part's end said, the scenes in order, film 17 the only film, no fatal
// error and no frame with more than the display list's 100 records.
void CheckTheEnd(SceneHarness& game) {
    game.RunFrames(2);
    EXPECT_TRUE(std::any_of(game.lines.begin(), game.lines.end(),
                            [](const RecordedValue& l) { return l.value == 0x10030C; }));
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 401 && c.to <= 408) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{401, 402, 403, 404, 405, 406, 407, 408}));
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 17);
    ExpectAHealthyRun(game);
}

// Film 8's arrival in 401 with the PAGER'S CARD.
void TheArrival(SceneHarness& game) {
    AddInventoryItem(itemPagersCard);
    game.EnterScene(401, {}, 5);
}

TEST(CityWalkthrough, FromFilm8ToTheTakeoff) {
    CityGame game;
    TheArrival(game);
    std::vector<int32_t> taken;
    const Milestone keep = Checks(game, &taken);
    ASSERT_TRUE(city_road::ThroughTheShaftDoor(game, keep));
    ASSERT_TRUE(city_road::ToTheLedge(game, keep));
    ASSERT_TRUE(city_road::TheCapture(game, keep));
    ASSERT_TRUE(city_road::AboardTheCraft(game, taken, keep));
    CheckTheEnd(game);
}

// As the third demo part plays it, from two Random states.
TEST(CityWalkthrough, AsTheDemoMakerPlaysIt) {
    for (uint16_t seed : {uint16_t{4}, uint16_t{40503}}) {
        SCOPED_TRACE("Random from " + std::to_string(seed));
        SceneHarness game(AsTheDemoMaker(seed));
        TheArrival(game);
        ASSERT_TRUE(city_road::FromTheArrivalToTheTakeoff(game, Checks(game, nullptr)));
        CheckTheEnd(game);
    }
}

// Recorded as the demo maker records a part, from the load of a save made in 402 once JESSICA's
// remark there is over, and played back from the list from another `Random` state: the
// takeoff's step 7 comes before the demo's file runs out, with no fatal error.
TEST(CityWalkthrough, RecordedFromTheCorridorPlaysBackToTheTakeoff) {
    SceneHarness game(AsTheDemoMaker(4, false));
    TheArrival(game);
    ASSERT_TRUE(city_road::ThroughTheShaftDoor(game, [] {}));
    std::vector<int32_t> taken;
    RecordAndPlayBack(
        game, 42, 402,
        [&] {
            return city_road::ToTheLedge(game, [] {}) && city_road::TheCapture(game, [] {}) &&
                   city_road::AboardTheCraft(game, taken, [] {});
        },
        [] { return demoPartOver != 0; }, "the takeoff's end");
    EXPECT_EQ(currentScene, 408);
}

}  // namespace
