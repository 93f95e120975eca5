/*
 * Holds the first chapter's shared state helpers: the card labels and data names installed into
 * firstChapterHooks, the base hum's two-phase pulse, the medley's part history, and the renaming
 * of the two cards. The label setters write through the buffer pointers and size held in
 * firstChapterHooks. They work once ResetFirstChapterHooks has installed the default buffers
 * there.
 */
#include "scenes/first/chapter.h"

#include <cstdio>

#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/text_colours.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"

FirstChapterHooks firstChapterHooks;

namespace {

constexpr int32_t defaultLabelSize = 16;
char defaultFirstLabel[defaultLabelSize];
char defaultSecondLabel[defaultLabelSize];
constexpr char defaultDataNames[12][chapterDataNameSize] = {
    "SEC.LEVEL 4", "SEC.LEVEL 6", "NECKLACE ON", "NECKLACE OFF",
    "ROUTE 101",   "ROUTE 102",   "ROUTE 103",   "CHECK POINT exh.2",
    "ROUTE 101",   "R#U?E 1%2",   "RO*TE 1!3",   "CHECK POINT exh.2",
};
constexpr int32_t noItemUse = 0;

}  // namespace

void ResetFirstChapterHooks() {
    std::snprintf(defaultFirstLabel, sizeof defaultFirstLabel, "A CARD");
    std::snprintf(defaultSecondLabel, sizeof defaultSecondLabel, "CARD FROM HALL");
    firstChapterHooks = {
        defaultFirstLabel, defaultSecondLabel, defaultLabelSize, defaultDataNames, 12,
        &noItemUse,        whiteTextRamp,      whiteTextRamp};
}

// ---- The base's hum.

bool StepBaseHum(int32_t volume, int32_t pan) {
    // Each expired deadline flips the phase. Entering the pause schedules 0xCCCD, and entering the
    // sounding phase schedules 0x13333 and, before the broadcast, plays the hum. After the
    // broadcast the phase keeps cycling in silence.
    if (DeadlinePassed(baseHumTime)) {
        if (baseHumPhase == 1) {
            baseHumPhase = 0;
            baseHumTime = ClockPlus(0xCCCD);
        } else {
            baseHumPhase = 1;
            baseHumTime = ClockPlus(0x13333);
            if (!broadcastSeen) PlaySoundEffect(baseHumSound, volume, -1, pan, soundOnce);
        }
    }
    return baseHumPhase == 1;
}

// ---- Music.

void JumpToMedleyPart(int32_t part, int32_t pieces) {
    // Shifts the history one place. For example, parts (earlier A, previous B, current C) become
    // (B, C, part).
    earlierMedleyPart = previousMedleyPart;
    previousMedleyPart = medleyPart;
    medleyPart = part;
    medleyPiecesLeft = pieces;
}

// ---- Cards.

bool HoldingCard() {
    return Holding(itemACard) || Holding(itemCardFromHall);
}

namespace {

// Writes at most cardLabelSize bytes including the terminator, so longer names are cut short. The
// "%s" keeps the text from being read as a format. A null label or a non-positive size writes
// nothing.
void SetLabel(char* label, const char* text) {
    if (label != nullptr && firstChapterHooks.cardLabelSize > 0)
        std::snprintf(label, static_cast<size_t>(firstChapterHooks.cardLabelSize), "%s", text);
}

}  // namespace

void SetFirstCardLabel(const char* text) {
    SetLabel(firstChapterHooks.firstCardLabel, text);
}

void SetSecondCardLabel(const char* text) {
    SetLabel(firstChapterHooks.secondCardLabel, text);
}
