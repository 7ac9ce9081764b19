// Splits a song's grid into patterns of 64 rows and shares the patterns whose rows are identical.
#pragma once

#include <vector>

#include "tools/make_data/music/song.h"

struct PatternLayout {
    std::vector<int> order;     // pattern number of each order position
    std::vector<int> first_row; // first grid row of each distinct pattern
};

PatternLayout lay_out_patterns(const Song& song);
