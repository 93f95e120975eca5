// Speech subtitles: what a character says, as centred lines without a box at an
// anchor over the speaker, split into pages when the text is long; a click turns
// the page. The speakers call it once a frame for as long as a character speaks.
//
// The text being paged is kept as a copy: pages are offsets into the copy, and
// a page is wrapped in a buffer of its own, so the caller's text (a string
// literal, or a buffer formatted anew each frame) is never written.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t subtitleDepth = 10101;
constexpr int32_t subtitlePageLimit = 180;        // a longer text is paged
constexpr int32_t subtitlePagesPending = -10101;  // dialogStepCounter while pages remain
constexpr int32_t noSpeaker = 101;                // the code of a subtitle without a speaker

extern std::string subtitleText;    // copy of the text being paged
extern bool subtitleTextKept;       // false: no text (the next one starts at its first page)
extern int32_t subtitlePageStart;   // offset of the page shown; -1: compute the next page
extern int32_t subtitlePageLength;  // its length
extern int32_t subtitlePageBreak;   // offset at which the page shown ends when more follow; -1
extern int32_t fullWidthSubtitle;   // one-shot: lay the next page out 640 pixels wide
extern int32_t shownTextLength;     // length of the page shown last
// Speaker codes of the subtitle shown last: lineSpeaker for the step protocol,
// subtitleSpeaker for the pass's speaker tracking (-1 none).
extern int32_t lineSpeaker, subtitleSpeaker;

// Draws the current page of the text at the anchor (x of 10000 + c centres it on
// column c; y of 20000 + r puts its bottom on row r, 10000 + r centres it on row
// r), clamped to the screen, in the font and colours. A click turns the page (at
// most one page a frame); while a further page follows, dialogStepCounter is
// -10101 and the menu is emptied. Records speaker code 101.
void ShowSpeechSubtitles(int32_t x, int32_t y, const char* text, int32_t font,
                         const uint16_t* colours);

// The width a page of this many characters is wrapped at:
// (length x 10 + 20) / (length / 45 + 1).
int32_t SubtitleLayoutWidth(int32_t length);

// Forgets the text being paged (a conversation start): the next text starts at
// its first page.
void ForgetSubtitleText();

// Every word of the subtitles back to its value at start (tests).
void ResetSpeechSubtitles();
