// The walk area: the depth scale, the projection to and from the walk plane, the
// figure height, the saturating truncation and the figure colour tables by scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/walk_area.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

// The seven values passed to SetWalkArea, in order: eye, bottom and middle points, then the figure
// height at row 400.
struct AreaConstants {
    float eyeX, eyeY, bottomX, bottomY, middleX, middleY, height;
};
constexpr AreaConstants firstArea{3107, 161.965f, 2558, -53, 2559, 160, 225};
constexpr AreaConstants secondArea{-791.291f,  71.805f,  -1417.679f, -140.532f,
                                   -1381.045f, 147.035f, 140};

// Forwards the constants unchanged; points and colours default to null, which the tests below rely
// on for "no walk points".
void SetArea(const AreaConstants& a, const uint16_t* points = nullptr,
             uint16_t* colours = nullptr) {
    SetWalkArea(a.eyeX, a.eyeY, a.bottomX, a.bottomY, a.middleX, a.middleY, a.height, points,
                colours);
}

// The scene figure tables are reset before and after each test. Afterwards walkArea,
// figureColourTable and playerActor are cleared, so globals set by one test never reach the next.
class WalkAreaTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetSceneFigureTables();
    }
    void TearDown() override {
        ResetSceneFigureTables();
        walkArea = {};
        figureColourTable = nullptr;
        playerActor = {};
        RuntimeTest::TearDown();
    }
};

// Heights grow linearly with row here: each 50 rows add about 69.4 pixels, reaching the configured
// 225 at row 400.
TEST_F(WalkAreaTest, FigureHeightsOfTheFirstArea) {
    SetArea(firstArea);
    struct Case {
        float row, height;
    } cases[] = {{300, 86.41f}, {350, 155.83f}, {400, 225.24f}};
    for (const Case& c : cases) EXPECT_NEAR(FigureHeightAtRow(c.row, 1.0f), c.height, 0.01f);
    // Near the horizon (about row 238) the scale gives less than the minimum.
    EXPECT_EQ(FigureHeightAtRow(239, 1.0f), 5.0f);
    // Both rows just past the horizon get 5, the minimum, rather than a smaller scaled value.
    EXPECT_EQ(FigureHeightAtRow(241, 1.0f), 5.0f);
    // A smaller character on the same row.
    EXPECT_NEAR(FigureHeightAtRow(400, 0.89f) / FigureHeightAtRow(400, 1.0f), 0.89f, 0.01f);
}

// Round trip: every screen point in the grid, unprojected and projected again with the same
// reference column, must land within 0.02 pixels of where it started.
TEST_F(WalkAreaTest, ProjectionReturnsTheScreenPoint) {
    const AreaConstants* areas[] = {&firstArea, &secondArea};
    const float refs[] = {100, 320, 600};
    for (const AreaConstants* a : areas) {
        SetArea(*a);
        for (float ref : refs) {
            for (float y = 300; y <= 470; y += 17) {
                for (float x = 10; x <= 630; x += 31) {
                    WalkPoint w = UnprojectScreenPoint(x, y, ref);
                    ScreenPoint s = ProjectWalkPoint(w.depth, w.side, ref);
                    ASSERT_NEAR(s.x, x, 0.02f) << x << "," << y << " ref " << ref;
                    ASSERT_NEAR(s.y, y, 0.02f) << x << "," << y << " ref " << ref;
                }
                // A point on the reference column itself lies on the centre line of the walk
                // plane, so its side is zero.
                EXPECT_NEAR(UnprojectScreenPoint(ref, y, ref).side, 0.0f, 1e-3f);
            }
        }
    }
}

// GroundDepthAtRow, RowOfGroundDepth, RowOfPoint at height 0 and HeightAtRow must agree on each
// row from 250 to 479.
TEST_F(WalkAreaTest, RowOfGroundDepthIsTheRowOfHeightZero) {
    SetArea(secondArea);
    for (float row = 250; row < 480; row += 23) {
        float depth = GroundDepthAtRow(row);
        EXPECT_NEAR(RowOfGroundDepth(depth), row, 0.01f);
        EXPECT_NEAR(RowOfPoint(depth, 0), row, 0.01f);
        EXPECT_NEAR(HeightAtRow(depth, row), 0.0f, 1e-3f);
    }
}

// Player and global state is set to other values first, so the expectations show what SetWalkArea
// overwrites. frameStep becomes 2184, walkSpeed 110.681, followPlayer 0 and minFigureHeight 5.
TEST_F(WalkAreaTest, SetWalkAreaStoresAndResets) {
    // Points are x, y pairs ended by a 0, 0 pair. The 55, 66 after the end marker is not counted,
    // so the count is 2.
    const uint16_t points[] = {100, 300, 200, 350, 0, 0, 55, 66};
    uint16_t colours[208] = {};
    playerActor.frameStep = 1248;
    playerActor.walkSpeed = 193.7f;
    followPlayer = 1;
    minFigureHeight = 9;
    nextScene = 105;
    SetArea(firstArea, points, colours);
    EXPECT_EQ(walkArea.walkEyeY, 161.965f);
    EXPECT_EQ(walkArea.walkFigureHeight, 225.0f);
    EXPECT_EQ(walkArea.walkPoints, points);
    EXPECT_EQ(walkArea.walkPointCount, 2);
    EXPECT_EQ(figureColourTable, colours);
    EXPECT_EQ(playerActor.frameStep, 2184);
    EXPECT_EQ(playerActor.walkSpeed, 110.681f);
    EXPECT_EQ(followPlayer, 0);
    EXPECT_EQ(minFigureHeight, 5);

    // A list that starts with the end marker, and a null list, both give zero points.
    const uint16_t none[] = {0, 0};
    SetArea(firstArea, none, colours);
    EXPECT_EQ(walkArea.walkPointCount, 0);
    SetArea(firstArea, nullptr, colours);
    EXPECT_EQ(walkArea.walkPointCount, 0);
}

// Only the colony slot 1 table is registered: 'base' for scene 0, and 'own' for scene 301.
TEST_F(WalkAreaTest, SceneTablesAreChosenOnlyAboveScene300) {
    uint16_t base[208] = {}, own[208] = {}, other[208] = {};
    ASSERT_TRUE(RegisterSceneFigureTable(0, sceneTableColony + 1, base));
    ASSERT_TRUE(RegisterSceneFigureTable(301, sceneTableColony + 1, own));

    nextScene = 200;
    SetArea(firstArea);
    // Scene 200 is not above 300, so the slot falls back to the neutral grey table.
    EXPECT_EQ(colonyFigureColours[1], neutralFigureColours.data());
    nextScene = 301;
    SetArea(firstArea);
    EXPECT_EQ(colonyFigureColours[1], own);
    EXPECT_EQ(colonyFigureColours[0], neutralFigureColours.data());
    nextScene = 300;  // keeps the tables chosen last
    SetArea(firstArea);
    EXPECT_EQ(colonyFigureColours[1], own);
    nextScene = 302;  // the base set
    SetArea(firstArea);
    EXPECT_EQ(colonyFigureColours[1], base);
    // Above 400 the colony tables stay as they were.
    ASSERT_TRUE(RegisterSceneFigureTable(0, sceneTableColony + 1, other));
    nextScene = 401;
    SetArea(firstArea);
    EXPECT_EQ(colonyFigureColours[1], base);
}

// Every slot gets a scene-0 default, then per-scene replacements are registered. Scene 503 shares
// the actor 1 table registered under 513.
TEST_F(WalkAreaTest, SceneGroupsReplaceTheirSlots) {
    uint16_t defaults[3][208] = {}, a[208] = {}, b[208] = {}, c[208] = {};
    for (int32_t slot = 0; slot < 3; slot++)
        ASSERT_TRUE(RegisterSceneFigureTable(0, slot, defaults[slot]));
    ASSERT_TRUE(RegisterSceneFigureTable(401, sceneTableActor1, a));
    ASSERT_TRUE(RegisterSceneFigureTable(401, sceneTableActor2, a));
    ASSERT_TRUE(RegisterSceneFigureTable(513, sceneTableActor1, b));  // one pair for 503, 509...
    ASSERT_TRUE(RegisterSceneFigureTable(503, sceneTableActor2, c));
    // Slots a group does not replace, and scenes without a group, are refused.
    EXPECT_FALSE(RegisterSceneFigureTable(401, sceneTableHolomask, a));
    EXPECT_FALSE(RegisterSceneFigureTable(505, sceneTableActor1, a));
    // Scene 317 has no group, so registering for it fails.
    EXPECT_FALSE(RegisterSceneFigureTable(317, sceneTableColony + 0, a));
    // sceneTableSlots is one past the last slot, and a null table is refused as well.
    EXPECT_FALSE(RegisterSceneFigureTable(0, sceneTableSlots, a));
    EXPECT_FALSE(RegisterSceneFigureTable(0, sceneTableActor1, nullptr));

    // The table expected in each of the three actor slots after SelectSceneTables for that scene.
    struct Case {
        int32_t scene;
        const uint16_t *actor1, *holomask, *actor2;
    } cases[] = {
        {402, a, defaults[1], a},
        {509, b, defaults[1], c},
        {519, b, defaults[1], c},
        {410, defaults[0], neutralFigureColours.data(), defaults[2]},
        {505, defaults[0], defaults[1], defaults[2]},
        {301, defaults[0], defaults[1], defaults[2]},
    };
    // SelectSceneTables sets the three globals directly; no SetWalkArea call is needed.
    for (const Case& k : cases) {
        SelectSceneTables(k.scene);
        EXPECT_EQ(actorColours1, k.actor1) << k.scene;
        EXPECT_EQ(holomaskColours, k.holomask) << k.scene;
        EXPECT_EQ(actorColours2, k.actor2) << k.scene;
    }
}

// Which of the three actor tables each scene replaces (actorColours1, holomaskColours,
// actorColours2); every other scene keeps the defaults.
TEST_F(WalkAreaTest, ActorTablesReplacedByScene) {
    uint16_t defaults[3][208] = {};
    for (int32_t slot = 0; slot < 3; slot++)
        ASSERT_TRUE(RegisterSceneFigureTable(0, slot, defaults[slot]));
    struct Case {
        int32_t scene;
        bool replaced[3];
    } cases[] = {
        {401, {true, false, true}},   {402, {true, false, true}},   {410, {false, true, false}},
        {411, {false, true, false}},  {501, {true, false, true}},   {502, {false, false, true}},
        {503, {true, false, true}},   {509, {true, false, true}},   {513, {true, false, true}},
        {519, {true, false, true}},   {504, {true, false, false}},  {506, {true, false, true}},
        {507, {false, false, true}},  {400, {false, false, false}}, {403, {false, false, false}},
        {412, {false, false, false}}, {500, {false, false, false}}, {505, {false, false, false}},
        {508, {false, false, false}}, {520, {false, false, false}},
    };
    // Fresh tables each case. Registration must succeed exactly for the slots the scene's group
    // replaces, and selection must then pick those tables and the defaults elsewhere.
    for (const Case& k : cases) {
        uint16_t own[3][208] = {};
        for (int32_t slot = 0; slot < 3; slot++) {
            EXPECT_EQ(RegisterSceneFigureTable(k.scene, slot, own[slot]), k.replaced[slot])
                << k.scene << " slot " << slot;
        }
        SelectSceneTables(k.scene);
        // Listed in slot order 0, 1, 2, matching the registration slots.
        uint16_t* chosen[3] = {actorColours1, holomaskColours, actorColours2};
        for (int32_t slot = 0; slot < 3; slot++) {
            EXPECT_EQ(chosen[slot], k.replaced[slot] ? own[slot] : defaults[slot])
                << k.scene << " slot " << slot;
        }
    }
}

// Entry 0 is zero and entry 207 is all ones. From entry 1 on, the low five bits never decrease.
TEST_F(WalkAreaTest, NeutralTableIsAGreyRampWithMarkZero) {
    const auto& t = neutralFigureColours;
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[207], 0xFFFF);
    for (int32_t i = 2; i < 208; i++) EXPECT_GE(t[i] & 0x1F, t[i - 1] & 0x1F) << i;
}

// actorRecords lists the actor records in a fixed order, starting with the player; actorCount
// entries are checked.
TEST(ActorRecords, InUpdateAndSaveOrder) {
    const ActorRecord* order[] = {&playerActor,  &colonyActor1, &followerActor, &partnerActor,
                                  &colonyActor2, &shipActor1,   &shipActor2};
    for (int32_t i = 0; i < actorCount; i++) EXPECT_EQ(actorRecords[i], order[i]) << i;
}

// Truncates toward zero and clamps to the int32_t range. Infinities clamp to the matching end, and
// NaN gives 0.
TEST(SaturatingInt, TruncatesAndSaturates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {2147483646.5, 2147483646},
        {2147483647.0, INT32_MAX},
        {1e20, INT32_MAX},
        {inf, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-2147483647.5, -2147483647},
        {-1e20, INT32_MIN},
        {-inf, INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingInt(c.value), c.expected) << c.value;
}

TEST_F(WalkAreaTest, DegenerateAreaGivesDefinedIntegers) {
    // Eye on the picture line: every division is by zero.
    SetWalkArea(100, 50, 100, 50, 100, 50, 225, nullptr, nullptr);
    float h = FigureHeightAtRow(400, 1.0f);
    EXPECT_FALSE(std::isfinite(h));
    // A non-finite height still truncates to a defined integer; the test accepts either 0 or
    // INT32_MAX.
    int32_t truncated = SaturatingInt(h);
    EXPECT_TRUE(truncated == 0 || truncated == INT32_MAX) << truncated;
}

}  // namespace
