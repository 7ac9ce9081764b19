// The palette picture file: a 32-byte big-endian header whose word at offset 12 counts the 8-bit RGB
// entries that follow it; the picture after them is never read.
#include "engine/display/word_palette.h"

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

constexpr size_t COUNT_OFFSET = 12;
constexpr size_t MAX_ENTRIES = 256;

// The fixed message, then a line on standard error that names the file, the folder and the reason.
[[noreturn]] void fail(const char* message, const char* action, const char* file_name, const char* reason) {
    const std::string detail = file_failure_detail(action, file_name, reason);
    platform_fatal(MessageStream::standard_output, message, detail.c_str());
}

} // namespace

uint16_t read_be_word(std::FILE* stream) {
    // At the end of the file both reads give all bits set, and so does the word.
    const unsigned first = unsigned(std::fgetc(stream));
    const unsigned second = unsigned(std::fgetc(stream));
    return uint16_t((first << 8) | second);
}

PicturePaletteResult parse_picture_palette(const uint8_t* bytes, size_t size, WordPalette& palette) {
    // A file that ends inside its header has no count to trust: its missing words would read as all
    // bits set, and their entries are never there.
    if (size < PICTURE_PALETTE_HEADER_BYTES) return {false, 0};
    size_t count = size_t(bytes[COUNT_OFFSET]) << 8 | bytes[COUNT_OFFSET + 1];
    if (count > MAX_ENTRIES) count = MAX_ENTRIES;
    const size_t wanted = count * 3;
    if (size - PICTURE_PALETTE_HEADER_BYTES < wanted) return {false, 0};
    const uint8_t* entries = bytes + PICTURE_PALETTE_HEADER_BYTES;
    for (size_t i = 0; i < count; ++i) {
        palette.entry[i].red = int16_t(entries[3 * i] >> 2);
        palette.entry[i].green = int16_t(entries[3 * i + 1] >> 2);
        palette.entry[i].blue = int16_t(entries[3 * i + 2] >> 2);
    }
    return {true, PICTURE_PALETTE_HEADER_BYTES + wanted};
}

void read_picture_palette(const char* file_name, WordPalette& palette) {
    // Only the header and the largest palette are read: whatever follows is the picture, never used.
    std::FILE* stream = open_file_for_reading(file_name);
    if (!stream) fail("Error Opening File\n", "open", file_name, file_failure_reason(errno));
    uint8_t bytes[PICTURE_PALETTE_MAX_BYTES];
    errno = 0;
    const size_t got = std::fread(bytes, 1, sizeof bytes, stream);
    const int read_error = std::ferror(stream) != 0 ? (errno != 0 ? errno : EIO) : -1;
    std::fclose(stream);
    if (read_error >= 0) fail("Read Failed.\n", "read", file_name, file_failure_reason(read_error));
    const PicturePaletteResult result = parse_picture_palette(bytes, got, palette);
    if (!result.whole)
        fail("Read Failed.\n", "read", file_name, "the file ends before the palette its header counts");
    trace_event("load", "file=%s bytes=%zu", file_name, result.bytes_used);
}
