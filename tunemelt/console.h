// The console: key waits. A wait reads one key without echo when standard input is a
// terminal; otherwise it reads nothing and returns at once.
#pragma once

// Tests may replace the key wait; it gets called for every wait of the tool.
extern void (*keyWaitHook)();
extern int keyWaitCount;

void DiscardWaitingKeys();
void WaitForKeyPress();
// Every key wait of the tool: discard waiting keys, then wait for one.
void WaitKey();
