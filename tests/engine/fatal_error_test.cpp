/*
 * These tests check FatalError and LogError. FatalError builds "Program terminated." plus the
 * formatted message plus the session run time into errorText. It appends that to ERROR.LOG after a
 * time-stamped separator and posts one close request unless noErr is set. SetUp fixes the local
 * time and the virtual clock, so the separator and run time are always the same.
 */
#include "engine/fatal_error.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_clock.h"
#include "engine/switches.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "platform/window.h"
#include "tests/support/engine_env.h"

namespace {

// The separator's stamp comes from the local time fixed in SetUp.
const std::string kSeparator =
    "\n******************************************************* 2001-05-09 14:05:09.042\n";
// 10925 s after the session start is 10800 + 120 + 5, which shows as 3h 2m 5s.
const std::string kRunTime = "\n(session run time 3h 2m 5s)\n";

class FatalErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = EngineEnvSetUp();
        PlatLocalTime t{2001, 5, 9, 3, 14, 5, 9, 42};
        PlatFixLocalTime(&t);
        PlatSetVirtualTicks(5000);
        // The clock starts at sessionStartTick, so exactly the stepped 10925000 ticks have passed.
        sessionStartTick = 5000;
        PlatStepVirtualTicks(10925 * 1000);  // 3h 2m 5s
    }
    void TearDown() override { EngineEnvTearDown(); }

    std::string Log() { return EngineEnvReadFile(root + "/ERROR.LOG"); }

    // CloseRequests drains the message queue and counts the close messages, so a test can check
    // how many errors asked to close.
    int CloseRequests() {
        int n = 0;
        PlatMessage m;
        while (PlatPeekMessage(&m, true))
            if (m.message == msgClose) ++n;
        return n;
    }

    std::string root;
};

// A second error replaces errorText and is appended to the log without a separator. Only one close
// is posted in total.
TEST_F(FatalErrorTest, FirstErrorLogsSeparatorAndClosesOnce) {
    FatalError("Can't open %s (%d)", "QUIL007.RES", 7);
    std::string text = "Program terminated.\nCan't open QUIL007.RES (7)" + kRunTime;
    EXPECT_EQ(errorText, text);
    EXPECT_EQ(Log(), kSeparator + text);
    EXPECT_EQ(closingAfterError, 1);

    // A second error in the same frame: no separator, the exit text is the last one.
    FatalError("MAIN LOOP ERR.CODE %d", -3);
    std::string second = "Program terminated.\nMAIN LOOP ERR.CODE -3" + kRunTime;
    EXPECT_EQ(errorText, second);
    EXPECT_EQ(Log(), kSeparator + text + second);
    EXPECT_EQ(CloseRequests(), 1);
}

// With noErr set, each error writes its own separator and text, closingAfterError stays 0 and no
// close is posted.
TEST_F(FatalErrorTest, NoErrLogsEveryErrorAndPlayGoesOn) {
    noErr = 1;
    FatalError("first");
    FatalError("second");
    EXPECT_EQ(Log(), kSeparator + "Program terminated.\nfirst" + kRunTime + kSeparator +
                         "Program terminated.\nsecond" + kRunTime);
    EXPECT_EQ(closingAfterError, 0);
    EXPECT_EQ(CloseRequests(), 0);
}

// Trailer mode and setup modes 1 and 0x65 give the bare message. Setup mode 2 gives the thanks
// line without a run time. An empty format in mode 0 gives the thanks line plus the run time.
TEST_F(FatalErrorTest, TextFormByMode) {
    struct Case {
        int trailer, setup;
        const char* format;
        std::string text;
    } cases[] = {
        {0, 0, "", "Thanks for playing The Quil.\n" + kRunTime},
        {1, 0, "Film %d failed", "Film 3 failed"},
        {0, 1, "Installed.", "Installed."},
        {0, 2, "", "Thanks for playing The Quil.\n"},
        {0, 0x65, "Start", "Start"},
    };
    for (const Case& c : cases) {
        // Each case re-runs SetUp and TearDown to get a fresh folder, so every log starts with a
        // separator.
        SetUp();
        trailerMode = c.trailer;
        setupMode = c.setup;
        FatalError(c.format, 3);
        EXPECT_EQ(errorText, c.text) << c.format;
        EXPECT_EQ(Log(), kSeparator + c.text) << c.format;
        TearDown();
    }
}

// In trailer mode 450 characters are kept whole. In mode 0, 5000 characters are cut to
// kErrorTextSize-1, keeping the prefix and the run-time ending, so only the middle of the message
// is lost.
TEST_F(FatalErrorTest, LongTextsFitAndOnlyOverlongOnesAreCut) {
    // A statistics-sized text (well over 256 characters) is kept whole.
    std::string stats(450, 's');
    trailerMode = 1;
    FatalError("%s", stats.c_str());
    EXPECT_EQ(errorText, stats);

    // A message longer than the buffer is cut, keeping prefix and run time.
    trailerMode = 0;
    std::string huge(5000, 'x');
    FatalError("%s", huge.c_str());
    std::string text = errorText;
    EXPECT_EQ(text.size(), kErrorTextSize - 1);
    EXPECT_EQ(text.rfind("Program terminated.\nxxx", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - kRunTime.size()), kRunTime);
}

TEST_F(FatalErrorTest, UnopenableLogIsSkipped) {
    // A folder named ERROR.LOG stops the log from opening. FatalError still sets the text and the
    // closing flag.
    EngineEnvWriteFile(root + "/ERROR.LOG/blocker", "");  // a folder named ERROR.LOG
    FatalError("disk gone");
    EXPECT_EQ(errorText, "Program terminated.\ndisk gone" + kRunTime);
    EXPECT_EQ(closingAfterError, 1);
}

}  // namespace

namespace {

// LogError writes only the message and a newline after the separator. It posts no close and leaves
// errorText alone. The fatal error that follows still writes its own separator, but the LogError
// after it writes none.
TEST_F(FatalErrorTest, LogErrorOnlyLogsAndPlayGoesOn) {
    LogError("ERROR: nextLikScene(%d --> %d)", 329, 301);
    EXPECT_EQ(Log(), kSeparator + "ERROR: nextLikScene(329 --> 301)\n");
    EXPECT_EQ(closingAfterError, 0);
    EXPECT_EQ(CloseRequests(), 0);
    EXPECT_STREQ(errorText, "");  // the exit box's text is not touched

    // After a fatal error the log goes on without a second separator.
    FatalError("MAIN LOOP ERR.CODE %d", -3);
    LogError("ERROR: nextLikScene(%d --> %d)", 0, 322);
    EXPECT_EQ(Log(), kSeparator + "ERROR: nextLikScene(329 --> 301)\n" + kSeparator +
                         "Program terminated.\nMAIN LOOP ERR.CODE -3" + kRunTime +
                         "ERROR: nextLikScene(0 --> 322)\n");
}

}  // namespace
