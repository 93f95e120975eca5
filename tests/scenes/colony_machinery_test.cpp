// The colony characters' machinery called directly: labels, slots and placement, the entry
// rules, the road map and the decks of favourite places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/shell_state.h"
#include "items/doctor_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation_words.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"
#include "state/story_state.h"

namespace {

int32_t forcedDraw = 0;
int32_t ForcedDraw(uint32_t) {
    return forcedDraw;
}
int32_t MaximumDraw(uint32_t n) {
    return static_cast<int32_t>(n) - 1;
}

class ColonyMachinery : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        std::memset(roamingPickHistory, 0, sizeof roamingPickHistory);
        ResetColonyRandom();
        ClearColonyDoors();
        currentScene = 250;
        playerActor.x = 320;
        playerActor.y = 400;
    }
    void TearDown() override {
        ResetColonyRandom();
        ClearColonyDoors();
        ResetStoryState();
    }
};

// ---- Labels.

TEST_F(ColonyMachinery, LabelsFollowTheAcquaintanceLevel) {
    struct Case {
        int32_t handle, level;
        const char* label;
    };
    const Case cases[] = {
        {sebastianHandle, 0, "MAN"},
        {sebastianHandle, 1, "BRAZILIAN"},
        {sebastianHandle, 2, "SEBASTIAN"},
        {sebastianHandle, 3, "SEBASTIAN MEZENGA"},
        {sebastianHandle, 7, "BRAZILIAN"},
        {doctorHandle, 5, "DOCTOR"},
        {doctorHandle, 2, "JEFFREY MORGAN"},
        {preacherHandle, 2, "JOHN HOLLBROOK"},
        {preacherHandle, 3, "PREACHER"},
        {jessicaHandle, 4, "JESSICA BLAZE"},
        {jessicaHandle, 0, "WOMAN"},
        {ritaHandle, 1, "RITA MAYDEN"},
        {professorHandle, 2, "PROFESSOR WEBBER"},
        {slashHandle, 0, "SLASH"},
        {ripperHandle, 0, "RIPPER"},
        {gamblerHandle, 0, "MAN"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AcquaintanceLevel(c.handle, c.level), c.label)
            << "handle index " << ColonyHandleIndex(c.handle) << " level " << c.level;
}

TEST_F(ColonyMachinery, RecordsAreTheCharactersWords) {
    EXPECT_EQ(jessicaCharacter.handle, (2 << 22) | (46 << 16) | 10);
    EXPECT_EQ(jessicaCharacter.conversationId, (2 << 22) | (45 << 16) | 64);
    EXPECT_EQ(ripperCharacter.conversationId, (2 << 22) | (45 << 16) | 16);
    EXPECT_EQ(gamblerCharacter.conversationId, (2 << 22) | (45 << 16) | 224);
    EXPECT_EQ(&marshallCharacter.scene, &marshallScene);
    EXPECT_EQ(&marshallCharacter.nextMoveTime, &marshallNextMoveTime);
    EXPECT_EQ(&preacherCharacter.phase, &preacherPhase);
    EXPECT_EQ(&doctorCharacter.acquaintanceLevel, &doctorAcquaintanceLevel);
    EXPECT_EQ(FindColonyCharacter(slashHandle), &slashCharacter);
    EXPECT_EQ(FindColonyCharacter(ColonyHandle(15)), nullptr);
    EXPECT_EQ(FindColonyCharacter(0), nullptr);
}

// ---- Slots and placement.

TEST_F(ColonyMachinery, ResetEmptiesTheColonyButRipper) {
    PlaceCharacterInScene(jakeHandle, 301);
    jakeScene = 301;
    jakeState = 1;
    jakeGlideStart = 77;
    PlaceCharacterInScene(gamblerHandle, 2315);
    gamblerScene = 315;
    gamblerState = -1;
    PlaceCharacterInScene(ripperHandle, 313);
    ripperScene = 313;
    ripperState = 30101;
    roamingPickHistory[1][0] = 22;
    roamingPickHistory[13][3] = 15;

    ResetColonyCharacters();
    for (int32_t i = 1; i < colonyCharacterTotal; i++) {
        const ColonyCharacter& c = colonyCharacters[i];
        EXPECT_EQ(c.scene, 0) << i;
        EXPECT_EQ(c.state, 0) << i;
        EXPECT_EQ(c.glideStart, 0) << i;
        for (int32_t k = 0; k < roamingPickHistorySize; k++) EXPECT_EQ(c.pickHistory[k], 0);
    }
    EXPECT_EQ(ripperScene, 313);
    EXPECT_EQ(ripperState, 30101);
    for (int32_t k = 0; k < 5; k++) EXPECT_EQ(occupants301[k], 0);
    EXPECT_EQ(occupants301[5], 101);
    EXPECT_EQ(occupants301[6], 101);
    EXPECT_EQ(occupants315[1], 0);
    EXPECT_EQ(occupants313[0] + occupants313[1] + occupants313[2] + occupants313[3], 0);

    // Five slots of 301 stay free: JAKE lands in one of them whatever the draw.
    for (uint16_t seed = 0; seed < 40; seed++) {
        randomState = seed;
        RemoveCharacterFromScene(jakeHandle, 0);
        EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 301), 1);
        int32_t slot = -1;
        for (int32_t k = 0; k < 7; k++)
            if (occupants301[k] == jakeHandle) slot = k + 1;
        EXPECT_GE(slot, 1) << seed;
        EXPECT_LE(slot, 5) << seed;
    }
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 6301), 0);
}

TEST_F(ColonyMachinery, PlacingTakesFreeSlotsAndKeepsTheFirst) {
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 2301), 1);
    EXPECT_EQ(occupants301[1], jakeHandle);
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 2301), 0);  // taken
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 301), 1);   // already there: kept
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 4301), 1);
    EXPECT_EQ(occupants301[1], jakeHandle);
    EXPECT_EQ(occupants301[3], 0);
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 8301), 0);  // no slot 8
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 302), 0);   // no slots
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 360), 0);
    // The forced draw picks the (n+1)-th free slot.
    colonyRandom = ForcedDraw;
    forcedDraw = 2;
    EXPECT_EQ(PlaceCharacterInScene(hackerHandle, 301), 1);
    EXPECT_EQ(occupants301[3], hackerHandle);  // free 1, 3, 4: the third is slot 4
    // The single slots fill up.
    EXPECT_EQ(PlaceCharacterInScene(hackerHandle, 351), 1);
    EXPECT_EQ(PlaceCharacterInScene(rosaHandle, 351), 0);
}

struct PlaceCase {
    const char* what;
    int32_t handle, scene;
    int32_t spotFound, x, y;
    int32_t talkFound, talkX, talkY;
    int32_t pose;
};

void ExpectPlace(const PlaceCase& c) {
    SCOPED_TRACE(c.what);
    int32_t x = -5, y = -5;
    EXPECT_EQ(GetCharacterSpot(c.handle, c.scene, &x, &y), c.spotFound);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    x = y = -5;
    EXPECT_EQ(GetCharacterTalkSpot(c.handle, c.scene, &x, &y), c.talkFound);
    EXPECT_EQ(x, c.talkX);
    EXPECT_EQ(y, c.talkY);
    EXPECT_EQ(GetCharacterPose(c.handle, c.scene), c.pose);
}

TEST_F(ColonyMachinery, SpotsTalkSpotsAndPoses) {
    const PlaceCase jakeInTheBookRoom = {"JAKE in 322", jakeHandle, 322, 1,   513,
                                         337,           1,          483, 357, 0x341};
    ExpectPlace(jakeInTheBookRoom);
    ASSERT_EQ(PlaceCharacterInScene(jakeHandle, 3322), 1);
    ExpectPlace(jakeInTheBookRoom);  // his own place wins over a slot there
    ASSERT_EQ(PlaceCharacterInScene(doctorHandle, 3301), 1);
    const PlaceCase cases[] = {
        {"GAMBLER at home", gamblerHandle, 322, 1, 320, 400, 1, 0, 0, 0},
        {"RITA at home", ritaHandle, 324, 1, 320, 400, 1, 0, 0, 0},
        {"JEFFREY in slot 3 of 301", doctorHandle, 301, 1, 264, 333, 1, 268, 329, 0x238},
        {"JEFFREY in no slot of 315", doctorHandle, 315, 0, 320, 400, 0, 0, 0, 0},
        {"JEFFREY in 302, which has no slots", doctorHandle, 302, 0, 320, 400, 0, 0, 0, 0},
    };
    for (const PlaceCase& c : cases) ExpectPlace(c);

    const int32_t facings[][2] = {{0, 9}, {1, 10}, {2, 3}, {3, 7}, {4, 9}, {-1, 9}};
    for (const auto& f : facings) EXPECT_EQ(PoseDirectionToFacing(f[0]), f[1]) << f[0];
}

TEST_F(ColonyMachinery, RemovingFromSceneZeroClearsEverySlot) {
    occupants315[0] = jakeHandle;
    occupants315[3] = jakeHandle;
    occupants322[2] = jakeHandle;
    occupants322[4] = ritaHandle;
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 322), 1);
    EXPECT_EQ(occupants322[2], 0);
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 322), 0);
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 315), 1);  // the first slot only
    EXPECT_EQ(occupants315[0], 0);
    EXPECT_EQ(occupants315[3], jakeHandle);
    occupants315[0] = jakeHandle;
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 0), 1);
    EXPECT_EQ(occupants315[0], 0);
    EXPECT_EQ(occupants315[3], 0);
    EXPECT_EQ(occupants322[4], ritaHandle);
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 0), 0);
}

// ---- Story placement.

TEST_F(ColonyMachinery, PutCharacterInSceneStandsItWithFreshTimers) {
    gameSeconds = 500;
    jessicaIdleFrame = 7;
    jessicaPoseDirection = 2;
    jessicaAnimTimer = 1234;
    jessicaDestination = 322;
    jessicaIdleStep = -1;
    roamingPickHistory[9][0] = 22;
    PutCharacterInScene(jessicaCharacter, 2301, 0);
    EXPECT_EQ(occupants301[1], jessicaHandle);
    EXPECT_EQ(jessicaScene, 301);
    EXPECT_EQ(jessicaState, 1);
    EXPECT_EQ(jessicaIdleStep, 1);
    EXPECT_EQ(jessicaDestination, 0);
    EXPECT_EQ(jessicaX, 275);
    EXPECT_EQ(jessicaY, 330);
    EXPECT_GE(jessicaNextMoveTime, 500 + 83 + 10);  // + the handle's low four bits
    EXPECT_LE(jessicaNextMoveTime, 500 + 113 + 10);
    EXPECT_GE(jessicaNextLookTime, 530);
    EXPECT_LE(jessicaNextLookTime, 560);
    EXPECT_EQ(roamingPickHistory[9][0], 0);
    EXPECT_EQ(jessicaIdleFrame, 7);
    EXPECT_EQ(jessicaPoseDirection, 2);
    EXPECT_EQ(jessicaAnimTimer, 1234);

    // Held; a slot that is taken still puts the character there, at the default spot.
    PutCharacterInScene(rosaCharacter, 2301, 1);
    EXPECT_EQ(rosaScene, 301);
    EXPECT_EQ(rosaState, -1);
    EXPECT_EQ(rosaX, 320);
    EXPECT_EQ(rosaY, 400);
    EXPECT_EQ(occupants301[1], jessicaHandle);

    // Off the colony: every slot, the history, the glide, scene and state.
    occupants322[0] = jessicaHandle;
    jessicaGlideStart = 99;
    roamingPickHistory[9][0] = 22;
    TakeCharacterOff(jessicaCharacter);
    EXPECT_EQ(occupants301[1], 0);
    EXPECT_EQ(occupants322[0], 0);
    EXPECT_EQ(roamingPickHistory[9][0], 0);
    EXPECT_EQ(jessicaGlideStart, 0);
    EXPECT_EQ(jessicaScene, 0);
    EXPECT_EQ(jessicaState, 0);
    EXPECT_EQ(jessicaX, 275);
}

// ---- The entry rules: each refuses; the same set-up without it lets the character in.

struct EntryCase {
    const char* rule;
    int32_t handle, scene;
    void (*setUp)();
    void (*withoutRule)();
};

bool InSlotOf(int32_t handle, int32_t scene) {
    int32_t* list = ColonyOccupants(scene);
    for (int32_t k = 0; k < ColonySlotCount(scene); k++)
        if (list[k] == handle) return true;
    return false;
}

TEST_F(ColonyMachinery, EntryRulesRefuseAndOtherwiseTakeASlot) {
    const EntryCase cases[] = {
        {"the hunt in the player's 315", jakeHandle, 315,
         [] {
             currentScene = 315;
             marshallHunt = 1;
         },
         [] { marshallHunt = 0; }},
        {"RIPPER's talk in the player's 314 (negated)", jakeHandle, 314,
         [] {
             currentScene = 314;
             conversation = -ripperConversationId;
         },
         [] { conversation = -jessicaConversationId; }},
        {"jessicaTopicStep 4 into 325", jessicaHandle, 325, [] { jessicaTopicStep = 4; },
         [] { jessicaTopicStep = 3; }},
        {"doctorTopicStep 2 into 325", doctorHandle, 325, [] { doctorTopicStep = 2; },
         [] { doctorTopicStep = 1; }},
        {"ripperWarning into 322", hackerHandle, 322, [] { ripperWarning = 1; },
         [] { ripperWarning = 0; }},
        {"the player in 324, into 325", hackerHandle, 325, [] { currentScene = 324; },
         [] { currentScene = 326; }},
        {"the player in 324, into 324", ritaHandle, 2324, [] { currentScene = 324; },
         [] { currentScene = 325; }},
        {"RITA into 322 past her door", ritaHandle, 322, [] { ritaDoorFrame = 2; },
         [] { ritaDoorFrame = 1; }},
        {"RITA into 322, the player by her door", ritaHandle, 322,
         [] {
             currentScene = 322;
             playerActor.x = 229;
             playerActor.y = 279;
         },
         [] { playerActor.x = 230; }},
        {"RITA into 322, JESSICA in the chambers", ritaHandle, 322, [] { jessicaScene = 328; },
         [] { jessicaScene = 329; }},
        {"RITA into 322, JEFFREY in the chambers", ritaHandle, 322, [] { doctorScene = 324; },
         [] { doctorScene = 323; }},
        {"RITA into 322, the PREACHER in the chambers", ritaHandle, 322,
         [] { preacherScene = 326; }, [] { preacherScene = 322; }},
        {"RITA into 322, WEBBER in 324", ritaHandle, 322, [] { professorScene = 324; },
         [] { professorScene = 325; }},
        {"RITA into 322, HACKER in 324", ritaHandle, 322, [] { hackerScene = 324; },
         [] { hackerScene = 325; }},
        {"another into 324 while RITA is away", rosaHandle, 324, [] { ritaScene = 322; },
         [] { ritaScene = 324; }},
        {"the PREACHER into 311, the player in 312", preacherHandle, 311,
         [] { currentScene = 312; }, [] { currentScene = 313; }},
        {"GAMBLER into 315, the player at the table", gamblerHandle, 315,
         [] { currentScene = 371; }, [] { currentScene = 372; }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.rule);
        SetUp();
        ritaScene = 324;  // at home unless a case says otherwise
        int32_t scene = c.scene % 1000;
        c.setUp();
        EXPECT_EQ(CanCharacterEnterScene(c.handle, c.scene), 0);
        EXPECT_FALSE(InSlotOf(c.handle, scene));
        c.withoutRule();
        EXPECT_EQ(CanCharacterEnterScene(c.handle, c.scene), 1);
        EXPECT_TRUE(InSlotOf(c.handle, scene));
    }
    // MARSHALL himself may come in during his hunt.
    SetUp();
    currentScene = 316;
    marshallHunt = 2;
    EXPECT_EQ(CanCharacterEnterScene(marshallHandle, 316), 1);
    // The homes come first: JAKE into 322 and RITA into 324 even where the rules refuse.
    ripperWarning = 1;
    EXPECT_EQ(CanCharacterEnterScene(jakeHandle, 322), 1);
    currentScene = 324;
    ritaScene = 0;
    EXPECT_EQ(CanCharacterEnterScene(ritaHandle, 324), 1);
    EXPECT_FALSE(InSlotOf(ritaHandle, 324));
}

// ---- The road map.

struct RouteCase {
    int32_t from, to, next, x, y, door;
};

TEST_F(ColonyMachinery, RoadMapRows) {
    const RouteCase cases[] = {
        {316, 325, 315, 7, 334, 0},
        {316, 301, 315, 5, 289, 0},
        {301, 301, 301, 0, 0, 0},
        {350, 356, 350, 260, 478, 0},
        {321, 0, 315, 289, 292, ColonyDoor(321, 315)},
        {315, 323, 323, 238, 300, ColonyDoor(315, 323)},
        {315, 371, 321, 523, 269, ColonyDoor(315, 321)},
        {313, 350, 311, 574, 457, 0},
        {322, 327, 324, 66, 260, ColonyDoor(322, 324)},
    };
    for (const RouteCase& c : cases) {
        ColonyExit exit{9, 9, 9};
        EXPECT_EQ(nextLikScene(c.from, c.to, &exit), c.next) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.x, c.x) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.y, c.y) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.door, c.door) << c.from << " -> " << c.to;
    }
}

TEST_F(ColonyMachinery, EveryRoutedSceneReachesEveryOther) {
    std::vector<int32_t> scenes = {301, 302, 350, 351, 352, 353};
    for (int32_t s = 311; s <= 328; s++) scenes.push_back(s);
    ASSERT_EQ(scenes.size(), 24u);
    std::set<int32_t> doors;
    int32_t longest = 0;
    for (int32_t from : scenes) {
        for (int32_t to : scenes) {
            int32_t at = from, hops = 0;
            while (at != to && hops <= 10) {
                ColonyExit exit;
                int32_t next = nextLikScene(at, to, &exit);
                ASSERT_NE(next, 0) << at << " -> " << to;
                ASSERT_NE(next, at) << at << " -> " << to;
                // Every step has its way back.
                EXPECT_EQ(nextLikScene(next, at), at) << at << " -> " << next;
                if (exit.door) doors.insert(exit.door);
                at = next;
                hops++;
            }
            EXPECT_EQ(at, to) << from << " -> " << to << " within 10 hops";
            if (from == 312 && to == 328) {
                EXPECT_EQ(hops, 10);
            }
            longest = std::max(longest, hops);
        }
    }
    EXPECT_EQ(longest, 10);
    EXPECT_EQ(doors.size(), 19u);
}

TEST_F(ColonyMachinery, BoundDoorsOpen) {
    int32_t motion = 0, other = -1;
    RegisterColonyDoor(ColonyDoor(322, 315), &motion);
    RegisterColonyDoor(ColonyDoor(315, 322), &other);
    OpenColonyDoor(ColonyDoor(322, 315));
    EXPECT_EQ(motion, 1);
    EXPECT_EQ(other, -1);
    OpenColonyDoor(ColonyDoor(321, 315));  // unbound: nothing
    OpenColonyDoor(0);
    EXPECT_EQ(other, -1);
}

// ---- The decks.

struct Favourite {
    int32_t handle;
    std::map<int32_t, int32_t> weights;  // scene -> weight
};

const Favourite favourites[] = {
    {jakeHandle, {{322, 8}, {315, 2}, {316, 3}, {301, 4}, {313, 3}}},
    {ritaHandle, {{324, 12}, {322, 2}, {311, 3}, {313, 3}}},
    {professorHandle, {{322, 7}, {315, 2}, {316, 3}, {323, 4}, {311, 1}, {314, 1}, {324, 2}}},
    {hackerHandle,
     {{322, 6}, {315, 2}, {316, 2}, {301, 2}, {313, 3}, {311, 2}, {324, 1}, {350, 2}}},
    {rosaHandle, {{313, 6}, {314, 2}, {311, 1}, {321, 1}, {322, 5}, {316, 3}, {315, 2}}},
    {doctorHandle,
     {{315, 1},
      {316, 2},
      {301, 2},
      {313, 2},
      {311, 1},
      {322, 5},
      {314, 1},
      {324, 2},
      {327, 2},
      {326, 2}}},
    {sebastianHandle, {{323, 9}, {301, 3}, {316, 2}, {350, 2}, {353, 4}}},
    {preacherHandle, {{313, 5}, {312, 6}, {324, 2}, {322, 3}, {301, 4}}},
    {jessicaHandle,
     {{322, 3},
      {324, 1},
      {315, 1},
      {316, 1},
      {301, 1},
      {313, 3},
      {311, 2},
      {314, 1},
      {326, 2},
      {327, 1},
      {325, 2},
      {323, 1},
      {350, 1}}},
    {marshallHandle, {{315, 1}, {316, 1}, {301, 3}, {320, 2}, {314, 1}, {318, 4}, {319, 8}}},
    {mikeHandle, {{315, 2}, {316, 3}, {319, 3}, {313, 2}, {317, 4}, {321, 1}, {350, 2}, {311, 3}}},
    {slashHandle, {{315, 4}, {316, 6}, {320, 6}, {322, 4}}},
    {gamblerHandle, {{322, 12}, {315, 2}, {316, 2}, {313, 2}, {314, 2}}},
};

TEST_F(ColonyMachinery, DecksDealEachPlaceByItsWeight) {
    EXPECT_EQ(RoamingFavourites(ripperHandle), nullptr);
    int32_t (*const sources[])(uint32_t) = {ForcedDraw, MaximumDraw, nullptr};
    for (const Favourite& f : favourites) {
        for (int s = 0; s < 3; s++) {
            SCOPED_TRACE(std::string(AcquaintanceLevel(f.handle, 1)) + " source " +
                         std::to_string(s));
            forcedDraw = 0;
            if (sources[s]) {
                colonyRandom = sources[s];
            } else {
                ResetColonyRandom();
                randomState = static_cast<uint16_t>(ColonyHandleIndex(f.handle) * 97);
            }
            uint8_t history[roamingPickHistorySize] = {};
            std::map<int32_t, int32_t> dealt;
            for (int k = 0; k < 20; k++)
                dealt[PickWeightedSymbol(RoamingFavourites(f.handle), history) + 300]++;
            EXPECT_EQ(dealt, f.weights);
            for (int k = 0; k < 20; k++) EXPECT_NE(history[k], 0);
            // The 21st pick starts a fresh deck.
            int32_t first = PickWeightedSymbol(RoamingFavourites(f.handle), history);
            EXPECT_EQ(history[0], first);
            for (int k = 1; k < 20; k++) EXPECT_EQ(history[k], 0);
        }
    }
}

}  // namespace
