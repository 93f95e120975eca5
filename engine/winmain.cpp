/*
 * Runs the program from its command tail to its exit. WinMain calls four steps in order and stops
 * at the first that fails: ReadStartupSettings reads the switches, folders and registry values;
 * OpenGameWindow claims the single running copy and opens the window and devices; StartGame brings
 * up the game, resources and sound thread; and ShutDownProgram tears these down in order once the
 * main loop ends. An early stop undoes what the earlier steps claimed. The file-scope words (path
 * word, program folder, memory snapshots, saved autorun policy) are shared between the steps, and
 * ResetShellState puts them back to their start values.
 */
#include "engine/winmain.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/demo.h"
#include "engine/devices.h"
#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/resource.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound_thread.h"
#include "engine/switches.h"
#include "engine/utilities.h"
#include "engine/window_proc.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window.h"

char installFolder[kShellPathSize];
char baseFolder[kShellPathSize];
char cd1Path[kShellPathSize];
char cd2Path[kShellPathSize];
char setupPathText[kShellPathSize];
int32_t installType = -1;
int32_t driveFreeKB[26];
int32_t windowActive;
uint32_t sessionEndTick;
// The start value is 0x10000 or more, so RestoreAutorunPolicy writes nothing until
// SetAutorunPolicy(0) has saved a real value.
uint32_t savedAutorunPolicy = 0x10095;

const char* const kWindowClassName = "Tarnvale: The Quil";

namespace {

// SplitWords drops every word after the twentieth, so a switch placed after it has no effect.
constexpr int kMaxWords = 20;
const char* const kGameKey = "Software\\Tarnvale - The Quil";
const char* const kPolicyKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char* const kPolicyValue = "NoDriveTypeAutoRun";

std::string pathWord;  // the word after /path; empty when none
bool havePathWord = false;
std::string programFolder;  // with its final separator
PlatMemoryStatus memoryBefore, memoryAfter;

struct SwitchFlag {
    const char* word;
    int32_t* flag;
};
// Each word that matches a switch, ignoring case, sets its flag to 1. A repeated switch only sets
// it again, and an unknown word is ignored.
const SwitchFlag kSwitches[] = {
    {"/trailer", &trailerMode},
    {"/setup", &setupMode},
    {"/onepass", &onePass},
    {"/simcd", &simCd},
    {"/nocd", &noDiscMode},
    {"/pal15", &pal15},
    {"/noerr", &noErr},
    {"/nothreads", &noThreads},
    {"/normalpriority", &normalPriority},
    {"/nosound", &noSound},
    {"/enablerecorddemo", &enableRecordDemo},
};

// Copies text into a path buffer; a text that does not fit leaves it empty.
void SetPath(char* dest, const std::string& text, size_t size = kShellPathSize) {
    // A text of size characters or more leaves no room for the terminating zero. For example, with
    // size 1024 a 1024-character text gives an empty buffer rather than a cut one.
    if (text.size() >= size) {
        dest[0] = 0;
        return;
    }
    // The copy includes the terminating zero, hence size() + 1.
    std::memcpy(dest, text.c_str(), text.size() + 1);
}

bool EndsInSeparator(const std::string& s) {
    return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// A folder with its final separator (the one its own spelling uses).
std::string WithSeparator(const std::string& folder) {
    // An empty folder stays empty, so a name appended to it stays a bare name and does not begin
    // with a separator.
    if (folder.empty() || EndsInSeparator(folder)) return folder;
    // Any '/' in the folder picks '/', otherwise '\\': "C:/game" becomes "C:/game/" and "C:\\game"
    // becomes "C:\\game\\".
    return folder + (folder.find('/') != std::string::npos ? "/" : "\\");
}

void AppendBackslash(char* folder) {
    size_t n = std::strlen(folder);
    // Nothing is added when the folder is empty, already ends in either separator, or lacks room
    // for the separator plus the zero.
    if (n == 0 || folder[n - 1] == '\\' || folder[n - 1] == '/' || n + 1 >= kShellPathSize) return;
    folder[n] = '\\';
    folder[n + 1] = 0;
}

std::vector<std::string> SplitWords(const char* tail) {
    std::vector<std::string> words;
    std::string word;
    // A null tail reads as empty. The loop also handles the terminating zero, so the last word is
    // flushed before the break.
    for (const char* c = tail ? tail : "";; ++c) {
        if (*c == ' ' || *c == '\t' || *c == 0) {
            // Runs of blanks give empty words, which are skipped. Once kMaxWords words are kept,
            // the scan goes on to the end but stores no more.
            if (!word.empty() && words.size() < kMaxWords) words.push_back(word);
            word.clear();
            if (*c == 0) break;
        } else {
            word += *c;
        }
    }
    return words;
}

void ReadSwitches(const char* tail) {
    std::vector<std::string> words = SplitWords(tail);
    for (size_t i = 0; i < words.size(); ++i) {
        // "/path" takes the next word as the folder, even if that word looks like a switch. A
        // final "/path" with nothing after it is ignored, and of several, the last one wins.
        if (strcasecmp(words[i].c_str(), "/path") == 0) {
            if (i + 1 < words.size()) {
                pathWord = words[++i];
                havePathWord = true;
            }
            continue;
        }
        for (const SwitchFlag& s : kSwitches)
            if (strcasecmp(words[i].c_str(), s.word) == 0) *s.flag = 1;
    }
}

// The program's file name after its last separator.
std::string ProgramName(std::string* folder) {
    char full[1024] = "";
    PlatGetProgramFileName(full, sizeof full);
    std::string name = full;
    // Either separator counts. The folder keeps its final separator; a name without any separator
    // gives an empty folder and the whole string as the name.
    size_t cut = name.find_last_of("\\/");
    *folder = cut == std::string::npos ? "" : name.substr(0, cut + 1);
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Install level, disc paths and install folder. False when the check fails.
bool ReadRegistry() {
    // These are cleared first, so any read that fails leaves installType at -1 and the disc paths
    // empty.
    installType = -1;
    cd1Path[0] = cd2Path[0] = 0;
    // Set-up mode (setupMode 2, chosen by the program name) is lenient: each read is still tried
    // after a failure, and the result is true.
    bool lenient = setupMode == 2;
    std::string key = kGameKey;
    bool ok = ReadRegistryString((key + "\\install_type").c_str(), scratchText, 5) != 0;
    if (ok) {
        // Only a single character '0' to '3' is accepted. A text such as "12" or "x" stores -2 and
        // fails the check.
        bool digit =
            std::strlen(scratchText) == 1 && scratchText[0] >= '0' && scratchText[0] <= '3';
        installType = digit ? scratchText[0] - '0' : -2;
        ok = digit;
    }
    // Outside lenient mode, each later read is tried only while every earlier one has succeeded.
    if (ok || lenient) ok = ReadRegistryString((key + "\\cd1path").c_str(), cd1Path, 128) != 0;
    if (ok || lenient) ok = ReadRegistryString((key + "\\cd2path").c_str(), cd2Path, 128) != 0;
    // In set-up mode installFolder is not read. It keeps the base folder copied by
    // ReadStartupSettings, and only its separator is ensured.
    if ((ok || lenient) && setupMode != 2) {
        ok = ReadRegistryString(kGameKey, installFolder, kShellPathSize) != 0;
        if (ok) AppendBackslash(installFolder);
    }
    if (setupMode == 2) AppendBackslash(installFolder);
    return ok || lenient;
}

void FormatStatistics() {
    // This is an unsigned difference. It is held to at least 1 ms, like the cutscene time, so the
    // fps divisions below never divide by zero.
    uint32_t runMs = sessionEndTick - sessionStartTick;
    if (runMs < 1) runMs = 1;
    if (cutsceneStatMs < 1) cutsceneStatMs = 1;
    // 8388608 is 128 × 65536 and 4194304 is 64 × 65536, matching the 128- and 64-frame labels. The
    // time is floored at 1 before dividing.
    auto fps = [](double units, int32_t time) { return units / (time < 1 ? 1 : time); };
    // Memory figures above 32 bits show as FFFFFFFF, so each fits its %08X field.
    auto word = [](uint64_t v) { return static_cast<unsigned>(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v); };
    std::snprintf(errorText, sizeof errorText,
                  "Frames=%d, Time=%d, fps=%6.2f   Cutscene(%d, %dms, %4.2ffps)\n"
                  "DOUBLE BUFFER = %d, PAL15=%d, 32K=%d\nLast 128 frames fps = %6.2f\n"
                  "Last  64 frames fps = %6.2f\n\n"
                  "PHYS=%08X PAGE=%08X VIRTUAL=%08X TOTAL\n"
                  "PHYS=%08X PAGE=%08X VIRTUAL=%08X AVAIL BEFORE, LOAD=%d\n"
                  "PHYS=%08X PAGE=%08X VIRTUAL=%08X AVAIL AFTER, LOAD=%d\n",
                  framesPresented, static_cast<int>(runMs), framesPresented * 1000.0 / runMs,
                  cutsceneStatFrames, cutsceneStatMs, cutsceneStatFrames * 1000.0 / cutsceneStatMs,
                  0, pixelFormat555, pal15, fps(8388608.0, frameTime128),
                  fps(4194304.0, frameTime64), word(memoryBefore.totalPhys),
                  word(memoryBefore.totalPage), word(memoryBefore.totalVirtual),
                  word(memoryBefore.availPhys), word(memoryBefore.availPage),
                  word(memoryBefore.availVirtual), static_cast<int>(memoryBefore.load),
                  word(memoryAfter.availPhys), word(memoryAfter.availPage),
                  word(memoryAfter.availVirtual), static_cast<int>(memoryAfter.load));
}

// The process ends without the shut-down (the display's connection was lost): the sound
// thread is parked, as at the shut-down, and the settings are written all the same.
void WriteSettingsAtExit() {
    // This is the same order as ShutDownProgram: the sound thread is paused before shutdownGame
    // runs.
    PauseSoundThread();
    shellHooks.shutdownGame();
}

}  // namespace

void SetAutorunPolicy(int mode) {
    // Without the policy key nothing is read or written, and savedAutorunPolicy keeps its value.
    if (!PlatRegKeyExists(hkCurrentUser, kPolicyKey)) return;
    uint32_t value = savedAutorunPolicy;
    // Mode 0 saves the user's current value, or 0x95 when it cannot be read, and writes 0xFF. Any
    // other mode writes the saved value back.
    if (mode == 0) {
        if (PlatRegReadDword(hkCurrentUser, kPolicyKey, kPolicyValue, &savedAutorunPolicy) != regOk)
            savedAutorunPolicy = 0x95;
        value = 0xFF;
    }
    // A value of 0x10000 or more means nothing is saved, so it is not written. The platform is
    // told only after the registry write succeeds.
    if (value < 0x10000 &&
        PlatRegWriteDword(hkCurrentUser, kPolicyKey, kPolicyValue, value) == regOk)
        PlatSetAutorunPolicy(value);
}

void RestoreAutorunPolicy() {
    // After writing back, the saved value is marked empty, so later calls (window destroyed, then
    // shut-down) do nothing.
    if (savedAutorunPolicy >= 0x10000) return;
    SetAutorunPolicy(1);
    savedAutorunPolicy = 0x10000;
}

bool ReadStartupSettings(const char* commandTail) {
    sessionStartTick = PlatTickCount();
    pathWord.clear();
    havePathWord = false;
    // These two are set before the switches are read. Switches only ever set a flag to 1, so
    // /normalpriority and /nocd change nothing here.
    normalPriority = 1;
    noDiscMode = 1;
    ReadSwitches(commandTail);

    std::string name = ProgramName(&programFolder);
    // The program name is compared to each set-up name ignoring case. A match sets setupMode 2 and
    // moves into the disc's QUILCD folder.
    for (const char* setupName : {"SETUP.EXE", "SETUP1.EXE", "SETUP2.EXE", "SETUP3.EXE"}) {
        if (strcasecmp(name.c_str(), setupName) != 0) continue;
        setupMode = 2;
        // The disc is the folder the set-up was started from: the path word, else the
        // program's own folder (a link named SETUP.EXE on the disc), whatever the working folder.
        if (havePathWord)
            ChangeFolder(pathWord.c_str());
        else if (!programFolder.empty())
            ChangeFolder(programFolder.c_str());
        ChangeFolder("QUILCD");
    }
    // The path word gets its final separator, so names can follow it.
    SetPath(aviPath, havePathWord ? pathWord : programFolder, aviPathSize);
    // A folder too long for the buffer leaves baseFolder, and with it installFolder, empty.
    SetPath(baseFolder, WithSeparator(havePathWord ? pathWord : programFolder));
    // installFolder starts as the base folder. Outside set-up mode, ReadRegistry overwrites it
    // from the registry.
    std::memcpy(installFolder, baseFolder, sizeof installFolder);
    // Naming the program QUILANIM.EXE turns trailer mode on, just as /trailer does.
    if (!trailerMode && strcasecmp(name.c_str(), "QUILANIM.EXE") == 0) trailerMode = 1;
    // Set-up and trailer runs use normal priority and no threads, whatever the switches say.
    if (setupMode || trailerMode) {
        normalPriority = 1;
        noThreads = 1;
    }
    // The set-up changes nothing outside the per-user folder and the install folder it names.
    if (setupMode) PlatLimitChanges(true);
    // A failed check stops start-up only when no-disc mode is off. With it on, start-up goes on
    // with whatever values were read.
    if (!ReadRegistry() && !noDiscMode) {
        PlatMessageBox("The Quil",
                       "Tarnvale registry keys corrupted!!\n\nPlease run SETUP.EXE from\n"
                       "The Quil CD#1 to repair!",
                       mbOk);
        return false;
    }
    return true;
}

bool OpenGameWindow() {
    // A second copy returns false here, before it touches the window or the devices.
    if (!PlatClaimSingleInstance(kWindowClassName)) return false;
    // This snapshot is the "AVAIL BEFORE" line of the statistics box.
    PlatGetMemoryStatus(&memoryBefore);
    windowActive = 0;
    // On failure the single-instance claim is released, so a later start is not blocked.
    if (!PlatCreateWindow(kWindowClassName, "The Quil", MainWindowProc)) {
        PlatReleaseSingleInstance();
        return false;
    }
    PlatShowWindow();
    // Zero means the devices failed, and the window and claim are given back. Only a result of 1
    // allows the raised priorities.
    int32_t dx = InitDirectX();
    if (dx == 0) {
        PlatDestroyWindow();
        PlatReleaseSingleInstance();
        return false;
    }
    bool high = dx == 1 && !normalPriority;
    PlatSetProcessPriority(high ? ppHigh : ppNormal);
    PlatSetThreadPriority(high ? ppTimeCritical : ppNormal);
    // windowActive becomes 1 only once the devices are up.
    windowActive = 1;
    return true;
}

void StartGame() {
    // The autorun policy is saved and switched off here. RestoreAutorunPolicy writes it back at
    // shut-down.
    SetAutorunPolicy(0);
    sessionStartTick = PlatTickCount();
    // aviPath is cleared, and only set-up mode fills it again, with the QUILCD subfolder.
    aviPath[0] = 0;
    if (setupMode) {
        // Each drive letter A to Z is measured through its root, "A:\\" to "Z:\\".
        for (int d = 0; d < 26; ++d) {
            char root[8];
            std::snprintf(root, sizeof root, "%c:\\", 'A' + d);
            driveFreeKB[d] = GetDriveFreeKB(root);
        }
        // The folder gets its separator before "QUILCD", so the name is a subfolder.
        SetPath(aviPath, WithSeparator(havePathWord ? pathWord : programFolder) + "QUILCD",
                aviPathSize);
    }
    // The game is initialised before its colour tables are converted to 555, and the resource hook
    // is copied before InitResource uses it.
    shellHooks.initGame();
    if (pixelFormat555) shellHooks.convertColourTablesTo555();
    resourceHooks.initGameState = shellHooks.initGameState;
    InitResource();
    // From here on, an exit that skips the shut-down still writes the settings. ShutDownProgram
    // and WinMain's early return clear this handler again.
    PlatOnExitWithoutShutDown(WriteSettingsAtExit);
    if (setupMode) CloseExplorerWindows();
    // setupMode 1 comes from the /setup switch, as opposed to a set-up program name, and it forces
    // onePass.
    if (setupMode == 1) onePass = 1;
    StartSoundThread();
}

int32_t ShutDownProgram() {
    // The sound thread is parked before any device goes.
    PauseSoundThread();
    // The handler is cleared before shutdownGame, so an exit during the shut-down does not run
    // shutdownGame a second time.
    PlatOnExitWithoutShutDown(nullptr);
    shellHooks.shutdownGame();
    ShutdownDirectX();
    StopSoundThread();
    // A session end tick that is already set is kept; 0 means it was never set.
    if (sessionEndTick < 1) sessionEndTick = PlatTickCount();
    // After an error no statistics are formatted, so errorText still holds the error, and that is
    // what the box shows.
    if (!closingAfterError) {
        PlatGetMemoryStatus(&memoryAfter);
        FormatStatistics();
    }
    // The box appears only after more than 2 presented frames, or after an error.
    if (framesPresented > 2 || closingAfterError) {
        // Closed by a signal (a terminal's Ctrl-C, SIGTERM): nobody may be at the screen to
        // answer, so the statistics go to standard error and the program ends.
        if (PlatCloseSignalled() && !closingAfterError)
            PlatWriteStandardError(errorText);
        else
            PlatMessageBox("The Quil", errorText, mbOk);
    }
    RestoreAutorunPolicy();
    // Released first, so the game started next does not hand over to this ending copy.
    PlatReleaseSingleInstance();
    // With setupMode 0x65, THEQUIL.EXE is started from setupPathText once this copy has released
    // its claim.
    if (setupMode == 0x65) {
        ChangeFolder(setupPathText);
        std::string program = std::string(setupPathText) + "\\THEQUIL.EXE";
        const char* argv[] = {"THEQUIL.EXE", nullptr};
        RunProgram(program.c_str(), argv);
    }
    CloseDemoFile();
    return 1;
}

int32_t WinMain(const char* commandTail) {
    if (!ReadStartupSettings(commandTail)) return 0;
    if (!OpenGameWindow()) return 0;
    StartGame();
    int32_t exitCode = 0;
    // A false result means the loop ended the run itself. Only the exit handler, sound thread and
    // instance claim are undone, with no device shut-down and no statistics.
    if (!RunMainLoop(&exitCode)) {
        PlatOnExitWithoutShutDown(nullptr);  // the loop wrote the settings as it ended
        StopSoundThread();
        PlatReleaseSingleInstance();
        return exitCode;
    }
    return ShutDownProgram();
}

void ResetShellState() {
    PlatOnExitWithoutShutDown(nullptr);
    trailerMode = setupMode = noErr = noSound = noThreads = 0;
    onePass = simCd = noDiscMode = pal15 = normalPriority = enableRecordDemo = 0;
    aviPath[0] = installFolder[0] = cd1Path[0] = cd2Path[0] = setupPathText[0] = 0;
    baseFolder[0] = 0;
    PlatLimitChanges(false);
    installType = -1;
    for (int32_t& kb : driveFreeKB) kb = 0;
    windowActive = 0;
    sessionEndTick = 0;
    // This is the same start value as at load, so nothing is marked as saved.
    savedAutorunPolicy = 0x10095;
    pathWord.clear();
    havePathWord = false;
    programFolder.clear();
    memoryBefore = memoryAfter = PlatMemoryStatus{};
    currentScene = nextScene = 0;
    sceneScript = nullptr;
    inputLocked = sequenceActive = slotEditActive = reloadBackground = 0;
    showStatusAndIcon = loadSlot = memorySnapshot = playTimeBase = 0;
    cutsceneState = cutsceneFirstFrame = 0;
    ResetInputState();
    ResetMainLoopState();
    ResetDemoState();
}
