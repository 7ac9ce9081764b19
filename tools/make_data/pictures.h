// The palette picture file, the full-screen pictures and the palettes of the data set.
#pragma once

// Writes vek5.raw, image.raw, pal1.pal, pal2.pal, grrets1.pal, grrets0..4.raw and reveda1.raw into
// dir. Returns false (after a message on standard error) when a file cannot be written.
bool write_picture_files(const char* dir);
