#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

using MessageBoxes = PlatformTest;

TEST_F(MessageBoxes, ScriptedAnswersInOrderAndEchoedToStderr) {
    ASSERT_TRUE(PlatScriptMessageBoxes("no, Cancel,yes,ok"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatMessageBox("Sound initialization error", "Device allocated", mbYesNoCancel),
              idNo);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Sound initialization error"), std::string::npos);
    EXPECT_NE(err.find("Device allocated"), std::string::npos);
    EXPECT_EQ(PlatMessageBox("a", "b", mbYesNoCancel), idCancel);
    // An answer the box has no button for gives its first button.
    EXPECT_EQ(PlatMessageBox("The Quil", "text", mbOk), idOk);
    EXPECT_EQ(PlatMessageBox("The Quil", "text", mbYesNo | mbIconQuestion), idYes);
    // Script used up: first button.
    EXPECT_EQ(PlatMessageBox("ERROR", "DirectX Init Failed", mbOk | mbIconExclamation), idOk);
    EXPECT_EQ(PlatMessageBoxCount(), 5);
    EXPECT_STREQ(PlatLastMessageBoxCaption(), "ERROR");
    EXPECT_STREQ(PlatLastMessageBoxText(), "DirectX Init Failed");
}

TEST_F(MessageBoxes, BadScriptIsRefusedWhole) {
    ASSERT_TRUE(PlatScriptMessageBoxes("no"));
    EXPECT_FALSE(PlatScriptMessageBoxes("yes,maybe"));
    EXPECT_EQ(PlatMessageBox("c", "t", mbYesNo), idYes);  // nothing scripted
    ASSERT_TRUE(PlatScriptMessageBoxes(""));
    EXPECT_EQ(PlatMessageBox("c", "t", mbOkCancel), idOk);
}

// A box as the SDL backend shows one on X: from a child process, which the calling thread
// waits for (again after an interruption) and whose answer it returns; 0 when it was killed.
std::atomic<int> boxesShown{0};
std::atomic<bool> boxKilled{false};
int ChildProcessBox(const char*, const char*, uint32_t) {
    ++boxesShown;
    const pid_t child = fork();
    if (child == 0) {
        sleep(20);  // nobody answers
        _exit(idNo);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    boxKilled = WIFSIGNALED(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

// SIGTERM (or SIGINT) while a box waits: the box goes within a second, answered with its
// default (the first button), and the close request still comes. Once signalled, no box
// waits: the next one is answered at once without being shown, its text on standard error.
TEST_F(MessageBoxes, ASignalAnswersTheBoxOnScreenWithItsDefault) {
    PlatBackendHooks hooks{};
    hooks.name = "child-process boxes";
    hooks.messageBox = ChildProcessBox;
    platBackendHooks = &hooks;
    boxesShown = 0;
    boxKilled = false;
    PlatCloseOnSignals();
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    const int answer = PlatMessageBox("Sound initialization error", "No sound driver found!",
                                      mbYesNo | mbIconQuestion);
    const auto waited = std::chrono::steady_clock::now() - start;
    signaller.join();
    EXPECT_EQ(answer, idYes);
    EXPECT_EQ(boxesShown, 1);
    EXPECT_TRUE(boxKilled) << "the box's process is ended";
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(1300));

    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatMessageBox("The Quil", "Frames=12", mbOkCancel), idOk);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Frames=12"), std::string::npos);
    EXPECT_EQ(boxesShown, 1) << "no box is shown after the signal";
    PlatMessage m;
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgClose);
    platBackendHooks = nullptr;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
