/*
 * Tests the window message queue. A close goes through the window procedure to destruction and
 * then a quit message. SIGINT and SIGTERM fold into one close request until a reset. Messages
 * loaded from a file arrive by the virtual clock in time order.
 */
#include <csignal>
#include <vector>

#include "platform/clock.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

using Window = PlatformTest;

std::vector<uint32_t> seen;

// Records each message in order and posts quit on destroy, leaving everything else to the default
// procedure.
int32_t RecordProc(uint32_t message, uint32_t wparam, uint32_t lparam) {
    seen.push_back(message);
    if (message == msgDestroy) PlatPostQuitMessage(0);
    return PlatDefWindowProc(message, wparam, lparam);
}

TEST_F(Window, CloseDestroysAndQuits) {
    seen.clear();
    ASSERT_TRUE(PlatCreateWindow("Tarnvale: The Quil", "The Quil", RecordProc));
    // Only one window may exist at a time.
    EXPECT_FALSE(PlatCreateWindow("Tarnvale: The Quil", "The Quil", RecordProc));
    PlatPostMessage(msgClose, 0, 0);
    PlatMessage m;
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    // Dispatching the close lets the default procedure destroy the window, which queues the quit
    // as the next message.
    PlatDispatchMessage(&m);
    EXPECT_FALSE(PlatWindowExists());
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgQuit);
    EXPECT_EQ(seen, (std::vector<uint32_t>{msgClose, msgDestroy}));
    EXPECT_FALSE(PlatPeekMessage(&m, true));
}

// SIGINT and SIGTERM, however many, become one close request.
TEST_F(Window, SignalsBecomeOneCloseRequest) {
    PlatCloseOnSignals();
    PlatMessage m;
    EXPECT_FALSE(PlatPeekMessage(&m, true));
    std::raise(SIGINT);
    std::raise(SIGTERM);
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgClose);
    std::raise(SIGINT);  // during the shut-down
    // Once the close request has been taken, further signals post nothing.
    EXPECT_FALSE(PlatPeekMessage(&m, true));
    PlatResetForTests(root.c_str());  // a fresh start forgets the request posted
    std::raise(SIGTERM);
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgClose);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    PlatResetForTests(root.c_str());
}

TEST_F(Window, InjectedMessagesArriveOnTime) {
    // The length is passed explicitly because the literal holds zero bytes that would otherwise
    // end the string early.
    WriteHost("events.bin",
              std::string("\x0A\0\0\0\x00\x02\0\0\0\0\0\0\x20\0\x10\0"  // t=10 mouse move
                          "\x05\0\0\0\x00\x01\0\0\x1B\0\0\0\0\0\0\0",   // t=5 key down Esc
                          32));
    ASSERT_TRUE(PlatLoadInjectedMessages((root + "/events.bin").c_str()));
    EXPECT_EQ(PlatPendingInjectedMessages(), 2);
    PlatMessage m;
    EXPECT_FALSE(PlatPeekMessage(&m, true));
    PlatWaitMessage();  // moves the virtual clock to the first one
    EXPECT_EQ(PlatTickCount(), 5u);
    // Peeking without removal leaves the message in place for the next peek.
    ASSERT_TRUE(PlatPeekMessage(&m, false));
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgKeyDown);
    EXPECT_EQ(m.wparam, vkEscape);
    EXPECT_FALSE(PlatPeekMessage(&m, true));
    PlatStepVirtualTicks(5);
    ASSERT_TRUE(PlatPeekMessage(&m, true));
    EXPECT_EQ(m.message, msgMouseMove);
    // The mouse position comes back with x in the low 16 bits and y in the high 16.
    EXPECT_EQ(m.lparam & 0xFFFF, 0x20u);
    EXPECT_EQ(m.lparam >> 16, 0x10u);
    EXPECT_EQ(PlatPendingInjectedMessages(), 0);

    WriteHost("short.bin", std::string(20, '\0'));
    // A 20-byte file is rejected, and a failed load leaves nothing pending.
    EXPECT_FALSE(PlatLoadInjectedMessages((root + "/short.bin").c_str()));
    EXPECT_EQ(PlatPendingInjectedMessages(), 0);
    EXPECT_FALSE(PlatLoadInjectedMessages((root + "/missing.bin").c_str()));
}

}  // namespace
