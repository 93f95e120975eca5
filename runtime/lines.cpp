/*
 * Starts lines and draws their text boxes. Every start goes through StartLine, which records the
 * key and start time and anchors the box at the cursor; Say then moves that anchor with
 * PlaceSpeechOverSpeaker. The scene's ShowTextBox call measures the text, fixes the line's reading
 * time on its first draw and keeps the box on the 640 x 480 screen. The default-reply countdown
 * gates most starts, and the one-shot requests speechPlacement and textBoxStyle are cleared by the
 * call that uses them.
 */
#include "runtime/lines.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/switches.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick_words.h"
#include "runtime/inventory_words.h"
#include "runtime/random.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"

int32_t lineJustStarted;
int32_t noUseCountdown;
int32_t speechPlacement;
int32_t textBoxStyle;

namespace {

constexpr int32_t maxBoxWidth = 600;
constexpr int32_t maxBoxHeight = 440;
constexpr int32_t boxMargin = 10;

struct TextBoxStyle {
    int32_t font;
    const uint16_t* colours;
    int32_t boxDepth;
    int32_t textDepth;
};

// Styles 0 and 2 have their own font, colours and depths; every other value, 1 included, gets the
// third set. In each set the text depth is one above the box depth.
TextBoxStyle StyleOf(int32_t style) {
    if (style == 0) return {206, whiteTextRamp, 10250, 10251};
    if (style == 2) return {200, orangeTextRamp, 40251, 40252};
    return {207, brightTextRamp, 40251, 40252};
}

// The default reply is counting down: let it answer in this frame.
bool DefaultReplyPending() {
    // A running countdown is cut to 1 and the caller skips its own line, so the default reply is
    // what gets said.
    if (noUseCountdown == 0) return false;
    noUseCountdown = 1;
    return true;
}

// The steps every line start shares: current line, start time, cursor anchor.
void StartLine(LineKey key) {
    currentLine = key;
    lineStartTime = gameClock;
    lineAtFrameStart = 0;
    lineJustStarted = 1;
    // The +10000 centres the box on the cursor column: a cursor at (300, 200) gives lineX 10300
    // and lineY 212.
    lineX = cursorX + 10000;
    lineY = cursorY + lineCursorOffsetY;
}

void Say(LineKey key) {
    StartLine(key);
    PlaceSpeechOverSpeaker();
}

// Reading time of a text: its length in bytes / 9 seconds, at least one second.
int32_t ReadingTime(const char* text) {
    // Computed in 64 bits so a long text cannot overflow: 45 bytes give 5 s, and 4 bytes give 0.44
    // s, which is raised to 1 s.
    const int64_t t = static_cast<int64_t>(std::strlen(text)) * kGameClockUnitsPerSecond / 9;
    return static_cast<int32_t>(std::clamp<int64_t>(t, kGameClockUnitsPerSecond, 0x3FFFFFFF));
}

void DrawTextBox(int32_t x, int32_t y, const char* text) {
    // With boxes hidden or in setup mode nothing is drawn and the reading time is not set.
    if (textBoxesHidden != 0 || setupMode != 0) return;
    const TextBoxStyle style = StyleOf(textBoxStyle);
    int32_t widest = 0;
    int32_t lineHeight = 0;
    const int32_t lines = MeasureTextLines(text, style.font, &widest, &lineHeight);
    if (lines < 1) return;

    // clickedLine marks the line whose reading time is already set, so only its first draw sets
    // it. With 5 s of reading time the start moves to now + 3 s, and the line ends 5 s from now.
    if (lineJustStarted != 0 && currentLine != clickedLine) {
        clickedLine = currentLine;
        // The tick ends the line 2 s after lineStartTime: t after this first draw.
        lineStartTime = GameTimeAdd(gameClock, ReadingTime(text) - 2 * kGameClockUnitsPerSecond);
    }

    // The font's metric 3 serves as the gap between lines.
    const int32_t gap = GetFontMetric(style.font, 3);
    const int32_t w = std::min(widest + 2 * boxMargin, maxBoxWidth);
    const int32_t h =
        std::min(lines * lineHeight + (lines - 1) * gap + 2 * boxMargin, maxBoxHeight);
    // x = 10300 with w = 220 becomes 300 - 10000... that is, 10300 - 10000 - 110 = 190.
    if (x >= 10000) x = x - 10000 - w / 2;
    if (y >= 20000)
        y = y - 20000 - h;
    else if (y >= 10000)
        y = y - 10000 - h / 2;
    // Off the left or top edge the box starts at 20; past the right or bottom edge it ends 20
    // pixels before that edge.
    if (x < 0) x = 20;
    if (x > 640 - w) x = 620 - w;
    if (y < 0) y = 20;
    if (y > 480 - h) y = 460 - h;

    AddFilledRect(style.boxDepth, x, y, w, h, 1);
    const char* line = text;
    // Each line starts after the next '|'. The loop stops early if the text has fewer separators
    // than MeasureTextLines counted.
    for (int32_t i = 0; i < lines && line != nullptr; ++i) {
        AddTextInBox(style.textDepth, x + boxMargin, y + boxMargin + i * (lineHeight + gap), line,
                     style.font, w - 2 * boxMargin, style.colours);
        line = std::strchr(line, '|');
        if (line != nullptr) ++line;
    }
}

}  // namespace

LineKey SceneLineKey(int32_t scene, int32_t n) {
    if (n == 0) return 0;
    return static_cast<LineKey>((static_cast<uint32_t>(scene) << 22) + static_cast<uint32_t>(n));
}

void SayLine(int32_t n) {
    // Clearing the countdown drops a pending default reply.
    noUseCountdown = 0;
    Say(SceneLineKey(nextScene, n));
}

void SayLineId(LineKey key) {
    noUseCountdown = 0;
    Say(key);
}

void SayLineOrDefaultReply(int32_t n) {
    if (!DefaultReplyPending()) Say(SceneLineKey(nextScene, n));
}

void SayLineIdOrDefaultReply(LineKey key) {
    if (!DefaultReplyPending()) Say(key);
}

void SayLineAt(int32_t n, int32_t x, int32_t y) {
    if (DefaultReplyPending()) return;
    // Uses currentScene rather than nextScene and skips PlaceSpeechOverSpeaker, so a pending
    // speechPlacement stays set for the next line said.
    StartLine(SceneLineKey(currentScene, n));
    if (x >= 0) lineX = x;
    if (y >= 0) lineY = y;
}

int32_t SayLineOnClick(int32_t n) {
    if (cursorShape != 0 || leftClick == 0) return 0;
    leftClick = 0;
    // The click is taken even when the default reply answers instead.
    if (!DefaultReplyPending()) Say(SceneLineKey(currentScene, n));
    return 1;
}

int32_t SayLineIdOnClick(LineKey key) {
    if (cursorShape != 0 || leftClick == 0) return 0;
    leftClick = 0;
    // No default-reply check here, and the countdown is not cleared.
    Say(key);
    return 1;
}

int32_t SayLineOnClickDirect(int32_t n) {
    return SayLineIdOnClick(SceneLineKey(currentScene, n));
}

int32_t WalkAndSayOnClick(int32_t n, int32_t x, int32_t y, int32_t facing) {
    if (playerBusy != 0 || leftClick == 0) return 0;
    leftClick = 0;
    if (DefaultReplyPending()) return 1;
    // The click is consumed, but 0 is returned when the walk did not start or an item is held.
    if (WalkPlayerTo(x, y, facing) == 0 || heldItem != 0) return 0;
    Say(SceneLineKey(currentScene, n));
    return 1;
}

int32_t WalkPlayerOnClick(int32_t x, int32_t y, int32_t facing) {
    if (playerBusy != 0 || leftClick == 0) return 0;
    leftClick = 0;
    return WalkPlayerTo(x, y, facing);
}

void PlaceSpeechOverSpeaker() {
    lineX = cursorX + 10000;
    lineY = cursorY + lineCursorOffsetY;
    int32_t placement = speechPlacement;
    // Automatic placement is top centre during a conversation, otherwise defaultSpeechPlacement.
    if (placement == 0) placement = conversation != 0 ? 99 : defaultSpeechPlacement;
    if (placement == 1) {
        // Applies only when the player's actor is in state 1 or more, or the player is busy;
        // otherwise the box stays at the cursor.
        if (playerActor.state >= 1 || playerBusy != 0) {
            // Centred over the feet, the box's bottom on the figure's top.
            lineX = SaturatingInt(static_cast<double>(playerActor.x) + 10000.0);
            lineY = SaturatingInt(static_cast<double>(playerActor.top) + 20000.0);
        }
    } else if (placement == 99) {
        // Centred on column 320, with its top 20 pixels down.
        lineX = 10320;
        lineY = 20;
    }
    speechPlacement = 0;
}

void ShowTextBox(int32_t x, int32_t y, const char* text) {
    DrawTextBox(x, y, text);
    // Reset whether or not a box was drawn, so each request lasts for one call only.
    lineJustStarted = 0;
    textBoxStyle = 0;
}

int32_t ShowHelpBox(const char* text) {
    if (helpPage != lastHelpPage) {
        // 10320 and 10240 centre the box on (320, 240); this happens once per page change, not
        // every frame.
        helpBoxX = 10320;
        helpBoxY = 10240;
        lastHelpPage = helpPage;
    }
    ShowTextBox(helpBoxX, helpBoxY, text);
    return leftClick != 0 ? 1 : 0;
}

int32_t NextLineIndex(int32_t& counter, int32_t count) {
    // With count 2 the results are 0, 1, then the counter drops to 1 and gives 0, 1 again, so the
    // two alternate. With count 1 or 0 the result is always 0.
    if (count > counter) return counter++;
    if (count < 3) {
        counter = 1;
        return 0;
    }
    return Random(static_cast<uint32_t>(count));
}

void ResetLines() {
    lineJustStarted = noUseCountdown = speechPlacement = textBoxStyle = 0;
}
