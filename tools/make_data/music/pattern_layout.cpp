/*
 * Cuts the grid into 64-row blocks and compares each with the distinct patterns found so far;
 * blocks A B A C give order 0 1 0 2 and first_row 0, 64, 192.
 */
#include "tools/make_data/music/pattern_layout.h"

#include <algorithm>

namespace {

bool same_pattern(const Song& song, int first_a, int first_b) {
    const auto a = song.rows.begin() + first_a;
    const auto b = song.rows.begin() + first_b;
    return std::equal(a, a + ROWS_PER_PATTERN, b);
}

} // namespace

PatternLayout lay_out_patterns(const Song& song) {
    PatternLayout layout;
    // Rows after the last whole block are left out.
    const int count = int(song.rows.size()) / ROWS_PER_PATTERN;
    for (int block = 0; block < count; ++block) {
        const int first = block * ROWS_PER_PATTERN;
        int found = -1;
        for (int p = 0; p < int(layout.first_row.size()) && found < 0; ++p)
            if (same_pattern(song, layout.first_row[size_t(p)], first)) found = p;
        if (found < 0) {
            found = int(layout.first_row.size());
            layout.first_row.push_back(first);
        }
        // One entry per block, repeated or not, keeps position_jump targets valid.
        layout.order.push_back(found);
    }
    return layout;
}
