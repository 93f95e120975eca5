// Film subtitles typed into the locked screen.
#include "engine/subtitle.h"

#include <algorithm>
#include <cstring>

#include "engine/cutscene.h"
#include "engine/devices.h"
#include "engine/draw_state.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "platform/display.h"

// All zero; Erase draws the typed letters with these so they come out in colour 0.
const uint16_t subtitleErasePalette16[16] = {};
const uint32_t subtitleErasePalette32[16] = {};

namespace {

// AddSubtitleLine takes the row as position / 1280 and refuses a cutscene whose screen pitch is
// below this.
constexpr int32_t layoutPitch = 1280;  // bytes a row of the 640-pixel 16-bit layout

// The caller's colours are in the game's 16-bit format, which a deep film mode leaves as it was.
void WidenColours(SubtitleLine& line) {
    // Each channel moves to the top of its byte and its low bits are filled: 5-6-5 white 0xFFFF
    // gives 0xF8FCF8 | 0x070307 = 0xFFFFFF.
    bool is555 = pixelFormat555 != 0;
    for (int i = 0; i < 16; i++) {
        uint32_t c = line.colours ? line.colours[i] : 0;
        uint32_t v;
        if (is555)
            v = (c >> 10 & 31) << 19 | (c >> 5 & 31) << 11 | (c & 31) << 3 | 0x070707;
        else
            v = (c >> 11 & 31) << 19 | (c >> 5 & 63) << 10 | (c & 31) << 3 | 0x070307;
        line.deepColours[i] = v;
    }
}

// One letter at `x` (a byte offset in a 16-bit row) on the line's row; its advance (twice the
// pixels). A letter that would reach past the screen's bottom or right edge is not drawn.
int DrawLetter(const Cutscene* c, const SubtitleLine& line, char letter, int32_t x, bool erase) {
    char text[2] = {letter, 0};
    int32_t width = 0, height = 0;
    // A letter the font cannot measure draws nothing and advances 0.
    if (MeasureTextLines(text, line.font, &width, &height) < 1) return 0;
    int32_t row = line.rowOffset / c->screenPitch;
    // A clipped letter still returns its advance, so the letters after it keep their places; x / 2
    // turns the byte offset into pixels.
    if (x < 0 || row < 0 || row + height > PLAT_SCREEN_HEIGHT || x / 2 + width > PLAT_SCREEN_WIDTH)
        return 2 * width;
    if (cutsceneColorMode == 0) {
        auto* first = reinterpret_cast<uint16_t*>(c->screenPixels + line.rowOffset + x);
        return DrawGlyph16(first, PLAT_SCREEN_WIDTH, text, line.font,
                           erase ? subtitleErasePalette16 : line.colours, c->screenPitch);
    }
    return DrawGlyphDeep(c->screenPixels, line.rowOffset, x, PLAT_SCREEN_WIDTH, text, line.font,
                         erase ? subtitleErasePalette32 : line.deepColours, c->screenPitch);
}

// Draws the typed letters again in black.
void Erase(const Cutscene* c, const SubtitleLine& line) {
    // Redraws only the letters already typed, starting from line.x, so each one lands where it was
    // first drawn.
    if (!c->screenPixels || line.text[0] == 0) return;
    int32_t x = line.x;
    for (int i = 0; i < line.typed && i < line.length; i++)
        x += DrawLetter(c, line, line.text[i], x, true);
}

void Empty(SubtitleLine& line) {
    line.text[0] = 0;
    line.length = 0;
    line.typed = 0;
    line.nextX = line.x;
    line.nextLetter = 0;
    line.state = subtitleFree;
}

}  // namespace

void AddCutsceneSubtitle(int32_t position, int32_t centred, int32_t msPerLetter, int32_t hold,
                         int32_t spare, int32_t link) {
    AddSubtitleLine(currentCutscene, position, centred, msPerLetter, hold, spare, link);
}

void AddSubtitleLine(Cutscene* c, int32_t position, int32_t centred, int32_t msPerLetter,
                     int32_t hold, int32_t spare, int32_t link) {
    // Nothing is added past seven lines.
    if (!c || c->subtitleCount >= maxSubtitleLines || c->screenPitch < layoutPitch) return;
    // A row off the screen still takes its number; its letters are never drawn.
    int32_t y = std::clamp(position / layoutPitch, -1, PLAT_SCREEN_HEIGHT);
    SubtitleLine& line = c->subtitles[c->subtitleCount++];
    line = SubtitleLine{};
    // Only the row is kept: position 400 × 1280 + 20 gives rowOffset 400 × screenPitch, and the x
    // part 20 is dropped.
    line.rowOffset = y * c->screenPitch;
    line.centred = centred;
    line.msPerLetter = msPerLetter;
    line.hold = hold;
    line.spare = spare;
    // A link outside 0-7 means none.
    line.link = link >= 0 && link <= maxSubtitleLines ? link : 0;
}

void SetCutsceneSubtitleText(int32_t line, const char* text, int32_t font,
                             const uint16_t* colours) {
    SetSubtitleText(currentCutscene, line, text, font, colours);
}

void SetSubtitleText(Cutscene* c, int32_t number, const char* text, int32_t font,
                     const uint16_t* colours) {
    if (!c || !text || number < 1 || number > c->subtitleCount) return;
    SubtitleLine& line = c->subtitles[number - 1];
    // A '+' text is appended, and x, nextX and typed are kept, so only the new letters get typed.
    if (text[0] == '+') {
        size_t at = std::strlen(line.text);
        std::strncat(line.text, text + 1, sizeof line.text - 1 - at);
    } else {
        // Erasing must come before the copy, while text, x and font still describe what is on
        // screen.
        Erase(c, line);
        std::strncpy(line.text, text, sizeof line.text - 1);
        line.text[sizeof line.text - 1] = 0;
        line.x = line.nextX = line.typed = 0;
        int32_t widest = 0, height = 0;
        // x is in bytes: a 200-pixel line on a W-pixel screen starts at byte 2 × ((W − 200) / 2),
        // and a wider line starts at 0.
        if (line.centred && MeasureTextLines(line.text, font, &widest, &height) > 0)
            line.x = line.nextX = 2 * std::max(0, (PLAT_SCREEN_WIDTH - widest) / 2);
    }
    line.state = subtitleTyping;
    line.font = int16_t(font);
    line.colours = colours;
    WidenColours(line);
    // With nextLetter at 0, the next update types the first letter at once.
    line.nextLetter = 0;
    line.length = int32_t(std::strlen(line.text));
    // New text here erases and frees the linked line, unless the link is to this line itself or
    // past the lines added.
    if (line.link > 0 && line.link != number && line.link <= c->subtitleCount) {
        SubtitleLine& other = c->subtitles[line.link - 1];
        Erase(c, other);
        Empty(other);
    }
}

void UpdateSubtitles(Cutscene* c) {
    if (!c || c->subtitleCount < 1 || !c->screenPixels) return;
    uint32_t now = GameTickCount();  // demo time in a demo, as the film's pictures
    c->subtitleTick = now;
    for (int i = 0; i < c->subtitleCount; i++) {
        SubtitleLine& line = c->subtitles[i];
        if (line.state != subtitleTyping) continue;
        // The signed difference survives tick wraparound, and the loop catches up: at 50 ms a
        // letter and 160 ms late, letters are drawn for T, T+50, T+100 and T+150.
        while (line.nextLetter == 0 || int32_t(line.nextLetter - now) <= 0) {
            if (line.nextLetter == 0) line.nextLetter = now;
            line.nextLetter += uint32_t(line.msPerLetter);
            // The line turns shown only when the slot after its last letter comes due, and its
            // hold starts then.
            if (line.typed >= line.length) {
                line.state = subtitleShown;
                line.expiry = now + uint32_t(line.hold);
                break;
            }
            line.nextX += DrawLetter(c, line, line.text[line.typed], line.nextX, false);
            line.typed++;
        }
    }
    for (int i = 0; i < c->subtitleCount; i++) {
        SubtitleLine& line = c->subtitles[i];
        if (line.state != subtitleShown) continue;
        // An expiry of 0 means the line may go now.
        if (line.expiry != 0 && int32_t(now - line.expiry) < 0) continue;
        // A line whose linked line still holds text stays, however far past its hold.
        if (line.link > 0 && line.link <= c->subtitleCount &&
            c->subtitles[line.link - 1].text[0] != 0)
            continue;
        Erase(c, line);
        Empty(line);
        line.expiry = 0;
        // Lines linked to the one just erased lose their hold and can go at once.
        for (int j = 0; j < c->subtitleCount; j++)
            if (c->subtitles[j].link == i + 1) c->subtitles[j].expiry = 0;
    }
}
