// The crystal network (821-826) and the epilogue (830): the colour tables, the grade, the
// network's graph, the choice of a crystal, the teleport and its faults, and the route that
// marks every crystal, played by clicks.
#include <array>
#include <deque>
#include <map>
#include <set>

#include "engine/cutscene.h"
#include "engine/main_loop.h"
#include "frontend/cutscene_screen_words.h"
#include "platform/window.h"
#include "runtime/colour_tables.h"
#include "runtime/disc.h"
#include "runtime/positional_sound.h"
#include "runtime/sentence_line.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/crystal_network_words.h"
#include "state/story_state.h"
#include "tests/scenes/city_env.h"
#include "tests/support/sprite_fixture.h"
#include "tools/greybox/greybox.h"

#include "items/inventory_panel_words.h"
#include "runtime/scene_runner_words.h"

namespace {

// A harness that loads the six network nodes and the epilogue. `Calls` counts how many recorded
// sounds match one resource, so the teleport sound can be counted per click.
class CrystalGame : public FirstChapterGame {
public:
    CrystalGame() : FirstChapterGame(true, {821, 822, 823, 824, 825, 826, 830}) {}
    size_t Calls(int32_t sound) const {
        size_t n = 0;
        // Each comparison adds 1 when the sound matches and 0 otherwise.
        for (const RecordedSound& s : sounds) n += static_cast<int32_t>(s.sound) == sound;
        return n;
    }
};

// Forms a sprite resource number with 7 in the high 16 bits and the index in the low 16. Tests use
// it to pick out the glow (30802), the effect (30803) and the teleport sprites in draw records.
constexpr int32_t Sprite(int32_t index) {
    return static_cast<int32_t>((7 << 16) | index);
}

// The network as it stands: node, hotspot (slot), colour, leads to.
struct Edge {
    // Fields: the scene the crystal sits in, its slot (1 to 4, indexing slotX and slotY), its
    // colour, and the scene its teleport leads to.
    int32_t node, slot, colour, target;
};
// Entry i is crystal i + 1, the same index used by CrystalStateWord and networkCrystals. Nodes 821
// and 824 hold three crystals each, and the other four nodes hold two.
constexpr Edge network[14] = {
    {821, 1, 2, 822}, {821, 3, 4, 823}, {821, 4, 1, 824}, {822, 2, 5, 824}, {822, 3, 1, 825},
    {823, 1, 2, 825}, {823, 3, 6, 826}, {824, 1, 3, 823}, {824, 2, 4, 825}, {824, 4, 5, 826},
    {825, 1, 2, 821}, {825, 2, 6, 824}, {826, 3, 3, 821}, {826, 4, 1, 825},
};
// The state words of a new game, with no 0x10 mark set on any crystal.
constexpr int32_t newGameStates[14] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 2, 4};
const char* const labels[14] = {
    "CYAN CRYSTAL", "RED CRYSTAL",    "BLUE CRYSTAL",  "VIOLET CRYSTAL", "BLUE CRYSTAL",
    "CYAN CRYSTAL", "YELLOW CRYSTAL", "GREEN CRYSTAL", "RED CRYSTAL",    "VIOLET CRYSTAL",
    "CYAN CRYSTAL", "YELLOW CRYSTAL", "GREEN CRYSTAL", "BLUE CRYSTAL",
};

// A point inside each slot, and the centre (TELEPORT).
constexpr int32_t slotX[5] = {90, 550, 90, 550, 320};
// Slots 1 to 4 are the screen's four corners. The fifth point, (320, 240), is the centre hotspot
// used for TELEPORT.
constexpr int32_t slotY[5] = {90, 90, 390, 390, 240};

// Writes each crystal's new-game state back, dropping every mark. The state words are global, so
// tests call this before and after they mark crystals.
void ClearMarks() {
    for (int32_t i = 1; i <= 14; i++) *CrystalStateWord(i) = newGameStates[i - 1];
}

TEST(CrystalNetwork, TheCrystalsAndTheirNewGameStatesAreThoseOfTheNetwork) {
    ResetStoryState();
    for (int32_t i = 0; i < 14; i++) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(*CrystalStateWord(i + 1), newGameStates[i]);
        EXPECT_EQ(networkCrystals[i].node, network[i].node);
        EXPECT_EQ(networkCrystals[i].slot, network[i].slot);
        EXPECT_EQ(networkCrystals[i].colour, network[i].colour);
        EXPECT_EQ(networkCrystals[i].target, network[i].target);
        EXPECT_STREQ(networkCrystals[i].label, labels[i]);
    }
    // Crystal numbers run from 1 to 14; 0 and 15 yield a null pointer.
    EXPECT_EQ(CrystalStateWord(0), nullptr);
    EXPECT_EQ(CrystalStateWord(15), nullptr);
}

TEST(CrystalNetwork, TheGradeFollowsTheMarks) {
    const struct {
        int32_t marks, grade;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {11, 1}, {12, 2}, {14, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks);
        ClearMarks();
        // The mark is ORed in so each crystal's low state bits stay as they were.
        for (int32_t i = 1; i <= c.marks; i++) *CrystalStateWord(i) |= 0x10;
        EXPECT_EQ(CountMarkedCrystals(), c.marks);
        EXPECT_EQ(GetCrystalGrade(), c.grade);
    }
    ClearMarks();
}

// A breadth-first search over (node, marks): the shortest way from 821 with no marks to
// all fourteen marked is 18 journeys, and every such way ends in 822.
TEST(CrystalNetwork, TheShortestRouteMarkingEveryCrystalIsEighteenJourneysEndingIn822) {
    // Maps each reached state (node, 14-bit mask with bit i for crystal i + 1) to the journeys
    // taken to reach it. 0x3FFF is all fourteen bits set.
    std::map<std::pair<int32_t, int32_t>, int32_t> seen;
    std::deque<std::pair<int32_t, int32_t>> queue{{821, 0}};
    seen[{821, 0}] = 0;
    int32_t shortest = -1;
    std::set<int32_t> ends;
    while (!queue.empty()) {
        const auto [node, marks] = queue.front();
        queue.pop_front();
        const int32_t d = seen[{node, marks}];
        // Search stops only once it passes the first full-mark distance, so every ending at that
        // distance is collected into `ends`.
        if (shortest >= 0 && d > shortest) break;
        if (marks == 0x3FFF) {
            shortest = d;
            ends.insert(node);
            continue;
        }
        for (int32_t i = 0; i < 14; i++) {
            if (network[i].node != node) continue;
            // XOR because passing a crystal toggles its mark: going through it twice leaves it
            // unmarked.
            const std::pair<int32_t, int32_t> next{network[i].target, marks ^ (1 << i)};
            // Only a state's first visit is queued, which in breadth-first order carries its least
            // distance.
            if (seen.emplace(next, d + 1).second) queue.push_back(next);
        }
    }
    EXPECT_EQ(shortest, 18);
    EXPECT_EQ(ends, std::set<int32_t>{822});
}

TEST(CrystalColours, TheTintTablesHoldTheirAnchors) {
    ResetCrystalColourTables();
    // Tables are indexed by colour minus 1, so index 3 is colour 4. In 565 form, 0xF800 is the
    // full red field, which this table reaches at entry 30.
    const auto& red = crystalTintTables[3];
    EXPECT_EQ(red[28], 0xE000);
    EXPECT_EQ(red[29], 0xF000);
    EXPECT_EQ(red[30], 0xF800);
    EXPECT_EQ(red[31], 0xF800);
    // Index 2 rises to the full green field 0x07E0 at entry 31.
    EXPECT_EQ(crystalTintTables[2][16], 0x0440);
    EXPECT_EQ(crystalTintTables[2][31], 0x07E0);
    const struct {
        int32_t colour;
        uint16_t half;
    } halves[] = {{4, 0x8000}, {3, 0x0400}, {1, 0x0010}, {2, 0x0410}, {5, 0x8010}};
    // Past entry 31, five tables stay at one fixed value each; the sixth (index 5) holds 0xFFE0
    // from entry 31 on.
    for (const auto& h : halves)
        for (int32_t i = 32; i < 256; i++) {
            SCOPED_TRACE(testing::Message() << h.colour << " " << i);
            ASSERT_EQ(crystalTintTables[h.colour - 1][i], h.half);
        }
    for (int32_t i = 31; i < 256; i++) ASSERT_EQ(crystalTintTables[5][i], 0xFFE0) << i;
    for (const auto& t : crystalTintTables) EXPECT_EQ(t[0], 0x0000);
}

TEST(CrystalColours, TheGlowTablesRunFromBlackToWhiteAndStayBlackPastSixtyFour) {
    ResetCrystalColourTables();
    // Every glow table runs over 64 entries from black 0x0000 to white 0xFFFF at 63, and reads 0
    // from 64 to 255.
    EXPECT_EQ(crystalGlowTables[0][1], 0x6334);
    EXPECT_EQ(crystalGlowTables[0][3], 0xB59A);
    EXPECT_EQ(crystalGlowTables[0][5], 0x8C77);
    for (const auto& t : crystalGlowTables) {
        EXPECT_EQ(t[0], 0x0000);
        EXPECT_EQ(t[63], 0xFFFF);
        for (int32_t i = 64; i < 256; i++) ASSERT_EQ(t[i], 0) << i;
    }
}

TEST(CrystalColours, OnFiveFiveFiveTheGlowTablesAreConvertedOnce) {
    ResetColourTables();
    RegisterCrystalColours();
    ConvertColourTablesTo555();
    // The 565 to 555 conversion keeps red and blue and drops green's low bit. For 0x6334 (red 12,
    // green 25, blue 20): (12 << 10) + ((25 >> 1) << 5) + 20 = 0x3000 + 0x180 + 0x14 = 0x3194.
    EXPECT_EQ(crystalGlowTables[0][1], 0x3194);
    EXPECT_EQ(crystalGlowTables[0][0], 1);
    EXPECT_EQ(crystalGlowTables[2][64], 0);  // past the table: untouched
    // A second conversion leaves the tables as they are, so the registered tables are converted
    // only once.
    ConvertColourTablesTo555();
    EXPECT_EQ(crystalGlowTables[0][1], 0x3194);
    EXPECT_EQ(crystalGlowTables[0][0], 1);
    // Both resets put back the 565 tables for the tests that follow.
    ResetColourTables();
    ResetCrystalColourTables();
}

// ---- The nodes on the harness.

TEST(CrystalNodes, ChoosingACrystalPlaysItsSoundRunsTheEffectAndOffersTeleport) {
    CrystalGame game;
    game.EnterScene(821, {}, 825);
    EXPECT_EQ(backgroundIndex, 0);
    // Before a crystal is chosen, hovering the centre finds no TELEPORT hotspot (5).
    game.Hover(320, 240);
    game.RunFrames(2);
    EXPECT_NE(cursorHotspot, 5);
    game.ClearRecords();
    // Slot 1 of 821 is crystal 1, colour 2.
    game.ClickAt(slotX[0], slotY[0]);
    const auto calls = game.sounds;
    ASSERT_FALSE(calls.empty());
    // The choice plays scene 821's sound 2, the same number as the colour. It is panned from the
    // slot's screen x, with a pan target of 0.
    EXPECT_EQ(static_cast<int32_t>(calls.back().sound), CityGame::Sound(821, 2));
    EXPECT_EQ(calls.back().pan, PanFromScreenX(slotX[0]));
    EXPECT_EQ(calls.back().panTarget, 0);
    EXPECT_EQ(chosenCrystal, 2);
    // The effect counts down 10 -> -1, a step every 3276 units.
    EXPECT_EQ(effectX, 192);
    EXPECT_EQ(effectY, 115);
    // A frame is recorded only when it changes, so the list shows the countdown's sequence rather
    // than its timing.
    std::vector<int32_t> frames{effectFrame};
    game.RunUntil(
        [&] {
            if (effectFrame != frames.back()) frames.push_back(effectFrame);
            if (effectCommand != 0) {
                const auto fx = game.Sprites(static_cast<ResourceNumber>(Sprite(30803)));
                EXPECT_EQ(fx.size(), 1u);
                if (!fx.empty()) {
                    // While the effect runs, exactly one effect sprite is drawn at depth 23.
                    EXPECT_EQ(fx[0].Z, 23);
                }
            }
            return effectFrame < 0;
        },
        200, "the effect to run down");
    // The click's frame chose it; the tick starts the count in the next.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}));
    const auto glow = game.Sprites(static_cast<ResourceNumber>(Sprite(30802)));
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].Z, 22);
    // The glow is drawn at depth 22 with the colour's glow table (colour 2, index 1) and sprite
    // 30809 as its alpha.
    EXPECT_EQ(glow[0].extra, crystalGlowTables[1]);
    EXPECT_EQ(glow[0].alphaNo, static_cast<ResourceNumber>(Sprite(30809)));
    game.Hover(320, 240);
    game.RunFrames(1);
    EXPECT_EQ(cursorHotspot, 5);
}

// Hovered, a crystal shows its colour name once marked (0x10 in its state), else "CRYSTAL".
TEST(CrystalNodes, AMarkedCrystalShowsItsColourNameAnUnmarkedOneCrystal) {
    CrystalGame game;
    for (int32_t i = 0; i < 14; i++) {
        const Edge& e = network[i];
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "crystal " << i + 1 << (marked ? " marked" : ""));
            // Only crystal i + 1 carries a mark, so the hovered label depends on that crystal
            // alone.
            ClearMarks();
            *CrystalStateWord(i + 1) = newGameStates[i] | (marked ? 0x10 : 0);
            // Entering from the crystal's own target is just some valid scene to come from.
            game.EnterScene(e.node, {}, e.target);
            sentenceText.clear();
            game.Hover(slotX[e.slot - 1], slotY[e.slot - 1]);
            game.RunFrames(1);
            EXPECT_EQ(sentenceText, marked ? labels[i] : "CRYSTAL");
        }
    }
    ClearMarks();
}

// Clicks a crystal of the current node by slot, waits for its effect, then TELEPORT.
void Journey(CrystalGame& game, int32_t slot, bool twice = false) {
    game.ClickAt(slotX[slot - 1], slotY[slot - 1]);
    game.RunUntil([] { return effectFrame < 0; }, 200, "the crystal's effect");
    game.ClickAt(slotX[4], slotY[4]);
    if (twice) game.ClickAt(slotX[4], slotY[4]);
}

TEST(CrystalNodes, TeleportRequestedTwiceMakesOneJourneyAndTogglesTheMark) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(821, {}, 825);
    game.ClearRecords();
    Journey(game, 1, true);
    // Both clicks play the teleport sound, but only one departure and one scene change follow.
    EXPECT_EQ(game.Calls(CityGame::Sound(821, 9)), 2u);
    game.RunFrames(1);
    std::vector<DLREC> departure;
    // Only the departure sprite's records from the latest display are gathered. There must be one,
    // drawn with op 0x27 at depth 21.
    for (const DLREC& r : game.displays.back().records)
        if (r.no == static_cast<ResourceNumber>(Sprite(30821))) departure.push_back(r);
    ASSERT_EQ(departure.size(), 1u);
    EXPECT_EQ(departure[0].op, 0x27);
    EXPECT_EQ(departure[0].Z, 21);
    game.RunUntil([] { return currentScene == 822; }, 200, "the journey");
    // Crystal 1's word gains the 0x10 mark on top of its new-game value 1.
    EXPECT_EQ(crystal821Cyan, 1 | 0x10);
    EXPECT_GE(arrivalCounter, 1);
    EXPECT_EQ(game.sceneChanges.size(), 1u);
    game.RunUntil([] { return arrivalCounter == 0 && teleportFlashFrame == 0; }, 200,
                  "the arrival");
    EXPECT_EQ(teleportCounter, 0);
    // TELEPORT is gone with the node left; a crystal of 822 back to 824, then through...
    game.Hover(320, 240);
    game.RunFrames(1);
    EXPECT_NE(cursorHotspot, 5);
}

TEST(CrystalNodes, TeleportWithAColourNotInTheNodeOnlySounds) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(822, {}, 821);
    // Slot 2 of 822 is the violet crystal, colour 5.
    game.ClickAt(slotX[1], slotY[1]);  // violet
    game.RunUntil([] { return effectFrame < 0; }, 200, "the crystal's effect");
    // 822's crystals are colours 5 and 1, so forcing colour 2 leaves TELEPORT with no matching
    // crystal in this node.
    chosenCrystal = 2;  // cyan, chosen elsewhere
    game.ClearRecords();
    game.ClickAt(slotX[4], slotY[4]);
    game.RunFrames(30);
    // The click still plays its sound once, but no departure starts and the scene stays put.
    EXPECT_EQ(game.Calls(CityGame::Sound(821, 9)), 1u);
    EXPECT_EQ(teleportCounter, 0);
    EXPECT_TRUE(game.sceneChanges.empty());
}

TEST(CrystalNodes, ADepartureRestoredWithoutItsJourneyIsCancelled) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(821, {}, 825);
    Journey(game, 1);
    // The journey is waited into the middle of its departure before the load is imitated.
    game.RunUntil([] { return teleportCounter == 5; }, 200, "the departure");
    // As a load leaves it: the saved counter, the journey's target and crystal cleared.
    ClearTransientState();
    EXPECT_EQ(teleportTarget, 0);
    EXPECT_EQ(teleportCrystal, 0);
    game.ClearRecords();
    game.RunUntil([] { return teleportCounter == 0; }, 300, "the departure to run out");
    game.RunFrames(5);
    EXPECT_EQ(currentScene, 821);
    EXPECT_TRUE(game.sceneChanges.empty());
    EXPECT_EQ(arrivalCounter, 0);
    // A cancelled departure toggles no crystal, so every word keeps its new-game value.
    for (int32_t i = 1; i <= 14; i++) EXPECT_EQ(*CrystalStateWord(i), newGameStates[i - 1]);
    EXPECT_TRUE(game.fatalErrors.empty());
}

// A damaged glow sprite whose frames hold pixel 200: the glow table has no such colour, and
// the frame reads black from the table's tail instead of past its end (under the sanitizer).
class DamagedGlowGame : public SceneHarness {
public:
    // The same options as the normal harness, with scene 823, but with the glow sprite swapped for
    // a damaged one. The constructor then resets the actors and the game tick itself.
    DamagedGlowGame() : SceneHarness(Damaged()) {
        ResetActors();
        SetActorWalkingDefaults();
        ResetGameTick();
    }
    static HarnessOptions Damaged() {
        HarnessOptions o = FirstChapterGame::Options(true, {823});
        o.editData = [](GreyboxSet& set) {
            // Two pixel rows for the fixture frames. Both use 200 as well as the end values 63 and
            // 64 of the glow table.
            const FixtureRows rows = {{1, 200, 200, 63}, {200, 64, 250, 1}};
            // Like the generated glow: the first frame carries the sprite's own colours.
            std::vector<FixtureFrame> frames(36, FaFrame(4, 2, rows));
            frames[0] = FaFrame(4, 2, rows, GreyColourTable());
            set.Replace(MakeResourceNumber(0, rtSprite, 30802), BuildSpriteResource(0, frames));
        };
        return o;
    }
};

TEST(CrystalNodes, AGlowFrameWithAPixelPastItsTableDrawsInsideTheTable) {
    DamagedGlowGame game;
    ClearMarks();
    game.EnterScene(823, {}, 821);
    // Slot 3 of 823 is colour 6, yellow, so `crystalGlowTables[5]`, the last table, is the one
    // read.
    game.ClickAt(slotX[2], slotY[2]);  // yellow: the last of the glow tables
    game.RunUntil([] { return effectFrame < 0; }, 200, "the crystal's effect");
    EXPECT_EQ(chosenCrystal, 6);
    game.RunFrames(40);
    const auto glow = game.Sprites(static_cast<ResourceNumber>(Sprite(30802)));
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].extra, crystalGlowTables[5]);
    // Each fatal error is reported on its own, so a read past the table shows with its text.
    for (const auto& e : game.fatalErrors) ADD_FAILURE() << e.text;
}

TEST(CrystalNodes, EnteredFromTheOtherWorldTheArrivalWaitsForTheFlash) {
    CrystalGame game;
    ClearMarks();
    // Arriving from 806, the scene must switch the inventory off and close its panel, even though
    // both are set open here.
    game.EnterScene(821, {{"inventoryEnabled", 1}, {"inventoryPanelState", 2}}, 806);
    EXPECT_EQ(playerActor.state, 0);
    EXPECT_EQ(inventoryEnabled, 0);
    EXPECT_EQ(inventoryPanelState, 0);
    bool sawRelease = false;
    game.RunUntil(
        [&] {
            std::vector<DLREC> arrival;
            for (const DLREC& r : game.displays.back().records)
                if (r.no == static_cast<ResourceNumber>(Sprite(30822))) arrival.push_back(r);
            // While the flash is on frames 1 to 14, the arrival sprite, when drawn, must hold its
            // frame 16.
            if (teleportFlashFrame != 0 && teleportFlashFrame <= 14 && !arrival.empty()) {
                EXPECT_EQ(arrival[0].fr, 16) << teleportFlashFrame;
            }
            // The hold must drop to 0 at some point before the arrival counter runs out.
            if (arrivalHold == 0) sawRelease = true;
            return arrivalCounter == 0;
        },
        300, "the arrival");
    EXPECT_TRUE(sawRelease);
    EXPECT_EQ(inventoryEnabled, 0);
}

TEST(CrystalNodes, TheRouteMarksEveryCrystalAndStartsTheEndFilm) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(821, {}, 825);
    // (node, colour) of each journey.
    const std::pair<int32_t, int32_t> route[] = {
        {821, 2}, {822, 5}, {824, 3}, {823, 2}, {825, 2}, {821, 2}, {822, 1}, {825, 2}, {821, 4},
        {823, 6}, {826, 3}, {821, 1}, {824, 4}, {825, 6}, {824, 5}, {826, 1}, {825, 2}, {821, 2},
    };
    std::vector<int32_t> visited;
    for (const auto& [node, colour] : route) {
        SCOPED_TRACE(testing::Message() << node << " colour " << colour);
        ASSERT_EQ(currentScene, node);
        const Edge* edge = nullptr;
        // A node holds each colour at most once, so the lookup finds the edge by node and colour.
        for (const Edge& e : network)
            if (e.node == node && e.colour == colour) edge = &e;
        ASSERT_NE(edge, nullptr);
        Journey(game, edge->slot);
        game.RunUntil([&] { return currentScene == edge->target; }, 300, "the journey");
        visited.push_back(currentScene);
        // The end film must not start before the last journey. Each earlier arrival is run out
        // before the next click.
        if (visited.size() < std::size(route)) {
            EXPECT_TRUE(game.cutscenes.empty());
            game.RunUntil([] { return arrivalCounter == 0 && teleportFlashFrame == 0; }, 300,
                          "the arrival");
        }
    }
    EXPECT_EQ(visited.back(), 822);
    EXPECT_EQ(CountMarkedCrystals(), 14);
    ASSERT_FALSE(game.cutscenes.empty());
    // Film 25 is requested in the same frame as the last scene change.
    EXPECT_EQ(game.cutscenes.front().value, 25);
    EXPECT_EQ(game.cutscenes.front().frame, game.sceneChanges.back().frame);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_TRUE(game.fatalErrors.empty());
    for (const auto& d : game.displays) EXPECT_LE(d.records.size(), 100u);
}

// The last journey starts the end film in its arrival frame, with its flash halfway: the flash
// and the arrival end with the nodes, and the film screen waits on black (the pointer alone).
TEST(CrystalNodes, TheLastJourneysFlashEndsWithTheNodesAndTheEndFilmWaitsOnBlack) {
    CrystalGame game;
    ClearMarks();
    // Crystals 2 to 14 are pre-marked, so crossing crystal 1 makes the fourteenth mark.
    for (int32_t i = 2; i <= 14; i++) *CrystalStateWord(i) |= 0x10;
    game.EnterScene(821, {}, 825);
    Journey(game, 1);  // cyan: to 822, the fourteenth mark
    game.RunUntil([] { return currentScene == 822; }, 300, "the journey");
    ASSERT_NE(teleportFlashFrame, 0);
    ASSERT_NE(arrivalCounter, 0);
    ASSERT_EQ(cutsceneToPlay, 25);
    // Counts the frames spent on the black film screen before scene 5 starts the film.
    const int waited = game.RunBlackBeforeFilm(
        [] { return currentScene == 5 && cutsceneStartTime == 0; }, 200, "the end film");
    EXPECT_GE(waited, 25) << "the film screen's second before film 25";
    EXPECT_EQ(teleportFlashFrame, 0);
    EXPECT_EQ(arrivalCounter, 0);
    EXPECT_EQ(arrivalHold, 0);
}

// Esc in the middle of a departure: the game goes to the main menu and stays there; the
// journey does not happen and its crystal keeps its mark.
TEST(CrystalNodes, EscDuringADepartureLeavesTheGameInTheMenu) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(821, {}, 825);
    Journey(game, 1);
    game.RunUntil([] { return teleportCounter == 5; }, 200, "the departure");
    game.PressKey(vkEscape);
    game.RunUntil([] { return currentScene == 1; }, 60, "the main menu");
    game.RunFrames(60);
    EXPECT_EQ(currentScene, 1);
    EXPECT_EQ(teleportCounter, 0);
    EXPECT_EQ(arrivalCounter, 0);
    EXPECT_EQ(crystal821Cyan, 1);
}

TEST(CrystalSmoke, EveryNodeRunsAfterALoad) {
    CrystalGame game;
    for (int32_t scene = 821; scene <= 826; scene++) {
        SCOPED_TRACE(scene);
        game.ClearRecords();
        // No scene to come from is given, as after loading a save.
        game.EnterScene(scene);
        EXPECT_EQ(currentScene, scene);
        game.RunFrames(200);
        EXPECT_TRUE(game.fatalErrors.empty());
        size_t most = 0;
        for (const RecordedDisplay& d : game.displays) most = std::max(most, d.records.size());
        // No frame of any node draws more than 100 display records.
        EXPECT_LE(most, 100u);
    }
}

TEST(Epilogue, TheFirstFrameClearsTheLastFilmAndReturnsToTheMenu) {
    CrystalGame game;
    // The last film set before entry must be cleared by the epilogue's first frame, which then
    // asks for scene 1, the menu.
    lastCutscene = 26;
    game.EnterScene(830, {}, 0);
    EXPECT_EQ(epilogueStep, 10);
    EXPECT_EQ(lastCutscene, 0);
    EXPECT_EQ(nextScene, 1);
}

// The arrival runs its fifteen frames at 1800 clock units each.
TEST(CrystalNodes, TheArrivalRunsFifteenFramesOf1800Units) {
    CrystalGame game;
    ClearMarks();
    game.EnterScene(822, {}, 821);
    // With the hold released, counter 1 and the time set to now, the arrival starts on the next
    // frame.
    arrivalHold = 0;
    arrivalCounter = 1;
    arrivalTime = gameClock;
    const int32_t start = gameClock;
    game.RunUntil([] { return arrivalCounter == 0; }, 100, "the arrival");
    // Fifteen frames at 1800 units take 27000 units. The 2200 tolerance covers frame granularity
    // at both ends.
    EXPECT_NEAR(GameTimeDiff(gameClock, start), 15 * 1800, 2200);
}

}  // namespace
