/*
 * Records input messages with time stamps into a numbered demo file, and plays back a list of
 * demos and films read from QUILDEMO.LST. During playback, each event is handed to
 * HandleInputMessage once demo play time reaches its stamp. Control runs from demoListPending
 * through ReadDemoList to demoPlaying. Each DemoStep then either starts the next list entry (when
 * no file is open) or feeds at most one due event. DemoKeyDown steers the list, and SyncDemoTime
 * switches the game, sound and platform clocks into fixed-step demo time whenever InDemoTime
 * holds.
 */
#include "engine/demo.h"

#include "engine/cutscene.h"

#include <cstring>

#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "engine/window_proc.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"

int32_t demoState;
std::FILE* demoRecordFile;
DemoInputEvent demoEvent;
int16_t demoList[kDemoListSize];
int32_t demoListCount;
int32_t demoListIndex;
int32_t demoStepBack;
int32_t currentDemoNumber;

namespace {

void DemoFileName(int32_t number, char* out, size_t size) {
    std::snprintf(out, size, "QDMO%03d.SAV", static_cast<int>(number));
}

// Both helpers use little-endian order, so files match the 16-byte layout whatever the host's byte
// order.
void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetLe32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A short read means the file has no more whole events.
bool ReadEvent(DemoInputEvent* e) {
    uint8_t record[16];
    if (std::fread(record, 1, sizeof record, demoRecordFile) != sizeof record) return false;
    e->time = GetLe32(record);
    e->message = GetLe32(record + 4);
    e->wparam = GetLe32(record + 8);
    e->lparam = GetLe32(record + 12);
    return true;
}

// Starts the next (or previous) entry of the list. True when it started;
// false when its demo file cannot be opened.
bool StartNextEntry() {
    // An empty list ends playback, but still counts as started so the caller does not hold back
    // the frame.
    if (demoListCount <= 0) {
        demoState = demoNone;
        return true;
    }
    if (demoStepBack) {
        // The index wraps both ways. With three entries, stepping forward from 2 gives 0, and
        // stepping back from 0 gives 2.
        demoListIndex = demoListIndex <= 0 ? demoListCount - 1 : demoListIndex - 1;
    } else {
        demoListIndex = demoListIndex + 1 >= demoListCount ? 0 : demoListIndex + 1;
    }
    int32_t entry = demoList[demoListIndex];
    currentDemoNumber = entry;
    // Entries above 10000 are films: for example, 10003 plays film 3. They open no demo file, so
    // the entry after them starts once the film and any save/load are over.
    if (entry > 10000) {
        shellHooks.playCutscene(entry - 10000);
    } else {
        char name[32];
        DemoFileName(entry, name, sizeof name);
        demoRecordFile = PlatOpenFile(name, "rb");
        if (!demoRecordFile) return false;
        char note[32];
        std::snprintf(note, sizeof note, "demo %d starts", static_cast<int>(entry));
        PlatDemoNote(note);
        // The demo's events are replayed from the save game of the same number, so loading that
        // slot is requested first.
        loadSlot = entry;
        *shellHooks.saveLoadRequest = 1;
        memorySnapshot = 0;
    }
    demoStepBack = 0;
    // Setting the time to 0 makes the next DemoStep read the first event of the new file.
    demoEvent.time = 0;
    inputLocked = 0;
    return true;
}

}  // namespace

uint32_t DemoPlayTime() {
    // Demo time is the game clock shifted right by 6, plus playTimeBase whole units of 1024.
    return static_cast<uint32_t>(gameClock >> 6) + static_cast<uint32_t>(playTimeBase) * 1024u;
}

int32_t ParseDemoListLine(const char* line) {
    bool minus = *line == '-';
    if (minus) ++line;
    int64_t value = 0;
    for (; *line >= '0' && *line <= '9'; ++line) {
        // Digits beyond this size stop being added into the value.
        if (value < 100000000) value = value * 10 + (*line - '0');
    }
    return static_cast<int32_t>(minus ? -value : value);
}

void CloseDemoFile() {
    if (demoRecordFile) std::fclose(demoRecordFile);
    demoRecordFile = nullptr;
}

bool StartDemoRecording(int32_t number) {
    CloseDemoFile();
    char name[32];
    DemoFileName(number, name, sizeof name);
    demoRecordFile = PlatOpenFile(name, "wb");
    memorySnapshot = 0;
    demoState = demoRecording;
    return demoRecordFile != nullptr;
}

void RecordDemoEvent(uint32_t message, uint32_t wparam, uint32_t lparam) {
    // Recording stops when no file is open.
    if (!demoRecordFile) {
        demoState = demoNone;
        return;
    }
    demoEvent = DemoInputEvent{DemoPlayTime(), message, wparam, lparam};
    uint8_t record[16];
    PutLe32(record, demoEvent.time);
    PutLe32(record + 4, message);
    PutLe32(record + 8, wparam);
    PutLe32(record + 12, lparam);
    // Each event is flushed so the file holds every event written so far. A failed write or flush
    // stops recording.
    if (std::fwrite(record, 1, sizeof record, demoRecordFile) != sizeof record ||
        std::fflush(demoRecordFile) != 0)
        demoState = demoNone;
}

void DemoKeyDown(uint32_t key) {
    if (key == vkEscape) {
        if (demoState == demoListPending || demoState == demoPlaying) demoState = demoNone;
        return;
    }
    if ((key != vkSpace && key != vkBack) || demoState != demoPlaying) return;
    // Closing the file ends the current entry: the next DemoStep starts another, the previous one
    // when Backspace set demoStepBack.
    CloseDemoFile();
    if (key == vkBack) demoStepBack = 1;
    // Only while the film still plays: once it is over (n + 1000) the follow-up may already
    // be the main menu, where the Esc this stands for would quit the game.
    if (currentDemoNumber > 10000 && cutsceneState > 0 && cutsceneState < 1000) escapePressed = 1;
}

bool ReadDemoList() {
    CloseDemoFile();
    demoListIndex = 0;
    demoListCount = 0;
    std::FILE* list = PlatOpenFile("QUILDEMO.LST", "r");
    if (!list) {
        demoState = demoNone;
        return false;
    }
    char line[20];
    // Reading stops at kDemoListSize entries. Each value is narrowed to 16 bits.
    while (demoListCount < kDemoListSize && std::fgets(line, sizeof line, list)) {
        demoList[demoListCount++] = static_cast<int16_t>(ParseDemoListLine(line));
    }
    std::fclose(list);
    demoState = demoPlaying;
    currentDemoNumber = 0;
    // An index of -1 makes the first forward step land on entry 0.
    demoListIndex = -1;
    if (demoListCount == 0) demoState = demoNone;
    return true;
}

bool DemoStep() {
    // A missing list ends the pass; an empty one only ends the playback.
    if (demoState == demoListPending && !ReadDemoList()) return true;
    if (demoState != demoPlaying) return false;
    // The list waits while a film plays, a film is queued, or a save/load is pending.
    if (cutsceneState || cutsceneToPlay || *shellHooks.saveLoadRequest) return false;
    if (!demoRecordFile) {
        // A demo whose file is missing is skipped without holding back the
        // frame, so a list of missing files still lets every frame be drawn.
        return StartNextEntry();
    }
    // A time of 0 means no event is held, so the next one is read. At the end of the file the pass
    // ends, and the following call starts the next entry.
    if (demoEvent.time == 0 && !ReadEvent(&demoEvent)) {
        char note[64];
        std::snprintf(note, sizeof note, "demo %d played out in scene %d",
                      static_cast<int>(currentDemoNumber), static_cast<int>(currentScene));
        PlatDemoNote(note);
        CloseDemoFile();
        return true;
    }
    if (DemoPlayTime() >= demoEvent.time) {
        // The held event is cleared before it is handled, and at most one event is delivered per
        // step.
        DemoInputEvent e = demoEvent;
        demoEvent.time = 0;
        HandleInputMessage(e.message, e.wparam, e.lparam);
    }
    return false;
}

bool InDemoTime() {
    return demoState == demoRecording || (demoState == demoPlaying && demoRecordFile != nullptr);
}

void SyncDemoTime() {
    const bool on = InDemoTime();
    // The start hook fires only when demo time goes from off to on.
    if (on && !DemoClockOn()) shellHooks.demoTimeStarts();
    SetDemoClock(on);
    SetSoundDemoTime(on);
    PlatSetFixedStep(on ? kDemoStepMs : 0);
}

void ResetDemoState() {
    ResetDemoClock();
    soundDemoTime = 0;
    PlatSetFixedStep(0);
    CloseDemoFile();
    demoState = demoNone;
    demoEvent = DemoInputEvent{};
    std::memset(demoList, 0, sizeof demoList);
    demoListCount = 0;
    demoListIndex = -1;
    demoStepBack = 0;
    currentDemoNumber = 0;
}
