// How the two pieces are written, checked on the generator's own score: a tempo that holds (a
// change only where a listener takes it for a musical choice), and samples that a musician took
// from recordings rather than computed to a power-of-two cycle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/make_data/music/arrange.h"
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

// A loop found in a recording's waveform has whatever length the sound gives it; a cycle computed
// to a power of two gives itself away. At most a quarter of the looped samples may have one.
TEST_P(SongRules, FewLoopsArePowersOfTwo) {
    const Song song = GetParam().compose();
    int looped = 0, powers = 0;
    std::string names;
    for (const Sample& sample : song.samples) {
        if (sample.loop_length == 0) continue;
        ++looped;
        if ((sample.loop_length & (sample.loop_length - 1)) == 0) {
            ++powers;
            names += " " + sample.name;
        }
    }
    ASSERT_GT(looped, 0);
    EXPECT_LE(4 * powers, looped) << names;
}

// Every instrument is its own sample: no two share their length and their loop.
TEST_P(SongRules, NoTwoSamplesShareTheirLengthAndLoop) {
    const Song song = GetParam().compose();
    std::set<std::tuple<size_t, uint32_t, uint32_t>> seen;
    for (const Sample& sample : song.samples) {
        if (sample.data.empty()) continue;
        EXPECT_TRUE(seen.insert({sample.data.size(), sample.loop_start, sample.loop_length}).second)
            << sample.name << ": " << sample.data.size() << " bytes, loop " << sample.loop_start << "+"
            << sample.loop_length;
    }
}

// The second voice under a melody moves as a part of its own: it stays under the melody and never a
// semitone (or a major seventh) from it, and holds its tones, striking far fewer notes than the melody.
TEST(SecondVoice, HoldsChordTonesUnderTheMelodyInsteadOfMovingInParallel) {
    const std::vector<PhraseEvent> melody =
        parse_phrase("F5:4 Bb5:4 ~A5:2 G5:2 F5:4 | D5:3 G5:3 Bb5:2 D6:6 C6:2 | "
                     "C#6:3 A5:3 E5:2 G5:4 ~F5:2 E5:2 | D5:6 F5:2 A5:8");
    const std::vector<PhraseEvent> voice = held_harmony(melody, parse_chords("Bb Gm A Dm"));
    auto per_row = [](const std::vector<PhraseEvent>& events) {
        std::vector<int> rows;
        for (const PhraseEvent& e : events) rows.insert(rows.end(), size_t(e.rows), e.pitch);
        return rows;
    };
    const std::vector<int> top = per_row(melody), under = per_row(voice);
    ASSERT_EQ(top.size(), under.size());
    for (size_t r = 0; r < top.size(); ++r) {
        if (top[r] < 0 || under[r] < 0) continue;
        EXPECT_LT(under[r], top[r]) << "row " << r;
        const int interval = (top[r] - under[r]) % 12;
        EXPECT_NE(interval, 1) << "row " << r;
        EXPECT_NE(interval, 11) << "row " << r;
    }
    EXPECT_LE(2 * voice.size(), melody.size());
}

INSTANTIATE_TEST_SUITE_P(Music, SongRules, ::testing::ValuesIn(PIECES),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
