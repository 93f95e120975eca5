// The colony characters' machinery called directly: labels, slots and placement, the entry
// rules, the road map and the decks of favourite places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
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

// Calls the colony characters' machinery directly, with no scene running: labels by acquaintance
// level, the records tied to each character's globals, per-scene occupant slots with placing,
// removal, spots and poses, the entry rules, the road map from nextLikScene with its doors, and
// the weighted decks of favourite places. The fixture clears story state, pick history, the random
// source and door bindings before and after each test, so every test starts with empty slots.
// Tests that must pin a draw swap colonyRandom for ForcedDraw or MaximumDraw; the others seed
// randomState. Most tests check tables row by row and name the row on failure.
int32_t forcedDraw = 0;
// Ignores the range it is asked for and returns the shared forcedDraw, so a test sets forcedDraw
// first; with 2, placement takes the third free slot.
int32_t ForcedDraw(uint32_t) {
    return forcedDraw;
}
// Returns the top of a 0 to n-1 range, for example 19 for n = 20, so the deck test also runs with
// the opposite extreme to ForcedDraw's zero.
int32_t MaximumDraw(uint32_t n) {
    return static_cast<int32_t>(n) - 1;
}

// Each test starts with no placed characters, no bound doors, a reset random source and the player
// standing outside every scene that the entry rules below test.
class ColonyMachinery : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStoryState();
        std::memset(roamingPickHistory, 0, sizeof roamingPickHistory);
        ResetColonyRandom();
        ClearColonyDoors();
        // 250 is none of the player scenes the entry cases set, so no rule that looks at the
        // player's scene fires until a case picks one.
        currentScene = 250;
        // The RITA door cases move the player to 229, 279; this start is clear of that corner.
        playerActor.x = 320;
        playerActor.y = 400;
    }
    // Undoes any swapped colonyRandom and any door bound to a test's local variable, so nothing
    // points into a finished test's stack.
    void TearDown() override {
        ResetColonyRandom();
        ClearColonyDoors();
        ResetStoryState();
    }
};

// ---- Labels.

TEST_F(ColonyMachinery, LabelsFollowTheAcquaintanceLevel) {
    // One row per check: a handle, an acquaintance level and the label AcquaintanceLevel must
    // return for that pair.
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
    // Levels above 3 are checked as well: SEBASTIAN at 7 shows his level-1 label and the doctor at
    // 5 shows DOCTOR.
    for (const Case& c : cases)
        EXPECT_STREQ(AcquaintanceLevel(c.handle, c.level), c.label)
            << "handle index " << ColonyHandleIndex(c.handle) << " level " << c.level;
}

// The packed ids are compared as words built from three fields shifted by 22 and 16; jessica's
// handle, for example, is 8388608 + 3014656 + 10 = 11403274.
TEST_F(ColonyMachinery, RecordsAreTheCharactersWords) {
    EXPECT_EQ(jessicaCharacter.handle, (2 << 22) | (46 << 16) | 10);
    EXPECT_EQ(jessicaCharacter.conversationId, (2 << 22) | (45 << 16) | 64);
    EXPECT_EQ(ripperCharacter.conversationId, (2 << 22) | (45 << 16) | 16);
    EXPECT_EQ(gamblerCharacter.conversationId, (2 << 22) | (45 << 16) | 224);
    // Equal addresses show that a record's fields share storage with the named globals, so
    // PutCharacterInScene on jessicaCharacter can be checked through jessicaScene, jessicaX and
    // the others.
    EXPECT_EQ(&marshallCharacter.scene, &marshallScene);
    EXPECT_EQ(&marshallCharacter.nextMoveTime, &marshallNextMoveTime);
    EXPECT_EQ(&preacherCharacter.phase, &preacherPhase);
    EXPECT_EQ(&doctorCharacter.acquaintanceLevel, &doctorAcquaintanceLevel);
    EXPECT_EQ(FindColonyCharacter(slashHandle), &slashCharacter);
    // Only handles that belong to a record are found; an index past the table and a zero handle
    // both give null.
    EXPECT_EQ(FindColonyCharacter(ColonyHandle(15)), nullptr);
    EXPECT_EQ(FindColonyCharacter(0), nullptr);
}

// ---- Slots and placement.

TEST_F(ColonyMachinery, ResetEmptiesTheColonyButRipper) {
    // Dirties every kind of state the reset must clear: a slot, the scene, the state, the glide
    // start and two pick-history rows, for three characters.
    PlaceCharacterInScene(jakeHandle, 301);
    jakeScene = 301;
    jakeState = 1;
    jakeGlideStart = 77;
    // 2315 is slot 2 of scene 315: the thousands pick the slot and the rest is the scene.
    PlaceCharacterInScene(gamblerHandle, 2315);
    gamblerScene = 315;
    gamblerState = -1;
    // RIPPER gets a slot too, so the check below can show his slot is emptied while his scene and
    // state are kept.
    PlaceCharacterInScene(ripperHandle, 313);
    ripperScene = 313;
    ripperState = 30101;
    roamingPickHistory[1][0] = 22;
    roamingPickHistory[13][3] = 15;

    ResetColonyCharacters();
    // Every record after entry 0 must be back to scene 0, state 0, glide 0 and an empty pick
    // history.
    for (int32_t i = 1; i < colonyCharacterTotal; i++) {
        const ColonyCharacter& c = colonyCharacters[i];
        EXPECT_EQ(c.scene, 0) << i;
        EXPECT_EQ(c.state, 0) << i;
        EXPECT_EQ(c.glideStart, 0) << i;
        for (int32_t k = 0; k < roamingPickHistorySize; k++) EXPECT_EQ(c.pickHistory[k], 0);
    }
    EXPECT_EQ(ripperScene, 313);
    EXPECT_EQ(ripperState, 30101);
    // The reset leaves slots 6 and 7 of 301 holding 101, so only slots 1 to 5 are free afterwards.
    for (int32_t k = 0; k < 5; k++) EXPECT_EQ(occupants301[k], 0);
    EXPECT_EQ(occupants301[5], 101);
    EXPECT_EQ(occupants301[6], 101);
    EXPECT_EQ(occupants315[1], 0);
    // RIPPER's slot in 313 is cleared even though ripperScene still says 313.
    EXPECT_EQ(occupants313[0] + occupants313[1] + occupants313[2] + occupants313[3], 0);

    // Five slots of 301 stay free: JAKE lands in one of them whatever the draw.
    for (uint16_t seed = 0; seed < 40; seed++) {
        // Forty seeds drive the default source; removing with scene 0 between rounds frees JAKE's
        // slot so each round places him afresh.
        randomState = seed;
        RemoveCharacterFromScene(jakeHandle, 0);
        EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 301), 1);
        int32_t slot = -1;
        for (int32_t k = 0; k < 7; k++)
            if (occupants301[k] == jakeHandle) slot = k + 1;
        EXPECT_GE(slot, 1) << seed;
        EXPECT_LE(slot, 5) << seed;
    }
    // Asking for slot 6 of 301 fails because the reset left it occupied.
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 6301), 0);
}

TEST_F(ColonyMachinery, PlacingTakesFreeSlotsAndKeepsTheFirst) {
    // Slot 2 of 301 is index 1 of occupants301; PlaceCharacterInScene returns 1 on success and 0
    // on refusal.
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 2301), 1);
    EXPECT_EQ(occupants301[1], jakeHandle);
    EXPECT_EQ(PlaceCharacterInScene(ritaHandle, 2301), 0);  // taken
    // A character already in a scene keeps its first slot and the call still returns 1, even when
    // a different slot is named; occupants301[3] stays empty.
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 301), 1);   // already there: kept
    EXPECT_EQ(PlaceCharacterInScene(jakeHandle, 4301), 1);
    EXPECT_EQ(occupants301[1], jakeHandle);
    EXPECT_EQ(occupants301[3], 0);
    // 301 has seven slots; 302 and 360 have none, so every request there fails.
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

// A place expectation: whether GetCharacterSpot and GetCharacterTalkSpot report a place, the
// points they write and the pose code for the scene.
struct PlaceCase {
    const char* what;
    int32_t handle, scene;
    int32_t spotFound, x, y;
    int32_t talkFound, talkX, talkY;
    int32_t pose;
};

// The outputs start at -5 so a point left unwritten would show; rows with found 0 still expect the
// default point 320, 400 and a talk spot of 0, 0.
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
    // JAKE's own spot in 322 is found with no slot placed; these numbers differ from slot 3 of 322
    // (285, 265), which is what the next lines rely on.
    const PlaceCase jakeInTheBookRoom = {"JAKE in 322", jakeHandle, 322, 1,   513,
                                         337,           1,          483, 357, 0x341};
    ExpectPlace(jakeInTheBookRoom);
    ASSERT_EQ(PlaceCharacterInScene(jakeHandle, 3322), 1);
    // Putting JAKE in slot 3 of 322 changes nothing: his own place comes before the slot's spot.
    ExpectPlace(jakeInTheBookRoom);  // his own place wins over a slot there
    // Slot 3 of 301 gives 264, 333, talk spot 268, 329 and pose 0x238, as in the full slot table
    // below.
    ASSERT_EQ(PlaceCharacterInScene(doctorHandle, 3301), 1);
    const PlaceCase cases[] = {
        {"GAMBLER at home", gamblerHandle, 322, 1, 320, 400, 1, 0, 0, 0},
        {"RITA at home", ritaHandle, 324, 1, 320, 400, 1, 0, 0, 0},
        {"JEFFREY in slot 3 of 301", doctorHandle, 301, 1, 264, 333, 1, 268, 329, 0x238},
        {"JEFFREY in no slot of 315", doctorHandle, 315, 0, 320, 400, 0, 0, 0, 0},
        {"JEFFREY in 302, which has no slots", doctorHandle, 302, 0, 320, 400, 0, 0, 0, 0},
    };
    for (const PlaceCase& c : cases) ExpectPlace(c);

    // PoseDirectionToFacing maps directions 0 to 4 and -1; 0, 4 and -1 all give facing 9.
    const int32_t facings[][2] = {{0, 9}, {1, 10}, {2, 3}, {3, 7}, {4, 9}, {-1, 9}};
    for (const auto& f : facings) EXPECT_EQ(PoseDirectionToFacing(f[0]), f[1]) << f[0];
}

// Removing from a named scene clears only the first slot of that scene holding the handle; scene 0
// clears every slot in every scene, and returns 0 once there is nothing left.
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
    // Other characters' slots are untouched by a scene-0 removal.
    EXPECT_EQ(occupants322[4], ritaHandle);
    EXPECT_EQ(RemoveCharacterFromScene(jakeHandle, 0), 0);
}

// ---- Story placement.

TEST_F(ColonyMachinery, PutCharacterInSceneStandsItWithFreshTimers) {
    // The dirty values show what placement resets (idle step, destination, pick history, timers)
    // and what it leaves (idle frame, pose direction, anim timer).
    gameSeconds = 500;
    jessicaIdleFrame = 7;
    jessicaPoseDirection = 2;
    jessicaAnimTimer = 1234;
    jessicaDestination = 322;
    jessicaIdleStep = -1;
    roamingPickHistory[9][0] = 22;
    // With 0 as the last argument the character stands in state 1; here slot 2 of 301 gives
    // jessicaX, jessicaY = 275, 330, that slot's spot.
    PutCharacterInScene(jessicaCharacter, 2301, 0);
    EXPECT_EQ(occupants301[1], jessicaHandle);
    EXPECT_EQ(jessicaScene, 301);
    EXPECT_EQ(jessicaState, 1);
    EXPECT_EQ(jessicaIdleStep, 1);
    EXPECT_EQ(jessicaDestination, 0);
    EXPECT_EQ(jessicaX, 275);
    EXPECT_EQ(jessicaY, 330);
    // The move timer falls in 593 to 623 and the look timer in 530 to 560 for gameSeconds 500.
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
    // Position is not reset: jessicaX keeps 275.
    EXPECT_EQ(jessicaX, 275);
}

// ---- The entry rules: each refuses; the same set-up without it lets the character in.

struct EntryCase {
    const char* rule;
    int32_t handle, scene;
    void (*setUp)();
    void (*withoutRule)();
};

// Scans the scene's slots for the handle; the scene must be given without slot thousands, as the
// loop below does with % 1000.
bool InSlotOf(int32_t handle, int32_t scene) {
    int32_t* list = ColonyOccupants(scene);
    for (int32_t k = 0; k < ColonySlotCount(scene); k++)
        if (list[k] == handle) return true;
    return false;
}

// A successful CanCharacterEnterScene also places the character, so each case checks both the
// answer and the slot.
TEST_F(ColonyMachinery, EntryRulesRefuseAndOtherwiseTakeASlot) {
    const EntryCase cases[] = {
        {"the hunt in the player's 315", jakeHandle, 315,
         [] {
             currentScene = 315;
             marshallHunt = 1;
         },
         [] { marshallHunt = 0; }},
        {"the hunt in the player's 316", jakeHandle, 316,
         [] {
             currentScene = 316;
             marshallHunt = 2;
         },
         [] { marshallHunt = 0; }},
        {"the hunt in the player's 321", jakeHandle, 321,
         [] {
             currentScene = 321;
             marshallHunt = 1;
         },
         [] { currentScene = 301; }},
        {"RIPPER's talk in the player's 314 (negated)", jakeHandle, 314,
         [] {
             currentScene = 314;
             // The conversation is stored negated here; the case shows the rule matches RIPPER's
             // id in that form.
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
             // With the player at 229, 279 RITA is refused; moving to x 230 or to y 280 is enough
             // to let her in.
             currentScene = 322;
             playerActor.x = 229;
             playerActor.y = 279;
         },
         [] { playerActor.x = 230; }},
        {"RITA into 322, the player by her door, not so far down", ritaHandle, 322,
         [] {
             currentScene = 322;
             playerActor.x = 229;
             playerActor.y = 279;
         },
         [] { playerActor.y = 280; }},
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
    // All cases share one test, so SetUp is called by hand to clear the previous case's slots and
    // flags.
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.rule);
        SetUp();
        ritaScene = 324;  // at home unless a case says otherwise
        // 2324 becomes 324: the slot part is stripped before looking up the slots.
        int32_t scene = c.scene % 1000;
        c.setUp();
        EXPECT_EQ(CanCharacterEnterScene(c.handle, c.scene), 0);
        EXPECT_FALSE(InSlotOf(c.handle, scene));
        // Only the one variable changes between the two checks, so the rest of the set-up is shown
        // not to refuse by itself.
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
    // RITA gets into her home 324 while the player is there, and home entry takes no slot.
    EXPECT_FALSE(InSlotOf(ritaHandle, 324));
}

// ---- The road map.

struct RouteCase {
    // One route: from, to, the next scene and the exit point and door nextLikScene writes.
    int32_t from, to, next, x, y, door;
};

// nextLikScene returns the next scene on the way and fills the exit; 301 to 301 returns 301 with
// zeros, 350 to 356 stays in 350, and 321 to 0 still heads for 315.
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
        // The exit starts at 9, 9, 9 so every field must be written, including a zero door.
        ColonyExit exit{9, 9, 9};
        EXPECT_EQ(nextLikScene(c.from, c.to, &exit), c.next) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.x, c.x) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.y, c.y) << c.from << " -> " << c.to;
        EXPECT_EQ(exit.door, c.door) << c.from << " -> " << c.to;
    }
}

// Walks each of the 24 routed scenes to every other one hop at a time; each hop must move and the
// reverse hop must lead straight back.
TEST_F(ColonyMachinery, EveryRoutedSceneReachesEveryOther) {
    std::vector<int32_t> scenes = {301, 302, 350, 351, 352, 353};
    for (int32_t s = 311; s <= 328; s++) scenes.push_back(s);
    ASSERT_EQ(scenes.size(), 24u);
    std::set<int32_t> doors;
    int32_t longest = 0;
    for (int32_t from : scenes) {
        for (int32_t to : scenes) {
            int32_t at = from, hops = 0;
            // The guard allows an eleventh hop, so a route that needs more than 10 fails the check
            // after the loop.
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
            // 312 to 328 is exactly 10 hops and no route is longer; 19 distinct doors are crossed
            // across all walks.
            if (from == 312 && to == 328) {
                EXPECT_EQ(hops, 10);
            }
            longest = std::max(longest, hops);
        }
    }
    EXPECT_EQ(longest, 10);
    EXPECT_EQ(doors.size(), 19u);
}

// Binding a door to an int lets OpenColonyDoor set it to 1; the door from 322 to 315 and the one
// from 315 to 322 are distinct ids.
TEST_F(ColonyMachinery, BoundDoorsOpen) {
    int32_t motion = 0, other = -1;
    RegisterColonyDoor(ColonyDoor(322, 315), &motion);
    RegisterColonyDoor(ColonyDoor(315, 322), &other);
    OpenColonyDoor(ColonyDoor(322, 315));
    EXPECT_EQ(motion, 1);
    EXPECT_EQ(other, -1);
    // An unbound door and door 0 change nothing.
    OpenColonyDoor(ColonyDoor(321, 315));  // unbound: nothing
    OpenColonyDoor(0);
    EXPECT_EQ(other, -1);
}

// ---- The decks.

struct Favourite {
    // A character's deck: scene to card count; each deck's counts add up to 20, for example JAKE's
    // 8 + 2 + 3 + 4 + 3.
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

// Dealing 20 picks with each source must give exactly these counts, so draws only change the
// order; RIPPER has no deck.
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
                // Seeding from the handle index times 97 gives each character a different default
                // sequence.
                randomState = static_cast<uint16_t>(ColonyHandleIndex(f.handle) * 97);
            }
            // The history starts empty and records one nonzero entry per card dealt.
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

// ---- Every slot and every road.

struct SlotRow {
    // A scene and its slots in order; slot k of the list is slot k + 1 of the scene.
    int32_t scene;
    std::vector<std::array<int32_t, 5>> slots;  // stand x, y, talk x, y, pose code
};

// Each slot is placed by 1000 * k + scene, checked, then removed so the next slot can be tested;
// for example 0x44b is standing direction 4, talk direction 4 and facing 11.
TEST_F(ColonyMachinery, EverySlotStandsTalksAndPosesWhereItShould) {
    // Pose codes: 0x100 * standing direction + 0x10 * talk direction + the player's facing.
    const SlotRow rows[] = {
        {301,
         {{265, 327, 268, 329, 0x123},
          {275, 330, 268, 329, 0x44b},
          {264, 333, 268, 329, 0x238},
          {426, 301, 422, 303, 0x442},
          {427, 307, 422, 303, 0x33a},
          {110, 340, 117, 338, 0x228},
          {123, 341, 117, 338, 0x13a}}},
        {311,
         {{277, 371, 296, 396, 0x113},
          {309, 370, 296, 396, 0x442},
          {232, 424, 270, 431, 0x225},
          {298, 422, 332, 428, 0x225}}},
        {312,
         {{269, 338, 306, 339, 0x126}, {291, 361, 245, 361, 0x44a}, {361, 387, 314, 387, 0x14a}}},
        {313,
         {{184, 366, 222, 376, 0x313},
          {243, 357, 222, 376, 0x342},
          {201, 425, 194, 407, 0x339},
          {271, 413, 262, 397, 0x339}}},
        {314,
         {{136, 296, 175, 312, 0x224},
          {246, 304, 239, 318, 0x242},
          {391, 318, 344, 329, 0x240},
          {166, 328, 225, 323, 0x327}}},
        {315,
         {{398, 295, 365, 301, 0x24b},
          {446, 295, 483, 297, 0x326},
          {310, 347, 261, 352, 0x241},
          {372, 349, 389, 366, 0x414},
          {501, 401, 424, 390, 0x34a}}},
        {316,
         {{100, 283, 112, 292, 0x413},
          {176, 283, 152, 290, 0x141},
          {208, 282, 222, 292, 0x315},
          {139, 342, 187, 338, 0x226},
          {260, 334, 212, 333, 0x34a}}},
        {317,
         {{256, 324, 303, 344, 0x124}, {348, 324, 303, 344, 0x141}, {321, 378, 303, 344, 0x439}}},
        {318, {{199, 435, 199, 435, 0x000}, {422, 344, 422, 344, 0x000}}},
        {319,
         {{104, 360, 104, 360, 0x000},
          {147, 354, 147, 354, 0x000},
          {286, 390, 286, 390, 0x000},
          {364, 388, 364, 388, 0x000}}},
        {320,
         {{217, 372, 217, 372, 0x000}, {404, 346, 404, 346, 0x000}, {485, 385, 485, 385, 0x000}}},
        {321,
         {{331, 320, 295, 328, 0x141},
          {254, 350, 243, 371, 0x114},
          {305, 358, 243, 371, 0x341},
          {402, 384, 356, 393, 0x141}}},
        {322,
         {{183, 265, 201, 267, 0x213},
          {239, 265, 254, 267, 0x113},
          {285, 265, 298, 267, 0x313},
          {187, 373, 139, 371, 0x24a},
          {253, 374, 279, 371, 0x427},
          {448, 330, 405, 345, 0x341}}},
        {323,
         {{186, 327, 143, 343, 0x341},
          {279, 327, 238, 343, 0x341},
          {373, 327, 334, 343, 0x341},
          {477, 327, 432, 343, 0x341},
          {333, 367, 259, 365, 0x14b}}},
        {324,
         {{249, 345, 288, 356, 0x225}, {335, 345, 353, 362, 0x213}, {399, 344, 353, 362, 0x341}}},
        {325,
         {{203, 347, 241, 353, 0x125}, {260, 398, 308, 376, 0x229}, {353, 398, 308, 376, 0x448}}},
        {326,
         {{352, 321, 387, 337, 0x114},
          {255, 399, 336, 382, 0x227},
          {404, 400, 336, 382, 0x44a},
          {480, 399, 456, 373, 0x339}}},
        {327, {{201, 331, 253, 409, 0x000}, {253, 406, 201, 331, 0x000}}},
        {328, {{337, 318, 376, 329, 0x326}, {392, 317, 366, 335, 0x342}}},
        {350,
         {{91, 456, 126, 466, 0x225}, {193, 457, 217, 474, 0x114}, {468, 462, 429, 473, 0x441}}},
        {351, {{320, 400, 320, 400, 0x000}}},
        {352, {{320, 400, 320, 400, 0x000}}},
        {353, {{320, 400, 320, 400, 0x441}}},
    };
    // Scenes 318 to 320, 351 and 352 give pose 0 and a talk spot equal to the stand spot.
    for (const SlotRow& row : rows) {
        const int32_t count = static_cast<int32_t>(row.slots.size());
        for (int32_t k = 1; k <= count; k++) {
            SCOPED_TRACE("slot " + std::to_string(k) + " of " + std::to_string(row.scene));
            const auto& s = row.slots[static_cast<size_t>(k - 1)];
            ASSERT_EQ(PlaceCharacterInScene(hackerHandle, 1000 * k + row.scene), 1);
            int32_t x = -5, y = -5;
            EXPECT_EQ(GetCharacterSpot(hackerHandle, row.scene, &x, &y), 1);
            EXPECT_EQ(x, s[0]);
            EXPECT_EQ(y, s[1]);
            EXPECT_EQ(GetCharacterTalkSpot(hackerHandle, row.scene, &x, &y), 1);
            EXPECT_EQ(x, s[2]);
            EXPECT_EQ(y, s[3]);
            EXPECT_EQ(GetCharacterPose(hackerHandle, row.scene), s[4]);
            ASSERT_EQ(RemoveCharacterFromScene(hackerHandle, row.scene), 1);
        }
        // No slot past the last one.
        EXPECT_EQ(PlaceCharacterInScene(hackerHandle, 1000 * (count + 1) + row.scene), 0)
            << row.scene;
    }
}

// A road row: destination ranges, inclusive, that leave a scene by one exit; an empty list means
// every destination no earlier row of that scene took.
struct RouteRow {
    int32_t from;
    std::vector<std::pair<int32_t, int32_t>> to;  // destination sets; none: every other
    int32_t next, x, y, door;
};

// Rows of a scene are ordered: ranges first, then the catch-all, which only checks what is left.
TEST_F(ColonyMachinery, EveryRoadRowServesItsDestinations) {
    const RouteRow rows[] = {
        {301, {{302, 302}}, 302, 587, 299, 0},
        {301, {{311, 314}}, 311, 21, 330, 0},
        {301, {{350, 353}}, 350, 126, 324, 0},
        {301, {}, 321, 196, 311, 0},
        {302, {}, 301, 562, 359, ColonyDoor(302, 301)},
        {311, {{312, 312}}, 312, 384, 354, ColonyDoor(311, 312)},
        {311, {{301, 301}, {302, 302}, {321, 321}, {350, 353}}, 301, 115, 387, 0},
        {311, {}, 313, 591, 387, 0},
        {312, {}, 311, 311, 320, ColonyDoor(312, 311)},
        {313, {{301, 301}, {302, 302}, {311, 311}, {312, 312}, {350, 353}}, 311, 574, 457, 0},
        {313, {}, 314, 457, 311, 0},
        {314, {{301, 301}, {302, 302}, {311, 313}, {350, 353}}, 313, 607, 355, 0},
        {314, {}, 316, 18, 298, 0},
        {315, {{323, 323}}, 323, 238, 300, ColonyDoor(315, 323)},
        {315, {{322, 322}, {324, 328}}, 322, 59, 378, ColonyDoor(315, 322)},
        {315, {{311, 314}, {316, 320}}, 316, 622, 390, 0},
        {315, {}, 321, 523, 269, ColonyDoor(315, 321)},
        {316, {{317, 317}, {318, 318}}, 317, 232, 287, 0},
        {316, {{319, 319}, {320, 320}}, 319, 339, 327, ColonyDoor(316, 319)},
        {316, {{311, 314}}, 314, 605, 383, 0},
        {316, {{322, 328}}, 315, 7, 334, 0},
        {316, {}, 315, 5, 289, 0},
        {317, {{318, 318}}, 318, 474, 329, ColonyDoor(317, 318)},
        {317, {}, 316, 121, 329, 0},
        {318, {}, 317, 131, 359, ColonyDoor(318, 317)},
        {319, {{320, 320}}, 320, 383, 335, 0},
        {319, {}, 316, 1, 395, 0},
        {320, {}, 319, 2, 428, 0},
        {321, {{301, 301}, {302, 302}, {311, 311}, {312, 312}, {350, 353}}, 301, 337, 423, 0},
        {321, {}, 315, 289, 292, ColonyDoor(321, 315)},
        {322, {{324, 328}}, 324, 66, 260, ColonyDoor(322, 324)},
        {322, {}, 315, 634, 268, ColonyDoor(322, 315)},
        {323, {}, 315, 634, 343, ColonyDoor(323, 315)},
        {324, {{325, 328}}, 325, 312, 323, 0},
        {324, {}, 322, 57, 373, ColonyDoor(324, 322)},
        {325, {{326, 326}}, 326, 294, 327, 0},
        {325, {{327, 327}, {328, 328}}, 327, 587, 341, ColonyDoor(325, 327)},
        {325, {}, 324, 33, 351, 0},
        {326, {}, 325, 588, 327, 0},
        {327, {{328, 328}}, 328, 331, 328, 0},
        {327, {}, 325, 621, 390, ColonyDoor(327, 325)},
        {328, {}, 327, 617, 341, 0},
        {350, {{351, 351}}, 351, 152, 439, ColonyDoor(350, 351)},
        {350, {{352, 352}}, 352, 327, 444, ColonyDoor(350, 352)},
        {350, {{353, 353}}, 353, 506, 446, ColonyDoor(350, 353)},
        {350, {{354, 359}}, 350, 260, 478, 0},
        {350, {}, 301, 23, 466, 0},
        {351, {}, 350, 260, 478, 0},
        {352, {}, 350, 260, 478, 0},
        {353, {}, 350, 260, 478, 0},
    };
    // The destinations cover 0, 371, 400 and 300 to 360, so catch-all rows are checked on scenes
    // outside the routed set too.
    std::vector<int32_t> destinations = {0, 371, 400};
    for (int32_t s = 300; s <= 360; s++) destinations.push_back(s);
    std::map<int32_t, std::set<int32_t>> served;  // by earlier rows of the same scene
    for (const RouteRow& row : rows) {
        std::vector<int32_t> tos;
        if (row.to.empty()) {
            for (int32_t to : destinations)
                if (!served[row.from].count(to)) tos.push_back(to);
        } else {
            for (const auto& set : row.to)
                for (int32_t to = set.first; to <= set.second; to++) tos.push_back(to);
        }
        for (int32_t to : tos) {
            // A scene's own number counts as served but is not checked, since routing a scene to
            // itself is covered above.
            served[row.from].insert(to);
            if (to == row.from) continue;
            ColonyExit exit{9, 9, 9};
            EXPECT_EQ(nextLikScene(row.from, to, &exit), row.next) << row.from << " -> " << to;
            EXPECT_EQ(exit.x, row.x) << row.from << " -> " << to;
            EXPECT_EQ(exit.y, row.y) << row.from << " -> " << to;
            EXPECT_EQ(exit.door, row.door) << row.from << " -> " << to;
        }
    }
}

// Every character's label at levels 0 to 3; where the table gives one label for every level
// above 0, levels 1 to 3 show it.
TEST_F(ColonyMachinery, EveryCharacterHasItsLabels) {
    // Labels for levels 0 to 3 in order.
    struct Case {
        int32_t handle;
        const char* labels[4];
    };
    const Case cases[] = {
        {jakeHandle, {"MAN", "JAKE PALMINSKY", "JAKE PALMINSKY", "JAKE PALMINSKY"}},
        {ritaHandle, {"WOMAN", "RITA MAYDEN", "RITA MAYDEN", "RITA MAYDEN"}},
        {professorHandle, {"MAN", "PROFESSOR WEBBER", "PROFESSOR WEBBER", "PROFESSOR WEBBER"}},
        {hackerHandle, {"MAN", "HACKER", "HACKER", "HACKER"}},
        {rosaHandle, {"WOMAN", "ROSA MARTINEZ", "ROSA MARTINEZ", "ROSA MARTINEZ"}},
        {doctorHandle, {"MAN", "DOCTOR", "JEFFREY MORGAN", "DOCTOR"}},
        {sebastianHandle, {"MAN", "BRAZILIAN", "SEBASTIAN", "SEBASTIAN MEZENGA"}},
        {preacherHandle, {"MAN", "PREACHER", "JOHN HOLLBROOK", "PREACHER"}},
        {jessicaHandle, {"WOMAN", "JESSICA BLAZE", "JESSICA BLAZE", "JESSICA BLAZE"}},
        {marshallHandle, {"MAN", "MARSHALL", "MARSHALL", "MARSHALL"}},
        {mikeHandle, {"MAN", "MIKE SHIFFER", "MIKE SHIFFER", "MIKE SHIFFER"}},
        {slashHandle, {"SLASH", "SLASH", "SLASH", "SLASH"}},
        {gamblerHandle, {"MAN", "GAMBLER", "GAMBLER", "GAMBLER"}},
        {ripperHandle, {"RIPPER", "RIPPER", "RIPPER", "RIPPER"}},
    };
    // The doctor and the PREACHER show their names only at level 2 and their titles at 1 and 3.
    for (const Case& c : cases)
        for (int32_t level = 0; level < 4; level++)
            EXPECT_STREQ(AcquaintanceLevel(c.handle, level), c.labels[level])
                << c.handle << " level " << level;
}

}  // namespace
