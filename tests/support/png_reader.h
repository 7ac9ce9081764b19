// Test support: reads an 8-bit indexed PNG (the capture's frames) into pixels and palette.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

// Decodes a palette PNG through libpng into colour indices, one byte a pixel in rows without
// padding, and a flat palette. The reader touches the picture only after the header shows 8-bit
// palette data, and what it holds counts only when the result is true.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette; // 8-bit R, G, B per entry
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Returns false when the file is missing or not an 8-bit palette PNG.
inline bool read_indexed_png(const std::string& path, IndexedPicture& picture) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a damaged file ends as false with everything
    // released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const bool indexed =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (indexed) {
        picture.width = int(png_get_image_width(png, info));
        picture.height = int(png_get_image_height(png, info));
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        picture.palette.clear();
        // Entry i takes bytes 3*i to 3*i+2, so entry 63 is at 189 to 191; info owns the colours,
        // hence the copy before it is destroyed.
        for (int i = 0; i < count; ++i)
            picture.palette.insert(picture.palette.end(),
                                   {colours[i].red, colours[i].green, colours[i].blue});
        picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0);
        // At 8 bits a pixel, a row fills exactly width bytes.
        for (int y = 0; y < picture.height; ++y)
            png_read_row(png, &picture.pixels[size_t(y) * size_t(picture.width)], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return indexed;
}
