// Bitmap-font text. A font resource holds 256 glyph widths, 256 glyph offsets (entry 0 is the
// font's height) and the glyphs from byte 768: height rows of width shade bytes each.
#include "engine/font_text.h"

#include <algorithm>
#include <cstring>

#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/draw_state.h"
#include "engine/resource.h"

uint16_t lineWidths[maxTextLines + 1];
TextHooks textHooks;

namespace {

constexpr uint32_t glyphBase = 768;

struct Font {
    uint8_t* data;
    uint32_t size;
    int32_t height;
    int32_t gap;
    int32_t space;
    int32_t comma;
};

int32_t FontMetric(int32_t font, int32_t metric) {
    return textHooks.getFontMetric ? textHooks.getFontMetric(font, metric) : 0;
}

// A font's resource: fonts from 200 on name theirs in the metric table.
ResourceNumber FontResource(int32_t font) {
    return font >= 200
               ? MakeResourceNumber(0, rtLocalized, static_cast<uint32_t>(FontMetric(font, 0)))
               : MakeResourceNumber(0, rtLocalized, static_cast<uint32_t>(font));
}

// The font's block. With `keepClock` one already loaded is taken without reading the clock
// again (GetResource does): a line drawn in one of two otherwise equal frames, as the notice
// of a recording, then leaves the clock as it found it.
uint8_t* FontBlock(int32_t font, bool keepClock, uint32_t* size) {
    const ResourceNumber number = FontResource(font);
    const int index = keepClock && languageNumber == 0 ? SearchResourceDirectory(number) : -1;
    if (index >= 0 && resourceBlocks[index] != nullptr) {
        uint8_t* data = FetchResource(number);
        *size = data != nullptr ? resourceDirectory[index].size : 0;
        return data;
    }
    return GetResource(number, size);
}

// Fetches the font and takes its metrics. Fonts below 200 derive them from their height (the
// gap limited to 2 unless unlimitedGap); 200 and above take them from the metric table.
bool LoadFont(int32_t font, bool unlimitedGap, Font& f, bool keepClock = false) {
    uint32_t size = 0;
    uint8_t* data = FontBlock(font, keepClock, &size);
    if (!data || size < glyphBase) return false;
    f.data = data;
    f.size = size;
    f.height = data[256] | (data[257] << 8);
    if (font >= 200) {
        f.gap = FontMetric(font, 1);
        f.space = FontMetric(font, 2);
        f.comma = FontMetric(font, 5);
    } else {
        f.gap = f.height / 5;
        if (!unlimitedGap) f.gap = std::min(f.gap, 2);
        f.space = f.height / 3;
        f.comma = 0;
    }
    const auto spaceWidth = static_cast<uint8_t>(std::clamp(f.space, 0, 255));
    data[4] = spaceWidth;
    data[32] = spaceWidth;
    return true;
}

bool IsSpace(uint8_t c) {
    return c == ' ' || c == 4;
}

// Width of the glyph that draws character c (its own, else its unaccented letter's), 0 when
// there is none or its rows would lie outside the resource. glyph receives its first byte.
int32_t SelectGlyph(const Font& f, int c, const uint8_t** glyph = nullptr) {
    if (IsSpace(static_cast<uint8_t>(c))) return f.data[c];  // the space width, never drawn
    int g = c;
    int32_t w = f.data[g];
    if (w == 0) {
        g = FoldAccents(c);
        w = f.data[g];
        if (w == 0) return 0;
    }
    const uint32_t offset = f.data[256 + 2 * g] | (f.data[257 + 2 * g] << 8);
    const uint64_t end = uint64_t{glyphBase} + offset + uint64_t(w) * uint32_t(f.height);
    if (end > f.size) return 0;
    if (glyph) *glyph = f.data + glyphBase + offset;
    return w;
}

// Glyph rows at (x, y) of the screen, columns left of the clip rectangle skipped.
void PutGlyph(int32_t x, int32_t y, const uint8_t* glyph, int32_t w, int32_t h,
              const uint16_t* colours) {
    for (int32_t r = 0; r < h; r++) {
        uint16_t* row = screenPixels + static_cast<ptrdiff_t>(y + r) * screenPitch;
        const uint8_t* src = glyph + static_cast<ptrdiff_t>(r) * w;
        for (int32_t c = 0; c < w; c++) {
            const int v = std::min<int>(src[c], 16);
            if (v == 0 || x + c < clipRect.left) continue;
            row[x + c] = colours[v - 1];
        }
    }
}

void StoreLineWidth(int line, int32_t width, int32_t* widest) {
    lineWidths[line] = static_cast<uint16_t>(std::clamp(width, 0, 65535));
    *widest = std::max(*widest, width);
}

// Draws the characters of one line from x until an end character; stops at the right edge.
// kerning: an 'A' and a 'V' drawn next to each other move 2 pixels closer.
int32_t DrawLineGlyphs(const Font& f, const uint8_t* s, int32_t x, int32_t y, int32_t right,
                       bool stopAtCode1, bool kerning, const uint16_t* colours) {
    int last = 0;
    for (; *s && *s != '|' && !(stopAtCode1 && *s == 1); s++) {
        const uint8_t c = *s;
        if (IsSpace(c)) {
            x += f.space;
            continue;
        }
        const uint8_t* glyph = nullptr;
        const int32_t w = SelectGlyph(f, c, &glyph);
        if (w == 0) continue;
        if (c == ',') x += f.comma;
        if (x < clipRect.left) {
            x += w;
            continue;
        }
        if (x + w > right) break;
        if (kerning && ((c == 'V' && last == 'A') || (c == 'A' && last == 'V'))) x -= 2;
        PutGlyph(x, y, glyph, w, f.height, colours);
        last = c;
        x += w + f.gap;
    }
    return x;
}

bool OutsideClip(int32_t x, int32_t y, int32_t right, const Font& f) {
    return y < clipRect.top || x >= right || y > clipRect.bottom - f.height;
}

void RecordStart(int32_t x, int32_t y) {
    if (!renderingRecord) return;
    renderingRecord->x1 = static_cast<int16_t>(std::max(x, clipRect.left));
    renderingRecord->y1 = static_cast<int16_t>(y);
}

void RecordEnd(int32_t x, int32_t y, const Font& f) {
    if (!renderingRecord) return;
    renderingRecord->x2 =
        static_cast<int16_t>(std::min(std::max(x, -32767) - 1, clipRect.right - 1));
    renderingRecord->y2 = static_cast<int16_t>(y + f.height - 1);
}

void RecordNothing() {
    if (renderingRecord) renderingRecord->x1 = nothingDrawn;
}

// Shared start of the measuring routines: null, '^' and empty texts and missing fonts give
// false, with the outputs untouched.
bool StartMeasure(const char* text, int32_t font, const uint8_t** s, Font& f, int32_t* widest,
                  int32_t* height) {
    if (!text) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    if (*p == '^') p++;
    if (*p == 0 || !LoadFont(font, false, f)) return false;
    *s = p;
    *height = f.height;
    *widest = 0;
    return true;
}

// One subtitle line into a surface of any depth; put(column, row, colour index).
template <typename Put>
int DrawSubtitleLine(const char* text, int32_t font, Put put) {
    Font f;
    if (!text || !LoadFont(font, false, f)) return 0;
    const bool shaded = font == 1 || font == 3;
    int32_t advance = 0;
    for (const auto* s = reinterpret_cast<const uint8_t*>(text); *s && *s != '|'; s++) {
        if (IsSpace(*s)) {
            advance += f.space;
            continue;
        }
        const uint8_t* glyph = nullptr;
        const int32_t w = SelectGlyph(f, *s, &glyph);
        if (w == 0) continue;
        if (*s == ',') advance += f.comma;
        for (int32_t r = 0; r < f.height; r++) {
            for (int32_t c = 0; c < w; c++) {
                const int v = glyph[r * w + c];
                if (v == 0 || advance + c < 0) continue;
                put(advance + c, r, shaded ? std::min(v, 16) - 1 : 15);
            }
        }
        advance += w + f.gap;
    }
    return advance * 2;
}

}  // namespace

void LoadFontKeepingClock(int32_t font) {
    // With per-language variants GetResource may look for another number first: left to it.
    if (languageNumber != 0) return;
    const ResourceNumber number = FontResource(font);
    const int index = SearchResourceDirectory(number);
    if (index >= 0 && resourceBlocks[index] == nullptr) FetchResource(number);
}

int FoldAccents(int c) {
    static const char folded[64 + 1] =
        "AAAAAAACEEEEIIII"   // 0xC0-0xCF
        "DNOOOOOOOUUUUYYB"   // 0xD0-0xDF
        "aaaaaaaceeeeiiii"   // 0xE0-0xEF
        "dnooooooouuuuyyy";  // 0xF0-0xFF
    if (c == 22) return '@';
    if (c >= 0xC0 && c <= 0xFF) return folded[c - 0xC0];
    return c;
}

void DrawFontText(int32_t x, int32_t y, const char* text, int32_t font, const uint16_t* colours) {
    Font f;
    if (!text || !colours || !LoadFont(font, true, f, true)) return;
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    if (x == -10000) x = 10320;
    if (x >= 10000) {
        int32_t n = 0;
        while (s[n] && s[n] != 1 && s[n] != '|') n++;
        int32_t measured = 0;
        for (int32_t i = 0; i < n; i++) {
            const int32_t w = IsSpace(s[i]) ? f.space : SelectGlyph(f, s[i]);
            measured += w;
            if (w != 0 && i != 0 && i != n - 1) measured += f.gap;
        }
        x = x - 10000 - measured / 2 + clipRect.left;
    }
    if (OutsideClip(x, y, clipRect.right, f)) {
        RecordNothing();
        return;
    }
    RecordStart(x, y);
    x = DrawLineGlyphs(f, s, x, y, clipRect.right, true, true, colours);
    RecordEnd(x, y, f);
}

void DrawFontTextInBox(int32_t x, int32_t y, const char* text, int32_t font, int32_t boxWidth,
                       const uint16_t* colours) {
    Font f;
    if (!text || !colours || !LoadFont(font, false, f)) return;
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    if (*s == '*') {
        s++;
    } else {
        int32_t measured = 0;
        for (const uint8_t* p = s; *p && *p != '|'; p++) {
            if (IsSpace(*p)) {
                measured += f.space;
                continue;
            }
            // A comma is measured as it is drawn: its extra, its glyph and the gap.
            if (*p == ',') measured += f.comma;
            measured += SelectGlyph(f, *p) + f.gap;
        }
        if (measured < boxWidth) {
            x += (boxWidth - measured) / 2;
            boxWidth = measured;
        }
    }
    const int32_t right = std::min(x + boxWidth, clipRect.right);
    if (OutsideClip(x, y, right, f)) {
        RecordNothing();
        return;
    }
    RecordStart(x, y);
    x = DrawLineGlyphs(f, s, x, y, right, false, false, colours);
    RecordEnd(x, y, f);
}

int MeasureTextLines(const char* text, int32_t font, int32_t* widest, int32_t* height) {
    Font f;
    const uint8_t* s = nullptr;
    if (!StartMeasure(text, font, &s, f, widest, height)) return 0;
    int line = 1;
    int32_t width = 0;
    for (; *s; s++) {
        const uint8_t c = *s;
        if (c == '|') {
            StoreLineWidth(line, width, widest);
            width = 0;
            if (++line >= maxTextLines) return maxTextLines;
            continue;
        }
        if (c == ' ') {
            width += f.space;
            continue;
        }
        if (c == ',') width += f.comma;
        width += SelectGlyph(f, c) + f.gap;
    }
    StoreLineWidth(line, std::min(width, 60000), widest);
    return line;
}

int WrapTextLines(char* text, int32_t font, int32_t maxWidth, int32_t indentStep, int32_t* widest,
                  int32_t* height) {
    Font f;
    const uint8_t* start = nullptr;
    if (!StartMeasure(text, font, &start, f, widest, height)) return 0;
    uint8_t* s = reinterpret_cast<uint8_t*>(text) + (start - reinterpret_cast<uint8_t*>(text));
    int line = 1;
    int32_t width = 0;
    int32_t indent = 0;
    int32_t breakAt = -1;  // break candidate on this line
    int32_t breakWidth = 0;
    for (int32_t i = 0; s[i]; i++) {
        if (s[i] == 1) s[i] = ' ';
        const uint8_t c = s[i];
        if (c == '|') {
            StoreLineWidth(line, width, widest);
            if (++line >= maxTextLines) return line;
            indent = 0;
            while (s[i + 1] == '>') {
                indent += indentStep;
                i++;
            }
            width = indent;
            breakAt = -1;
            continue;
        }
        if (c == ' ') {
            breakAt = i;
            breakWidth = width;
            width += f.space;
            continue;
        }
        if (c == ',') width += f.comma;
        width += SelectGlyph(f, c) + f.gap;
        if (width <= maxWidth) continue;
        if (breakAt < 0) {
            if (i == 0) return line;
            breakAt = i;
            breakWidth = width;
        }
        s[breakAt] = 1;
        StoreLineWidth(line, breakWidth, widest);
        if (++line >= maxTextLines) return line;
        i = breakAt;
        breakAt = -1;
        width = indent;
    }
    StoreLineWidth(line, width, widest);
    return line;
}

int DrawGlyph16(uint16_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint16_t* colours, int32_t pitchBytes) {
    const ptrdiff_t pitch = pitchBytes ? pitchBytes : pitchPixels * 2;
    auto* base = reinterpret_cast<uint8_t*>(first);
    return DrawSubtitleLine(text, font, [&](int32_t x, int32_t y, int index) {
        reinterpret_cast<uint16_t*>(base + y * pitch)[x] = colours[index];
    });
}

int DrawGlyph32(uint32_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint32_t* colours, int32_t pitchBytes) {
    const ptrdiff_t pitch = pitchBytes ? pitchBytes : pitchPixels * 4;
    auto* base = reinterpret_cast<uint8_t*>(first);
    return DrawSubtitleLine(text, font, [&](int32_t x, int32_t y, int index) {
        std::memcpy(base + y * pitch + x * 4, &colours[index], 4);
    });
}

int DrawGlyph24(uint8_t* first, int32_t pitchPixels, const char* text, int32_t font,
                const uint32_t* colours, int32_t pitchBytes) {
    const ptrdiff_t pitch = pitchBytes ? pitchBytes : pitchPixels * 3;
    return DrawSubtitleLine(text, font, [&](int32_t x, int32_t y, int index) {
        uint8_t* p = first + y * pitch + x * 3;
        const uint32_t c = colours[index];
        p[0] = static_cast<uint8_t>(c);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c >> 16);
    });
}

int DrawGlyphDeep(uint8_t* base, int32_t rowOffset, int32_t x, int32_t pitchPixels,
                  const char* text, int32_t font, const uint32_t* colours, int32_t pitchBytes) {
    if (cutsceneColorMode == 2) {
        return DrawGlyph32(reinterpret_cast<uint32_t*>(base + rowOffset + 2 * x), pitchPixels, text,
                           font, colours, pitchBytes);
    }
    if (cutsceneColorMode == 1) {
        return DrawGlyph24(base + rowOffset + (x / 2) * 3, pitchPixels, text, font, colours,
                           pitchBytes);
    }
    return 0;
}
