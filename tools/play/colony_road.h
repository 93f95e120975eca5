// The colony's first day played through the game's input, in stages that each play on from
// where the one before ends: from the first arrival in the cavern hub, the RIPPER's first talk
// and tour into MARSHALL's office, the interview there, and the RIPPER's night walk down to
// the chambers corridor, where the hero's card opens his chamber. A stage returns false once
// a step failed (the driver holds why); `keep` runs at each of its milestones.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/play/first_chapter_road.h"
#include "tools/play/game_driver.h"

namespace colony_road {

// The RIPPER's steps in the order a stage met them (each once, 0 left out).
struct StepTrail {
    std::vector<int32_t> steps;
    void Note(int32_t step);
};

// A talk's choice clicked in its box, and the question clicked away; false when the menu
// does not offer it.
bool Choose(GameDriver& game, int32_t choice);
// A click a frame until the running talk shows a menu or ends; false past `limit` frames.
bool TalkToMenu(GameDriver& game, int limit = 600);

// From the first arrival in 301 (the cutscene screen's follow-up): the RIPPER walks up and
// talks; the hero answers with `answer` (5010, 5020 or 5030); the talk closes.
bool TheFirstTalk(GameDriver& game, int32_t answer, StepTrail& trail, const Milestone& keep);
// The RIPPER's tour, led: 321, 315, 316 and 317 (SLASH greeted) into MARSHALL's office (318).
bool TheTour(GameDriver& game, StepTrail& trail, const Milestone& keep);
// MARSHALL's interview: the first menu's `first` (10 or 20 defy him, 30 and 40 do not),
// the rules and the PERSONAL CARD, then "All right." (80), which hands the hero back.
bool TheInterview(GameDriver& game, int32_t first, StepTrail& trail, const Milestone& keep);
// The RIPPER's night walk from the office through 317, 316, 314, 313, 311 and 301 into the
// chambers corridor (350), his questions taken on the way until "We've stopped.".
bool TheNightWalk(GameDriver& game, StepTrail& trail, const Milestone& keep);
// At the hero's chamber: its door opened with the PERSONAL CARD from the panel; the RIPPER
// goes to bed (35012) or lies in wait (35013) and the talk closes.
bool TheChamberDoor(GameDriver& game, StepTrail& trail, const Milestone& keep);

}  // namespace colony_road
