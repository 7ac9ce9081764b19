// How the two pieces are written, checked on the generator's own score: a tempo that holds (a
// change only where a listener takes it for a musical choice), samples that a musician took from
// recordings rather than computed to a power-of-two cycle, tuned to the note the player gives their
// base note, and no held note left ringing where its part has gone quiet.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/make_data/music/arrange.h"
#include "tools/make_data/music/compositions.h"
#include "tools/make_data/music/gripnel_parts.h"
#include "tools/make_data/music/live_parts.h"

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

// A looped note sounds until something stops it. One whose channel then says nothing for six bars
// (no note, no volume, no effect) has been forgotten by its part and drones on under the next section.
TEST_P(SongRules, NoLoopedNoteRingsOnThroughSixSilentBars) {
    const Song song = GetParam().compose();
    const int limit = 6 * ROWS_PER_BAR;
    for (int channel = 0; channel < song.channels; ++channel) {
        bool sounding = false;
        int silent = 0, struck = 0;
        for (int row = 0; row < int(song.rows.size()); ++row) {
            const Cell& cell = song.rows[size_t(row)][size_t(channel)];
            if (cell == Cell{}) {
                if (sounding && ++silent == limit)
                    ADD_FAILURE() << "channel " << channel + 1 << ": the note struck at row " << struck
                                  << " rings on through row " << row;
                continue;
            }
            silent = 0;
            if (cell.note == NOTE_OFF || cell.volume == 0 || cell.effect == Effect::note_cut) {
                sounding = false;
            } else if (cell.note != NO_NOTE && cell.instrument != 0) {
                sounding = song.samples.at(size_t(cell.instrument - 1)).loop_length > 0;
                struck = row;
            }
        }
    }
}

// The pitch a looped sample sounds at `rate`, in semitones (MIDI numbers): the lag near `period`
// multiples of the expected cycle at which the loop, read round and round, best matches itself.
double loop_pitch(const Sample& sample, double rate, double expected_pitch) {
    const size_t n = sample.loop_length;
    auto at = [&](size_t i) { return double(sample.data[sample.loop_start + i % n]); };
    const double cycle = rate / (440.0 * std::pow(2.0, (expected_pitch - 69.0) / 12.0));
    const double cycles = std::max(1.0, std::round(256.0 / cycle)); // a long lag: a finer measure
    auto match = [&](long lag) {
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i) sum += at(i) * at(i + size_t(lag));
        return sum;
    };
    const long around = std::lround(cycle * cycles), reach = std::lround(cycle * cycles * 0.03) + 1;
    long best = around - reach;
    for (long lag = around - reach; lag <= around + reach; ++lag)
        if (match(lag) > match(best)) best = lag;
    const double a = match(best - 1), b = match(best), c = match(best + 1);
    const double lag = double(best) + 0.5 * (a - c) / (a - 2.0 * b + c);
    return 69.0 + 12.0 * std::log2(rate * cycles / lag / 440.0);
}

// Each tone sounds its voice's pitch where the player plays its base note: an S3M sample at its own
// playing rate, a MOD sample at the rate of period 428 on a PAL Amiga (7093789.2 / 856 Hz), which the
// players keep; a sample made for the 8363 Hz that PC trackers name would be 16 cents flat.
struct Tuning {
    const char* piece;
    Song (*compose)();
    uint8_t instrument;
    int pitch;
};

void PrintTo(const Tuning& tuning, std::ostream* out) {
    *out << tuning.piece << " instrument " << int(tuning.instrument);
}

const Tuning TUNINGS[] = {
    {"live", compose_live, BASS, LIVE_BASS.base_pitch},
    {"live", compose_live, PIANO_LEAD, LIVE_PIANO.base_pitch},
    {"live", compose_live, SAW_LEAD, LIVE_SAW.base_pitch},
    {"live", compose_live, PLUCK, LIVE_PLUCK.base_pitch},
    {"gripnel", compose_gripnel, G_BASS, G_BASS_VOICE.base_pitch},
    {"gripnel", compose_gripnel, G_LEAD, G_LEAD_VOICE.base_pitch},
    {"gripnel", compose_gripnel, G_PLUCK, G_PLUCK_VOICE.base_pitch},
};

class SampleTuning : public ::testing::TestWithParam<Tuning> {};

TEST_P(SampleTuning, LoopSoundsTheVoicesPitchAtTheBaseNote) {
    const Song song = GetParam().compose();
    const Sample& sample = song.samples.at(GetParam().instrument - 1u);
    ASSERT_GT(sample.loop_length, 0u) << sample.name;
    const bool mod = std::string(GetParam().piece) == "live";
    const double rate = mod ? 7093789.2 / 856.0 : double(sample.base_rate);
    const double cents = 100.0 * (loop_pitch(sample, rate, GetParam().pitch) - GetParam().pitch);
    EXPECT_NEAR(cents, 0.0, 8.0) << sample.name;
}

INSTANTIATE_TEST_SUITE_P(Music, SampleTuning, ::testing::ValuesIn(TUNINGS), [](const auto& test) {
    return std::string(test.param.piece) + "_" + std::to_string(test.index);
});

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
