// Where a module's data lies in its file, by the layout of its format: tells a whole file from one
// cut short, which the decoder would take without a word and play as silence or as part of a song.
#pragma once

#include <cstddef>
#include <cstdint>

struct ModuleExtent {
    // The end of the header and pattern data (S3M: with the instrument headers), which the file must
    // hold whole: without them the decoder would play a song that is not the module's.
    uint64_t required;
    // The end of the data: the size of the whole module (what lies beyond is not the module's).
    uint64_t whole;
    // The start of the first byte of sample data, or NO_SAMPLE_DATA when no sample stores any. A file
    // that ends at or before it holds nothing that could sound.
    uint64_t first_sample;
    // One past the furthest byte the measure looked at: the measure of a file's first bytes is that
    // of the whole file when it looked no further than them.
    uint64_t reach;
};
constexpr uint64_t NO_SAMPLE_DATA = UINT64_MAX;

// The blocks of a ProTracker module: the 1084-byte header, the patterns (as many as the highest
// pattern its orders name, 64 rows of 4 bytes per channel each), then the samples in instrument
// order. Meant for a file that passed the MOD header rules; reads only inside any file.
ModuleExtent mod_extent(const uint8_t* file, size_t size);
// The largest layout any size of the same first bytes could have (the one reading a file goes by).
ModuleExtent mod_extent_largest(const uint8_t* file, size_t size);
// Orders past the song's length that name patterns the file cannot hold are stale: the decoder would
// count those patterns and look for the samples behind them. They are set to the song's first
// pattern, so that the decoder reads the layout of the patterns the song plays.
void clear_stale_mod_orders(uint8_t* file, size_t size);
// The blocks of a Scream Tracker 3 module: the header with its order list and parapointers, and the
// instrument headers, sample data and patterns that those name; a pattern's extent is found by
// walking its packed rows (its length word is not to be trusted). Meant for a file that passed the
// S3M header rules; reads only inside any file.
ModuleExtent s3m_extent(const uint8_t* file, size_t size);
// The extent by which a file of the format ("mod", "s3m") is read: the largest layout its bytes
// could have. For a format the kit has no layout of, the whole file.
ModuleExtent module_extent_for_reading(const char* format, const uint8_t* file, size_t size);
