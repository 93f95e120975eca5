// The colony's first pass played through the game's own input: from the first arrival through
// the first day to the new day's first talk; from the tarot room (RITA out, her cabinet open,
// the PAGER'S CARD held) to the secret chambers found and the RIPPER's talk in the book room;
// and from the passage (the chambers found, that talk had): the sensor wall, the diary opened,
// JESSICA's walk up and her talk, her lead across the passage into the photograph chamber, the
// PREACHER's plans and the punishment's film 8 into the city. Played once on the harness and again
// as the demo maker plays it: on the whole generated set, a message a frame, from two `Random`
// states never seeded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_env.h"
#include "tests/scenes/colony_new_day.h"
#include "tests/scenes/road_checks.h"
#include "tools/play/colony_first_pass_road.h"
#include "tools/play/colony_road.h"

#include "runtime/conversation_words.h"

namespace {

// What the first pass holds when it reaches the tarot room, kept to the end.
const std::vector<int32_t> heldItems = {itemPagersCard, itemScrewdriver, itemSecretSign,
                                        itemRobotHand};

// The checks at the road's milestones, in the order it meets them.
Milestone Checks(SceneHarness& game, size_t* reached) {
    struct Step {
        const char* what;
        std::function<void()> check;
    };
    const std::vector<Step> steps = {
        {"327 entered", [] { EXPECT_EQ(currentScene, 327); }},
        {"328 entered",
         [] {
             EXPECT_EQ(currentScene, 328);
             EXPECT_EQ(conversation, 0) << "no talk at the table without the TILES";
         }},
        {"the diary opened",
         [] {
             EXPECT_EQ(currentScene, 329);
             EXPECT_EQ(diaryOpened, 1);
             EXPECT_EQ(diaryPage, 1);
         }},
        {"her talk begun",
         [] {
             EXPECT_EQ(currentScene, 328);
             EXPECT_EQ(diaryReturnEventDone, 1);
             EXPECT_EQ(conversation, jessicaConversationId);
             EXPECT_EQ(jessicaCharacter.phase, 0);
             EXPECT_NEAR(followerActor.x, 368, 4);
             EXPECT_NEAR(followerActor.y, 348, 4);
         }},
        {"her talk over",
         [] {
             EXPECT_EQ(conversation, 0);
             EXPECT_EQ(jessicaTopicNexusName, 2);
             EXPECT_GE(jessicaTopicBook, 2) << "her book asked about";
         }},
        {"325 entered beside her",
         [] {
             EXPECT_EQ(currentScene, 325);
             EXPECT_EQ(jessicaCharacter.phase, 21);
         }},
        {"326 entered, the PREACHER talking",
         [] {
             EXPECT_EQ(currentScene, 326);
             EXPECT_EQ(jessicaCharacter.phase, 22) << "she walks to her place";
             EXPECT_EQ(conversation, preacherConversationId);
         }},
        {"his talk over",
         [] {
             EXPECT_EQ(conversation, 0);
             for (int32_t* topic :
                  {&preacherTopicArk, &preacherTopicFractionPlans, &preacherTopicBioContainer,
                   &preacherTopicBook, &preacherTopicColony})
                 EXPECT_EQ(*topic, 2) << "each plan asked once";
             EXPECT_EQ(photoWallFrame, 3) << "the photograph turned into the grate";
         }},
        {"film 8 begun", [] { EXPECT_EQ(preacherCharacter.phase, 0); }},
        {"401 entered",
         [] {
             EXPECT_EQ(currentScene, 401);
             EXPECT_EQ(jessicaCharacter.phase, 0);
             for (int32_t item : heldItems) EXPECT_TRUE(HasItem(item)) << std::hex << item;
             EXPECT_TRUE(HasItem(itemNotebook153)) << "the star map copied";
             EXPECT_EQ(secretChambersStage, 2);
         }},
    };
    auto since = std::make_shared<int>(game.frame);
    return [&game, steps, reached, since] {
        ASSERT_LT(*reached, steps.size()) << "a milestone past the last";
        const Step& s = steps[(*reached)++];
        SCOPED_TRACE(s.what);
        s.check();
        *since = game.frame;
    };
}

// The passage entered from the tarot room, the secret chambers found and the RIPPER's talk in
// the book room had.
void InThePassage(SceneHarness& game) {
    for (int32_t item : heldItems) AddInventoryItem(item);
    game.EnterScene(325, {{"secretChambersStage", 2}}, 324);
}

// After the road: the narration of the crawl shown in the black, film 8 the only film, the
// scenes in order, no fatal error, at most 100 display records a frame.
void CheckTheEnd(SceneHarness& game, size_t reached, int started) {
    EXPECT_EQ(reached, 10u);
    EXPECT_TRUE(ShownSince(game, started, "central channel"));
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 8);
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 300) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{325, 326, 325, 327, 328, 329, 328, 325, 326, 401}));
    ExpectAHealthyRun(game);
}

// From the first arrival through the first day to the RIPPER gone to bed, then to the
// toilet, the first mass, the altar, the beating and the new day's first talk.
void FromTheFirstArrivalToTheNewDay(SceneHarness& game) {
    ToTheRipperGoneToBed(game);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    size_t reached = 0;
    const std::vector<std::function<void()>> checks = {
        [] { EXPECT_EQ(currentScene, 323); },
        [] {
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(sebastianTrust, 2) << "asked for help";
            EXPECT_EQ(sebastianTopicStep, 2);
            EXPECT_EQ(sebastianTopicWhatsHappening, 2);
            EXPECT_EQ(sebastianTopicWhereAreWe, 2);
            EXPECT_EQ(sebastianTopicAboutAliens, 2);
        },
        [] {
            EXPECT_EQ(currentScene, 310);
            EXPECT_EQ(massCount, 1);
        },
        [] {
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(jessicaCharacter.acquaintanceLevel, 1);
        },
        [] {
            EXPECT_EQ(currentScene, 313);
            EXPECT_EQ(ripperState, 31320) << "the RIPPER on his way to the hero";
        },
        [] { EXPECT_EQ(conversation, 0); },
        [] { EXPECT_EQ(currentScene, 309); },
        [] {
            EXPECT_EQ(currentScene, 314);
            EXPECT_EQ(conversation, 0);
        },
        [] {
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(jessicaCharacter.phase, 2) << "waiting at the altar";
            EXPECT_EQ(jessicaCharacter.scene, 313);
            EXPECT_EQ(ritaCharacter.scene, 324);
        },
    };
    const Milestone keep = [&] {
        ASSERT_LT(reached, checks.size());
        SCOPED_TRACE(reached);
        checks[reached++]();
    };
    ASSERT_TRUE(colony_first_pass::TheToiletAndTheFirstMass(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheBeatingAndTheNewDay(game, keep)) << game.failure;
    EXPECT_EQ(reached, checks.size());
    std::vector<int32_t> order;
    for (const RecordedSceneChange& c : game.sceneChanges) order.push_back(c.to);
    EXPECT_EQ(order, (std::vector<int32_t>{301, 321, 315, 323, 315, 310, 313, 314, 309, 314}));
    ExpectAHealthyRun(game);
}

TEST(ColonyFirstPassWalkthrough, FromTheFirstArrivalToTheNewDay) {
    ColonyGame game({301, 309, 310, 311, 313, 314, 315, 316, 317, 318, 321, 323, 350, 351});
    FromTheFirstArrivalToTheNewDay(game);
}

TEST(ColonyFirstPassWalkthrough, ToTheNewDayAsTheDemoMakerPlaysIt) {
    SceneHarness game(AsTheDemoMaker(4));
    FromTheFirstArrivalToTheNewDay(game);
}

// The second day from the doctor's talk: JESSICA won over at the altar, the doctor met in the hub
// and heard in the gambling room, who sends her back to the hub; her story there.
TEST(ColonyFirstPassWalkthrough, TheSecondDayBegins) {
    ColonyGame game({301, 309, 310, 311, 313, 314, 315, 316, 317, 318, 321, 322, 323, 350, 351});
    FromTheFirstArrivalToTheNewDay(game);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::function<void()>> checks = {
        [] {
            EXPECT_EQ(currentScene, 313);
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(jessicaTopicStep, 3);
            EXPECT_EQ(jessicaTrust, 2) << "the answer that wins her";
            EXPECT_EQ(preacherCharacter.phase, 1) << "the PREACHER sent for";
        },
        [] {
            EXPECT_EQ(currentScene, 301);
            EXPECT_EQ(jessicaCharacter.scene, 0) << "she left when the hero did";
            EXPECT_EQ(jessicaTopicStep, 4);
            EXPECT_EQ(doctorCharacter.destination, 322) << "he goes to the gambling room";
        },
        [] {
            EXPECT_EQ(currentScene, 322);
            EXPECT_EQ(doctorAcquaintanceLevel, 2);
            EXPECT_EQ(jessicaCharacter.scene, 301) << "back in the hub";
        },
        [] {
            EXPECT_EQ(currentScene, 301);
            EXPECT_EQ(jessicaCharacter.destination, 322);
        },
        [] {
            EXPECT_EQ(currentScene, 322);
            EXPECT_EQ(jessicaTopicStep, 5);
            EXPECT_EQ(preacherCharacter.scene, 313) << "the PREACHER waits at the altar";
            for (int32_t* topic : {&jessicaTopicSafePlaces, &jessicaTopicHowSheCame,
                                   &jessicaTopicShortStory, &jessicaTopicHeroStory})
                EXPECT_EQ(*topic, 2);
        },
    };
    size_t reached = 0;
    const Milestone keep = [&] {
        ASSERT_LT(reached, checks.size());
        SCOPED_TRACE(reached);
        checks[reached++]();
    };
    ASSERT_TRUE(colony_first_pass::JessicaAndTheDoctorsInvitation(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::JessicasStory(game, keep)) << game.failure;
    EXPECT_EQ(reached, checks.size());
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

// The whole first pass from the night as the demo maker plays it: from the first arrival through
// the first day to the RIPPER gone to bed, then on to 401 after film 8; with the PAGER'S CARD's
// road, or with the card written at that road's place.
void FromTheNightToFilm8(uint16_t seed, bool withTheCardsRoad) {
    SCOPED_TRACE("Random from " + std::to_string(seed));
    SceneHarness game(AsTheDemoMaker(seed));
    ToTheRipperGoneToBed(game);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int started = game.frame;

    if (withTheCardsRoad) {
        ASSERT_TRUE(colony_first_pass::FromTheNightToFilm8(game, [] {})) << game.failure;
    } else {
        // The card's road left out: at its place, after the RIPPER's meeting, the card written.
        const colony_first_pass::CardRoad cardWritten =
            [](GameDriver&, const Milestone&, const std::function<bool()>& toTheMeeting) {
                if (!toTheMeeting()) return false;
                AddInventoryItem(itemPagersCard);
                return true;
            };
        ASSERT_TRUE(colony_first_pass::FromTheNightToFilm8(
            game, [] {}, cardWritten))
            << game.failure;
    }
    EXPECT_EQ(currentScene, 401);
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 8);
    EXPECT_TRUE(HasItem(itemTarotCard146)) << "the king's card kept";
    EXPECT_TRUE(HasItem(itemPagersCard));
    EXPECT_EQ(ritaCharacter.acquaintanceLevel, 1) << "her reading had";
    EXPECT_EQ(secretChambersStage, 2) << "the RIPPER's meeting had";
    // RITA's reading; the secret chambers found once, through the tarot room behind her back,
    // and back to the meeting; entered again after it, the NOTEBOOK fetched from the photograph
    // chamber, the passage crossed beside JESSICA to the PREACHER.
    std::vector<int32_t> chambers;
    for (const RecordedSceneChange& c : game.sceneChanges)
        if (c.to >= 324 && c.to <= 326) chambers.push_back(c.to);
    EXPECT_EQ(chambers, (std::vector<int32_t>{324, 324, 325, 324, 324, 325, 326, 325, 325, 326}));
    EXPECT_TRUE(ShownSince(game, started, "central channel"));
    ExpectAHealthyRun(game);
}

TEST(ColonyFirstPassWalkthrough, FromTheNightToFilm8AsTheDemoMakerPlaysIt) {
    FromTheNightToFilm8(4, false);
}

TEST(ColonyFirstPassWalkthrough, FromTheNightToFilm8FromAnotherRandomState) {
    FromTheNightToFilm8(40503, false);
}

// With the PAGER'S CARD's road: the whole of it (about three minutes under the sanitizers).
TEST(ColonyFirstPassWalkthrough, FromTheNightToFilm8WithTheCardsRoad) {
    FromTheNightToFilm8(4, true);
}

// From the new day: RITA's reading in her room, her room entered behind her back as she goes out
// on her rounds and the king's card taken from her table; the cabinet's lock solved by clicks,
// the slot, the passage found, and the RIPPER's meeting in the book room, which sends RITA home
// and shuts her cabinet; with `wayBack`, then the way back into the passage, and before it all
// JESSICA's and the doctor's stage (checked in TheSecondDayBegins): until the doctor has given his
// account he may not step into the passage, and bound for it he would stand in RITA's room for
// good and keep her home.
void TheSecretChambersFoundFromTheNewDay(bool wayBack) {
    ColonyGame game(
        {301, 309, 310, 311, 313, 314, 315, 316, 317, 318, 321, 322, 323, 324, 325, 350, 351});
    FromTheFirstArrivalToTheNewDay(game);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (wayBack) {
        ASSERT_TRUE(colony_first_pass::JessicaAndTheDoctorsInvitation(game, [] {})) << game.failure;
        ASSERT_TRUE(colony_first_pass::JessicasStory(game, [] {})) << game.failure;
        ASSERT_GE(doctorTopicStep, 3) << "his account had";
    }
    const size_t day = game.sceneChanges.size();
    std::vector<std::function<void()>> checks = {
        [] {
            EXPECT_EQ(currentScene, 324);
            EXPECT_EQ(ritaCharacter.scene, 324);
        },
        [] {
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(ritaCharacter.acquaintanceLevel, 1);
            EXPECT_EQ(ritaTopicStep, 2);
            EXPECT_EQ(tarotCard1Away + tarotCard2Away + tarotCard3Away, 0) << "on her table";
            EXPECT_EQ(tarotCardShown, 0);
        },
        [] { EXPECT_EQ(currentScene, 322); },
        [] {
            EXPECT_EQ(currentScene, 324);
            EXPECT_NE(ritaCharacter.scene, 324) << "she came out as the hero went in";
            EXPECT_EQ(tarotCabinetFrame, 0);
        },
        [] {
            EXPECT_EQ(tarotCard2Away, 1);
            EXPECT_EQ(heldItem, 0);
        },
        [] {
            EXPECT_EQ(IsLockerSolved(8, cabinetLockerCells), 1);
            EXPECT_EQ(cabinetLockerOpen, 0) << "DONE closes the lock";
            EXPECT_EQ(tarotCabinetFrame, 15);
        },
        [] {
            EXPECT_EQ(currentScene, 325);
            EXPECT_EQ(secretChambersStage, 1);
            EXPECT_EQ(currentLine, LineKeyOf(325, 101));
            EXPECT_GE(bookCloseUpState, 2) << "the great book pushed aside";
        },
        [] {
            EXPECT_EQ(currentScene, 322);
            EXPECT_EQ(secretChambersStage, 2);
            EXPECT_EQ(conversation, 0);
            EXPECT_EQ(ritaCharacter.scene, 324);
            EXPECT_EQ(tarotCabinetFrame, 0);
        },
    };
    size_t reached = 0;
    const Milestone keep = [&] {
        ASSERT_LT(reached, checks.size());
        checks[reached++]();
    };
    ASSERT_TRUE(colony_first_pass::RitasReading(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::BehindRitasBack(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheTarotCabinetOpened(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheSecretChambersFound(game, keep)) << game.failure;
    EXPECT_EQ(reached, checks.size());
    EXPECT_TRUE(HasItem(itemTarotCard146)) << "the card stays on the cursor at the slot";
    std::vector<int32_t> order;
    for (size_t i = day; i < game.sceneChanges.size(); i++)
        order.push_back(game.sceneChanges[i].to);
    // From the church area by the orange plaza and the plaza, or from the book room.
    const std::vector<int32_t> toTheBookRoom =
        wayBack ? std::vector<int32_t>{} : std::vector<int32_t>{316, 315, 322};
    std::vector<int32_t> expected = toTheBookRoom;
    for (int32_t scene : {324, 322, 324, 325, 324, 322}) expected.push_back(scene);
    EXPECT_EQ(order, expected);
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
    if (!wayBack) return;

    // The PAGER'S CARD's road is not played here: at its place the card is written. The way
    // back: RITA out on her rounds, her door opened with the card, the cabinet opened again,
    // the slot, the passage.
    AddInventoryItem(itemPagersCard);
    checks = {
        [] { EXPECT_EQ(currentScene, 315); },
        [] {
            EXPECT_EQ(currentScene, 322);
            EXPECT_NE(ritaCharacter.scene, 324);
            EXPECT_NE(ritaCharacter.scene, 0) << "she roams";
            EXPECT_LE(ritaDoorFrame, 1) << "her door shut";
        },
        [] {
            EXPECT_EQ(currentScene, 324);
            EXPECT_EQ(tarotCabinetFrame, 0) << "shut at the meeting";
        },
        [] {
            EXPECT_EQ(IsLockerSolved(8, cabinetLockerCells), 1);
            EXPECT_EQ(tarotCabinetFrame, 15);
        },
        [] {
            EXPECT_EQ(currentScene, 325);
            EXPECT_EQ(secretChambersStage, 2) << "no second meeting";
            EXPECT_TRUE(HasItem(itemPagersCard));
        },
    };
    reached = 0;
    const int back = static_cast<int>(game.sceneChanges.size());
    ASSERT_TRUE(colony_first_pass::BackIntoThePassage(game, keep)) << game.failure;
    EXPECT_EQ(reached, checks.size());
    order.clear();
    for (size_t i = back; i < game.sceneChanges.size(); i++)
        order.push_back(game.sceneChanges[i].to);
    EXPECT_EQ(order, (std::vector<int32_t>{315, 322, 324, 325}));
    for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

TEST(ColonyFirstPassWalkthrough, TheSecretChambersFound) {
    TheSecretChambersFoundFromTheNewDay(false);
}

TEST(ColonyFirstPassWalkthrough, TheWayBackIntoThePassage) {
    TheSecretChambersFoundFromTheNewDay(true);
}

TEST(ColonyFirstPassWalkthrough, FromThePassageToFilm8) {
    ColonyGame game({324, 325, 326, 327, 328, 329, 401});
    InThePassage(game);
    const int started = game.frame;
    size_t reached = 0;
    const Milestone keep = Checks(game, &reached);
    ASSERT_TRUE(colony_first_pass::ThroughTheSensorWall(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::TheDiaryAndJessica(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::JessicaLeadsToThePreacher(game, keep)) << game.failure;
    ASSERT_TRUE(colony_first_pass::ThePreachersPlansToFilm8(game, keep)) << game.failure;
    CheckTheEnd(game, reached, started);
}

// As the demo maker plays it, from two Random states.
TEST(ColonyFirstPassWalkthrough, FromThePassageAsTheDemoMakerPlaysIt) {
    for (uint16_t seed : {uint16_t{4}, uint16_t{40503}}) {
        SCOPED_TRACE("Random from " + std::to_string(seed));
        SceneHarness game(AsTheDemoMaker(seed));
        InThePassage(game);
        const int started = game.frame;
        size_t reached = 0;
        ASSERT_TRUE(colony_first_pass::FromThePassageToFilm8(game, Checks(game, &reached)))
            << game.failure;
        CheckTheEnd(game, reached, started);
    }
}

// Recorded as the demo maker records a part, from the load of a save made in the passage, and
// played back from the list from another `Random` state: 401 comes before the demo's file runs
// out, with no fatal error.
TEST(ColonyFirstPassWalkthrough, RecordedFromThePassagePlaysBackToFilm8) {
    SceneHarness game(AsTheDemoMaker(4));
    InThePassage(game);
    RecordAndPlayBack(
        game, 43, 325, [&game] { return colony_first_pass::FromThePassageToFilm8(game, [] {}); },
        [] { return currentScene == 401; }, "401");
}

}  // namespace
