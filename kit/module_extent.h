// Where a module's data lies in its file, by the layout of its format: tells a whole file from one
// cut short, which the decoder would take without a word and play as silence or as part of a song.
#pragma once

#include <cstddef>
#include <cstdint>

struct ModuleExtent {
    // The size that holds every data block whole but the one stored last, and the start of that one.
    uint64_t required;
    // The end of the data: the size of the whole module (what lies beyond is not the module's).
    uint64_t whole;
};

// The blocks of a ProTracker module: the 1084-byte header, the patterns (as many as the highest
// pattern its orders name, 64 rows of 4 bytes per channel each), then the samples in instrument
// order. Meant for a file that passed the MOD header rules; reads only inside any file.
ModuleExtent mod_extent(const uint8_t* file, size_t size);
// The blocks of a Scream Tracker 3 module: the header with its order list and parapointers, and the
// instrument headers, sample data and patterns that those name. Meant for a file that passed the
// S3M header rules; reads only inside any file.
ModuleExtent s3m_extent(const uint8_t* file, size_t size);
