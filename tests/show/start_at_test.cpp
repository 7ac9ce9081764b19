// Starting a show later: --phases lists the phases of a virtual run, and --start-at=NAME (or a tick)
// gives from its first picture on the same frames, sound and trace as the whole run, in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

namespace {

constexpr long long REFRESH_PERIOD = 800 * 449;
constexpr long long DOT_CLOCK_HZ = 25175000;
constexpr long long AUDIO_RATE = 48000;
constexpr size_t WAV_HEADER = 44;
// How much of each start is compared: two seconds, after which a scripted key ends the run.
constexpr long COMPARED_FRAMES = 140;

std::string program_path(const std::string& name) {
    return std::string(DEMO_BIN_DIR) + "/" + name;
}

// A headless run's capture folder: its frames by refresh, the sound's bytes, the trace.
struct Capture {
    ChildResult result;
    long first_frame = -1;
    long frame_count = 0;
    std::string dir;
    std::string audio;
    std::vector<std::string> trace_lines;
    size_t frame_hash(long k) const {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06ld.png", k);
        return std::hash<std::string>{}(read_file(dir + name));
    }
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Capture capture_run(const std::string& program, const std::vector<std::string>& options) {
    Capture c;
    c.dir = make_temp_dir("start-at");
    std::vector<std::string> arguments = {"--headless", "--data=" + std::string(DEMO_DATA_DIR),
                                          "--capture=" + c.dir, "--trace=" + c.dir + "/trace"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    c.result = run_program(program_path(program), arguments);
    for (const auto& entry : std::filesystem::directory_iterator(c.dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame-", 0) != 0) continue;
        const long k = std::stol(name.substr(6, 6));
        if (c.first_frame < 0 || k < c.first_frame) c.first_frame = k;
        ++c.frame_count;
    }
    if (std::filesystem::exists(c.dir + "/audio.wav"))
        c.audio = read_file(c.dir + "/audio.wav").substr(WAV_HEADER);
    c.trace_lines = lines_of(read_file(c.dir + "/trace"));
    return c;
}

struct ListedPhase {
    std::string name;
    long first_tick;
    long frames;
};

std::vector<ListedPhase> listed_phases(const ChildResult& result) {
    std::vector<ListedPhase> phases;
    std::istringstream in(result.out);
    ListedPhase p;
    while (in >> p.name >> p.first_tick >> p.frames) phases.push_back(p);
    return phases;
}

// Where a start's audio.wav begins in the whole run's: the sample of refresh k's start.
size_t audio_offset(long k) {
    return size_t(k * REFRESH_PERIOD * AUDIO_RATE / DOT_CLOCK_HZ) * 4;
}

// The start's pictures, sound and trace are the whole run's from its first picture up to refresh
// `until` (where the start's scripted key ends it early): the pictures and the sound by hash.
void expect_same_until(const Capture& whole, const Capture& start, long until, const std::string& what) {
    ASSERT_GE(start.first_frame, 0) << what;
    ASSERT_GE(start.first_frame + start.frame_count, until) << what;
    for (long k = start.first_frame; k < until; ++k)
        ASSERT_EQ(start.frame_hash(k), whole.frame_hash(k)) << what << " frame " << k;
    if (whole.audio.empty()) {
        EXPECT_TRUE(start.audio.empty()) << what;
    } else {
        // The music stops before the last refresh: the sound may end first.
        const size_t from = std::min(audio_offset(start.first_frame), whole.audio.size());
        const size_t length = std::min(audio_offset(until), whole.audio.size()) - from;
        ASSERT_GE(start.audio.size(), length) << what;
        EXPECT_EQ(std::hash<std::string_view>{}(std::string_view(start.audio).substr(0, length)),
                  std::hash<std::string_view>{}(std::string_view(whole.audio).substr(from, length)))
            << what;
    }
    // The trace from the start's first line (after the header) to the key, as the whole run's.
    ASSERT_GE(start.trace_lines.size(), 2u) << what;
    const auto from = std::find(whole.trace_lines.begin(), whole.trace_lines.end(), start.trace_lines[1]);
    ASSERT_NE(from, whole.trace_lines.end()) << what;
    for (size_t i = 1; i < start.trace_lines.size() && std::stol(start.trace_lines[i]) < until; ++i)
        ASSERT_EQ(start.trace_lines[i], *(from + long(i) - 1)) << what << " trace line " << i;
}

class StartAt : public testing::TestWithParam<const char*> {};

TEST_P(StartAt, EveryPhaseStartsWithTheWholeRunsFramesSoundAndTrace) {
    const std::string program = GetParam();
    const Capture whole = capture_run(program, {});
    ASSERT_EQ(whole.result.exit_status, 1) << whole.result.err;
    const ChildResult list =
        run_program(program_path(program), {"--phases", "--data=" + std::string(DEMO_DATA_DIR)});
    EXPECT_EQ(list.exit_status, 0) << list.err;
    const std::vector<ListedPhase> phases = listed_phases(list);
    ASSERT_GE(phases.size(), 10u);
    EXPECT_EQ(lines_of(list.out).size(), phases.size()); // the list and nothing else
    const std::vector<TraceLine> trace = read_trace(whole.dir + "/trace");
    const std::vector<TraceLine> marks = trace_events(trace, "phase");
    ASSERT_EQ(marks.size(), phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
        const ListedPhase& phase = phases[i];
        EXPECT_EQ(marks[i].value("name"), phase.name);
        EXPECT_EQ(marks[i].tick, phase.first_tick) << phase.name;
        const long until = phase.first_tick + 1 + COMPARED_FRAMES;
        const Capture start =
            capture_run(program, {"--start-at=" + phase.name, "--key-at=" + std::to_string(until)});
        EXPECT_EQ(start.result.exit_status, 1) << phase.name << start.result.err;
        EXPECT_TRUE(start.first_frame == phase.first_tick || start.first_frame == phase.first_tick + 1)
            << phase.name << " starts at " << start.first_frame;
        ASSERT_FALSE(start.trace_lines.size() < 2) << phase.name;
        EXPECT_EQ(start.trace_lines[1], std::to_string(phase.first_tick) + "\tphase\tname=" + phase.name);
        expect_same_until(whole, start, std::min(until, whole.first_frame + whole.frame_count), phase.name);
        std::filesystem::remove_all(start.dir);
    }
    // A tick in the middle of the show: the first picture is that refresh's.
    const long middle = whole.first_frame + whole.frame_count / 2, until = middle + COMPARED_FRAMES;
    const Capture at_tick =
        capture_run(program, {"--start-at=" + std::to_string(middle), "--key-at=" + std::to_string(until)});
    EXPECT_EQ(at_tick.first_frame, middle);
    expect_same_until(whole, at_tick, until, "tick " + std::to_string(middle));
    std::filesystem::remove_all(at_tick.dir);
    std::filesystem::remove_all(whole.dir);
}

INSTANTIATE_TEST_SUITE_P(Shows, StartAt, testing::Values("moddemo", "s3mdemo", "intro"));

// An unknown phase or a tick after the end is a failure with nothing shown.
TEST(StartAtRefused, UnknownPhaseOrTickPastTheEndFailsShowingNothing) {
    struct Case {
        std::string value;
        std::string message;
    };
    const std::string range = "a start point is a phase's name (--phases lists them) or a refresh, a whole "
                              "number from 0 to 1000000000000";
    for (const Case& c : {Case{"nosuch", "the show has no phase of that name (--phases lists them)"},
                          Case{"99999999", "the show ended before that refresh"}, Case{"-1", range},
                          Case{"999999999999999", range}, Case{"1.5", range}}) {
        const Capture run = capture_run("intro", {"--start-at=" + c.value});
        EXPECT_EQ(run.result.exit_status, 1) << c.value;
        EXPECT_EQ(run.result.err.rfind("--start-at=" + c.value + ": " + c.message, 0), 0u) << run.result.err;
        EXPECT_EQ(run.frame_count, 0) << c.value;
        EXPECT_LE(run.trace_lines.size(), 1u) << c.value; // the header alone
        std::filesystem::remove_all(run.dir);
    }
}

} // namespace

namespace {

// A key that ends the show before the phase it should start at: the phase is there, the show ended
// first.
TEST(StartAtRefused, APhaseThatAKeyEndsTheShowBeforeIsNamedAsNotReached) {
    const Capture run = capture_run("moddemo", {"--start-at=credits", "--key-at=100"});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_EQ(run.result.err, "--start-at=credits: the show ended before that phase, at refresh 100\n");
    EXPECT_EQ(run.frame_count, 0);
    std::filesystem::remove_all(run.dir);
}

// The programs that are no shows have no phases to list, and say so.
TEST(PhaseList, OfAProgramWithoutPhasesIsAFailure) {
    for (const std::string program : {"planetour", "testpattern"}) {
        const ChildResult result = run_program(std::string(DEMO_BIN_DIR) + "/" + program, {"--phases"});
        EXPECT_EQ(result.exit_status, 1) << program;
        EXPECT_EQ(result.out, "") << program;
        EXPECT_EQ(result.err, "--phases: " + program + " has no phases; only the shows have them\n");
    }
}

} // namespace
