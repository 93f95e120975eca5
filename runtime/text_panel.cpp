/*
 * Draws wrapped text inside a rectangle, scrolled to a given first line, and returns that line
 * after clamping it.
 */
#include "runtime/text_panel.h"

#include <algorithm>
#include <string>

#include "engine/display_list.h"
#include "engine/font_text.h"
#include "runtime/font_metrics.h"

namespace {

std::string panelText;  // the wrapped copy

}  // namespace

int32_t DrawTextPanel(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t indentStep, int32_t font, const uint16_t* colours, int32_t first,
                      const char* text) {
    const int32_t y0 = top + GetFontMetric(font, 6);
    const int32_t gap = GetFontMetric(font, 3);
    panelText.assign(text != nullptr ? text : "");
    int32_t widest = 0;
    int32_t lineHeight = 0;
    const int32_t n =
        WrapTextLines(panelText.data(), font, right - left, indentStep, &widest, &lineHeight);
    const int32_t pitch = lineHeight + gap;
    if (n == 0 || pitch < 1) return 0;
    const int32_t visible = (bottom - y0) / pitch;
    // Clamps so the last screenful stays full: 10 lines with 4 visible limit first to 6, and with
    // more room than lines it becomes 0.
    first = std::max(std::min(first, n - visible), 0);
    int32_t x = left;
    int32_t y = y0;
    const char* p = panelText.c_str();
    for (int32_t i = 0; i < n; i++) {
        // Only a '|' break resets x, so a wrap mark keeps the current indent for the continuation.
        // Lines skipped above first still apply their '>' indents.
        if (i > 0) {
            while (*p != 0 && *p != '|' && *p != 1) p++;
            if (*p == '|') x = left;
            if (*p != 0) p++;
        }
        for (; *p == '>'; p++) x += indentStep;
        if (i < first) continue;
        if (y + lineHeight > bottom) break;
        AddText(depth, x, y, p, font, colours);
        y += pitch;
    }
    return first;
}
