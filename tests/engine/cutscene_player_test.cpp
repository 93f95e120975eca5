// The film player over the headless platform: display depths, play modes and the averaged
// lines, frame timing, the sound in the music buffer, the end, and BeginCutscene's rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/music.h"
#include "engine/sound_service.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/film.h"
#include "platform/sound.h"
#include "tests/support/avi_writer.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/sound_test.h"

namespace {

int refusedBits = 0;  // the display mode the stand-in refuses (0: none, 99: every one)

PlatResult RefusingModeSetter(int w, int h, int bits) {
    if (refusedBits == 99 || (refusedBits != 0 && bits >= refusedBits)) return prNotSupported;
    return PlatSetDisplayMode(w, h, bits);
}

class CutscenePlayer : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ASSERT_EQ(InitDirectX(), 1);
        ASSERT_NE(musicBuffer, nullptr);
        ResetCutsceneSettings();
        currentCutscene = nullptr;
        cutsceneState = cutsceneFirstFrame = 0;
        cutsceneHooks = {};
        refusedBits = 0;
        PlatFilm* probe = nullptr;
        Film("PROBE.AVI", AviFilmLayout{});
        if (PlatFilmOpen("PROBE.AVI", &probe) == prNotSupported) GTEST_SKIP() << "no film decoder";
        PlatFilmClose(probe);
    }
    void TearDown() override {
        currentCutscene = CloseCutscene(currentCutscene);
        cutsceneState = cutsceneFirstFrame = 0;
        cutsceneHooks = {};
        ResetCutsceneSettings();
        SoundTest::TearDown();
    }
    void Film(const std::string& name, const AviFilmLayout& layout) {
        ASSERT_TRUE(WriteAviFilm(folder.path + "/" + name, layout));
    }
    // BeginCutscene and the main loop's first frame.
    void Begin(const AviFilmLayout& layout, int number = 901) {
        Film("FILM.AVI", layout);
        ASSERT_EQ(BeginCutscene("FILM.AVI", number), 1);
        ASSERT_NE(currentCutscene, nullptr);
        StartCutscene(currentCutscene, -1, -1, 1);
    }
    // Updates every `step` ms for `ms`; the frames shown.
    std::vector<int> Run(int ms, int step = 10) {
        std::vector<int> shown;
        for (int t = 0; t < ms; t += step) {
            PlatStepVirtualTicks(step);
            if (UpdateCutscene(currentCutscene) == 1)
                shown.push_back(currentCutscene->currentFrame);
        }
        return shown;
    }
    static uint32_t Pixel(const PlatSurface* s, int x, int y) {
        int bytes = s->format.bitsPerPixel / 8;
        uint32_t v = 0;
        std::memcpy(&v, s->pixels + y * s->pitch + x * bytes, size_t(bytes));
        return v;
    }
};

uint32_t Average(uint32_t a, uint32_t b, uint32_t half, uint32_t low) {
    return (a >> 1 & half) + (b >> 1 & half) + ((a | b) & low);
}

TEST_F(CutscenePlayer, ModeFourFillsRowsNinetyTo389WithAveragedLinesAtEveryDepth) {
    struct Case {
        int colors;
        bool is555;
        int bits;
        uint32_t half, low;
    } cases[] = {{0, false, 16, 0x7BEF, 0x0821},
                 {0, true, 16, 0x3DEF, 0x0421},
                 {1, false, 24, 0x7F7F7F, 0x010101},
                 {2, false, 32, 0x7F7F7F, 0x010101}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bits);
        if (k.is555) {  // a 5-5-5 display from the start
            ShutdownDirectX();
            PlatSetPixelFormat555(true);
            ASSERT_EQ(InitDirectX(), 1);
        }
        aviColors = k.colors;
        AviFilmLayout layout;
        layout.width = 640;
        layout.height = 150;
        layout.frames = 3;
        layout.audioRate = 0;
        Begin(layout);
        Cutscene* c = currentCutscene;
        EXPECT_EQ(cutsceneColorMode, k.colors);
        EXPECT_EQ(primarySurface->format.bitsPerPixel, k.bits);
        EXPECT_EQ(c->surface->height, 300);
        ASSERT_EQ(PlatFillSurface(primarySurface, nullptr, 0, bfWait), prOk);
        std::vector<int> shown = Run(100);
        ASSERT_FALSE(shown.empty());
        // The main loop's copy to the screen.
        ASSERT_EQ(PlatFastCopy(primarySurface, 0, 90, c->surface, nullptr, bfWait), prOk);
        PlatSurface* s = primarySurface;
        for (int x : {0, 1, 17, 638, 639}) {
            EXPECT_EQ(Pixel(s, x, 89), 0u);
            EXPECT_EQ(Pixel(s, x, 90), 0u);  // line 0 of mode 4 stays black
            EXPECT_NE(Pixel(s, x, 91) & (k.bits == 16 ? 0x7C00u : 0xFF0000u), 0u);  // frame >= 1
            EXPECT_EQ(Pixel(s, x, 390), 0u);
            for (int k2 = 1; k2 < 150; k2 += 37) {
                uint32_t above = Pixel(s, x, 90 + 2 * k2 - 1), below = Pixel(s, x, 90 + 2 * k2 + 1);
                ASSERT_EQ(Pixel(s, x, 90 + 2 * k2), Average(above, below, k.half, k.low))
                    << x << " line " << 2 * k2;
            }
        }
        EXPECT_NE(Pixel(s, 5, 389), 0u);  // the last film line
        currentCutscene = CloseCutscene(currentCutscene);
        cutsceneState = 0;
        EXPECT_EQ(cutsceneColorMode, 0);
        EXPECT_EQ(primarySurface->format.bitsPerPixel, 16);
    }
}

TEST_F(CutscenePlayer, OtherPlayModesPlaceRowsOnceTwiceOrOnEverySecondLine) {
    AviFilmLayout layout;
    layout.width = 8;
    layout.height = 4;
    layout.frames = 3;
    layout.audioRate = 0;
    Film("FILM.AVI", layout);
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        Cutscene* c = OpenCutscene("FILM.AVI", mode, 0);
        ASSERT_NE(c, nullptr);
        StartCutscene(c, -1, -1, 1);
        ASSERT_EQ(UpdateCutscene(c), 1);
        int lines = mode == 0 || mode == 3 ? 4 : 8;
        ASSERT_EQ(c->surface->height, lines);
        for (int y = 0; y < lines; y++) {
            int row = mode == 0 || mode == 3 ? y : y / 2;
            bool black = mode == 1 && y % 2 == 1;
            uint32_t green = Pixel(c->surface, 1, y) >> 5 & 63;  // 5-6-5: row * 8 as 6 bits
            uint32_t red = Pixel(c->surface, 1, y) >> 11;
            EXPECT_EQ(red, black ? 0u : 1u) << y;
            EXPECT_EQ(green, black ? 0u : uint32_t(row * 2 + (row >> 4))) << y;
        }
        CloseCutscene(c);
    }
}

TEST_F(CutscenePlayer, SoundForcesRealTimeAndASilentFilmFollowsTheSpeed) {
    struct Case {
        int audioRate, speed, expectFrame;
    } cases[] = {
        {22050, 2000, 15},  // with sound: 1000 ms at 15 frames a second, whatever the speed
        {22050, 0, 15},    {0, 500, 7},  // silent at half speed: film time 500 ms
        {0, 1000, 15},                   // silent in real time
        {0, 0, 100},                     // silent, one frame an update (100 updates)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.audioRate << " " << k.speed);
        AviFilmLayout layout;
        layout.frames = 150;
        layout.audioRate = k.audioRate;
        cutsceneSpeed = k.speed;
        Begin(layout);
        std::vector<int> shown = Run(1000);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), k.expectFrame);
        for (size_t i = 1; i < shown.size(); i++) ASSERT_GT(shown[i], shown[i - 1]);
        currentCutscene = CloseCutscene(currentCutscene);
        cutsceneState = 0;
    }
}

TEST_F(CutscenePlayer, EndGivesMinusOneUntilTheFilmIsClosed) {
    AviFilmLayout layout;
    layout.frames = 6;
    layout.audioRate = 0;
    Begin(layout, 7);
    EXPECT_EQ(cutsceneState, 7);
    EXPECT_EQ(cutsceneFirstFrame, 1);
    std::vector<int> shown = Run(600);
    EXPECT_EQ(shown.back(), 5);
    EXPECT_EQ(UpdateCutscene(currentCutscene), 0);
    EXPECT_EQ(GetCutsceneFrame(), -1);
    // The main loop's end of the film, in the same pass.
    cutsceneState += 1000;
    currentCutscene = CloseCutscene(currentCutscene);
    EXPECT_EQ(cutsceneState, 1007);
    EXPECT_EQ(GetCutsceneFrame(), 0);
}

// In demo time a film's pictures follow the demo clock's 33 ms steps, however long the host's
// passes take (its sound stays on the host's time): a film of 30 frames at 15 a second shows the
// same frames in the same updates as at 33 ms a pass outside demo time, and its 2 s are over in
// the 61st update (2013 ms), so the demo clock moves on by the same 61 steps in any replay.
TEST_F(CutscenePlayer, InDemoTimeThePicturesFollowTheDemoSteps) {
    AviFilmLayout layout;
    layout.frames = 30;
    struct Case {
        bool demoTime;
        std::vector<uint32_t> host;  // the host's milliseconds a pass
    } cases[] = {{false, {33}}, {true, {0}}, {true, {33}}, {true, {20, 80, 47, 61}}, {true, {500}}};
    std::vector<std::vector<int>> shownAt;  // by case: the frame each update showed, 0 none
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.demoTime << " " << k.host[0]);
        SetDemoClock(k.demoTime);
        Begin(layout);
        std::vector<int> shown;
        for (size_t update = 0; update < 200 && GetCutsceneFrame() != -1; update++) {
            StepDemoClock(33);
            PlatStepVirtualTicks(k.host[update % k.host.size()]);
            shown.push_back(UpdateCutscene(currentCutscene) == 1 ? currentCutscene->currentFrame
                                                                 : 0);
        }
        EXPECT_EQ(shown.size(), 61u);
        shownAt.push_back(shown);
        currentCutscene = CloseCutscene(currentCutscene);
        cutsceneState = 0;
        ResetDemoClock();
    }
    for (size_t i = 1; i < shownAt.size(); i++) EXPECT_EQ(shownAt[i], shownAt[0]) << i;
}

TEST_F(CutscenePlayer, RefusedDepthsFallBackAndLowerTheSetting) {
    cutsceneHooks.setDisplayMode = RefusingModeSetter;
    AviFilmLayout layout;
    layout.audioRate = 0;
    refusedBits = 32;
    aviColors = 2;
    Begin(layout);
    EXPECT_EQ(aviColors, 1);
    EXPECT_EQ(cutsceneColorMode, 1);
    EXPECT_EQ(currentCutscene->surface->format.bitsPerPixel, 24);
    EXPECT_EQ(primarySurface->format.bitsPerPixel, 24);
    EXPECT_EQ(currentCutscene->screenPitch, 640 * 3);
    EXPECT_EQ(Run(200).empty(), false);
    currentCutscene = CloseCutscene(currentCutscene);
    cutsceneState = 0;
    EXPECT_EQ(primarySurface->format.bitsPerPixel, 16);

    aviColors = 7;  // not a depth: 16 bits
    Begin(layout);
    EXPECT_EQ(aviColors, 0);
    currentCutscene = CloseCutscene(currentCutscene);
    cutsceneState = 0;

    refusedBits = 99;
    aviColors = 2;
    Film("FILM.AVI", layout);
    EXPECT_EQ(OpenCutscene("FILM.AVI", 4, 1000), nullptr);  // no depth: the video is unusable
    EXPECT_NE(ErrorLog().find("Display mode 640x480 16-bit error!!"), std::string::npos);
    EXPECT_EQ(aviColors, 0);
    EXPECT_EQ(cutsceneColorMode, 0);
}

TEST_F(CutscenePlayer, SoundGoesIntoTheMusicBufferAheadOfItsPlayPosition) {
    aviVolume = -4000;
    musicVolume = -700;
    AviFilmLayout layout;
    layout.frames = 150;  // 10 s of sound
    Begin(layout);
    EXPECT_EQ(aviVolume, -3000);
    int32_t volume = 0;
    PlatGetSoundVolume(musicBuffer, &volume);
    EXPECT_EQ(volume, -3000);
    EXPECT_EQ(soundServiceOff, 1);
    EXPECT_EQ(musicWritePos, 22050u * 4);  // the first second
    EXPECT_EQ(currentCutscene->nextSample, 22050);
    EXPECT_EQ(currentCutscene->nextRefill, PlatTickCount() + 323);
    uint32_t status = 0;
    PlatGetSoundStatus(musicBuffer, &status);
    EXPECT_TRUE(status & ssPlaying);

    Run(6000, 20);  // past one wrap of the 4-second buffer
    Cutscene* c = currentCutscene;
    EXPECT_GT(c->nextSample, 22050 * 6);
    uint32_t play = 0;
    PlatGetSoundPosition(musicBuffer, &play, nullptr);
    int64_t ahead = int64_t(musicWritePos) - play;
    if (ahead < 0) ahead += musicBufferBytes;
    EXPECT_GT(ahead, 88200 / 2);  // about a second stays queued
    // The bytes just behind the write position are the film's samples just before nextSample.
    void *p1, *p2;
    uint32_t n1, n2;
    uint32_t at = (musicWritePos + musicBufferBytes - 400) % musicBufferBytes;
    ASSERT_EQ(PlatLockSoundBuffer(musicBuffer, at, 400, &p1, &n1, &p2, &n2), prOk);
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1);
    if (n2) bytes.insert(bytes.end(), static_cast<uint8_t*>(p2), static_cast<uint8_t*>(p2) + n2);
    PlatUnlockSoundBuffer(musicBuffer, p1, n1, p2, n2);
    for (int i = 0; i < 100; i++) {
        int16_t left, right;
        std::memcpy(&left, &bytes[size_t(i) * 4], 2);
        std::memcpy(&right, &bytes[size_t(i) * 4 + 2], 2);
        int64_t sample = c->nextSample - 100 + i;
        ASSERT_EQ(left, AviFixtureSample(sample, 0)) << i;
        ASSERT_EQ(right, AviFixtureSample(sample, 1)) << i;
    }
    currentCutscene = CloseCutscene(currentCutscene);
    PlatGetSoundVolume(musicBuffer, &volume);
    EXPECT_EQ(volume, -700);
    EXPECT_EQ(musicWritePos, 0u);
    PlatGetSoundStatus(musicBuffer, &status);
    EXPECT_FALSE(status & ssPlaying);
}

TEST_F(CutscenePlayer, VideoOnlySettingAndUnusableVideo) {
    playVideoOnly = 1;
    AviFilmLayout layout;
    Begin(layout);
    EXPECT_EQ(currentCutscene->audioStream, -1);
    EXPECT_EQ(musicWritePos, 0u);
    currentCutscene = CloseCutscene(currentCutscene);
    cutsceneState = 0;
    playVideoOnly = 0;

    // Too wide for the screen, or too tall once doubled: the video is not used.
    for (AviFilmLayout bad :
         {AviFilmLayout{700, 8, 16, 3, 15, 0}, AviFilmLayout{64, 300, 16, 3, 15, 0}}) {
        Film("BAD.AVI", bad);
        EXPECT_EQ(OpenCutscene("BAD.AVI", 4, 1000), nullptr);
    }
    AviFilmLayout wideWithSound{700, 8, 16, 3, 15, 22050};
    Film("BAD.AVI", wideWithSound);
    Cutscene* c = OpenCutscene("BAD.AVI", 4, 1000);
    ASSERT_NE(c, nullptr);  // the sound plays alone
    EXPECT_EQ(c->videoStream, -1);
    EXPECT_EQ(c->audioStream, 1);
    CloseCutscene(c);
}

TEST_F(CutscenePlayer, BeginPathRules) {
    AviFilmLayout layout;
    layout.audioRate = 0;
    std::strcpy(aviPath, "FILMS\\");
    std::filesystem::create_directories(folder.path + "/FILMS");
    Film("FILMS/ONE.AVI", layout);
    Film("BARE.AVI", layout);
    static int32_t prefixNumber;
    static int32_t noDisc;
    cutsceneHooks.noDiscMode = [] { return noDisc; };
    cutsceneHooks.getCutscenePathPrefix = [](int32_t number, char* out, size_t size) {
        prefixNumber = number;
        std::snprintf(out, size, "DISC\\");
    };
    struct Case {
        int32_t noDisc, number;
        const char* name;
        int32_t result;
        const char* path;  // cutscenePath afterwards
    } cases[] = {
        {1, 901, "BARE.AVI", 1, "BARE.AVI"},
        {1, 1, "ONE.AVI", 1, "FILMS\\ONE.AVI"},
        {1, 901, "ONE.AVI", 1, "FILMS\\ONE.AVI"},  // the second try
        {1, 1, "BARE.AVI", 0, "FILMS\\BARE.AVI"},
        {0, 12, "ONE.AVI", 1, "FILMS\\ONE.AVI"},  // not in DISC\: the second try
        {0, 12, "NONE.AVI", 0, "FILMS\\NONE.AVI"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.number << " " << k.name);
        noDisc = k.noDisc;
        prefixNumber = 0;
        soundServiceOff = 0;
        EXPECT_EQ(BeginCutscene(k.name, k.number), k.result);
        EXPECT_STREQ(cutscenePath, k.path);
        EXPECT_EQ(soundServiceOff, k.result);
        EXPECT_EQ(cutsceneState, k.result ? k.number : 0);
        if (!k.noDisc) {
            EXPECT_EQ(prefixNumber, k.number);
        }
        currentCutscene = CloseCutscene(currentCutscene);
        cutsceneState = 0;
    }
}

TEST_F(CutscenePlayer, RefusedBeginLeavesTheSoundServiceAsItWas) {
    AviFilmLayout layout;
    layout.audioRate = 0;
    Begin(layout, 3);
    ASSERT_EQ(soundServiceOff, 1);
    // A film is open: the service stays off.
    EXPECT_EQ(BeginCutscene("FILM.AVI", 4), 0);
    EXPECT_NE(ErrorLog().find("Already playing cutscene!?"), std::string::npos);
    EXPECT_EQ(soundServiceOff, 1);
    EXPECT_EQ(cutsceneState, 3);
    // Handed back after the close: the service stays on.
    cutsceneState += 1000;
    currentCutscene = CloseCutscene(currentCutscene);
    soundServiceOff = 0;
    EXPECT_EQ(BeginCutscene("FILM.AVI", 4), 0);
    EXPECT_EQ(soundServiceOff, 0);
    // A record still allocated without a state.
    cutsceneState = 0;
    currentCutscene = OpenCutscene("FILM.AVI", 4, 1000);
    soundServiceOff = 1;
    EXPECT_EQ(BeginCutscene("FILM.AVI", 4), 0);
    EXPECT_NE(ErrorLog().find("Cutscene already allocated!?"), std::string::npos);
    EXPECT_EQ(soundServiceOff, 1);
}

}  // namespace
