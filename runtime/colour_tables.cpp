/*
 * Keeps a fixed list of registered colour-word spans and converts them in place from 5-6-5 to
 * 5-5-5, once. A span added before ConvertColourTablesTo555 waits for that call, and one added
 * after it is converted at once. Where spans overlap, each word is converted only by the first
 * span in the list that covers it.
 */
#include "runtime/colour_tables.h"

#include <cstdint>

#include "engine/draw_state.h"

namespace {

struct ColourSpan {
    uint16_t* words;
    int32_t count;
    bool crystal;
};

ColourSpan spans[maxColourSpans];
int32_t spanCount;
bool converted;

bool Covers(const ColourSpan& span, const uint16_t* word) {
    auto at = reinterpret_cast<uintptr_t>(word);
    auto first = reinterpret_cast<uintptr_t>(span.words);
    // The test compares addresses as integers over a half-open range: a span of 3 words at address
    // A covers A, A+2 and A+4.
    return at >= first && at < first + sizeof(uint16_t) * static_cast<uintptr_t>(span.count);
}

// Converts the words of span i that no earlier span holds (those were converted
// with it), then marks a crystal table as converted.
void ConvertSpan(int32_t i) {
    const ColourSpan& span = spans[i];
    for (int32_t k = 0; k < span.count; ++k) {
        uint16_t* word = span.words + k;
        bool earlier = false;
        for (int32_t j = 0; j < i && !earlier; ++j) earlier = Covers(spans[j], word);
        if (!earlier) *word = ConvertPixelTo555(*word);
    }
    if (span.crystal) span.words[0] = 1;
}

bool AddSpan(uint16_t* words, int32_t count, bool crystal) {
    if (words == nullptr || count < 1) return true;
    // When the list is full the span is refused and never converted.
    if (spanCount >= maxColourSpans) return false;
    spans[spanCount] = ColourSpan{words, count, crystal};
    if (converted) ConvertSpan(spanCount);
    ++spanCount;
    return true;
}

}  // namespace

bool RegisterColourTable(uint16_t* words, int32_t count) {
    return AddSpan(words, count, false);
}

bool RegisterCrystalColourTable(uint16_t* table) {
    return AddSpan(table, crystalColourTableSize, true);
}

void ConvertColourTablesTo555() {
    if (converted) return;
    converted = true;
    for (int32_t i = 0; i < spanCount; ++i) ConvertSpan(i);
}

void ResetColourTables() {
    spanCount = 0;
    converted = false;
}
