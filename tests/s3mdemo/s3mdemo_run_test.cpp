// s3mdemo end to end: headless runs with the virtual clock on a small data set of the tests' own,
// read through their traces, standard streams and captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/kit/kit_test_support.h"
#include "tests/s3mdemo/logo_screen.h"
#include "tests/s3mdemo/s3mdemo_run.h"
#include "tests/support/phase_check.h"
#include "tests/support/png_reader.h"
#include "tests/support/terminal.h"

namespace {

const std::string START_OUTPUT = "Prepare for the Quonzel!" + std::string(24, '\n');
// The closing logo as a UTF-8 terminal shows it.
const std::string LOGO_UTF8 = std::string(9, '\n') + LOGO_INDENT + "║  ┐ ╓─── ║ ─┘\n" + LOGO_INDENT +
                              "║ ┐┘ ╟──  ╟─┤ \n" + LOGO_INDENT + "╨─┘  ╨─── ║ ─┐" + std::string(7, '\n');

const S3mRun& complete_run() {
    static const S3mRun run = run_s3mdemo({}, "", {"LC_ALL=C.UTF-8"});
    return run;
}

TEST(S3mdemoRun, EndsInTextModeWithStatusOneAndTheLogoInUtf8) {
    const S3mRun& run = complete_run();
    EXPECT_EQ(run.result.exit_status, 1) << run.result.err;
    EXPECT_EQ(run.result.out, START_OUTPUT + LOGO_UTF8);
    EXPECT_EQ(run.result.err, "");
    ASSERT_GE(run.trace.size(), 3u);
    EXPECT_EQ(run.trace.back().value("status"), "1");
}

TEST(S3mdemoRun, WithoutAUtf8LocaleTheTextsAreTheirOwnBytes) {
    const S3mRun run = run_s3mdemo({"--machine-fps=0"}, "", {"LC_ALL=C"});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_EQ(run.result.out, START_OUTPUT + LOGO_CP437);
}

TEST(S3mdemoRun, StartsInTextModeAndEntersMode13hAfterTheSoundSetUp) {
    const S3mRun& run = complete_run();
    ASSERT_GE(run.trace.size(), 5u);
    EXPECT_EQ(run.trace[0].event, "mode");
    EXPECT_EQ(run.trace[0].value("mode"), "3");
    EXPECT_EQ(run.trace[0].tick, 0);
    // The 200 retraces of the start text, then the palette picture file, the sound device and the mode.
    EXPECT_EQ(run.trace[1].event, "load");
    EXPECT_EQ(run.trace[1].value("file"), "vek5.raw");
    EXPECT_EQ(run.trace[1].tick, 200);
    EXPECT_EQ(run.trace[2].event, "sound_device");
    EXPECT_EQ(run.trace[3].event, "mode");
    EXPECT_EQ(run.trace[3].value("mode"), "13h");
    EXPECT_LT(run.tick_of("mode", "mode", "13h"), run.tick_of("retrace_timer", "action", "start") + 1);
}

void expect_one_tick_apart(const std::vector<TraceLine>& frames, const char* what) {
    for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i].tick, frames[i - 1].tick + 1) << what << i;
}

TEST(S3mdemoRun, PhasesInOrderWithTheirFramesAndTicks) {
    // A tick a frame plus the waits: 70 after the turn (which starts in the refresh the start-up ended
    // in), 140 after the second tilt, 70 after the zoom's closing frame and after the credits; the
    // picture's two lines with their holds; the picture show's reveals and holds, 2000 ticks.
    expect_phases(complete_run().trace, {{"turn", "render", 65, 64 + 70},
                                         {"tilt", "render", 64, 64},
                                         {"second-tilt", "render", 64, 64 + 140},
                                         {"first-flight", "render", 1024, 1024},
                                         {"second-flight", "render", 1024, 1024},
                                         {"third-flight", "render", 1024, 1024},
                                         {"zoom", "render", 126 + 1, 126 + 1 + 70},
                                         {"scroller", "scroller", 720, 720},
                                         {"picture", "opaque_text", 1280, 1953},
                                         {"credits", "render", 1355, 1355 + 70},
                                         {"picture-show", "reveal", 1100, 2001},
                                         {"logo", "mode", 1, 1}});
}

TEST(S3mdemoRun, TurnAndTiltsShowTheirAnglesOnePerTick) {
    const auto turn = complete_run().renders("tex3");
    ASSERT_EQ(turn.size(), 65u + 64u);
    for (int i = 0; i < 65; ++i) EXPECT_EQ(turn[size_t(i)].number("gamma"), 64 - i);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(turn[size_t(65 + i)].number("beta"), i);
    const auto second_tilt = complete_run().renders("tex4");
    ASSERT_EQ(second_tilt.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(second_tilt[size_t(i)].number("beta"), 192 + i);
    expect_one_tick_apart(second_tilt, "second tilt");
}

struct FlightCase {
    const char* record;
    int debug;
    int gamma_direction, beta_direction, alpha_direction;
    int (*height)(int pass, int w);
};
const FlightCase FLIGHT_CASES[] = {
    {"tex0", 1, +1, -1, +1, [](int pass, int w) { return pass == 0   ? 256 - w
                                                         : pass == 3 ? w
                                                                     : 0; }},
    {"tex1", 0, -1, +1, +1, [](int pass, int w) { return pass == 0   ? w - 256
                                                         : pass == 3 ? -w
                                                                     : 0; }},
    {"tex2", 0, +1, -1, +1, [](int pass, int w) { return pass == 0 ? 256 - w : 0; }},
};

TEST(S3mdemoRun, ThreeFlightsOfFourPacedPassesEach) {
    for (const FlightCase& c : FLIGHT_CASES) {
        const auto frames = complete_run().renders(c.record);
        ASSERT_GE(frames.size(), 1024u) << c.record;
        for (int n = 0; n < 1024; ++n) {
            const TraceLine& f = frames[size_t(n)];
            const int pass = n / 256, w = n % 256;
            ASSERT_EQ(f.number("z"), std::abs(128 - w) + 250) << c.record << n;
            ASSERT_EQ(f.number("y"), c.height(pass, w)) << c.record << n;
            ASSERT_EQ(f.number("gamma"), (256 + c.gamma_direction * (n + 1) % 256) % 256) << c.record << n;
            ASSERT_EQ(f.number("beta"), (256 + c.beta_direction * (n + 1) % 256) % 256) << c.record << n;
            ASSERT_EQ(f.number("alpha"), (256 + c.alpha_direction * (n + 1) % 256) % 256) << c.record << n;
            ASSERT_EQ(f.number("debug"), c.debug) << c.record;
            ASSERT_EQ(f.number("speed"), 1);
        }
        expect_one_tick_apart(std::vector<TraceLine>(frames.begin(), frames.begin() + 1024), c.record);
    }
}

TEST(S3mdemoRun, ZoomIsPacedAndClosesAtDepthTen) {
    const S3mRun& run = complete_run();
    const auto record2 = run.renders("tex2");
    std::vector<int> zoom;
    for (size_t i = 1024; i < record2.size(); ++i) zoom.push_back(record2[i].number("z"));
    std::vector<int> expected;
    for (int z = 376; z > -2; z -= 3) expected.push_back(z); // 377 less one tick, then 3 a frame
    expected.push_back(10);
    EXPECT_EQ(zoom, expected);
    expect_one_tick_apart(std::vector<TraceLine>(record2.begin() + 1024, record2.end()), "zoom");
    const auto waits = run.events("wait");
    EXPECT_TRUE(std::any_of(waits.begin(), waits.end(), [&](const TraceLine& w) {
        return w.tick == record2.back().tick && w.number("ticks") == 70;
    }));
}

TEST(S3mdemoRun, ScrollerShowsSevenHundredTwentyFramesInColours16To48) {
    const auto frames = complete_run().events("scroller");
    ASSERT_EQ(frames.size(), 720u);
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].number("m"), 320 - int(i));
        const int m = frames[i].number("m");
        EXPECT_EQ(frames[i].number("colour"), std::abs(32 - std::abs(m) % 64) + 16);
        EXPECT_GE(frames[i].number("second_colour"), 16);
        EXPECT_LE(frames[i].number("second_colour"), 48);
    }
    expect_one_tick_apart(frames, "scroller");
}

TEST(S3mdemoRun, TwoLinesOverThePictureRunSixHundredFortyFramesEach) {
    const auto lines = complete_run().events("opaque_text");
    ASSERT_EQ(lines.size(), 1280u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].number("m"), 320 - int(i % 640));
        ASSERT_EQ(lines[i].number("row"), i < 640 ? 190 : 192);
    }
}

// The credits turn read back from its frames: each frame starts one below the beta the frame before
// was drawn with (the first at 74) and steps down by elapsed - 1 before it is drawn.
struct CreditsVisits {
    int visits = 0;             // frames that started at 74
    size_t sixth = 0;           // the frame of the sixth visit
    size_t first_over_zero = 0; // the first frame after it whose step reaches or passes 0
};
CreditsVisits read_credits_visits(const std::vector<TraceLine>& frames) {
    CreditsVisits v;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int start = i == 0 ? 74 : (frames[i - 1].number("beta") + 255) % 256;
        if (start == 74 && ++v.visits == 6) v.sixth = i;
        if (v.visits >= 6 && v.first_over_zero == 0 && frames[i].number("elapsed") - 1 >= start)
            v.first_over_zero = i;
    }
    return v;
}

TEST(S3mdemoRun, CreditsTurnEndsBackAtZeroAfterFiveTurnsAndSeventyFiveFrames) {
    const S3mRun& run = complete_run();
    const auto frames = run.renders("tex5");
    ASSERT_EQ(frames.size(), 5u * 256u + 75u);
    expect_one_tick_apart(frames, "credits");
    const auto blocks = run.events("credits");
    ASSERT_EQ(blocks.size(), 5u);
    const int lines[] = {2, 3, 4, 7, 7};
    for (size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(blocks[b].tick, frames[256 * b].tick) << b; // written in the frame's own tick
        EXPECT_EQ(blocks[b].number("lines"), lines[b]);
    }
    EXPECT_EQ(frames.front().number("beta"), 74);
    EXPECT_EQ(frames.back().number("beta"), 0);
    EXPECT_EQ(frames.back().number("y"), 0);
    EXPECT_EQ(frames.back().number("z"), 249);
    EXPECT_EQ(frames.back().number("debug"), 1);
    const CreditsVisits visits = read_credits_visits(frames);
    EXPECT_EQ(visits.visits, 6);
    EXPECT_EQ(visits.sixth, 5u * 256u);
    EXPECT_EQ(visits.first_over_zero, frames.size() - 1);
}

TEST(S3mdemoRun, CreditsTurnEndsWhenAStepPassesOverZero) {
    // At 35 frames a second every frame takes two ticks (now and then three): beta after the step is
    // odd when it comes down from 74, so it never equals 0 at the end test.
    const S3mRun run = run_s3mdemo({"--machine-fps=35"});
    ASSERT_EQ(run.result.exit_status, 1);
    const auto frames = run.renders("tex5");
    ASSERT_GT(frames.size(), 100u);
    EXPECT_EQ(run.events("credits").size(), 5u);
    const TraceLine& last = frames.back();
    const TraceLine& before = frames[frames.size() - 2];
    EXPECT_GE(last.number("elapsed"), 2);
    EXPECT_NE(last.number("beta"), 0);
    // The last frame started at before - 1 and stepped down by elapsed - 1 past 0.
    EXPECT_LT(before.number("beta") - 1 - (last.number("elapsed") - 1), 0);
    // The turn ends at the first frame after the sixth visit of 74 whose step passes over 0.
    const CreditsVisits visits = read_credits_visits(frames);
    EXPECT_EQ(visits.visits, 6);
    EXPECT_GT(visits.sixth, 0u);
    EXPECT_EQ(visits.first_over_zero, frames.size() - 1);
    EXPECT_GT(run.events("reveal").size(), 0u); // the show went on
}

TEST(S3mdemoRun, PictureShowTakesTwoThousandTicks) {
    const S3mRun& run = complete_run();
    const auto steps = run.events("reveal");
    ASSERT_EQ(steps.size(), 100u + 5u * 200u);
    const long first = steps.front().tick;
    const long end = run.trace[run.trace.size() - 3].tick; // mode 3, after the last hold
    EXPECT_EQ(run.trace[run.trace.size() - 3].value("mode"), "3");
    EXPECT_EQ(end - first + 1, 2000);
    expect_one_tick_apart(std::vector<TraceLine>(steps.begin(), steps.begin() + 100), "interleaved");
    // The holds follow the reveals; the credits turn's wait comes before the show palette.
    std::vector<int> waits;
    for (const TraceLine& w : run.events("wait"))
        if (w.tick >= first) waits.push_back(w.number("ticks"));
    EXPECT_EQ(waits, (std::vector<int>{140, 140, 140, 140, 140, 200}));
}

TEST(S3mdemoRun, KeyDuringTheSecondFlightShowsOneFrameOfEachLaterPhase) {
    const long key_at = complete_run().renders("tex1")[300].tick;
    const S3mRun run = run_s3mdemo({"--key-at=" + std::to_string(key_at)});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_LT(run.renders("tex1").size(), 1024u);
    const auto record2 = run.renders("tex2");
    ASSERT_EQ(record2.size(), 3u);
    EXPECT_EQ(record2[0].number("z"), 378); // the third flight's first frame
    EXPECT_EQ(record2[1].number("z"), 377); // the zoom's first frame
    EXPECT_EQ(record2[2].number("z"), 10);  // the closing frame
    EXPECT_TRUE(run.events("scroller").empty());
    EXPECT_EQ(run.trace.back().tick, record2[2].tick + 1); // the first tick of the wait
    EXPECT_EQ(run.trace.back().value("status"), "1");
    EXPECT_EQ(run.result.out, START_OUTPUT);
}

TEST(S3mdemoRun, KeyInTheTurnEndsTheShowAtOnce) {
    const S3mRun run = run_s3mdemo({"--key-at=230"});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_FALSE(run.renders("tex3").empty());
    EXPECT_TRUE(run.renders("tex4").empty());
    EXPECT_EQ(run.trace[run.trace.size() - 2].tick, run.renders("tex3").back().tick);
}

TEST(S3mdemoRun, MissingPictureEndsWithTheMessageAfterTheMusicStopped) {
    const S3mRun run = run_s3mdemo({"--machine-fps=0"}, "grrets3.raw");
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_EQ(run.result.out, START_OUTPUT + "Error Opening File\n");
    EXPECT_EQ(run.events("reveal").size(), 100u + 200u + 200u);
    ASSERT_GE(run.trace.size(), 3u);
    const size_t n = run.trace.size();
    EXPECT_EQ(run.trace[n - 3].value("mode"), "3");
    EXPECT_EQ(run.trace[n - 2].value("action"), "stop");
    EXPECT_EQ(run.trace[n - 1].value("status"), "1");
}

TEST(S3mdemoRun, MissingModuleEndsWithTheKitsMessageBeforeTheShow) {
    const S3mRun run = run_s3mdemo({}, "gripnel.s3m");
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_EQ(run.result.err, "Sound Kit Error: File does not exist\ns3mdemo: cannot open gripnel.s3m in " +
                                  run.data_dir + ": No such file or directory\n");
    EXPECT_TRUE(run.events("render").empty());
    EXPECT_EQ(run.result.out, START_OUTPUT);
}

// The menu opens on a terminal for "-c" exactly; the show runs on either way (a key at tick 230 ends
// it in the turn). "--c" has the form of a platform option, which the platform refuses.
struct MenuRun {
    const char* argument;
    bool menu;
    bool show_runs;
};
const MenuRun MENU_RUNS[] = {
    {"-c", true, true}, {"-C", false, true}, {"-c ", false, true}, {"c", false, true}, {"--c", false, false},
};

TEST(S3mdemoMenu, OpensOnATerminalForMinusCExactly) {
    for (const MenuRun& c : MENU_RUNS) {
        const std::string dir = make_temp_dir("s3mdemo-menu");
        write_s3mdemo_data(dir);
        const ChildResult result = run_on_terminal(
            S3MDEMO, {"--headless", "--data=" + dir, "--trace=" + dir + "/trace", "--key-at=230", c.argument},
            "\n");
        const std::vector<TraceLine> trace = read_trace(dir + "/trace");
        std::filesystem::remove_all(dir);
        EXPECT_EQ(result.exit_status, 1) << c.argument;
        EXPECT_EQ(result.out.find("Sound set-up") != std::string::npos, c.menu) << c.argument << result.out;
        EXPECT_EQ(!trace_events(trace, "render").empty(), c.show_runs) << c.argument;
        if (c.menu) {
            // Text mode all along: the menu comes after the start text and before the mode set.
            EXPECT_EQ(result.out.rfind(START_OUTPUT, 0), 0u);
            EXPECT_LT(result.out.find(START_OUTPUT), result.out.find("Sound set-up"));
        }
        if (!c.show_runs) {
            EXPECT_NE(result.err.find("unknown option --c"), std::string::npos);
        }
    }
}

// A run that starts later keeps the show's text back until its start point, but not the menu, which
// waits for the person at the terminal.
TEST(S3mdemoMenu, InALaterStartTheMenuIsStillOnTheTerminal) {
    const std::string dir = make_temp_dir("s3mdemo-menu");
    write_s3mdemo_data(dir);
    const ChildResult result = run_on_terminal(
        S3MDEMO,
        {"--headless", "--data=" + dir, "--trace=" + dir + "/trace", "--start-at=tilt", "--key-at=400", "-c"},
        "\n");
    const std::vector<TraceLine> trace = read_trace(dir + "/trace");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(result.exit_status, 1) << result.err;
    EXPECT_NE(result.out.find("Sound set-up"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(START_OUTPUT), std::string::npos) << result.out; // before the start point
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().event, "phase");
    EXPECT_EQ(trace.front().value("name"), "tilt");
}

// One capture run of the whole show, for what only the pictures tell.
class S3mdemoCapture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new std::string(make_temp_dir("s3mdemo-capture"));
        *run = run_s3mdemo({"--capture=" + *dir});
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*dir);
        delete dir;
    }
    static IndexedPicture frame(long k) { return capture_frame(*dir, k); }
    // The frame scanned out right after the event: the program acts inside the tick before it.
    static IndexedPicture frame_after(const std::string& event, int index) {
        return frame(run->events(event).at(size_t(index)).tick + 1);
    }
    static bool row_is_picture(const IndexedPicture& f, int y, int p) {
        for (int x = 0; x < 320; ++x)
            if (f.at(x, y) != show_pixel(p, x, y)) return false;
        return true;
    }
    static bool row_is_colour(const IndexedPicture& f, int y, uint8_t colour) {
        for (int x = 0; x < 320; ++x)
            if (f.at(x, y) != colour) return false;
        return true;
    }
    static std::string* dir;
    static S3mRun* run;
};
std::string* S3mdemoCapture::dir = nullptr;
S3mRun* S3mdemoCapture::run = new S3mRun;

TEST_F(S3mdemoCapture, InterleavedRevealCopiesEveryRowOnce) {
    ASSERT_EQ(run->result.exit_status, 1);
    const IndexedPicture half = frame_after("reveal", 49); // after 50 steps
    ASSERT_EQ(half.width, 320);
    for (int y = 0; y < 200; ++y) {
        const bool revealed = y % 2 == 0 ? y <= 98 : y >= 101;
        EXPECT_EQ(row_is_picture(half, y, 0), revealed) << y;
    }
    const IndexedPicture done = frame_after("reveal", 99);
    for (int y = 0; y < 200; ++y) EXPECT_TRUE(row_is_picture(done, y, 0)) << y;
}

TEST_F(S3mdemoCapture, WipesRunABarOfColour15AheadOfTheNewPicture) {
    // Step r = 100 of the first wipe down (picture 1 over picture 0), of the first wipe up (2 over 1).
    const IndexedPicture down = frame_after("reveal", 100 + 100);
    for (int y = 0; y < 200; ++y) {
        if (y <= 100) {
            EXPECT_TRUE(row_is_picture(down, y, 1)) << y;
        }
        if (y == 101) {
            EXPECT_TRUE(row_is_colour(down, y, 15));
        }
        if (y >= 102) {
            EXPECT_TRUE(row_is_picture(down, y, 0)) << y;
        }
    }
    const IndexedPicture up = frame_after("reveal", 300 + 99); // r = 199 - 99 = 100
    for (int y = 0; y < 200; ++y) {
        if (y <= 98) {
            EXPECT_TRUE(row_is_picture(up, y, 1)) << y;
        }
        if (y == 99) {
            EXPECT_TRUE(row_is_colour(up, y, 15));
        }
        if (y >= 100) {
            EXPECT_TRUE(row_is_picture(up, y, 2)) << y;
        }
    }
    // The last steps draw no bar: the pictures stand whole.
    const IndexedPicture last = frame_after("reveal", 1099);
    for (int y = 0; y < 200; ++y) EXPECT_TRUE(row_is_picture(last, y, 5)) << y;
}

TEST_F(S3mdemoCapture, ShowPaletteIsTheFileDividedByFour) {
    const IndexedPicture f = frame_after("reveal", 0);
    ASSERT_GE(f.palette.size(), 768u);
    // 255, 3, 128 become 63, 0, 32, shown as 8-bit 255, 0, 130.
    EXPECT_EQ(f.palette[3], 255);
    EXPECT_EQ(f.palette[4], 0);
    EXPECT_EQ(f.palette[5], 130);
}

TEST_F(S3mdemoCapture, FirstLineLeavesABandOfColour112) {
    const IndexedPicture f = frame_after("opaque_text", 639);
    for (int y = 190; y <= 195; ++y) EXPECT_TRUE(row_is_colour(f, y, 112)) << y;
    EXPECT_FALSE(row_is_colour(f, 189, 112));
    EXPECT_FALSE(row_is_colour(f, 196, 112));
}

TEST_F(S3mdemoCapture, FirstFlightShowsTheBugOverlay) {
    const auto flight = run->renders("tex0");
    const IndexedPicture f = frame(flight.at(0).tick + 1);
    // Glyph row 2 of "B" is F8, of "U" 84: "BUG", not "DBG" (whose "D" has 84 there).
    for (int x = 0; x < 5; ++x) EXPECT_EQ(f.at(x, 2), 63) << x;
    EXPECT_EQ(f.at(8, 2), 63);
    EXPECT_EQ(f.at(13, 2), 63);
}

TEST_F(S3mdemoCapture, LastPictureIsTheLogoOnTheTextScreen) {
    expect_logo_screen(frame(last_capture_frame(*dir)));
}

TEST_F(S3mdemoCapture, TheLogoStaysForFiveSecondsOfFramesAndSilenceAsInAWindow) {
    const long last = last_capture_frame(*dir);
    const long hold = long(5 * REFRESH_HZ);
    const IndexedPicture logo = frame(last);
    expect_logo_screen(logo);
    for (long k = last - hold + 1; k < last; k += 35) EXPECT_EQ(frame(k).pixels, logo.pixels) << k;
    const WavFile wav = read_wav(*dir + "/audio.wav");
    ASSERT_EQ(wav.rate, 48000);
    EXPECT_NEAR(double(wav.frames()) / wav.rate * REFRESH_HZ, double(last + 1), 1.0);
    const size_t hold_start = wav.frames() - size_t(4.9 * wav.rate);
    EXPECT_EQ(rms(wav, hold_start, wav.frames()), 0.0);
    EXPECT_GT(rms(wav, 0, hold_start), 0.01);
}

} // namespace
