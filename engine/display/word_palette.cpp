// The palette picture file: a 32-byte big-endian header whose word at offset 12 counts the 8-bit RGB
// entries that follow it; the picture after them is never read.
#include "engine/display/word_palette.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

constexpr int HEADER_WORDS_BEFORE_COUNT = 6;
constexpr int HEADER_WORDS_AFTER_COUNT = 9;
constexpr int HEADER_BYTES = 32;

[[noreturn]] void fail(const char* message) {
    platform_fatal(MessageStream::standard_output, message);
}

} // namespace

uint16_t read_be_word(std::FILE* stream) {
    // At the end of the file both reads give all bits set, and so does the word.
    const unsigned first = unsigned(std::fgetc(stream));
    const unsigned second = unsigned(std::fgetc(stream));
    return uint16_t((first << 8) | second);
}

void read_picture_palette(const char* file_name, WordPalette& palette) {
    // The file's header and entries are checked before they are used: a missing file and a short one
    // end the program with the messages of the file reader; a count above 256 reads 256 entries.
    std::FILE* stream = open_file_for_reading(file_name);
    if (!stream) fail("Error Opening File\n");
    for (int i = 0; i < HEADER_WORDS_BEFORE_COUNT; ++i) read_be_word(stream);
    uint16_t count = read_be_word(stream);
    for (int i = 0; i < HEADER_WORDS_AFTER_COUNT; ++i) read_be_word(stream);
    if (count > 256) count = 256;
    uint8_t entries[256 * 3];
    const size_t wanted = size_t(count) * 3;
    const size_t got = std::fread(entries, 1, wanted, stream);
    const bool short_file = std::ferror(stream) || std::feof(stream) || got != wanted;
    std::fclose(stream);
    if (short_file) fail("Read Failed.\n");
    for (int i = 0; i < count; ++i) {
        palette.entry[i].red = int16_t(entries[3 * i] >> 2);
        palette.entry[i].green = int16_t(entries[3 * i + 1] >> 2);
        palette.entry[i].blue = int16_t(entries[3 * i + 2] >> 2);
    }
    trace_event("load", "file=%s bytes=%zu", file_name, size_t(HEADER_BYTES) + wanted);
}
