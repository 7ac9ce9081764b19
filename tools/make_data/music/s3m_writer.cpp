// Layout: the 96-byte header, the order list (an even count, ended and padded with 255), the 16-bit
// paragraph pointers (offset / 16) of the sample headers and of the patterns, the channel panning
// table, then the 80-byte sample headers, the packed patterns and the sample data, each starting on
// a 16-byte boundary. A packed pattern is a 16-bit length followed by 64 rows, each row a list of
// channel entries ended by a zero byte.
#include "tools/make_data/music/s3m_writer.h"

#include <cstdint>

#include "tools/make_data/music/pattern_layout.h"

namespace {

constexpr int MAX_CHANNELS = 16;
constexpr int MAX_SAMPLES = 99;
// Serves both as the end marker and as the padding of the order list, so no pattern may have this
// number.
constexpr uint8_t ORDER_END = 255;
constexpr uint8_t S3M_NOTE_CUT = 254;
constexpr uint8_t PAN_TABLE_FOLLOWS = 252;
constexpr size_t SHORT_POINTER_LIMIT = 16 * 0x10000; // 16-bit paragraph pointers reach 1 MiB
constexpr size_t SAMPLE_HEADER_SIZE = 80;

// One effect as stored in a pattern; command 0 stands for no effect and makes put_channel_entry
// leave both bytes out.
struct S3mCommand {
    uint8_t command = 0; // 1 = A, 2 = B, ...
    uint8_t info = 0;
};

bool volume_slide_ok(uint8_t param) {
    const int up = param >> 4, down = param & 0x0F;
    return (up == 0 || down == 0) && up != 15 && down != 15; // nibble F would mean a fine slide
}

// Translates an effect into its S3M letter and parameter. The result is filled in before the range
// is checked, so out may be used only when this returns true.
bool effect_command(Effect effect, uint8_t param, S3mCommand& out) {
    switch (effect) {
    case Effect::none:
        out = {};
        return true;
    case Effect::arpeggio:
        out = {10, param};
        return true;
    case Effect::slide_up:
        out = {6, param};
        // From 0xE0 up, S3M reads the parameter as a fine or extra fine slide, not as a speed.
        return param < 0xE0;
    case Effect::slide_down:
        out = {5, param};
        return param < 0xE0;
    case Effect::tone_portamento:
        out = {7, param};
        return true;
    case Effect::vibrato:
        out = {8, param};
        return true;
    case Effect::volume_slide:
        out = {4, param};
        return volume_slide_ok(param);
    case Effect::vibrato_volume_slide:
        out = {11, param};
        return volume_slide_ok(param);
        out = {12, param};
        return volume_slide_ok(param);
    case Effect::position_jump:
        out = {2, param};
        return true;
    case Effect::note_cut:
        // Command S carries a sub-command in the high nibble, so a cut at tick 3 becomes 0xC3; the
        // tick must fit in the low nibble.
        out = {19, uint8_t(0xC0 | param)};
        return param < 16;
        out = {19, uint8_t(0xD0 | param)};
        return param < 16;
    case Effect::retrigger:
        out = {17, param};
        return param < 16;
    case Effect::panning:
        out = {19, uint8_t(0x80 | (param & 0x0F))};
        return param < 16;
    case Effect::tempo: // T00 .. T1F would slide the tempo instead
        out = {20, param};
        return param > 32;
        out = {15, param};
        return true;
    }
    return false;
}

// Octave in the high nibble, semitone in the low one: note 48 becomes 0x40 and 61 becomes 0x51.
// NO_NOTE must be handled by the caller.
uint8_t s3m_note(uint8_t note) {
    if (note == NOTE_OFF) return S3M_NOTE_CUT;
    return uint8_t((note / 12) << 4 | (note % 12));
}

// Appends one cell, or nothing when the cell is empty. All checks come before the first byte, so a
// refused cell leaves out unchanged.
bool put_channel_entry(Bytes& out, const Cell& cell, int channel, std::string& error) {
    S3mCommand command;
    if (!effect_command(cell.effect, cell.param, command)) {
        error = "effect parameter out of range";
        return false;
    }
    // Notes stop at 95, which packs to 0x7B. The two marker values lie above that and are let
    // through separately.
    if ((cell.note != NO_NOTE && cell.note != NOTE_OFF && cell.note >= 96) ||
        (cell.volume != NO_VOLUME && cell.volume > 64) || cell.instrument > MAX_SAMPLES) {
        error = "note, volume or instrument out of range";
        return false;
    }
    const bool has_note = cell.note != NO_NOTE || cell.instrument != 0;
    const bool has_volume = cell.volume != NO_VOLUME;
    const bool has_command = command.command != 0;
    if (!has_note && !has_volume && !has_command) return true;
    // The low five bits hold the channel and the upper three announce which fields follow, so the
    // fields below must keep this order. Channel 2 with a note and a volume gives 2 + 32 + 64 =
    // 98. At least one flag is set here, so the byte cannot be mistaken for the zero that ends a
    // row.
    put_u8(out,
           uint32_t(channel) | (has_note ? 32u : 0u) | (has_volume ? 64u : 0u) | (has_command ? 128u : 0u));
    if (has_note) {
        // Note and instrument share one flag; an instrument alone therefore still needs a note
        // byte, and 255 marks it as empty.
        put_u8(out, cell.note == NO_NOTE ? 255u : s3m_note(cell.note));
        put_u8(out, cell.instrument);
    }
    if (has_volume) put_u8(out, cell.volume);
    if (has_command) {
        put_u8(out, command.command);
        put_u8(out, command.info);
    }
    return true;
}

// Packs 64 grid rows starting at first_row, which must all exist in the song. A row number added
// to an error counts from the start of the grid, not of the pattern.
bool put_pattern(Bytes& out, const Song& song, int first_row, std::string& error) {
    const size_t start = out.size();
    put_u16_le(out, 0); // packed length, filled in below
    for (int row = first_row; row < first_row + ROWS_PER_PATTERN; ++row) {
        for (int channel = 0; channel < song.channels; ++channel)
            if (!put_channel_entry(out, song.rows[size_t(row)][size_t(channel)], channel, error)) {
                error += " (row " + std::to_string(row) + ")";
                return false;
            }
        put_u8(out, 0);
    }
    // The stored length counts its own two bytes: a pattern without entries is 2 + 64 = 66 bytes
    // long. With 16 full channels it reaches 6210, well within 16 bits.
    set_u16_le(out, start, uint32_t(out.size() - start));
    return true;
}

// The hardware channel of each song channel: left 1..8 and right 1..8 in turn; the panning table
// then places them.
uint8_t channel_setting(int channel) {
    if (channel >= MAX_CHANNELS) return 255; // unused
    // Song channels 0, 1, 2, 3 become 0, 8, 1, 9.
    return uint8_t(channel % 2 == 0 ? channel / 2 : 8 + channel / 2);
}

// Adds the end marker, then rounds up to even: 5 orders take 6 bytes and 6 orders take 8. The
// header's count and the list itself must both use this value.
size_t order_count(const PatternLayout& layout) {
    const size_t with_end = layout.order.size() + 1;
    return with_end + with_end % 2;
}

// Fields are found by offset, so their order and widths are fixed: they add up to 96 bytes, and
// the order list follows directly.
void put_header(Bytes& out, const Song& song, const PatternLayout& layout) {
    put_text(out, song.title, 28);
    put_u8(out, 0x1A);
    put_u8(out, 16); // module type: ST3
    put_u16_le(out, 0);
    put_u16_le(out, uint32_t(order_count(layout)));
    put_u16_le(out, uint32_t(song.samples.size()));
    put_u16_le(out, uint32_t(layout.first_row.size()));
    put_u16_le(out, 0);      // flags
    put_u16_le(out, 0x1320); // made with version 3.20
    put_u16_le(out, 2);      // unsigned samples
    put_text(out, "SCRM", 4);
    put_u8(out, song.global_volume);
    put_u8(out, song.speed);
    put_u8(out, song.tempo);
    // The top bit selects stereo and the other seven hold the pre-amplification, so the default of
    // 48 is stored as 0xB0.
    put_u8(out, 0x80u | song.master_volume); // stereo
    put_u8(out, 16);                         // click removal channels
    put_u8(out, PAN_TABLE_FOLLOWS);
    put_text(out, "", 8);
    put_u16_le(out, 0); // no special data
    for (int channel = 0; channel < 32; ++channel)
        put_u8(out, channel < song.channels ? channel_setting(channel) : 255u);
    for (size_t i = 0; i < order_count(layout); ++i)
        put_u8(out, i < layout.order.size() ? uint32_t(layout.order[i]) : ORDER_END);
}

// The fields must add up to SAMPLE_HEADER_SIZE, because the caller copies the result into a slot
// of that size. data_offset must be a multiple of 16, or the division would lose its remainder.
void put_sample_header(Bytes& out, const Sample& sample, size_t data_offset) {
    const uint32_t paragraph = uint32_t(data_offset / 16);
    const bool looped = sample.loop_length > 0;
    put_u8(out, 1); // sampled instrument
    put_text(out, sample.file_name, 12);
    // The 24-bit paragraph is split with its high byte first: offset 0x123450 is paragraph
    // 0x12345, stored as 0x01 and then 0x2345.
    put_u8(out, paragraph >> 16);
    put_u16_le(out, paragraph);
    put_u32_le(out, uint32_t(sample.data.size()));
    put_u32_le(out, looped ? sample.loop_start : 0);
    // The loop end is exclusive: start 100 and length 50 give 150.
    put_u32_le(out, looped ? sample.loop_start + sample.loop_length : 0);
    put_u8(out, sample.volume);
    put_u8(out, 0);
    put_u8(out, 0); // not packed
    put_u8(out, looped ? 1u : 0u);
    put_u32_le(out, sample.base_rate);
    put_text(out, "", 12);
    put_text(out, sample.name, 28);
    put_text(out, "SCRS", 4);
}

// Relies on error being empty on entry, since the result is read from it. When several checks
// fail, the last message stands.
bool check_song(const Song& song, const PatternLayout& layout, std::string& error) {
    if (song.channels < 1 || song.channels > MAX_CHANNELS)
        error = "1 to 16 channels needed";
    else if (song.samples.size() > MAX_SAMPLES)
        error = "more than 99 samples";
    else if (layout.order.empty() || layout.order.size() > 254)
        error = "1 to 254 orders needed";
    else if (int(song.panning.size()) != song.channels)
        error = "one panning value per channel needed";
    for (const Sample& sample : song.samples)
        if (sample.volume > 64 || sample.loop_start + sample.loop_length > sample.data.size() ||
            sample.base_rate == 0)
            error = "sample \"" + sample.name + "\" has bad loop points, volume or rate";
        else if (sample.file_name.size() > 12)
            error = "sample \"" + sample.name + "\" has a file name longer than 12 characters";
    return error.empty();
}

} // namespace

// Writes the file front to back, reserving room for the pointers and sample headers and filling
// them in once the offsets are known. After a failure out may hold a partial file.
bool write_s3m(const Song& song, Bytes& out, std::string& error) {
    out.clear();
    error.clear();
    const PatternLayout layout = lay_out_patterns(song);
    if (!check_song(song, layout, error)) return false;
    put_header(out, song, layout);
    const size_t pointers = out.size();
    // Two bytes per pointer, those of the samples first and those of the patterns after them.
    put_text(out, "", 2 * (song.samples.size() + layout.first_row.size()));
    for (int channel = 0; channel < 32; ++channel)
        put_u8(out, channel < song.channels ? 0x20u | (song.panning[size_t(channel)] & 0x0Fu) : 0u);
    pad_to_multiple(out, 16);

    // Starts on a 16-byte boundary, and as 80 is five paragraphs, each later header does too
    // without padding.
    const size_t sample_headers = out.size();
    put_text(out, "", SAMPLE_HEADER_SIZE * song.samples.size());
    for (size_t p = 0; p < layout.first_row.size(); ++p) {
        pad_to_multiple(out, 16);
        // Only the start of a pattern has to be reachable by its pointer, so this is tested after
        // padding and before packing.
        if (out.size() >= SHORT_POINTER_LIMIT) {
            error = "patterns reach beyond the first megabyte";
            return false;
        }
        set_u16_le(out, pointers + 2 * (song.samples.size() + p), uint32_t(out.size() / 16));
        if (!put_pattern(out, song, layout.first_row[p], error)) return false;
    }
    for (size_t s = 0; s < song.samples.size(); ++s) {
        pad_to_multiple(out, 16);
        Bytes header;
        // The data offset is known only now, so the header is built apart and copied over its
        // reserved slot.
        put_sample_header(header, song.samples[s], out.size());
        std::copy(header.begin(), header.end(), out.begin() + long(sample_headers + s * SAMPLE_HEADER_SIZE));
        set_u16_le(out, pointers + 2 * s, uint32_t((sample_headers + s * SAMPLE_HEADER_SIZE) / 16));
        // Flipping the top bit turns signed samples into unsigned ones: -128 becomes 0, 0 becomes
        // 128 and 127 becomes 255.
        for (int8_t value : song.samples[s].data) put_u8(out, uint8_t(value) ^ 0x80u);
    }
    pad_to_multiple(out, 16);
    if (out.size() >= SHORT_POINTER_LIMIT * 256)
        error = "sample data beyond the reach of 24-bit paragraph pointers";
    return error.empty();
}
