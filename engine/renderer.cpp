/*
 * Walks the display list and hands each record to its drawer: primitives, font text, a saved pixel
 * block, or the sprite router for ops with bit 0x20. Before drawing, renderingRecord is pointed at
 * the record so that the drawers can write back the screen rectangle they covered. Pass 0 stops at
 * the first record at secondPassDepth or deeper and remembers it in secondPassStart, where the
 * next pass resumes.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/font_text.h"
#include "engine/primitives.h"
#include "engine/renderer_sprite.h"

int32_t secondPassStart;

namespace {

// Saturates to the int16 range the record fields hold.
int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
}

// Op 7: a caller's block of (x2-x1+1) x (y2-y1+1) pixels, row after row; cut to the screen.
void DrawRestoreBlock(const DLREC* rec) {
    if (rec->block == nullptr || screenPixels == nullptr) return;
    const int32_t w = rec->x2 - rec->x1 + 1, h = rec->y2 - rec->y1 + 1;
    if (w < 1 || h < 1) return;
    // Visible columns c0..c1 and rows r0..r1 of the block; e.g. x1 = -3 with w = 10 copies block
    // columns 3..9 to screen x 0..6.
    const int32_t c0 = std::max(0, -rec->x1), c1 = std::min(w, screenPitch - rec->x1);
    const int32_t r0 = std::max(0, -rec->y1), r1 = std::min(h, screenHeight - rec->y1);
    if (c0 >= c1) return;
    for (int32_t r = r0; r < r1; ++r) {
        memcpy(screenPixels + int64_t{rec->y1 + r} * screenPitch + rec->x1 + c0,
               rec->block + int64_t{r} * w + c0, (c1 - c0) * sizeof(uint16_t));
    }
}

// Draws one record; false ends the pass.
bool DrawRecord(int32_t index) {
    DLREC* rec = &displayList[index];
    switch (rec->op) {
        case opMarker:
            // Record coordinates are relative to the clip origin; the screen position is written
            // back, and the box 8 pixels either side of the marker becomes its erase area.
            rec->x1 = Clamp16(rec->x1 + clipRect.left);
            rec->y1 = Clamp16(rec->y1 + clipRect.top);
            DrawMarker(rec->x1, rec->y1, rec->colour, rec->mode);
            rec->x2 = Clamp16(rec->x1 + 8);
            rec->y2 = Clamp16(rec->y1 + 8);
            rec->x1 = Clamp16(rec->x1 - 8);
            rec->y1 = Clamp16(rec->y1 - 8);
            return true;
        case opPixel:
            rec->x1 = Clamp16(rec->x1 + clipRect.left);
            rec->y1 = Clamp16(rec->y1 + clipRect.top);
            DrawPixel(rec->x1, rec->y1, rec->colour);
            rec->x2 = Clamp16(rec->x1 + 1);
            rec->y2 = Clamp16(rec->y1 + 1);
            return true;
        case opText:
            // Text records are drawn at their coordinates as given, with no clip offset.
            DrawFontText(rec->x1, rec->y1, rec->text, rec->fr, rec->extra);
            return true;
        case opTextInBox:
            rec->x1 = Clamp16(rec->x1 + clipRect.left);
            rec->y1 = Clamp16(rec->y1 + clipRect.top);
            DrawFontTextInBox(rec->x1, rec->y1, rec->text, rec->fr, rec->width, rec->extra);
            return true;
        case opFilledRect:
            rec->x1 = Clamp16(rec->x1 + clipRect.left);
            rec->y1 = Clamp16(rec->y1 + clipRect.top);
            rec->x2 = Clamp16(rec->x2 + clipRect.left);
            rec->y2 = Clamp16(rec->y2 + clipRect.top);
            FillScreenRect(rec->mode, rec->x1, rec->y1, rec->x2, rec->y2);
            return true;
        case opRectEffect:
            ApplyRectEffect(rec->x1, rec->y1, rec->x2, rec->y2, rec->colour);
            return true;
        case opRestoreBlock:
            DrawRestoreBlock(rec);
            return true;
        default:
            // Ops with bit 0x20 are sprites; only their drawer can end the pass.
            if (rec->op & 0x20) return DrawSpriteRecord(index);
            return true;  // no other operation is ever added
    }
}

}  // namespace

void RenderDisplayList(int32_t pass) {
    int32_t start = 0;
    if (pass == 0) {
        // Set first so that, when no record reaches the deep range, the later pass starts at the
        // end and draws nothing.
        secondPassStart = displayListCount;
    } else {
        start = std::max(secondPassStart, 0);
    }
    const int32_t count = std::min(displayListCount, maxDisplayRecords);
    for (int32_t i = start; i < count; ++i) {
        // Every record after the first deep one is left to the later pass, whatever its depth.
        if (pass == 0 && displayList[i].Z >= secondPassDepth) {
            secondPassStart = i;
            return;
        }
        // Set before drawing so that the drawer's write-back lands on this record.
        renderingRecord = &displayList[i];
        if (!DrawRecord(i)) return;
    }
}
