// The city's second visit played through the game's own input path: into 401 as from the
// colony's departure with the items it leaves for this road, the briefing, the holomask put on
// through its control, the corridor, the dock and the astrodrome, the guards' talk, the grey
// implanted (film 18), the SPECIAL IMPLANT shot into the BIOCONTAINER, the key-code transmission
// that puts it into the body, the holomask off, BLOOM's talk up to film 19, and the follow-me
// walk the film leads into, where the demo's part ends.
#include <cstring>

#include "runtime/figure_rects.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/follow_walk_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/speeder_dock_words.h"
#include "tests/scenes/chapter_stages.h"
#include "tests/scenes/city_env.h"

#include "items/conversation_trees_words.h"
#include "items/gowddeln_conversation_words.h"
#include "items/ship_crew_conversation_words.h"
#include "runtime/screen_aids_words.h"
#include "state/save_request.h"

namespace {

class SecondVisitGame : public FirstChapterGame {
public:
    SecondVisitGame() : FirstChapterGame(true, {401, 402, 410, 411, 508}) {}
    void WaitForScene(int32_t scene, int limit) {
        RunUntil([scene] { return currentScene == scene; }, limit,
                 "scene " + std::to_string(scene));
    }
    // The holomask control taken from the panel, the LCD stepped to `mask`, APPLY, and the
    // transformation awaited.
    void ApplyMask(int32_t mask) {
        TakeFromPanel(itemHolomaskControl);
        const auto zones = static_cast<ResourceNumber>(holomaskZones);
        for (int i = 0; i < 4 && holomaskSelected < mask; i++)
            ClickWindowZone(zones, 3, holomaskX, holomaskY);
        for (int i = 0; i < 4 && holomaskSelected > mask; i++)
            ClickWindowZone(zones, 2, holomaskX, holomaskY);
        ASSERT_EQ(holomaskSelected, mask);
        RunUntil([] { return !IsActorBusy(playerActor) && playerBusy == 0; }, 200, "a free hand");
        ClickWindowZone(zones, 1, holomaskX, holomaskY);
        RunUntil([mask] { return holomaskWorn == mask && morphSprite == 0; }, 600,
                 "the transformation");
        FlyHome();
        if (heldItem != 0) RightClickItemBack();
    }
    // A click on the grey's body, with whatever is in hand.
    void ClickGrey() {
        RunUntil([] { return !IsActorBusy(playerActor) && !IsActorBusy(partnerActor); }, 400,
                 "the grey and the player standing");
        const FigureRect r =
            GetFigureRect(SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y));
        ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    }
};

TEST(SecondVisitWalkthrough, FromTheDepartureToBloomsTalkAndFilm19) {
    using namespace memorizer_keys;
    SecondVisitGame game;
    ConversationDriver talk(game);
    // What the departure leaves for this road: the MEMORIZER with a stored code that is its
    // key-code, the IMPLANT GUN, the BIOCONTAINER and the PAGER'S CARD.
    const char* code = "7K2-QX9";
    std::strcpy(memorizerTexts.localCodeList[4], code);
    std::strcpy(memorizerTexts.keyCodeField, code);
    for (int32_t item : {itemMemorizer, itemImplantGun, itemBiocontainer1, itemPagersCard})
        AddInventoryItem(item);
    game.EnterScene(401, {{"colonyLeft", 1}, {"localCodeCount", 5}}, 372);

    // 401: the briefing, then the partner leaves through the door.
    game.RunUntil([] { return conversation == gowddelnConversationId; }, 400, "the briefing");
    talk.Walk();
    ASSERT_TRUE(talk.Ended());
    EXPECT_TRUE(HasItem(itemSpecialImplant));
    EXPECT_TRUE(HasItem(itemImplant138));
    ASSERT_TRUE(HasItem(itemHolomaskControl));
    game.RunUntil([] { return shaftExitStep == 0; }, 900, "the partner's departure");
    ASSERT_NO_FATAL_FAILURE(game.ApplyMask(1));
    game.ClickWhenIdle(4);
    game.WaitForScene(402, 900);

    // 402 right to the docks (401's walk action, outrun by its exit line, is still set);
    // 411 up to the astrodrome.
    game.RunUntil([] { return !IsActorBusy(playerActor); }, 400, "the player standing");
    game.ClickHotspot(2);
    game.WaitForScene(411, 1500);
    game.ClickWhenIdle(5);
    game.WaitForScene(410, 1500);

    // 410: the guards' scene and talk, clicked through; the guards leave.
    game.RunUntil([] { return conversation == shipCrewConversationId; }, 600, "the guards' talk");
    talk.ClickThrough(3000);
    game.RunUntil([] { return astroStep == 0 && sequenceActive == 0; }, 1500, "the guards gone");
    EXPECT_EQ(shipActor1.state, 0);
    EXPECT_EQ(shipActor2.state, 0);

    // The gun loaded with the IMPLANT and fired at the grey: film 18, back into 410.
    game.UseInPanel(itemImplant138, itemImplantGun);
    EXPECT_EQ(implantGunLoad, itemImplant138);
    game.TakeFromPanel(itemImplantGun);
    game.ClickGrey();
    EXPECT_EQ(astroStep, 81);
    game.WaitForScene(5, 600);
    game.WaitForScene(410, 1500);
    EXPECT_EQ(greyImplanted, 1);
    EXPECT_EQ(implantGunLoad, 0);
    EXPECT_EQ(inputLocked, 0);
    game.RunFrames(2);
    if (heldItem != 0 || movingItem != 0) game.RightClickItemBack();

    // The SPECIAL IMPLANT into the gun, the gun fired at the BIOCONTAINER in the panel.
    game.UseInPanel(itemSpecialImplant, itemImplantGun);
    EXPECT_EQ(implantGunLoad, itemSpecialImplant);
    game.UseInPanel(itemImplantGun, itemBiocontainer1);
    game.RunUntil([] { return implantShotFrame == 0; }, 200, "the shot");
    EXPECT_TRUE(HasItem(itemWithImplant));
    EXPECT_NE(countdownEnd, 0);
    EXPECT_EQ(heldItem, itemImplantGun);
    game.RightClickItemBack();

    // The key-code transmitted: the BIOCONTAINER goes into the body.
    game.TakeFromPanel(itemMemorizer);
    ASSERT_NO_FATAL_FAILURE(Transmit(game, code));
    EXPECT_TRUE(HasItem(itemBiocontainer9));
    EXPECT_EQ(biocontainerContent, 3);
    EXPECT_EQ(countdownEnd, 0);
    game.RightClickItemBack();

    // The holomask off; BLOOM's talk walked through.
    ASSERT_NO_FATAL_FAILURE(game.ApplyMask(0));
    game.ClickGrey();
    game.RunUntil([] { return conversation == shipPartnerConversationId; }, 60, "BLOOM's talk");
    talk.Walk();
    game.RunUntil([&] { return !game.cutscenes.empty() && game.cutscenes.back().value == 19; },
                  1500, "film 19");

    // The film leads into the follow-me walk, where the demo's part ends with its line.
    game.WaitForScene(508, 3000);
    EXPECT_EQ(followStep, 1);
    EXPECT_EQ(intruderDeadline, 0);
    game.RunUntil([] { return demoPartOver != 0; }, 600, "the part's end");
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
