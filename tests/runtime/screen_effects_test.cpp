#include "runtime/screen_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_clock.h"
#include "tests/runtime/scene_runner_test_env.h"

namespace {

int32_t clicksSeen;
int32_t CountingScript() {
    clicksSeen += leftClick;
    return 0;
}

// A flash started by writing `start` into its word: the colours it shows in order and how long
// each stays.
struct FlashCase {
    const char* what;
    int32_t* word;
    int32_t start;
    std::vector<uint16_t> colours;
    std::vector<int> stays;
};

class ScreenEffectsTest : public SceneRunnerTest {
protected:
    void SetUp() override {
        SceneRunnerTest::SetUp();
        clicksSeen = 0;
    }
    // Steps taken without the runner work on a screen of a few pixels.
    void UseSmallScreen() {
        screen.reset();
        screen = std::make_unique<FixtureScreen>(8, 2);
    }
    // One effect step on a screen of `base`, as the runner gives it after a
    // reload; the colour the step left.
    uint16_t StepOn(uint16_t base) {
        std::fill(screen->screen.begin(), screen->screen.end(), base);
        StepScreenEffects();
        return screen->At(0, 0);
    }
    // The colours an effect shows, each once in order, stepping it while `running` holds and
    // calling `advance` (step number) after each step; how many steps each colour stayed.
    template <typename Running, typename Advance>
    void Watch(Running running, std::vector<uint16_t>& colours, std::vector<int>& times,
               Advance advance, int limit = 5000) {
        for (int step = 0; step < limit && running(); ++step) {
            uint16_t c = StepOn(0);
            if (colours.empty() || colours.back() != c) {
                colours.push_back(c);
                times.push_back(0);
            }
            ++times.back();
            advance(step);
        }
    }
    // The same, stepping the tick count 1 ms at a time: the milliseconds each colour stayed.
    template <typename Running>
    void Watch(Running running, std::vector<uint16_t>& colours, std::vector<int>& times) {
        Watch(running, colours, times, [](int) { PlatStepVirtualTicks(1); });
    }
};

TEST_F(ScreenEffectsTest, GameOverFlashOnTheFrozenPictureThenTheMainMenu) {
    AddScene(150, 0x0000);
    Install();
    RegisterScene(registry, 150, nullptr, CountingScript);
    ASSERT_EQ(Enter(150), 1);
    gameOverLine = 0x100103;
    std::vector<uint16_t> colours;
    uint32_t start = PlatTickCount() + 10;
    uint32_t end = 0;
    int32_t result = 1;
    for (int frame = 0; frame < 300 && result == 1; ++frame) {
        result = Frame(10);
        uint16_t c = screen->At(100, 100);
        if (result == 1 && (colours.empty() || colours.back() != c)) colours.push_back(c);
        if (result != 1) end = PlatTickCount();
    }
    std::vector<uint16_t> expected = {0x0800, 0x1801, 0x3803, 0x7807, 0xF807,
                                      0x7807, 0x3807, 0x1803, 0x0801, 0x0000};
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(currentScene, 101);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(gameOverLine, 0x100103);  // kept for the main menu
    // 4 x 83 + 283 + 4 x 83 + 500 ms, plus at most a frame a step.
    EXPECT_GE(end - start, 1447u);
    EXPECT_LE(end - start, 1447u + 11 * 10);
}

TEST_F(ScreenEffectsTest, ADeathWithoutTheFlashGoesToTheMenuAtOnce) {
    AddScene(150, 0x1234);
    Install();
    ASSERT_EQ(Enter(150), 1);
    gameOverLine = 0x100110;
    gameOverEffectStep = 11;
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(currentScene, 101);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(screen->At(0, 0), 0x1234);
}

TEST_F(ScreenEffectsTest, ColourFlashes) {
    UseSmallScreen();
    // How long each colour stays: milliseconds.
    const FlashCase cases[] = {
        {"red flash",
         &redFlashStep,
         6,
         {0xF800, 0x7800, 0x3800, 0x1800, 0x0800},
         {152, 151, 151, 151, 151}},
        {"flash out",
         &flashOutStep,
         -1,
         {0x0861, 0x18E3, 0x39E7, 0x7BEB, 0xFFFF, 0x7BEB, 0x39E7, 0x18E3, 0x0861, 0x0000},
         {52, 51, 51, 51, 801, 51, 51, 51, 51, 51}},
        {"flash in",
         &flashInStep,
         -1,
         {0x0000, 0x0861, 0x18E3, 0x39E7, 0x7BEB, 0xFFFF, 0x7BEB, 0x39E7, 0x18E3, 0x0861},
         {52, 51, 51, 51, 51, 801, 51, 51, 51, 51}},
    };
    for (const FlashCase& c : cases) {
        ResetScreenEffects();
        *c.word = c.start;
        std::vector<uint16_t> colours;
        std::vector<int> times;
        Watch([&] { return *c.word != 0; }, colours, times);
        EXPECT_EQ(colours, c.colours) << c.what;
        EXPECT_EQ(times, c.stays) << c.what;
        EXPECT_EQ(reloadBackground, 1) << c.what;
        StepOn(0);
        EXPECT_EQ(effectNextTime, 0) << c.what;  // idle again
    }
}

// In demo time (a demo recorded or played) the flashes step on the demo clock, 33 ms a frame,
// however long the host's passes take: each colour stays the same number of frames. A step is due
// once its time is passed: the red flash's 150 ms in the 5th frame after its step began (its
// first colour also in the frame it starts in), the flash out's 50 ms in the 2nd (the 3rd for the
// first) and its white 800 ms in the 25th.
TEST_F(ScreenEffectsTest, InDemoTimeTheFlashesStepOnTheDemoClock) {
    UseSmallScreen();
    // How long each colour stays: frames.
    const FlashCase cases[] = {
        {"red flash", &redFlashStep, 6, {0xF800, 0x7800, 0x3800, 0x1800, 0x0800}, {6, 5, 5, 5, 5}},
        {"flash out",
         &flashOutStep,
         -1,
         {0x0861, 0x18E3, 0x39E7, 0x7BEB, 0xFFFF, 0x7BEB, 0x39E7, 0x18E3, 0x0861, 0x0000},
         {3, 2, 2, 2, 25, 2, 2, 2, 2, 2}},
    };
    // The host's milliseconds a pass: none, the demo step, uneven, a stall.
    const std::vector<std::vector<uint32_t>> hosts = {{0}, {33}, {20, 80, 47, 61}, {500}};
    for (const FlashCase& c : cases) {
        for (const std::vector<uint32_t>& host : hosts) {
            SCOPED_TRACE(testing::Message() << c.what << ", host " << host[0] << " ms first");
            ResetScreenEffects();
            SetDemoClock(true);
            *c.word = c.start;
            std::vector<uint16_t> colours;
            std::vector<int> frames;
            Watch([&] { return *c.word != 0; }, colours, frames,
                  [&](int frame) {
                      StepDemoClock(33);
                      PlatStepVirtualTicks(host[size_t(frame) % host.size()]);
                  },
                  200);
            EXPECT_EQ(colours, c.colours);
            EXPECT_EQ(frames, c.stays);
            ResetDemoClock();
        }
    }
}

TEST_F(ScreenEffectsTest, HeldEffectsLastUntilCleared) {
    UseSmallScreen();
    struct Case {
        const char* what;
        int32_t* word;
        uint16_t base;
        std::vector<uint16_t> colours;
    } cases[] = {
        {"white-out", &whiteOutStep, 0x0000, {0x0861, 0x18E3, 0x39E7, 0x7BEF, 0xFFFF}},
        {"cyan tint", &cyanTintStep, 0xFFFF, {0xF7FF, 0xE7FF, 0xC7FF, 0x87FF, 0x07FF}},
    };
    for (const Case& c : cases) {
        ResetScreenEffects();
        *c.word = -1;
        std::vector<uint16_t> colours;
        for (int ms = 0; ms < 2000; ++ms) {
            std::fill(screen->screen.begin(), screen->screen.end(), c.base);
            StepScreenEffects();
            uint16_t now = screen->At(0, 0);
            if (colours.empty() || colours.back() != now) colours.push_back(now);
            if (ms == 150) {
                EXPECT_EQ(now, c.colours.back()) << c.what;  // within about 150 ms
            }
            PlatStepVirtualTicks(1);
        }
        EXPECT_EQ(colours, c.colours) << c.what;
        *c.word = 0;
        EXPECT_EQ(StepOn(c.base), c.base) << c.what;
    }
}

TEST_F(ScreenEffectsTest, TheFirstActiveEffectTakesTheStep) {
    UseSmallScreen();
    redFlashStep = 6;
    whiteOutStep = -1;
    EXPECT_EQ(StepOn(0), 0xF800);
    EXPECT_EQ(whiteOutStep, -1);  // waits
}

TEST_F(ScreenEffectsTest, ConvertedTablesOnA555Display) {
    UseSmallScreen();
    RegisterScreenEffectColours();
    ConvertColourTablesTo555();
    redFlashStep = 6;
    EXPECT_EQ(StepOn(0), 0x7C00);
}

// Game-clock units from the request to the end of each half of a fade out and
// in, stepping gameClock 100 units a step from `start`.
void FadeTimes(int32_t start, int32_t& out, int32_t& in) {
    gameClock = start;
    out = in = 0;
    for (int32_t t = 0; t < 200000 && (fadeOutStep != 0 || fadeInStep != 0); t += 100) {
        StepScreenEffects();
        if (out == 0 && fadeOutStep == 0) out = t;
        if (fadeInStep == 0 && fadeOutStep == 0) in = t - out;
        gameClock = GameTimeAdd(gameClock, 100);
    }
}

TEST_F(ScreenEffectsTest, FadeOutAndInTakeTheirDefaultDurations) {
    UseSmallScreen();
    struct Case {
        const char* what;
        int32_t start;
    } cases[] = {{"ordinary clock", 100000}, {"across the clock's fold", 0x7FFFFFFF - 20000}};
    for (const Case& c : cases) {
        ResetScreenEffects();
        StartFadeOutIn(0);
        int32_t out, in;
        FadeTimes(c.start, out, in);
        EXPECT_GE(out, 49150) << c.what;
        EXPECT_LE(out, 49150 + 600) << c.what;
        EXPECT_GE(in, 27305) << c.what;
        EXPECT_LE(in, 27305 + 700) << c.what;
    }
}

TEST_F(ScreenEffectsTest, AFadeInTakesOverARunningFadeOut) {
    UseSmallScreen();
    gameClock = 100000;
    StartFadeOutIn(50000);
    for (int i = 0; i < 220; ++i) {  // two fifths and a bit
        StepScreenEffects();
        gameClock += 100;
    }
    EXPECT_EQ(fadeOutStep, 3);
    StartFadeIn(0);
    StepScreenEffects();
    EXPECT_EQ(fadeInStep, 5);
    EXPECT_EQ(fadeOutStep, 3);
    while (fadeInStep != 0) {
        gameClock += 100;
        StepScreenEffects();
    }
    gameClock += 100;
    StepScreenEffects();
    EXPECT_EQ(fadeOutStep, 3);  // goes on from where it was
    while (fadeOutStep != 0) {
        gameClock += 100;
        StepScreenEffects();
    }
    EXPECT_EQ(fadeInStep, -1);
}

TEST_F(ScreenEffectsTest, TheBlackHoldLastsUnlessAClickEndsIt) {
    AddScene(150, 0xFFFF);
    Install();
    RegisterScene(registry, 150, nullptr, CountingScript);
    struct Case {
        const char* what;
        bool click;
    } cases[] = {{"no click", false}, {"a click", true}};
    for (const Case& c : cases) {
        ResetScreenEffects();
        ASSERT_EQ(Enter(150), 1) << c.what;
        StartFadeOutInHold(5 * 6554, 3 * 65536);
        int blackFrames = 0;
        bool clicked = false;
        for (int frame = 0; frame < 200 && (fadeOutStep || fadeInStep); ++frame) {
            if (c.click && blackFrames == 20 && !clicked) {
                Move(100, 100);  // clear of the quick corners
                Press();
                Release();
                clicked = true;
            }
            Frame(50);
            if (screen->At(320, 240) == 0) ++blackFrames;
        }
        if (c.click) {
            EXPECT_EQ(blackFrames, 21) << c.what;  // the click's frame is the last black one
            EXPECT_EQ(clicksSeen, 0) << c.what;    // swallowed
        } else {
            // 0.1 s of the fade out's last step and the 3 s hold, in 50 ms frames, plus
            // at most a frame for each of the three black steps.
            EXPECT_GE(blackFrames, 62) << c.what;
            EXPECT_LE(blackFrames, 65) << c.what;
        }
    }
}

}  // namespace
