// The gadgets' text fields: the two card labels and the memorizer's lists, fixed-size
// NUL-terminated texts that play edits. Part of them travels with every save as data
// chains under 0xCC1000 + id.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "items/memorizer_words.h"

constexpr int32_t cardLabelSize = 16;
constexpr int32_t memorizerCodeSize = 30;
constexpr int32_t dataNameSize = 25;
constexpr int32_t localCodeSlots = 25;
constexpr int32_t fixedLocalCodes = 4;  // the link commands; stored codes follow them
constexpr int32_t dataNameSlots = 12;
constexpr int32_t remoteCodeSlots = 4;
constexpr int32_t multiCodeSize = 15;
constexpr int32_t multiCodeSlots = 3;

// What a new game calls both cards (items 103 and 104).
inline constexpr char newGameCardLabel[] = "A CARD";

struct MemorizerTexts {
    char firstCardLabel[cardLabelSize];   // item 103's label
    char secondCardLabel[cardLabelSize];  // item 104's label
    char localCodeList[localCodeSlots][memorizerCodeSize];
    char dataNameList[dataNameSlots][dataNameSize];  // 8-11: the robot's copy of 4-7
    char keyCodeField[memorizerCodeSize];            // the biocontainer's key-code
    char remoteCodeList[remoteCodeSlots][memorizerCodeSize];
    char multiCodes[multiCodeSlots][multiCodeSize];  // MARSHALL'S card in the data reader
};
extern MemorizerTexts memorizerTexts;
extern const MemorizerTexts initialMemorizerTexts;  // the texts at program start

constexpr uint32_t gadgetTextKeyBase = 0xCC1000;

// Saves or loads the card labels, the stored local codes (4 to localCodeCount - 1), data
// names 9 and 10, the key-code field and the first remote code. A new game puts every
// text back to its start and calls both cards newGameCardLabel. localCodeCount is held
// to 4-25 first, and every restored text ends in a NUL.
void SyncGadgetTexts(int32_t newGame);

// The ship chapter's start: the key-code field becomes the first stored code (entry 4, so
// the count is 5), the list shows from its top with no codes generated, and the four remote
// codes are the ship's own.
void ShipStartMemorizerTexts();

// Copies a text into a field, cut to the field and always NUL-terminated (a 30-byte code
// into a 25-byte data name keeps its first 24 characters).
template <size_t size>
void CopyMemorizerText(char (&field)[size], const char* text) {
    const size_t n = strnlen(text, size - 1);
    std::memmove(field, text, n);
    field[n] = 0;
}
