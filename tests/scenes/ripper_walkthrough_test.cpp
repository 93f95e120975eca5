// The colony's first day by the player's input on the generated data: from the first arrival in
// the cavern hub (as the escape arrives there), the RIPPER's first talk and tour into MARSHALL's
// office, the interview with the PERSONAL CARD, the RIPPER's night walk down to the chambers
// corridor, and the card at the hero's own door: the RIPPER goes to bed, or, after the hero
// defied MARSHALL, lies in wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "items/marshall_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/mass_words.h"
#include "tests/scenes/colony_walk.h"
#include "tools/play/colony_road.h"

namespace {

// What the run keeps of its frames between milestones.
struct Tally {
    ColonyWalk& game;
    size_t mostRecords = 0;
    std::vector<int32_t> scenes;  // colony scenes entered, in order
    void Keep() {
        for (const RecordedDisplay& d : game.displays)
            mostRecords = std::max(mostRecords, d.records.size());
        for (const RecordedSceneChange& c : game.sceneChanges)
            if (c.to >= 300 && c.to < 400) scenes.push_back(c.to);
        for (const RecordedError& e : game.fatalErrors) ADD_FAILURE() << e.text;
        game.ClearRecords();
    }
};

#define STAGE(call) \
    if (!(call)) FAIL() << game.failure

struct Day {
    int32_t interviewChoice;
    int32_t impression;  // marshallFirstImpression after it
    int32_t lastStep;    // 35012 to bed, 35013 lying in wait
};

TEST(RipperWalkthrough, FromTheFirstArrivalToTheChambersCorridor) {
    for (const Day& day : {Day{40, 1, 35012}, Day{20, -2, 35013}}) {
        SCOPED_TRACE(day.interviewChoice);
        ColonyWalk game({301, 311, 313, 314, 315, 316, 317, 318, 321, 323, 350, 351});
        Tally tally{game};
        const auto keep = [&] { tally.Keep(); };
        game.EnterScene(301, {{"cutsceneReturnScene", 0}}, 5);
        colony_road::StepTrail trail;
        STAGE(colony_road::TheFirstTalk(game, 5030, trail, keep));
        STAGE(colony_road::TheTour(game, trail, keep));
        STAGE(colony_road::TheInterview(game, day.interviewChoice, trail, keep));
        EXPECT_EQ(marshallFirstImpression, day.impression);
        STAGE(colony_road::TheNightWalk(game, trail, keep));
        EXPECT_EQ(ripperChambersFlag, day.impression < 0 ? 1 : 0);
        STAGE(colony_road::TheChamberDoor(game, trail, keep));

        std::vector<int32_t> steps = {30101, 30102, 32101, 32102, 31501, 31601,       31701,
                                      31702, 31801, 31810, 31811, 31710, 31610,       31410,
                                      31310, 31110, 30110, 35010, 35011, day.lastStep};
        if (day.lastStep == 35013) steps.push_back(30111);
        EXPECT_EQ(trail.steps, steps);
        EXPECT_EQ(tally.scenes, (std::vector<int32_t>{301, 321, 315, 316, 317, 318, 317, 316, 314,
                                                      313, 311, 301, 350}));
        if (day.lastStep == 35012) {
            EXPECT_EQ(ripperState, 0);
            EXPECT_EQ(colonyActor1.scene, 0);
            EXPECT_EQ(scriptedWalk, 0);
            EXPECT_EQ(sequenceActive, 0);
            EXPECT_EQ(inputLocked, 0);
            EXPECT_EQ(conversation, 0);
            EXPECT_GT(massTime, gameSeconds);
        }
        EXPECT_LE(tally.mostRecords, 100u);
    }
}

}  // namespace
