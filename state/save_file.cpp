/*
 * Turns the save buffer into a save file and back. SealSaveHeader stamps the signature, the block
 * count and four checksums of the gameblocks in use into the in-memory header. WriteSaveFile then
 * writes that header, the thumbnail and blockCount gameblocks under a temporary name, so sealing
 * must come first. ReadSaveFile checks a file in a scratch buffer and copies it into the save
 * buffer only when the reads, signature, size and checksums all pass. ReportSaveReadError turns
 * its failure codes into fatal errors.
 */
#include "state/save_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fatal_error.h"
#include "platform/files.h"
#include "state/gameblocks.h"
#include "state/replace_file.h"

// Rotates left one bit, then XORs the word in. For the words 1, 2: 0 becomes 1; then 1 rotates to
// 2, and 2 XOR 2 gives 0.
uint16_t SaveChecksumRotl(const uint16_t* words, int32_t count) {
    uint16_t c = 0;
    for (int32_t i = 0; i < count; i++)
        c = static_cast<uint16_t>(((c << 1) | (c >> 15)) ^ words[i]);
    return c;
}

// Rotates right one bit, then subtracts the word modulo 65536. For the words 1, 2: 0 minus 1 gives
// 0xFFFF, which rotates to itself; minus 2 gives 0xFFFD.
uint16_t SaveChecksumRotr(const uint16_t* words, int32_t count) {
    uint16_t c = 0;
    for (int32_t i = 0; i < count; i++)
        c = static_cast<uint16_t>(((c >> 1) | (c << 15)) - words[i]);
    return c;
}

uint16_t SaveChecksumSum(const uint16_t* words, int32_t count) {
    uint16_t c = 0;
    for (int32_t i = 0; i < count; i++) c = static_cast<uint16_t>(c + words[i]);
    return c;
}

uint16_t SaveChecksumXor(const uint16_t* words, int32_t count) {
    uint16_t c = 0;
    for (int32_t i = 0; i < count; i++) c ^= words[i];
    return c;
}

SaveChecksums ComputeSaveChecksums(const GameBlock* blocks, int32_t count) {
    // The gameblocks as the little-endian 16-bit words of the file.
    static uint16_t words[gameBlockCapacity * 8];
    // A negative count gives no words and all four sums 0. A count above the capacity is cut to
    // it, so the static word buffer is never overrun.
    count = std::clamp(count, 0, gameBlockCapacity);
    for (int32_t i = 0; i < count; i++) {
        const uint32_t fields[4] = {blocks[i].key, blocks[i].key2, blocks[i].key3, blocks[i].value};
        for (int f = 0; f < 4; f++) {
            // Each block's four 32-bit fields become eight words, low half first, filling words 8i
            // to 8i+7. A key of 0x00030002 gives the words 2, 3. Splitting by shifts gives the
            // same words on any host byte order.
            words[i * 8 + f * 2] = static_cast<uint16_t>(fields[f]);
            words[i * 8 + f * 2 + 1] = static_cast<uint16_t>(fields[f] >> 16);
        }
    }
    const int32_t n = count * 8;
    return {SaveChecksumRotl(words, n), SaveChecksumRotr(words, n), SaveChecksumSum(words, n),
            SaveChecksumXor(words, n)};
}

void SetSaveDescription(const char* text) {
    char* description = saveBuffer.header.description;
    // The whole field is zeroed first and strncpy stops one byte short of its end, so the
    // description always ends in a NUL. A null text leaves it empty.
    std::memset(description, 0, sizeof saveBuffer.header.description);
    if (text) std::strncpy(description, text, sizeof saveBuffer.header.description - 1);
}

void FormatSaveFileName(char* out, size_t size, int32_t slot, bool rootOfC) {
    // %03d pads to at least three digits: slot 7 gives QUIL007.SAV, and slot 1234 gives
    // QUIL1234.SAV.
    std::snprintf(out, size, rootOfC ? "C:\\QUIL%03d.SAV" : "QUIL%03d.SAV", slot);
}

void SealSaveHeader() {
    GameHeader& h = saveBuffer.header;
    // Stores the same cut count it checksums, so WriteSaveFile writes exactly the blocks the
    // checksums cover.
    const int32_t count = std::clamp(gameBlockCount, 0, gameBlockCapacity);
    const SaveChecksums sums = ComputeSaveChecksums(saveBuffer.gameBlocks, count);
    std::memcpy(h.signature, "QUIL", 4);
    h.blockCount = static_cast<uint32_t>(count);
    h.checksum1 = sums.rotl;
    h.checksum2 = sums.rotr;
    h.checksum3 = sums.sum;
    h.checksum4 = sums.exclusiveOr;
}

static bool ChecksumsMatch(const GameHeader& h, const GameBlock* blocks, int32_t count) {
    const SaveChecksums sums = ComputeSaveChecksums(blocks, count);
    return h.checksum1 == sums.rotl && h.checksum2 == sums.rotr && h.checksum3 == sums.sum &&
           h.checksum4 == sums.exclusiveOr;
}

bool SaveChecksumsMatch() {
    return ChecksumsMatch(saveBuffer.header, saveBuffer.gameBlocks,
                          std::clamp(gameBlockCount, 0, gameBlockCapacity));
}

SaveWriteResult WriteSaveFile(const char* path) {
    const GameHeader& h = saveBuffer.header;
    // blockCount comes from the header, so SealSaveHeader must have run for the current blocks. A
    // refused sync returns before any file is opened.
    if (gameBlocksRefused || h.blockCount > static_cast<uint32_t>(gameBlockCapacity))
        return swrIncomplete;

    // Files carry 0 in every reserved field, whatever the in-memory header holds there.
    GameHeader fileHeader = h;
    std::memset(fileHeader.reserved100, 0, sizeof fileHeader.reserved100);
    fileHeader.descriptionEdited = 0;
    std::memset(fileHeader.reserved132, 0, sizeof fileHeader.reserved132);

    char temporary[PLAT_MAX_PATH];
    std::FILE* file = OpenReplacement(path, "wb", temporary, sizeof temporary);
    if (!file) return swrOpenFailed;
    SaveWriteResult result = swrOk;
    // Each write is tried only after the previous one succeeded, so the first short write decides
    // the result.
    if (std::fwrite(&fileHeader, sizeof fileHeader, 1, file) != 1)
        result = swrHeaderShort;
    else if (std::fwrite(&saveBuffer.thumbnail, sizeof saveBuffer.thumbnail, 1, file) != 1)
        result = swrImageShort;
    else if (std::fwrite(saveBuffer.gameBlocks, sizeof(GameBlock), h.blockCount, file) !=
             h.blockCount)
        result = swrDataShort;
    switch (FinishReplacement(file, temporary, path, result == swrOk)) {
        case rrOk:
            break;
        case rrWriteFailed:
            // A failure that FinishReplacement reports after all three writes succeeded counts as
            // short data. An earlier write failure keeps its own code.
            if (result == swrOk) result = swrDataShort;
            break;
        case rrRenameFailed:
            // A rename failure overrides any other result.
            result = swrRenameFailed;
            break;
    }
    return result;
}

SaveReadResult ReadSaveFile(const char* path) {
    // Read into a scratch buffer first: a bad file must not destroy a checkpoint.
    static SaveBuffer scratch;
    std::memset(&scratch, 0, sizeof scratch);
    std::FILE* file = PlatOpenFile(path, "rb");
    if (!file) return srrOpenFailed;
    SaveReadResult result = srrOk;
    // Checks stop at the first failure, in this order: header read, signature, block count against
    // the capacity (checked before anything fills the fixed block array), thumbnail read, block
    // read.
    if (std::fread(&scratch.header, sizeof scratch.header, 1, file) != 1)
        result = srrHeaderShort;
    else if (std::memcmp(scratch.header.signature, "QUIL", 4) != 0)
        result = srrBadSignature;
    else if (scratch.header.blockCount > static_cast<uint32_t>(gameBlockCapacity))
        result = srrTooBig;
    else if (std::fread(&scratch.thumbnail, sizeof scratch.thumbnail, 1, file) != 1)
        result = srrImageShort;
    else if (std::fread(scratch.gameBlocks, sizeof(GameBlock), scratch.header.blockCount, file) !=
             scratch.header.blockCount)
        result = srrDataShort;
    // The file is closed on every path once it opened, before the result is looked at.
    std::fclose(file);
    if (result != srrOk) return result;
    const int32_t blocks = static_cast<int32_t>(scratch.header.blockCount);
    // Only the blockCount blocks that were read are checked. A mismatch leaves the save buffer and
    // gameBlockCount untouched.
    if (!ChecksumsMatch(scratch.header, scratch.gameBlocks, blocks)) return srrBadChecksum;
    saveBuffer = scratch;
    // gameBlockCount follows the file, so a later SealSaveHeader covers exactly the loaded blocks.
    gameBlockCount = blocks;
    return srrOk;
}

void ReportSaveReadError(SaveReadResult result, const char* name) {
    switch (result) {
        case srrOk:
        // A missing file reports nothing; the caller decides what it means.
        case srrOpenFailed:
            break;
        case srrHeaderShort:
            FatalError("fread GameHeader error in %s", name);
            break;
        case srrBadSignature:
            FatalError("Invalid file signature in %s", name);
            break;
        case srrTooBig:
            FatalError("File %s too big!", name);
            break;
        case srrImageShort:
            FatalError("fread Image error in %s", name);
            break;
        case srrDataShort:
            FatalError("fread Data error in %s", name);
            break;
        case srrBadChecksum:
            FatalError("Invalid data crc in %s\nSavegame file corrupted!", name);
            break;
    }
}
