// Writes a song as a Scream Tracker 3 module ("SCRM" at offset 44, unsigned 8-bit samples).
#pragma once

#include <string>

#include "tools/make_data/music/byte_writer.h"
#include "tools/make_data/music/song.h"

// Fills out with the module file. Returns false with a reason in error when the song does not fit the
// format (more than 16 channels or 99 samples, notes above B-7, effect parameters S3M reads otherwise).
bool write_s3m(const Song& song, Bytes& out, std::string& error);
