/*
 * Backs the load/save screen's page of slotsPerPage slots. ReadSlotHeaders fills slotHeaders and
 * slotThumbnails for the slots from firstSlot on. WriteSlotDescriptions later writes each
 * description the screen marked as edited back into its file in place. Thumbnail blocks stay
 * allocated across pages until FreeSlotThumbnails. CopySaveSlot copies one slot file to another
 * through the save buffer, and FormatSaveTime turns a header's time stamp into display text.
 */
#include "state/slot_files.h"

#include <cstdio>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/memory.h"
#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "platform/files.h"
#include "state/replace_file.h"
#include "state/save_file.h"
#include "state/settings.h"

GameHeader slotHeaders[slotsPerPage];
SaveThumbnail* slotThumbnails[slotsPerPage];

namespace {

// Where WriteSlotDescriptions seeks in the file to read or write the description in place.
constexpr int32_t descriptionOffset = 16;
constexpr int32_t thumbnailPixels = thumbnailWidth * thumbnailHeight;

std::FILE* OpenSlotFile(int32_t slot, const char* mode) {
    char name[32];
    FormatSaveFileName(name, sizeof name, slot);
    return PlatOpenFile(name, mode);
}

bool HasSignature(const GameHeader& h) {
    return std::memcmp(h.signature, "QUIL", 4) == 0;
}

// The thumbnail in the display's pixel format.
void ConvertThumbnail(SaveThumbnail& t, uint32_t format) {
    // Returns at once when the stored format already matches pixelFormat555. Otherwise each pixel
    // keeps its low five bits, and either bits 6 to 15 move down one place or bits 5 to 14 move up
    // one.
    if (format == static_cast<uint32_t>(pixelFormat555)) return;
    for (uint16_t& p : t.pixels) {
        p = pixelFormat555 ? static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F))
                           : static_cast<uint16_t>(((p & 0x7FE0) << 1) | (p & 0x1F));
    }
}

// The pattern of a thumbnail that could not be read: 32-bit words 0x0000000F.
void FillMissingThumbnail(SaveThumbnail& t) {
    for (int32_t i = 0; i < thumbnailPixels; i++) t.pixels[i] = i % 2 == 0 ? 0x000F : 0;
}

}  // namespace

void FreeSlotThumbnails() {
    for (SaveThumbnail*& t : slotThumbnails) {
        FreeMemory(t);
        t = nullptr;
    }
}

int32_t ReadSlotHeaders(int32_t firstSlot) {
    // Zeroing first gives a slot without a file no signature.
    std::memset(slotHeaders, 0, sizeof slotHeaders);
    int32_t count = 0;
    for (int32_t i = 0; i < slotsPerPage; i++) {
        std::FILE* file = OpenSlotFile(firstSlot + i, "rb");
        if (!file) continue;
        GameHeader& h = slotHeaders[i];
        // A short header has its signature cleared, so a partly read header is never taken as a
        // save, and it is not counted.
        if (std::fread(&h, 1, sizeof h, file) != sizeof h) {
            std::fclose(file);
            std::memset(h.signature, 0, sizeof h.signature);
            continue;
        }
        // Counts every header read whole, whether or not its signature is right.
        count++;
        // The file's raw bytes may lack terminators, so both text fields are forced to end in NUL.
        // The edit mark is cleared so only the screen sets it.
        h.description[sizeof h.description - 1] = 0;
        h.timeStamp[sizeof h.timeStamp - 1] = 0;
        h.descriptionEdited = 0;
        // One thumbnail block per page position, reused by later pages. When allocation fails, the
        // header stays counted and the pointer stays null.
        if (!slotThumbnails[i])
            slotThumbnails[i] = static_cast<SaveThumbnail*>(AllocMemory(sizeof(SaveThumbnail)));
        SaveThumbnail* t = slotThumbnails[i];
        if (!t) {
            std::fclose(file);
            continue;
        }
        const bool whole = std::fread(t, 1, sizeof *t, file) == sizeof *t;
        std::fclose(file);
        // A thumbnail cut short is replaced whole by the missing-thumbnail pattern.
        if (whole)
            ConvertThumbnail(*t, h.thumbnailFormat);
        else
            FillMissingThumbnail(*t);
    }
    return count;
}

void WriteSlotDescriptions(int32_t firstSlot) {
    // Read once, so every slot on the page gets the same choice.
    const bool keepFile = shiftHeld != 0;
    for (int32_t i = 0; i < slotsPerPage; i++) {
        GameHeader& h = slotHeaders[i];
        // Only slots that hold a save and whose description was edited are touched.
        if (!HasSignature(h) || !h.descriptionEdited) continue;
        // Opened for update, so only the description bytes change and the rest of the file stays
        // as it was.
        std::FILE* file = OpenSlotFile(firstSlot + i, "r+b");
        if (!file) continue;
        bool done = false;
        if (std::fseek(file, descriptionOffset, SEEK_SET) == 0) {
            if (keepFile) {
                // Shift throws the typed change away.
                done = std::fread(h.description, sizeof h.description, 1, file) == 1;
                h.description[sizeof h.description - 1] = 0;
            } else {
                done = std::fwrite(h.description, sizeof h.description, 1, file) == 1;
            }
        }
        // The edit mark is cleared only when the seek, the transfer and the close all succeeded,
        // so a failed slot stays marked for a later call.
        if (std::fclose(file) != 0) done = false;
        if (done) h.descriptionEdited = 0;
    }
}

int32_t CopySaveSlot(int32_t fromSlot, int32_t toSlot) {
    static uint8_t bytes[sizeof(SaveBuffer)];
    std::FILE* source = OpenSlotFile(fromSlot, "rb");
    if (!source) return 0;
    const size_t count = std::fread(bytes, 1, sizeof bytes, source);
    const bool readError = std::ferror(source) != 0;
    std::fclose(source);
    // Nothing is written when the source is missing or its read failed. A short read is no error:
    // the copy is as long as what was read.
    if (readError) return 0;
    // The copy passes through the save buffer, replacing whatever it held.
    std::memcpy(&saveBuffer, bytes, count);

    char target[32], temporary[PLAT_MAX_PATH];
    FormatSaveFileName(target, sizeof target, toSlot);
    std::FILE* file = OpenReplacement(target, "wb", temporary, sizeof temporary);
    if (!file) return 0;
    const bool written = std::fwrite(bytes, 1, count, file) == count;
    if (FinishReplacement(file, temporary, target, written) != rrOk) return 0;
    // Set only after the copy was put in place, so a failed copy leaves loadSlot and
    // lastUsedGameSlot as they were.
    loadSlot = toSlot;
    lastUsedGameSlot = toSlot;
    return 1;
}

void FormatSaveTime(const char* timeStamp, char* text, size_t size) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "???"};
    static const char* const months[] = {"???", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "???"};
    if (!text || size == 0) return;
    // The stamp's 16 bytes need not end in a NUL.
    char stamp[sizeof(GameHeader::timeStamp) + 1] = {};
    if (timeStamp) std::memcpy(stamp, timeStamp, strnlen(timeStamp, sizeof stamp - 1));
    int year, month, day, hour, minute, second;
    char weekday;
    // The stamp reads as four year digits, two each for month and day, one weekday letter, then
    // two digits each for hour, minute and second. Fewer than seven fields gives the invalid text.
    if (std::sscanf(stamp, "%4d%2d%2d%c%2d%2d%2d", &year, &month, &day, &weekday, &hour, &minute,
                    &second) != 7) {
        std::snprintf(text, size, "<invalid file date/time>");
        return;
    }
    const int w = weekday >= 's' && weekday <= 'y' ? weekday - 's' : 7;
    const int m = month >= 1 && month <= 12 ? month : 13;
    std::snprintf(text, size, "%s, %d-%s-%d %d:%02d:%02d", weekdays[w], day, months[m], year, hour,
                  minute, second);
}
