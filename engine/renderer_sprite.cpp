/*
 * Draws one sprite record of the display list: it fetches the resource, finds the frame, places it
 * on the screen (centring codes, the frame's offsets, its minimum depth), then sends it by frame
 * kind and operation to the frame drawers. Mask frames either draw black or restore the background
 * over earlier overlapping records. 16-bit frames go through Draw16 and paletted frames through
 * Draw8 and DrawPalettedRoute, with the stretch surfaces for opSpriteEx and opStretchedSprite and
 * the figure compositor for 8-bit opSpriteEx frames. The record is rewritten with the rectangle
 * actually covered, or marked nothingDrawn, for the erase step.
 */
#include "engine/renderer_sprite.h"

#include <algorithm>

#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/figure.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/stretch_surface.h"

namespace {

constexpr int32_t centreCode = 10000;
// A crop width of this value means no crop.
constexpr int32_t noCropWidth = 4999;
constexpr int32_t figureDepth = 10;  // records from this depth on are covered by mask frames

int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
}

// Placement along one axis: a code of 10000 or more centres the frame on code - 10000 and
// keeps it on the screen; otherwise the offset is added.
int32_t Place(int32_t pos, int32_t offset, int32_t size, int32_t screenSize) {
    if (pos < centreCode) return pos + offset;
    // E.g. pos 10320, offset 0 and size 100 on a 640-wide screen give 270; pos 10010 gives -40,
    // held at 0.
    pos = pos - centreCode + offset - size / 2;
    if (pos < 0) pos = 0;
    if (pos > screenSize - size) pos = screenSize - size;
    return pos;
}

bool OutsideClip(const DLREC* rec) {
    // Edges are compared inclusively against clipRect.
    return rec->x2 < clipRect.left || rec->x1 > clipRect.right || rec->y2 < clipRect.top ||
           rec->y1 > clipRect.bottom;
}

void SetRect(DLREC* rec, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    rec->x1 = Clamp16(x1);
    rec->y1 = Clamp16(y1);
    rec->x2 = Clamp16(x2);
    rec->y2 = Clamp16(y2);
}

// Moves the rectangle to the stretch box (the frame's offsets taken off) and blits the
// surface there.
bool BlitStretched(DLREC* rec, const SpriteFrameHeader* h, bool small) {
    // The placed position already holds the frame offsets, so taking them off puts the stretched
    // box at the unplaced spot; any nonzero blit result ends the pass.
    int32_t x1 = rec->x1 - h->xOffset, y1 = rec->y1 - h->yOffset;
    SetRect(rec, x1, y1, int64_t{x1} + rec->width, int64_t{y1} + rec->height);
    int32_t r = small ? BlitSmallStretchSurface(x1, y1, rec->width, rec->height)
                      : BlitLargeStretchSurface(x1, y1, rec->width, rec->height);
    return r == 0;
}

// Op 0x32 with an 8-bit frame: through the 200x200 surface.
bool DrawLargeStretched(DLREC* rec, const SpriteFrame& f, const StoredPixel* colours) {
    StretchSurfaceDesc desc;
    // A lock failure marks the record as drawing nothing and lets the pass go on.
    if (LockLargeStretchSurface(&desc) != 0) {
        rec->x1 = nothingDrawn;
        return true;
    }
    // The pitch is in bytes; the surface takes it in 16-bit pixels.
    PixelSurface s{desc.pixels, desc.pitch / 2, desc.width, desc.height};
    const SpriteFrameHeader* h = f.header;
    // The frame is drawn at its own offsets within the surface before the blit.
    if (FrameMethod(h) == dmRunCoded) {
        DrawRleFrame(f, s, h->xOffset, h->yOffset, h->height, colours);
    } else {
        DrawPalettedFrame(f, s, h->xOffset, h->yOffset, h->height, colours, true);
    }
    UnlockLargeStretchSurface();
    return BlitStretched(rec, h, false);
}

// Op 0x31 with a 16-bit frame: through the 95x168 surface.
bool DrawSmallStretched(DLREC* rec, const SpriteFrame& f) {
    StretchSurfaceDesc desc;
    if (LockSmallStretchSurface(&desc) != 0) {
        rec->x1 = nothingDrawn;
        return true;
    }
    PixelSurface s{desc.pixels, desc.pitch / 2, desc.width, desc.height};
    const SpriteFrameHeader* h = f.header;
    DrawDirectFrame(f, s, h->xOffset, h->yOffset, h->height);
    UnlockSmallStretchSurface();
    return BlitStretched(rec, h, true);
}

bool Draw16(DLREC* rec, const SpriteFrame& f, int32_t rows, int32_t cropWidth) {
    const SpriteFrameHeader* h = f.header;
    // Only a frame without sfConverted is converted.
    if (convert555 && (h->flags & sfConverted) == 0) ConvertFrameTo555(f);
    if (rec->Z == doubledDepth) {
        DrawDoubled(f, ScreenSurface(), rec->x1, rec->y1, rows);
        // The doubled frame covers twice the size; e.g. 20 wide and 10 rows at (100, 50) give
        // (100, 50)-(139, 69).
        SetRect(rec, rec->x1, rec->y1, int64_t{rec->x1} + 2 * h->width - 1,
                int64_t{rec->y1} + 2 * rows - 1);
        return true;
    }
    if (h->flags & sfOpaque) {
        // Opaque frames skip the clip test and keep the placed rectangle.
        DrawOpaqueRows(f, ScreenSurface(), rec->x1, rec->y1, rows);
        return true;
    }
    if (FrameMethod(h) != dmTransparent) {
        FatalError("UNKNOWN SPRITE DISPLAY METHOD --> opFlags = 0x%02X", rec->op);
        return false;
    }
    if (OutsideClip(rec)) {
        rec->x1 = nothingDrawn;
        return true;
    }
    // A crop takes precedence over the stretched route.
    if (cropWidth >= 0) {
        DrawDirectCropped(f, ScreenSurface(), rec->x1, rec->y1, rows, cropWidth);
    } else if (rec->op == opSpriteEx) {
        return DrawSmallStretched(rec, f);
    } else {
        DrawDirectFrame(f, ScreenSurface(), rec->x1, rec->y1, rows);
    }
    return true;
}

void ConvertTable(StoredPixel* table) {
    if (convert555) ConvertColourTableTo555(table, 256);
}

void DrawPalettedRoute(DLREC* rec, const SpriteFrame& f, int32_t rows, int32_t cropWidth,
                       StoredPixel* colours) {
    if (OutsideClip(rec)) {
        rec->x1 = nothingDrawn;
        return;
    }
    const PixelSurface screen = ScreenSurface();
    if (rec->op == opTintedSprite) {
        int32_t kind;
        uint16_t mask;
        TintForMode(rec->mode, &kind, &mask);
        // The tint word carries two 16-bit colours, the high half first.
        DrawTintedFrame(f, screen, rec->x1, rec->y1, rows, static_cast<uint16_t>(rec->tint >> 16),
                        static_cast<uint16_t>(rec->tint), kind, mask);
        return;
    }
    // Op 0x23 borrows one entry of a table that other records share.
    const bool recolour = rec->op == opRecolouredSprite && rec->paletteIndex < 256;
    // The entry is restored after drawing so that later records see the shared table unchanged.
    uint16_t saved = 0;
    if (recolour) {
        saved = colours[rec->paletteIndex];
        colours[rec->paletteIndex] = rec->colour;
    }
    switch (FrameMethod(f.header)) {
        case dmPlain:
            DrawPalettedFrame(f, screen, rec->x1, rec->y1, rows, colours, false);
            break;
        case dmTransparent:
            if (cropWidth >= 0) {
                DrawPalettedCropped(f, screen, rec->x1, rec->y1, rows, cropWidth, colours);
                break;
            }
            // Alpha with this method is reported as a fatal error.
            if (rec->alphaNo != 0) {
                FatalError("Za ALPHU prebaci sprite %d.%d u T250x mode", ResourceGroup(rec->no),
                           ResourceIndex(rec->no));
            }
            DrawPalettedFrame(f, screen, rec->x1, rec->y1, rows, colours, true);
            break;
        case dmRunCoded:
            // Run-coded data must begin with the faCoding byte; otherwise nothing is drawn, though
            // the placed rectangle stays.
            if (f.pixelBytes < 1 || f.pixels[0] != faCoding) break;
            // With an alpha number, plain run-coded drawing is the fallback whenever the alpha
            // drawer does not report alphaDrawn.
            if (rec->alphaNo == 0 || DrawRleWithAlpha(f, screen, rec->x1, rec->y1, rows, colours,
                                                      rec->alphaNo, rec->alphaFr) != alphaDrawn) {
                DrawRleFrame(f, screen, rec->x1, rec->y1, rows, colours);
            }
            break;
        default:
            break;
    }
    if (recolour) colours[rec->paletteIndex] = saved;
}

bool Draw8(DLREC* rec, const SpriteFrame& f, int32_t rows, int32_t cropWidth) {
    if (rec->op == opSpriteEx) {
        // 8-bit frames of opSpriteEx go to the figure compositor.
        DrawFigure(rec, f);
        return true;
    }
    if (f.colours == nullptr) {
        FatalError("256-sprite has no palette");
        return false;
    }
    // The flag lives on the table's owner, so a table shared by several frames is converted only
    // once.
    if (convert555 && (f.colourOwner->flags & sfConverted) == 0) {
        f.colourOwner->flags |= sfConverted;
        ConvertTable(f.colours);
    }
    if (rec->op == opStretchedSprite) return DrawLargeStretched(rec, f, f.colours);
    if (rec->op > 0x2F) {
        rec->x1 = nothingDrawn;  // no other 8-bit operation is ever added
        return true;
    }
    StoredPixel* colours = f.colours;
    // A record's own table replaces the frame's, except for tinted sprites.
    if (rec->op != opTintedSprite && rec->extra != nullptr) {
        colours = rec->extra;
        ConvertTable(colours);
    }
    DrawPalettedRoute(rec, f, rows, cropWidth, colours);
    return true;
}

}  // namespace

void RestoreForeground(const SpriteFrame& mask, int32_t index) {
    const DLREC* m = &displayList[index];
    // The starting values make an empty box (right below left) when nothing overlaps.
    int32_t left = 1000, top = 1000, right = -1, bottom = -1;
    for (int32_t j = 0; j < index; ++j) {
        const DLREC* o = &displayList[j];
        // Records that drew nothing have nothing to cover.
        if (o->Z < figureDepth || o->x2 < 0 || o->x1 == nothingDrawn) continue;
        if (m->x1 > o->x2 || m->y1 > o->y2 || m->x2 < o->x1 || m->y2 < o->y1) continue;
        // The restore box is the bounding box of all overlaps; e.g. a mask at (0,0)-(50,50) with
        // records at (10,10)-(20,20) and (40,30)-(70,60) gives (10,10)-(50,50).
        left = std::min<int32_t>(left, std::max(m->x1, o->x1));
        top = std::min<int32_t>(top, std::max(m->y1, o->y1));
        right = std::max<int32_t>(right, std::min(m->x2, o->x2));
        bottom = std::max<int32_t>(bottom, std::min(m->y2, o->y2));
    }
    RestoreBackgroundThroughMask(mask, left, top, right, bottom);
}

bool DrawSpriteRecord(int32_t index) {
    DLREC* rec = &displayList[index];
    uint32_t size = 0;
    uint8_t* block = GetResource(rec->no, &size);
    if (block == nullptr) {
        // The fetch has reported it; the rest of the pass is still drawn.
        rec->x1 = nothingDrawn;
        return true;
    }
    SpriteFrame f = FindSpriteFrame(block, size, rec->fr);
    const SpriteFrameHeader* h = f.header;
    if (h == nullptr || !f.drawable) {
        rec->x1 = nothingDrawn;
        return true;
    }
    rec->frameFlags = h->flags;
    // The depth is raised to the frame's minimum, which the depth test of later mask records then
    // sees.
    if (rec->Z < h->minDepth) rec->Z = h->minDepth;

    const int32_t x1 = Place(rec->x1, h->xOffset, h->width, screenPitch);
    const int32_t y1 = Place(rec->y1, h->yOffset, h->height, screenHeight);
    // Only the bottom is cut to the screen; the right edge is not.
    int32_t y2 = std::min(y1 + h->height - 1, screenHeight - 1);
    SetRect(rec, x1, y1, int64_t{x1} + h->width - 1, y2);

    if (FrameMethod(h) == dmMask) {
        // opMaskBlack draws the mask; any other op restores the background and leaves nothing for
        // the erase step.
        if (rec->op == opMaskBlack) {
            DrawMaskFrame(f, rec->x1, rec->y1, rec->x2, rec->y2);
        } else {
            RestoreForeground(f, index);
            rec->x1 = nothingDrawn;
        }
        return true;
    }

    int32_t cropWidth = -1;  // none
    if (rec->op == opScaledSprite) {
        if (rec->width != noCropWidth) {
            // A crop code of 10000 or more gives an absolute right edge; e.g. width 10300 at x1 =
            // 250 crops to 50 columns.
            cropWidth = rec->width >= centreCode ? rec->width - centreCode - x1 : rec->width;
            if (cropWidth < 1) {
                rec->x1 = nothingDrawn;
                return true;
            }
        }
        // A height code of 10000 or more caps the bottom row; e.g. 10200 cuts y2 = 250 to 200.
        if (rec->height >= centreCode && y2 > rec->height - centreCode) {
            y2 = rec->height - centreCode;
            rec->y2 = Clamp16(y2);
        }
        if (FrameMethod(h) != dmTransparent) cropWidth = -1;  // only method 1 is cropped
    }
    const int32_t rows = y2 - y1 + 1;
    // Paletted frames take the 8-bit route, others the 16-bit one; a false result ends the pass.
    return FrameIsPaletted(h) ? Draw8(rec, f, rows, cropWidth) : Draw16(rec, f, rows, cropWidth);
}
