// The picture and palette files of the generated data set: sizes and layouts as the programs read them,
// the colour ranges the programs draw with, and the same bytes from every run of the generator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/data_pictures/picture_reading.h"
#include "tools/make_data/pictures.h"
#include "tools/make_data/pictures/picture_set.h"

namespace {

// The start palette as the programs read it: each 8-bit byte shifted right by 2.
std::vector<Colour6> start_palette() {
    const Bytes file = read_data_file("vek5.raw");
    std::vector<Colour6> palette;
    for (size_t i = 0; i < 256 && 32 + 3 * i + 2 < file.size(); ++i)
        palette.push_back({file[32 + 3 * i] >> 2, file[33 + 3 * i] >> 2, file[34 + 3 * i] >> 2});
    return palette;
}

int largest_step(Colour6 a, Colour6 b) {
    const int d[3] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)};
    return std::max({d[0], d[1], d[2]});
}

struct FileSize {
    const char* name;
    size_t bytes;
};

constexpr FileSize FILE_SIZES[] = {
    {"vek5.raw", 32 + 768 + 64000}, {"image.raw", 64000},   {"pal1.pal", 768},      {"pal2.pal", 768},
    {"grrets1.pal", 768},           {"grrets0.raw", 64000}, {"grrets1.raw", 64000}, {"grrets2.raw", 64000},
    {"grrets3.raw", 64000},         {"grrets4.raw", 64000}, {"reveda1.raw", 64000},
};

class DataFileSize : public testing::TestWithParam<FileSize> {};

TEST_P(DataFileSize, HasTheSizeItsReaderExpects) {
    EXPECT_EQ(read_data_file(GetParam().name).size(), GetParam().bytes) << GetParam().name;
}

// A file name as a test name: "vek5.raw" becomes vek5_raw.
std::string test_name_of_file(const char* file) {
    std::string name = file;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(PictureFiles, DataFileSize, testing::ValuesIn(FILE_SIZES),
                         [](const testing::TestParamInfo<FileSize>& param_info) {
                             return test_name_of_file(param_info.param.name);
                         });

TEST(PalettePictureFile, HeaderIsBigEndianWithCount256AtOffset12) {
    const Bytes file = read_data_file("vek5.raw");
    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "mhwanh");
    const auto word = [&](size_t at) { return file[at] * 256 + file[at + 1]; };
    EXPECT_EQ(word(6), 4);
    EXPECT_EQ(word(8), 320);
    EXPECT_EQ(word(10), 200);
    EXPECT_EQ(file[12], 0x01);
    EXPECT_EQ(file[13], 0x00);
    for (size_t i = 14; i < 32; ++i) EXPECT_EQ(file[i], 0) << "header byte " << i;
}

TEST(StartPalette, BlackWhiteOverlayAndCreditsColours) {
    const std::vector<Colour6> p = start_palette();
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(brightness(p[0]), 0);
    EXPECT_EQ(p[0].r + p[0].g + p[0].b, 0);
    EXPECT_EQ(p[255].r + p[255].g + p[255].b, 3 * 63);
    // The overlay line and the credits ink must stand out on the black screen and plane.
    EXPECT_GE(brightness(p[63]), 48);
    EXPECT_GE(brightness(p[80]), 48);
}

TEST(StartPalette, TextureRampRisesSmoothlyFrom85To170) {
    const std::vector<Colour6> p = start_palette();
    ASSERT_EQ(p.size(), 256u);
    for (int i = 86; i <= 170; ++i) {
        EXPECT_GE(brightness(p[size_t(i)]), brightness(p[size_t(i - 1)])) << "entry " << i;
        EXPECT_LE(largest_step(p[size_t(i)], p[size_t(i - 1)]), 3) << "entry " << i;
    }
    // Black letters must read on its dark end, and the ramp must span a real range.
    EXPECT_GE(brightness(p[85]), 16);
    EXPECT_GE(brightness(p[170]) - brightness(p[85]), 32);
}

// Two neighbouring entries of the same colour on the display make a band in the textures' gradients.
TEST(StartPalette, TextureRampShowsEveryStep) {
    const std::vector<Colour6> p = start_palette();
    ASSERT_EQ(p.size(), 256u);
    for (int i = 86; i <= 170; ++i)
        EXPECT_GE(largest_step(p[size_t(i)], p[size_t(i - 1)]), 1) << "entry " << i;
}

TEST(StartPalette, ScrollerRampReadsOnBlackAndChangesSmoothly) {
    const std::vector<Colour6> p = start_palette();
    ASSERT_EQ(p.size(), 256u);
    for (int i = 5; i <= 68; ++i) {
        EXPECT_GE(brightness(p[size_t(i)]), 24) << "entry " << i;
        if (i > 5) {
            EXPECT_LE(largest_step(p[size_t(i)], p[size_t(i - 1)]), 6) << "entry " << i;
        }
    }
}

class SixBitPalette : public testing::TestWithParam<const char*> {};

TEST_P(SixBitPalette, FitsTheDacAndKeepsTextLegible) {
    const Bytes file = read_data_file(GetParam());
    ASSERT_EQ(file.size(), 768u);
    for (size_t i = 0; i < file.size(); ++i) EXPECT_LE(file[i], 63) << GetParam() << " byte " << i;
    // s3mdemo writes in colour 15 on colour 112 over the picture.
    const std::vector<Colour6> p = palette6(file, 0);
    EXPECT_GE(brightness(p[15]) - brightness(p[112]), 40) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(PicturePalettes, SixBitPalette, testing::Values("pal1.pal", "pal2.pal"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             return test_name_of_file(param_info.param);
                         });

// Judged over the entries the picture uses, not the whole palette: entries it never shows could
// differ without any fade being seen.
TEST(PicturePalettes, DayAndDuskDifferEnoughToFade) {
    const std::vector<Colour6> day = palette6(read_data_file("pal1.pal"), 0);
    const std::vector<Colour6> dusk = palette6(read_data_file("pal2.pal"), 0);
    const Bytes picture = read_data_file("image.raw");
    ASSERT_EQ(day.size(), 256u);
    ASSERT_EQ(dusk.size(), 256u);
    const std::set<uint8_t> used(picture.begin(), picture.end());
    size_t changed = 0;
    for (uint8_t i : used) changed += largest_step(day[i], dusk[i]) >= 8 ? 1 : 0;
    EXPECT_GE(used.size(), 64u);
    EXPECT_GE(changed, used.size() / 2);
}

TEST(ShowPalette, BlackBackgroundAndBrightBar) {
    const std::vector<Colour6> p = palette6(read_data_file("grrets1.pal"), 2);
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0].r + p[0].g + p[0].b, 0);
    EXPECT_GE(brightness(p[15]), 52);
}

// A generator fault tends to leave a picture blank or the same as another one.
TEST(Pictures, EachIsDrawnAndDistinct) {
    const char* names[] = {"image.raw",   "grrets0.raw", "grrets1.raw", "grrets2.raw",
                           "grrets3.raw", "grrets4.raw", "reveda1.raw"};
    std::vector<Bytes> seen;
    for (const char* name : names) {
        const Bytes picture = read_data_file(name);
        EXPECT_GE(std::set<uint8_t>(picture.begin(), picture.end()).size(), 48u) << name;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), picture), seen.end())
            << name << " repeats another picture";
        seen.push_back(picture);
    }
    const Bytes vek5 = read_data_file("vek5.raw");
    ASSERT_EQ(vek5.size(), 64800u);
    EXPECT_GE(std::set<uint8_t>(vek5.begin() + 800, vek5.end()).size(), 48u);
}

TEST(Generator, GivesTheSameBytesOnEveryRunAndAsTheBuild) {
    std::vector<DataFile> first;
    std::vector<DataFile> second;
    ASSERT_TRUE(make_picture_files(DEJAVU_FONTS_DIR, first));
    ASSERT_TRUE(make_picture_files(DEJAVU_FONTS_DIR, second));
    ASSERT_EQ(first.size(), 11u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].name << " differs between runs";
        EXPECT_TRUE(first[i].bytes == read_data_file(first[i].name))
            << first[i].name << " differs from the build's";
    }
}

TEST(Generator, WritesEveryFileIntoAFolder) {
    // A folder of this process's own: the release and sanitizer builds may run this test at once.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("data_pictures_test_out_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(write_picture_files(dir.string().c_str()));
    for (const FileSize& f : FILE_SIZES)
        EXPECT_EQ(std::filesystem::file_size(dir / f.name), f.bytes) << f.name;
    std::filesystem::remove_all(dir);
}

TEST(Generator, ReportsAFolderItCannotWriteInto) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_picture_files("/nonexistent-folder/of/data"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

TEST(Generator, ReportsAMissingFont) {
    std::vector<DataFile> files;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(make_picture_files("/nonexistent-fonts", files));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot load the font"), std::string::npos);
}

} // namespace
