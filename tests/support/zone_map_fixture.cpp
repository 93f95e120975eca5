/*
 * Packs zone-map resources: a half-width and half-height header, one 16-bit word offset per row,
 * then each row's runs as 16-bit words with the length in the low 10 bits and the zone above them.
 * A row equal to the one before it reuses that row's offset instead of writing its runs again.
 */
#include "tests/support/zone_map_fixture.h"

#include <stdexcept>

namespace {

void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

bool SameRow(const ZoneRow& a, const ZoneRow& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].length != b[i].length || a[i].zone != b[i].zone) return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> BuildZoneMap(int halfWidth, int halfHeight, const std::vector<ZoneRow>& rows) {
    if (static_cast<int>(rows.size()) != halfHeight) throw std::invalid_argument("one row each");
    std::vector<uint8_t> runs;  // offsets count 16-bit words from byte 4
    std::vector<int> offsets(halfHeight);
    // Offsets count words from byte 4, so the first run sits just past the offset table; with
    // halfHeight 3, row 0 starts at word 3.
    int words = halfHeight;  // the offset table itself
    for (int r = 0; r < halfHeight; ++r) {
        // Only the previous row is compared, so equal rows that are not adjacent are each written
        // out.
        if (r > 0 && SameRow(rows[r], rows[r - 1])) {
            offsets[r] = offsets[r - 1];
            continue;
        }
        offsets[r] = words;
        for (const ZoneRun& run : rows[r]) {
            // Length 20 in zone 2 packs to 20 | (2 << 10) = 2068. Lengths are cut to 10 bits.
            Put16(runs, (run.length & 0x3FF) | (run.zone << 10));
            ++words;
        }
    }
    std::vector<uint8_t> out;
    Put16(out, halfWidth);
    Put16(out, halfHeight);
    for (int o : offsets) Put16(out, o);
    out.insert(out.end(), runs.begin(), runs.end());
    return out;
}

std::vector<uint8_t> UniformZoneMap(int halfWidth, int halfHeight, const ZoneRow& row) {
    return BuildZoneMap(halfWidth, halfHeight, std::vector<ZoneRow>(halfHeight, row));
}
