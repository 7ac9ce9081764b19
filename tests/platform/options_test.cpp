/*
 * Checks how command-line words become PlatformOptions. The tests build an argument vector like
 * the one main receives, let the parser fill the options and shorten the vector, then compare the
 * values, the words left over and the success flag. The limits on machine speed are tried both
 * through the parser and directly on the clock, whose setting is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/options.h"
#include "platform/platform.h"

namespace {

struct Parsed {
    bool ok;
    std::vector<std::string> left;
    PlatformOptions options;
};

// The words are held by value because argv points into their own buffers; resizing a string or the
// vector after this would leave those pointers dangling. What remains is copied into left before
// the buffers go.
Parsed parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = int(words.size());
    Parsed p;
    // The parser lowers argc and closes the gaps in argv: six words with four platform options
    // come back as argc 2, with argv[2] null.
    p.ok = parse_platform_options(argc, argv.data(), p.options);
    for (int i = 0; i < argc; ++i) p.left.push_back(argv[size_t(i)]);
    // The null terminator must follow the new count, as in main. Since this stands in the helper,
    // it is checked for refused words too.
    EXPECT_EQ(argv[size_t(argc)], nullptr);
    return p;
}

TEST(Options, PlatformOptionsAreTakenOutBeforeTheProgramSeesItsArguments) {
    const Parsed p = parse({"moddemo", "2", "--headless", "--capture=out", "--key-at=700", "--trace=t.tsv"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.left, (std::vector<std::string>{"moddemo", "2"}));
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.capture_dir, "out");
    EXPECT_EQ(p.options.key_at, 700);
    EXPECT_EQ(p.options.trace_file, "t.tsv");
}

TEST(Options, ValuesAreParsed) {
    const Parsed p = parse({"intro", "--clock=real", "--machine-fps=0", "--data=/d", "--scale=4",
                            "--fullscreen", "--capture-threads=3", "--wav=s.wav", "x"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.options.capture_threads, 3);
    EXPECT_EQ(p.options.wav_file, "s.wav");
    EXPECT_EQ(p.options.clock, ClockKind::real);
    EXPECT_EQ(p.options.machine_fps, 0);
    EXPECT_EQ(p.options.data_dir, "/d");
    EXPECT_EQ(p.options.scale, 4);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.left, (std::vector<std::string>{"intro", "x"}));
}

TEST(Options, MalformedOptionsAreRefused) {
    // One fault each: unknown names, missing or unwanted values, and numbers out of range. The
    // forms nan, 0x46 and a leading blank are ones strtod would accept, so they show that the
    // number check is stricter.
    const char* bad[] = {"--nosuch",
                         "--clock=fast",
                         "--key-at=abc",
                         "--key-at=-1",
                         "--capture",
                         "--headless=1",
                         "--scale=0",
                         "--machine-fps=x",
                         "--machine-fps=nan",
                         "--machine-fps=0x46",
                         "--key-at= 100",
                         "--capture-threads=0",
                         "--capture-threads=1.5",
                         "--capture-threads=2000",
                         "--wav=",
                         "--wav"};
    for (const char* option : bad) EXPECT_FALSE(parse({"p", option}).ok) << option;
    EXPECT_TRUE(parse({"p", "-c", "--"}).ok); // single dashes and a bare "--" belong to the program
}

// A machine speed must give a frame interval the clock keeps (a day at the longest); 0 is no limit.
TEST(Options, MachineSpeedsAreTakenWhileTheirFrameIntervalFits) {
    // The low limit follows from the day of 86400 seconds: 0.0000116 frames a second gives about
    // 86207 seconds and is taken, 0.0000115 gives about 86957 and is refused. The high limit is
    // 100000 itself.
    const std::pair<const char*, bool> cases[] = {
        {"--machine-fps=0", true},         {"--machine-fps=35", true},
        {"--machine-fps=100000", true},    {"--machine-fps=0.0001", true},
        {"--machine-fps=0.0000116", true}, {"--machine-fps=0.0000115", false},
        {"--machine-fps=0.00001", false},  {"--machine-fps=0.0000000000001", false},
        {"--machine-fps=0.0", true},       {"--machine-fps=100000.1", false},
    };
    for (const auto& [option, taken] : cases) EXPECT_EQ(parse({"p", option}).ok, taken) << option;
}

// The setter keeps whatever it is given within the clock's range (the sanitizer build checks the
// conversions).
TEST(Options, TheMachineSpeedSetterTakesAnyValue) {
    for (const double fps :
         {1e-300, 1e-13, 0.0, -1.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        clock_set_machine_fps(fps);
    // Back to no limit, so that the last odd value does not stay in the shared clock.
    clock_set_machine_fps(0);
    EXPECT_FALSE(clock_frame_interval_fits(1e-13));
    EXPECT_FALSE(clock_frame_interval_fits(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(clock_frame_interval_fits(REFRESH_HZ));
}

TEST(Options, UsageListsEveryOption) {
    const std::string usage = platform_usage(ProgramInfo{.name = "moddemo", .usage = "[SPEED]"});
    EXPECT_NE(usage.find("usage: moddemo [SPEED]"), std::string::npos);
    // Each piece is searched for separately, so the order and layout of the usage text may change
    // freely.
    for (const char* name : {"--headless", "--clock=real|virtual", "--machine-fps=N", "--capture=DIR",
                             "--trace=FILE", "--key-at=TICK", "--data=DIR", "--scale=N", "--fullscreen",
                             "--help", "--capture-threads=N", "--wav=FILE"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

} // namespace
