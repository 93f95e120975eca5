// The first chapter: what it reaches of the layers beside it.
#pragma once
#include <cstdint>

// The label texts of the two cards (items 103 and 104), kept with the gadget texts. app/
// points these at them; the defaults are texts of the chapter's own.
struct FirstChapterHooks {
    char* firstCardLabel;   // A CARD, renamed MED CARD
    char* secondCardLabel;  // CARD FROM HALL, renamed SECURITY CARD
    int32_t cardLabelSize;  // bytes of each, NUL included
};
extern FirstChapterHooks firstChapterHooks;
void ResetFirstChapterHooks();
