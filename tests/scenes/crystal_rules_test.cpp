// The crystal nodes' drawing and the held arrival: where each slot's crystal lies, and the
// moment a held arrival goes on.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/display_list.h"
#include "scenes/late/crystal_network.h"
#include "scenes/late/crystal_network_words.h"
#include "tests/scenes/city_env.h"

namespace {

class NodesGame : public FirstChapterGame {
public:
    NodesGame() : FirstChapterGame(true, {821, 822, 823, 824, 825, 826, 830}) {}
};

constexpr ResourceNumber unmarkedCrystal = (7 << 16) | 30804;
constexpr ResourceNumber unmarkedAlpha = (7 << 16) | 30814;

void NewGameMarks() {
    constexpr int32_t states[14] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 2, 4};
    for (int32_t i = 1; i <= 14; i++) *CrystalStateWord(i) = states[i - 1];
}

// Each node's crystals lie in their corners: top left (0, 0), top right (460, 0), bottom
// left (0, 300), bottom right (460, 300), at depth 1 with their alpha sprite.
TEST(CrystalRules, EachNodesCrystalsLieInTheirCorners) {
    const struct {
        int32_t node;
        std::set<std::pair<int, int>> places;
    } nodes[] = {
        {821, {{0, 0}, {0, 300}, {460, 300}}},
        {822, {{460, 0}, {0, 300}}},
        {823, {{0, 0}, {0, 300}}},
        {824, {{0, 0}, {460, 0}, {460, 300}}},
        {825, {{0, 0}, {460, 0}}},
        {826, {{0, 300}, {460, 300}}},
    };
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.node);
        NodesGame game;
        NewGameMarks();
        game.EnterScene(n.node, {}, n.node == 821 ? 825 : 821);
        game.RunFrames(2);
        // The records as the tick adds them (drawing rewrites their rectangles).
        displayListCount = 0;
        CrystalSceneTick();
        std::set<std::pair<int, int>> places;
        for (int32_t i = 0; i < displayListCount; i++) {
            const DLREC& r = displayList[i];
            if (r.no != unmarkedCrystal) continue;
            places.insert({r.x1, r.y1});
            EXPECT_EQ(r.Z, 1);
            EXPECT_EQ(r.alphaNo, unmarkedAlpha);
        }
        EXPECT_EQ(places, n.places);
    }
}

// A held arrival goes on in the frame the flash passes frame 14 (steps of 3276, more than a
// frame of the harness): the flash is then at 15.
TEST(CrystalRules, AHeldArrivalGoesOnAsTheFlashPassesFrame14) {
    NodesGame game;
    NewGameMarks();
    game.EnterScene(821, {}, 806);
    ASSERT_EQ(arrivalHold, 1);
    int32_t flashAtRelease = -1;
    game.RunUntil(
        [&] {
            if (arrivalHold == 0 && flashAtRelease < 0) flashAtRelease = teleportFlashFrame;
            return arrivalHold == 0;
        },
        300, "the release");
    EXPECT_EQ(flashAtRelease, 15);
    EXPECT_EQ(arrivalCounter, 1);
}

}  // namespace
