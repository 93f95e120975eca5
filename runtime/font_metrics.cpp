/*
 * Metrics are read from fontMetrics, a live table. storedMetrics is a constant copy built from the
 * same macro. FixFontSpacing restores the live table from it and then narrows some fonts.
 * metricPlace maps metric numbers to record places, which puts 6 before 5.
 */
#include "runtime/font_metrics.h"

#include <cstring>
#include <initializer_list>

#include "engine/resource.h"

// Record order: metric 0 (two values), 1, 2, 3, 4, 6, 5, two unused values.
// Fonts 210 to 214 are all zero.
#define STORED_FONT_METRICS                                                \
    {5, 0, 1, 5, 2, 10, 0, 0, 0, 0}, {53, 0, 0, 5, 2, 10, 0, 0, 0, 0},     \
        {106, 0, 1, 4, 2, 8, 0, 0, 0, 0}, {6, 0, 1, 5, 2, 10, 0, 0, 0, 0}, \
        {1, 0, 1, 7, 2, 2, 0, 0, 0, 0}, {7, 0, 0, 4, -7, -7, 0, -2, 0, 0}, \
        {8, 0, 0, 4, 0, 0, 0, -1, 0, 0}, {9, 0, 0, 4, 0, 0, 0, -1, 0, 0},  \
        {6, 0, 1, 5, 1, 10, 0, 0, 0, 0}, {                                 \
        4, 0, 1, 3, 0, 6, 0, 0, 0, 0                                       \
    }

int16_t fontMetrics[gameFontCount][fontMetricValues] = {STORED_FONT_METRICS};

namespace {

constexpr int16_t storedMetrics[gameFontCount][fontMetricValues] = {STORED_FONT_METRICS};

// Place of metrics 1 to 6 in a record.
constexpr int32_t metricPlace[7] = {0, 2, 3, 4, 5, 7, 6};

// Has no range check; only callers with ids 200-214 use it.
int16_t& Metric(int32_t font, int32_t metric) {
    return fontMetrics[font - firstGameFont][metricPlace[metric]];
}

// Line gap and choice gap narrowed by `by`, the panel offset set to -by.
void Narrow(int32_t font, int16_t by) {
    Metric(font, 3) = static_cast<int16_t>(Metric(font, 3) - by);
    Metric(font, 4) = static_cast<int16_t>(Metric(font, 4) - by);
    Metric(font, 6) = static_cast<int16_t>(-by);
}

}  // namespace

int32_t GetFontMetric(int32_t font, int32_t metric) {
    const int32_t i = font - firstGameFont;
    if (i < 0 || i >= gameFontCount || metric < 0 || metric > 6) return 0;
    if (metric == 0) {
        const auto low = static_cast<uint16_t>(fontMetrics[i][0]);
        const auto high = static_cast<uint16_t>(fontMetrics[i][1]);
        // The halves are read unsigned, so a high bit in the low half does not spread into the
        // upper 16 bits.
        return static_cast<int32_t>(low | static_cast<uint32_t>(high) << 16);
    }
    return fontMetrics[i][metricPlace[metric]];
}

void FixFontSpacing() {
    // Restoring first keeps repeated calls from narrowing twice.
    std::memcpy(fontMetrics, storedMetrics, sizeof fontMetrics);
    if (languageNumber == 1) {
        for (int32_t font : {200, 209}) Narrow(font, 2);
        for (int32_t font : {203, 206, 208}) Narrow(font, 3);
    } else if (languageNumber == 3) {
        for (int32_t font : {200, 203, 206, 208}) Narrow(font, 4);
    }
}
