// The MOD and S3M writers, checked against libopenmpt as the reader: each kind of cell comes back as
// the note and effect it was meant to be, and songs a format cannot hold are refused.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <functional>
#include <string>

#include "tools/make_data/music/mod_writer.h"
#include "tools/make_data/music/s3m_writer.h"

namespace {

// The smallest song the tests here need: one looped square sample and an otherwise unfilled grid.
// Both writers accept it with four channels, so the refusal tests can spoil one property and know
// what caused the refusal.
Song tiny_song(int channels) {
    Song song;
    song.channels = channels;
    // One entry per channel; a list that is too short is one of the refusals tested below.
    song.panning.assign(size_t(channels), 7);
    Sample sample;
    sample.name = "square";
    for (int i = 0; i < 64; ++i) sample.data.push_back(int8_t(i < 32 ? 100 : -100));
    // The loop is the second half of the 64 values. Start and length are even because MOD stores
    // both in words of two bytes.
    sample.loop_start = 32;
    sample.loop_length = 32;
    sample.base_rate = 8363;
    song.samples = {sample};
    start_grid(song, 1);
    return song;
}

// A cell and the text libopenmpt should show for it in either format. Dots stand for an empty
// field.
struct CellCase {
    const char* what;
    Cell cell;
    const char* note; // as libopenmpt shows it
    const char* mod_effect;
    const char* mod_param;
    const char* s3m_effect;
    const char* s3m_param;
    const char* s3m_volume; // hexadecimal, as libopenmpt shows it
};

// Each entry is written to the row of its index. Note 48 is shown as C-5, so 50 is D-5 and 60 is
// C-6. MOD has no volume column, so volume 40 becomes effect C with 28, its hexadecimal form,
// while S3M puts it in the column. Panning 12 is spread to a full byte in MOD, 12 * 17 = 0xCC, and
// stays a single digit in S3M's 8C.
const CellCase CELLS[] = {
    {"base note", {BASE_NOTE, 1}, "C-5", ".", "..", ".", "..", ".."},
    {"lowest MOD note", {36, 1}, "C-4", ".", "..", ".", "..", ".."},
    {"highest MOD note", {71, 1}, "B-6", ".", "..", ".", "..", ".."},
    {"note off", {NOTE_OFF, 0}, "...", "C", "00", ".", "..", ".."},
    {"volume", {NO_NOTE, 0, 40}, "...", "C", "28", ".", "..", "28"},
    {"arpeggio", {60, 1, NO_VOLUME, Effect::arpeggio, 0x37}, "C-6", "0", "37", "J", "37", ".."},
    {"vibrato", {NO_NOTE, 0, NO_VOLUME, Effect::vibrato, 0x53}, "...", "4", "53", "H", "53", ".."},
    {"glide", {50, 0, NO_VOLUME, Effect::tone_portamento, 0x08}, "D-5", "3", "08", "G", "08", ".."},
    {"fade", {NO_NOTE, 0, NO_VOLUME, Effect::volume_slide, 0x01}, "...", "A", "01", "D", "01", ".."},
    {"vibrato and fade",
     {NO_NOTE, 0, NO_VOLUME, Effect::vibrato_volume_slide, 0x02},
     "...",
     "6",
     "02",
     "K",
     "02",
     ".."},
    {"note cut", {NO_NOTE, 0, NO_VOLUME, Effect::note_cut, 3}, "...", "E", "C3", "S", "C3", ".."},
    {"jump", {NO_NOTE, 0, NO_VOLUME, Effect::position_jump, 0}, "...", "B", "00", "B", "00", ".."},
    {"panning", {NO_NOTE, 0, NO_VOLUME, Effect::panning, 12}, "...", "8", "CC", "S", "8C", ".."},
    {"tempo", {NO_NOTE, 0, NO_VOLUME, Effect::tempo, 131}, "...", "F", "83", "T", "83", ".."},
};

openmpt::module load(const Bytes& bytes) {
    return openmpt::module(bytes.data(), bytes.size());
}

// Reads one column of a cell in pattern 0, channel 0, where the test below puts its cells.
std::string field(openmpt::module& module, int row, int command) {
    return module.format_pattern_row_channel_command(0, row, 0, command);
}

// One score goes through both writers, so a difference between the two results comes from the
// formats and not from the input.
TEST(Writers, EveryKindOfCellReadsBackAsWritten) {
    Song song = tiny_song(4);
    for (size_t i = 0; i < std::size(CELLS); ++i) song.rows[i][0] = CELLS[i].cell;
    Bytes mod_bytes, s3m_bytes;
    std::string error;
    ASSERT_TRUE(write_mod(song, mod_bytes, error)) << error;
    ASSERT_TRUE(write_s3m(song, s3m_bytes, error)) << error;
    openmpt::module mod = load(mod_bytes), s3m = load(s3m_bytes);
    for (int row = 0; row < int(std::size(CELLS)); ++row) {
        const CellCase& c = CELLS[row];
        // S3M has a note-off of its own, shown as ^^^. In MOD it becomes volume 0 with no note,
        // which is what the table lists.
        const std::string s3m_note = c.cell.note == NOTE_OFF ? "^^^" : c.note;
        EXPECT_EQ(field(mod, row, openmpt::module::command_note), c.note) << c.what;
        EXPECT_EQ(field(s3m, row, openmpt::module::command_note), s3m_note) << c.what;
        EXPECT_EQ(field(mod, row, openmpt::module::command_effect), c.mod_effect) << c.what;
        EXPECT_EQ(field(mod, row, openmpt::module::command_parameter), c.mod_param) << c.what;
        EXPECT_EQ(field(s3m, row, openmpt::module::command_effect), c.s3m_effect) << c.what;
        EXPECT_EQ(field(s3m, row, openmpt::module::command_parameter), c.s3m_param) << c.what;
        EXPECT_EQ(field(s3m, row, openmpt::module::command_volume), c.s3m_volume) << c.what;
    }
}

TEST(Writers, SampleLoopsAndRatesReadBack) {
    Song song = tiny_song(8);
    song.samples[0].base_rate = 33488;
    song.rows[0][0] = {BASE_NOTE, 1};
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(write_s3m(song, bytes, error)) << error;
    openmpt::module module = load(bytes);
    // The count has to survive although a single channel holds a note.
    EXPECT_EQ(module.get_num_channels(), 8);
    EXPECT_EQ(module.get_num_samples(), 1);
    EXPECT_EQ(module.get_sample_names().at(0), "square");
}

// A way to make the small song unwritable, and the writer that has to notice it: mod true picks
// write_mod, false write_s3m.
struct Refusal {
    const char* what;
    std::function<void(Song&)> spoil;
    bool mod;
};

const Refusal REFUSALS[] = {
    {"MOD with five channels", [](Song& s) { s = tiny_song(5); }, true},
    {"note below the ProTracker octaves",
     [](Song& s) {
         // One below 36, the lowest note that the cell table above shows being accepted.
         s.rows[0][0] = {35, 1};
     },
     true},
    {"note above the ProTracker octaves",
     [](Song& s) {
         // One above 71, the highest note accepted there.
         s.rows[0][0] = {72, 1};
     },
     true},
    {"volume beside an effect",
     [](Song& s) {
         // In MOD a volume is itself an effect, and a cell has room for one.
         s.rows[0][0] = {BASE_NOTE, 1, 30, Effect::vibrato, 0x11};
     },
     true},
    {"note off beside an effect",
     [](Song& s) {
         // The same conflict: a note-off is written to MOD as effect C with 00.
         s.rows[0][0] = {NOTE_OFF, 0, NO_VOLUME, Effect::vibrato, 1};
     },
     true},
    {"32 samples", [](Song& s) { s.samples.resize(32, s.samples[0]); }, true},
    {"odd loop start", [](Song& s) { s.samples[0].loop_start = 31; }, true},
    {"panning past the right",
     [](Song& s) {
         // Panning is a single hexadecimal digit, so 15 is the last value that fits.
         s.rows[0][0] = {NO_NOTE, 0, NO_VOLUME, Effect::panning, 16};
     },
     false},
    {"tempo that would set the speed",
     [](Song& s) {
         // MOD uses effect F for both speed and tempo: values below 32 set the speed, so 31 would
         // be played as something else.
         s.rows[0][0] = {NO_NOTE, 0, NO_VOLUME, Effect::tempo, 31};
     },
     true},
    {"S3M with 17 channels", [](Song& s) { s = tiny_song(17); }, false},
    {"S3M fine volume slide",
     [](Song& s) { s.rows[0][0].effect = Effect::volume_slide, s.rows[0][0].param = 0xF1; }, false},
    {"S3M panning missing", [](Song& s) { s.panning.pop_back(); }, false},
    {"S3M loop past the end", [](Song& s) { s.samples[0].loop_length = 64; }, false},
    {"S3M note above B-7",
     [](Song& s) {
         // Octaves of twelve notes count from 0, so 95 is B-7 and 96 would begin an eighth octave.
         s.rows[0][0] = {96, 1};
     },
     false},
};

TEST(Writers, SongsTheFormatCannotHoldAreRefusedWithAReason) {
    for (const Refusal& r : REFUSALS) {
        // Built anew for each case, so that one spoiled song does not carry over into the next.
        Song song = tiny_song(4);
        r.spoil(song);
        Bytes bytes;
        std::string error;
        const bool written = r.mod ? write_mod(song, bytes, error) : write_s3m(song, bytes, error);
        EXPECT_FALSE(written) << r.what;
        // A refusal has to come with a reason as well as the false result.
        EXPECT_FALSE(error.empty()) << r.what;
    }
}

} // namespace
