// Music themes: requests, related themes, budgets, the selector's rules and the
// medley, with the random state pinned and the clock driven by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "tests/runtime/runtime_test_env.h"

namespace {

class MusicThemes : public RuntimeTest {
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
    // One frame's selector step after the sound service took the queued piece:
    // returns the piece queued (0 none) and consumes it; the clock moves on.
    int32_t NextPiece() {
        queuedMusic = 0;
        musicFadeMs = 0;
        gameClock += 6553 + (gameClock & 0x3FF);
        SelectMusicPiece();
        ResourceNumber q = queuedMusic.load();
        if (q == 0) return 0;
        EXPECT_EQ(q & 0xFFFF0000u, 0x80000u) << "the sound type 0.8";
        return static_cast<int32_t>(q & 0xFFFF);
    }
    static bool InGroup(const int32_t* group, int32_t size, int32_t theme) {
        return std::find(group, group + size, theme) != group + size;
    }
};

TEST_F(MusicThemes, RequestsAndAliases) {
    SetMusicTheme(3151);
    EXPECT_EQ(musicTheme, 3152);
    EXPECT_EQ(savedMusicTheme, 3152);
    int32_t p = NextPiece();
    EXPECT_GE(p, 15201);
    EXPECT_LE(p, 15205);
    SetMusicTheme(15);
    EXPECT_EQ(musicTheme, 3101);
    SetMusicTheme(18);
    EXPECT_EQ(musicTheme, 3157);
    for (int32_t i = 0; i < 20; i++) {
        gameClock += 777;
        SetMusicTheme(3991);
        EXPECT_TRUE(InGroup(themeGroup1, 5, musicTheme)) << musicTheme;
        SetMusicTheme(3992);
        EXPECT_TRUE(InGroup(themeGroup2, 5, musicTheme)) << musicTheme;
        SetMusicTheme(3993);
        EXPECT_TRUE(InGroup(themeGroup3, 3, musicTheme)) << musicTheme;
    }
}

TEST_F(MusicThemes, ThePlayingThemeRestartsNothing) {
    SetMusicTheme(3100);
    NextPiece();
    int32_t index = themePieceIndex;
    queuedMusic = 0x80000 | 10103;
    themePiecesPlayed = 3;
    SetMusicTheme(3100);
    EXPECT_EQ(themePieceIndex, index);
    EXPECT_EQ(queuedMusic.load(), 0x80000u | 10103);
    EXPECT_EQ(themePiecesPlayed, 3);
}

TEST_F(MusicThemes, ThemeZeroStopsAndFades) {
    SetMusicTheme(3156);
    NextPiece();
    SetMusicTheme(3100);
    EXPECT_EQ(savedMusicTheme, 3100);
    queuedMusic = 0x80000 | 10101;
    SetMusicTheme(0);
    EXPECT_EQ(musicTheme, 0);
    EXPECT_EQ(themePieceIndex, 0);
    EXPECT_EQ(queuedMusic.load(), 0u);
    EXPECT_EQ(savedMusicTheme, 3100);
    SelectMusicPiece();
    EXPECT_EQ(musicFadeMs.load(), 1000);
    EXPECT_EQ(queuedMusic.load(), 0u);  // nothing follows
    EXPECT_EQ(NextPiece(), 0);
}

TEST_F(MusicThemes, NewGameBudgetMovesOnAfterEveryPiece) {
    // Up to scene 300 a new game's budget of 0 stays: a theme queues one piece, then
    // a related theme follows. The change fades the playing piece out in the next
    // frame, whose theme-change step also restarts the new theme's count, so a theme
    // that a re-choice started queues two.
    struct Range {
        int32_t theme, first, last;
    } ranges[] = {{3152, 15201, 15205},
                  {3153, 15301, 15303},
                  {3100, 10101, 10106},
                  {3102, 10116, 10122},
                  {3104, 10127, 10131}};
    SetMusicTheme(3100);
    std::vector<int32_t> themes;
    bool changedLastFrame = false;
    for (int32_t i = 0; i < 21; i++) {
        int32_t before = musicTheme;
        int32_t p = NextPiece();
        SCOPED_TRACE(i);
        bool inRange = false;
        for (const Range& r : ranges)
            inRange |= r.theme == musicTheme && p >= r.first && p <= r.last;
        EXPECT_TRUE(inRange) << musicTheme << " " << p;
        EXPECT_EQ(musicFadeMs.load(), changedLastFrame ? 1000 : 0);
        changedLastFrame = musicTheme != before;
        themes.push_back(musicTheme);
    }
    EXPECT_EQ(themes[0], 3100);
    EXPECT_NE(themes[1], 3100);  // after one piece
    for (size_t i = 1; i + 2 < themes.size(); i += 2) {
        EXPECT_EQ(themes[i], themes[i + 1]) << i;
        EXPECT_NE(themes[i + 1], themes[i + 2]) << i;
    }
}

TEST_F(MusicThemes, BudgetAbove300) {
    nextScene = 350;
    SetMusicTheme(3157);
    EXPECT_GE(themePieceBudget, 13);
    EXPECT_LE(themePieceBudget, 18);
    int32_t budget = themePieceBudget;
    int32_t pieces = 0;
    int32_t last = 0;
    for (;;) {
        int32_t p = NextPiece();
        if (musicTheme != 3157) break;
        ASSERT_GE(p, 15701);
        ASSERT_LE(p, 15713);
        EXPECT_NE(p, last);  // never the same piece twice in a row
        last = p;
        pieces++;
        ASSERT_LT(pieces, 30);
    }
    EXPECT_EQ(pieces, budget + 1);
    EXPECT_TRUE(musicTheme == 3156 || musicTheme == 3101 || musicTheme == 3106 ||
                musicTheme == 3107)
        << musicTheme;
}

// The clock-driven themes' rule: with c the clock shifted right by K, K = 5, 6, ... 15, the
// index is drawn again until it differs from the previous piece's.
int32_t ClockPiece(int32_t theme, int32_t clock, int32_t prev, int32_t played) {
    int32_t index = prev;
    for (int32_t k = 5; k <= 15 && (k == 5 || index == prev); k++) {
        const int32_t c = clock >> k;
        switch (theme) {
            case 5:
                index = played % 13 >= 10 ? c % 28 + 8 : c % 7 + 1;
                break;
            case 6:
                index = prev == 0 ? c % 4 + 8 : c % 28 + 8;
                break;
            case 8:
                index = c % 18 + 1;
                break;
            case 15:
                index = c % 11 + 1;
                break;
            case 18:
                index = prev == 0 ? c % 3 + 1 : c % 12 + 1;
                break;
        }
    }
    return (theme == 5 || theme == 6 ? 10100 : 10000 + 100 * theme) + index;
}

TEST_F(MusicThemes, TheClockDrivenThemesPiecePerPiece) {
    for (int32_t theme : {5, 6, 8, 15, 18}) {
        SCOPED_TRACE(theme);
        ResetMusicThemes();
        musicTheme = theme;
        themePieceBudget = 1000;
        gameClock = 0x5A3C7;
        for (int32_t i = 0; i < 40; i++) {
            const int32_t prev = themePieceIndex;
            const int32_t played = lastMusicTheme == musicTheme ? themePiecesPlayed : 0;
            const int32_t expected =
                ClockPiece(theme, gameClock + 6553 + (gameClock & 0x3FF), prev, played);
            ASSERT_EQ(NextPiece(), expected) << "piece " << i;
        }
    }
    // Theme 6's first piece comes from 10108-10111 only: (c mod 4) + 8.
    for (int32_t clock : {0x20, 0x40, 0x60, 0x80}) {
        ResetMusicThemes();
        musicTheme = 6;
        queuedMusic = 0;
        gameClock = clock;
        SelectMusicPiece();
        EXPECT_EQ(static_cast<int32_t>(queuedMusic.load() & 0xFFFF), 10108 + (clock >> 5) % 4);
    }
}

TEST_F(MusicThemes, ThemesWrittenDirectly) {
    // 15 and 18 only play when written directly (requests turn them into 3101 and 3157).
    struct Case {
        int32_t theme, first, last;
    } cases[] = {{15, 11501, 11511}, {18, 11801, 11812}, {3151, 15101, 15107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        ResetMusicThemes();
        musicTheme = c.theme;
        themePieceBudget = 1000;
        for (int32_t i = 0; i < 30; i++) {
            int32_t p = NextPiece();
            EXPECT_GE(p, c.first);
            EXPECT_LE(p, c.last);
        }
    }
}

// A theme from a damaged save (savedMusicTheme, requested again by a scene) far beyond the
// game's own has no rule: it queues its default piece 10000 + 100 * theme + index (index 0 just
// after the change), of the sound type 0x80000, a piece no set holds. A theme beyond 2^20 is
// taken as 2^20 there, so the piece number stays an int.
TEST_F(MusicThemes, AThemeFarBeyondTheGamesQueuesItsDefaultPiece) {
    constexpr int32_t bound = 1 << 20;
    const std::pair<int32_t, int32_t> cases[] = {
        {1000000, 1000000}, {bound, bound}, {bound + 1, bound}, {INT32_MAX, bound}};
    for (const auto& [theme, pieceTheme] : cases) {
        SCOPED_TRACE(theme);
        ResetMusicThemes();
        queuedMusic = 0;
        SetMusicTheme(theme);
        EXPECT_EQ(musicTheme, theme);
        themePieceBudget = 1000;
        SelectMusicPiece();
        EXPECT_EQ(queuedMusic.load(),
                  static_cast<uint32_t>(10000 + 100 * pieceTheme + 0) | 0x80000u);
    }
}

TEST_F(MusicThemes, ThemesThatMoveToOthers) {
    // 155 goes on to 154 after 3 pieces, 154 to the medley after 15; the piece of the
    // try that changes the theme still comes from the old range.
    SetMusicTheme(155);
    std::vector<int32_t> themes, pieces;
    for (int32_t i = 0; i < 24; i++) {
        int32_t before = musicTheme;
        int32_t p = NextPiece();
        themes.push_back(before);
        pieces.push_back(p);
        int32_t first = before == 155 ? 10145 : before == 154 ? 10107 : 10101;
        int32_t last = before == 155 ? 10150 : before == 154 ? 10115 : 10163;
        EXPECT_GE(p, first) << i;
        EXPECT_LE(p, last) << i;
    }
    EXPECT_EQ(std::count(themes.begin(), themes.end(), 155), 5);
    EXPECT_EQ(std::count(themes.begin(), themes.end(), 154), 17);
    EXPECT_EQ(musicTheme, 1);
}

TEST_F(MusicThemes, ShiftNInTheLastThemeWrapsToTheFirst) {
    SetMusicTheme(3154);
    int32_t p = NextPiece();
    EXPECT_GE(p, 15401);
    EXPECT_LE(p, 15403);
    NewMusicTheme(1);
    EXPECT_EQ(themePiecesPlayed, 1002);
    p = NextPiece();
    EXPECT_EQ(musicTheme, 3152);  // 3154 is followed by 3151, played as 3152
    EXPECT_GE(p, 15201);
    EXPECT_LE(p, 15205);
}

TEST_F(MusicThemes, NWithoutShiftMovesToARelatedTheme) {
    SetMusicTheme(3102);
    NextPiece();
    themePieceBudget = 50;
    NewMusicTheme(0);
    EXPECT_EQ(themePiecesPlayed, 1001);
    NextPiece();
    EXPECT_NE(musicTheme, 3102);
    EXPECT_TRUE(InGroup(themeGroup1, 5, musicTheme));
}

TEST_F(MusicThemes, Theme3154GoesOnWhenItsBudgetIsUsedUp) {
    // Its related theme is itself: the selector must still return with a piece.
    struct Case {
        int32_t scene, piecesFirst;
        bool pressN;
    } cases[] = {{105, 1, false}, {350, 113, false}, {105, 1, true}, {350, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ResetMusicThemes();
        nextScene = c.scene;
        themePieceBudget = 0;
        SetMusicTheme(3154);
        for (int32_t i = 0; i < c.piecesFirst; i++) NextPiece();
        if (c.pressN) NewMusicTheme(0);
        for (int32_t i = 0; i < 3; i++) {
            int32_t p = NextPiece();
            EXPECT_EQ(musicTheme, 3154);
            EXPECT_GE(p, 15401);
            EXPECT_LE(p, 15403);
        }
    }
}

TEST_F(MusicThemes, MedleyParts) {
    struct Case {
        int32_t fight, blade;
        bool part5, part6;
    } cases[] = {{1, 0, false, false}, {1, 1, true, false}, {0, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fight * 10 + c.blade);
        runtimeHooks.laserFightMode = &c.fight;
        heldItem = c.blade ? bladeItemId : 0;
        ResetMusicThemes();
        medleyPart = previousMedleyPart = earlierMedleyPart = medleyPiecesLeft = 0;
        SetMusicTheme(1);
        std::vector<int32_t> parts;
        std::set<int32_t> used;
        int32_t fades = 0;
        for (int32_t i = 0; i < 600; i++) {
            int32_t left = medleyPiecesLeft;
            int32_t p = NextPiece();
            ASSERT_GE(p, 10101);
            ASSERT_LE(p, 10163);
            if (left < 1) {
                parts.push_back(medleyPart);
                used.insert(medleyPart);
                fades += musicFadeMs.load() == 1000;
            }
        }
        EXPECT_EQ(fades, static_cast<int32_t>(parts.size()));  // each new part cuts in
        for (size_t i = 1; i < parts.size(); i++) {
            SCOPED_TRACE(i);
            if (parts[i] == 10) {
                EXPECT_NE(parts[i - 1], 10);
                continue;
            }
            for (size_t back = 1; back <= 3 && back <= i; back++) {
                EXPECT_NE(parts[i], parts[i - back]);
            }
        }
        EXPECT_TRUE(used.count(10));
        // Part 5 with the blade, 5 and 6 once the fight is over.
        EXPECT_EQ(used.count(5) != 0, c.part5);
        EXPECT_EQ(used.count(6) != 0, c.part6);
    }
}

TEST_F(MusicThemes, PickThemeLengthAndGroups) {
    EXPECT_EQ(PickThemeLength(3151), 0x7FFFAAAA);
    EXPECT_EQ(PickThemeLength(3154), 112);
    for (int32_t i = 0; i < 30; i++) {
        gameClock += 4097;
        int32_t other = PickThemeLength(7);
        EXPECT_GE(other, 5);
        EXPECT_LE(other, 9);
        int32_t length = PickThemeLength(3156);
        EXPECT_GE(length, 15);
        EXPECT_LE(length, 23);
        EXPECT_NE(PickThemeFromGroup(3155), 3155);
        EXPECT_TRUE(InGroup(themeGroup3, 3, PickThemeFromGroup(3108)));
        EXPECT_TRUE(InGroup(themeGroup1, 5, PickThemeFromGroup(3158)));
        int32_t any = PickThemeFromGroup(-9999);
        EXPECT_TRUE(std::find(themeList, themeList + themeListSize, any) !=
                    themeList + themeListSize);
    }
    EXPECT_EQ(PickThemeFromGroup(-3154), 3151);
    EXPECT_EQ(PickThemeFromGroup(-3100), 3102);
    EXPECT_EQ(PickThemeFromGroup(3154), 3154);
    EXPECT_EQ(PickThemeFromGroup(3151), 3151);
    EXPECT_EQ(PickThemeFromGroup(1), 1);
}

// In demo time the music draws on its own: however many pieces the audio takes, and whatever
// themes follow (a new game's budget moves on after every piece, above 300 a request draws
// its length, the medley draws its parts), the game's draws stay where they were. Outside
// demo time the same pieces are the game's draws.
TEST_F(MusicThemes, InDemoTimeThePiecesLeaveTheGamesDrawsWhereTheyWere) {
    for (bool demoTime : {true, false}) {
        SCOPED_TRACE(demoTime);
        RestartRandom();
        SetDemoClock(demoTime);
        nextScene = 105;
        SetMusicTheme(3100);
        for (int32_t i = 0; i < 12; i++) NextPiece();
        SetMusicTheme(1);
        for (int32_t i = 0; i < 30; i++) NextPiece();
        nextScene = 350;
        SetMusicTheme(3991);
        for (int32_t i = 0; i < 12; i++) NextPiece();
        if (demoTime) {
            EXPECT_EQ(randomState, 4);
            EXPECT_EQ(randomShift, 0);
        } else {
            EXPECT_NE(randomState, 4);
        }
        ResetDemoClock();
        clockResumeValue = 0;
    }
}

// A demo's start puts the words the game does not save as the menu leaves them at program
// start, whatever played before; the saved words are the demo's load's to set.
TEST_F(MusicThemes, ADemosStartRestartsTheUnsavedWords) {
    nextScene = 350;
    SetMusicTheme(3157);
    for (int32_t i = 0; i < 3; i++) NextPiece();
    const int32_t budget = themePieceBudget;
    ASSERT_NE(queuedMusic.load(), 0u);
    RestartMusicThemes();
    EXPECT_EQ(musicTheme, 1);
    EXPECT_EQ(lastMusicTheme, 0);
    EXPECT_EQ(themePieceIndex, 0);
    EXPECT_EQ(themePiecesPlayed, 0);
    EXPECT_EQ(queuedMusic.load(), 0u);
    EXPECT_EQ(savedMusicTheme, 3157);
    EXPECT_EQ(themePieceBudget, budget);
    // The medley goes on in the part the load left (part 1), without a fade: the theme
    // before is nothing to fade from.
    medleyPart = 1;
    medleyPiecesLeft = 4;
    const int32_t p = NextPiece();
    EXPECT_GE(p, 10101);
    EXPECT_LE(p, 10106);
    EXPECT_EQ(musicFadeMs.load(), 0);
}

// Every theme with pieces of its own: its pieces, whether a piece may follow itself, and the
// length a request above scene 300 draws for it (5 to 9 for a theme not in the list).
TEST_F(MusicThemes, EachThemesPiecesAndLength) {
    struct Case {
        int32_t theme, first, last;
        bool differ;
        bool every;  // every piece shows (the clock-driven themes follow the test's clock)
        int32_t fewest, most;
    };
    const Case cases[] = {
        {3100, 10101, 10106, true, true, 6, 8},      {3101, 10107, 10115, true, true, 15, 25},
        {3102, 10116, 10122, true, true, 6, 8},      {3103, 10123, 10126, false, true, 6, 8},
        {3104, 10127, 10131, true, true, 5, 7},      {3105, 10132, 10136, true, true, 3, 5},
        {3106, 10137, 10144, true, true, 12, 18},    {3107, 10145, 10150, true, true, 10, 13},
        {3108, 10151, 10154, false, true, 5, 8},     {3111, 10801, 10818, true, true, 7, 12},
        {3152, 15201, 15205, true, true, 4, 6},      {3153, 15301, 15303, true, true, 2, 3},
        {3154, 15401, 15403, false, true, 112, 112}, {3155, 15501, 15515, true, true, 20, 25},
        {3156, 15601, 15618, true, true, 15, 23},    {3157, 15701, 15713, true, true, 13, 18},
        {3158, 15800, 15807, true, true, 12, 15},    {5, 10101, 10135, true, false, 5, 9},
        {6, 10108, 10135, true, false, 5, 9},        {7, 10700, 10700, false, true, 5, 9},
        {8, 10801, 10818, true, false, 5, 9},        {13, 10150, 10153, false, true, 5, 9},
        {98, 19800, 19800, false, true, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        ResetMusicThemes();
        nextScene = 350;
        SetMusicTheme(c.theme);
        themePieceBudget = 1000;
        std::set<int32_t> seen;
        int32_t last = 0;
        bool repeated = false;
        for (int32_t i = 0; i < 200; i++) {
            const int32_t p = NextPiece();
            ASSERT_EQ(musicTheme, c.theme);
            EXPECT_GE(p, c.first);
            EXPECT_LE(p, c.last);
            repeated |= p == last;
            last = p;
            seen.insert(p);
        }
        if (c.every) {
            EXPECT_EQ(static_cast<int32_t>(seen.size()), c.last - c.first + 1);
        }
        EXPECT_EQ(repeated, !c.differ);
        int32_t fewest = INT32_MAX, most = INT32_MIN;
        for (int32_t i = 0; i < 300; i++) {
            gameClock += 4097;
            const int32_t length = PickThemeLength(c.theme);
            fewest = std::min(fewest, length);
            most = std::max(most, length);
        }
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
    }
}

// The themes' list: a negative request names the theme after it.
TEST_F(MusicThemes, TheListOfThemesInItsOrder) {
    const int32_t list[18] = {3151, 3152, 3153, 3100, 3102, 3104, 3156, 3157, 3101,
                              3106, 3107, 3155, 3108, 3111, 3103, 3105, 3158, 3154};
    for (int32_t k = 0; k < 18; k++) {
        EXPECT_EQ(PickThemeFromGroup(-list[k]), list[(k + 1) % 18]) << list[k];
    }
}

// The medley's parts on their own: how many pieces each part plays and which pieces.
class MusicMedley : public MusicThemes {};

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
