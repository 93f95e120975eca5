// Save-game files: "QUIL%03d.SAV" = 256-byte header, 96 x 72 thumbnail and the
// gameblocks, guarded by four 16-bit checksums over the gameblocks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/save_buffer.h"

// Checksums over `count` 16-bit words (0 for a count of 0 or less).
uint16_t SaveChecksumRotl(const uint16_t* words, int32_t count);
uint16_t SaveChecksumRotr(const uint16_t* words, int32_t count);
uint16_t SaveChecksumSum(const uint16_t* words, int32_t count);
uint16_t SaveChecksumXor(const uint16_t* words, int32_t count);

// The four checksums of `count` gameblocks, in header order.
struct SaveChecksums {
    uint16_t rotl;
    uint16_t rotr;
    uint16_t sum;
    uint16_t exclusiveOr;
};
SaveChecksums ComputeSaveChecksums(const GameBlock* blocks, int32_t count);

// Copies at most 63 characters into the in-memory header's description, NUL-padded.
void SetSaveDescription(const char* text);

// "QUIL%03d.SAV" for `slot`, or "C:\QUIL%03d.SAV" in the root of drive C:.
void FormatSaveFileName(char* out, size_t size, int32_t slot, bool rootOfC = false);

// Puts the signature, the block count and the checksums of the gameblocks in
// use into the in-memory header. The description, time, play time, thumbnail
// format and thumbnail are the caller's.
void SealSaveHeader();

enum SaveWriteResult {
    swrOk,
    swrIncomplete,  // a sync was refused or the count is out of range: nothing written
    swrOpenFailed,
    swrHeaderShort,
    swrImageShort,
    swrDataShort,
    swrRenameFailed,  // written, but could not be put in place; the old file is kept
};
// Writes the save buffer as a file: header (reserved fields as 0), thumbnail and
// the header's blockCount gameblocks, to a temporary name renamed into place.
SaveWriteResult WriteSaveFile(const char* path);

enum SaveReadResult {
    srrOk,
    srrOpenFailed,
    srrHeaderShort,   // "fread GameHeader error in %s"
    srrBadSignature,  // "Invalid file signature in %s"
    srrTooBig,        // "File %s too big!"
    srrImageShort,    // "fread Image error in %s"
    srrDataShort,     // "fread Data error in %s"
    srrBadChecksum,   // "Invalid data crc in %s\nSavegame file corrupted!"
};
// Reads and checks a save file. Only a file that passes every check replaces the
// save buffer (and sets gameBlockCount); otherwise the buffer is left as it was.
SaveReadResult ReadSaveFile(const char* path);

// True when the in-memory header's checksums match its gameBlockCount gameblocks.
bool SaveChecksumsMatch();

// Reports a failed read as the game's fatal error for `name`.
void ReportSaveReadError(SaveReadResult result, const char* name);
