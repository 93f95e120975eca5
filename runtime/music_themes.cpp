/*
 * Chooses the music pieces. SetMusicTheme sets the current theme and clears the queued piece. When
 * nothing is queued, SelectMusicPiece asks the theme's rule for the next piece and stores its
 * resource number, with the music type bits, in queuedMusic. Themes in pieceRanges pick at random
 * from a run of pieces and switch to a related theme once themePiecesPlayed passes
 * themePieceBudget, a length PickThemeLength draws per theme. Theme 1 plays the medley, a few
 * small theme numbers use clock-based rules, and NewMusicTheme forces a switch at the next
 * selection.
 */
#include "runtime/music_themes.h"

#include <algorithm>
#include <atomic>

#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "runtime/inventory.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"

// musicTheme is the theme playing. lastMusicTheme is the one SelectMusicPiece saw last; a
// difference triggers a fade.
int32_t musicTheme;
int32_t lastMusicTheme;
// themePieceIndex is the last piece's index within its theme. themePiecesPlayed counts pieces
// since the theme started, or holds 1001 or 1002 as set by NewMusicTheme.
int32_t themePieceIndex;
int32_t themePiecesPlayed;

const int32_t themeList[themeListSize] = {3151, 3152, 3153, 3100, 3102, 3104, 3156, 3157, 3101,
                                          3106, 3107, 3155, 3108, 3111, 3103, 3105, 3158, 3154};
// Each entry belongs to the theme at the same index of themeList: its low byte is the most pieces
// and its high byte the fewest.
const uint16_t themeLengthTable[themeListSize] = {
    0x00F7, 0x0406, 0x0203, 0x0608, 0x0608, 0x0507, 0x0F17, 0x0D12, 0x0F19,
    0x0C12, 0x0A0D, 0x1419, 0x0508, 0x070C, 0x0608, 0x0305, 0x0C0F, 0x7070,
};
// PickThemeFromGroup swaps a theme in one of these groups for another member of the same group.
const int32_t themeGroup1[5] = {3152, 3153, 3100, 3102, 3104};
const int32_t themeGroup2[5] = {3156, 3157, 3101, 3106, 3107};
const int32_t themeGroup3[3] = {3155, 3108, 3111};

namespace {

constexpr uint16_t otherThemeLength = 0x0509;
// This value is above 1002, so a theme with this budget is never switched by NewMusicTheme's
// counts.
constexpr int32_t unlimitedPieces = 0x7FFFAAAA;
constexpr int32_t fadeMs = 1000;
constexpr ResourceNumber musicPieceType = 0x80000;  // piece p is the sound 0.8.p

int32_t IndexIn(const int32_t* list, int32_t size, int32_t theme) {
    for (int32_t i = 0; i < size; i++) {
        if (list[i] == theme) return i;
    }
    return -1;
}

void RequestFade() {
    musicFadeMs.store(fadeMs, std::memory_order_relaxed);
}

// The selector's tries for one piece: the clock shift K, the index it started
// from, and the piece chosen (0 none yet). The piece reaches queuedMusic in one
// store, complete with its type bits.
struct Tries {
    int32_t k;
    int32_t prev;
    int32_t piece;
    // done is set only by NextThemePiece; the other rules end the tries by making themePieceIndex
    // differ from prev.
    bool done;
};

void NextThemePiece(Tries& t, int32_t firstPiece, int32_t count, bool differ) {
    if (themePiecesPlayed > themePieceBudget) {
        // Over budget the theme changes first. A count of 1002 passes the negated theme, which
        // becomes the next theme in themeList; any other count gives another member of its group.
        int32_t theme = themePiecesPlayed == 1002 ? -musicTheme : musicTheme;
        int32_t playing = musicTheme;
        SetMusicTheme(PickThemeFromGroup(theme));
        if (musicTheme != playing) {
            t.k = 0;  // the try counter restarts: only the tries left depend on it
            // prev now equals the reset index, so SelectMusicPiece's loop goes on and the next try
            // uses the new theme's rule.
            t.prev = themePieceIndex;
            return;
        }
        // The related theme is this one (3154): its count starts again and its
        // next piece follows, so the selector never retries without end.
        themePiecesPlayed = 0;
    }
    savedMusicTheme = musicTheme;
    // i is 0-based, and themePieceIndex stores i + 1, so themePieceIndex - 1 is the previous piece
    // to avoid when differ is set.
    int32_t i = differ ? MusicRandomOtherThan(static_cast<uint32_t>(count), themePieceIndex - 1)
                       : MusicRandom(static_cast<uint32_t>(count));
    themePieceIndex = i + 1;
    t.piece = firstPiece + i;
    t.done = true;
}

// Theme 1: parts of the medley, each a run of pieces, never one of the last
// three parts again except through part 10.
void NextMedleyPiece(Tries& t) {
    if (medleyPiecesLeft < 1) {
        // m is 4, 5 with the blade listed, and 6 whenever laserFightMode is 0.
        int32_t m = 4;
        if (HasItem(bladeItemId)) m = 5;
        if (*runtimeHooks.laserFightMode == 0) m = 6;
        int32_t part = 0;
        // Part 10 comes only after more than five pieces and never twice running. Otherwise up to
        // 100 draws look for a part other than the last three; if none succeeds, the last draw is
        // kept.
        if (themePiecesPlayed > 5 && MusicRandom(5) <= 1 && medleyPart != 10) {
            part = 10;
        } else {
            for (int32_t i = 0; i < 100; i++) {
                part = MusicRandom(static_cast<uint32_t>(m)) + 1;
                if (part != medleyPart && part != previousMedleyPart && part != earlierMedleyPart) {
                    break;
                }
            }
        }
        // The part history shifts by one place.
        earlierMedleyPart = previousMedleyPart;
        previousMedleyPart = medleyPart;
        medleyPart = part;
        switch (part) {
            case 1:
            case 2:
                medleyPiecesLeft = MusicRandom(3) + 6;
                break;
            case 3:
                medleyPiecesLeft = MusicRandom(3) + 5;
                break;
            case 4:
                medleyPiecesLeft = MusicRandom(5) + 6;
                break;
            case 5:
                medleyPiecesLeft = MusicRandom(10) + 15;
                break;
            case 6:
                medleyPiecesLeft = MusicRandom(7) + 12;
                break;
            default:
                medleyPiecesLeft = MusicRandom(5) + 3;
                break;
        }
        // Each part change fades the music.
        RequestFade();
    }
    int32_t index = 1;
    switch (medleyPart) {
        case 1:
            index = MusicRandom(6) + 1;
            break;
        case 2:
            index = MusicRandom(7) + 16;
            break;
        case 3:
            index = MusicRandom(5) + 27;
            break;
        case 4:
            index = MusicRandom(5) + 32;
            break;
        case 5:
            index = MusicRandom(9) + 7;
            break;
        case 6:
            index = MusicRandom(8) + 37;
            break;
        case 10:
            index = MusicRandom(9) + 55;
            break;
        default:
            break;
    }
    themePieceIndex = index;
    t.piece = 10100 + index;
    medleyPiecesLeft--;
    // A prev of -1 never equals the index, so one try is enough.
    t.prev = -1;
}

struct PieceRange {
    int32_t theme, first, count;
    bool differ;
};
// Each entry holds the theme, its first piece number, its number of pieces, and whether a repeat
// of the last piece is avoided.
constexpr PieceRange pieceRanges[] = {
    {3100, 10101, 6, true},  {3101, 10107, 9, true},  {3102, 10116, 7, true},
    {3103, 10123, 4, false}, {3104, 10127, 5, true},  {3105, 10132, 5, true},
    {3106, 10137, 8, true},  {3107, 10145, 6, true},  {3108, 10151, 4, false},
    {3111, 10801, 18, true}, {3151, 15101, 7, true},  {3152, 15201, 5, true},
    {3153, 15301, 3, true},  {3154, 15401, 3, false}, {3155, 15501, 15, true},
    {3156, 15601, 18, true}, {3157, 15701, 13, true}, {3158, 15800, 8, true},
};

// One try of the current theme's rule; c is the clock shifted by the try counter.
void ApplyThemeRule(Tries& t) {
    for (const PieceRange& r : pieceRanges) {
        if (r.theme == musicTheme) {
            NextThemePiece(t, r.first, r.count, r.differ);
            return;
        }
    }
    // Each try shifts the clock one bit further, so a rule that draws from c gets a new value when
    // the last index came out again.
    int32_t c = gameClock >> t.k;
    switch (musicTheme) {
        case 1:
            NextMedleyPiece(t);
            break;
        case 5:
            // Theme 5 draws from indices 8 to 35 for positions 10 to 12 of every 13 pieces, and
            // from indices 1 to 7 otherwise.
            themePieceIndex = themePiecesPlayed % 13 >= 10 ? c % 28 + 8 : c % 7 + 1;
            t.piece = 10100 + themePieceIndex;
            break;
        case 6:
            // A prev of 0 means the theme's first piece, which is drawn from indices 8 to 11.
            themePieceIndex = t.prev == 0 ? c % 4 + 8 : c % 28 + 8;
            t.piece = 10100 + themePieceIndex;
            break;
        case 8:
            // Rules that leave t.piece at 0 get their piece number from the theme in
            // SelectMusicPiece.
            themePieceIndex = c % 18 + 1;
            break;
        case 13:
            themePieceIndex = MusicRandom(4) + 50;
            t.piece = 10100 + themePieceIndex;
            t.prev = -1;
            break;
        case 15:
            themePieceIndex = c % 11 + 1;
            break;
        case 18:
            themePieceIndex = t.prev == 0 ? c % 3 + 1 : c % 12 + 1;
            break;
        case 98:
            themePieceIndex = 0;
            // Index 0 with prev 1 ends the tries at once.
            t.prev = 1;
            break;
        case 154: {
            // Theme 155 moves to 154 after four pieces, and 154 to the medley after sixteen. The
            // piece for this try still comes from the old rule.
            if (themePiecesPlayed > 15) SetMusicTheme(1);
            int32_t r = MusicRandom(9);
            themePieceIndex = r + 7;
            t.piece = 10107 + r;
            t.prev = -1;
            break;
        }
        case 155: {
            if (themePiecesPlayed > 3) SetMusicTheme(154);
            int32_t r = MusicRandom(6);
            themePieceIndex = r + 45;
            t.piece = 10145 + r;
            t.prev = -1;
            break;
        }
        default:
            break;
    }
}

}  // namespace

void SetMusicTheme(int32_t theme) {
    // 3991 to 3993 name a group, and a random member is chosen.
    if (theme >= 3991 && theme <= 3993) theme = PickThemeFromGroup(theme);
    // A theme of zero or below stops the music.
    if (theme < 1) {
        themePieceIndex = 0;
        musicTheme = 0;
        queuedMusic.store(0, std::memory_order_relaxed);
        return;
    }
    if (theme == 3151) theme = 3152;
    if (theme == 15) theme = 3101;
    if (theme == 18) theme = 3157;
    // Saved even when the theme is unchanged; an unchanged theme keeps its queue and counts.
    savedMusicTheme = theme;
    if (theme == musicTheme) return;
    musicTheme = theme;
    themePieceIndex = 0;
    queuedMusic.store(0, std::memory_order_relaxed);
    themePiecesPlayed = 0;
    // For scenes up to 300 the budget stays as it was.
    if (nextScene > 300) themePieceBudget = PickThemeLength(theme);
}

int32_t PickThemeLength(int32_t theme) {
    int32_t i = IndexIn(themeList, themeListSize, theme);
    uint16_t value = i >= 0 ? themeLengthTable[i] : otherThemeLength;
    int32_t most = value & 0xFF;
    int32_t fewest = value >> 8;
    // 240 or more means no limit. For example, a high byte of 2 and a low byte of 9 give
    // MusicRandom(8) + 2.
    if (most >= 240) return unlimitedPieces;
    return MusicRandom(static_cast<uint32_t>(most - fewest + 1)) + fewest;
}

int32_t PickThemeFromGroup(int32_t theme) {
    if (theme <= 0) {
        // A negated listed theme gives the next theme in themeList, wrapping after the last; an
        // unlisted one gives a random entry.
        int32_t k = IndexIn(themeList, themeListSize, -theme);
        if (k >= 0) return themeList[(k + 1) % themeListSize];
        return themeList[MusicRandom(themeListSize)];
    }
    struct Group {
        const int32_t* members;
        int32_t size;
    };
    const Group groups[] = {{themeGroup1, 5}, {themeGroup2, 5}, {themeGroup3, 3}};
    for (const Group& g : groups) {
        int32_t i = IndexIn(g.members, g.size, theme);
        if (i >= 0) return g.members[MusicRandomOtherThan(static_cast<uint32_t>(g.size), i)];
    }
    // These listed themes outside any group, and 3991, move into the first group.
    if (theme == 3103 || theme == 3105 || theme == 3158 || theme == 3991)
        return themeGroup1[MusicRandom(5)];
    if (theme == 3992) return themeGroup2[MusicRandom(5)];
    if (theme == 3993) return themeGroup3[MusicRandom(3)];
    return theme;
}

void SelectMusicPiece() {
    if (lastMusicTheme != musicTheme) {
        // Fades only away from a theme that was playing, and only if no fade is already running.
        if (lastMusicTheme != 0 && musicFadeMs.load(std::memory_order_relaxed) == 0) {
            RequestFade();
        }
        lastMusicTheme = musicTheme;
        themePiecesPlayed = 0;
    }
    // Waits while the previous piece is still queued.
    if (queuedMusic.load(std::memory_order_relaxed) != 0 || musicTheme == 0) return;
    // Tries with clock shifts 5 to 15, until the index differs from the last one.
    Tries t{5, themePieceIndex, 0, false};
    for (int32_t total = 0; total < 64; total++) {
        ApplyThemeRule(t);
        t.k++;
        if (t.done || t.k > 15 || themePieceIndex != t.prev) break;
    }
    // A theme from a damaged save far beyond the game's own names a piece no set holds; held
    // within a bound its piece number cannot overflow.
    constexpr int32_t themeBound = 1 << 20;
    // For example, theme 8 with index 5 gives 10000 + 800 + 5 = 10805.
    if (t.piece == 0)
        t.piece = 10000 + 100 * std::clamp(musicTheme, -themeBound, themeBound) + themePieceIndex;
    themePiecesPlayed++;
    queuedMusic.store(static_cast<ResourceNumber>(t.piece) | musicPieceType,
                      std::memory_order_relaxed);
}

void NewMusicTheme(int32_t withShift) {
    // Both values exceed any budget PickThemeLength draws, except the unlimited one, so a listed
    // theme's next selection changes the theme.
    themePiecesPlayed = withShift ? 1002 : 1001;
}

void ResetMusicThemes() {
    musicTheme = lastMusicTheme = themePieceIndex = themePiecesPlayed = 0;
}

void RestartMusicThemes() {
    ResetMusicThemes();
    // lastMusicTheme stays 0, so the first selection does not fade.
    musicTheme = 1;
    queuedMusic.store(0, std::memory_order_relaxed);
}
