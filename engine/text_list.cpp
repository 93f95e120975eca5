// Text lists: from byte 16, records of {length L, flags, L - 1 text bytes}, ended by L = 0.
// The visible count at byte 4 and the visible flags are computed in the cached block.
#include "engine/text_list.h"

#include <algorithm>
#include <cstring>

#include "engine/font_text.h"

namespace {

// Records start here; bytes 4 to 7 hold the visible count that EvaluateTextList writes.
constexpr uint32_t firstLine = 16;

// Calls visit(record) for every whole record inside the block.
template <typename Visit>
void ForEachLine(uint8_t* data, uint32_t size, Visit visit) {
    for (uint32_t pos = firstLine; pos < size;) {
        const uint32_t length = data[pos];
        // A record of length L takes L + 1 bytes, so L 5 at byte 16 ends at byte 21 and the next
        // record starts at 22; an L of 0 or a record running past size ends the walk.
        if (length == 0 || pos + 1 + length > size) return;
        if (!visit(data + pos)) return;
        pos += length + 1;
    }
}

}  // namespace

uint8_t* EvaluateTextList(ResourceNumber number) {
    uint32_t size = 0;
    uint8_t* data = GetResource(number, &size);
    if (!data || size < firstLine) return nullptr;
    uint32_t count = 0;
    // Lines before the first condition line are shown; a condition line is never shown or counted
    // and decides the lines up to the next one, which are hidden when no hook is set.
    bool visible = true;
    ForEachLine(data, size, [&](uint8_t* line) {
        if (line[1] & textLineCondition) {
            line[1] &= ~textLineVisible;
            char name[maxTextListLineLength + 1];
            CopyTextListLine(name, line);
            visible = textHooks.isDialogConditionSet && textHooks.isDialogConditionSet(name) > 0;
        } else if (visible) {
            line[1] |= textLineVisible;
            count++;
        } else {
            line[1] &= ~textLineVisible;
        }
        return true;
    });
    std::memcpy(data + 4, &count, 4);
    return data;
}

int CountTextListLines(ResourceNumber number) {
    const uint8_t* data = EvaluateTextList(number);
    if (!data) return 0;
    uint32_t count = 0;
    std::memcpy(&count, data + 4, 4);
    return static_cast<int>(count);
}

const uint8_t* GetTextListLine(ResourceNumber number, int n) {
    uint32_t size = 0;
    uint8_t* data = GetResource(number, &size);
    if (!data || size < firstLine || n < 0) return nullptr;
    // A block just read from disk gets its visible flags before they are tested.
    if (resourceLoadedFromDisk) EvaluateTextList(number);
    const uint8_t* found = nullptr;
    ForEachLine(data, size, [&](uint8_t* line) {
        // n counts down over the visible text lines, so n 0 finds the first of them.
        if ((line[1] & textLineVisible) && !(line[1] & textLineCondition) && n-- == 0) {
            found = line;
            return false;
        }
        return true;
    });
    return found;
}

char* CopyTextListLine(char* dest, const uint8_t* line) {
    // A length byte L carries L − 1 text bytes, capped at 198; an L of 0 gives an empty string.
    const int length = line[0] > 0 ? std::min(line[0] - 1, maxTextListLineLength) : 0;
    std::memcpy(dest, line + 2, length);
    dest[length] = 0;
    return dest;
}
