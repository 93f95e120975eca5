/*
 * Writes SETUP.INI into the Windows folder. It holds one program group with the game (plus /simcd
 * when simCd is set), its /setup entry and its manual, all under the short form of the install
 * path. The file is then handed to ConvertProgramGroups. AppendSizeText formats kilobyte counts
 * for display.
 */
#include "frontend/program_group.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/switches.h"
#include "engine/utilities.h"
#include "engine/winmain.h"
#include "frontend/setup_screen.h"
#include "platform/files.h"

const char* const programGroupName = "Tarnvale - The Quil";

namespace {

constexpr size_t pathBufferSize = 200;

}  // namespace

int32_t WriteProgramGroup() {
    char windows[pathBufferSize];
    if (!GetWindowsFolder(windows, sizeof windows)) return 0;
    size_t length = std::strlen(windows);
    // A trailing slash or backslash is dropped, so the path joined below has a single separator.
    if (windows[length - 1] == '\\' || windows[length - 1] == '/') windows[--length] = 0;
    char iniPath[pathBufferSize + 16];
    std::snprintf(iniPath, sizeof iniPath, "%s\\SETUP.INI", windows);
    // Written in binary: the file's lines end in CR LF on every host.
    std::FILE* ini = PlatOpenFile(iniPath, "wb");
    if (!ini) return 0;
    char path[pathBufferSize];
    // Drives 0-25 map to letters A-Z. Any other value still builds a path, using C, but the
    // function then returns 0 below.
    const bool drive = installDrive >= 0 && installDrive < 26;
    std::string full(1, static_cast<char>('A' + (drive ? installDrive : 2)));
    full.append(":\\").append(setupPathText);
    // The path is copied only when it fits. GetShortPath then rewrites it in place, and any
    // failure closes the file and returns 0.
    if (full.size() < sizeof path) std::memcpy(path, full.c_str(), full.size() + 1);
    if (!drive || full.size() >= sizeof path || !GetShortPath(path, path, sizeof path)) {
        std::fclose(ini);
        return 0;
    }
    const int written =
        std::fprintf(ini,
                     "[progman.groups]\r\n"
                     "group11=%s\r\n"
                     "\r\n"
                     "[group11]\r\n"
                     "\"The Quil\", %s\\THEQUIL.EXE%s,,0,, \"%s\"\r\n"
                     "\"Uninstall/Reinstall\", %s\\THEQUIL.EXE /setup,,0,, \"%s\"\r\n"
                     "\"The Quil Manual\", %s\\MANUAL.DOC,,0,, \"%s\"\r\n"
                     "\r\n",
                     programGroupName, path, simCd ? " /simcd" : "", path, path, path, path, path);
    const bool closed = std::fclose(ini) == 0;
    // A failed write or close also returns 0; the file is left behind.
    if (written < 0 || !closed) return 0;
    return ConvertProgramGroups() ? 1 : 0;
}

// Examples: -1 gives " none", 0 gives " 0 Kb", 1536 gives " 1.5 Mb", 102400 gives " 100 Mb", and
// 1048576 gives " >1Gb".
void AppendSizeText(int32_t kb, char* text, size_t size) {
    const size_t length = std::strlen(text);
    // A text that already fills `size` is left as it is, and snprintf cuts the rest to the room
    // left.
    if (length >= size) return;
    char* end = text + length;
    const size_t room = size - length;
    if (kb < 0)
        std::snprintf(end, room, " none");
    else if (kb < 1024)
        std::snprintf(end, room, " %d Kb", kb);
    else if (kb < 102400)
        std::snprintf(end, room, " %3.1f Mb", kb / 1024.0);
    else if (kb < 1048576)
        std::snprintf(end, room, " %d Mb", kb / 1024);
    else
        std::snprintf(end, room, " >1Gb");
}
