/*
 * Builds a whole AVI file in memory as one RIFF byte buffer. The buffer holds an hdrl list with
 * the main header and one strl per stream (video first, then audio), then a movi list and finally
 * an idx1 index of every movi chunk. The movi list alternates each frame's video chunk with the
 * audio samples due by that frame's end. Riff::Begin reserves a size field that End later patches,
 * so each Begin needs a matching End in reverse nesting order. Frame renders a bottom-up DIB, Rle8
 * may code it against the previous frame, and AudioChunk emits interleaved PCM.
 */
#include "tests/support/avi_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Little-endian byte writer: U16 and U32 are built from U8, low byte first, so U32(0x01020304)
// appends 04 03 02 01.
struct Riff {
    std::vector<uint8_t> b;
    void U8(uint32_t v) { b.push_back(uint8_t(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void Tag(const char* t) { b.insert(b.end(), t, t + 4); }
    // A chunk or list header whose size is filled in by End.
    size_t Begin(const char* tag, const char* listType = nullptr) {
        Tag(tag);
        // `at` is the offset of the size field, not of the tag; End patches the four bytes found
        // there.
        size_t at = b.size();
        U32(0);
        if (listType) Tag(listType);
        return at;
    }
    void End(size_t at) {
        // The size counts everything after the size field, list type included, so a chunk with 3
        // data bytes records 3 and then gets a pad byte, keeping the next chunk on an even offset.
        uint32_t size = uint32_t(b.size() - at - 4);  // without the pad byte
        for (int i = 0; i < 4; i++) b[at + i] = uint8_t(size >> (8 * i));
        if (b.size() & 1) U8(0);
    }
};

// Falls back to the video length in samples: 10 frames at 15 fps and 22050 Hz give 10 * 22050 / 15
// = 14700.
int64_t AudioSamplesFor(const AviFilmLayout& s) {
    if (s.audioRate <= 0) return 0;
    if (s.audioSamples > 0) return s.audioSamples;
    return int64_t(s.frames) * s.audioRate / s.fps;
}

// One frame as a bottom-up DIB.
std::vector<uint8_t> Frame(const AviFilmLayout& s, int n) {
    int bytes = s.bitsPerPixel / 8;
    // Rows are padded to a multiple of 4 bytes: width 64 at 16 bits gives 128, and width 5 at 24
    // bits gives 15, rounded to 16.
    int stride = (s.width * bytes + 3) & ~3;
    std::vector<uint8_t> out(size_t(stride) * s.height);
    // The callback fills packed top-down rows, and the copy flips them into padded bottom-up rows.
    if (bytes == 1 && s.indices) {
        std::vector<uint8_t> topDown(size_t(s.width) * s.height);
        s.indices(n, &topDown);
        for (int y = 0; y < s.height; y++)
            std::memcpy(&out[size_t(s.height - 1 - y) * stride], &topDown[size_t(y) * s.width],
                        size_t(s.width));
        return out;
    }
    for (int y = 0; y < s.height; y++) {
        uint8_t* row = &out[size_t(s.height - 1 - y) * stride];
        for (int x = 0; x < s.width; x++) {
            // For 8-bit video without `indices`, the low byte of the colour is the palette index.
            uint32_t c = s.pixel ? s.pixel(n, x, y) : AviFixturePixel(n, x, y);
            if (bytes == 1) {
                row[x] = uint8_t(c);
                continue;
            }
            uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, bl = c & 0xFF;
            if (bytes == 2) {
                // Each channel keeps its top 5 bits: 0x081018 gives r 8, g 16, b 24, so 1 << 10 |
                // 2 << 5 | 3 = 0x0443.
                uint32_t v = (r >> 3) << 10 | (g >> 3) << 5 | bl >> 3;
                row[x * 2] = uint8_t(v);
                row[x * 2 + 1] = uint8_t(v >> 8);
            } else {
                // A 24-bit DIB stores blue, green, red.
                row[x * 3] = uint8_t(bl);
                row[x * 3 + 1] = uint8_t(g);
                row[x * 3 + 2] = uint8_t(r);
            }
        }
    }
    return out;
}

// Runs of pixels [from, to) of one row, at most 255 each.
void Runs(const uint8_t* row, int from, int to, std::vector<uint8_t>* out) {
    for (int x = from; x < to;) {
        // Each run is a count byte and a value byte, for example 7 7 7 9 gives 03 07 01 09. The
        // count is never 0, so it never reads as an escape.
        int n = 1;
        while (x + n < to && n < 255 && row[x + n] == row[x]) n++;
        out->push_back(uint8_t(n));
        out->push_back(row[x]);
        x += n;
    }
}

// An 8-bit DIB as RLE8: every row, or against `before` only the changed span of each row
// (the cursor moved there with end-of-line and skip codes), ended by end-of-picture.
std::vector<uint8_t> Rle8(const AviFilmLayout& s, const std::vector<uint8_t>& dib,
                          const std::vector<uint8_t>* before) {
    // This is the same padded stride Frame uses for 8-bit rows.
    const int stride = (s.width + 3) & ~3;
    std::vector<uint8_t> out;
    int cx = 0, cy = 0;  // the decoder's cursor, row 0 at the bottom
    for (int r = 0; r < s.height; r++) {
        const uint8_t* row = &dib[size_t(r) * stride];
        int from = 0, to = s.width;
        if (before) {
            const uint8_t* was = &(*before)[size_t(r) * stride];
            while (from < s.width && row[from] == was[from]) from++;
            // An unchanged row emits nothing; a later skip moves the cursor past it.
            if (from == s.width) continue;
            while (to > from && row[to - 1] == was[to - 1]) to--;
        }
        // A skip can only move right or up, so a span starting left of the cursor first needs
        // end-of-line to reach column 0 of the next row.
        if (from < cx) {  // end of line: the next row's start
            out.insert(out.end(), {0, 0});
            cx = 0;
            cy++;
        }
        // Each skip (0 2 dx dy) moves at most 255 each way. From (10, 0) to column 300 of row 3,
        // the codes are 0 2 255 3, then 0 2 35 0.
        while (r > cy || from > cx) {
            const int dx = std::min(255, from - cx), dy = std::min(255, r - cy);
            out.insert(out.end(), {0, 2, uint8_t(dx), uint8_t(dy)});
            cx += dx;
            cy += dy;
        }
        Runs(row, from, to, &out);
        // After the runs, the decoder's cursor sits just past the span.
        cx = to;
    }
    out.insert(out.end(), {0, 1});
    return out;
}

void AudioChunk(const AviFilmLayout& s, int64_t from, int64_t to, std::vector<uint8_t>* out) {
    for (int64_t i = from; i < to; i++)
        for (int ch = 0; ch < s.audioChannels; ch++) {
            int16_t v = s.sample ? s.sample(i, ch) : AviFixtureSample(i, ch);
            if (s.audioBits == 8) {
                // 8-bit PCM is unsigned: the high byte is shifted by 128, so -32768 becomes 0 and
                // 0 becomes 128. Channels are interleaved per sample.
                out->push_back(uint8_t((v >> 8) + 128));
            } else {
                out->push_back(uint8_t(v));
                out->push_back(uint8_t(uint16_t(v) >> 8));
            }
        }
}

}  // namespace

uint32_t AviFixturePixel(int frame, int x, int y) {
    // Frame 2, x 3, y 1 gives 0x100818.
    return uint32_t(frame * 8 & 0xFF) << 16 | uint32_t(y * 8 & 0xFF) << 8 | uint32_t(x * 8 & 0xFF);
}

int16_t AviFixtureSample(int64_t i, int ch) {
    // The value wraps through 16 bits: i 5000 on channel 1 gives 36000, which reads as -29536.
    return int16_t(uint16_t(i * 7 + ch * 1000));
}

std::vector<uint8_t> BuildAviFilm(const AviFilmLayout& s) {
    // Any other depth, 0 included, gives no video stream.
    bool video = s.bitsPerPixel == 16 || s.bitsPerPixel == 24 || s.bitsPerPixel == 8;
    bool rle = s.bitsPerPixel == 8 && s.rle8;
    uint32_t colours = s.bitsPerPixel == 8 ? 256 : 0;
    bool audio = s.audioRate > 0;
    int bytes = s.bitsPerPixel / 8;
    uint32_t frameBytes = video ? uint32_t(((s.width * bytes + 3) & ~3) * s.height) : 0;
    int64_t samples = AudioSamplesFor(s);
    int block = s.audioChannels * s.audioBits / 8;
    int streams = int(video) + int(audio);
    // Without video, the loop count is the number of frame-length slices the audio fills, rounded
    // up: 1470 samples a slice at 22050 Hz and 15 fps, so 14700 samples give 10 and 14701 give 11.
    int frames =
        video ? s.frames : int((samples + s.audioRate / s.fps - 1) / (s.audioRate / s.fps));

    Riff f;
    size_t riff = f.Begin("RIFF", "AVI ");
    size_t hdrl = f.Begin("LIST", "hdrl");
    size_t avih = f.Begin("avih");
    // The main header starts with microseconds per frame, 66666 at 15 fps.
    f.U32(1000000 / s.fps);
    // The maximum data rate is the video bytes per second plus the audio bytes per second.
    f.U32(frameBytes * s.fps + uint32_t(s.audioRate * block));
    f.U32(0);
    f.U32(0x10);  // has an index
    f.U32(uint32_t(video ? s.frames : 0));
    f.U32(0);
    f.U32(uint32_t(streams));
    f.U32(frameBytes);
    f.U32(uint32_t(video ? s.width : 0));
    f.U32(uint32_t(video ? s.height : 0));
    for (int i = 0; i < 4; i++) f.U32(0);
    f.End(avih);
    if (video) {
        size_t strl = f.Begin("LIST", "strl");
        size_t strh = f.Begin("strh");
        f.Tag("vids");
        f.U32(0);  // handler: uncompressed
        f.U32(0);
        f.U32(0);
        f.U32(0);
        // Scale 1 and rate fps make the stream's unit one frame.
        f.U32(1);
        f.U32(uint32_t(s.fps));
        f.U32(0);
        f.U32(uint32_t(s.frames));
        f.U32(frameBytes);
        f.U32(0xFFFFFFFF);
        f.U32(0);
        f.U16(0);
        f.U16(0);
        f.U16(uint32_t(s.width));
        f.U16(uint32_t(s.height));
        f.End(strh);
        size_t strf = f.Begin("strf");
        // A 40-byte bitmap header with a positive height, which matches the bottom-up rows Frame
        // produces.
        f.U32(40);
        f.U32(uint32_t(s.width));
        f.U32(uint32_t(s.height));
        f.U16(1);
        f.U16(uint32_t(s.bitsPerPixel));
        f.U32(rle ? 1 : 0);  // BI_RLE8 or plain
        f.U32(frameBytes);
        f.U32(0);
        f.U32(0);
        f.U32(colours);
        f.U32(0);
        // Always 256 entries, unset ones 0; a 0x00RRGGBB value written little-endian gives the
        // bytes B G R 0.
        for (uint32_t i = 0; i < colours; i++) f.U32(i < s.palette.size() ? s.palette[i] : 0);
        f.End(strf);
        f.End(strl);
    }
    if (audio) {
        size_t strl = f.Begin("LIST", "strl");
        size_t strh = f.Begin("strh");
        f.Tag("auds");
        f.U32(0);
        f.U32(0);
        f.U32(0);
        f.U32(0);
        // Scale `block` over rate `audioRate * block` makes one unit a sample across all channels,
        // which is what the length counts.
        f.U32(uint32_t(block));
        f.U32(uint32_t(s.audioRate * block));
        f.U32(0);
        f.U32(uint32_t(samples));
        f.U32(uint32_t(s.audioRate * block));
        f.U32(0xFFFFFFFF);
        f.U32(uint32_t(block));
        for (int i = 0; i < 4; i++) f.U16(0);
        f.End(strh);
        size_t strf = f.Begin("strf");
        // Format tag 1 is PCM.
        f.U16(1);
        f.U16(uint32_t(s.audioChannels));
        f.U32(uint32_t(s.audioRate));
        f.U32(uint32_t(s.audioRate * block));
        f.U16(uint32_t(block));
        f.U16(uint32_t(s.audioBits));
        f.End(strf);
        f.End(strl);
    }
    f.End(hdrl);

    struct Index {
        char tag[5];
        uint32_t offset, size, flags = 0x10;  // a key frame
    };
    std::vector<Index> index;
    size_t movi = f.Begin("LIST", "movi");
    // Index offsets are measured from the "movi" list type, 4 bytes past the size field, to each
    // chunk's tag.
    size_t moviTag = movi + 4;
    // Streams are numbered in hdrl order, so audio is 01 after video and 00 when alone.
    const char* audioTag = video ? "01wb" : "00wb";
    int64_t done = 0;
    std::vector<uint8_t> before;
    for (int n = 0; n < frames; n++) {
        if (video) {
            std::vector<uint8_t> pixels = Frame(s, n);
            // Uncompressed frames are all key frames; RLE8 ones are key frames every `keyInterval`
            // frames, or always when the interval is 1 or less.
            const bool key = !rle || s.keyInterval <= 1 || n % s.keyInterval == 0;
            std::vector<uint8_t> coded;
            // A delta frame is coded against the previous frame's raw pixels, not against its
            // coded bytes.
            if (rle) coded = Rle8(s, pixels, key ? nullptr : &before);
            const std::vector<uint8_t>& data = rle ? coded : pixels;
            const char* tag = rle ? "00dc" : "00db";
            index.push_back(
                {"", uint32_t(f.b.size() - moviTag), uint32_t(data.size()), key ? 0x10u : 0u});
            // Copies the terminator too, which fits in tag[5].
            std::memcpy(index.back().tag, tag, 5);
            size_t c = f.Begin(tag);
            f.b.insert(f.b.end(), data.begin(), data.end());
            f.End(c);
            if (rle) before = std::move(pixels);
        }
        // After frame n, audio is written up to the end of that frame (1470 samples after frame 0
        // at 22050 Hz and 15 fps). The last frame also takes any samples beyond the video.
        int64_t until =
            n + 1 == frames ? samples : std::min(samples, int64_t(n + 1) * s.audioRate / s.fps);
        // An empty audio chunk is skipped, for example once the samples run out before the video
        // does.
        if (audio && until > done) {
            std::vector<uint8_t> pcm;
            AudioChunk(s, done, until, &pcm);
            index.push_back({"", uint32_t(f.b.size() - moviTag), uint32_t(pcm.size()), 0x10});
            std::memcpy(index.back().tag, audioTag, 5);
            size_t c = f.Begin(audioTag);
            f.b.insert(f.b.end(), pcm.begin(), pcm.end());
            f.End(c);
            done = until;
        }
    }
    f.End(movi);
    // One 16-byte entry per movi chunk, in file order: tag, flags, offset, size.
    size_t idx1 = f.Begin("idx1");
    for (const Index& e : index) {
        f.Tag(e.tag);
        f.U32(e.flags);
        f.U32(e.offset);
        f.U32(e.size);
    }
    f.End(idx1);
    // RIFF is closed last, so its size covers the whole file.
    f.End(riff);
    return f.b;
}

bool WriteAviFilm(const std::string& hostPath, const AviFilmLayout& layout) {
    std::vector<uint8_t> data = BuildAviFilm(layout);
    std::FILE* out = std::fopen(hostPath.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // Closing can fail on buffered data, so its result counts alongside the write's.
    return std::fclose(out) == 0 && ok;
}
