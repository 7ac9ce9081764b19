// The two pieces of music of the data set.
#pragma once

// Writes live.mod (4-channel ProTracker) and gripnel.s3m (Scream Tracker 3) into dir. Returns false
// (after a message on standard error) when a file cannot be written.
bool write_music_files(const char* dir);
