// The game window and its message queue, with the game's Windows message
// numbers and virtual-key codes (the same numbers the demo files record).
#pragma once
#include <cstdint>

// Message numbers.
enum PlatMessageNumber : uint32_t {
    msgNull = 0x0000,
    msgDestroy = 0x0002,
    msgPaint = 0x000F,
    msgClose = 0x0010,
    msgQuit = 0x0012,
    msgActivateApp = 0x001C,  // wparam 1 active, 0 inactive
    msgSetCursor = 0x0020,
    msgKeyDown = 0x0100,
    msgKeyUp = 0x0101,
    msgChar = 0x0102,
    msgSysKeyDown = 0x0104,
    msgSysKeyUp = 0x0105,
    msgMouseMove = 0x0200,  // lparam: x in the low 16 bits, y in the high 16 bits
    msgLButtonDown = 0x0201,
    msgLButtonUp = 0x0202,
    msgRButtonDown = 0x0204,
    msgRButtonUp = 0x0205,
    msgPowerBroadcast = 0x0218,  // wparam 0 query suspend, 4 suspend, 9 low battery
};

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
enum PlatVirtualKey : uint32_t {
    vkBack = 0x08,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkShift = 0x10,
    vkControl = 0x11,
    vkMenu = 0x12,  // Alt
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkPageUp = 0x21,
    vkPageDown = 0x22,
    vkEnd = 0x23,
    vkHome = 0x24,
    vkLeft = 0x25,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDown = 0x28,
    vkInsert = 0x2D,
    vkDelete = 0x2E,
    vkLWin = 0x5B,
    vkAdd = 0x6B,       // numeric-pad plus
    vkSubtract = 0x6D,  // numeric-pad minus
    vkF1 = 0x70,
    vkF5 = 0x74,
    vkF6 = 0x75,
    vkF9 = 0x78,
    vkF12 = 0x7B,
};

struct PlatMessage {
    uint32_t message;
    uint32_t wparam;
    uint32_t lparam;
    uint32_t time;  // tick count when posted
};

// The window procedure: every dispatched message goes through it.
typedef int32_t (*PlatWindowProc)(uint32_t message, uint32_t wparam, uint32_t lparam);

// One game window. Create fails when a window exists already.
bool PlatCreateWindow(const char* className, const char* title, PlatWindowProc proc);
// Sends msgDestroy to the procedure, then removes the window.
void PlatDestroyWindow();
bool PlatWindowExists();
// A window of this class in another running copy of the game (none headless).
bool PlatFindOtherInstance(const char* className);
void PlatShowWindow();
void PlatMinimizeWindow();
bool PlatIsForegroundWindow();
void PlatSetForegroundWindow();
void PlatShowMouseCursor(bool show);
int PlatScreenWidth();
int PlatScreenHeight();

// Queue.
void PlatPostMessage(uint32_t message, uint32_t wparam, uint32_t lparam);
void PlatPostQuitMessage(int32_t code);  // msgQuit with wparam = code
// Takes (remove) or looks at the next message; false when the queue is empty.
bool PlatPeekMessage(PlatMessage* out, bool remove);
// Blocks until a message is there. Headless: with the virtual clock on it moves
// the clock to the next injected message; returns at once when nothing can come.
void PlatWaitMessage();
// Character messages come from the backend's text input or the event file,
// so translation adds none; kept for the shape of the message loop.
void PlatTranslateMessage(const PlatMessage* msg);
int32_t PlatDispatchMessage(const PlatMessage* msg);
// Default processing: msgClose destroys the window; others give 0.
int32_t PlatDefWindowProc(uint32_t message, uint32_t wparam, uint32_t lparam);
// SIGINT and SIGTERM become the window's close: the next look at the queue posts
// msgClose, once, so the game shuts down as after a click on the close box (PlatInit
// installs it; a platform reset forgets a signal seen).
void PlatCloseOnSignals();
// True once SIGINT or SIGTERM has asked the program to close (until a platform reset).
bool PlatCloseSignalled();

// Headless input: a message to be posted once `time` ms have passed since the
// platform started (PlatInit or PlatResetForTests). Kept in time order.
void PlatInjectMessage(uint32_t time, uint32_t message, uint32_t wparam, uint32_t lparam);
// Loads 16-byte little-endian records {time ms, message, wparam, lparam} from a
// host file (QUIL_EVENTS); false when it cannot be read or is not whole records.
bool PlatLoadInjectedMessages(const char* hostPath);
// Number of injected messages not yet posted.
int PlatPendingInjectedMessages();
