// The metric table of the fifteen game fonts (ids 200-214) that every text
// routine reads, and its adjustment for the language at start.
#pragma once
#include <cstdint>

constexpr int32_t firstGameFont = 200;
constexpr int32_t gameFontCount = 15;
constexpr int32_t fontMetricValues = 10;

// One record of ten 16-bit values per font, in id order: values 0-1 the font
// resource index (metric 0, low half first), then metrics 1, 2, 3, 4, 6 and 5;
// values 8 and 9 are not read. Writable: FixFontSpacing adjusts it.
extern int16_t fontMetrics[gameFontCount][fontMetricValues];

// Metric 0 resource index (group 0, rtLocalized), 1 letter gap, 2 space width,
// 3 extra pixels between lines, 4 extra gap around a multi-line choice, 5 extra
// advance after a comma, 6 first line's offset below a text panel's top. Metric
// 0 is unsigned 32-bit, the others signed. 0 for a font outside 200-214 or a
// metric outside 0-6.
int32_t GetFontMetric(int32_t font, int32_t metric);

// Sets the table for languageNumber: the stored values, with the line gaps of
// some fonts narrowed for languages 1 and 3. Called by InitGame; calling it
// again gives the same table.
void FixFontSpacing();
