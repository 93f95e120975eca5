// The slot files as the load/save screen sees them: the headers and thumbnails of a page
// of ten slots, descriptions written back, one slot copied to another, save times as text.
// All of these use "QUIL%03d.SAV" in the current folder only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/save_buffer.h"

constexpr int32_t slotsPerPage = 10;

// The page's headers; a header's descriptionEdited is set by the screen when the player
// changes the description, and cleared here.
extern GameHeader slotHeaders[slotsPerPage];
// The page's thumbnails, each null until ReadSlotHeaders first needs it.
extern SaveThumbnail* slotThumbnails[slotsPerPage];

// Frees the ten thumbnails and sets every pointer to none.
void FreeSlotThumbnails();

// Reads the headers and thumbnails of slots firstSlot .. firstSlot + 9; returns how many
// headers were read whole. A missing file leaves its header all zero, a short header has
// signature 0, a short thumbnail holds the pattern 0x0000000F.
int32_t ReadSlotHeaders(int32_t firstSlot);

// For each header of the page with the signature "QUIL" and its edited flag set: writes
// its description into the file (with Shift held, reads the file's back instead) and
// clears the flag. A slot whose file cannot be updated keeps its flag.
void WriteSlotDescriptions(int32_t firstSlot);

// Copies the file of fromSlot whole to toSlot through the save buffer (which it replaces,
// a held checkpoint with it). 1 on success, with loadSlot and lastUsedGameSlot set to
// toSlot; 0 otherwise, with the target file as it was.
int32_t CopySaveSlot(int32_t fromSlot, int32_t toSlot);

// "Sun, 13-DEC-2026 14:25:30" from a header's 16-byte time stamp, or
// "<invalid file date/time>".
constexpr size_t saveTimeTextSize = 32;
void FormatSaveTime(const char* timeStamp, char* text, size_t size = saveTimeTextSize);
