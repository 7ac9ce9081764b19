// The generated data set is the same file for file whatever compiler and flags built the generator:
// every build (release, sanitizers, clang) checks the same fingerprints, so a picture or a song that
// depends on the compiler (an order of evaluation it may choose, its floating point, memory left
// unset) fails in one of them. A change to the data made on purpose updates the table; the failure
// prints the new line to paste.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Fingerprint {
    const char* name;
    size_t bytes;
    uint64_t fnv1a64;
};

constexpr Fingerprint DATA_SET[] = {
    {"vek5.raw", 64800, 0x67C71AE3D9F26435u},     {"image.raw", 64000, 0x640B746C4386F4EFu},
    {"pal1.pal", 768, 0x4F1F1C647E549996u},       {"pal2.pal", 768, 0xB5EED1082B97CED5u},
    {"grrets1.pal", 768, 0xE88FFEE8EA720515u},    {"grrets0.raw", 64000, 0x1E027F9DCF0FFCB8u},
    {"grrets1.raw", 64000, 0xDB1DEA754E2655BBu},  {"grrets2.raw", 64000, 0xB23FC80A0989DA45u},
    {"grrets3.raw", 64000, 0x202D783072A01461u},  {"grrets4.raw", 64000, 0x6CC9F8A9C19B9545u},
    {"reveda1.raw", 64000, 0x6E88AEC6D7DE9563u},  {"live.mod", 161618, 0x84275A5BC6F89195u},
    {"gripnel.s3m", 405232, 0xC30865D980FD6B18u},
};

// A failing case names its file.
void PrintTo(const Fingerprint& f, std::ostream* os) {
    *os << f.name;
}

uint64_t fnv1a64(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xCBF29CE484222325u;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001B3u;
    }
    return h;
}

class DataSetFile : public testing::TestWithParam<Fingerprint> {};

TEST_P(DataSetFile, HasItsFingerprint) {
    const Fingerprint& want = GetParam();
    std::ifstream in(std::string(DEMO_DATA_DIR) + "/" + want.name, std::ios::binary);
    ASSERT_TRUE(in) << want.name << " is missing";
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const uint64_t got = fnv1a64(bytes);
    char line[96];
    std::snprintf(line, sizeof line, "{\"%s\", %zu, 0x%016" PRIX64 "u}", want.name, bytes.size(), got);
    EXPECT_EQ(bytes.size(), want.bytes) << "now " << line;
    EXPECT_EQ(got, want.fnv1a64) << "now " << line;
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, DataSetFile, testing::ValuesIn(DATA_SET),
                         [](const testing::TestParamInfo<Fingerprint>& param_info) {
                             std::string name = param_info.param.name;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

} // namespace
