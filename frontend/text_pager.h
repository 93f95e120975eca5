// Scene 6, the text pager: a text list shown twenty lines at a time, each line in its
// speaker's colour with the speaker's tag where marked, scrolled with buttons and keys.
// While it shows, the player, the running conversation and the inventory are put aside;
// back restores them and returns to the scene it was opened from.
#pragma once
#include <cstdint>

#include "frontend/text_pager_words.h"

// The page's rows: a line's first 59 characters and the end mark.
constexpr int32_t pagerRowCount = 20;
constexpr int32_t pagerRowSize = 60;
extern char pagerRows[pagerRowCount][pagerRowSize];

// Speaker tags by the style byte's bits 0-4 (a tag shows when bit 5 is set): 0-6 have one.
constexpr int32_t speakerTagCount = 7;
extern const char* const speakerTags[speakerTagCount];
// The colour table a speaker's lines are drawn in; speakers 7-31 in white.
const uint16_t* SpeakerRamp(int32_t speaker);

// The enter case of scene 6.
void EnterTextPager(int32_t scene);
// The scene script of scene 6. 0.
int32_t TextPagerScreen();

// The plain globals back to their values at start (tests).
void ResetTextPager();
