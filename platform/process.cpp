// The program's own name, starting programs with an argument vector, and the
// calls that are no-ops on the host.
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform_internal.h"

extern char** environ;

static std::mutex processMutex;
static std::string programFileName;
static const char* const defaultWindowsFolder = "C:\\WINDOWS";
static std::string windowsFolder = defaultWindowsFolder;

// Atomic so that the exchange in RunExitHook runs a hook at most once, even if it is cleared at
// the same moment.
static std::atomic<void (*)()> exitHook{nullptr};

static void RunExitHook() {
    if (void (*hook)() = exitHook.exchange(nullptr)) hook();
}

void PlatOnExitWithoutShutDown(void (*hook)()) {
    // The function-local static registers RunExitHook with atexit only on the first call. If that
    // registration fails, no hook is ever stored.
    static const bool registered = std::atexit(RunExitHook) == 0;
    if (registered) exitHook = hook;
}

// Empty text counts as a failure. `size` must hold the text plus its NUL.
static bool CopyOut(const std::string& text, char* buf, size_t size) {
    if (!buf || text.empty() || text.size() + 1 > size) return false;
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return true;
}

void PlatSetProgramFileName(const char* path) {
    std::lock_guard<std::mutex> hold(processMutex);
    programFileName = path ? path : "";
}

bool PlatGetProgramFileName(char* buf, size_t size) {
    std::lock_guard<std::mutex> hold(processMutex);
    return CopyOut(programFileName, buf, size);
}

// Requires a regular file that this process may execute.
static bool IsRunnable(const std::string& host) {
    struct stat st {};
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), X_OK) == 0;
}

// Host program for a game program path: as mapped, or without ".EXE".
static bool FindProgram(const char* program, std::string* host) {
    if (!PlatMapToHost(program, host)) return false;
    if (IsRunnable(*host)) return true;
    size_t n = host->size();
    // Only when the mapped name ends in a three-character extension equal to "EXE" in any case.
    // The original game path is retried without its last four characters, so "C:\GAME\SETUP.EXE"
    // tries "C:\GAME\SETUP", and case-insensitive mapping can find "setup".
    if (n > 4 && (*host)[n - 4] == '.') {
        std::string ext = host->substr(n - 3);
        for (char& c : ext)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (ext == "EXE") {
            std::string bare = std::string(program, std::strlen(program) - 4);
            if (PlatMapToHost(bare.c_str(), host) && IsRunnable(*host)) return true;
        }
    }
    return false;
}

int PlatStartProgram(const char* program, const char* const* argv) {
    std::string host;
    if (!program || !argv || !argv[0] || !FindProgram(program, &host)) return 0;
    std::vector<char*> args;
    // posix_spawn needs a nullptr-terminated array of `char*`, hence the copy and the const_cast.
    for (const char* const* a = argv; *a; ++a) args.push_back(const_cast<char*>(*a));
    args.push_back(nullptr);
    // The child starts in our current folder, not in the process's working folder.
    char folder[PLAT_MAX_PATH];
    PlatGetCurrentFolder(folder, sizeof folder);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return 0;
    pid_t pid = 0;
    // If the change of folder cannot be registered, no spawn is attempted. A process id is
    // returned only when both steps succeed.
    int started = posix_spawn_file_actions_addchdir_np(&actions, folder);
    if (started == 0)
        started = posix_spawn(&pid, host.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 && pid > 0 ? static_cast<int>(pid) : 0;
}

bool PlatWaitProgram(int pid, int* exitCode) {
    if (pid <= 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // The exit status for a normal exit; -1 when the child ended another way, such as by a signal.
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

bool PlatGetWindowsFolder(char* buf, size_t size) {
    std::lock_guard<std::mutex> hold(processMutex);
    return CopyOut(windowsFolder, buf, size);
}

void PlatSetWindowsFolder(const char* gamePath) {
    std::lock_guard<std::mutex> hold(processMutex);
    windowsFolder = gamePath ? gamePath : defaultWindowsFolder;
}

bool PlatGetShortPath(const char* path, char* buf, size_t size) {
    if (!path) return false;
    std::string copy = path;  // the buffer may be the path itself
    return CopyOut(copy, buf, size);
}

// Accepted and ignored.
void PlatSetProcessPriority(int) {}
void PlatSetThreadPriority(int) {}
void PlatCloseExplorerWindows() {}
void PlatSetAutorunPolicy(uint32_t) {}
