/*
 * A key wait flushes any typed-ahead input, then reads one byte with echo and line editing off and
 * restores the terminal. A test hook can replace both steps.
 */
#include "tunemelt/console.h"

#include <termios.h>
#include <unistd.h>

void (*keyWaitHook)() = nullptr;
int keyWaitCount = 0;

void DiscardWaitingKeys() {
    if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
}

void WaitForKeyPress() {
    if (!isatty(STDIN_FILENO)) return;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO);  // Ctrl-C still breaks
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key;
    // Failed reads are retried; end of input also ends the wait.
    while (read(STDIN_FILENO, &key, 1) < 0) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void WaitKey() {
    keyWaitCount++;
    if (keyWaitHook) {
        keyWaitHook();
        return;
    }
    DiscardWaitingKeys();
    WaitForKeyPress();
}
