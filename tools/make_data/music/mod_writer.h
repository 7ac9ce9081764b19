// Writes a song as a 4-channel ProTracker module ("M.K.", 31 sample records, 64-row patterns).
#pragma once

#include <string>

#include "tools/make_data/music/byte_writer.h"
#include "tools/make_data/music/song.h"

// Fills out with the module file. Returns false with a reason in error when the song does not fit the
// format: more than 4 channels or 31 samples, notes outside the three ProTracker octaves, a cell with
// both a volume and an effect (the format has one effect column and no volume column), and so on.
bool write_mod(const Song& song, Bytes& out, std::string& error);
