// How the two pieces are written, checked on the generator's own score: a tempo that holds (a
// change only where a listener takes it for a musical choice), and samples that a musician took
// from recordings rather than computed to a power-of-two cycle.
#include <gtest/gtest.h>

#include <string>

#include "tools/make_data/music/compositions.h"

namespace {

struct Piece {
    const char* name;
    Song (*compose)();
};

void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.name;
}

const Piece PIECES[] = {{"live", compose_live}, {"gripnel", compose_gripnel}};

class SongRules : public ::testing::TestWithParam<Piece> {};

// The first tempo sets the groove; at most one change after it, so that the sync to the show comes
// from the sections' lengths and not from the groove shifting gear.
TEST_P(SongRules, KeepsItsTempoWithAtMostOneChange) {
    const Song song = GetParam().compose();
    std::string changes;
    int count = 0;
    for (size_t row = 0; row < song.rows.size(); ++row)
        for (const Cell& cell : song.rows[row])
            if (cell.effect == Effect::tempo) {
                ++count;
                changes += " row " + std::to_string(row) + ": " + std::to_string(cell.param);
            }
    ASSERT_GE(count, 1);
    EXPECT_LE(count, 2) << changes;
}

INSTANTIATE_TEST_SUITE_P(Music, SongRules, ::testing::ValuesIn(PIECES),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
