// The video's pictures from the machine's indexed ones. The palette is turned into the target's
// values once a picture (256 entries), and every line of the target that repeats the one above is
// a copy: the cost is a few hundred lookups a line and the copies.
#include "platform/internal/video_convert.h"

#include <cmath>
#include <cstring>

namespace {

struct YuvPalette {
    uint8_t y[256];
    uint8_t u[256];
    uint8_t v[256];
};

uint8_t clamp_byte(double value) {
    const double rounded = std::floor(value + 0.5);
    return uint8_t(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

// BT.709 in limited range (16-235 luma, 16-240 chroma), the colours that players assume for a
// picture of this size and that the file says it holds.
YuvPalette yuv_palette(const uint8_t* palette) {
    YuvPalette out{};
    for (int i = 0; i < 256; ++i) {
        const double r = palette[3 * i] / 255.0, g = palette[3 * i + 1] / 255.0,
                     b = palette[3 * i + 2] / 255.0;
        const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        out.y[i] = clamp_byte(16 + 219 * luma);
        out.u[i] = clamp_byte(128 + 224 * (b - luma) / 1.8556);
        out.v[i] = clamp_byte(128 + 224 * (r - luma) / 1.5748);
    }
    return out;
}

// The source column of each target column, for a picture `width` wide scaled to `target` columns.
void column_map(int width, int target, int* map) {
    for (int x = 0; x < target; ++x) map[x] = x * width / target;
}

int source_line_of(const ScreenPicture& picture, int target_line) {
    return target_line * picture.height / SHARED_VIDEO_HEIGHT;
}

void shared_luma(const ScreenPicture& picture, const YuvPalette& palette, const int* columns, PlaneView y) {
    for (int line = 0; line < SHARED_VIDEO_HEIGHT; ++line) {
        uint8_t* out = y.data + line * y.stride;
        const int source_line = source_line_of(picture, line);
        if (line > 0 && source_line_of(picture, line - 1) == source_line) {
            std::memcpy(out, out - y.stride, SHARED_VIDEO_WIDTH);
            continue;
        }
        const uint8_t* in = picture.pixels + source_line * picture.width;
        for (int x = 0; x < SHARED_VIDEO_WIDTH; ++x) out[x] = palette.y[in[columns[x]]];
    }
}

// Each chroma sample covers a 2 x 2 square of target pixels, from one source line (6-line blocks)
// or two (the text screen's 3-line ones).
void shared_chroma(const ScreenPicture& picture, const YuvPalette& palette, const int* columns, PlaneView u,
                   PlaneView v) {
    constexpr int CHROMA_WIDTH = SHARED_VIDEO_WIDTH / 2, CHROMA_HEIGHT = SHARED_VIDEO_HEIGHT / 2;
    for (int line = 0; line < CHROMA_HEIGHT; ++line) {
        uint8_t* out_u = u.data + line * u.stride;
        uint8_t* out_v = v.data + line * v.stride;
        const int top = source_line_of(picture, 2 * line), bottom = source_line_of(picture, 2 * line + 1);
        if (line > 0 && source_line_of(picture, 2 * line - 2) == top &&
            source_line_of(picture, 2 * line - 1) == bottom) {
            std::memcpy(out_u, out_u - u.stride, CHROMA_WIDTH);
            std::memcpy(out_v, out_v - v.stride, CHROMA_WIDTH);
            continue;
        }
        const uint8_t* in_top = picture.pixels + top * picture.width;
        const uint8_t* in_bottom = picture.pixels + bottom * picture.width;
        for (int x = 0; x < CHROMA_WIDTH; ++x) {
            const int left = columns[2 * x], right = columns[2 * x + 1];
            const uint8_t square[4] = {in_top[left], in_top[right], in_bottom[left], in_bottom[right]};
            int sum_u = 2, sum_v = 2; // the mean, rounded
            for (const uint8_t index : square) {
                sum_u += palette.u[index];
                sum_v += palette.v[index];
            }
            out_u[x] = uint8_t(sum_u / 4);
            out_v[x] = uint8_t(sum_v / 4);
        }
    }
}

// One line of RGB from `count` pixels taken `skip` apart, each written `scale` times. Each pixel's
// bytes are written as one 8-byte store from a table, the next store overwriting what lies past
// them; the last pixels, whose store would reach past the line, are written exactly.
void exact_line(const uint8_t* in, int count, int skip, int scale, const uint64_t* table, uint8_t* out) {
    const size_t step = size_t(3 * scale), end = size_t(count) * step;
    int x = 0;
    for (; size_t(x) * step + sizeof(uint64_t) <= end; ++x)
        std::memcpy(out + size_t(x) * step, &table[in[x * skip]], sizeof(uint64_t));
    for (; x < count; ++x) std::memcpy(out + size_t(x) * step, &table[in[x * skip]], step);
}

} // namespace

void indexed_to_exact_rgb(const ScreenPicture& picture, PlaneView rgb, int width, int height) {
    // A picture narrower than the file is repeated `scale` times each way, a wider one sampled
    // every `skip`-th pixel and line.
    const int scale = picture.width < width ? width / picture.width : 1;
    const int skip = picture.width > width ? picture.width / width : 1;
    uint64_t table[256];
    for (int i = 0; i < 256; ++i) {
        uint8_t bytes[8] = {};
        for (int copy = 0; copy < scale; ++copy) std::memcpy(bytes + 3 * copy, picture.palette + 3 * i, 3);
        std::memcpy(&table[i], bytes, sizeof bytes);
    }
    for (int line = 0; line < height / scale; ++line) {
        uint8_t* out = rgb.data + line * scale * rgb.stride;
        exact_line(picture.pixels + line * skip * picture.width, width / scale, skip, scale, table, out);
        for (int copy = 1; copy < scale; ++copy) std::memcpy(out + copy * rgb.stride, out, size_t(3 * width));
    }
}

void indexed_to_shared_yuv(const ScreenPicture& picture, PlaneView y, PlaneView u, PlaneView v) {
    const YuvPalette palette = yuv_palette(picture.palette);
    int columns[SHARED_VIDEO_WIDTH];
    column_map(picture.width, SHARED_VIDEO_WIDTH, columns);
    shared_luma(picture, palette, columns, y);
    shared_chroma(picture, palette, columns, u, v);
}
