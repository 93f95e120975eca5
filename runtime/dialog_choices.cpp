/*
 * Collects the choices that blocks add during a frame, lays them out upwards from the bottom of
 * the screen and draws them, then hit-tests the cursor against the rectangles drawn. The
 * rectangles are filled only by DrawDialogChoices, so HitTestDialogChoices uses the layout of the
 * last draw, and a set dialogWaiting empties the list in all three.
 */
#include "runtime/dialog_choices.h"

#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/shell_state.h"
#include "runtime/conversation_words.h"
#include "runtime/font_metrics.h"
#include "runtime/frame_input.h"
#include "runtime/text_colours.h"

DialogChoice dialogChoices[maxDialogChoices];
int32_t dialogChoiceCount;
const char* chosenChoiceText;

namespace {

constexpr int32_t choiceLeft = 6;
constexpr int32_t menuBottom = 478;
// Lines that reach into the top 50 rows are skipped, not clipped.
constexpr int32_t topRowsKeptClear = 50;
// A lone choice gets 20 extra rows above and below its rectangle for hit testing.
constexpr int32_t loneChoicePad = 20;

// Start of the line after the one at p ('|' ends a line), or null after the last.
const char* NextLine(const char* p) {
    while (*p != 0 && *p != '|') p++;
    return *p == '|' ? p + 1 : nullptr;
}

void DrawChoiceLines(const DialogChoice& choice, int32_t lines, int32_t lineHeight, int32_t gap) {
    const bool hovered = cursorHotspot >= 1001 && cursorHotspot <= 19998 &&
                         cursorHotspot == 1000 + static_cast<int64_t>(choice.id);
    const uint16_t* colours = hovered ? yellowTextRamp : whiteTextRamp;
    const char* line = choice.text;
    for (int32_t k = 1; k <= lines && line != nullptr; k++, line = NextLine(line)) {
        const int32_t y = choice.y + (k - 1) * (lineHeight + gap);
        if (y <= topRowsKeptClear) continue;
        // A line starting with '*' is drawn left-aligned without the star; other lines are centred
        // in the choice's width.
        if (*line == '*')
            AddText(dialogChoiceDepth, choiceLeft, y, line + 1, dialogChoiceFont, colours);
        else
            AddText(dialogChoiceDepth, choiceLeft + (choice.width - lineWidths[k]) / 2, y, line,
                    dialogChoiceFont, colours);
    }
}

}  // namespace

void AddDialogChoice(int32_t id, const char* text) {
    if (dialogWaiting != 0) {
        dialogChoiceCount = 0;
        return;
    }
    // Choices over the limit and ids below 1 are dropped.
    if (dialogChoiceCount >= maxDialogChoices || id < 1) return;
    dialogChoices[dialogChoiceCount++] = {static_cast<uint32_t>(id), text, 0, 0, 0, 0};
}

void DrawDialogChoices() {
    if (dialogWaiting != 0) {
        dialogChoiceCount = 0;
        return;
    }
    const int32_t gap = GetFontMetric(dialogChoiceFont, 3);
    const int32_t choiceGap = GetFontMetric(dialogChoiceFont, 4);
    int32_t bottom = menuBottom;
    int32_t previousLines = 2;
    for (int32_t i = dialogChoiceCount - 1; i >= 0; i--) {
        DialogChoice& choice = dialogChoices[i];
        int32_t widest = 0;
        int32_t lineHeight = 0;
        const int32_t n = MeasureTextLines(choice.text, dialogChoiceFont, &widest, &lineHeight);
        // A text with no lines keeps the zero rectangle set by AddDialogChoice, so it cannot be
        // hit.
        if (n == 0) continue;
        const int32_t height = n * lineHeight + (n - 1) * gap;
        // A multi-line choice gets choiceGap above and below it, but two multi-line choices share
        // one gap between them; previousLines starts at 2, so the lowest choice gets no gap below.
        // For example, a one-line A above a two-line B: B ends at 478, then a gap, then A sits
        // directly above it.
        if (n > 1 && previousLines < 2) bottom -= choiceGap;
        previousLines = n;
        bottom -= height;
        choice.x = choiceLeft;
        choice.y = bottom;
        choice.width = widest;
        choice.height = height;
        if (n > 1) bottom -= choiceGap;
        DrawChoiceLines(choice, n, lineHeight, gap);
    }
}

int32_t HitTestDialogChoices() {
    if (dialogWaiting != 0) dialogChoiceCount = 0;
    const int32_t pad = dialogChoiceCount == 1 ? loneChoicePad : 0;
    for (int32_t i = 0; i < dialogChoiceCount; i++) {
        const DialogChoice& c = dialogChoices[i];
        if (c.x <= cursorX && cursorX < c.x + c.width && c.y - pad <= cursorY &&
            cursorY < c.y + c.height + pad) {
            // The text is kept while the button is down, so ShownQuestion can speak the chosen
            // question.
            if (leftButtonHeld != 0 || leftClick != 0) chosenChoiceText = c.text;
            return static_cast<int32_t>(c.id);
        }
    }
    return -1;
}
