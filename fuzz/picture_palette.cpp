// The palette picture file: parse_picture_palette on the bytes, checked against the file read word by
// word with read_be_word (the stream rule it replaces), and read_picture_palette on the same file.
#include <cstdio>
#include <cstring>

#include "engine/display/word_palette.h"
#include "fuzz/fuzz_support.h"

namespace {

// The stream reading of the file: six header words, the count, nine more words, then the entries.
// Whole when no read met the end of the file.
bool read_by_words(const char* path, WordPalette& palette) {
    std::FILE* stream = std::fopen(path, "rb");
    fuzz_check(stream != nullptr, "the input file does not open");
    for (int i = 0; i < 6; ++i) read_be_word(stream);
    unsigned count = read_be_word(stream);
    for (int i = 0; i < 9; ++i) read_be_word(stream);
    if (count > 256) count = 256;
    uint8_t entries[256 * 3];
    const size_t got = std::fread(entries, 1, count * 3, stream);
    const bool whole = !std::ferror(stream) && !std::feof(stream) && got == count * 3;
    std::fclose(stream);
    if (!whole) return false;
    for (unsigned i = 0; i < count; ++i)
        palette.entry[i] = {int16_t(entries[3 * i] >> 2), int16_t(entries[3 * i + 1] >> 2),
                            int16_t(entries[3 * i + 2] >> 2)};
    return true;
}

// Every entry set to a value no file gives (files give 0..63), so that a write shows.
WordPalette untouched_palette() {
    WordPalette palette;
    for (WordPaletteEntry& entry : palette.entry) entry = {-1, -1, -1};
    return palette;
}

bool same(const WordPalette& a, const WordPalette& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WordPalette parsed = untouched_palette();
    const PicturePaletteResult result = parse_picture_palette(data, size, parsed);
    const char* path = fuzz_memory_file(data, size);
    WordPalette by_words = untouched_palette();
    fuzz_check(read_by_words(path, by_words) == result.whole, "parse and word reading disagree on whole");
    if (!result.whole) {
        fuzz_check(same(parsed, untouched_palette()), "a file that is not whole changed the palette");
        return 0;
    }
    fuzz_check(same(parsed, by_words), "parse and word reading give different palettes");
    fuzz_check(result.bytes_used >= PICTURE_PALETTE_HEADER_BYTES && result.bytes_used <= size &&
                   result.bytes_used <= PICTURE_PALETTE_MAX_BYTES,
               "bytes used outside the file");
    // A whole file reads without ending the program, and to the same palette.
    WordPalette read = untouched_palette();
    read_picture_palette(path, read);
    fuzz_check(same(read, parsed), "read_picture_palette and parse differ");
    return 0;
}
