// Temporary stand-ins so the layer links while the headless services are built.
#include <cstdio>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/threads.h"
#include "platform/window.h"

uint32_t platClockStepMs = 0;
// PlatTickCount always reads 0 and the sleep and virtual-clock calls do nothing, so time never
// advances here and PlatVirtualClockOn reports the clock as off.
uint32_t PlatTickCount() {
    return 0;
}
void PlatSleep(uint32_t) {}
void PlatUseVirtualClock(bool) {}
bool PlatVirtualClockOn() {
    return false;
}
void PlatSetVirtualTicks(uint32_t) {}
void PlatStepVirtualTicks(uint32_t) {}

// Every call writes the same fixed value into *out, so out must not be null; PlatFixLocalTime
// ignores its argument, so the reported time cannot be changed.
void PlatGetLocalTime(PlatLocalTime* out) {
    *out = PlatLocalTime{2001, 1, 1, 1, 0, 0, 0, 0};
}
void PlatFixLocalTime(const PlatLocalTime*) {}

// Allocation always fails with nullptr and freeing reports false, so the budget setter has no
// effect and the memory in use stays 0.
void* PlatAlloc(size_t) {
    return nullptr;
}
bool PlatFree(void*) {
    return false;
}
void PlatSetMemoryBudget(size_t) {}
size_t PlatMemoryInUse() {
    return 0;
}
// Value-initialised, so every field of the reported status is zero.
void PlatGetMemoryStatus(PlatMemoryStatus* out) {
    *out = PlatMemoryStatus{};
}

// Drive and user folders are not recorded: the drive getter reports false and the user folder is
// an empty string rather than nullptr.
void PlatSetDriveFolder(char, const char*) {}
bool PlatGetDriveFolder(char, char*, size_t) {
    return false;
}
void PlatSetUserFolder(const char*) {}
const char* PlatUserFolder() {
    return "";
}
// Path mapping and every file and folder query fail, so callers see no files; PlatFileSize gives
// -1 so a failure differs from an empty file.
bool PlatMapPath(const char*, char*, size_t) {
    return false;
}
std::FILE* PlatOpenFile(const char*, const char*) {
    return nullptr;
}
bool PlatFileExists(const char*) {
    return false;
}
bool PlatFolderExists(const char*) {
    return false;
}
int64_t PlatFileSize(const char*) {
    return -1;
}
bool PlatRemoveFile(const char*) {
    return false;
}
bool PlatRenameFile(const char*, const char*) {
    return false;
}
// Folder creation reports pfFailed, an int status, where the neighbouring calls report a bool.
int PlatCreateFolder(const char*) {
    return pfFailed;
}
bool PlatRemoveFolder(const char*) {
    return false;
}
bool PlatChangeFolder(const char*) {
    return false;
}
void PlatGetCurrentFolder(char* out, size_t size) {
    // With room for one character it writes an empty string; with size 0 the buffer is left alone,
    // so out may then be null.
    if (size) out[0] = 0;
}
// No search opens, so a find loop ends before its first entry.
PlatFind* PlatFindFirst(const char*, PlatFindData*) {
    return nullptr;
}
bool PlatFindNext(PlatFind*, PlatFindData*) {
    return false;
}
void PlatFindClose(PlatFind*) {}
void PlatForgetFileIndex() {}

void PlatSetDrive(char, const PlatDriveInfo*) {}
// Every root is dtNoRoot, and the free-space and label queries fail without writing their outputs.
int PlatGetDriveType(const char*) {
    return dtNoRoot;
}
bool PlatGetDiskFreeSpace(const char*, uint32_t*, uint32_t*, uint32_t*, uint32_t*) {
    return false;
}
bool PlatGetVolumeLabel(const char*, char*, size_t) {
    return false;
}

// Reads clear the buffer when size allows and report regNotFound; writes and key creation report
// regAccessDenied, so nothing is ever stored.
int PlatRegReadString(int, const char*, const char*, char* buf, size_t size) {
    if (size) buf[0] = 0;
    return regNotFound;
}
int PlatRegWriteString(int, const char*, const char*, const char*) {
    return regAccessDenied;
}
int PlatRegReadDword(int, const char*, const char*, uint32_t*) {
    return regNotFound;
}
int PlatRegWriteDword(int, const char*, const char*, uint32_t) {
    return regAccessDenied;
}
int PlatRegCreateKey(int, const char*) {
    return regAccessDenied;
}
int PlatRegDeleteKey(int, const char*) {
    return regNotFound;
}
bool PlatRegKeyExists(int, const char*) {
    return false;
}
void PlatRegUseMemory() {}
bool PlatRegUseFile(const char*) {
    return false;
}

void PlatSetProgramFileName(const char*) {}
bool PlatGetProgramFileName(char*, size_t) {
    return false;
}
// No program starts; the handle returned is 0, and waiting on any handle reports false without
// writing the exit code.
int PlatStartProgram(const char*, const char* const*) {
    return 0;
}
bool PlatWaitProgram(int, int*) {
    return false;
}
bool PlatGetWindowsFolder(char*, size_t) {
    return false;
}
bool PlatGetShortPath(const char*, char*, size_t) {
    return false;
}
void PlatSetProcessPriority(int) {}
void PlatSetThreadPriority(int) {}
void PlatCloseExplorerWindows() {}
void PlatSetAutorunPolicy(uint32_t) {}

// No thread starts, and the pause and sleep calls report false, which a thread loop reads as a
// request to end.
PlatThread* PlatStartThread(PlatThreadMain, void*) {
    return nullptr;
}
void PlatStopThread(PlatThread*) {}
void PlatSuspendThread(PlatThread*) {}
void PlatResumeThread(PlatThread*) {}
bool PlatThreadSuspended(PlatThread*) {
    return false;
}
bool PlatThreadCheckPause(PlatThread*) {
    return false;
}
bool PlatThreadSleep(PlatThread*, uint32_t) {
    return false;
}
void PlatLockSound() {}
// Reports success without taking anything, so callers that pair it with PlatUnlockSound go on as
// if the lock were held.
bool PlatTryLockSound() {
    return true;
}
void PlatUnlockSound() {}

// Returns idOk without showing anything and keeps no record: the count stays 0 and the last
// caption and text are empty.
int PlatMessageBox(const char*, const char*, uint32_t) {
    return idOk;
}
bool PlatScriptMessageBoxes(const char*) {
    return false;
}
int PlatMessageBoxCount() {
    return 0;
}
const char* PlatLastMessageBoxCaption() {
    return "";
}
const char* PlatLastMessageBoxText() {
    return "";
}

// Window creation fails and posted messages are dropped, so PlatPeekMessage always reports an
// empty queue.
bool PlatCreateWindow(const char*, const char*, PlatWindowProc) {
    return false;
}
void PlatDestroyWindow() {}
bool PlatWindowExists() {
    return false;
}
bool PlatFindOtherInstance(const char*) {
    return false;
}
void PlatShowWindow() {}
void PlatMinimizeWindow() {}
bool PlatIsForegroundWindow() {
    return false;
}
void PlatSetForegroundWindow() {}
void PlatShowMouseCursor(bool) {}
int PlatScreenWidth() {
    return PLAT_SCREEN_WIDTH;
}
int PlatScreenHeight() {
    return PLAT_SCREEN_HEIGHT;
}
void PlatPostMessage(uint32_t, uint32_t, uint32_t) {}
void PlatPostQuitMessage(int32_t) {}
bool PlatPeekMessage(PlatMessage*, bool) {
    return false;
}
void PlatWaitMessage() {}
void PlatTranslateMessage(const PlatMessage*) {}
int32_t PlatDispatchMessage(const PlatMessage*) {
    return 0;
}
int32_t PlatDefWindowProc(uint32_t, uint32_t, uint32_t) {
    return 0;
}
// Injected messages are dropped and event files are not read, so the pending count stays 0.
void PlatInjectMessage(uint32_t, uint32_t, uint32_t, uint32_t) {}
bool PlatLoadInjectedMessages(const char*) {
    return false;
}
int PlatPendingInjectedMessages() {
    return 0;
}

uint32_t platPrimaryUpdates = 0;
// Display creation and every surface operation report prNotSupported, yet PlatDisplayBits still
// reports 16.
PlatResult PlatCreateDisplay() {
    return prNotSupported;
}
void PlatReleaseDisplay() {}
bool PlatDisplayExists() {
    return false;
}
void PlatSetPixelFormat555(bool) {}
PlatResult PlatSetDisplayMode(int, int, int) {
    return prNotSupported;
}
int PlatDisplayBits() {
    return 16;
}
// *out is set to nullptr before failing, so the caller never keeps an uninitialised surface
// pointer.
PlatResult PlatCreatePrimarySurface(PlatSurface** out) {
    *out = nullptr;
    return prNotSupported;
}
PlatResult PlatCreateSurface(int, int, PlatSurface** out) {
    *out = nullptr;
    return prNotSupported;
}
void PlatReleaseSurface(PlatSurface*) {}
void PlatGetPixelFormat(const PlatSurface*, PlatPixelFormat* out) {
    *out = PlatPixelFormat{};
}
void PlatSetColourKey(PlatSurface*, bool, uint32_t) {}
PlatResult PlatLockSurface(PlatSurface*, const PlatRect*, uint32_t, uint8_t**, int*) {
    return prNotSupported;
}
PlatResult PlatUnlockSurface(PlatSurface*) {
    return prNotSupported;
}
PlatResult PlatFillSurface(PlatSurface*, const PlatRect*, uint32_t, uint32_t) {
    return prNotSupported;
}
PlatResult PlatFastCopy(PlatSurface*, int, int, PlatSurface*, const PlatRect*, uint32_t) {
    return prNotSupported;
}
PlatResult PlatStretchCopy(PlatSurface*, const PlatRect*, PlatSurface*, const PlatRect*, uint32_t) {
    return prNotSupported;
}
void PlatSetCopyNotSupported(bool, bool) {}

// Marks the backend as headless with no hooks; the message calls in window.cpp skip their pump and
// wait hooks while platBackendHooks is nullptr.
int platBackendKind = pbHeadless;
const PlatBackendHooks* platBackendHooks = nullptr;
// Initialisation succeeds and ignores its arguments; shutdown and the test reset do nothing.
bool PlatInit(int, char**) {
    return true;
}
void PlatShutdown() {}
void PlatResetForTests(const char*) {}
