// The first chapter's rooms: the walk area each enter case sets (the seven perspective values
// and the walk points in order), one test in each room's own suite.
#include "tests/scenes/first_chapter_env.h"
#include "tests/scenes/walk_area_rows.h"

#include "runtime/actors.h"

namespace {

// `points` is a flat list of x,y pairs in the order the enter case sets them. For example, 101's
// fourteen values give seven points, the first at (282,333).
struct Floor {
    int32_t scene, from;
    float area[7];
    std::vector<uint16_t> points;
};

// `also`: further checks while the room is entered.
void CheckFloor(const Floor& f, void (*also)() = nullptr) {
    // Names the scene in failures, because the walk-area check fails without saying which room it
    // was.
    SCOPED_TRACE(f.scene);
    // The game loads only the room under test.
    FirstChapterGame game(true, {f.scene});
    // The walk area is set by the enter case for arrival from `f.from`, so the area is checked
    // straight after entry, before any frame runs.
    game.EnterScene(f.scene, {}, f.from);
    ExpectWalkArea(f.area, f.points);
    // Runs while `game` is still alive and the room is still entered, so the extra checks see the
    // state that entry left.
    if (also != nullptr) also();
}

TEST(WakeRoom, TheWalkArea) {
    CheckFloor({101,
                0,
                {-268.257f, 42.571f, -75.150f, -44.007f, -72.228f, 35.368f, 58.815f},
                {282, 333, 288, 349, 249, 373, 343, 353, 480, 317, 346, 319, 406, 313}});
}

TEST(CorpseRoom, TheWalkArea) {
    CheckFloor({102,
                101,
                {-497.074f, 65.485f, -303.769f, -79.321f, -284.829f, 28.060f, 74.838f},
                {414, 256, 368, 332, 249, 318}});
}

TEST(BodiesCorridor, TheWalkArea) {
    CheckFloor({103,
                102,
                {-138.882f, 47.410f, -579.248f, -135.921f, -579.245f, 47.410f, 74.838f},
                {316, 320, 300, 320, 294, 330, 301, 340}});
}

TEST(MedRoom, TheWalkArea) {
    CheckFloor({104,
                102,
                {-275.309f, 55.839f, 72.572f, -104.895f, 64.214f, 71.978f, 75.013f},
                {446, 383, 323, 356, 196, 357, 80, 365}});
}

TEST(MedConsole, TheWalkArea) {
    CheckFloor({151,
                104,
                {-255.238f, 51.608f, 51.085f, -46.868f, 43.544f, 70.854f, 72.128f},
                {408, 414, 253, 426}});
}

// 106 and 107 take 105's values and points with palettes of their own.
TEST(SampleLab, TheWalkAreaAlsoOfTheDarkLaboratory) {
    // All three are entered from 104 and checked against the same values and points.
    for (const int32_t scene : {105, 106, 107}) {
        CheckFloor({scene,
                    104,
                    {-672.136f, 95.719f, 44.549f, -134.574f, 40.192f, 108.983f, 92.0f},
                    {561, 341, 413, 350, 184, 365, 252, 373, 319, 357, 428, 396}});
    }
}

TEST(LaserDoor, TheWalkArea) {
    CheckFloor({108,
                107,
                {808.203f, 74.973f, 387.438f, -149.717f, 369.867f, 32.77f, 69.316f},
                {316, 400, 485, 365}});
}

TEST(RingDoorRoom, TheWalkArea) {
    CheckFloor({109,
                108,
                {-178.711f, 85.76f, -470.375f, -91.443f, -422.285f, 82.557f, 69.316f},
                {449, 456, 490, 374, 294, 468, 139, 432}});
}

TEST(MemorizerRoom, TheWalkArea) {
    CheckFloor({111,
                110,
                {-173.742f, 64.182f, 60.809f, -59.807f, 69.778f, 42.876f, 55.1012f},
                {368, 343, 298, 328, 228, 333, 189, 409, 263, 451}});
}

TEST(ProjectorRoom, TheWalkArea) {
    CheckFloor({112,
                111,
                {-95.218f, 44.914f, 57.589f, -38.652f, 57.626f, 44.914f, 55.1012f},
                {175, 381, 475, 358, 394, 358}});
}

TEST(SensorDoor, TheWalkArea) {
    // An empty list: this room's enter case must set no walk points at all.
    CheckFloor({113, 112, {-114.634f, 40.459f, -595.134f, -65.45f, -526.217f, 164.04f, 75.0f}, {}});
}

TEST(StoneCorridor, TheWalkArea) {
    CheckFloor(
        {114, 113, {-680.258f, 85.036f, -464.744f, -23.991f, -464.738f, 85.036f, 75.0f}, {}});
}

// 117 takes the sphere hall's walk area, the hero walking 1.75 times as fast.
TEST(SphereHall, TheWalkAreaAlsoOfThePassage) {
    // 115 is entered from 114, and 117 from scene 5.
    for (const int32_t scene : {115, 117}) {
        CheckFloor(
            {scene,
             scene == 117 ? 5 : 114,  // 117 after film 2
             {139.038f, 159.011f, -1367.22f, -276.394f, -1308.92f, 304.475f, 140.0f},
             {466, 371, 433, 381, 340, 417, 277, 386, 205, 385, 324, 461, 292, 415}},
            scene == 115 ? nullptr : +[] {
                // 110.681 × 1.75 = 193.69175, which is compared as a float within a few ulps.
                EXPECT_FLOAT_EQ(playerActor.walkSpeed, 110.681f * 1.75f);
                // The frame step shrinks by the same factor: 2184 / 1.75 = 1248 exactly, so an
                // exact comparison holds.
                EXPECT_EQ(playerActor.frameStep, 1248);  // 2184 / 1.75
            });
    }
}

TEST(EngravingChamber, TheWalkArea) {
    CheckFloor({116,
                115,
                {-791.291f, 71.805f, -1417.68f, -140.532f, -1381.05f, 147.035f, 140.0f},
                {445, 393}});
}

// Entered from 155 and, like 113 and 114, with no walk points.
TEST(LandingBay, TheWalkArea) {
    CheckFloor(
        {154, 155, {5016.81f, 179.528f, 4177.4f, -165.354f, 4171.59f, 164.642f, 150.0f}, {}});
}

TEST(Hangar, TheWalkArea) {
    // Entered from 154, the landing bay, with six walk points.
    CheckFloor({155,
                154,
                {-561.021f, 118.362f, 66.845f, -259.198f, 48.079f, 146.56f, 110.0f},
                {312, 401, 354, 353, 445, 334, 506, 336, 570, 334, 564, 354}});
}

}  // namespace
