// The tracker-neutral form of a piece of music: samples, one long grid of rows and the playing
// settings. The MOD and S3M writers turn it into their formats; the compositions fill it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int ROWS_PER_PATTERN = 64;

// Note numbers: 48 plays a sample at its base rate (S3M "C-4", MOD "C-2"); one step is a semitone.
constexpr uint8_t NO_NOTE = 255;
constexpr uint8_t NOTE_OFF = 254; // silences the channel (S3M note cut, MOD volume 0)
constexpr uint8_t BASE_NOTE = 48;
constexpr uint8_t NO_VOLUME = 255;

// The effects both writers know. Parameters follow the MOD convention (two nibbles x, y).
enum class Effect : uint8_t {
    none,
    arpeggio,        // xy: semitone offsets of the second and third note
    slide_up,        // xx: pitch slide speed
    slide_down,      // xx
    tone_portamento, // xx: glide towards the cell's note
    vibrato,         // xy: speed, depth
    volume_slide,    // x0 up by x, 0y down by y, per tick after the first
    vibrato_volume_slide,
    position_jump, // xx: order index
    note_cut,      // x: tick at which the note stops
    retrigger,     // x: restart the note every x ticks
    panning,       // x: 0 (left) .. 15 (right); S3M S8x, MOD 8xx (x * 17)
    tempo,         // xx: beats per minute of four rows, 33..255; S3M Txx, MOD Fxx
};

struct Cell {
    uint8_t note = NO_NOTE;
    uint8_t instrument = 0; // 1-based sample number, 0 = keep the channel's sample
    uint8_t volume = NO_VOLUME;
    Effect effect = Effect::none;
    uint8_t param = 0;
    bool operator==(const Cell&) const = default;
};

// An 8-bit sample. loop_length 0 means the sample plays once.
struct Sample {
    std::string name;
    std::vector<int8_t> data;
    uint32_t loop_start = 0;
    uint32_t loop_length = 0;
    uint8_t volume = 64;    // default volume 0..64
    uint32_t base_rate = 0; // S3M: playing rate at BASE_NOTE; MOD samples are made for 8363 Hz
    std::string file_name;  // S3M: the DOS file the tracker loaded it from, 8.3, at most 12 characters
};

struct Song {
    std::string title;
    int channels = 4;
    std::vector<Sample> samples;         // sample n is instrument n + 1
    std::vector<std::vector<Cell>> rows; // rows[row][channel], a whole number of patterns
    uint8_t speed = 6;                   // ticks per row
    uint8_t tempo = 125;                 // beats per minute of four rows
    std::vector<uint8_t> panning;        // S3M: per channel 0 (left) .. 15 (right)
    uint8_t global_volume = 64;          // S3M
    uint8_t master_volume = 48;          // S3M mixing pre-amplification, 16..127
};

// Makes an empty grid of the given number of patterns.
inline void start_grid(Song& song, int patterns) {
    song.rows.assign(size_t(patterns * ROWS_PER_PATTERN), std::vector<Cell>(size_t(song.channels)));
}
