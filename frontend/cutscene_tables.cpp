/*
 * Holds the game's film list, the subtitle cue tables it points to, and two lookups over them.
 * FindCutsceneEntry maps a cutscene number to its row by scanning cutsceneEntries. CutsceneCues
 * turns a row's cue pointer into a span that stops at the table's end cue. The cue tables sit in
 * an anonymous namespace, so the rows are the only way to reach them. Each table must end with a
 * frame-0 cue, because the span's length is found by counting up to it.
 */
#include "frontend/cutscene_tables.h"

#include "frontend/screen_ramps.h"
#include "runtime/text_colours.h"

namespace {

// Our films are placeholders, so are their subtitles: each cue names its film and its place
// ("INTRODUCTION, 12 of 67"). Per film: the first cue on the first frame of the film's cue
// range, the last on its last, the others spread evenly between; speech on lines 1 and 2
// (font 3), the captions of film 101 on lines 3 to 5 (font 1). A cue that continues its line
// ("+") comes while the line still shows, at most half the line's hold after the cue before
// (our films run at 15 frames a second: 30 frames on lines 1 and 2, 15 on line 5), since the
// line empties once its hold is over.
constexpr CutsceneCue film101Cues[] = {
    {20, 3, 1, whiteTextRamp, "INTRODUCTION, 1 of 67"},
    {113, 3, 1, whiteTextRamp, "+, 2 of 67"},
    {206, 1, 3, filmWhiteRamp, "INTRODUCTION, 3 of 67"},
    {300, 2, 3, filmRedRamp, "INTRODUCTION, 4 of 67"},
    {393, 1, 3, blueTextRamp, "INTRODUCTION, 5 of 67"},
    {487, 2, 3, filmOrangeRamp, "INTRODUCTION, 6 of 67"},
    {580, 1, 3, filmWhiteRamp, "INTRODUCTION, 7 of 67"},
    {673, 2, 3, filmRedRamp, "INTRODUCTION, 8 of 67"},
    {767, 1, 3, blueTextRamp, "INTRODUCTION, 9 of 67"},
    {860, 2, 3, filmOrangeRamp, "INTRODUCTION, 10 of 67"},
    {954, 1, 3, filmWhiteRamp, "INTRODUCTION, 11 of 67"},
    {1047, 2, 3, filmRedRamp, "INTRODUCTION, 12 of 67"},
    {1140, 1, 3, blueTextRamp, "INTRODUCTION, 13 of 67"},
    {1234, 4, 1, whiteTextRamp, "INTRODUCTION, 14 of 67"},
    {1327, 4, 1, whiteTextRamp, "+, 15 of 67"},
    {1421, 2, 3, filmOrangeRamp, "INTRODUCTION, 16 of 67"},
    {1514, 1, 3, filmWhiteRamp, "INTRODUCTION, 17 of 67"},
    {1607, 2, 3, filmRedRamp, "INTRODUCTION, 18 of 67"},
    {1701, 1, 3, blueTextRamp, "INTRODUCTION, 19 of 67"},
    {1794, 2, 3, filmOrangeRamp, "INTRODUCTION, 20 of 67"},
    {1888, 1, 3, filmWhiteRamp, "INTRODUCTION, 21 of 67"},
    {1981, 2, 3, filmRedRamp, "INTRODUCTION, 22 of 67"},
    {2075, 1, 3, blueTextRamp, "INTRODUCTION, 23 of 67"},
    {2168, 2, 3, filmOrangeRamp, "INTRODUCTION, 24 of 67"},
    {2261, 1, 3, filmWhiteRamp, "INTRODUCTION, 25 of 67"},
    {2355, 2, 3, filmRedRamp, "INTRODUCTION, 26 of 67"},
    {2448, 5, 1, whiteTextRamp, "INTRODUCTION, 27 of 67"},
    {2463, 5, 1, whiteTextRamp, "+, 28 of 67"},
    {2635, 1, 3, blueTextRamp, "INTRODUCTION, 29 of 67"},
    {2728, 2, 3, filmOrangeRamp, "INTRODUCTION, 30 of 67"},
    {2822, 1, 3, filmWhiteRamp, "INTRODUCTION, 31 of 67"},
    {2915, 2, 3, filmRedRamp, "INTRODUCTION, 32 of 67"},
    {3009, 1, 3, blueTextRamp, "INTRODUCTION, 33 of 67"},
    {3102, 2, 3, filmOrangeRamp, "INTRODUCTION, 34 of 67"},
    {3195, 1, 3, filmWhiteRamp, "INTRODUCTION, 35 of 67"},
    {3289, 2, 3, filmRedRamp, "INTRODUCTION, 36 of 67"},
    {3382, 1, 3, blueTextRamp, "INTRODUCTION, 37 of 67"},
    {3476, 2, 3, filmOrangeRamp, "INTRODUCTION, 38 of 67"},
    {3569, 1, 3, filmWhiteRamp, "INTRODUCTION, 39 of 67"},
    {3662, 3, 1, whiteTextRamp, "INTRODUCTION, 40 of 67"},
    {3756, 3, 1, whiteTextRamp, "+, 41 of 67"},
    {3849, 2, 3, filmRedRamp, "INTRODUCTION, 42 of 67"},
    {3943, 1, 3, blueTextRamp, "INTRODUCTION, 43 of 67"},
    {4036, 2, 3, filmOrangeRamp, "INTRODUCTION, 44 of 67"},
    {4130, 1, 3, filmWhiteRamp, "INTRODUCTION, 45 of 67"},
    {4223, 2, 3, filmRedRamp, "INTRODUCTION, 46 of 67"},
    {4316, 1, 3, blueTextRamp, "INTRODUCTION, 47 of 67"},
    {4410, 2, 3, filmOrangeRamp, "INTRODUCTION, 48 of 67"},
    {4503, 1, 3, filmWhiteRamp, "INTRODUCTION, 49 of 67"},
    {4597, 2, 3, filmRedRamp, "INTRODUCTION, 50 of 67"},
    {4690, 1, 3, blueTextRamp, "INTRODUCTION, 51 of 67"},
    {4783, 2, 3, filmOrangeRamp, "INTRODUCTION, 52 of 67"},
    {4877, 4, 1, whiteTextRamp, "INTRODUCTION, 53 of 67"},
    {4970, 4, 1, whiteTextRamp, "+, 54 of 67"},
    {5064, 1, 3, filmWhiteRamp, "INTRODUCTION, 55 of 67"},
    {5157, 2, 3, filmRedRamp, "INTRODUCTION, 56 of 67"},
    {5250, 1, 3, blueTextRamp, "INTRODUCTION, 57 of 67"},
    {5344, 2, 3, filmOrangeRamp, "INTRODUCTION, 58 of 67"},
    {5437, 1, 3, filmWhiteRamp, "INTRODUCTION, 59 of 67"},
    {5531, 2, 3, filmRedRamp, "INTRODUCTION, 60 of 67"},
    {5624, 1, 3, blueTextRamp, "INTRODUCTION, 61 of 67"},
    {5717, 2, 3, filmOrangeRamp, "INTRODUCTION, 62 of 67"},
    {5811, 1, 3, filmWhiteRamp, "INTRODUCTION, 63 of 67"},
    {5904, 2, 3, filmRedRamp, "INTRODUCTION, 64 of 67"},
    {5998, 1, 3, blueTextRamp, "INTRODUCTION, 65 of 67"},
    {6091, 2, 3, filmOrangeRamp, "INTRODUCTION, 66 of 67"},
    {6185, 1, 3, filmWhiteRamp, "INTRODUCTION, 67 of 67"},
    {0, 0, 0, nullptr, nullptr},
};
// The eight slots run evenly from frame 140 to 815, about 96.4 frames apart, rounded down: slot 3
// is 140 + 2 × 96.4 = 332.9, so 332. Slots 2 and 6 are "+" cues instead, each 30 frames after the
// cue it continues (170 and 555), on the same line and ramp.
constexpr CutsceneCue film102Cues[] = {
    {140, 1, 3, filmWhiteRamp, "INTRODUCTION END, 1 of 8"},
    {170, 1, 3, filmWhiteRamp, "+, 2 of 8"},
    {332, 2, 3, filmWhiteRamp, "INTRODUCTION END, 3 of 8"},
    {429, 1, 3, filmWhiteRamp, "INTRODUCTION END, 4 of 8"},
    {525, 2, 3, filmWhiteRamp, "INTRODUCTION END, 5 of 8"},
    {555, 2, 3, filmWhiteRamp, "+, 6 of 8"},
    {718, 1, 3, filmWhiteRamp, "INTRODUCTION END, 7 of 8"},
    {815, 2, 3, filmWhiteRamp, "INTRODUCTION END, 8 of 8"},
    {0, 0, 0, nullptr, nullptr},
};
// Three gaps of about 136.7 frames from 380 to 790 put cue 3 at 653. Slot 2 is a "+" cue at 410,
// 30 frames after the first.
constexpr CutsceneCue film2Cues[] = {
    {380, 1, 3, filmWhiteRamp, "FILM 2, 1 of 4"},
    {410, 1, 3, filmWhiteRamp, "+, 2 of 4"},
    {653, 1, 3, filmWhiteRamp, "FILM 2, 3 of 4"},
    {790, 1, 3, filmWhiteRamp, "FILM 2, 4 of 4"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film4Cues[] = {
    {460, 1, 3, filmWhiteRamp, "FILM 4, 1 of 2"},
    {535, 1, 3, filmWhiteRamp, "FILM 4, 2 of 2"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film10Cues[] = {
    {525, 1, 3, blueTextRamp, "FILM 10, 1 of 5"}, {574, 2, 3, blueTextRamp, "FILM 10, 2 of 5"},
    {623, 1, 3, blueTextRamp, "FILM 10, 3 of 5"}, {672, 2, 3, blueTextRamp, "FILM 10, 4 of 5"},
    {721, 1, 3, blueTextRamp, "FILM 10, 5 of 5"}, {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film11Cues[] = {
    {50, 1, 3, blueTextRamp, "FILM 11, 1 of 5"},  {80, 1, 3, blueTextRamp, "+, 2 of 5"},
    {282, 1, 3, filmRedRamp, "FILM 11, 3 of 5"},  {398, 1, 3, filmCyanRamp, "FILM 11, 4 of 5"},
    {515, 1, 3, blueTextRamp, "FILM 11, 5 of 5"}, {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film16Cues[] = {
    {215, 1, 3, filmVioletRamp, "FILM 16, 1 of 6"},
    {340, 1, 3, filmVioletRamp, "FILM 16, 2 of 6"},
    {465, 1, 3, filmVioletRamp, "FILM 16, 3 of 6"},
    {590, 1, 3, filmVioletRamp, "FILM 16, 4 of 6"},
    {715, 1, 3, filmVioletRamp, "FILM 16, 5 of 6"},
    {840, 1, 3, filmVioletRamp, "FILM 16, 6 of 6"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film8Cues[] = {
    {10, 1, 3, filmWhiteRamp, "FILM 8, 1 of 5"},  {190, 2, 3, filmAmberRamp, "FILM 8, 2 of 5"},
    {370, 1, 3, filmWhiteRamp, "FILM 8, 3 of 5"}, {550, 2, 3, filmAmberRamp, "FILM 8, 4 of 5"},
    {730, 1, 3, filmWhiteRamp, "FILM 8, 5 of 5"}, {0, 0, 0, nullptr, nullptr},
};
// Steps of 80 frames from 20 to 260, alternating line and ramp like film 8 but starting with
// amber.
constexpr CutsceneCue film17Cues[] = {
    {20, 1, 3, filmAmberRamp, "FILM 17, 1 of 4"},
    {100, 2, 3, filmWhiteRamp, "FILM 17, 2 of 4"},
    {180, 1, 3, filmAmberRamp, "FILM 17, 3 of 4"},
    {260, 2, 3, filmWhiteRamp, "FILM 17, 4 of 4"},
    {0, 0, 0, nullptr, nullptr},
};
// Twelve gaps of 145.5 frames from 5 to 1751 give cue 2 at 150.5, rounded down to 150, and cue 3
// at 296. The ramps repeat a cycle of six, so cues 1, 7 and 13 share green.
constexpr CutsceneCue film5Cues[] = {
    {5, 1, 3, filmGreenRamp, "FILM 5, 1 of 13"},
    {150, 2, 3, filmLavenderRamp, "FILM 5, 2 of 13"},
    {296, 1, 3, filmWhiteRamp, "FILM 5, 3 of 13"},
    {441, 2, 3, filmAmberRamp, "FILM 5, 4 of 13"},
    {587, 1, 3, redTextRamp, "FILM 5, 5 of 13"},
    {732, 2, 3, filmCyanRamp, "FILM 5, 6 of 13"},
    {878, 1, 3, filmGreenRamp, "FILM 5, 7 of 13"},
    {1023, 2, 3, filmLavenderRamp, "FILM 5, 8 of 13"},
    {1169, 1, 3, filmWhiteRamp, "FILM 5, 9 of 13"},
    {1314, 2, 3, filmAmberRamp, "FILM 5, 10 of 13"},
    {1460, 1, 3, redTextRamp, "FILM 5, 11 of 13"},
    {1605, 2, 3, filmCyanRamp, "FILM 5, 12 of 13"},
    {1751, 1, 3, filmGreenRamp, "FILM 5, 13 of 13"},
    {0, 0, 0, nullptr, nullptr},
};
// Two line-1 cues 615 frames apart, yellow then cyan.
constexpr CutsceneCue film9Cues[] = {
    {205, 1, 3, filmYellowRamp, "FILM 9, 1 of 2"},
    {820, 1, 3, filmCyanRamp, "FILM 9, 2 of 2"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film27Cues[] = {
    {300, 1, 3, filmRedOrangeRamp, "FILM 27, 1 of 2"},
    {370, 2, 3, filmRedOrangeRamp, "FILM 27, 2 of 2"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film24Cues[] = {
    {30, 1, 3, filmWhiteRamp, "FILM 24, 1 of 2"},
    {85, 1, 3, filmWhiteRamp, "FILM 24, 2 of 2"},
    {0, 0, 0, nullptr, nullptr},
};
constexpr CutsceneCue film25Cues[] = {
    {740, 1, 3, blueTextRamp, "END SEQUENCE, 1 of 8"},
    {894, 2, 3, filmWhiteRamp, "END SEQUENCE, 2 of 8"},
    {1048, 1, 3, blueTextRamp, "END SEQUENCE, 3 of 8"},
    {1202, 2, 3, filmWhiteRamp, "END SEQUENCE, 4 of 8"},
    {1357, 1, 3, blueTextRamp, "END SEQUENCE, 5 of 8"},
    {1511, 2, 3, filmWhiteRamp, "END SEQUENCE, 6 of 8"},
    {1665, 1, 3, blueTextRamp, "END SEQUENCE, 7 of 8"},
    {1820, 2, 3, filmWhiteRamp, "END SEQUENCE, 8 of 8"},
    {0, 0, 0, nullptr, nullptr},
};
// Starts on frame 1, the lowest frame a real cue may have, since a frame of 0 would be read as the
// end of the table. 23 gaps of about 79.1 frames reach 1821.
constexpr CutsceneCue film26Cues[] = {
    {1, 1, 3, filmWhiteRamp, "EPILOGUE, 1 of 24"},
    {80, 2, 3, filmWhiteRamp, "EPILOGUE, 2 of 24"},
    {159, 1, 3, filmWhiteRamp, "EPILOGUE, 3 of 24"},
    {238, 2, 3, filmWhiteRamp, "EPILOGUE, 4 of 24"},
    {317, 1, 3, filmWhiteRamp, "EPILOGUE, 5 of 24"},
    {396, 2, 3, filmWhiteRamp, "EPILOGUE, 6 of 24"},
    {475, 1, 3, filmWhiteRamp, "EPILOGUE, 7 of 24"},
    {554, 2, 3, filmWhiteRamp, "EPILOGUE, 8 of 24"},
    {634, 1, 3, filmWhiteRamp, "EPILOGUE, 9 of 24"},
    {713, 2, 3, filmWhiteRamp, "EPILOGUE, 10 of 24"},
    {792, 1, 3, filmWhiteRamp, "EPILOGUE, 11 of 24"},
    {871, 2, 3, filmWhiteRamp, "EPILOGUE, 12 of 24"},
    {950, 1, 3, filmWhiteRamp, "EPILOGUE, 13 of 24"},
    {1029, 2, 3, filmWhiteRamp, "EPILOGUE, 14 of 24"},
    {1108, 1, 3, filmWhiteRamp, "EPILOGUE, 15 of 24"},
    {1187, 2, 3, filmWhiteRamp, "EPILOGUE, 16 of 24"},
    {1267, 1, 3, filmWhiteRamp, "EPILOGUE, 17 of 24"},
    {1346, 2, 3, filmWhiteRamp, "EPILOGUE, 18 of 24"},
    {1425, 1, 3, filmWhiteRamp, "EPILOGUE, 19 of 24"},
    {1504, 2, 3, filmWhiteRamp, "EPILOGUE, 20 of 24"},
    {1583, 1, 3, filmWhiteRamp, "EPILOGUE, 21 of 24"},
    {1662, 2, 3, filmWhiteRamp, "EPILOGUE, 22 of 24"},
    {1741, 1, 3, filmWhiteRamp, "EPILOGUE, 23 of 24"},
    {1821, 2, 3, filmWhiteRamp, "EPILOGUE, 24 of 24"},
    {0, 0, 0, nullptr, nullptr},
};
// Eleven gaps of about 178.2 frames from 400 to 2360; cue 7 comes at 400 + 6 × 178.2 = 1469.1, so
// 1469. All cues use the sea-green ramp.
constexpr CutsceneCue film15Cues[] = {
    {400, 1, 3, filmSeaGreenRamp, "TRAILER, 1 of 12"},
    {578, 2, 3, filmSeaGreenRamp, "TRAILER, 2 of 12"},
    {756, 1, 3, filmSeaGreenRamp, "TRAILER, 3 of 12"},
    {934, 2, 3, filmSeaGreenRamp, "TRAILER, 4 of 12"},
    {1112, 1, 3, filmSeaGreenRamp, "TRAILER, 5 of 12"},
    {1290, 2, 3, filmSeaGreenRamp, "TRAILER, 6 of 12"},
    {1469, 1, 3, filmSeaGreenRamp, "TRAILER, 7 of 12"},
    {1647, 2, 3, filmSeaGreenRamp, "TRAILER, 8 of 12"},
    {1825, 1, 3, filmSeaGreenRamp, "TRAILER, 9 of 12"},
    {2003, 2, 3, filmSeaGreenRamp, "TRAILER, 10 of 12"},
    {2181, 1, 3, filmSeaGreenRamp, "TRAILER, 11 of 12"},
    {2360, 2, 3, filmSeaGreenRamp, "TRAILER, 12 of 12"},
    {0, 0, 0, nullptr, nullptr},
};

}  // namespace

// Fields per row are number, file, seen bit, cues, follow-up, value and from. The initializer must
// not exceed cutsceneEntryCount rows, or it will not compile. Chains follow value: 1 goes on to
// 101, which goes on to 102, whose cfNewGame ends the chain. Rows 1 and 101 share seen bit 0, as
// do 5 and 6 (bit 7) and 10 and 11 (bit 3), so either film of a pair sets the same bit.
const CutsceneEntry cutsceneEntries[cutsceneEntryCount] = {
    {1, "intro1n.avi", 0, nullptr, cfFilm, 101, 0},
    {101, "intro2n.avi", 0, film101Cues, cfFilm, 102, 0},
    {102, "intro3n.avi", 0, film102Cues, cfNewGame, 0, 0},
    {2, "tv3avi.avi", 1, film2Cues, cfScene, 117, 0},
    {3, "resetka.avi", -1, nullptr, cfVentGrate, 209, 0},
    {4, "mtm1st.avi", -1, film4Cues, cfCaptureCheck, 10, 0},
    {5, "racija.avi", 7, film5Cues, cfBecomes, 6, 0},
    {6, "pris.avi", 7, nullptr, cfScene, 301, 0},
    {7, "impslow.avi", 9, nullptr, cfScene, 320, 0},
    {8, "ventmars.avi", 5, film8Cues, cfScene, 401, 0},
    {9, "impcatch.avi", 8, film9Cues, cfReturn, 0, 0},
    {10, "mtm2nda.avi", 3, film10Cues, cfFilm, 11, 0},
    {11, "astro.avi", 3, film11Cues, cfColony, 301, 0},
    {12, "biokon.avi", 2, nullptr, cfSystemLine, 0x100214, 0},
    {13, "bioout.avi", -1, nullptr, cfSystemLine, 0x100216, 0},
    {14, "biono.avi", -1, nullptr, cfSystemLine, 0x100215, 0},
    {15, "trailer.avi", -1, film15Cues, cfScene, 1, 0},
    {16, "drr.avi", 4, film16Cues, cfReturn, 0, 0},
    {17, "cydpr.avi", 6, film17Cues, cfScene, 405, 0},
    {18, "implant.avi", 10, nullptr, cfReturn, 0, 0},
    {19, "todraco.avi", 11, nullptr, cfScene, 508, 0},
    {20, "killrep7.avi", 12, nullptr, cfScene, 511, 0},
    {21, "wgelev.avi", 13, nullptr, cfScene, 502, 411},
    {22, "hmarrive.avi", 14, nullptr, cfScene, 801, 500},
    {23, "hmelev.avi", 15, nullptr, cfScene, 805, 804},
    {24, "hmtelep.avi", 16, film24Cues, cfScene, 821, 806},
    {25, "endseq.avi", 17, film25Cues, cfFilm, 26, 0},
    {26, "epilog.avi", -1, film26Cues, cfScene, 830, 800},
    {27, "hangtrap.avi", -1, film27Cues, cfScene, 511, 514},
    {901, "dthdrone.avi", -1, nullptr, cfScene, 1, 0},
    {902, "dthdron2.avi", -1, nullptr, cfScene, 1, 0},
    {903, "dthlaser.avi", -1, nullptr, cfScene, 1, 0},
    {904, "killwalk.avi", -1, nullptr, cfScene, 1, 0},
    {905, "killwhib.avi", -1, nullptr, cfScene, 1, 0},
    {906, "dthentry.avi", -1, nullptr, cfScene, 1, 0},
};

// Scans all 35 rows in order and returns the first match, so a duplicated number would hide its
// later rows. Returns null for a number not listed, such as 103.
const CutsceneEntry* FindCutsceneEntry(int32_t number) {
    for (const CutsceneEntry& entry : cutsceneEntries)
        if (entry.number == number) return &entry;
    return nullptr;
}

// The span views the static table itself, so it stays valid for the whole run. For film4Cues the
// count stops at 2, on the {0, ...} cue. A cue with frame 0 or below placed in the middle of a
// table would cut off every cue after it.
std::span<const CutsceneCue> CutsceneCues(const CutsceneEntry& entry) {
    // Rows without subtitles, such as 1 or 901, give an empty span, so callers never index a null
    // pointer.
    if (entry.cues == nullptr) return {};
    size_t count = 0;
    while (entry.cues[count].frame >= 1) ++count;
    return {entry.cues, count};
}
