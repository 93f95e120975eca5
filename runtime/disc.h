// Where data files and films are read from, which game disc is in the drive,
// and the requests for films and for the insert-disc screen. In no-disc mode
// (always on) data come from the current folder and a disc always counts as
// present.
#pragma once
#include <cstddef>
#include <cstdint>

// One row of the table of installed files; the table ends at the first row
// whose disc mask is 0.
struct InstalledFile {
    char name[13];
    uint8_t copyMark;       // set by the set-up screen for the files it copies
    uint8_t discMask;       // bit 0 disc 1, bit 1 disc 2
    uint8_t onHardDisk[4];  // per install level 0-3: installed on the hard disk
    uint32_t cutscene;      // the film the file holds; 0 for other files
};
constexpr int32_t installedFileCount = 22;  // the end row included
extern InstalledFile installedFileTable[installedFileCount];

// The candidate drive path in use (cd1Path or cd2Path); none until first needed.
extern char* discPath;

// A request that waits for its disc, for the insert-disc screen.
extern int32_t pendingDiscCutscene;  // the film asked for
extern int32_t neededDiscMask;       // discs asked for (bit 0 disc 1, bit 1 disc 2, bit 8)
extern int32_t discWaitReason;       // 1 film, 2 load, 3 start-up, 4 film 11, 5 set-up
extern int32_t pendingDiscLoadSlot;  // loadSlot and memorySnapshot of a load that waits
extern int32_t pendingDiscSnapshot;

extern int32_t discTagReads;  // tag files looked at so far (diagnostics)

// The film the cutscene screen was last entered for (0 at start).
extern int32_t lastCutscene;

// The folder to open a data file from ("" the current folder, else ending in a
// backslash). `out` stays empty when the folder does not fit in it. Also runs
// on the sound thread, inside the sound lock.
void GetFilePathPrefix(const char* fileName, char* out, size_t outSize);
// The folder of a film outside no-disc mode; empty when it does not fit.
void GetCutscenePathPrefix(int32_t number, char* out, size_t outSize);
// 1 when a row of the table holds the film, else 0.
int32_t IsCutsceneListed(int32_t number);

// The disc number in the tag file QUILCD.TAG under a drive path: 1, 2, or 0
// (missing, unreadable, another byte, or a path that cannot be made).
int32_t ReadDiscTag(const char* drivePath);
// Looks for a disc of the mask (bit 0 disc 1, bit 1 disc 2) under both drive
// paths: 1 found (lastUsedCD := its number), 0 not.
int32_t FindGameDisc(int32_t mask);

// The one way to start a film: through the cutscene screen (scene 5), or the
// insert-disc screen (scene 8) when the film's disc is missing.
void PlayCutscene(int32_t number);
// After a load: 1 when the loaded scene's disc is there, else 0 with the
// insert-disc screen requested.
int32_t CheckDiscForScene(int32_t scene);
// Closes the streams kept open on the disc before a disc change.
void ReleaseDiscFiles();

// The pending-disc words, discPath and the table's copy marks back to their
// values at program start (tests).
void ResetDiscState();
