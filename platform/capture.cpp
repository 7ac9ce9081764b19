// The capture: every refresh as an 8-bit indexed PNG (the DAC as its palette) and the sound output
// as a 16-bit stereo WAV. Nothing in either file depends on the host or the date, so a virtual run
// captured twice gives identical files.
#include "platform/capture.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/capture_internal.h"
#include "platform/console.h"

namespace {

// The open capture; written by the program's thread (frames) and by the sound kit (audio, also from
// the program's thread in a virtual run).
struct CaptureState {
    std::string dir;
    bool active = false;
    std::FILE* audio = nullptr;
    // Counts stereo frames, one left and one right sample each; capture_close needs the total for
    // the WAV header's sizes.
    uint64_t audio_frames = 0;
};
CaptureState capture;

// Sends the low byte first whatever the host's byte order: 0x1234 in 2 bytes goes out as 34 12.
void put_le(std::FILE* f, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(int((value >> (8 * i)) & 0xFF), f);
}

// Runs twice on the same file, first to reserve the 44 header bytes and again at the close with
// the real count, so it must write the same length each time.
void write_wav_header(std::FILE* f, uint64_t frames) {
    const uint32_t data_bytes = uint32_t(frames * 4);
    std::fseek(f, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples. 10 frames
    // give 40 data bytes and a size of 76.
    put_le(f, 36 + data_bytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_le(f, 16, 4);
    put_le(f, 1, 2); // PCM
    put_le(f, 2, 2); // stereo
    put_le(f, CAPTURE_AUDIO_RATE, 4);
    put_le(f, CAPTURE_AUDIO_RATE * 4, 4);
    put_le(f, 4, 2);
    put_le(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    put_le(f, data_bytes, 4);
}

void warn(const std::string& text) {
    std::fprintf(stderr, "capture: %s\n", text.c_str());
}

} // namespace

bool capture_open(const char* dir) {
    std::error_code error;
    // With an error_code the call reports failure through it instead of throwing.
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        const std::string why =
            error ? error.message() : std::string("something other than a folder has that name");
        std::fprintf(stderr, "cannot create the capture folder %s: %s\n", dir, why.c_str());
        return false;
    }
    capture.dir = dir;
    capture.active = true;
    return true;
}

const char* capture_dir() {
    return capture.active ? capture.dir.c_str() : nullptr;
}

bool write_indexed_png(const char* path, const ScreenPicture& picture) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any later call jumps back to this test, so this one branch frees the
    // structures and closes the file for every failure.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {picture.palette[3 * i], picture.palette[3 * i + 1], picture.palette[3 * i + 2]};
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    // Rows are packed without padding: in a picture 320 wide, row 2 starts at byte 640.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.pixels + size_t(y) * size_t(picture.width)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

void capture_frame(int64_t k, const ScreenPicture& picture) {
    if (!capture.active) return;
    char name[32];
    // Refresh 42 becomes /frame-000042.png; the zeros keep names in refresh order up to 999999.
    std::snprintf(name, sizeof name, "/frame-%06lld.png", static_cast<long long>(k));
    const std::string path = capture.dir + name;
    if (!write_indexed_png(path.c_str(), picture)) {
        warn("cannot write " + path + "; the capture stops");
        // This stops the sound as well, but audio.wav stays open until capture_close completes it.
        capture.active = false;
    }
}

void capture_audio_write(const int16_t* frames, size_t frame_count) {
    if (!capture.active) return;
    // The file is created by the first write, so a run without sound leaves no audio.wav.
    if (!capture.audio) {
        const std::string path = capture.dir + "/audio.wav";
        capture.audio = std::fopen(path.c_str(), "wb");
        if (!capture.audio) {
            warn("cannot write " + path);
            return;
        }
        write_wav_header(capture.audio, 0);
    }
    // The cast keeps the sample's bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (size_t i = 0; i < frame_count * 2; ++i) put_le(capture.audio, uint16_t(frames[i]), 2);
    capture.audio_frames += frame_count;
}

void capture_close() {
    // Tests the file rather than the active flag, so sound recorded before a failed frame still
    // gets its correct sizes.
    if (capture.audio) {
        write_wav_header(capture.audio, capture.audio_frames);
        std::fclose(capture.audio);
        capture.audio = nullptr;
    }
    capture.active = false;
}
