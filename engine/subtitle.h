// Film subtitles: up to 7 lines typed letter by letter straight into the locked screen below
// the picture; old text is removed by drawing it again in black.
#pragma once
#include <cstdint>

struct Cutscene;

constexpr int maxSubtitleLines = 7;
constexpr int subtitleTextSize = 92;  // 91 characters and a terminator

enum SubtitleState : int32_t { subtitleFree = 0, subtitleTyping = 1, subtitleShown = 2 };

struct SubtitleLine {
    int32_t rowOffset;  // row x screen pitch
    int32_t msPerLetter;
    int32_t hold;         // ms the finished line stays
    int32_t spare;        // handed over by callers, never read
    uint32_t nextLetter;  // tick when the next letter is due; 0 = at the next update
    uint32_t expiry;      // tick when the finished line goes
    int32_t link;         // linked line 1-7, 0 = none
    int16_t font;
    int32_t centred;
    int32_t x;  // first letter, as a byte offset in a 16-bit row
    const uint16_t* colours;
    uint32_t deepColours[16];  // the colours widened for 24- and 32-bit film modes
    int32_t state;             // SubtitleState
    int32_t typed;
    int32_t nextX;
    int32_t length;
    char text[subtitleTextSize];
};

extern const uint16_t subtitleErasePalette16[16];
extern const uint32_t subtitleErasePalette32[16];

// Declares a line on currentCutscene / on a cutscene. position = y x 1280 + x x 2 of a
// 640-pixel 16-bit screen; only the row is used.
void AddCutsceneSubtitle(int32_t position, int32_t centred, int32_t msPerLetter, int32_t hold,
                         int32_t spare, int32_t link);
void AddSubtitleLine(Cutscene* c, int32_t position, int32_t centred, int32_t msPerLetter,
                     int32_t hold, int32_t spare, int32_t link);

// A new text for line 1-7 (a text starting with '+' continues the line's text).
void SetCutsceneSubtitleText(int32_t line, const char* text, int32_t font, const uint16_t* colours);
void SetSubtitleText(Cutscene* c, int32_t line, const char* text, int32_t font,
                     const uint16_t* colours);

// Types, expires and erases; once a frame while the screen pointer is set.
void UpdateSubtitles(Cutscene* c);
