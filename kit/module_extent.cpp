// The data blocks of MOD and S3M files. Every read goes through the bounded readers below, which
// see the bytes past the file's end as zeros, so that a cut file is measured without reading
// outside it, and which note how far they looked; all offsets are 64-bit, far beyond what a 16-bit
// or 32-bit field can reach.
#include "kit/module_extent.h"

#include <algorithm>
#include <cstring>

#include "kit/header_rules.h"

namespace {

struct FileBytes {
    const uint8_t* data;
    size_t size;
    uint64_t* reach; // one past the furthest byte read
};

uint64_t byte_at(FileBytes file, uint64_t at) {
    *file.reach = std::max(*file.reach, at + 1);
    return at < file.size ? file.data[at] : 0;
}
uint64_t be16_at(FileBytes file, uint64_t at) {
    return byte_at(file, at) << 8 | byte_at(file, at + 1);
}
uint64_t le16_at(FileBytes file, uint64_t at) {
    return byte_at(file, at) | byte_at(file, at + 1) << 8;
}
uint64_t le32_at(FileBytes file, uint64_t at) {
    return le16_at(file, at) | le16_at(file, at + 2) << 16;
}
bool text_at(FileBytes file, uint64_t at, const char* text) {
    const size_t length = std::strlen(text);
    *file.reach = std::max(*file.reach, at + length);
    return at <= file.size && file.size - at >= length && std::memcmp(file.data + at, text, length) == 0;
}

// The blocks seen so far: the end of those the file must hold, the end of all, and where the
// first sample data starts.
struct Blocks {
    uint64_t required_end = 0;
    uint64_t end = 0;
    uint64_t first_sample = NO_SAMPLE_DATA;
};

void add_block(Blocks& blocks, uint64_t start, uint64_t length) {
    if (length == 0) return;
    blocks.required_end = std::max(blocks.required_end, start + length);
    blocks.end = std::max(blocks.end, start + length);
}

void add_sample(Blocks& blocks, uint64_t start, uint64_t length) {
    if (length == 0) return;
    blocks.end = std::max(blocks.end, start + length);
    blocks.first_sample = std::min(blocks.first_sample, start);
}

ModuleExtent extent_of(const Blocks& blocks, uint64_t reach) {
    return {blocks.required_end, blocks.end, blocks.first_sample, reach};
}

// ProTracker layout.
constexpr uint64_t MOD_INSTRUMENTS = 31;
constexpr uint64_t MOD_INSTRUMENT_BYTES = 30;
constexpr uint64_t MOD_SAMPLE_LENGTH_FIELD = 22; // big-endian, in two-byte words
constexpr uint64_t MOD_FIRST_INSTRUMENT = 20;
constexpr uint64_t MOD_SONG_LENGTH_OFFSET = MOD_FIRST_INSTRUMENT + MOD_INSTRUMENTS * MOD_INSTRUMENT_BYTES;
constexpr uint64_t MOD_ORDERS_OFFSET = MOD_SONG_LENGTH_OFFSET + 2;
constexpr uint64_t MOD_ORDERS = 128;
constexpr uint64_t MOD_PATTERNS_OFFSET = MOD_TAG_OFFSET + 4;
constexpr uint64_t MOD_ROW_BYTES_PER_CHANNEL = 64 * 4;
// A sample of one word is an empty slot (trackers wrote it for "no sample"); it stores nothing.
constexpr uint64_t MOD_EMPTY_SAMPLE_WORDS = 1;
// A sample packed with 4-bit ADPCM starts with this tag and a 16-byte table, then two samples a byte.
constexpr const char* ADPCM_TAG = "ADPCM";
constexpr uint64_t ADPCM_TABLE_BYTES = 16;

// The patterns named by the first `orders` entries of the order list (entries of 128 and above name
// no pattern the format can hold).
uint64_t mod_patterns_named(FileBytes file, uint64_t orders) {
    uint64_t patterns = 0;
    for (uint64_t i = 0; i < std::min(orders, MOD_ORDERS); ++i) {
        const uint64_t pattern = byte_at(file, MOD_ORDERS_OFFSET + i);
        if (pattern < MOD_ORDERS) patterns = std::max(patterns, pattern + 1);
    }
    return patterns;
}

uint64_t mod_sample_bytes(FileBytes file, uint64_t at, uint64_t words) {
    if (words <= MOD_EMPTY_SAMPLE_WORDS) return 0;
    if (text_at(file, at, ADPCM_TAG)) return std::strlen(ADPCM_TAG) + ADPCM_TABLE_BYTES + words;
    return 2 * words;
}

uint64_t mod_channels(FileBytes file) {
    uint8_t tag[4];
    for (uint64_t i = 0; i < 4; ++i) tag[i] = uint8_t(byte_at(file, MOD_TAG_OFFSET + i));
    return uint64_t(mod_tag_channels(tag));
}

uint64_t mod_song_patterns(FileBytes file) {
    return mod_patterns_named(file, byte_at(file, MOD_SONG_LENGTH_OFFSET));
}

// The layout with `patterns` stored, of which the song plays the first `song_patterns`: those the
// file must hold; the rest are padding to the decoder, which skips them to find the samples.
ModuleExtent mod_extent_with(FileBytes file, uint64_t patterns, uint64_t song_patterns) {
    const uint64_t pattern_bytes = MOD_ROW_BYTES_PER_CHANNEL * mod_channels(file);
    Blocks blocks;
    add_block(blocks, 0, MOD_PATTERNS_OFFSET + std::min(patterns, song_patterns) * pattern_bytes);
    uint64_t at = MOD_PATTERNS_OFFSET + patterns * pattern_bytes;
    for (uint64_t i = 0; i < MOD_INSTRUMENTS; ++i) {
        const uint64_t words =
            be16_at(file, MOD_FIRST_INSTRUMENT + i * MOD_INSTRUMENT_BYTES + MOD_SAMPLE_LENGTH_FIELD);
        const uint64_t bytes = mod_sample_bytes(file, at, words);
        add_sample(blocks, at, bytes);
        at += bytes;
    }
    return extent_of(blocks, *file.reach);
}

// S3M layout: offsets in the header, in instrument headers, and parapointers in 16-byte units.
constexpr uint64_t S3M_INSTRUMENT_COUNT_OFFSET = 0x22;
constexpr uint64_t S3M_PATTERN_COUNT_OFFSET = 0x24;
constexpr uint64_t S3M_PANNING_FLAG_OFFSET = 0x35;
constexpr uint64_t S3M_PANNING_PRESENT = 252;
constexpr uint64_t S3M_PANNING_BYTES = 32;
constexpr uint64_t S3M_PARAGRAPH = 16;
constexpr uint64_t S3M_INSTRUMENT_BYTES = 0x50;
constexpr uint64_t S3M_SAMPLE_POINTER_HIGH = 0x0D; // the sample data's parapointer: a high byte,
constexpr uint64_t S3M_SAMPLE_POINTER_LOW = 0x0E;  // then a little-endian word
constexpr uint64_t S3M_SAMPLE_LENGTH = 0x10;       // in samples, 32-bit little-endian
constexpr uint64_t S3M_SAMPLE_PACKING = 0x1E;
constexpr uint64_t S3M_SAMPLE_FLAGS = 0x1F;
constexpr uint64_t S3M_SAMPLE_TYPE = 1;
constexpr uint64_t S3M_PACKED_ADPCM = 4;
constexpr uint64_t S3M_FLAG_STEREO = 2;
constexpr uint64_t S3M_FLAG_16_BIT = 4;
// A packed pattern: a length word, then 64 rows, each a run of channel entries ended by a zero
// byte. An entry's first byte says what follows: note and instrument, volume, effect and value.
constexpr uint64_t S3M_PATTERN_LENGTH_BYTES = 2;
constexpr uint64_t S3M_PATTERN_ROWS = 64;
constexpr uint64_t S3M_HAS_NOTE = 0x20;
constexpr uint64_t S3M_HAS_VOLUME = 0x40;
constexpr uint64_t S3M_HAS_EFFECT = 0x80;

uint64_t s3m_sample_bytes(FileBytes file, uint64_t instrument) {
    const uint64_t length = le32_at(file, instrument + S3M_SAMPLE_LENGTH);
    const uint64_t flags = byte_at(file, instrument + S3M_SAMPLE_FLAGS);
    if (byte_at(file, instrument + S3M_SAMPLE_PACKING) == S3M_PACKED_ADPCM &&
        (flags & (S3M_FLAG_STEREO | S3M_FLAG_16_BIT)) == 0)
        return length == 0 ? 0 : ADPCM_TABLE_BYTES + (length + 1) / 2;
    return length * (flags & S3M_FLAG_16_BIT ? 2 : 1) * (flags & S3M_FLAG_STEREO ? 2 : 1);
}

void add_s3m_instrument(FileBytes file, Blocks& blocks, uint64_t instrument) {
    add_block(blocks, instrument, S3M_INSTRUMENT_BYTES);
    if (byte_at(file, instrument) != S3M_SAMPLE_TYPE) return;
    const uint64_t data = (byte_at(file, instrument + S3M_SAMPLE_POINTER_HIGH) << 16 |
                           le16_at(file, instrument + S3M_SAMPLE_POINTER_LOW)) *
                          S3M_PARAGRAPH;
    add_sample(blocks, data, s3m_sample_bytes(file, instrument));
}

// How many of a table's `count` parapointers have a byte in the file: those past its end read as 0
// and name nothing, so they are not read one by one (a cut header may declare thousands).
uint64_t pointers_in_file(FileBytes file, uint64_t table, uint64_t count) {
    *file.reach = std::max(*file.reach, table + 2 * count);
    return table < file.size ? std::min(count, (file.size - table + 1) / 2) : 0;
}

// The bytes that follow an entry's first byte, by its three flags (bits 5 to 7).
constexpr uint8_t S3M_ENTRY_BYTES[8] = {0, 2, 1, 3, 2, 4, 3, 5};
static_assert(S3M_HAS_NOTE == 1 << 5 && S3M_HAS_VOLUME == 1 << 6 && S3M_HAS_EFFECT == 1 << 7);

// No tracker writes a longer pattern: 64 rows of 32 channels, each entry 6 bytes at most, and the
// rows' ends. A walk through data that is no pattern (thousands of pointers into one long run without
// row ends) stops there, or its cost would grow with the pointers times the file's size.
constexpr uint64_t S3M_LONGEST_PATTERN = S3M_PATTERN_LENGTH_BYTES + S3M_PATTERN_ROWS * (1 + 32 * 6);

// The bytes of the packed pattern at `pattern`, length word included, by walking its rows. Past the
// file's end every byte reads as an end of row, so a cut pattern's walk ends past the end too. Read
// directly rather than through byte_at: a module's patterns are its bulk of bytes to walk.
uint64_t s3m_pattern_bytes(FileBytes file, uint64_t pattern) {
    uint64_t at = pattern + S3M_PATTERN_LENGTH_BYTES;
    uint64_t rows = 0;
    while (rows < S3M_PATTERN_ROWS && at < file.size && at - pattern < S3M_LONGEST_PATTERN) {
        const uint8_t what = file.data[at++];
        if (what == 0)
            ++rows;
        else
            at += S3M_ENTRY_BYTES[what >> 5];
    }
    at += S3M_PATTERN_ROWS - rows; // the rows past the end, a zero byte each
    *file.reach = std::max(*file.reach, at);
    return at - pattern;
}

} // namespace

ModuleExtent mod_extent(const uint8_t* data, size_t size) {
    uint64_t reach = 0;
    const FileBytes file{data, size, &reach};
    const uint64_t song_patterns = mod_song_patterns(file);
    const ModuleExtent song = mod_extent_with(file, song_patterns, song_patterns);
    // The decoder counts the patterns of all orders, but those of the song alone when that layout fills
    // the file exactly.
    if (size == song.whole) return song;
    return mod_extent_with(file, mod_patterns_named(file, MOD_ORDERS), song_patterns);
}

ModuleExtent mod_extent_largest(const uint8_t* data, size_t size) {
    uint64_t reach = 0;
    const FileBytes file{data, size, &reach};
    const uint64_t all = mod_patterns_named(file, MOD_ORDERS);
    return mod_extent_with(file, all, all);
}

void clear_stale_mod_orders(uint8_t* data, size_t size) {
    uint64_t reach = 0;
    const FileBytes file{data, size, &reach};
    const uint64_t song_length = byte_at(file, MOD_SONG_LENGTH_OFFSET);
    const uint64_t song_patterns = mod_song_patterns(file);
    const uint64_t all = mod_patterns_named(file, MOD_ORDERS);
    if (song_patterns == 0 || all == song_patterns) return;
    if (size >= mod_extent_with(file, all, all).required) return; // the file may hold them all
    for (uint64_t i = song_length; i < MOD_ORDERS && MOD_ORDERS_OFFSET + i < size; ++i) {
        uint8_t& order = data[MOD_ORDERS_OFFSET + i];
        if (order >= song_patterns && order < MOD_ORDERS) order = data[MOD_ORDERS_OFFSET];
    }
}

ModuleExtent s3m_extent(const uint8_t* data, size_t size) {
    uint64_t reach = 0;
    const FileBytes file{data, size, &reach};
    const uint64_t orders = le16_at(file, S3M_ORDER_COUNT_OFFSET);
    const uint64_t instruments = le16_at(file, S3M_INSTRUMENT_COUNT_OFFSET);
    const uint64_t patterns = le16_at(file, S3M_PATTERN_COUNT_OFFSET);
    const uint64_t instrument_pointers = S3M_HEADER_BYTES + orders;
    const uint64_t pattern_pointers = instrument_pointers + 2 * instruments;
    const bool panning = byte_at(file, S3M_PANNING_FLAG_OFFSET) == S3M_PANNING_PRESENT;
    Blocks blocks;
    add_block(blocks, 0, pattern_pointers + 2 * patterns + (panning ? S3M_PANNING_BYTES : 0));
    for (uint64_t i = 0; i < pointers_in_file(file, instrument_pointers, instruments); ++i) {
        const uint64_t pointer = le16_at(file, instrument_pointers + 2 * i);
        if (pointer != 0) add_s3m_instrument(file, blocks, pointer * S3M_PARAGRAPH);
    }
    for (uint64_t i = 0; i < pointers_in_file(file, pattern_pointers, patterns); ++i) {
        const uint64_t pointer = le16_at(file, pattern_pointers + 2 * i);
        if (pointer != 0)
            add_block(blocks, pointer * S3M_PARAGRAPH, s3m_pattern_bytes(file, pointer * S3M_PARAGRAPH));
    }
    return extent_of(blocks, reach);
}

ModuleExtent module_extent_for_reading(const char* format, const uint8_t* file, size_t size) {
    if (std::strcmp(format, "mod") == 0) return mod_extent_largest(file, size);
    if (std::strcmp(format, "s3m") == 0) return s3m_extent(file, size);
    return {0, UINT64_MAX, NO_SAMPLE_DATA, 0};
}
