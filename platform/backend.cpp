// Platform start-up: backend choice and configuration from the environment.
#include "platform/backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/platform_internal.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window.h"

int platBackendKind = pbHeadless;
const PlatBackendHooks* platBackendHooks = nullptr;

static const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

static std::string DefaultUserFolder() {
    if (const char* dir = Env("QUIL_USER_DIR")) return dir;
    if (const char* data = Env("XDG_DATA_HOME")) return std::string(data) + "/thequil";
    if (const char* home = Env("HOME")) return std::string(home) + "/.local/share/thequil";
    return ".thequil";
}

static std::string CurrentHostFolder() {
    char cwd[PLAT_MAX_PATH];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
}

// The program's file as it was started: a copy or a link named SETUP.EXE
// keeps that name (the kernel's own record follows links to their target).
static std::string OwnProgramName(int argc, char** argv) {
    if (const char* name = Env("QUIL_PROGRAM_NAME")) return name;
    std::string started = argc > 0 && argv[0] ? argv[0] : "";
    if (started.find('/') != std::string::npos) return PlatAbsoluteHostPath(started);
    char exe[PLAT_MAX_PATH];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return started.empty() ? std::string("THEQUIL.EXE") : PlatAbsoluteHostPath(started);
    std::string path(exe, static_cast<size_t>(n));
    // Found through PATH: the name it was called by, in the folder of the file.
    if (!started.empty()) path = path.substr(0, path.find_last_of('/') + 1) + started;
    return path;
}

// Values the program reads that a fresh store has no other source for.
static void SeedRegistry() {
    const char* shell = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    char buf[8];
    if (PlatRegReadString(hkCurrentUser, shell, "Programs", buf, sizeof buf) == regNotFound)
        PlatRegWriteString(hkCurrentUser, shell, "Programs", "C:\\WINDOWS\\Start Menu\\Programs");
}

// Maps C: to the user folder's "c" (with the Windows folder C:\WINDOWS in it) and every
// QUIL_DRIVE_<letter> variable.
static bool MapDrives(const std::string& user) {
    std::string c = user + "/c";
    if (!PlatMakeHostFolders(c + "/WINDOWS") || !PlatSetDriveFolder('C', c.c_str())) return false;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        char name[] = "QUIL_DRIVE_X";
        name[11] = letter;
        if (const char* folder = Env(name)) {
            if (!PlatSetDriveFolder(letter, folder)) {
                std::fprintf(stderr, "thequil: %s may not be the file-system root\n", name);
                return false;
            }
        }
    }
    return true;
}

// A process that ends through exit() before PlatShutdown (the X library ends it so when the
// display's connection is lost) stops the audio device's thread first: it would otherwise
// mix from buffers the exit is freeing.
static void CloseAudioAtExit() {
    if (platBackendHooks && platBackendHooks->closeAudio) platBackendHooks->closeAudio();
}

PlatStart PlatInit(int argc, char** argv) {
    const char* wanted = Env("QUIL_BACKEND");
    const PlatBackendHooks* sdl = PlatSdlBackend();
    if (wanted && std::strcmp(wanted, "headless") == 0) {
        platBackendHooks = nullptr;
    } else if (wanted && std::strcmp(wanted, "sdl") == 0) {
        if (!sdl) {
            std::fprintf(stderr, "thequil: this build has no SDL backend\n");
            return psFailed;
        }
        platBackendHooks = sdl;
    } else if (wanted) {
        std::fprintf(stderr, "thequil: QUIL_BACKEND must be headless or sdl\n");
        return psFailed;
    } else if (!sdl) {
        // Headless only when asked: nobody could see or stop a game that runs where no
        // display answers. The hint names what was started (run.sh says where it lies), by a
        // path that works from any folder; its headless line ends by itself and leaves a
        // picture of its last frame in the folder it is typed in.
        const char* script = Env("QUIL_RUN_SCRIPT");
        const std::string started =
            script ? script
                   : (argc > 0 && argv[0] && std::strchr(argv[0], '/')
                          ? PlatAbsoluteHostPath(argv[0])
                          : std::string(argc > 0 && argv[0] ? argv[0] : "thequil"));
        std::fprintf(stderr,
                     "thequil: no display answers.\n"
                     "  xvfb-run -a %s\n"
                     "      shows the game in a virtual display;\n"
                     "  QUIL_BACKEND=headless QUIL_CLOCK_STEP_MS=33 QUIL_EXIT_AFTER_FRAMES=300 "
                     "QUIL_SCREENSHOT=\"$PWD/thequil.png\" %s\n"
                     "      runs it headless (nothing shown) for 300 frames, 10 s of game time,\n"
                     "      then ends and writes the last frame to thequil.png in this folder.\n",
                     started.c_str(), started.c_str());
        return psNoDisplay;
    } else {
        platBackendHooks = sdl;
    }
    platBackendKind = platBackendHooks ? pbSdl : pbHeadless;

    PlatResetFiles(CurrentHostFolder());
    PlatResetDrives();
    PlatResetDisplay();
    std::string user = PlatAbsoluteHostPath(DefaultUserFolder());
    if (!PlatMakeHostFolders(user)) {
        std::fprintf(stderr, "thequil: cannot create the user folder %s\n", user.c_str());
        return psFailed;
    }
    PlatSetUserFolder(user.c_str());
    if (!MapDrives(user)) return psFailed;
    PlatRegUseFile((user + "/registry.txt").c_str());
    SeedRegistry();
    PlatSetProgramFileName(OwnProgramName(argc, argv).c_str());
    PlatSetWindowsFolder(nullptr);

    platClockStepMs = 0;
    PlatUseVirtualClock(false);
    if (const char* step = Env("QUIL_CLOCK_STEP_MS")) {
        char* end = nullptr;
        unsigned long ms = std::strtoul(step, &end, 10);
        if (*end || ms > 60000) {
            std::fprintf(stderr, "thequil: bad QUIL_CLOCK_STEP_MS\n");
            return psFailed;
        }
        platClockStepMs = static_cast<uint32_t>(ms);
        PlatSetVirtualTicks(0);
        PlatUseVirtualClock(true);
    }
    PlatResetWindow();
    PlatCloseOnSignals();
    PlatResetMessageBoxes();
    PlatResetRunControls(true);
    if (const char* events = Env("QUIL_EVENTS")) {
        if (!PlatLoadInjectedMessages(events)) {
            std::fprintf(stderr, "thequil: cannot read the events file %s\n", events);
            return psFailed;
        }
    }
    if (const char* answers = Env("QUIL_MSGBOX")) {
        if (!PlatScriptMessageBoxes(answers)) {
            std::fprintf(stderr, "thequil: QUIL_MSGBOX takes ok, yes, no, cancel\n");
            return psFailed;
        }
    }
    if (const char* format = Env("QUIL_PIXEL_FORMAT"))
        PlatSetPixelFormat555(std::strcmp(format, "555") == 0);

    if (platBackendHooks && platBackendHooks->init && !platBackendHooks->init()) {
        std::fprintf(stderr, "thequil: the %s backend cannot start\n", platBackendHooks->name);
        platBackendHooks = nullptr;
        platBackendKind = pbHeadless;
        return psFailed;
    }
    static const bool closesAudioAtExit = std::atexit(CloseAudioAtExit) == 0;
    (void)closesAudioAtExit;
    return psStarted;
}

void PlatShutdown() {
    PlatReleaseDisplay();
    if (platBackendHooks && platBackendHooks->shutdown) platBackendHooks->shutdown();
    platBackendHooks = nullptr;
    platBackendKind = pbHeadless;
}

void PlatResetForTests(const char* root) {
    platBackendHooks = nullptr;
    platBackendKind = pbHeadless;
    std::string base = PlatAbsoluteHostPath(root ? root : ".");
    PlatMakeHostFolders(base + "/user");
    PlatMakeHostFolders(base + "/c/WINDOWS");
    PlatResetFiles(base);
    PlatSetUserFolder((base + "/user").c_str());
    PlatSetDriveFolder('C', (base + "/c").c_str());
    PlatResetDrives();
    PlatRegUseMemory();
    PlatSetProgramFileName("");
    PlatSetWindowsFolder(nullptr);
    platClockStepMs = 0;
    PlatSetVirtualTicks(0);
    PlatUseVirtualClock(true);
    PlatFixLocalTime(nullptr);
    PlatSetMemoryBudget(PLAT_NO_BUDGET);
    PlatResetMessageBoxes();
    PlatResetDisplay();
    PlatResetWindow();
    PlatResetRunControls(false);
}
