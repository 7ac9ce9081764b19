// Layout: 20-byte title, 31 sample records of 30 bytes, song length, restart byte, 128 orders, the
// tag at byte 1080, the patterns (64 rows x 4 channels x 4 bytes) and the signed 8-bit sample data.
// Lengths and loop points are big-endian counts of 16-bit words.
#include "tools/make_data/music/mod_writer.h"

#include <cstdint>

#include "tools/make_data/music/pattern_layout.h"

namespace {

// Turns a Song into the bytes of a four-channel ProTracker module, or stops with a message in the
// caller's error string. write_mod lays the song out in patterns and checks the format's limits,
// then appends header, pattern cells and sample data in file order, since nothing is patched
// afterwards. Each cell is packed into four bytes from a period, an instrument number and one
// command. Helpers report failure by returning false, and the message passes up unchanged except
// that a cell's gains its row.
constexpr int MOD_CHANNELS = 4;
constexpr int MOD_SAMPLES = 31;
constexpr int MAX_ORDERS = 128;
constexpr int MAX_PATTERNS = 64;
// The record holds the length as a 16-bit count of words, so 65535 words is the ceiling.
constexpr size_t MAX_SAMPLE_BYTES = 2 * 65535;
constexpr int LOWEST_NOTE = 36; // ProTracker C-1; BASE_NOTE is C-2

// Amiga periods of C-1 .. B-3 at finetune 0.
constexpr uint16_t PERIODS[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                  428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                  214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// The effect must stay within 0..15: put_cell ORs it into the low half of a byte whose high half
// belongs to the instrument.
struct ModCommand {
    uint8_t effect = 0;
    uint8_t param = 0;
};

// May fill the command and still return false, so the result counts only when it returns true.
bool effect_command(Effect effect, uint8_t param, ModCommand& command) {
    switch (effect) {
    case Effect::none:
        command = {0, 0};
        return true;
    case Effect::arpeggio:
        command = {0x0, param};
        return true;
    case Effect::slide_up:
        command = {0x1, param};
        return true;
    case Effect::slide_down:
        command = {0x2, param};
        return true;
    case Effect::tone_portamento:
        command = {0x3, param};
        return true;
    case Effect::vibrato:
        command = {0x4, param};
        return true;
        command = {0x5, param};
        return true;
    case Effect::vibrato_volume_slide:
        command = {0x6, param};
        return true;
        command = {0x9, param};
        return true;
    case Effect::volume_slide:
        command = {0xA, param};
        return true;
    case Effect::position_jump:
        command = {0xB, param};
        return true;
    case Effect::retrigger:
        // Extended commands keep their kind in the parameter's high digit, leaving 0..15 for the
        // value: a retrigger of 3 becomes E93.
        command = {0xE, uint8_t(0x90 | (param & 0x0F))};
        return param < 16;
    case Effect::note_cut:
        command = {0xE, uint8_t(0xC0 | (param & 0x0F))};
        return param < 16;
    case Effect::panning:
        // Multiplying by 17 spreads 0..15 over the whole byte: 0 stays 0, 8 gives 136 and 15 gives
        // 255.
        command = {0x8, uint8_t((param & 0x0F) * 17)};
        return param < 16;
    case Effect::tempo: // below 32, Fxx would set the ticks per row instead
        command = {0xF, param};
        return param > 32;
        command = {0xE, uint8_t(0xD0 | (param & 0x0F))};
        return param < 16;
    }
    // An effect with no case ends here, and cell_command reports it with the same message as a bad
    // parameter.
    return false;
}

// The one effect column carries the volume (Cxx) and the note off (C00) when no other effect is set.
bool cell_command(const Cell& cell, ModCommand& command, std::string& error) {
    const bool has_volume = cell.volume != NO_VOLUME || cell.note == NOTE_OFF;
    if (has_volume && cell.effect != Effect::none) {
        error = "a cell has both a volume and an effect";
        return false;
    }
    if (has_volume) {
        // A note off wins over any volume in the same cell.
        command = {0xC, uint8_t(cell.note == NOTE_OFF ? 0 : cell.volume)};
        if (command.param > 64) error = "volume above 64";
        return command.param <= 64;
    }
    if (!effect_command(cell.effect, cell.param, command)) {
        error = "effect parameter out of range";
        return false;
    }
    return true;
}

// Every check comes before the first put_u8, so a rejected cell adds no bytes.
bool put_cell(Bytes& out, const Cell& cell, std::string& error) {
    uint32_t period = 0;
    if (cell.note != NO_NOTE && cell.note != NOTE_OFF) {
        // Note 36 gives index 0 and period 856, note 48 gives 12 and 428, and note 71 gives 35 and
        // 113, the last entry.
        const int index = int(cell.note) - LOWEST_NOTE;
        if (index < 0 || index >= 36) {
            error = "note " + std::to_string(cell.note) + " outside the ProTracker octaves";
            return false;
        }
        period = PERIODS[index];
    }
    ModCommand command;
    if (!cell_command(cell, command, error)) return false;
    if (cell.instrument > MOD_SAMPLES) {
        error = "instrument number above 31";
        return false;
    }
    // The instrument number is split across two bytes around the 12-bit period. Instrument 17
    // (0x11) at period 428 (0x1AC) gives 0x11, 0xAC, then 0x10 with the effect in its low digit.
    put_u8(out, (cell.instrument & 0xF0u) | (period >> 8));
    put_u8(out, period);
    put_u8(out, uint32_t(cell.instrument & 0x0Fu) << 4 | command.effect);
    put_u8(out, command.param);
    return true;
}

// Rounds up, so 5 bytes count as 3 words; write_mod adds the matching pad byte after odd-sized
// data.
uint32_t words(size_t bytes) {
    return uint32_t((bytes + 1) / 2);
}

bool put_sample_record(Bytes& out, const Sample& sample, std::string& error) {
    // Loop points must be even because they are stored halved, and an odd one would lose a byte.
    if (sample.data.size() > MAX_SAMPLE_BYTES || sample.volume > 64 || sample.loop_start % 2 != 0 ||
        sample.loop_length % 2 != 0 || sample.loop_start + sample.loop_length > sample.data.size()) {
        error = "sample \"" + sample.name + "\" does not fit a ProTracker sample record";
        return false;
    }
    put_text(out, sample.name, 22);
    put_u16_be(out, words(sample.data.size()));
    put_u8(out, 0); // finetune
    put_u8(out, sample.volume);
    put_u16_be(out, sample.loop_length > 0 ? sample.loop_start / 2 : 0);
    // A repeat length of one word is the format's mark for a sample that does not loop.
    put_u16_be(out, sample.loop_length > 0 ? sample.loop_length / 2 : 1);
    return true;
}

bool put_header(Bytes& out, const Song& song, const PatternLayout& layout, std::string& error) {
    put_text(out, song.title, 20);
    // All 31 records are written however few samples the song has, because the tag's fixed offset
    // depends on it: 20 + 31 x 30 + 1 + 1 + 128 = 1080.
    for (int i = 0; i < MOD_SAMPLES; ++i) {
        if (i >= int(song.samples.size())) {
            put_text(out, "", 22);
            for (uint32_t b : {0u, 0u, 0u, 0u, 0u, 0u, 0u, 1u}) put_u8(out, b); // empty, repeat length 1
        } else if (!put_sample_record(out, song.samples[size_t(i)], error)) {
            return false;
        }
    }
    put_u8(out, uint32_t(layout.order.size()));
    put_u8(out, 127);
    for (int i = 0; i < MAX_ORDERS; ++i)
        put_u8(out, i < int(layout.order.size()) ? uint32_t(layout.order[size_t(i)]) : 0u);
    put_text(out, "M.K.", 4);
    return true;
}

// Relies on error being empty on entry, as write_mod leaves it, since the result is read from the
// string. Only the first failed test is reported.
bool check_song(const Song& song, const PatternLayout& layout, std::string& error) {
    if (song.channels != MOD_CHANNELS)
        error = "a ProTracker module has 4 channels";
    else if (song.samples.size() > MOD_SAMPLES)
        error = "more than 31 samples";
    else if (layout.order.empty() || layout.order.size() > MAX_ORDERS)
        error = "1 to 128 orders needed";
    else if (layout.first_row.size() > MAX_PATTERNS)
        error = "more than 64 distinct patterns";
    else if (song.speed != 6 || song.tempo != 125)
        error = "speed and tempo other than 6 and 125 need effects";
    return error.empty();
}

} // namespace

// On failure, out may hold part of a module, so use it only when this returns true.
bool write_mod(const Song& song, Bytes& out, std::string& error) {
    out.clear();
    error.clear();
    const PatternLayout layout = lay_out_patterns(song);
    if (!check_song(song, layout, error) || !put_header(out, song, layout, error)) return false;
    for (int first : layout.first_row)
        for (int row = first; row < first + ROWS_PER_PATTERN; ++row)
            for (const Cell& cell : song.rows[size_t(row)])
                if (!put_cell(out, cell, error)) {
                    // The row counts from the start of the song, not of the pattern.
                    error += " (row " + std::to_string(row) + ")";
                    return false;
                }
    // Sample data carries no names or offsets, so it must follow the order of the header's
    // records.
    for (const Sample& sample : song.samples) {
        for (int8_t value : sample.data) put_u8(out, uint8_t(value));
        if (sample.data.size() % 2 != 0) put_u8(out, 0);
    }
    return true;
}
