// The picture and palette files of the data set, made in memory (the tests compare two runs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_data/pictures/canvas.h"

struct DataFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Where Debian's DejaVu core fonts live.
constexpr const char* DEJAVU_FONTS_DIR = "/usr/share/fonts/truetype/dejavu";

// Fills files with vek5.raw, image.raw, pal1.pal, pal2.pal, grrets1.pal, grrets0..4.raw and
// reveda1.raw. Returns false (after a message on standard error) when a font cannot be loaded.
bool make_picture_files(const char* fonts_dir, std::vector<DataFile>& files);

// The file layouts.
std::vector<uint8_t> palette_picture_file(const Palette8& palette, const Canvas& picture);
std::vector<uint8_t> raw_picture_file(const Canvas& picture);
// 6-bit components (the two low bits dropped), as pal1.pal and pal2.pal hold them.
std::vector<uint8_t> palette6_file(const Palette8& palette);
// 8-bit components, as the show palette holds them.
std::vector<uint8_t> palette8_file(const Palette8& palette);
