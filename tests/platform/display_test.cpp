/*
 * Exercises the 16-bit display layer through a fixture that creates the display, a primary surface
 * and a 640x480 back surface before each test. The tests reach pixels directly through each
 * surface's pixels pointer and pitch. They check pixel formats, lock and busy rules, clipped fills
 * and copies, colour-keyed stretching, overlapping copies within one surface, display mode
 * switches and PNG screenshots. Several tests change global switches mid-test, such as the 555
 * format, the unsupported-copy switches and the display mode.
 */
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform_fixture.h"
#include "tests/support/png_reader.h"

namespace {

// The display must exist before any surface is created. Each ASSERT stops the test at the first
// failed creation.
class Display : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(PlatCreateDisplay(), prOk);
        ASSERT_EQ(PlatCreatePrimarySurface(&primary), prOk);
        ASSERT_EQ(PlatCreateSurface(640, 480, &back), prOk);
    }
    // Reads the 16-bit pixel at column x, row y: the row offset is y*pitch plus two bytes per
    // column, so (10,20) on a 1280-byte pitch is byte 25620. memcpy reads it whatever the address
    // alignment. It only fits 16-bit surfaces.
    static uint16_t Pixel(PlatSurface* s, int x, int y) {
        uint16_t v;
        std::memcpy(&v, s->pixels + y * s->pitch + x * 2, 2);
        return v;
    }
    // Writes one pixel with the same offsets and no bounds check, so x and y must lie inside the
    // surface.
    static void SetPixel(PlatSurface* s, int x, int y, uint16_t v) {
        std::memcpy(s->pixels + y * s->pitch + x * 2, &v, 2);
    }
    PlatSurface* primary = nullptr;
    PlatSurface* back = nullptr;
};

// 640 columns at 2 bytes give 1280 with no row padding.
TEST_F(Display, BackBufferIs640x480With1280BytePitchIn565Or555) {
    EXPECT_EQ(back->pitch, 1280);
    PlatPixelFormat f;
    PlatGetPixelFormat(back, &f);
    EXPECT_EQ(f.bitsPerPixel, 16);
    EXPECT_EQ(f.redMask, 0xF800u);
    EXPECT_EQ(f.greenMask, 0x07E0u);
    // The display is released and recreated after the 555 switch is set. The back surface made
    // afterwards then reports red in bits 10..14, green in 5..9 and blue in 0..4.
    PlatReleaseDisplay();
    PlatSetPixelFormat555(true);
    ASSERT_EQ(PlatCreateDisplay(), prOk);
    ASSERT_EQ(PlatCreateSurface(640, 480, &back), prOk);
    PlatGetPixelFormat(back, &f);
    EXPECT_EQ(f.redMask, 0x7C00u);
    EXPECT_EQ(f.greenMask, 0x03E0u);
    EXPECT_EQ(f.blueMask, 0x001Fu);
}

TEST_F(Display, LockRules) {
    uint8_t* p = nullptr;
    int pitch = 0;
    // The rectangle reads as left, top, right, bottom: (10,20) puts the returned pointer 20*1280 +
    // 10*2 = 25620 bytes in.
    PlatRect r{10, 20, 30, 40};
    ASSERT_EQ(PlatLockSurface(back, &r, 0, &p, &pitch), prOk);
    EXPECT_EQ(p, back->pixels + 20 * 1280 + 10 * 2);
    EXPECT_EQ(pitch, 1280);
    // While a lock is held, a second lock and a fill both fail with prSurfaceBusy even with
    // bfWait. Unlocking twice reports prNotLocked the second time.
    EXPECT_EQ(PlatLockSurface(back, nullptr, bfWait, &p, &pitch), prSurfaceBusy);
    EXPECT_EQ(PlatFillSurface(back, nullptr, 0, bfWait), prSurfaceBusy);
    EXPECT_EQ(PlatUnlockSurface(back), prOk);
    EXPECT_EQ(PlatUnlockSurface(back), prNotLocked);

    // busyCount is how many locks without bfWait still answer prStillDrawing: with 1, the first
    // lock fails and the next succeeds. With bfWait, any count (here 5) is waited out in one call.
    back->busyCount = 1;  // the device is still drawing once
    EXPECT_EQ(PlatLockSurface(back, nullptr, 0, &p, &pitch), prStillDrawing);
    EXPECT_EQ(PlatLockSurface(back, nullptr, 0, &p, &pitch), prOk);
    EXPECT_EQ(PlatUnlockSurface(back), prOk);
    back->busyCount = 5;  // waiting gets through
    EXPECT_EQ(PlatLockSurface(back, nullptr, bfWait, &p, &pitch), prOk);
    EXPECT_EQ(PlatUnlockSurface(back), prOk);
    // failLock forces the lock result, so it is set back to prOk or every later lock in this test
    // would fail.
    back->failLock = prSurfaceLost;
    EXPECT_EQ(PlatLockSurface(back, nullptr, bfWait, &p, &pitch), prSurfaceLost);
    back->failLock = prOk;

    // A right edge of 641 exceeds the width of 640 by one, and a lock rectangle is refused rather
    // than clipped.
    PlatRect outside{600, 0, 641, 10};
    EXPECT_EQ(PlatLockSurface(back, &outside, 0, &p, &pitch), prInvalidArgs);
    // Keeps the three result codes distinct, so the expectations above really tell them apart.
    EXPECT_NE(prStillDrawing, prSurfaceBusy);
    EXPECT_NE(prStillDrawing, prNotSupported);
}

TEST_F(Display, FillAndFastCopyClipToTheSurface) {
    // Filling from (-5,-5) to (3,2) clips to columns 0..2 and rows 0..1. Right and bottom are
    // exclusive, which is why (3,1) and (2,2) stay 0.
    PlatRect r{-5, -5, 3, 2};
    EXPECT_EQ(PlatFillSurface(back, &r, 0x1234, 0), prOk);
    EXPECT_EQ(Pixel(back, 0, 0), 0x1234);
    EXPECT_EQ(Pixel(back, 2, 1), 0x1234);
    EXPECT_EQ(Pixel(back, 3, 1), 0);
    EXPECT_EQ(Pixel(back, 2, 2), 0);

    // platPrimaryUpdates counts copies reaching the primary, and one full copy adds exactly one.
    uint32_t shown = platPrimaryUpdates;
    EXPECT_EQ(PlatFastCopy(primary, 0, 0, back, nullptr, bfWait), prOk);
    EXPECT_EQ(platPrimaryUpdates, shown + 1);
    EXPECT_EQ(std::memcmp(primary->pixels, back->pixels, 640 * 480 * 2), 0);

    // A copy hanging over the edge only writes inside.
    PlatRect src{0, 0, 4, 4};
    // A 4x4 source placed at (638,478) is cut to 2x2, so the filled corner of back lands in the
    // last two columns and rows.
    EXPECT_EQ(PlatFastCopy(primary, 638, 478, back, &src, 0), prOk);
    EXPECT_EQ(Pixel(primary, 638, 478), 0x1234);
    EXPECT_EQ(Pixel(primary, 639, 479), 0x1234);

    // The first switch refuses fast copies but leaves stretched copies working; the second refuses
    // both.
    PlatSetCopyNotSupported(true, false);
    EXPECT_EQ(PlatFastCopy(primary, 0, 0, back, nullptr, bfWait), prNotSupported);
    EXPECT_EQ(PlatStretchCopy(primary, nullptr, back, nullptr, bfWait), prOk);
    PlatSetCopyNotSupported(true, true);
    EXPECT_EQ(PlatStretchCopy(primary, nullptr, back, nullptr, bfWait), prNotSupported);
}

TEST_F(Display, StretchedCopySkipsColourKeyZero) {
    PlatSurface* sprite = nullptr;
    ASSERT_EQ(PlatCreateSurface(2, 2, &sprite), prOk);
    SetPixel(sprite, 0, 0, 0x1111);
    SetPixel(sprite, 1, 0, 0x0000);  // transparent
    SetPixel(sprite, 0, 1, 0x3333);
    SetPixel(sprite, 1, 1, 0x4444);
    // With key 0 and the bfColourKey flag, source pixels equal to 0 leave the destination as it
    // was.
    PlatSetColourKey(sprite, true, 0);
    PlatFillSurface(back, nullptr, 0x7777, 0);
    // The 2x2 sprite stretched to 4x4 at (10,10) makes each source pixel a 2x2 block. The
    // transparent top-right pixel leaves 0x7777 in columns 12..13 of rows 10..11.
    PlatRect to{10, 10, 14, 14};
    ASSERT_EQ(PlatStretchCopy(back, &to, sprite, nullptr, bfColourKey | bfWait), prOk);
    const uint16_t want[4][4] = {{0x1111, 0x1111, 0x7777, 0x7777},
                                 {0x1111, 0x1111, 0x7777, 0x7777},
                                 {0x3333, 0x3333, 0x4444, 0x4444},
                                 {0x3333, 0x3333, 0x4444, 0x4444}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(back, 10 + x, 10 + y), want[y][x]) << x << y;
    // The pixels just right and left of the target keep the fill, so the copy stays within its
    // exclusive rectangle.
    EXPECT_EQ(Pixel(back, 14, 10), 0x7777);
    EXPECT_EQ(Pixel(back, 9, 10), 0x7777);

    // Without the key flag the zero pixel is copied; shrinking picks pixels.
    PlatRect one{0, 0, 1, 1};
    // Shrinking 2x2 to 1x1 takes the top-left source pixel rather than a blend.
    ASSERT_EQ(PlatStretchCopy(back, &one, sprite, nullptr, 0), prOk);
    EXPECT_EQ(Pixel(back, 0, 0), 0x1111);
    // Stretching 2x2 to 4x1 keeps source row 0. Column 102 maps to source column 1, whose 0 is
    // copied because no key flag is given.
    PlatRect wide{100, 100, 104, 101};
    ASSERT_EQ(PlatStretchCopy(back, &wide, sprite, nullptr, 0), prOk);
    EXPECT_EQ(Pixel(back, 102, 100), 0x0000);

    // Off-screen destinations are clipped, bad source rectangles refused.
    PlatRect off{-100, -100, 700, 700};
    // A destination overhanging all four edges is clipped and still succeeds.
    EXPECT_EQ(PlatStretchCopy(back, &off, sprite, nullptr, bfColourKey), prOk);
    // A 3-wide source exceeds the 2-wide sprite. A destination with left equal to right, at 5, is
    // empty; both are refused.
    PlatRect badSrc{0, 0, 3, 1};
    EXPECT_EQ(PlatStretchCopy(back, &to, sprite, &badSrc, 0), prInvalidArgs);
    PlatRect empty{5, 5, 5, 9};
    EXPECT_EQ(PlatStretchCopy(back, &empty, sprite, nullptr, 0), prInvalidArgs);
}

TEST_F(Display, CopyWithinOneSurfaceOverlapping) {
    // Row 0 holds 1..8. Copying columns 0..5 two to the right on the same row must read each
    // source pixel before it is overwritten, giving 1,2,1,2,3,4,5,6 and not a repeating 1,2.
    for (int x = 0; x < 8; ++x) SetPixel(back, x, 0, static_cast<uint16_t>(x + 1));
    PlatRect src{0, 0, 6, 1};
    ASSERT_EQ(PlatFastCopy(back, 2, 0, back, &src, 0), prOk);
    const uint16_t want[8] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(back, x, 0), want[x]);
}

TEST_F(Display, FilmDisplayModes) {
    // Only 640x480 is accepted, and 15 bits is refused.
    EXPECT_EQ(PlatSetDisplayMode(640, 480, 15), prNotSupported);
    EXPECT_EQ(PlatSetDisplayMode(800, 600, 16), prNotSupported);
    ASSERT_EQ(PlatSetDisplayMode(640, 480, 32), prOk);
    // At 32 bits the primary has 4 bytes per pixel with red in bits 16..23, and surfaces made
    // afterwards take 32 bits as well.
    EXPECT_EQ(primary->pitch, 640 * 4);
    EXPECT_EQ(primary->format.redMask, 0xFF0000u);
    PlatSurface* film = nullptr;
    ASSERT_EQ(PlatCreateSurface(320, 120, &film), prOk);
    EXPECT_EQ(film->format.bitsPerPixel, 32);
    // back was made at 16 bits, so copying it onto the 32-bit primary is refused rather than
    // converted.
    EXPECT_EQ(PlatFastCopy(primary, 0, 90, back, nullptr, 0), prInvalidArgs);  // 16 onto 32
    PlatFillSurface(film, nullptr, 0x00ABCDEF, 0);
    // The 320x120 surface lands at row 90, whose first pixel reads back as the 32-bit fill value.
    ASSERT_EQ(PlatFastCopy(primary, 0, 90, film, nullptr, bfWait), prOk);
    uint32_t v;
    std::memcpy(&v, primary->pixels + 90 * primary->pitch, 4);
    EXPECT_EQ(v, 0x00ABCDEFu);
    // 24 bits give 3 bytes per pixel. Back at 16 bits, the old 16-bit back surface copies to the
    // primary again.
    ASSERT_EQ(PlatSetDisplayMode(640, 480, 24), prOk);
    EXPECT_EQ(primary->pitch, 640 * 3);
    ASSERT_EQ(PlatSetDisplayMode(640, 480, 16), prOk);
    EXPECT_EQ(primary->pitch, 1280);
    EXPECT_EQ(PlatFastCopy(primary, 0, 0, back, nullptr, 0), prOk);
}

}  // namespace

namespace {

// The screenshot reads back pixel for pixel (5-6-5 widened to 8 bits per channel) and is
// compressed: a frame of a few colours takes a small part of its 900 KB of RGB.
TEST_F(Display, ScreenshotIsACompressedRgbPng) {
    PlatSurface* frame = nullptr;
    ASSERT_EQ(PlatCreateSurface(640, 480, &frame), prOk);
    for (int y = 0; y < 480; ++y) {
        // The left half is 5-6-5 red and the right half has full green and blue, with one blue
        // pixel at (5,7) to check placement. Widened to 8 bits these read as 0xFF0000, 0x00FFFF
        // and 0x0000FF.
        for (int x = 0; x < 640; ++x) SetPixel(frame, x, y, x < 320 ? 0xF800 : 0x07FF);
    }
    SetPixel(frame, 5, 7, 0x001F);
    std::string path = root + "/shot.png";
    ASSERT_TRUE(PlatWriteSurfacePng(frame, path.c_str()));
    PngImage shot;
    ASSERT_TRUE(ReadPng(path, &shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.At(0, 0), 0xFF0000u);
    EXPECT_EQ(shot.At(639, 479), 0x00FFFFu);
    EXPECT_EQ(shot.At(5, 7), 0x0000FFu);
    // Raw RGB would be 640*480*3 = 921600 bytes, so under 20000 shows the PNG data is compressed.
    EXPECT_LT(ReadHost("shot.png").size(), 20000u);
    // A path through folders that do not exist makes the write fail instead of creating them.
    EXPECT_FALSE(PlatWriteSurfacePng(frame, (root + "/no/such/folder/shot.png").c_str()));
}

}  // namespace
