// The PNG encoder of the capture and the screenshots: the file's chunks written here, the image data
// compressed by libdeflate (as zlib data, the one compression method PNG has), which takes half the
// time of zlib for these pictures and gives smaller files. Rows are stored unfiltered (filter type 0),
// as libpng stores palette pictures, so every reader decodes the same pixels.
#include "platform/internal/png_encode.h"

#include <libdeflate.h>

#include <memory>

namespace {

// libdeflate's level 1: the fastest; for these pictures as small as zlib's level 3.
constexpr int COMPRESSION_LEVEL = 1;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Each thread that encodes keeps its compressor and its buffer of filtered rows.
struct EncoderScratch {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor{
        libdeflate_alloc_compressor(COMPRESSION_LEVEL)};
    std::vector<uint8_t> rows;
};
thread_local EncoderScratch scratch;

void put_be32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t((value >> shift) & 0xFFu));
}

// Appends a chunk of `length` bytes whose data the caller has already appended after its 8-byte head.
void finish_chunk(std::vector<uint8_t>& out, size_t head) {
    const size_t length = out.size() - head - 8;
    for (int i = 0; i < 4; ++i) out[head + size_t(i)] = uint8_t((length >> (24 - 8 * i)) & 0xFFu);
    put_be32(out, libdeflate_crc32(0, out.data() + head + 4, length + 4));
}

size_t begin_chunk(std::vector<uint8_t>& out, const char* type) {
    const size_t head = out.size();
    put_be32(out, 0);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(type[i]));
    return head;
}

void append_header(std::vector<uint8_t>& out, const ScreenPicture& picture) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), SIGNATURE, SIGNATURE + 8);
    const size_t ihdr = begin_chunk(out, "IHDR");
    put_be32(out, uint32_t(picture.width));
    put_be32(out, uint32_t(picture.height));
    for (uint8_t b : {uint8_t(8), uint8_t(3), uint8_t(0), uint8_t(0), uint8_t(0)}) out.push_back(b);
    finish_chunk(out, ihdr); // 8 bits a pixel, palette colour, deflate, adaptive filters, no interlace
    const size_t plte = begin_chunk(out, "PLTE");
    out.insert(out.end(), picture.palette, picture.palette + 768);
    finish_chunk(out, plte);
}

} // namespace

bool encode_indexed_png(const ScreenPicture& picture, std::vector<uint8_t>& out) {
    out.clear();
    if (!scratch.compressor || picture.width <= 0 || picture.height <= 0) return false;
    const size_t width = size_t(picture.width), height = size_t(picture.height);
    scratch.rows.resize((width + 1) * height);
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = scratch.rows.data() + y * (width + 1);
        row[0] = 0; // filter type none
        std::copy(picture.pixels + y * width, picture.pixels + (y + 1) * width, row + 1);
    }
    append_header(out, picture);
    const size_t idat = begin_chunk(out, "IDAT");
    const size_t bound = libdeflate_zlib_compress_bound(scratch.compressor.get(), scratch.rows.size());
    out.resize(out.size() + bound);
    const size_t packed = libdeflate_zlib_compress(scratch.compressor.get(), scratch.rows.data(),
                                                   scratch.rows.size(), out.data() + idat + 8, bound);
    if (packed == 0) return false;
    out.resize(idat + 8 + packed);
    finish_chunk(out, idat);
    finish_chunk(out, begin_chunk(out, "IEND"));
    return true;
}
