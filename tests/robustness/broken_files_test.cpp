// Whole shows over broken data files: every file a show reads, missing, empty, one byte short, one
// byte long, a folder in its place and unreadable, in the data folder the show runs in. Each run ends
// with its fixed message, a line naming the file, the folder and the reason, and exit status 1, or plays
// on where a short read is no error, with no sanitizer report and no hang. A folder that lacks one file
// is still the show's data folder: its own message speaks, not the search for the installed data.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

namespace {

enum class Damage { missing, empty, one_short, one_long, folder, unreadable };
const char* damage_name(Damage d) {
    const char* names[] = {"missing", "empty", "one_short", "one_long", "folder", "unreadable"};
    return names[int(d)];
}

// What a run does with the damaged file: plays on (ended by a key after the file's use), or ends with
// the fixed message on standard output or standard error, and then a line on standard error that says
// what could not be done to the file and why.
struct Outcome {
    std::string out_ends_with;
    std::string err;
    std::string action; // "open", "read" or "load"; empty: plays on
    std::string reason;
};
const Outcome PLAYS_ON = {"", "", "", ""};
Outcome engine_says(const char* message, const char* action, const char* reason) {
    return {message, "", action, reason};
}
Outcome kit_says(const char* message, const char* action, const char* reason) {
    return {"", std::string("Sound Kit Error: ") + message + "\n", action, reason};
}
constexpr const char* NO_FILE = "No such file or directory";
constexpr const char* A_FOLDER = "Is a directory";
constexpr const char* NOT_PERMITTED = "Permission denied";

// The file readers' rules: a picture or palette may be short or long, the palette picture file may
// not end inside its palette, a module may miss a few bytes of its last data block (said in one line).
Outcome expected(const std::string& file, Damage d) {
    const bool module = file.ends_with(".mod") || file.ends_with(".s3m");
    const bool picture_palette = file == "vek5.raw";
    const char* player =
        file.ends_with(".mod") ? "not a module for the MOD player" : "not a module for the S3M player";
    switch (d) {
    case Damage::missing:
        return module ? kit_says("File does not exist", "open", NO_FILE)
                      : engine_says("Error Opening File\n", "open", NO_FILE);
    case Damage::empty:
        if (module) return kit_says("Invalid module file", "load", player);
        return picture_palette ? engine_says("Read Failed.\n", "read",
                                             "the file ends before the palette its header counts")
                               : PLAYS_ON;
    case Damage::one_short:
    case Damage::one_long:
        return PLAYS_ON; // vek5.raw's picture is never read; a module plays its last block short
    case Damage::folder:
        return module ? kit_says("Unable to read file", "read", A_FOLDER)
                      : engine_says("Read Failed.\n", "read", A_FOLDER);
    case Damage::unreadable:
        return module ? kit_says("Access denied", "open", NOT_PERMITTED)
                      : engine_says("Error Opening File\n", "open", NOT_PERMITTED);
    }
    return PLAYS_ON;
}

struct Row {
    const char* program;
    const char* file;
    Damage damage;
    long key_at; // a refresh after the file's use, so that a run that plays on ends soon after it
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.program << " " << row.file << " " << damage_name(row.damage);
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    std::string name =
        std::string(info.param.program) + "_" + info.param.file + "_" + damage_name(info.param.damage);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

const char* const DATA_FILES[] = {"vek5.raw",    "image.raw",   "pal1.pal",    "pal2.pal",    "live.mod",
                                  "gripnel.s3m", "grrets1.pal", "grrets0.raw", "grrets1.raw", "grrets2.raw",
                                  "grrets3.raw", "grrets4.raw", "reveda1.raw"};

constexpr uid_t NOBODY = 65534;

// A copy of the data set with one file damaged, readable by the unprivileged user the run may drop to.
struct DamagedData {
    std::string path = make_temp_dir("broken-data");
    explicit DamagedData(const Row& row) {
        chmod(path.c_str(), 0777);
        for (const char* name : DATA_FILES) {
            const std::string to = path + "/" + name;
            std::filesystem::copy_file(std::string(DEMO_DATA_DIR) + "/" + name, to);
            chmod(to.c_str(), 0644);
        }
        const std::string target = path + "/" + row.file;
        const std::string bytes = read_file(target);
        switch (row.damage) {
        case Damage::missing:
            std::filesystem::remove(target);
            break;
        case Damage::empty:
            write_file(target, "");
            break;
        case Damage::one_short:
            write_file(target, bytes.substr(0, bytes.size() - 1));
            break;
        case Damage::one_long:
            write_file(target, bytes + '\x5a');
            break;
        case Damage::folder:
            std::filesystem::remove(target);
            std::filesystem::create_directory(target);
            break;
        case Damage::unreadable:
            chmod(target.c_str(), 0);
            break;
        }
    }
    ~DamagedData() { std::filesystem::remove_all(path); }
};

// Runs the program in a child that, when it is root, drops to an unprivileged user (so that an
// unreadable file stays unreadable) and that ends by an alarm if it hangs.
ChildResult run_as_user(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder) {
    const std::string out = make_temp_dir("broken-run");
    chmod(out.c_str(), 0777);
    ChildResult result = run_in_child([&] {
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(125);
        alarm(240); // kept across exec: a run that hangs ends by the signal and fails the row
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    });
    std::filesystem::remove_all(out);
    return result;
}

class BrokenFiles : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenFiles, EndWithMessageOrPlayOn) {
    const Row& row = GetParam();
    const DamagedData data(row);
    const std::string trace_dir = make_temp_dir("broken-trace");
    chmod(trace_dir.c_str(), 0777);
    const ChildResult result = run_as_user(
        std::string(DEMO_BIN_DIR) + "/" + row.program,
        {"--headless", "--trace=" + trace_dir + "/trace", "--key-at=" + std::to_string(row.key_at)},
        data.path);
    const std::vector<TraceLine> trace = read_trace(trace_dir + "/trace");
    std::filesystem::remove_all(trace_dir);
    const Outcome want = expected(row.file, row.damage);

    ASSERT_EQ(result.exit_status, 1) << result.err;
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
    if (want.out_ends_with.empty() && want.err.empty()) { // played on until the key
        EXPECT_EQ(result.out.find("Error"), std::string::npos) << result.out;
        const std::string file = row.file;
        const bool module_cut =
            row.damage == Damage::one_short && (file.ends_with(".mod") || file.ends_with(".s3m"));
        // A module whose last block lost a byte says so in one line (a file padded after its last block
        // loses nothing and says nothing).
        if (module_cut && !result.err.empty()) {
            EXPECT_NE(result.err.find("plays as silence"), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        } else {
            EXPECT_EQ(result.err, "");
        }
        EXPECT_FALSE(trace_events(trace, "key").empty());
    } else {
        EXPECT_TRUE(result.out.ends_with(want.out_ends_with)) << result.out;
        const std::string detail = std::string(row.program) + ": cannot " + want.action + " " + row.file +
                                   " in " + data.path + ": " + want.reason + "\n";
        EXPECT_EQ(result.err, want.err + detail);
        EXPECT_TRUE(trace_events(trace, "key").empty()); // ended by the file, before the key
    }
    const std::vector<TraceLine> modes = trace_events(trace, "mode");
    // intro stays in graphics mode after a failed read; everything else ends in text mode.
    const bool intro_read_failure = std::string(row.program) == "intro" && !want.out_ends_with.empty() &&
                                    std::string(row.file) != "vek5.raw";
    if (!modes.empty()) {
        EXPECT_EQ(modes.back().value("mode") == "3", !intro_read_failure);
    }
}

std::vector<Row> rows() {
    const Damage all[] = {Damage::missing,  Damage::empty,  Damage::one_short,
                          Damage::one_long, Damage::folder, Damage::unreadable};
    struct FileUse {
        const char* program;
        const char* file;
        long key_at;
        bool every_damage; // the other pictures of a picture show share one reader: missing alone
    };
    const FileUse uses[] = {
        {"moddemo", "vek5.raw", 50, true},      {"moddemo", "live.mod", 50, true},
        {"moddemo", "image.raw", 700, true},    {"moddemo", "pal1.pal", 700, true},
        {"moddemo", "pal2.pal", 700, true},     {"intro", "vek5.raw", 50, true},
        {"intro", "image.raw", 700, true},      {"intro", "pal2.pal", 700, true},
        {"s3mdemo", "vek5.raw", 250, true},     {"s3mdemo", "gripnel.s3m", 250, true},
        {"s3mdemo", "pal1.pal", 4650, true},    {"s3mdemo", "grrets1.pal", 8000, true},
        {"s3mdemo", "grrets0.raw", 8000, true}, {"s3mdemo", "grrets3.raw", 8950, false},
        {"s3mdemo", "reveda1.raw", 9650, true},
    };
    std::vector<Row> table;
    for (const FileUse& use : uses)
        for (Damage d : all)
            if (use.every_damage || d == Damage::missing)
                table.push_back({use.program, use.file, d, use.key_at});
    return table;
}

INSTANTIATE_TEST_SUITE_P(Shows, BrokenFiles, ::testing::ValuesIn(rows()), row_name);

} // namespace
