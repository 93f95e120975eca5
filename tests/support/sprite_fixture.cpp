/*
 * Encodes test sprite frames into the sprite resource layout, with every multi-byte value
 * little-endian. Small builders fill a FixtureFrame's header fields and payload: an optional
 * 256-entry colour table of its own, then raw pixels, run-coded rows or packed mask bits.
 * BuildSpriteResource writes the frame-number range, a 32-bit offset per frame number, and then
 * each frame's header and payload padded to an even length. FixtureScreen swaps the shared drawing
 * globals for buffers of its own while it lives and puts the old ones back when destroyed.
 */
#include "tests/support/sprite_fixture.h"

#include <cstring>
#include <stdexcept>

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

FixtureFrame Frame(uint8_t flags, int width, int height) {
    FixtureFrame f;
    f.flags = flags;
    f.width = static_cast<int16_t>(width);
    f.height = static_cast<int16_t>(height);
    return f;
}

// An empty table leaves data at 0, meaning the frame has no table of its own. A table is written
// ahead of the pixels with data set to -1, and any size other than 256 throws.
void AddOwnColours(FixtureFrame& f, const std::vector<uint16_t>& colours) {
    if (colours.empty()) return;
    if (colours.size() != 256) throw std::invalid_argument("a colour table has 256 entries");
    f.data = -1;
    for (uint16_t c : colours) Put16(f.bytes, c);
}

// Appends a skip of n positions in either coding.
void EncodeSkip(std::vector<uint8_t>& out, int n, bool fa) {
    // In the FA coding, bytes 0-4 are short skips (5 - n) and byte 5 starts a long skip whose
    // count is the next byte; a skip of 7 becomes 5, 7. In the D0 coding each byte 0x30 - n skips
    // up to 48 positions, so a skip of 100 becomes 0x00, 0x00, 0x2C.
    while (n > 0) {
        if (fa && n > 5) {
            int step = n > 255 ? 255 : n;
            out.push_back(5);
            out.push_back(static_cast<uint8_t>(step));
            n -= step;
        } else {
            int step = fa ? n : (n > 48 ? 48 : n);
            out.push_back(static_cast<uint8_t>(fa ? 5 - step : 0x30 - step));
            n -= step;
        }
    }
}

std::vector<uint8_t> EncodeRow(const std::vector<int>& row, bool fa) {
    std::vector<uint8_t> out;
    int skip = 0;
    for (int v : row) {
        // Any negative value is a skip. In the FA coding 0 is a skip as well, because its indices
        // start at 1.
        if (v < 0 || (fa && v == 0)) {
            ++skip;
            continue;
        }
        EncodeSkip(out, skip, fa);
        skip = 0;
        if (fa && v > 250) throw std::invalid_argument("0xFA indices are 1-250");
        if (!fa && v > 207) throw std::invalid_argument("0xD0 values are 0-207");
        // Pixels sit above the skip bytes: an FA index 1-250 becomes 6-255 and a D0 value 0-207
        // becomes 0x30-0xFF.
        out.push_back(static_cast<uint8_t>(fa ? v + 5 : v + 0x30));
    }
    // The trailing skip is written too, so the coded row accounts for every position in it.
    EncodeSkip(out, skip, fa);
    return out;
}

FixtureFrame CodedFrame(int width, int height, const FixtureRows& rows, bool fa,
                        const std::vector<uint16_t>& ownColours) {
    FixtureFrame f = Frame(sfPaletted | dmRunCoded, width, height);
    AddOwnColours(f, ownColours);
    // One coding marker byte follows any colour table, then the rows are joined with no separator
    // or length between them.
    f.bytes.push_back(fa ? faCoding : d0Coding);
    for (const std::vector<int>& row : rows) {
        std::vector<uint8_t> coded = EncodeRow(row, fa);
        f.bytes.insert(f.bytes.end(), coded.begin(), coded.end());
    }
    return f;
}

}  // namespace

std::vector<uint8_t> EncodeFaRow(const std::vector<int>& row) {
    return EncodeRow(row, true);
}
std::vector<uint8_t> EncodeD0Row(const std::vector<int>& row) {
    return EncodeRow(row, false);
}

FixtureFrame Direct16Frame(int width, int height, const std::vector<uint16_t>& pixels,
                           bool opaque) {
    // An opaque frame carries the sfOpaque flag only; otherwise the flag is dmTransparent.
    FixtureFrame f = Frame(opaque ? sfOpaque : dmTransparent, width, height);
    for (uint16_t p : pixels) Put16(f.bytes, p);
    return f;
}

FixtureFrame PalettedFrame(int width, int height, const std::vector<uint8_t>& indices, int method,
                           const std::vector<uint16_t>& ownColours) {
    // The method is ORed into the flags, and the indices are appended without being checked
    // against width times height.
    FixtureFrame f = Frame(static_cast<uint8_t>(sfPaletted | method), width, height);
    AddOwnColours(f, ownColours);
    f.bytes.insert(f.bytes.end(), indices.begin(), indices.end());
    return f;
}

FixtureFrame FaFrame(int width, int height, const FixtureRows& rows,
                     const std::vector<uint16_t>& ownColours) {
    return CodedFrame(width, height, rows, true, ownColours);
}

FixtureFrame D0Frame(int width, int height, const FixtureRows& rows,
                     const std::vector<uint16_t>& ownColours) {
    return CodedFrame(width, height, rows, false, ownColours);
}

FixtureFrame MaskFrame(const std::vector<std::string>& rows) {
    int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    FixtureFrame f = Frame(dmMask, width, static_cast<int>(rows.size()));
    for (const std::string& row : rows) {
        // Bit k of each byte is column byte * 8 + k, lowest bit leftmost, so "#......#" packs to
        // 0x81. Columns past the last whole multiple of 8 are dropped.
        for (int byte = 0; byte < width / 8; ++byte) {
            uint8_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                if (row[byte * 8 + k] == '#') bits |= static_cast<uint8_t>(1 << k);
            }
            f.bytes.push_back(bits);
        }
    }
    return f;
}

std::vector<uint8_t> BuildSpriteResource(int firstFrame, const std::vector<FixtureFrame>& frames) {
    std::vector<int> frameOf(frames.size());
    for (size_t k = 0; k < frames.size(); k++) frameOf[k] = static_cast<int>(k);
    return BuildSpriteResource(firstFrame, frames, frameOf);
}

std::vector<uint8_t> BuildSpriteResource(int firstFrame, const std::vector<FixtureFrame>& frames,
                                         const std::vector<int>& frameOf) {
    std::vector<uint8_t> out;
    Put16(out, static_cast<uint16_t>(firstFrame));
    // The last frame number is firstFrame + frameOf.size() - 1, so first frame 1 with 3 entries
    // covers frames 1 to 3.
    Put16(out, static_cast<uint16_t>(firstFrame + static_cast<int>(frameOf.size()) - 1));
    std::vector<size_t> offsets;
    // Data begins after the 4-byte range and one 4-byte offset per frame number. Each frame's
    // header plus payload is rounded up to even, so 37 bytes take 38, matching the padding written
    // below.
    size_t offset = 4 + 4 * frameOf.size();
    for (const FixtureFrame& f : frames) {
        offsets.push_back(offset);
        offset += (sizeof(SpriteFrameHeader) + f.bytes.size() + 1) & ~size_t{1};
    }
    for (int k : frameOf) {
        // The bounds check comes after the offsets are computed, so a bad entry throws before any
        // offset is written.
        if (k < 0 || static_cast<size_t>(k) >= frames.size())
            throw std::invalid_argument("a frame number points at no frame");
        Put32(out, static_cast<uint32_t>(offsets[k]));
    }
    for (const FixtureFrame& f : frames) {
        SpriteFrameHeader h{};
        h.flags = f.flags;
        h.minDepth = f.minDepth;
        h.data = f.data;
        h.xOffset = f.xOffset;
        h.yOffset = f.yOffset;
        h.width = f.width;
        h.height = f.height;
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&h);
        out.insert(out.end(), raw, raw + sizeof h);
        out.insert(out.end(), f.bytes.begin(), f.bytes.end());
        if (out.size() & 1) out.push_back(0);  // frames start on even offsets
    }
    return out;
}

std::vector<uint16_t> GreyColourTable(int entries) {
    std::vector<uint16_t> t(entries);
    // Entry 0 stays 0. For i = 8 the entry is (8 << 11) | (8 << 5) | 1 = 16641.
    for (int i = 1; i < entries; ++i) {
        t[i] = static_cast<uint16_t>(((i & 31) << 11) | ((i & 63) << 5) | ((i >> 3) & 31));
    }
    return t;
}

std::vector<uint16_t> FlatColourTable(uint16_t colour, int entries) {
    std::vector<uint16_t> t(entries, colour);
    // Entry 0 is forced to 0 whatever the colour.
    t[0] = 0;
    return t;
}

// The initializer list saves the current globals before the body overwrites them; the pitch is in
// pixels, so it equals the width.
FixtureScreen::FixtureScreen(int w, int h, uint16_t screenFill, uint16_t backgroundFill)
    : screen(static_cast<size_t>(w) * h, screenFill),
      background(static_cast<size_t>(w) * h, backgroundFill),
      width(w),
      height(h),
      oldScreen(screenPixels),
      oldPitch(screenPitch),
      oldHeight(screenHeight),
      oldBackground(backgroundPixels),
      oldClip(clipRect),
      oldRecord(renderingRecord) {
    screenPixels = screen.data();
    backgroundPixels = background.data();
    screenPitch = w;
    screenHeight = h;
    clipRect = {0, 0, w, h};
    renderingRecord = &record;
}

// Restores exactly the six globals the constructor replaced. Copying is deleted, so only one
// object restores each saved state.
FixtureScreen::~FixtureScreen() {
    screenPixels = oldScreen;
    screenPitch = oldPitch;
    screenHeight = oldHeight;
    backgroundPixels = oldBackground;
    clipRect = oldClip;
    renderingRecord = oldRecord;
}

int FixtureScreen::CountNot(uint16_t value) const {
    int n = 0;
    for (uint16_t p : screen) n += p != value;
    return n;
}
