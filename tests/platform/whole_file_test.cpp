// A whole file of the run's own: it ends with exactly the bytes written under its name and nothing
// else in the folder, whether the name is new, held by an older file, or a symbolic link (replaced,
// never followed).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal/output_file.h"
#include "tests/support/temp_files.h"

namespace {

namespace fs = std::filesystem;

enum class Before { nothing, older_file, link_to_another };

struct WholeFileCase {
    const char* name;
    Before before;
};

const WholeFileCase CASES[] = {
    {"NewName", Before::nothing},
    {"ReplacesAnOlderFile", Before::older_file},
    {"ReplacesALinkWithoutFollowingIt", Before::link_to_another},
};

class WholeFile : public ::testing::TestWithParam<WholeFileCase> {};

TEST_P(WholeFile, HoldsTheBytesWrittenAndLeavesNothingElse) {
    const std::string dir = make_temp_dir("whole-file");
    const std::string path = dir + "/frame-000001.png", other = dir + "/other";
    if (GetParam().before == Before::older_file) write_file(path, "an older and longer file");
    if (GetParam().before == Before::link_to_another) {
        write_file(other, "another file");
        std::error_code error;
        fs::create_symlink(other, path, error);
        if (error) { // Windows without the privilege (and Wine) makes no symbolic link
            fs::remove_all(dir);
            GTEST_SKIP() << "no symbolic link here: " << error.message();
        }
    }
    const std::vector<uint8_t> bytes{'n', 'e', 'w', 0, 1, 2};
    std::string reason;
    ASSERT_TRUE(write_whole_file(path.c_str(), bytes, reason)) << reason;
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(read_file(path), std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    const size_t expected = GetParam().before == Before::link_to_another ? 2 : 1;
    EXPECT_EQ(names.size(), expected);
    if (GetParam().before == Before::link_to_another) {
        EXPECT_EQ(read_file(other), "another file");
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Names, WholeFile, ::testing::ValuesIn(CASES),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
