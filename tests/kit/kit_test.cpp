// The kit in this process on the virtual clock: the retrace timer's calls, the frame measurement,
// the failure path, and looping playback through the silent device into a capture.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "kit/kit.h"
#include "platform/clock.h"
#include "platform/internal/capture_internal.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "platform/vga.h"
#include "tests/kit/kit_test_support.h"

namespace {

constexpr uint16_t REFRESH_IN_TIMER_UNITS = 17024; // 359200 dots at 25.175 MHz in 1.193182 MHz ticks

// When each routine of the retrace timer ran, in machine time.
std::vector<MachineTime> before_calls, at_calls, after_calls;
void before_retrace() {
    before_calls.push_back(clock_now());
}
void at_retrace() {
    at_calls.push_back(clock_now());
}
void after_retrace() {
    after_calls.push_back(clock_now());
}

TEST(RetraceTimer, MeasuresTheRefreshPeriodInTimerUnits) {
    uint16_t period = 0;
    EXPECT_EQ(kit_measure_frame(&period), 0);
    EXPECT_EQ(period, REFRESH_IN_TIMER_UNITS);
}

TEST(RetraceTimer, CallsEachRoutineOncePerRefreshAtItsPointAndOnlyWhileItRuns) {
    // Starting off a refresh boundary checks that the timer lines itself up with the display and
    // does not simply count periods from its start.
    clock_wait_for(3 * REFRESH_PERIOD + 12345); // start somewhere inside a refresh
    const MachineTime start = clock_now();
    kit_start_retrace_timer(REFRESH_IN_TIMER_UNITS, before_retrace, at_retrace, after_retrace);
    // The routines run while the program waits on the virtual clock; nothing here calls them
    // directly.
    clock_wait_for(100 * REFRESH_PERIOD);
    kit_stop_retrace_timer();
    const MachineTime stop = clock_now();
    // Ten more refreshes after the stop: a timer still running would push the counts past 100.
    clock_wait_for(10 * REFRESH_PERIOD);

    // The first call for refresh n comes RETRACE_TIMER_LEAD before it, so n must satisfy n *
    // period - lead > start. The division rounds down, and adding 1 gives the smallest such n,
    // even if start falls exactly on a call.
    const int64_t first = (start + RETRACE_TIMER_LEAD) / REFRESH_PERIOD + 1; // the first refresh still ahead
    ASSERT_EQ(before_calls.size(), 100u);
    ASSERT_EQ(at_calls.size(), 100u);
    ASSERT_EQ(after_calls.size(), 100u);
    for (size_t i = 0; i < before_calls.size(); ++i) {
        const MachineTime refresh = refresh_start(first + int64_t(i));
        // Each refresh has three points: the lead before it, its start, and the end of the
        // retrace. All are compared exactly, since the virtual clock has no jitter.
        EXPECT_EQ(before_calls[i], refresh - RETRACE_TIMER_LEAD) << i;
        EXPECT_EQ(at_calls[i], refresh) << i;
        EXPECT_EQ(after_calls[i], refresh + RETRACE_LENGTH) << i;
    }
    EXPECT_GT(before_calls.front(), start);
    EXPECT_LE(after_calls.back(), stop);
}

TEST(RetraceTimer, EmptyRoutinesAreLeftOut) {
    // The vectors are shared by the tests in this process, so calls recorded earlier must be
    // dropped before counting.
    before_calls.clear();
    kit_start_retrace_timer(REFRESH_IN_TIMER_UNITS, before_retrace, nullptr, nullptr);
    clock_wait_for(10 * REFRESH_PERIOD);
    kit_stop_retrace_timer();
    EXPECT_EQ(before_calls.size(), 10u);
}

// The failure path, seen from a routine that runs at the program's exit: the mode it finds.
void report_mode_at_exit() {
    // Goes to standard output, apart from the kit's message on standard error, so the two can be
    // compared separately.
    std::printf("mode at exit: %d\n", int(vga_current_mode()));
}

struct FailureCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the folder as
    // an argument.
    void (*body)(const TempFolder& folder);
    // The whole expected text of standard error, not just a part of it.
    const char* message;
};

TEST(KitFailures, RestoreTextModeWriteTheMessageAndExitWithStatusOne) {
    const FailureCase cases[] = {
        {"play_before_init",
         [](const TempFolder& folder) {
             // The module itself loads without trouble; playing it fails because kit_init has not
             // been called.
             kit_play_module(
                 kit_load_module(folder.write("a.mod", fixtures::make_mod()).c_str(), &MOD_PLAYER, nullptr),
                 0);
         },
         "Sound Kit Error: Sound Device channels not open\n"},
        {"timer_period_not_a_frame",
         [](const TempFolder&) { kit_start_retrace_timer(0, before_retrace, nullptr, nullptr); },
         "Sound Kit Error: Invalid function arguments\n"},
        {"unknown_handle_at_shut_down",
         [](const TempFolder&) {
             // Its address is a non-null handle that the kit has not given out. Stopping counts as
             // shutting down, hence the different opening of the message.
             static int not_a_module;
             kit_stop_module(reinterpret_cast<KitModule*>(&not_a_module));
         },
         "FATAL Sound Kit uninitialization failure: Invalid function arguments\n"},
    };
    for (const FailureCase& c : cases) {
        const TempFolder folder;
        // A kit failure ends the process, so each case runs in a child whose status and output are
        // examined here.
        const ChildResult result = run_in_child([&] {
            platform_at_exit(report_mode_at_exit, true);
            // Graphics mode is set first so that the mode 3 reported at exit proves the kit went
            // back to text mode before the exit routines ran.
            vga_set_mode(VIDEO_MODE_13H);
            c.body(folder);
        });
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_EQ(result.err, c.message) << c.name;
        EXPECT_EQ(result.out, "mode at exit: 3\n") << c.name;
    }
}

TEST(KitFailures, UndoWhatTheKitHadSetUp) {
    const TempFolder folder;
    const std::string trace = folder.path + "/trace";
    const ChildResult result = run_in_child([&] {
        trace_open(trace.c_str());
        kit_set_defaults();
        kit_detect_device();
        kit_init();
        // The timer is left running on purpose, so that the failure below has something to stop.
        kit_start_retrace_timer(REFRESH_IN_TIMER_UNITS, before_retrace, nullptr, nullptr);
        clock_wait_for(5 * REFRESH_PERIOD);
        // The missing file fails after everything is set up. Two lines are expected: the kit's own
        // message and the one that names the file and the folder.
        kit_load_module((folder.path + "/missing.mod").c_str(), &MOD_PLAYER, nullptr);
    });
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, "Sound Kit Error: File does not exist\nprogram: cannot open missing.mod in " +
                              folder.path + ": No such file or directory\n");
    const std::vector<TraceLine> lines = read_trace(trace);
    ASSERT_GE(lines.size(), 3u);
    // The last three trace lines fix the order of the clean-up: the timer stops, text mode is set,
    // and the process ends with status 1.
    EXPECT_EQ(lines[lines.size() - 3].event, "retrace_timer");
    EXPECT_EQ(detail_value(lines[lines.size() - 3].detail, "action"), "stop");
    EXPECT_EQ(lines[lines.size() - 2].detail, "mode=3");
    EXPECT_EQ(lines.back().detail, "status=1");
}

// Unheard, the silent device mixes in blocks of several refreshes; a question for the position mixes
// up to the machine's time first, so the module's end shows within a refresh or two of 7.68 s.
TEST(SilentDevice, UnheardThePositionIsThatOfTheMachinesTime) {
    const TempFolder folder;
    const std::string module_file = folder.write("loop.s3m", fixtures::make_s3m()); // 7.68 s long
    const ChildResult result = run_in_child([&] {
        kit_set_defaults();
        kit_detect_device();
        kit_init();
        KitModule* module = kit_load_module(module_file.c_str(), &S3M_PLAYER, nullptr);
        kit_play_module(module, 0);
        const MachineTime start = clock_now();
        // The times lie 40 ms, nearly three refreshes, on each side of the end at 7680 ms, which
        // allows for the refresh or two of delay.
        for (const int ms : {7640, 7720}) {
            // Waiting until a time counted from start keeps the second wait from adding to the
            // first.
            clock_wait_until(start + machine_time_from_ms(ms));
            std::printf("%d %d\n", ms, int(kit_module_position(module).first_end_reached));
        }
        kit_close();
    });
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, "7640 0\n7720 1\n");
}

TEST(SilentDevice, PlaysInStepWithTheClockAndLoopsAtTheModulesEnd) {
    const TempFolder folder;
    const std::string module_file = folder.write("loop.s3m", fixtures::make_s3m()); // 7.68 s long
    const ChildResult result = run_in_child([&] {
        capture_open(folder.path.c_str());
        kit_set_defaults();
        kit_detect_device();
        kit_init();
        KitModule* module = kit_load_module(module_file.c_str(), &S3M_PLAYER, nullptr);
        // Converts machine time to a count of 48000 Hz sample frames. The capture begins at
        // machine time 0, so the number is also the index in the WAV file at which playing starts.
        std::printf("start %lld\n", static_cast<long long>(clock_now() * 48000 / DOT_CLOCK_HZ));
        kit_play_module(module, 0);
        clock_wait_for(machine_time_from_ms(7000));
        std::printf("ended at 7 s: %d\n", int(kit_module_position(module).first_end_reached));
        clock_wait_for(machine_time_from_ms(3000));
        // At 10 s the module is 2.32 s into its second pass: first_end_reached stays set although
        // the order is back at 0.
        const KitPosition position = kit_module_position(module);
        std::printf("ended at 10 s: %d order %d\n", int(position.first_end_reached), int(position.order));
        kit_stop_module(module);
        kit_free_module(module);
        kit_close();
        // The clock does not move between this line and capture_close, so the number printed is
        // the exact length of the recording.
        std::printf("end %lld\n", static_cast<long long>(clock_now() * 48000 / DOT_CLOCK_HZ));
        capture_close(clock_now());
    });
    ASSERT_EQ(result.exit_status, 0) << result.err;
    long long start = 0, end = 0;
    int ended_early = -1, ended_late = -1, order = -1;
    // All five numbers must be read; a child that stopped early would leave some of them at their
    // starting values.
    ASSERT_EQ(std::sscanf(result.out.c_str(),
                          "start %lld\nended at 7 s: %d\nended at 10 s: %d order %d\nend %lld", &start,
                          &ended_early, &ended_late, &order, &end),
              5)
        << result.out;
    EXPECT_EQ(ended_early, 0);
    EXPECT_EQ(ended_late, 1);
    EXPECT_EQ(order, 0); // back at the first order

    const WavFile wav = read_wav(folder.path + "/audio.wav");
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.frames(), size_t(end)); // from machine time 0 to the close, frame by frame
    // Before playback the capture holds pure zeros, so an exact comparison with 0.0 works.
    EXPECT_EQ(rms(wav, 0, size_t(start)), 0.0);
    EXPECT_GT(rms(wav, size_t(start), size_t(start) + 48000), 0.02);
    // The ninth second starts after the module's end at 7.68 s and is over before the stop at 10
    // s, so sound here must come from the second pass.
    EXPECT_GT(rms(wav, size_t(start) + 8 * 48000, size_t(start) + 9 * 48000), 0.02); // after the loop
}

} // namespace
