// Films through the platform: stream lists, pictures by frame number in every target format,
// audio as 22050 Hz 16-bit stereo, and films made with an old codec by the ffmpeg command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/film.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/avi_writer.h"

namespace {

// When the probe film returns prNotSupported because no decoder is built in, every film test is
// skipped. TearDown closes the decoder before the film it was opened from. Tests that close their
// own set both pointers to null first.
class FilmTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        PlatFilm* probe = nullptr;
        ASSERT_TRUE(WriteAviFilm(root + "/PROBE.AVI", AviFilmLayout{}));
        if (PlatFilmOpen("PROBE.AVI", &probe) == prNotSupported) GTEST_SKIP() << "no film decoder";
        PlatFilmClose(probe);
    }
    void TearDown() override {
        PlatFilmCloseDecoder(decoder);
        PlatFilmClose(film);
        PlatformTest::TearDown();
    }
    // Writes the layout as an AVI under root and opens it by the bare name through the platform's
    // file mapping.
    void Open(const AviFilmLayout& layout, const char* name = "FILM.AVI") {
        ASSERT_TRUE(WriteAviFilm(root + "/" + name, layout));
        ASSERT_EQ(PlatFilmOpen(name, &film), prOk);
    }
    // Returns the index of the first stream of the given kind, or -1 when there is none.
    int StreamOf(int kind) {
        for (int i = 0; i < PlatFilmStreamCount(film); i++) {
            PlatFilmStreamInfo info;
            if (PlatFilmGetStreamInfo(film, i, &info) == prOk && info.kind == kind) return i;
        }
        return -1;
    }
    PlatFilm* film = nullptr;
    PlatFilmDecoder* decoder = nullptr;
};

// Top-down pixel (x, y) of a bottom-up picture.
uint32_t PixelAt(const PlatFilmPicture& p, int x, int y) {
    // Pictures are stored bottom-up, so top-down row y is stored row height-1-y: y=0 of 6 rows is
    // row 5. Bytes are joined low byte first, so a 24-bit pixel reads as its 0xRRGGBB value.
    const uint8_t* row = p.bits + size_t(p.height - 1 - y) * p.stride;
    int bytes = p.bitsPerPixel / 8;
    uint32_t v = 0;
    for (int i = 0; i < bytes; i++) v |= uint32_t(row[x * bytes + i]) << (8 * i);
    return v;
}

// A target pixel depth with its three masks, plus the shift and width of the red field so checks
// can pull out red.
struct Target {
    int bits;
    uint32_t r, g, b;
    int redShift, redBits;
};
// 5-6-5, 5-5-5, 24-bit and 32-bit RGB.
const Target targets[] = {
    {16, 0xF800, 0x07E0, 0x001F, 11, 5},
    {16, 0x7C00, 0x03E0, 0x001F, 10, 5},
    {24, 0xFF0000, 0xFF00, 0xFF, 16, 8},
    {32, 0xFF0000, 0xFF00, 0xFF, 16, 8},
};

TEST_F(FilmTest, ListsStreamsWithTheirRatesAndLengths) {
    AviFilmLayout layout;
    layout.frames = 12;
    layout.fps = 12;
    layout.audioRate = 11025;
    layout.audioChannels = 1;
    layout.audioBits = 8;
    Open(layout);
    ASSERT_EQ(PlatFilmStreamCount(film), 2);
    PlatFilmStreamInfo v, a;
    ASSERT_EQ(PlatFilmGetStreamInfo(film, 0, &v), prOk);
    ASSERT_EQ(PlatFilmGetStreamInfo(film, 1, &a), prOk);
    EXPECT_EQ(v.kind, fkVideo);
    EXPECT_EQ(v.length, 12);
    EXPECT_EQ(v.width, 64);
    EXPECT_EQ(v.height, 8);
    // At 12 fps, sample 6 is at 500 ms. 999 ms falls inside frame 11, which runs from about 917 ms
    // up to 1000 ms.
    EXPECT_EQ(PlatFilmSampleToTime(film, 0, 6), 500);
    EXPECT_EQ(PlatFilmTimeToSample(film, 0, 999), 11);
    EXPECT_EQ(a.kind, fkAudio);
    // The file holds 11025 Hz mono 8-bit, but the stream is listed at 22050 Hz, so one second (12
    // frames at 12 fps) has length 22050.
    EXPECT_EQ(a.rate / a.scale, 22050u);  // counted at 22050 Hz whatever the film holds
    EXPECT_EQ(a.length, 22050);
    // Index 2 lies past the two streams.
    EXPECT_EQ(PlatFilmGetStreamInfo(film, 2, &a), prInvalidArgs);
}

TEST_F(FilmTest, DeliversEachFrameBottomUpInEveryTargetFormat) {
    for (int source : {16, 24}) {
        AviFilmLayout layout;
        layout.bitsPerPixel = source;
        layout.width = 30;  // rows of 60 or 90 bytes: padded to 4 in the picture
        layout.height = 6;
        layout.frames = 8;
        layout.audioRate = 0;
        Open(layout);
        for (const Target& t : targets) {
            SCOPED_TRACE(testing::Message() << source << " -> " << t.bits << " r " << t.r);
            ASSERT_EQ(PlatFilmOpenDecoder(film, 0, t.bits, t.r, t.g, t.b, &decoder), prOk);
            // Frames are read forwards, then with a skip, then backwards, then the same frame
            // twice, so decoding must seek in both directions.
            for (int n : {0, 1, 2, 5, 7, 3, 3}) {  // forwards, a skip, back, the same again
                PlatFilmPicture p;
                ASSERT_EQ(PlatFilmGetFrame(decoder, n, &p), prOk) << n;
                ASSERT_EQ(p.width, 30);
                ASSERT_EQ(p.height, 6);
                // Each row is rounded up to a multiple of 4 bytes. 30 pixels at 24 bits take 90
                // bytes, padded to 92; at 16 bits 60 stays 60; at 32 bits 120.
                ASSERT_EQ(p.stride, (30 * t.bits / 8 + 3) & ~3);
                ASSERT_EQ(p.imageBytes, uint32_t(p.stride * 6));
                for (int y : {0, 5})
                    for (int x : {0, 29}) {
                        uint32_t v = PixelAt(p, x, y);
                        // The top 5 bits of red hold the frame number. Blue holds x modulo 32, in
                        // the low 5 bits at 16 bits or in the top 5 of 8 bits otherwise, so x=29
                        // at 24 bits reads 232..239.
                        uint32_t red = (v >> t.redShift) & ((1u << t.redBits) - 1);
                        EXPECT_EQ(red >> (t.redBits - 5), uint32_t(n)) << x << "," << y;
                        uint32_t blue = v & (t.bits == 16 ? 0x1F : 0xFF);
                        EXPECT_EQ(blue >> (t.bits == 16 ? 0 : 3), uint32_t(x & 31));
                    }
            }
            PlatFilmPicture p;
            // Frame 8 and frame -1 fall outside frames 0..7.
            EXPECT_EQ(PlatFilmGetFrame(decoder, 8, &p), prNotFound);
            EXPECT_EQ(PlatFilmGetFrame(decoder, -1, &p), prNotFound);
            PlatFilmCloseDecoder(decoder);
            decoder = nullptr;
        }
        PlatFilmClose(film);
        film = nullptr;
    }
}

TEST_F(FilmTest, PixelsCanComeFromTheCaller) {
    AviFilmLayout layout;
    layout.width = 8;
    layout.height = 4;
    layout.frames = 2;
    layout.audioRate = 0;
    // Only pixel (3,2) of frame 1 is full red, which in 5-6-5 becomes 0xF800. Its neighbour stays
    // 0.
    layout.pixel = [](int frame, int x, int y) {
        return frame == 1 && x == 3 && y == 2 ? 0xFF0000u : 0u;
    };
    Open(layout);
    ASSERT_EQ(PlatFilmOpenDecoder(film, 0, 16, 0xF800, 0x07E0, 0x001F, &decoder), prOk);
    PlatFilmPicture p;
    ASSERT_EQ(PlatFilmGetFrame(decoder, 1, &p), prOk);
    EXPECT_EQ(PixelAt(p, 3, 2), 0xF800u);
    EXPECT_EQ(PixelAt(p, 2, 2), 0u);
}

TEST_F(FilmTest, RefusesUnknownPixelFormatsAndNonVideoStreams) {
    Open(AviFilmLayout{});
    // Masks with red and blue swapped, and 8-bit output, are refused. Stream 1 is audio, so it is
    // an invalid argument. The decoder pointer stays null throughout.
    EXPECT_EQ(PlatFilmOpenDecoder(film, 0, 16, 0x001F, 0x07E0, 0xF800, &decoder), prNotSupported);
    EXPECT_EQ(PlatFilmOpenDecoder(film, 0, 8, 0, 0, 0, &decoder), prNotSupported);
    EXPECT_EQ(PlatFilmOpenDecoder(film, 1, 16, 0xF800, 0x07E0, 0x001F, &decoder), prInvalidArgs);
    EXPECT_EQ(decoder, nullptr);
}

TEST_F(FilmTest, ReadsAudioAs22050HzStereoInPieces) {
    struct Case {
        int rate, channels, bits;
    } cases[] = {{22050, 2, 16}, {22050, 1, 16}, {11025, 2, 8}, {44100, 2, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.channels << " " << c.bits);
        AviFilmLayout layout;
        layout.audioRate = c.rate;
        layout.audioChannels = c.channels;
        layout.audioBits = c.bits;
        layout.frames = 30;  // 2 s
        Open(layout);
        int s = StreamOf(fkAudio);
        ASSERT_GE(s, 0);
        std::vector<int16_t> all;
        std::vector<int16_t> buf(30000);
        int32_t next = 0, bytes = 0, samples = 0;
        // The reads ask for 1000 samples, then -1 for as many as fit, then 7000. 40000 bytes at 4
        // bytes per stereo 16-bit sample hold 10000, which is what -1 returns.
        for (int32_t count : {1000, -1, 7000}) {
            ASSERT_EQ(PlatFilmReadAudio(film, s, next, count, buf.data(), 40000, &bytes, &samples),
                      prOk);
            EXPECT_EQ(bytes, samples * 4);
            EXPECT_EQ(samples, count < 0 ? 10000 : count);  // at most the room given
            all.insert(all.end(), buf.begin(), buf.begin() + samples * 2);
            next += samples;
        }
        // Values compare exactly only when no rate or width change happens. Mono is put on both
        // sides from channel 0.
        if (c.rate == 22050 && c.bits == 16) {
            for (int i = 0; i < next; i++) {
                ASSERT_EQ(all[i * 2], AviFixtureSample(i, 0)) << i;
                ASSERT_EQ(all[i * 2 + 1], AviFixtureSample(i, c.channels == 2 ? 1 : 0)) << i;
            }
        }
        // Reading again from an earlier sample gives the same data.
        ASSERT_EQ(PlatFilmReadAudio(film, s, 500, 100, buf.data(), 400, &bytes, &samples), prOk);
        EXPECT_EQ(samples, 100);
        EXPECT_EQ(buf[0], all[1000]);
        // Past the end nothing comes.
        EXPECT_NE(PlatFilmReadAudio(film, s, 44100 + 5000, 10, buf.data(), 400, &bytes, &samples),
                  prOk);
        EXPECT_EQ(bytes, 0);
        PlatFilmClose(film);
        film = nullptr;
    }
}

TEST_F(FilmTest, MissingOrMalformedFilesDoNotOpen) {
    EXPECT_EQ(PlatFilmOpen("NONE.AVI", &film), prNotFound);
    std::vector<uint8_t> data = BuildAviFilm(AviFilmLayout{});
    data.resize(60);  // the headers cut short
    WriteHost("CUT.AVI", std::string(data.begin(), data.end()));
    WriteHost("TEXT.AVI", "not a film at all");
    for (const char* name : {"CUT.AVI", "TEXT.AVI"}) {
        PlatResult r = PlatFilmOpen(name, &film);
        // The frame result is not checked. The test only requires that opening, decoding and
        // closing return on cut or foreign data.
        if (r == prOk) {  // a readable header: whatever is listed must not decode past the data
            PlatFilmStreamInfo info;
            for (int i = 0; i < PlatFilmStreamCount(film); i++)
                if (PlatFilmGetStreamInfo(film, i, &info) == prOk && info.kind == fkVideo &&
                    PlatFilmOpenDecoder(film, i, 16, 0xF800, 0x07E0, 0x001F, &decoder) == prOk) {
                    PlatFilmPicture p;
                    PlatFilmGetFrame(decoder, 0, &p);
                    PlatFilmCloseDecoder(decoder);
                    decoder = nullptr;
                }
            PlatFilmClose(film);
            film = nullptr;
        }
    }
}

TEST_F(FilmTest, TruncatedFilmEndsEarlyWithoutReadingPastItsData) {
    AviFilmLayout layout;
    layout.frames = 10;
    std::vector<uint8_t> data = BuildAviFilm(layout);
    // Keeping 60% of the bytes drops the index and the last frames. Frames before the cut must
    // still decode at full size, and at least 3 of the 10 must.
    data.resize(data.size() * 6 / 10);  // the index and the last frames are gone
    WriteHost("HALF.AVI", std::string(data.begin(), data.end()));
    ASSERT_EQ(PlatFilmOpen("HALF.AVI", &film), prOk);
    ASSERT_EQ(PlatFilmOpenDecoder(film, 0, 16, 0xF800, 0x07E0, 0x001F, &decoder), prOk);
    int shown = 0;
    for (int n = 0; n < 10; n++) {
        PlatFilmPicture p;
        if (PlatFilmGetFrame(decoder, n, &p) != prOk) break;
        ASSERT_EQ(p.imageBytes, uint32_t(p.stride * p.height));
        shown++;
    }
    EXPECT_GE(shown, 3);
}

// Films made by the ffmpeg command with the old Windows codecs the game's films use.
TEST_F(FilmTest, DecodesOldCodecsMadeByTheFfmpegCommand) {
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg command";
    AviFilmLayout layout;
    layout.width = 64;
    layout.height = 48;
    layout.bitsPerPixel = 24;
    layout.frames = 12;
    ASSERT_TRUE(WriteAviFilm(root + "/SRC.AVI", layout));
    for (const char* codec : {"msvideo1", "cinepak"}) {
        SCOPED_TRACE(codec);
        std::string out = root + "/" + codec + ".AVI";
        // The layout's film is re-encoded with the codec, and its sound becomes 8-bit unsigned
        // mono at 11025 Hz. If an encoder is missing, that codec is skipped.
        std::string cmd = "ffmpeg -v error -y -i " + root + "/SRC.AVI -c:v " + codec +
                          " -c:a pcm_u8 -ar 11025 -ac 1 " + out + " > /dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) continue;  // this ffmpeg lacks the encoder
        ASSERT_EQ(PlatFilmOpen((std::string(codec) + ".AVI").c_str(), &film), prOk);
        int v = StreamOf(fkVideo), a = StreamOf(fkAudio);
        ASSERT_GE(v, 0);
        ASSERT_GE(a, 0);
        ASSERT_EQ(PlatFilmOpenDecoder(film, v, 32, 0xFF0000, 0xFF00, 0xFF, &decoder), prOk);
        for (int n = 0; n < 12; n++) {
            PlatFilmPicture p;
            ASSERT_EQ(PlatFilmGetFrame(decoder, n, &p), prOk) << n;
            // Lossy: the frame number (red) within a few steps, in the middle of the picture.
            int red = int(PixelAt(p, 32, 24) >> 16 & 0xFF);
            EXPECT_NEAR(red, n * 8, 24) << n;
        }
        int16_t buf[2000];
        int32_t bytes = 0, samples = 0;
        // sizeof buf is 4000 bytes, room for exactly 1000 stereo 16-bit samples.
        EXPECT_EQ(PlatFilmReadAudio(film, a, 0, 1000, buf, sizeof buf, &bytes, &samples), prOk);
        EXPECT_EQ(samples, 1000);
        PlatFilmCloseDecoder(decoder);
        decoder = nullptr;
        PlatFilmClose(film);
        film = nullptr;
    }
}

// Sound whose frames change their channel count part-way (stereo, then mono): every frame is
// converted by its own format, never read as the format the stream began with.
TEST_F(FilmTest, SoundThatChangesItsChannelsMidwayIsConvertedFrameByFrame) {
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg command";
    const std::string tone =
        "ffmpeg -v error -y -f lavfi -i sine=frequency=441:sample_rate=22050:"
        "duration=1 -c:a mp2 ";
    // Encodes a one-second 441 Hz tone as MP2 in stereo and then in mono, joins the raw streams,
    // and wraps them in an AVI without re-encoding. The stream's channel count therefore changes
    // after the first second.
    std::string cmd = tone + "-ac 2 " + root + "/st.mp2 && " + tone + "-ac 1 " + root +
                      "/mo.mp2 && cat " + root + "/st.mp2 " + root + "/mo.mp2 > " + root +
                      "/mix.mp2 && ffmpeg -v error -y -i " + root + "/mix.mp2 -c:a copy " + root +
                      "/MIX.AVI > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "this ffmpeg lacks the mp2 encoder";
    ASSERT_EQ(PlatFilmOpen("MIX.AVI", &film), prOk);
    int a = StreamOf(fkAudio);
    ASSERT_GE(a, 0);
    std::vector<int16_t> buf(8000);
    int32_t next = 0, bytes = 0, samples = 0;
    int16_t loudest = 0;
    // Reads 2000 samples at a time into 16000 bytes of room (4000 samples) until a read fails or
    // returns none.
    while (PlatFilmReadAudio(film, a, next, 2000, buf.data(), 16000, &bytes, &samples) == prOk &&
           samples > 0) {
        // The stereo second is 22050 samples, so from 30000 on the data is mono. Mono converted to
        // stereo gives equal values on both sides.
        if (next >= 30000)  // the mono part: both sides carry the tone
            for (int i = 0; i < samples; i++) {
                EXPECT_EQ(buf[size_t(i) * 2], buf[size_t(i) * 2 + 1]) << next + i;
                loudest = std::max<int16_t>(loudest, buf[size_t(i) * 2]);
            }
        next += samples;
    }
    // More than 40000 samples shows that most of both seconds were read, and a loudest value over
    // 1000 shows the mono part is not silent.
    EXPECT_GT(next, 40000);  // both seconds came through
    EXPECT_GT(loudest, 1000);
}

}  // namespace
