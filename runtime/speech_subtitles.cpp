/*
 * Shows a speaker's text as centred subtitle lines, paging texts longer than 180 characters.
 * ShowSpeechSubtitles keeps a copy of the text across frames and resets paging only when the text
 * changes. A click while more pages follow makes ComputePage find the next break with PageLength.
 * DrawPage copies the current page into pageBuffer and wraps it. It then sizes the block, turns
 * the anchor into a clamped top-left corner and adds each line to the display list. Speakers must
 * pass the same text every frame for the paging state to survive.
 */
#include "runtime/speech_subtitles.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"

std::string subtitleText;
bool subtitleTextKept;
int32_t subtitlePageStart = -1;
int32_t subtitlePageLength;
int32_t subtitlePageBreak = -1;
int32_t fullWidthSubtitle;
int32_t shownTextLength;
int32_t lineSpeaker = -1;
int32_t subtitleSpeaker = -1;

namespace {

constexpr int32_t longPageCut = 330;  // above this the page is cut at 180, else at half
constexpr int32_t firstBreakPlace = 11;
constexpr int32_t unbreakableSpace = 4;
constexpr int32_t maxSubtitleWidth = 640;
constexpr int32_t maxSubtitleHeight = 400;

std::string pageBuffer;  // the page being wrapped

bool IsSentenceEnd(const char* t, int32_t i) {
    return (t[i] == '.' || t[i] == '?' || t[i] == '!') && t[i + 1] != unbreakableSpace;
}
bool IsClauseEnd(const char* t, int32_t i) {
    return t[i] == ',' || t[i] == ';';
}
bool IsWordEnd(const char* t, int32_t i) {
    return t[i] == ' ' || t[i] == '-';
}

// Length of the page that starts at t (len characters follow): the nearest
// sentence end before the cut, else the nearest clause end, else the nearest
// space or hyphen; the cut itself when there is none.
int32_t PageLength(const char* t, int32_t len) {
    // Breaks are searched from the cut down to index 11, one kind at a time. For len 200 the cut
    // is 100: a '.' at 80 gives a page of 81 with the mark kept. With only a space at 90, the page
    // is 90 and the space begins the next page. A sentence end followed by code 4 is not a break.
    const int32_t cut = len > longPageCut ? subtitlePageLimit : len / 2;
    for (bool (*found)(const char*, int32_t) : {IsSentenceEnd, IsClauseEnd, IsWordEnd}) {
        for (int32_t i = cut; i >= firstBreakPlace; i--)
            if (found(t, i)) return t[i] == ' ' ? i : i + 1;
    }
    return cut;
}

void ComputePage() {
    int32_t start = 0;
    // A following page starts at the previous break, skipping one space left there by PageLength.
    if (subtitlePageBreak >= 0) {
        start = subtitlePageBreak;
        if (subtitleText[static_cast<size_t>(start)] == ' ') start++;
    }
    subtitlePageBreak = -1;
    subtitlePageStart = start;
    const auto len = static_cast<int32_t>(subtitleText.size()) - start;
    subtitlePageLength = len;
    // A rest of 180 or fewer characters is shown whole and leaves no break, which ends paging.
    if (len <= subtitlePageLimit) return;
    subtitlePageLength = PageLength(subtitleText.c_str() + start, len);
    subtitlePageBreak = start + subtitlePageLength;
}

// The line after the one at p: past the next '|' or wrap mark (code 1).
const char* NextLine(const char* p) {
    while (*p != 0 && *p != '|' && *p != 1) p++;
    return *p != 0 ? p + 1 : p;
}

void DrawPage(int32_t x, int32_t y, int32_t font, const uint16_t* colours) {
    const int32_t length = subtitlePageLength;
    shownTextLength = length;
    int32_t width = SubtitleLayoutWidth(length);
    if (fullWidthSubtitle != 0) {
        width = maxSubtitleWidth;
        fullWidthSubtitle = 0;
    }
    pageBuffer.assign(subtitleText, static_cast<size_t>(subtitlePageStart),
                      static_cast<size_t>(length));
    int32_t widest = 0;
    int32_t lineHeight = 0;
    const int32_t n = WrapTextLines(pageBuffer.data(), font, width, 0, &widest, &lineHeight);
    if (n == 0) return;
    // Game fonts use their metric 3 as the gap between lines; other fonts use a fifth of the line
    // height.
    const int32_t gap = font >= firstGameFont ? GetFontMetric(font, 3) : lineHeight / 5;
    const int32_t w = std::min(widest, maxSubtitleWidth);
    const int32_t h = std::min(n * lineHeight + (n - 1) * gap, maxSubtitleHeight);
    // With x 10320 and w 200 the left edge is 220; with y 20200 and h 60 the top is 140. The block
    // is then clamped inside 640 by 480.
    if (x >= 10000) x = x - 10000 - w / 2;
    if (y >= 20000)
        y = y - 20000 - h;
    else if (y >= 10000)
        y = y - 10000 - h / 2;
    x = std::clamp(x, 0, maxSubtitleWidth - w);
    y = std::clamp(y, 0, 480 - h);
    const char* line = pageBuffer.c_str();
    for (int32_t k = 1; k <= n; k++, line = NextLine(line)) {
        const int32_t lineY = y + (k - 1) * (lineHeight + gap);
        // A line starting with '*' is drawn flush left without the '*'; others are centred using
        // lineWidths, indexed from 1 like k.
        if (*line == '*')
            AddText(subtitleDepth, x, lineY, line + 1, font, colours);
        else
            AddText(subtitleDepth, x + (w - lineWidths[k]) / 2, lineY, line, font, colours);
    }
}

}  // namespace

void ShowSpeechSubtitles(int32_t x, int32_t y, const char* text, int32_t font,
                         const uint16_t* colours) {
    subtitleSpeaker = lineSpeaker = noSpeaker;
    if (text == nullptr) text = "";
    // A new text, or any text after ForgetSubtitleText, starts over. A short one is ready as one
    // page; a long one gets start -1 so ComputePage picks its first page.
    if (!subtitleTextKept || subtitleText != text) {
        subtitleText.assign(text);
        subtitleTextKept = true;
        subtitlePageBreak = -1;
        subtitlePageStart = 0;
        subtitlePageLength = static_cast<int32_t>(subtitleText.size());
        if (subtitlePageLength > subtitlePageLimit) subtitlePageStart = -1;
    }
    // Clicks are consumed only while another page follows; otherwise they are left set.
    if ((leftClick != 0 || rightClick != 0) && subtitlePageBreak >= 0) {
        leftClick = rightClick = 0;
        // At most one page a frame: not when a page was turned at this clock value
        // (the time is then gameClock + 1, or gameClock when it moved on by one unit).
        const int32_t sinceTurn = GameTimeDiff(gameClock, subtitlePageTime);
        if (sinceTurn > 0 || sinceTurn < -1) {
            subtitlePageTime = GameTimeAdd(gameClock, 1);
            subtitlePageStart = -1;
        }
    }
    if (subtitlePageStart < 0) ComputePage();
    // While a break remains, dialogStepCounter holds -10101 and the choice count is zeroed on
    // every frame.
    if (subtitlePageBreak >= 0) {
        dialogStepCounter = subtitlePagesPending;
        dialogChoiceCount = 0;
    }
    DrawPage(x, y, font, colours);
}

// 100 characters: (1000 + 20) / 3 = 340 pixels; 180 characters: 1820 / 5 = 364.
int32_t SubtitleLayoutWidth(int32_t length) {
    return (length * 10 + 20) / (length / 45 + 1);
}

void ForgetSubtitleText() {
    subtitleTextKept = false;
    subtitlePageBreak = -1;
}

// Leaves no kept text, so the next call starts a fresh first page.
void ResetSpeechSubtitles() {
    subtitleText.clear();
    pageBuffer.clear();
    subtitleTextKept = false;
    subtitlePageStart = -1;
    subtitlePageLength = 0;
    subtitlePageBreak = -1;
    fullWidthSubtitle = 0;
    shownTextLength = 0;
    lineSpeaker = subtitleSpeaker = -1;
}
