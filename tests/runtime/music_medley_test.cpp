// The medley's parts: how many pieces each part plays and which pieces, with the random
// state pinned and the clock driven by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "runtime/music_themes.h"
#include "runtime/runtime_hooks.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

class MusicMedley : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetMusicThemes();
        queuedMusic = 0;
        musicFadeMs = 0;
        gameClock = 123456;
        nextScene = 105;
    }
    void TearDown() override {
        ResetMusicThemes();
        queuedMusic = 0;
        musicFadeMs = 0;
        RuntimeTest::TearDown();
    }
};

// Each part runs a number of pieces drawn from its own range (part 1 and 2: 6 to 8, 3: 5 to 7,
// 4: 6 to 10, 5: 15 to 24, 6: 12 to 18, 10: 3 to 7), every one from its own pieces.
TEST_F(MusicMedley, EachPartsRunLengthAndPieces) {
    struct Part {
        int32_t part, fewest, most, firstPiece, lastPiece;
    } table[] = {{1, 6, 8, 10101, 10106},  {2, 6, 8, 10116, 10122},   {3, 5, 7, 10127, 10131},
                 {4, 6, 10, 10132, 10136}, {5, 15, 24, 10107, 10115}, {6, 12, 18, 10137, 10144},
                 {10, 3, 7, 10155, 10163}};
    const int32_t fightOver = 0;  // parts 1 to 6 and 10 all come up
    runtimeHooks.laserFightMode = &fightOver;
    medleyPart = previousMedleyPart = earlierMedleyPart = medleyPiecesLeft = 0;
    SetMusicTheme(1);
    std::map<int32_t, std::set<int32_t>> runs, pieces;  // by part
    int32_t part = 0, run = 0;
    for (int32_t i = 0; i < 20000; i++) {
        queuedMusic = 0;
        musicFadeMs = 0;
        gameClock += 6553 + (gameClock & 0x3FF);
        const bool starts = medleyPiecesLeft < 1;
        SelectMusicPiece();
        if (starts) {
            if (part != 0) runs[part].insert(run);
            part = medleyPart;
            run = 0;
        }
        run++;
        pieces[part].insert(static_cast<int32_t>(queuedMusic.load() & 0xFFFF));
    }
    EXPECT_EQ(musicTheme, 1);
    for (const Part& p : table) {
        SCOPED_TRACE(p.part);
        ASSERT_FALSE(runs[p.part].empty());
        EXPECT_EQ(*runs[p.part].begin(), p.fewest);
        EXPECT_EQ(*runs[p.part].rbegin(), p.most);
        EXPECT_EQ(*pieces[p.part].begin(), p.firstPiece);
        EXPECT_EQ(*pieces[p.part].rbegin(), p.lastPiece);
    }
}

}  // namespace
