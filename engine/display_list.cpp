/*
 * Builds the per-frame display list. Every adder gets a zeroed record from AddDisplayRecord, which
 * inserts it in depth order behind records of equal depth, and then fills only the fields its op
 * uses. Text lines are copied into displayTextStore, packed after the last text a listed record
 * still points at, so the store is free again once displayListCount is back to 0. A full list
 * hands out spareRecord, which is overwritten at each overflow and never drawn.
 */
#include "engine/display_list.h"

#include <cstdio>
#include <cstring>

#include "engine/fatal_error.h"
#include "engine/sprite.h"

DLREC displayList[maxDisplayRecords];
int32_t displayListCount = 0;
DLREC* lastDisplayRecord = nullptr;
char displayTextStore[displayTextStoreSize];

namespace {

DLREC spareRecord;  // handed out when the list is full; never drawn

void DebugPrint(const char*) {}

// First free byte of the text store: just past the last text a record of the list holds.
// The list only grows within a frame, so this frees the store whenever the list is emptied.
int32_t TextStoreEnd() {
    int32_t end = 0;
    for (int32_t i = 0; i < displayListCount; ++i) {
        const char* t = displayList[i].text;
        // Only pointers into the store count: the null text of non-text records and the empty
        // literal returned when the store is full point elsewhere and are skipped.
        if (t >= displayTextStore && t < displayTextStore + displayTextStoreSize) {
            int32_t stop =
                static_cast<int32_t>(t - displayTextStore) + static_cast<int32_t>(strlen(t)) + 1;
            // The maximum is taken over all records, not the last one, because depth sorting can
            // put a newer text in an earlier slot; e.g. texts at offsets 0 ("Hi", end 3) and 3
            // ("Go!", end 7) give 7.
            if (stop > end) end = stop;
        }
    }
    return end;
}

// Copies the line up to its end mark (0, '|', and code 1 when stopAtBreak) into the store.
const char* StoreDisplayText(const char* text, bool stopAtBreak) {
    // A line longer than maxDisplayTextLength is cut to 1023 characters; the end mark itself is
    // not copied, and a terminator is written in its place.
    int32_t length = 0;
    while (length < maxDisplayTextLength && text[length] != 0 && text[length] != '|' &&
           !(stopAtBreak && text[length] == 1)) {
        ++length;
    }
    int32_t start = TextStoreEnd();
    if (start + length + 1 > displayTextStoreSize) return "";  // only the spare record
    memcpy(displayTextStore + start, text, length);
    displayTextStore[start + length] = 0;
    return displayTextStore + start;
}

// Keeps the low 16 bits, so coordinates outside the int16_t range wrap, e.g. 40000 becomes -25536.
int16_t Pos(int32_t v) {
    return static_cast<int16_t>(v);
}

}  // namespace

DLREC* AddDisplayRecord(int32_t depth) {
    // Only the low 16 bits of depth are kept: 70000 becomes 4464 and -1 becomes 65535, which sorts
    // after every other depth.
    uint16_t z = static_cast<uint16_t>(depth);
    // A negative count is treated as an empty list.
    if (displayListCount < 0) displayListCount = 0;
    if (displayListCount >= maxDisplayRecords) {
        FatalError("Display List too small (%d recs)!", maxDisplayRecords);
        spareRecord = DLREC{};
        spareRecord.Z = z;
        lastDisplayRecord = &spareRecord;
        return &spareRecord;
    }
    // The scan stops at the first deeper record, so equal depths keep the order they were added
    // in; e.g. depths 10, 20, 20, 30 and a new 20 give i = 3, just before the 30.
    int32_t i = 0;
    while (i < displayListCount && displayList[i].Z <= z) ++i;
    // The full-list test above leaves at least one free slot, so shifting the tail up by one stays
    // inside the array; when i equals the count nothing moves.
    memmove(&displayList[i + 1], &displayList[i], (displayListCount - i) * sizeof(DLREC));
    // Zeroing means fields an adder leaves alone read as none: alphaNo 0, a null extra, fixedWidth
    // 0 and a mask number of 0.
    displayList[i] = DLREC{};
    displayList[i].Z = z;
    ++displayListCount;
    // The pointer is to an array slot, so a later insertion at a lower index moves this record and
    // lastDisplayRecord then points at a different one.
    lastDisplayRecord = &displayList[i];
    return &displayList[i];
}

void AddMarker(int32_t depth, uint16_t colour, int32_t x, int32_t y, int32_t kind) {
    DLREC* r = AddDisplayRecord(depth);
    r->op = opMarker;
    r->colour = colour;
    r->x1 = Pos(x);
    r->y1 = Pos(y);
    r->mode = static_cast<uint16_t>(kind);
}

void AddPixel(int32_t depth, uint16_t colour, int32_t x, int32_t y) {
    DLREC* r = AddDisplayRecord(depth);
    r->op = opPixel;
    r->colour = colour;
    r->x1 = Pos(x);
    r->y1 = Pos(y);
}

void AddText(int32_t depth, int32_t x, int32_t y, const char* text, int32_t font,
             const uint16_t* colours) {
    // Unlike AddTextInBox, a missing colour table drops the text.
    if (text == nullptr || text[0] == 0 || colours == nullptr) return;
    DLREC* r = AddDisplayRecord(depth);
    r->op = opText;
    r->x1 = Pos(x);
    r->y1 = Pos(y);
    // Code 1 also ends the line here; the box variant copies it.
    r->text = StoreDisplayText(text, true);
    r->fr = static_cast<uint16_t>(font);
    r->extra = const_cast<uint16_t*>(colours);  // text tables are only read
}

void AddTextInBox(int32_t depth, int32_t x, int32_t y, const char* text, int32_t font,
                  int32_t boxWidth, const uint16_t* colours) {
    if (text == nullptr || text[0] == 0) return;
    DLREC* r = AddDisplayRecord(depth);
    r->op = opTextInBox;
    r->x1 = Pos(x);
    r->y1 = Pos(y);
    r->text = StoreDisplayText(text, false);
    r->fr = static_cast<uint16_t>(font);
    r->width = Pos(boxWidth);
    r->extra = const_cast<uint16_t*>(colours);
}

// Corners are inclusive: x = 10, w = 4 gives x2 = 13.
static DLREC* AddRect(int32_t depth, uint8_t op, int32_t x, int32_t y, int32_t w, int32_t h) {
    DLREC* r = AddDisplayRecord(depth);
    r->op = op;
    r->x1 = Pos(x);
    r->y1 = Pos(y);
    r->x2 = Pos(x + w - 1);
    r->y2 = Pos(y + h - 1);
    return r;
}

void AddFilledRect(int32_t depth, int32_t x, int32_t y, int32_t w, int32_t h, int32_t shade) {
    AddRect(depth, opFilledRect, x, y, w, h)->mode = static_cast<uint16_t>(shade);
}

void AddRectEffect(int32_t depth, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
    AddRect(depth, opRectEffect, x, y, w, h)->colour = colour;
}

void AddRestoreBlock(int32_t depth, const uint16_t* block, int32_t x, int32_t y, int32_t w,
                     int32_t h) {
    AddRect(depth, opRestoreBlock, x, y, w, h)->block = block;
}

static DLREC* AddSpriteRecord(int32_t depth, uint8_t op, ResourceNumber no, int32_t frame,
                              int32_t x, int32_t y) {
    DLREC* r = AddDisplayRecord(depth);
    r->op = op;
    r->no = no;
    r->fr = static_cast<uint16_t>(frame);
    r->x1 = Pos(x);
    r->y1 = Pos(y);
    return r;
}

void AddSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
               uint16_t* colours, ResourceNumber alphaNo, int32_t alphaFrame) {
    DLREC* r = AddSpriteRecord(depth, opSprite, no, frame, x, y);
    r->extra = colours;
    r->alphaNo = alphaNo;
    r->alphaFr = static_cast<uint16_t>(alphaFrame);
}

void AddTintedSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                     uint32_t tint, int32_t mode) {
    DLREC* r = AddSpriteRecord(depth, opTintedSprite, no, frame, x, y);
    r->tint = tint;
    r->mode = static_cast<uint16_t>(mode);
}

void AddScaledSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                     int32_t cropWidth, int32_t cropHeight) {
    DLREC* r = AddSpriteRecord(depth, opScaledSprite, no, frame, x, y);
    r->width = Pos(cropWidth);
    r->height = Pos(cropHeight);
}

void AddRecolouredSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                         int32_t paletteIndex, uint16_t colour) {
    DLREC* r = AddSpriteRecord(depth, opRecolouredSprite, no, frame, x, y);
    r->paletteIndex = static_cast<uint16_t>(paletteIndex);
    r->colour = colour;
}

void AddSpriteEx(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y, int32_t w,
                 int32_t h, uint16_t* colours, ResourceNumber maskNo, int32_t maskFrame,
                 ResourceNumber alphaNo, int32_t alphaFrame) {
    DLREC* r = AddSpriteRecord(depth, opSpriteEx, no, frame, x, y);
    r->width = Pos(w);
    r->height = Pos(h);
    r->extra = colours;
    // The mask number is split over two 16-bit fields that SpriteExMaskNumber joins again, e.g.
    // 0x00030005 gives colour 5 and paletteIndex 3.
    r->colour = static_cast<uint16_t>(maskNo);
    r->paletteIndex = static_cast<uint16_t>(maskNo >> 16);
    r->mode = static_cast<uint16_t>(maskFrame);
    r->alphaNo = alphaNo;
    r->alphaFr = static_cast<uint16_t>(alphaFrame);
}

void AddStretchedSprite(int32_t depth, ResourceNumber no, int32_t frame, int32_t x, int32_t y,
                        int32_t w, int32_t h) {
    DLREC* r = AddSpriteRecord(depth, opStretchedSprite, no, frame, x, y);
    r->width = Pos(w);
    r->height = Pos(h);
}

void DumpDisplayList(const DLREC* rec, const SpriteFrameHeader* frame) {
    char line[160];
    // The resource number is shown split into group, type and index; snprintf cuts anything past
    // 159 characters.
    snprintf(line, sizeof line, "DLREC: Z=%d op=%02x (%d,%d)-(%d,%d) no=%d.%d.%d fr=%d", rec->Z,
             rec->op, rec->x1, rec->y1, rec->x2, rec->y2, ResourceGroup(rec->no),
             ResourceType(rec->no), ResourceIndex(rec->no), rec->fr);
    DebugPrint(line);
    if (frame != nullptr) {
        snprintf(line, sizeof line, "  SPR: data=%04x", static_cast<uint16_t>(frame->data));
        DebugPrint(line);
    }
}
