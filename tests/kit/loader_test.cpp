// The players' header rules and the file errors, each through the real loader: a file the rules
// reject ends the loading process with the kit's message and exit status 1.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "kit/errors.h"
#include "kit/kit.h"
#include "kit/module_file.h"
#include "tests/kit/kit_test_support.h"

namespace {

using fixtures::Bytes;
using fixtures::make_mod;
using fixtures::make_s3m;
using fixtures::ModShape;

const std::string INVALID_MODULE = "Sound Kit Error: Invalid module file\n";

// The kit's line, then the line that names the file, its folder and the reason ("program": the test's
// process has no program name of its own).
std::string kit_failure(const std::string& kit_line, const std::string& action, const std::string& path,
                        const std::string& reason) {
    const std::filesystem::path p(path);
    return kit_line + "program: cannot " + action + " " + p.filename().string() + " in " +
           p.parent_path().string() + ": " + reason + "\n";
}
// The reason given after a refused module: the player it is no module for, or the kit's message.
std::string load_reason(const std::string& kit_line, const KitPlayer* player) {
    if (kit_line == INVALID_MODULE) return std::string("not a module for the ") + player->name;
    return kit_line.substr(std::strlen("Sound Kit Error: "),
                           kit_line.size() - std::strlen("Sound Kit Error: ") - 1);
}

// Loads the file in a child process; the child prints the calls of the loading callback and exits 0
// when the module loaded.
int loading_calls = 0;
void count_loading() {
    ++loading_calls;
}

ChildResult load_in_child(const std::string& path, const KitPlayer* player) {
    return run_in_child([&] {
        kit_load_module(path.c_str(), player, count_loading);
        std::printf("loaded, loading callback called %d time(s)\n", loading_calls);
    });
}

Bytes with_tag_at_1080(Bytes bytes, const char* tag) {
    if (bytes.size() < 1084) bytes.resize(1084, 0);
    std::memcpy(&bytes[1080], tag, 4);
    return bytes;
}

Bytes truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

struct HeaderCase {
    const char* name;
    Bytes file;
    const KitPlayer* player;
    bool valid;
};

std::vector<HeaderCase> header_cases() {
    return {
        {"tag_M_K_", make_mod({"M.K.", 4}), &MOD_PLAYER, true},
        {"tag_M_K_bang", make_mod({"M!K!", 4}), &MOD_PLAYER, true},
        {"tag_FLT4", make_mod({"FLT4", 4}), &MOD_PLAYER, true},
        {"tag_OCTA", make_mod({"OCTA", 8}), &MOD_PLAYER, true},
        {"digit_CHN", make_mod({"6CHN", 6}), &MOD_PLAYER, true},
        {"two_digits_CH", make_mod({"12CH", 12}), &MOD_PLAYER, true},
        {"two_digits_CH_leading_zero", make_mod({"04CH", 4}), &MOD_PLAYER, true},
        {"TDZ_digit", make_mod({"TDZ4", 4}), &MOD_PLAYER, true},
        {"wrong_tag", make_mod({"M.K!", 4}), &MOD_PLAYER, false},
        {"lower_case_tag", make_mod({"m.k.", 4}), &MOD_PLAYER, false},
        {"FLT8_not_listed", make_mod({"FLT8", 8}), &MOD_PLAYER, false},
        {"zero_channels", make_mod({"0CHN", 4}), &MOD_PLAYER, false},
        {"digit_CHN_one_short", make_mod({"6CH ", 6}), &MOD_PLAYER, false},
        {"short_file", truncated(make_mod(), 1083), &MOD_PLAYER, false},
        {"empty_file", Bytes{}, &MOD_PLAYER, false},
        {"fifteen_instruments", make_mod({"", 4, 2, 15}), &MOD_PLAYER, false},
        {"s3m_to_mod_player", make_s3m(), &MOD_PLAYER, false},
        // The tag alone does not make a MOD: the decoder recognises an S3M, which the MOD player refuses.
        {"s3m_with_mod_tag", with_tag_at_1080(make_s3m(), "M.K."), &MOD_PLAYER, false},
        {"s3m", make_s3m(), &S3M_PLAYER, true},
        {"s3m_one_playable_order_among_ends", make_s3m({255, 0, 255, 255}), &S3M_PLAYER, true},
        {"s3m_only_end_orders", make_s3m({255, 255}), &S3M_PLAYER, false},
        {"s3m_no_orders", make_s3m({}), &S3M_PLAYER, false},
        {"s3m_without_scrm",
         [] {
             Bytes b = make_s3m();
             b[0x2C] = 'X';
             return b;
         }(),
         &S3M_PLAYER, false},
        {"s3m_order_list_past_end", truncated(make_s3m({0, 255}), 0x61), &S3M_PLAYER, false},
        {"s3m_header_only", truncated(make_s3m(), 0x5F), &S3M_PLAYER, false},
        {"mod_to_s3m_player", make_mod(), &S3M_PLAYER, false},
    };
}

class HeaderRules : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderRules, FollowThePlayersRules) {
    const HeaderCase& c = GetParam();
    const TempFolder folder;
    const std::string path = folder.write("module", c.file);
    const ChildResult result = load_in_child(path, c.player);
    if (c.valid) {
        EXPECT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(result.out, "loaded, loading callback called 1 time(s)\n");
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.err,
                  kit_failure(INVALID_MODULE, "load", path, load_reason(INVALID_MODULE, c.player)));
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(, HeaderRules, ::testing::ValuesIn(header_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Module files cut short, or with bytes beyond their end, through the loader: a file must hold its
// header and pattern data whole and at least the first byte of its samples; the rest of the sample
// data may be missing, and plays as silence.
constexpr size_t MOD_PATTERNS_END = 1084 + 2 * 1024; // the fixtures' two four-channel patterns
constexpr size_t SAMPLE = fixtures::SAMPLE_BYTES;
const std::string END_OF_FILE = "Sound Kit Error: Unexpected end of file\n";

struct ExtentCase {
    const char* name;
    Bytes file;
    const KitPlayer* player;
    std::string error; // empty: the module loads
    size_t missing;    // bytes of sample data missing, reported when it loads
};

Bytes resized(Bytes bytes, size_t size) {
    bytes.resize(size, 0xA5);
    return bytes;
}

Bytes two_samples() {
    return make_mod({"M.K.", 4, 2, 31, 2});
}

// Two samples, the second declared one word long: an empty slot, which stores nothing.
Bytes one_word_stub_last() {
    Bytes b = resized(two_samples(), MOD_PATTERNS_END + SAMPLE);
    fixtures::put_be16(b, 20 + 30 + 22, 1);
    return b;
}

Bytes no_samples() {
    return make_mod({"M.K.", 4, 2, 31, 0});
}

// Orders past the song's length name pattern 5; the file holds the song's two patterns only.
Bytes hidden_patterns(int patterns_stored) {
    ModShape shape;
    shape.patterns = patterns_stored;
    Bytes b = make_mod(shape);
    b[950] = 2;     // song length: the first two orders
    b[952 + 9] = 5; // a later order, never played
    return b;
}

// The sample packed with 4-bit ADPCM: its tag, the 16-byte table, then two samples a byte.
Bytes adpcm_sample() {
    Bytes b = resized(make_mod(), MOD_PATTERNS_END);
    for (char c : std::string("ADPCM")) b.push_back(uint8_t(c));
    b.resize(b.size() + 16 + SAMPLE / 2, 0x11);
    return b;
}

Bytes s3m_16_bit_sample() {
    Bytes b = make_s3m({0, 255}, true);
    b[0x70 + 0x1F] |= 4;
    return b;
}

// The fixture's pattern lies at the parapointer in its header; its length word as another tracker
// wrote it (without itself, far too short, far too long).
Bytes s3m_pattern_length_word(bool samples_last, uint16_t (*length)(uint16_t right)) {
    Bytes b = make_s3m({0, 255}, samples_last);
    const size_t pattern = size_t(b[0x62 + 2] | b[0x62 + 3] << 8) * 16;
    const uint16_t right = uint16_t(b[pattern] | b[pattern + 1] << 8);
    fixtures::put_le16(b, pattern, length(right));
    return b;
}
uint16_t without_itself(uint16_t right) {
    return uint16_t(right - 2);
}
uint16_t understated(uint16_t) {
    return 2;
}
uint16_t overstated(uint16_t) {
    return 0xFFFF;
}

std::vector<ExtentCase> extent_cases() {
    const size_t mod_whole = MOD_PATTERNS_END + 2 * SAMPLE;
    const size_t s3m_whole = make_s3m().size(); // its pattern is stored last
    const size_t s3m_samples_last = make_s3m({0, 255}, true).size();
    const size_t s3m_sample_start = s3m_samples_last - SAMPLE;
    return {
        {"mod_cut_inside_the_fixed_header", resized(two_samples(), 1000), &MOD_PLAYER, INVALID_MODULE, 0},
        {"mod_cut_inside_the_patterns", resized(two_samples(), 2000), &MOD_PLAYER, END_OF_FILE, 0},
        {"mod_cut_at_the_end_of_the_patterns", resized(two_samples(), MOD_PATTERNS_END), &MOD_PLAYER,
         END_OF_FILE, 0},
        {"mod_one_byte_of_the_samples", resized(two_samples(), MOD_PATTERNS_END + 1), &MOD_PLAYER, "",
         2 * SAMPLE - 1},
        {"mod_cut_inside_a_sample_not_the_last", resized(two_samples(), MOD_PATTERNS_END + 20), &MOD_PLAYER,
         "", 2 * SAMPLE - 20},
        {"mod_cut_a_byte_before_the_last_sample", resized(two_samples(), mod_whole - SAMPLE - 1), &MOD_PLAYER,
         "", SAMPLE + 1},
        {"mod_cut_where_the_last_sample_begins", resized(two_samples(), mod_whole - SAMPLE), &MOD_PLAYER, "",
         SAMPLE},
        {"mod_last_sample_a_few_bytes_short", resized(two_samples(), mod_whole - 4), &MOD_PLAYER, "", 4},
        {"mod_last_sample_a_byte_short", resized(two_samples(), mod_whole - 1), &MOD_PLAYER, "", 1},
        {"mod_exact_size", two_samples(), &MOD_PLAYER, "", 0},
        {"mod_trailing_bytes", resized(two_samples(), mod_whole + 100), &MOD_PLAYER, "", 0},
        {"mod_one_word_sample_stores_nothing", one_word_stub_last(), &MOD_PLAYER, "", 0},
        {"mod_no_samples_declared", no_samples(), &MOD_PLAYER, "", 0},
        {"mod_no_samples_declared_trailing_bytes", resized(no_samples(), MOD_PATTERNS_END + 7), &MOD_PLAYER,
         "", 0},
        {"mod_hidden_patterns_left_out", hidden_patterns(2), &MOD_PLAYER, "", 0},
        {"mod_hidden_patterns_left_out_trailing_bytes",
         resized(hidden_patterns(2), MOD_PATTERNS_END + SAMPLE + 100), &MOD_PLAYER, "", 0},
        {"mod_hidden_patterns_left_out_and_cut", resized(hidden_patterns(2), MOD_PATTERNS_END + SAMPLE - 1),
         &MOD_PLAYER, "", 1},
        {"mod_hidden_patterns_left_out_cut_in_song_patterns",
         resized(hidden_patterns(2), MOD_PATTERNS_END - 1), &MOD_PLAYER, END_OF_FILE, 0},
        {"mod_hidden_patterns_stored", hidden_patterns(6), &MOD_PLAYER, "", 0},
        {"mod_adpcm_sample_whole", adpcm_sample(), &MOD_PLAYER, "", 0},
        {"mod_adpcm_sample_short", resized(adpcm_sample(), adpcm_sample().size() - 3), &MOD_PLAYER, "", 3},
        {"s3m_cut_inside_the_fixed_header", resized(make_s3m(), 0x50), &S3M_PLAYER, INVALID_MODULE, 0},
        // The decoder itself refuses a header whose parapointer tables run past the end.
        {"s3m_cut_inside_the_parapointers", resized(make_s3m(), 0x64), &S3M_PLAYER, INVALID_MODULE, 0},
        {"s3m_cut_inside_the_instrument_header", resized(make_s3m(), 0x90), &S3M_PLAYER, END_OF_FILE, 0},
        {"s3m_cut_inside_the_sample_before_the_pattern", resized(make_s3m(), 0xE0), &S3M_PLAYER, END_OF_FILE,
         0},
        {"s3m_last_pattern_a_few_bytes_short", resized(make_s3m(), s3m_whole - 4), &S3M_PLAYER, END_OF_FILE,
         0},
        {"s3m_exact_size", make_s3m(), &S3M_PLAYER, "", 0},
        {"s3m_trailing_bytes", resized(make_s3m(), s3m_whole + 100), &S3M_PLAYER, "", 0},
        {"s3m_cut_inside_a_pattern_not_the_last", resized(make_s3m({0, 255}, true), 0x100), &S3M_PLAYER,
         END_OF_FILE, 0},
        {"s3m_cut_where_the_sample_begins", resized(make_s3m({0, 255}, true), s3m_sample_start), &S3M_PLAYER,
         END_OF_FILE, 0},
        {"s3m_last_sample_a_few_bytes_short", resized(make_s3m({0, 255}, true), s3m_samples_last - 4),
         &S3M_PLAYER, "", 4},
        {"s3m_samples_last_exact_size", make_s3m({0, 255}, true), &S3M_PLAYER, "", 0},
        {"s3m_16_bit_sample_takes_two_bytes_a_sample", s3m_16_bit_sample(), &S3M_PLAYER, "", SAMPLE},
        {"s3m_length_word_without_itself", s3m_pattern_length_word(false, without_itself), &S3M_PLAYER, "",
         0},
        {"s3m_length_word_understated", s3m_pattern_length_word(false, understated), &S3M_PLAYER, "", 0},
        {"s3m_length_word_overstated", s3m_pattern_length_word(false, overstated), &S3M_PLAYER, "", 0},
        {"s3m_length_word_overstated_before_the_sample", s3m_pattern_length_word(true, overstated),
         &S3M_PLAYER, "", 0},
        {"s3m_length_word_understated_pattern_cut",
         resized(s3m_pattern_length_word(false, understated), s3m_whole - 1), &S3M_PLAYER, END_OF_FILE, 0},
    };
}

class ModuleExtents : public ::testing::TestWithParam<ExtentCase> {};

// The loader refuses a file cut in its header or patterns, and says what sample data is missing.
TEST_P(ModuleExtents, CutFiles) {
    const ExtentCase& c = GetParam();
    const TempFolder folder;
    const std::string path = folder.write("module", c.file);
    const ChildResult result = load_in_child(path, c.player);
    if (!c.error.empty()) {
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.err, kit_failure(c.error, "load", path, load_reason(c.error, c.player)));
        return;
    }
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, "loaded, loading callback called 1 time(s)\n");
    if (c.missing == 0)
        EXPECT_EQ(result.err, "");
    else
        EXPECT_EQ(result.err, "Sound Kit: " + path + " ends " + std::to_string(c.missing) +
                                  (c.missing == 1 ? " byte" : " bytes") +
                                  " short of its sample data; the missing part plays as silence\n");
}

INSTANTIATE_TEST_SUITE_P(, ModuleExtents, ::testing::ValuesIn(extent_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A file is read as far as its layout reaches (at least its first MiB), and the loader keeps the
// module and a small margin: a module at the start of a large file loads without the rest, and a file
// larger than any module is refused unread.
constexpr size_t READ_MARGIN_AT_MOST = 128 << 10;

// The S3M fixture with its pattern moved to `pattern_at` (a paragraph): at the last one a parapointer
// can name, the pattern runs past the first read.
Bytes s3m_with_pattern_at(size_t pattern_at) {
    Bytes b = make_s3m();
    const size_t pattern = size_t(b[0x64] | b[0x65] << 8) * 16;
    const Bytes packed(b.begin() + long(pattern), b.end());
    b.resize(pattern_at, 0);
    b.insert(b.end(), packed.begin(), packed.end());
    fixtures::put_le16(b, 0x64, uint16_t(pattern_at / 16));
    return b;
}

struct LargeFileCase {
    const char* name;
    Bytes module;
    const KitPlayer* player;
    uint64_t file_size; // the module, then a hole up to this size
};

TEST(ModuleFiles, AreReadAsFarAsTheirLayoutReaches) {
    const LargeFileCase cases[] = {
        {"mod_in_a_large_file", make_mod(), &MOD_PLAYER, 60u << 20},
        {"s3m_in_a_large_file", make_s3m(), &S3M_PLAYER, 60u << 20},
        {"s3m_pattern_far_from_its_header", s3m_with_pattern_at((1 << 20) - 16), &S3M_PLAYER, 60u << 20},
    };
    for (const LargeFileCase& c : cases) {
        const TempFolder folder;
        const std::string path = folder.write("module", c.module);
        ASSERT_EQ(truncate(path.c_str(), off_t(c.file_size)), 0);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(read_module_file(path.c_str(), c.player->format, bytes), KIT_OK) << c.name;
        EXPECT_GE(bytes.size(), c.module.size()) << c.name;
        EXPECT_LE(bytes.size(), c.module.size() + READ_MARGIN_AT_MOST) << c.name;
        EXPECT_TRUE(std::equal(c.module.begin(), c.module.end(), bytes.begin())) << c.name;
        const ChildResult result = load_in_child(path, c.player);
        EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.err, "") << c.name;
    }
}

TEST(ModuleFiles, AFileLargerThanAnyModuleIsRefusedUnread) {
    const TempFolder folder;
    const std::string path = folder.write("huge.mod", make_mod());
    ASSERT_EQ(truncate(path.c_str(), off_t(5) << 30), 0); // 5 GiB, sparse
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_module_file(path.c_str(), "mod", bytes), KIT_ERROR_INVALID_MODULE);
    EXPECT_TRUE(bytes.empty());
    const ChildResult result = load_in_child(path, &MOD_PLAYER);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, kit_failure(INVALID_MODULE, "read", path, "larger than any module (64 MiB)"));
    // The largest size a module may have still loads.
    ASSERT_EQ(truncate(path.c_str(), off_t(MODULE_FILE_LIMIT)), 0);
    EXPECT_EQ(load_in_child(path, &MOD_PLAYER).exit_status, 0);
}

struct FileCase {
    const char* name;
    std::string (*make_path)(const TempFolder& folder);
    const char* message;
    const char* action;
    const char* reason;
};

TEST(ModuleFiles, EachCauseOfAFailedReadHasItsMessage) {
    const FileCase cases[] = {
        {"missing", [](const TempFolder& f) { return f.path + "/nothere.mod"; }, "File does not exist",
         "open", "No such file or directory"},
        {"below_a_plain_file",
         [](const TempFolder& f) { return f.write("plain.mod", make_mod()) + "/inner.mod"; },
         "File does not exist", "open", "Not a directory"},
        {"a_folder", [](const TempFolder& f) { return f.path; }, "Unable to read file", "read",
         "Is a directory"},
    };
    for (const FileCase& c : cases) {
        const TempFolder folder;
        const std::string path = c.make_path(folder);
        const ChildResult result = load_in_child(path, &MOD_PLAYER);
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_EQ(result.err,
                  kit_failure(std::string("Sound Kit Error: ") + c.message + "\n", c.action, path, c.reason))
            << c.name;
    }
}

// An unprivileged user id for a child of a test run as root, to whom file modes apply.
constexpr uid_t NOBODY = 65534;

// Drops root in a child; false when the child cannot (no such capability, no such user mapped).
bool become_unprivileged() {
    if (geteuid() != 0) return true;
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) return false;
    prctl(PR_SET_DUMPABLE, 1); // the leak checker of the sanitizer build reads /proc/self at exit
    return true;
}

struct DeniedCase {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;
};

TEST(ModuleFiles, AFileThatMayNotBeReadIsAccessDenied) {
    const DeniedCase cases[] = {
        {"file_without_read_permission", 0755, 0000},
        {"folder_without_search_permission", 0000, 0644},
    };
    for (const DeniedCase& c : cases) {
        const TempFolder folder;
        const std::string path = folder.write("locked.mod", make_mod());
        chmod(path.c_str(), c.file_mode);
        chmod(folder.path.c_str(), c.folder_mode);
        const ChildResult result = run_in_child([&] {
            if (!become_unprivileged()) _exit(77);
            kit_load_module(path.c_str(), &MOD_PLAYER, nullptr);
        });
        chmod(folder.path.c_str(), 0700);
        if (result.exit_status == 77) GTEST_SKIP() << "cannot run a child without root's rights";
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_EQ(result.err,
                  kit_failure("Sound Kit Error: Access denied\n", "open", path, "Permission denied"))
            << c.name;
    }
}

TEST(ErrorTable, HasAllThirtyEightMessagesAndNoOthers) {
    const std::pair<int, const char*> samples[] = {
        {0, "OK"},
        {2, "Out of conventional memory"},
        {14, "Unable to read file"},
        {15, "Invalid module file"},
        {21, "Sound Device hardware failure"},
        {23, "File does not exist"},
        {37, "Out of system resources"},
    };
    for (const auto& [code, message] : samples) EXPECT_STREQ(kit_error_message(code), message) << code;
    std::set<std::string> distinct;
    for (int code = 0; code < KIT_ERROR_CODE_COUNT; ++code) distinct.insert(kit_error_message(code));
    EXPECT_EQ(distinct.size(), 38u);
    EXPECT_STREQ(kit_error_message(38), "Undefined error");
    EXPECT_STREQ(kit_error_message(-1), "Undefined error");
}

} // namespace
