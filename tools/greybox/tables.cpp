/*
 * Holds the greybox data set's fixed tables and the functions that hand them out: fonts with their
 * heights, the pager's lines, the scene list, background variants and music piece numbers. The
 * fonts and pager lines are spans over static arrays. The scene list is a span over a vector built
 * once, so all three views stay valid for the whole run. The variant and piece lists are built
 * fresh on each call.
 */
#include "tools/greybox/tables.h"

#include "runtime/scene_registry.h"
#include "tests/support/font_fixture.h"

namespace {

// Eleven pairs of font index and height, in FontEntry's field order.
constexpr FontEntry fonts[] = {
    {1, 20}, {3, 14}, {4, 10},  {5, 16},   {6, 12},   {7, 14},
    {8, 14}, {9, 16}, {53, 16}, {104, 18}, {106, 12},
};

// A line's style is a speaker index, ORed with this mark on tagged lines; the indices used here
// run from 0 to 9.
constexpr int tag = textLineTagMark;
// The only line with a true condition sits between the two parts of the log.
constexpr PagerLine pagerLines[] = {
    {false, "Log of the night shift, greybox edition.", 0},
    {false, "Nothing here is the real story; it only fills the page.", 0},
    {false, "WALKER woke up in a room with no door handle.", 0 | tag},
    {false, "The lamp hummed like it knew something.", 0},
    {false, "RIPPER counted the exits twice and found one.", 1 | tag},
    {false, "Two is better than one, he said. One will do.", 1},
    {false, "MARSHALL kept the keys on a string round his neck.", 2 | tag},
    {false, "Nobody asked why the string was red.", 2},
    {false, "BRADLEY read the manifest out loud, slowly.", 3 | tag},
    {false, "Crates of nothing, stacked to the ceiling.", 3},
    {false, "JESSICA drew a map on the back of a ration card.", 4 | tag},
    {false, "North was wherever the coffee was.", 4},
    {false, "The doctor wrote everything down in pencil.", 5 | tag},
    {false, "Ink is for people who are sure, she said.", 5},
    {false, "The grey ones watched from behind the glass.", 6 | tag},
    {false, "They never blinked. Maybe they could not.", 6},
    {false, "A voice from the speaker asked for patience.", 7 | tag},
    {false, "Patience was not on the list of supplies.", 7},
    {false, "Somebody scratched a tally on the wall: nine.", 8},
    {false, "Or it was a drawing of a fence. Hard to say.", 9},
    {false, "The vent rattled every time the pumps started.", 0},
    {false, "WALKER put his ear to it and heard music.", 0 | tag},
    {false, "Far away, a door closed without a sound.", 1},
    {false, "The corridor lights went out one by one.", 1 | tag},
    {false, "Then they came back, in a different order.", 2},
    {false, "MARSHALL said it was a test. Of what, he did not say.", 2 | tag},
    {false, "The food tasted of tin and good intentions.", 3},
    {false, "BRADLEY saved the crusts for later.", 3 | tag},
    {false, "Later never comes, JESSICA told him.", 4},
    {false, "It did come. It was Tuesday.", 4 | tag},
    {false, "The doctor measured the room with her shoes.", 5},
    {false, "Eleven shoes long, nine shoes wide.", 5 | tag},
    {false, "A grey one tapped the glass three times.", 6},
    {false, "Three taps meant something. Everything did.", 6 | tag},
    {false, "The clock on the wall ran backwards on Sundays.", 7},
    {false, "Nobody remembered which day was Sunday.", 7 | tag},
    {false, "A note under the door: KEEP CALM. KEEP WALKING.", 0},
    {false, "WALKER kept walking. The room kept being small.", 0 | tag},
    {false, "RIPPER found a screw and pocketed it.", 1},
    {false, "You never know, he said. He was right.", 1 | tag},
    {false, "MARSHALL traded a key for a story.", 2},
    {false, "The story was better than the key.", 2 | tag},
    {false, "BRADLEY learned to whistle through the grille.", 3},
    {false, "The grille whistled back, a semitone flat.", 3 | tag},
    {false, "JESSICA folded the map into a bird.", 4},
    {false, "The bird pointed north. Toward the coffee.", 4 | tag},
    {false, "The doctor signed the last page and smiled.", 5},
    {false, "Pencil, of course. Just in case.", 5 | tag},
    {false, "The grey ones left the glass for a moment.", 6},
    {false, "A moment was all anybody needed.", 6 | tag},
    {false, "The speaker crackled: thank you for waiting.", 7},
    {false, "End of the first part of the log.", 0},
    {true, "ALWAYSPLAYED", 0},
    {false, "Second part: shown once the talks have begun.", 0},
    {false, "WALKER found the door handle. It was his own.", 0 | tag},
    {false, "RIPPER laughed for the first time in days.", 1 | tag},
    {false, "MARSHALL cut the red string and kept the keys.", 2 | tag},
    {false, "JESSICA let the paper bird fly.", 4 | tag},
    {false, "The doctor erased one line. Only one.", 5 | tag},
    {false, "End of the log.", 0},
};

}  // namespace

std::span<const int32_t> GreyboxScenes() {
    // Built from sceneTable on the first call, in its row order with duplicates kept; the returned
    // span points into this static vector.
    static const std::vector<int32_t> scenes = [] {
        std::vector<int32_t> s;
        for (const SceneTableRow& row : sceneTable) s.push_back(row.scene);
        return s;
    }();
    return scenes;
}

std::vector<ResourceNumber> BackgroundVariants() {
    // Fourteen numbers: 243 and 501 with variant 1, then each of scenes 821-826 with variants 1
    // and 2, in that order.
    std::vector<ResourceNumber> v = {MakeResourceNumber(243, rtBackground, 1),
                                     MakeResourceNumber(501, rtBackground, 1)};
    for (uint32_t scene = 821; scene <= 826; scene++)
        for (uint32_t n = 1; n <= 2; n++) v.push_back(MakeResourceNumber(scene, rtBackground, n));
    return v;
}

std::vector<int> MusicPieces() {
    // Inclusive ranges, expanded in order into 177 pieces; a range with equal ends, such as the
    // last one, adds a single piece.
    static const int ranges[][2] = {{10101, 10163}, {10801, 10818}, {11501, 11511}, {11801, 11812},
                                    {15101, 15107}, {15201, 15205}, {15301, 15303}, {15401, 15403},
                                    {15501, 15515}, {15601, 15618}, {15701, 15713}, {15800, 15807},
                                    {19800, 19800}};
    std::vector<int> pieces;
    for (const auto& r : ranges)
        for (int p = r[0]; p <= r[1]; p++) pieces.push_back(p);
    return pieces;
}

std::span<const FontEntry> GreyboxFonts() {
    return fonts;
}

std::span<const PagerLine> PagerLines() {
    return pagerLines;
}
