// The list of films and their subtitle cues.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "frontend/cutscene_tables.h"
#include "frontend/screen_ramps.h"
#include "runtime/disc.h"
#include "runtime/text_colours.h"

namespace {

// Expected outline of one film's cue table, compared against the table found through
// FindCutsceneEntry(film).
struct CueShape {
    // Film number passed to FindCutsceneEntry.
    int32_t film;
    // Number of cues before the end entry, then the frames of the first and last cue, which also
    // set the even spacing the test expects.
    int count, first, last;
    // Every line number the cues use; checked as a set, so order and repeats don't matter.
    std::set<int> lines;
    int appended;  // cues beginning with "+"
    // Ramps the cues use, compared by pointer identity as a set.
    std::vector<const uint16_t*> ramps;
};

// One outline for each film that has a cue table (16 films, 169 cues in all); the test checks that
// the table holds no other films with cues.
std::vector<CueShape> Shapes() {
    return {
        {101,
         67,
         20,
         6185,
         {1, 2, 3, 4, 5},
         5,
         {whiteTextRamp, filmWhiteRamp, filmRedRamp, blueTextRamp, filmOrangeRamp}},
        {102, 8, 140, 815, {1, 2}, 2, {filmWhiteRamp}},
        {2, 4, 380, 790, {1}, 1, {filmWhiteRamp}},
        {4, 2, 460, 535, {1}, 0, {filmWhiteRamp}},
        {10, 5, 525, 721, {1, 2}, 0, {blueTextRamp}},
        {11, 5, 50, 515, {1}, 1, {blueTextRamp, filmRedRamp, filmCyanRamp}},
        {16, 6, 215, 840, {1}, 0, {filmVioletRamp}},
        {8, 5, 10, 730, {1, 2}, 0, {filmWhiteRamp, filmAmberRamp}},
        {17, 4, 20, 260, {1, 2}, 0, {filmAmberRamp, filmWhiteRamp}},
        {5,
         13,
         5,
         1751,
         {1, 2},
         0,
         {filmGreenRamp, filmLavenderRamp, filmWhiteRamp, filmAmberRamp, redTextRamp,
          filmCyanRamp}},
        {9, 2, 205, 820, {1}, 0, {filmYellowRamp, filmCyanRamp}},
        {27, 2, 300, 370, {1, 2}, 0, {filmRedOrangeRamp}},
        {24, 2, 30, 85, {1}, 0, {filmWhiteRamp}},
        {25, 8, 740, 1820, {1, 2}, 0, {blueTextRamp, filmWhiteRamp}},
        {26, 24, 1, 1821, {1, 2}, 0, {filmWhiteRamp}},
        {15, 12, 400, 2360, {1, 2}, 0, {filmSeaGreenRamp}},
    };
}

// Checks the whole table against a full list: the count must match, so a film in the table but
// missing here fails the first assertion.
TEST(CutsceneTables, EveryFilmOnceWithItsFileSeenBitAndFollowUp) {
    // One expected table entry: its film number, its file name and its seen bit, with -1 compared
    // like any other value.
    struct Row {
        int32_t number;
        const char* file;
        int seenBit;
    };
    const Row rows[] = {
        {1, "intro1n.avi", 0},     {101, "intro2n.avi", 0},   {102, "intro3n.avi", 0},
        {2, "tv3avi.avi", 1},      {3, "resetka.avi", -1},    {4, "mtm1st.avi", -1},
        {5, "racija.avi", 7},      {6, "pris.avi", 7},        {7, "impslow.avi", 9},
        {8, "ventmars.avi", 5},    {9, "impcatch.avi", 8},    {10, "mtm2nda.avi", 3},
        {11, "astro.avi", 3},      {12, "biokon.avi", 2},     {13, "bioout.avi", -1},
        {14, "biono.avi", -1},     {15, "trailer.avi", -1},   {16, "drr.avi", 4},
        {17, "cydpr.avi", 6},      {18, "implant.avi", 10},   {19, "todraco.avi", 11},
        {20, "killrep7.avi", 12},  {21, "wgelev.avi", 13},    {22, "hmarrive.avi", 14},
        {23, "hmelev.avi", 15},    {24, "hmtelep.avi", 16},   {25, "endseq.avi", 17},
        {26, "epilog.avi", -1},    {27, "hangtrap.avi", -1},  {901, "dthdrone.avi", -1},
        {902, "dthdron2.avi", -1}, {903, "dthlaser.avi", -1}, {904, "killwalk.avi", -1},
        {905, "killwhib.avi", -1}, {906, "dthentry.avi", -1},
    };
    // The 35 rows must equal cutsceneEntryCount, so the lookups below cover every entry.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(cutsceneEntryCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        const CutsceneEntry* entry = FindCutsceneEntry(row.number);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->file, row.file);
        EXPECT_EQ(entry->seenBit, row.seenBit);
    }
    // Numbers just outside each listed range (28 after 27, 100 and 103 around 101–102, 900 and 907
    // around 901–906) must find no entry.
    for (int32_t n : {0, -1, 28, 100, 103, 900, 907, 10015})
        EXPECT_EQ(FindCutsceneEntry(n), nullptr);
    // The two films the disc table holds.
    EXPECT_TRUE(IsCutsceneListed(15) && IsCutsceneListed(903));
}

TEST(CutsceneTables, CueTablesHaveTheShapeOfTheirFilms) {
    int total = 0, tables = 0;
    // Counts the entries that carry a cue table, so a table for a film with no outline here fails.
    for (const CutsceneEntry& entry : cutsceneEntries) tables += entry.cues != nullptr;
    const std::vector<CueShape> shapes = Shapes();
    EXPECT_EQ(tables, static_cast<int>(shapes.size()));
    for (const CueShape& shape : shapes) {
        SCOPED_TRACE(shape.film);
        const CutsceneEntry* entry = FindCutsceneEntry(shape.film);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->cues, nullptr);
        // The span must hold exactly count cues; the end entry at index count lies outside it and
        // is checked through the raw pointer.
        const std::span<const CutsceneCue> cues = CutsceneCues(*entry);
        ASSERT_EQ(static_cast<int>(cues.size()), shape.count);
        EXPECT_EQ(entry->cues[shape.count].frame, 0);  // the end entry
        EXPECT_EQ(cues.front().frame, shape.first);
        EXPECT_EQ(cues.back().frame, shape.last);
        std::set<int> lines;
        std::set<const uint16_t*> ramps;
        int appended = 0;
        for (size_t i = 0; i < cues.size(); ++i) {
            const CutsceneCue& cue = cues[i];
            // A cue whose text starts with '+' adds to the line the cue before wrote.
            const bool continues = cue.text != nullptr && cue.text[0] == '+';
            // The first cue has no predecessor; its frame is checked against shape.first above.
            if (i > 0) {
                // Frames must strictly increase, continuing cues included.
                EXPECT_GT(cue.frame, cues[i - 1].frame);
                // Evenly spread: no gap more than a frame wider than another (a cue that
                // continues its line comes within that line's hold, below).
                const int even =
                    (shape.last - shape.first) * static_cast<int>(i) / (shape.count - 1);
                // Only continuing cues are exempt, since they sit inside the previous cue's hold.
                // For film 102 (140 to 815, 8 cues), cue 1 gets 675 * 1 / 7 = 96, so frame 236.
                if (!continues) {
                    EXPECT_EQ(cue.frame, shape.first + even) << "cue " << i;
                }
            }
            lines.insert(cue.line);
            ramps.insert(cue.ramp);
            EXPECT_EQ(cue.font, cue.line <= 2 ? 3 : 1) << "cue " << i;
            ASSERT_NE(cue.text, nullptr);
            EXPECT_LT(std::strlen(cue.text), 40u);
            if (cue.text[0] == '+') {
                ++appended;
                // Appended to the line the cue before wrote, while that line still shows: the
                // line empties its hold after its last letter (lines 1 and 2: 4 s, 3 and 4:
                // 20 s, 5: 2 s), and typed at once (0 ms a letter) that is its hold after the
                // cue before. Our films run at 15 frames a second; a cue may be seen a frame
                // late.
                ASSERT_GT(i, 0u);
                EXPECT_EQ(cue.line, cues[i - 1].line);
                const int holdMs = cue.line <= 2 ? 4000 : cue.line <= 4 ? 20000 : 2000;
                // The extra frame allows for the cue being seen a frame late; a 10-frame gap
                // counts as 11 * 1000 / 15 = 733 ms.
                const int gapMs = (cue.frame - cues[i - 1].frame + 1) * 1000 / 15;
                EXPECT_LT(gapMs, holdMs) << "cue " << i << " " << cue.text;
            }
        }
        EXPECT_EQ(lines, shape.lines);
        EXPECT_EQ(ramps, std::set<const uint16_t*>(shape.ramps.begin(), shape.ramps.end()));
        EXPECT_EQ(appended, shape.appended);
        if (shape.film == 101) {
            for (const CutsceneCue& cue : cues)
                EXPECT_EQ(cue.ramp == whiteTextRamp, cue.line >= 3) << cue.text;
        }
        if (shape.film == 15) {
            for (size_t i = 0; i < cues.size(); ++i) EXPECT_EQ(cues[i].line, 1 + i % 2);
        }
        total += shape.count;
    }
    // Sum of the 16 outlines' counts, which catches an outline being dropped from Shapes.
    EXPECT_EQ(total, 169);
    // Index 11 is the twelfth cue, so the text carries its own position out of 67.
    EXPECT_STREQ(FindCutsceneEntry(101)->cues[11].text, "INTRODUCTION, 12 of 67");
}

}  // namespace
