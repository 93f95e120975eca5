// The list of films (every cutscene number the game knows, with its file, its seen bit,
// its subtitle cues and what follows it) and the films' subtitle cues.
#pragma once
#include <cstdint>
#include <span>

// One subtitle cue: from video frame `frame` on, `text` goes to subtitle line 1-5 in the
// font and colours given. A text that begins with "+" continues the line's text.
struct CutsceneCue {
    int32_t frame;  // 1 or more; below 1 ends the table
    uint16_t line;
    uint16_t font;
    const uint16_t* ramp;
    const char* text;
};

// What follows a film once it has ended or was skipped (after the screen's general rules).
enum CutsceneFollowUp : uint8_t {
    cfFilm,          // film `value` at once
    cfBecomes,       // no film: the number becomes `value` and the rules go on
    cfScene,         // scene `value`, entered as from `from` when that is not 0
    cfReturn,        // back to the scene the request came from
    cfNewGame,       // a load of slot -1
    cfSystemLine,    // line `value` said after a load of the slot and snapshot as they stand
    cfVentGrate,     // the grate burned and the gun emptied, then scene `value`
    cfCaptureCheck,  // a death when the aliens find the cone or the code, else film `value`
    cfColony,        // scene `value`, through the insert-disc screen below install level 3
};

struct CutsceneEntry {
    int32_t number;
    const char* file;
    int8_t seenBit;           // bit of playedAvisMask and sessionAvisMask; -1 none
    const CutsceneCue* cues;  // ends with a cue of frame 0; null: no subtitles
    CutsceneFollowUp followUp;
    int32_t value;
    int32_t from;
};

constexpr int32_t cutsceneEntryCount = 35;
extern const CutsceneEntry cutsceneEntries[cutsceneEntryCount];

// The entry of a cutscene number, or null when the number is no cutscene.
const CutsceneEntry* FindCutsceneEntry(int32_t number);
// The cues of an entry up to (not including) the end cue; empty without a table.
std::span<const CutsceneCue> CutsceneCues(const CutsceneEntry& entry);
