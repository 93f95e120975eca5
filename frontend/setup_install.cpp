/*
 * Carries out the set-up screen's install, reinstall and uninstall work on globals shared with the
 * screen. StartFreshInstall or StartReinstall marks the rows to copy and calls StartCopy, which
 * sets page 3. CopyStep then runs once a frame, walking installedFileTable by setupRow and moving
 * at most one 64 KB chunk per call. sourceFile and targetFile stay open across frames, and
 * copySource/copyTarget say whether the current row is unopened, open or failed. At the
 * terminating row EndOfCopy writes the registry values and sets page 4, or 24 on a reinstall;
 * ProgramGroupStep then runs on each frame of page 4.
 */
#include "frontend/setup_install.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/fatal_error.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/utilities.h"
#include "engine/winmain.h"
#include "frontend/program_group.h"
#include "frontend/setup_screen.h"
#include "platform/files.h"
#include "runtime/disc.h"

const char* const setupRegistryKey = "Software\\Tarnvale - The Quil";
const char* const installTypeKey = "Software\\Tarnvale - The Quil\\install_type";
const char* const cd1PathKey = "Software\\Tarnvale - The Quil\\cd1path";
const char* const cd2PathKey = "Software\\Tarnvale - The Quil\\cd2path";

namespace {

constexpr int32_t insertDiscScene = 8;
constexpr int32_t setupDiscRequest = 0x100;  // bit 8: the insert-disc screen's QUIT ends it all
constexpr int32_t setupDiscReason = 5;
// Values of copySource and copyTarget. noFile means the current row is not opened yet, openFile
// that chunks can be read, and failedFile that the copy stays stalled on this row; -2 is also the
// screen's initial value.
constexpr int32_t noFile = -2, failedFile = -1, openFile = 0;
constexpr int32_t chunkSize = 65536;
// A setupError value: it makes page 2 show its folder error and makes ProgramGroupStep skip the
// write. filesRemainedMark makes page 14 list the folder instead of saying done.
constexpr int32_t folderErrorMark = 1;
constexpr int32_t filesRemainedMark = 0x65;
constexpr size_t programsFolderSize = 200;

uint8_t transferBuffer[chunkSize];
std::FILE* sourceFile = nullptr;
std::FILE* targetFile = nullptr;
std::string sourcePath, targetPath;

void PlayOnce(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, 0, 0, 0);
}

void SetText(char* text, size_t size, const char* value) {
    std::snprintf(text, size, "%s", value);
}

bool IsTableRow(const InstalledFile& row) {
    return row.discMask != 0;
}

int32_t Level(int32_t level) {
    return std::clamp(level, 0, installLevelCount - 1);
}

std::string InFolder(const std::string& folder, const char* name) {
    return folder + "\\" + name;
}

// The install folder with its drive: the typed folder below the chosen drive, or in a
// reinstall the registry's install path.
std::string InstallFolder() {
    if (reinstalling) return setupPathText;
    // installDrive 0 is A; for example, 2 with the folder TV-QUIL gives C:\TV-QUIL. The clamp
    // keeps the letter within A-Z even for an out-of-range drive.
    return std::string(1, static_cast<char>('A' + std::clamp(installDrive, 0, 25))) + ":\\" +
           setupPathText;
}

void CloseFile(std::FILE*& file) {
    if (file) std::fclose(file);
    file = nullptr;
}

// A copy error: the message on the second status line, both files closed, the copy stopped.
void StopCopy(const char* error) {
    CloseFile(sourceFile);
    CloseFile(targetFile);
    // Marking both as failedFile stops CopyStep from reopening or reading, so the copy stays on
    // this row with the message shown.
    copySource = copyTarget = failedFile;
    SetText(setupErrorText, setupTextSize, error);
}

// Opens the row's source on the disc and its target in the install folder; false when the
// copy cannot go on this frame (a disc asked for, or an error).
bool OpenCopyFiles(const InstalledFile& row) {
    std::snprintf(setupStatusText, setupTextSize, "Processing file: %s", row.name);
    // Bit 0 of discMask picks disc 1, otherwise disc 2. A mask of 3 reads disc 1 and a mask of 2
    // reads disc 2; a mask of 7 reads disc 2 when onePass is set.
    int32_t disc = (row.discMask & 1) ? 1 : 2;
    if (row.discMask == 7 && onePass) disc = 2;
    if (!FindGameDisc(disc)) {
        // Asks for the disc through the insert-disc scene; disc 2, for example, gives 0x102.
        // copySource stays noFile, so once the screen returns, the next CopyStep tries the open
        // again.
        neededDiscMask = disc + setupDiscRequest;
        discWaitReason = setupDiscReason;
        nextScene = insertDiscScene;
        return false;
    }
    sourcePath = std::string(discPath ? discPath : "") + "QUILCD\\" + row.name;
    sourceFile = PlatOpenFile(sourcePath.c_str(), "rb");
    if (!sourceFile) {
        copySource = failedFile;
        SetText(setupErrorText, setupTextSize, "Error opening source file!");
        return false;
    }
    // The length is found by seeking to the end. The read position must go back to 0 before the
    // first chunk, and a length that does not fit copyBytesLeft's int32_t is refused.
    int64_t length = -1;
    if (fseeko(sourceFile, 0, SEEK_END) == 0) length = ftello(sourceFile);
    if (length < 0 || length > INT32_MAX || fseeko(sourceFile, 0, SEEK_SET) != 0) {
        CloseFile(sourceFile);
        copySource = failedFile;
        SetText(setupErrorText, setupTextSize, "FileLength error in source file!");
        return false;
    }
    copyBytesLeft = static_cast<int32_t>(length);
    AppendSizeText(copyBytesLeft / 1024, setupStatusText, setupTextSize);
    std::strncat(setupStatusText, " ...", setupTextSize - std::strlen(setupStatusText) - 1);
    targetPath = InFolder(InstallFolder(), row.name);
    targetFile = PlatOpenFile(targetPath.c_str(), "wb");
    if (!targetFile) {
        CloseFile(sourceFile);
        copySource = failedFile;
        SetText(setupErrorText, setupTextSize, "Error creating target file!");
        return false;
    }
    copySource = copyTarget = openFile;
    return true;
}

// One chunk of at most 64 KB. A source that gives fewer bytes than asked (cut short, or a
// read error) and a target that takes fewer than given both stop the copy.
void CopyChunk() {
    // A zero-length file asks for 0 bytes, passes the checks and is closed at once, leaving an
    // empty target.
    const int32_t wanted = std::min(chunkSize, std::max(copyBytesLeft, 0));
    const size_t got = std::fread(transferBuffer, 1, static_cast<size_t>(wanted), sourceFile);
    if (got < static_cast<size_t>(wanted) || std::ferror(sourceFile)) {
        StopCopy("Error reading source file!");
        return;
    }
    const size_t put = std::fwrite(transferBuffer, 1, got, targetFile);
    if (put < got) {
        StopCopy("Error writing target file!");
        return;
    }
    copyBytesLeft -= static_cast<int32_t>(put);
    // Counted per chunk in whole KB, so each chunk's partial KB is dropped: a full chunk adds 64
    // and a final 1500-byte chunk adds 1. The progress bar reads this total.
    copiedKB += static_cast<int32_t>(put / 1024);
    if (copyBytesLeft >= 1) return;
    CloseFile(sourceFile);
    const bool written = std::fclose(targetFile) == 0;  // buffered bytes that no longer fit
    targetFile = nullptr;
    if (!written) {
        StopCopy("Error writing target file!");
        return;
    }
    CopyExecutePermission(sourcePath.c_str(), targetPath.c_str());
    // noFile lets CopyStep open the next row; if that row is the terminator, the status line
    // announces the registry step that EndOfCopy performs.
    copySource = copyTarget = noFile;
    setupRow++;
    if (!IsTableRow(installedFileTable[setupRow]))
        SetText(setupStatusText, setupTextSize, "Creating Registry Keys ...");
}

bool WriteKey(const char* key, const char* text) {
    return WriteRegistryString(key, text) == 0;
}

void DeleteInstallKeys() {
    DeleteRegistryKey(installTypeKey);
    DeleteRegistryKey(cd1PathKey);
    DeleteRegistryKey(cd2PathKey);
    DeleteRegistryKey(setupRegistryKey);
}

// Under /simcd the discs are the subfolders 1 and 2 of one folder: a path ending in "\2\"
// (or "/2/") names disc 1 by "\1\".
void SimulatedDisc(char* path, char from, char to) {
    const size_t n = std::strlen(path);
    if (n <= 3) return;
    const char last = path[n - 1];
    if ((last == '\\' || last == '/') && path[n - 2] == from && path[n - 3] == last)
        path[n - 2] = to;
}

void EndOfCopy() {
    char level[12];
    std::snprintf(level, sizeof level, "%d", installType);
    // A reinstall only records the new level; the folder and disc keys stay. On failure the state
    // stays 3, and because setupErrorText is now set, CopyStep does not call EndOfCopy again.
    if (reinstalling) {
        if (!WriteKey(installTypeKey, level)) {
            SetText(setupErrorText, setupTextSize, "Error writing registry keys!");
            return;
        }
        setupState = 24;
        return;
    }
    if (simCd) {
        // Both disc paths start as baseFolder; whichever of the folders 1 or 2 it ends in, cd1Path
        // ends up in 1 and cd2Path in 2.
        SimulatedDisc(cd1Path, '2', '1');
        SimulatedDisc(cd2Path, '1', '2');
    }
    const std::string folder = InstallFolder();
    if (!WriteKey(setupRegistryKey, folder.c_str()) || !WriteKey(cd1PathKey, cd1Path) ||
        !WriteKey(cd2PathKey, cd2Path) || !WriteKey(installTypeKey, level)) {
        // No half-written install: the next set-up starts afresh.
        DeleteInstallKeys();
        SetText(setupErrorText, setupTextSize, "Error writing registry keys!");
        return;
    }
    setupState = 4;
    SetText(setupStatusText, setupTextSize, "Creating program group ...");
}

void FolderError() {
    setupError = folderErrorMark;
    PlayOnce(setupRefuseSound);
}

void StartCopy() {
    setupState = 3;
    setupRow = 0;
    copySource = copyTarget = noFile;
    setupErrorText[0] = 0;
}

}  // namespace

bool SetupFolderTextUsable(const char* folder) {
    if (!folder || !*folder) return false;
    size_t start = 0;
    const size_t n = std::strlen(folder);
    for (size_t i = 0; i <= n; i++) {
        const unsigned char c = static_cast<unsigned char>(folder[i]);
        if (c != 0 && c != '\\') {
            if (c < 0x20 || std::strchr(":*?\"<>/|", c)) return false;
            continue;
        }
        const std::string part(folder + start, i - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = i + 1;
    }
    return true;
}

bool InstallPathUsable(const char* path) {
    return path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           path[2] == '\\' && SetupFolderTextUsable(path + 3);
}

// Every file not kept at level 0 is removed from the registry's path, which still carries its
// drive. Level 0 is then written back without checking the write.
void RepairInstallLevel() {
    for (const InstalledFile* row = installedFileTable; IsTableRow(*row); row++)
        if (!row->onHardDisk[0]) RemoveFile(InFolder(setupPathText, row->name).c_str());
    installType = installedLevel = 0;
    WriteRegistryString(installTypeKey, "0");
}

void StartFreshInstall() {
    SetText(cd1Path, sizeof cd1Path, baseFolder);
    SetText(cd2Path, sizeof cd2Path, baseFolder);
    if (installDrive < 0 || !SetupFolderTextUsable(setupPathText)) {
        FolderError();
        return;
    }
    const std::string folder = InstallFolder();
    AllowChangesIn(folder.c_str());
    if (CreateFolder(folder.c_str()) == 0) {
        FolderError();
        return;
    }
    const int32_t level = Level(installType);
    for (InstalledFile& row : installedFileTable) row.copyMark = row.onHardDisk[level];
    StartCopy();
}

void StartReinstall() {
    reinstalling = 1;
    // neededKB is 0 when the chosen level's size equals the installed one's, as when the same
    // level is chosen again; then all of that level's files are removed and copied anew. Otherwise
    // only files of the old level missing from the new are removed, and only files of the new
    // level missing from the old are copied.
    const int32_t from = Level(installedLevel), to = Level(installType);
    for (InstalledFile* row = installedFileTable; IsTableRow(*row); row++) {
        const bool remove = neededKB == 0 ? row->onHardDisk[to] != 0
                                          : row->onHardDisk[from] && !row->onHardDisk[to];
        if (remove) RemoveFile(InFolder(setupPathText, row->name).c_str());
    }
    for (InstalledFile& row : installedFileTable)
        row.copyMark = row.onHardDisk[to] && (!row.onHardDisk[from] || neededKB == 0);
    StartCopy();
    PlayOnce(setupConfirmSound);
}

void CopyStep() {
    setupRow = std::clamp(setupRow, 0, installedFileCount - 1);
    const InstalledFile& row = installedFileTable[setupRow];
    // An unmarked table row costs one frame. An unmarked terminator ends the copy, but only while
    // no error is shown, so a failed EndOfCopy is not repeated.
    if (!row.copyMark) {
        if (IsTableRow(row))
            setupRow++;  // one unmarked row a frame
        else if (setupErrorText[0] == 0)
            EndOfCopy();
        return;
    }
    if (copySource == noFile && !OpenCopyFiles(row)) return;
    if (copySource == openFile) CopyChunk();
}

void ProgramGroupStep() {
    // Once setupError is set, the group is not written again and each frame shows ERROR!. Only a
    // result of 1 counts as success.
    const int32_t result = setupError ? 0 : WriteProgramGroup();
    if (result == 1) {
        setupState = 5;
        setupPanelLine = 0;
        FatalError("%s", setupInstalledMessage);
        return;
    }
    setupError = folderErrorMark;
    SetText(setupErrorText, setupTextSize, "ERROR!");
}

void Uninstall() {
    CloseResourceLibraries();
    // Only the checked install folder, and in it only the table's files and the settings.
    if (InstallPathUsable(setupPathText)) {
        for (const InstalledFile* row = installedFileTable; IsTableRow(*row); row++)
            RemoveFile(InFolder(setupPathText, row->name).c_str());
        RemoveFile(InFolder(setupPathText, "THEQUIL.INI").c_str());
        // A folder that cannot be removed, or a registry path that fails the check, marks files as
        // remained for page 14.
        if (!RemoveFolder(setupPathText)) setupError = filesRemainedMark;
    } else {
        setupError = filesRemainedMark;
    }
    char programs[programsFolderSize];
    // The program group is removed only when the programs folder is found and lies in the user's
    // folder.
    if (GetProgramsFolder(programs, sizeof programs) && IsInUserFolder(programs))
        DeleteFolderContents(InFolder(programs, programGroupName).c_str());
    DeleteInstallKeys();
    setupState = 14;
}

void CloseCopyFiles() {
    CloseFile(sourceFile);
    CloseFile(targetFile);
    sourcePath.clear();
    targetPath.clear();
}
