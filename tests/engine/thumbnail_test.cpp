/*
 * Checks the reduced copy made from a 640 by 480 16-bit back buffer: each thumbnail pixel averages
 * a block of screen pixels channel by channel, the last column and row of blocks reach the right
 * and bottom screen edges, and a buffer that cannot be locked gives a fixed byte pattern.
 * MakeBackBuffer creates the display and a surface in 555 or 565 format; TearDown releases the
 * display and sets the format back to 565. The time-stamp test fixes the platform's local time
 * before formatting it.
 */
#include "engine/thumbnail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/local_time.h"
#include "tests/support/engine_env.h"

namespace {

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override { EngineEnvSetUp(); }
    void TearDown() override {
        PlatReleaseDisplay();
        PlatSetPixelFormat555(false);
        EngineEnvTearDown();
    }

    PlatSurface* MakeBackBuffer(bool is555) {
        PlatSetPixelFormat555(is555);
        EXPECT_EQ(PlatCreateDisplay(), prOk);
        PlatSurface* s = nullptr;
        EXPECT_EQ(PlatCreateSurface(640, 480, &s), prOk);
        return s;
    }
    static void Put(PlatSurface* s, int x, int y, uint16_t p) {
        // Writes one 16-bit pixel at byte offset y * pitch + x * 2, because the pitch is counted
        // in bytes.
        std::memcpy(s->pixels + y * s->pitch + x * 2, &p, 2);
    }
    static uint16_t At(const std::vector<uint8_t>& t, int c, int r) {
        size_t i = (r * kThumbnailWidth + c) * 2;
        // Reads a thumbnail pixel as two little-endian bytes, with the low byte first.
        return static_cast<uint16_t>(t[i] | t[i + 1] << 8);
    }
};

TEST_F(ThumbnailTest, UniformScreenGivesUniformThumbnail) {
    struct Case {
        bool is555;
        uint16_t colour;
    } cases[] = {{false, 0xFFFF}, {false, 0xA5C3}, {true, 0x7FFF}, {true, 0x2A95}, {false, 0}};
    for (const Case& c : cases) {
        PlatSurface* s = MakeBackBuffer(c.is555);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) Put(s, x, y, c.colour);
        std::vector<uint8_t> t(kThumbnailBytes);
        MakeThumbnailOf(s, t.data());
        for (int r = 0; r < kThumbnailHeight; ++r)
            for (int c2 = 0; c2 < kThumbnailWidth; ++c2)
                ASSERT_EQ(At(t, c2, r), c.colour) << c2 << "," << r;
        // The surface must be unlocked again after MakeThumbnailOf returns.
        EXPECT_EQ(s->locked, 0);
        PlatReleaseDisplay();
    }
}

TEST_F(ThumbnailTest, BlocksCoverTheScreenEdges) {
    // Static, so that the lambda given to thumbnailSourceHook can reach it without a capture and
    // can still convert to a plain function pointer.
    static PlatSurface* s;
    s = MakeBackBuffer(false);
    ASSERT_NE(s, nullptr);
    std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * 480);
    // Pixels just outside the last blocks must not count.
    for (int y = 0; y < 480; ++y) Put(s, 632, y, 0xFFFF);
    for (int x = 0; x < 640; ++x) Put(s, x, 472, 0xFFFF);
    // Last column, first row: screen columns 633-639 of rows 0-6, a ramp of blue.
    int blueSum = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 633; x < 640; ++x) {
            // Blue runs from 0 to 30, and every pixel also carries a red value of 1. The blue sum
            // is 4 * 21 * 7 + 21 * 7 = 735, and 735 / 49 = 15, so the expected pixel is 0x0800 |
            // 15 = 0x080F.
            int blue = (x - 633) * 4 + y;  // 0..30
            blueSum += blue;
            Put(s, x, y, static_cast<uint16_t>(blue | 0x0800));  // and one red step
        }
    // Last row, first column: screen rows 473-479, green.
    for (int y = 473; y < 480; ++y)
        for (int x = 0; x < 7; ++x) Put(s, x, y, 0x07E0);

    thumbnailSourceHook = [] { return s; };
    std::vector<uint8_t> t(kThumbnailBytes);
    MakeThumbnail(t.data());
    EXPECT_EQ(At(t, 95, 0), (0x0800 | blueSum / 49));
    EXPECT_EQ(At(t, 0, 71), 0x07E0);
    EXPECT_EQ(At(t, 0, 0), 0);
    // One white column out of seven averages each channel separately: red 31 / 7 = 4 gives 0x2000,
    // green 63 / 7 = 9 gives 0x120, and blue 31 / 7 = 4 gives 0x4, which add up to 0x2124.
    EXPECT_EQ(At(t, 94, 0), 0x2124);  // columns 626-632: one white column out of 7
}

TEST_F(ThumbnailTest, FailedLockGivesPattern) {
    std::vector<uint8_t> t(kThumbnailBytes, 0xEE);
    // With no back buffer, every 4-byte group becomes 0x0F, 0, 0, 0, overwriting the 0xEE fill.
    MakeThumbnail(t.data());  // no back buffer at all
    for (size_t i = 0; i < t.size(); i += 4) {
        ASSERT_EQ(t[i], 0x0F);
        ASSERT_EQ(t[i + 1] | t[i + 2] | t[i + 3], 0);
    }
    PlatSurface* s = MakeBackBuffer(false);
    ASSERT_NE(s, nullptr);
    s->failLock = prSurfaceLost;
    std::vector<uint8_t> u(kThumbnailBytes, 0xEE);
    MakeThumbnailOf(s, u.data());
    // A surface whose lock fails must give the same pattern as having no back buffer at all.
    EXPECT_EQ(u, t);
}

// The stamp is the year, month and day, then one letter for the weekday counting from 's' (weekday
// 3 gives 's' + 3 = 'v'), then hours, minutes and seconds, each zero-padded to two digits.
TEST_F(ThumbnailTest, TimeStamp) {
    struct Case {
        PlatLocalTime time;
        const char* text;
    } cases[] = {
        {{2001, 5, 9, 3, 14, 5, 9, 500}, "20010509v140509"},
        {{1999, 12, 31, 5, 23, 59, 59, 0}, "19991231x235959"},
        {{2026, 1, 4, 0, 0, 0, 0, 0}, "20260104s000000"},
        {{2026, 1, 10, 6, 9, 8, 7, 0}, "20260110y090807"},
        {{12345, 1, 1, 1, 1, 1, 1, 0}, "123450101t01010"},  // cut after 15 characters
    };
    for (const Case& c : cases) {
        PlatFixLocalTime(&c.time);
        // A 16-byte buffer fits only 15 characters and the zero, so a five-digit year pushes the
        // last digit of the seconds out.
        auto buf = std::make_unique<char[]>(16);  // exactly the documented size
        MakeTimeStamp(buf.get());
        EXPECT_STREQ(buf.get(), c.text);
    }
}

}  // namespace
