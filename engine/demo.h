// Demo recording and playback: QDMO%03d.SAV holds the input events recorded
// from the save game QUIL%03d.SAV of the same number; QUILDEMO.LST names the
// demos (and cutscenes, as 10000 + number) that playback shows in turn.
#pragma once
#include <cstdint>
#include <cstdio>

enum : int32_t { demoNone = 0, demoRecording = 1, demoListPending = 2, demoPlaying = 3 };

// One recorded window message; 16 bytes, little-endian in the file.
struct DemoInputEvent {
    uint32_t time;  // play time in 1/1024 s; 0 = no event waits
    uint32_t message;
    uint32_t wparam;
    uint32_t lparam;
};

constexpr int kDemoListSize = 996;

// Demo time: one game frame of a demo recorded or played is this many milliseconds of the game
// clock, whatever the host's frame rate (a window paces such frames to it in real time).
constexpr uint32_t kDemoStepMs = 33;

extern int32_t demoState;
extern std::FILE* demoRecordFile;  // recording or playing; nullptr when closed
extern DemoInputEvent demoEvent;
extern int16_t demoList[kDemoListSize];
extern int32_t demoListCount;
extern int32_t demoListIndex;  // entry now playing; -1 before the first
extern int32_t demoStepBack;   // 1: the next entry is the previous one
extern int32_t currentDemoNumber;

// (gameClock >> 6) + playTimeBase * 1024, unsigned.
uint32_t DemoPlayTime();

// The value of one list line: an optional minus and the digits up to the first
// other character ("12abc" -> 12, "" -> 0).
int32_t ParseDemoListLine(const char* line);

void CloseDemoFile();
// Opens QDMO%03d.SAV of `number` for writing and starts recording.
bool StartDemoRecording(int32_t number);
// Writes one event while recording (the window procedure calls it).
void RecordDemoEvent(uint32_t message, uint32_t wparam, uint32_t lparam);
// Esc, Space and Backspace during playback.
void DemoKeyDown(uint32_t key);
// Reads QUILDEMO.LST (demoState 2); false when it cannot be opened.
bool ReadDemoList();
// The main loop's demo step; true when it ends the pass.
bool DemoStep();

// A demo recorded (demoState 1) or played (3, its file open): the game runs in demo time.
bool InDemoTime();
// Turns demo time on or off to match demoState (once a main-loop pass and before each frame).
void SyncDemoTime();

void ResetDemoState();
