// The picture files of the data set: their byte layouts, and writing them into the data folder.
#include <cstdio>
#include <string>

#include "tools/make_data/pictures.h"
#include "tools/make_data/pictures/landscape.h"
#include "tools/make_data/pictures/picture_set.h"
#include "tools/make_data/pictures/show.h"
#include "tools/make_data/pictures/start_palette.h"

namespace {

// The palette picture file's header: "mhwanh", version 4, width, height, entry count, then zeros;
// every word big-endian.
constexpr int HEADER_BYTES = 32;
constexpr int HEADER_VERSION = 4;

// Splits a value into high and low byte, overwriting two bytes that must already exist, since the
// vector is not grown here. 256 is stored as 1, 0. Values above 65535 would lose their upper bits.
void put_be_word(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = uint8_t(value >> 8);
    bytes[at + 1] = uint8_t(value & 255);
}

// Replaces any file already at the path. The folder must exist, because fopen creates no
// directories.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
        return false;
    }
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, so the handle is released on every path. The
    // result of fclose counts too, because buffered bytes may reach the disk only then.
    const bool closed = std::fclose(f) == 0;
    if (!complete || !closed) std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return complete && closed;
}

} // namespace

// Builds the header in a zeroed block and appends the palette and the pixels. With 256 colours of
// three bytes, the pixels start at offset 32 + 768 = 800.
std::vector<uint8_t> palette_picture_file(const Palette8& palette, const Canvas& picture) {
    std::vector<uint8_t> bytes(HEADER_BYTES, 0);
    const char magic[] = "mhwanh";
    // Copies six letters without the terminating zero; the version word follows at offset 6.
    for (size_t i = 0; i < 6; ++i) bytes[i] = uint8_t(magic[i]);
    put_be_word(bytes, 6, HEADER_VERSION);
    put_be_word(bytes, 8, SCREEN_WIDTH);
    put_be_word(bytes, 10, SCREEN_HEIGHT);
    put_be_word(bytes, 12, 256);
    const std::vector<uint8_t> colours = palette8_file(palette);
    bytes.insert(bytes.end(), colours.begin(), colours.end());
    bytes.insert(bytes.end(), picture.pixels.begin(), picture.pixels.end());
    return bytes;
}

std::vector<uint8_t> raw_picture_file(const Canvas& picture) {
    return {picture.pixels.begin(), picture.pixels.end()};
}

// Shifting maps 0..255 to 0..63, so 255 becomes 63 and 200 becomes 50.
std::vector<uint8_t> palette6_file(const Palette8& palette) {
    std::vector<uint8_t> bytes = palette8_file(palette);
    for (uint8_t& b : bytes) b = uint8_t(b >> 2);
    return bytes;
}

std::vector<uint8_t> palette8_file(const Palette8& palette) {
    std::vector<uint8_t> bytes;
    bytes.reserve(768);
    for (const Rgb& c : palette.entry) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    return bytes;
}

// The list is cleared only once the fonts are open, so a failed call leaves the caller's list as
// it was.
bool make_picture_files(const char* fonts_dir, std::vector<DataFile>& files) {
    Typesetter typesetter;
    if (!open_typesetter(typesetter, fonts_dir)) return false;
    files.clear();

    Canvas landscape;
    Palette8 day;
    Palette8 dusk;
    // This must run before start_palette, which derives the title's colours from the day palette.
    draw_landscape(landscape, day, dusk);

    const Palette8 start = start_palette(day);
    Canvas title;
    draw_start_picture(typesetter, start, title);
    files.push_back({"vek5.raw", palette_picture_file(start, title)});
    files.push_back({"image.raw", raw_picture_file(landscape)});
    files.push_back({"pal1.pal", palette6_file(day)});
    files.push_back({"pal2.pal", palette6_file(dusk)});

    files.push_back({"grrets1.pal", palette8_file(show_palette())});
    for (int page = 0; page < GREETINGS_PAGES; ++page) {
        Canvas greetings;
        draw_greetings(typesetter, page, greetings);
        files.push_back({"grrets" + std::to_string(page) + ".raw", raw_picture_file(greetings)});
    }
    Canvas closing;
    draw_closing(typesetter, closing);
    files.push_back({"reveda1.raw", raw_picture_file(closing)});

    close_typesetter(typesetter);
    return true;
}

// Everything is built in memory first, so a font failure leaves the folder untouched. A failed
// write stops the loop, and files written before it stay.
bool write_picture_files(const char* dir) {
    std::vector<DataFile> files;
    if (!make_picture_files(DEJAVU_FONTS_DIR, files)) return false;
    for (const DataFile& file : files)
        if (!write_file(std::string(dir) + "/" + file.name, file.bytes)) return false;
    return true;
}
