/*
 * Exercises the readers that take palettes and words from disk: read_picture_palette, load_file
 * and read_be_word. The FilesTest fixture gives each test a temporary folder of its own; a test
 * puts a small file there, calls a reader and checks the memory it filled. The palette readers end
 * the program when a file cannot be opened or read, so the failure tests run them through
 * run_in_child and compare the exit status and the text written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/files.h"
#include "engine/display/word_palette.h"
#include "platform/platform.h"
#include "platform/vga.h"
#include "tests/support/subprocess.h"

namespace {

// A palette picture file: 32-byte header with the count at offset 12, then the entry bytes.
std::string picture_file(uint8_t count_high, uint8_t count_low, const std::string& entries) {
    std::string header(32, '\0');
    // The new text is as long as the six bytes it replaces, so the header stays 32 bytes and the
    // count stays at offsets 12 and 13.
    header.replace(0, 6, "mhwanh");
    header[12] = char(count_high);
    header[13] = char(count_low);
    return header + entries;
}

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = make_temp_dir("files-test"); }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    std::string path(const char* name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(FilesTest, CountIsBigEndianAndComponentsAreShifted) {
    std::string entries;
    // Each component loses its two low bits: 255 gives 63, 3 gives 0 and 4 gives 1. Three
    // different values also show a swap of red, green and blue.
    for (int i = 0; i < 256; ++i) entries += std::string{char(255), char(3), char(4)};
    write_file(path("p.raw"), picture_file(0x01, 0x00, entries + "picture bytes"));
    WordPalette palette{};
    read_picture_palette(path("p.raw").c_str(), palette);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(palette.entry[i].red, 63);
        ASSERT_EQ(palette.entry[i].green, 0);
        ASSERT_EQ(palette.entry[i].blue, 1);
    }
}

TEST_F(FilesTest, EntriesAtAndAboveTheCountAreNotWritten) {
    write_file(path("zero.raw"), picture_file(0, 0, ""));
    WordPalette palette;
    // The 7s mark entries that no read has touched; a zeroed palette could not show the difference
    // between an untouched entry and a black one.
    for (auto& e : palette.entry) e = {7, 7, 7};
    read_picture_palette(path("zero.raw").c_str(), palette);
    EXPECT_EQ(palette.entry[0].red, 7);

    // The same palette is read into again, so entry 2 still holds its 7. Bytes of 0x80 must be
    // taken as unsigned: 128 / 4 = 32, while a signed byte would give a negative colour.
    write_file(path("two.raw"), picture_file(0, 2, std::string(6, char(0x80))));
    read_picture_palette(path("two.raw").c_str(), palette);
    EXPECT_EQ(palette.entry[1].blue, 32);
    EXPECT_EQ(palette.entry[2].red, 7);
}

TEST_F(FilesTest, ACountAbove256ReadsOnly256Entries) {
    std::string entries(300 * 3, char(40));
    // 0x012C is a count of 300, and the file really holds 300 entries, so the palette's 256 places
    // set the limit and not the end of the file. The last place gets 40 / 4 = 10.
    write_file(path("big.raw"), picture_file(0x01, 0x2C, entries));
    WordPalette palette{};
    read_picture_palette(path("big.raw").c_str(), palette);
    EXPECT_EQ(palette.entry[255].green, 10);
}

TEST_F(FilesTest, ReadBeWordGivesAllBitsAtTheEnd) {
    write_file(path("w"), std::string{char(0x12), char(0x34)});
    std::FILE* f = std::fopen(path("w").c_str(), "rb");
    EXPECT_EQ(read_be_word(f), 0x1234);
    // The first call used both bytes of the file, so this one meets the end. A stored 0xFFFF would
    // give the same value, so the result alone does not tell the two apart.
    EXPECT_EQ(read_be_word(f), 0xFFFF);
    std::fclose(f);
}

struct BadPaletteFile {
    const char* name;
    std::string bytes; // empty name: the file is not created
    const char* message;
};

TEST_F(FilesTest, BadPalettePictureFilesEndTheProgramWithAMessage) {
    // The second file stops at 20 of the 32 header bytes; the third has a whole header but 29 of
    // the 10 * 3 = 30 entry bytes.
    const BadPaletteFile cases[] = {
        {"missing.raw", "", "Error Opening File\n"},
        {"header.raw", std::string(20, '\0'), "Read Failed.\n"},
        {"short.raw", picture_file(0, 10, std::string(29, 'x')), "Read Failed.\n"},
    };
    for (const BadPaletteFile& c : cases) {
        // Empty bytes leave the file uncreated, which is how the first case gets its open failure.
        if (!c.bytes.empty()) write_file(path(c.name), c.bytes);
        const std::string file = path(c.name);
        const ChildResult result = run_in_child([&] {
            WordPalette palette;
            read_picture_palette(file.c_str(), palette);
        });
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_EQ(result.out, c.message) << c.name;
    }
}

TEST_F(FilesTest, LoadFileOfAShortFileChangesOnlyTheBytesItHolds) {
    write_file(path("short.pal"), "abc");
    uint8_t destination[8];
    // The dashes show which bytes were stored: three come from the file and five stay. A file
    // shorter than the count is a success here, with 0 returned.
    std::memset(destination, '-', sizeof destination);
    EXPECT_EQ(load_file(path("short.pal").c_str(), destination, 8), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(destination), 8), "abc-----");
}

TEST_F(FilesTest, LoadFileReadsAtMostCountBytes) {
    write_file(path("long.pal"), "abcdefgh");
    // The array is larger than the count of 4, so a read that went too far would show in
    // destination[4].
    uint8_t destination[8] = {};
    load_file(path("long.pal").c_str(), destination, 4);
    EXPECT_EQ(destination[3], 'd');
    EXPECT_EQ(destination[4], 0);
}

// Writes a marker to the same output as the error message, so the captured text also gives the
// order of the two.
void shutdown_for_test() {
    std::fputs("[shut down]", stdout);
}
void exit_only_routine() {
    std::fputs("[not on error]", stdout);
}

TEST_F(FilesTest, LoadFileFailuresRunTheShutDownThenWriteTheMessage) {
    const std::string missing = path("missing.pal"), folder = dir;
    ChildResult result = run_in_child([&] {
        // Registered without the second argument, this routine must not run on an error exit; its
        // marker would otherwise appear in the output compared below.
        platform_at_exit(exit_only_routine);
        platform_at_exit(shutdown_for_test, true);
        uint8_t destination[4];
        load_file(missing.c_str(), destination, 4);
    });
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "[shut down]Error Opening File\n");

    // The exit routines were registered inside the first child, so this one has none and the
    // message stands alone.
    result = run_in_child([&] { // a folder opens but cannot be read
        uint8_t destination[4];
        load_file(folder.c_str(), destination, 4);
    });
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "Read Failed.\n");
}

TEST_F(FilesTest, ANamedPipeIsRefusedLikeAMissingFileInsteadOfWaitingForAWriter) {
    const std::string pipe_path = path("pal1.pal");
    // Opening a pipe for reading normally blocks until some process opens it for writing, and no
    // process does so here.
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    const std::vector<std::pair<const char*, std::function<void()>>> readers = {
        {"load_file",
         [&] {
             uint8_t destination[768];
             load_file(pipe_path.c_str(), destination, sizeof destination);
         }},
        {"read_picture_palette",
         [&] {
             WordPalette palette{};
             read_picture_palette(pipe_path.c_str(), palette);
         }},
    };
    for (const auto& [name, read] : readers) {
        // Named again: clang before version 16 cannot capture a structured binding in a lambda.
        const std::function<void()>& reader = read;
        const ChildResult result = run_in_child([&reader] {
            alarm(10); // a reader that waits for a writer ends by the signal, and the test fails
            reader();
        });
        EXPECT_EQ(result.exit_status, 1) << name;
        EXPECT_EQ(result.out, "Error Opening File\n") << name;
    }
}

} // namespace
