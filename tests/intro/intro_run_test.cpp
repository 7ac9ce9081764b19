// intro end to end: headless runs with the virtual clock, read through their traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/intro/intro_fixture.h"
#include "tests/support/overlay_text.h"
#include "tests/support/phase_check.h"
#include "tests/support/show_run.h"
#include "tests/support/subprocess.h"
#include "tests/support/trace_reader.h"

namespace {

const std::string INTRO = std::string(DEMO_BIN_DIR) + "/intro";

using IntroRun = ShowRun;

// Makes a fresh data folder for each run. The trace is already held in the returned value, so the
// folder can go before the caller looks at it.
IntroRun run_intro(const std::vector<std::string>& options) {
    const std::string dir = make_temp_dir("intro-run");
    write_intro_data(dir);
    IntroRun run = run_show(INTRO, dir, options);
    std::filesystem::remove_all(dir);
    return run;
}

// The run is made on the first call and kept until the process ends, so the tests share it and may
// hold TraceLine pointers taken from it. The two plain words on the command line must not change
// the run.
const IntroRun& complete_run() {
    static const IntroRun run = run_intro({"ignored", "arguments"});
    return run;
}

TEST(IntroRun, EndsInTextModeWithStatusOne) {
    const IntroRun& run = complete_run();
    EXPECT_EQ(run.result.exit_status, 1) << run.result.err;
    // Guards the size() - 2 below, which would wrap around on a shorter trace.
    ASSERT_GE(run.trace.size(), 2u);
    EXPECT_EQ(run.trace[run.trace.size() - 2].event, "mode");
    EXPECT_EQ(run.trace[run.trace.size() - 2].value("mode"), "3");
    EXPECT_EQ(run.trace.back().value("status"), "1");
}

TEST(IntroRun, PhasesInOrderWithTheirFramesAndTicks) {
    // A refresh a frame (a phase's mark may fall in the refresh of the frame before) plus the pauses:
    // 2000 ms is 140.17 refreshes, 1000 ms 70.09; the picture's three pauses and two fades.
    expect_phases(complete_run().trace, {{"scroller", "scroller", 620, 620},
                                         {"picture", "render", 0, 676},
                                         {"credits", "render", 385, 385 + 70 - 1},
                                         {"turn", "render", 64, 64 + 140 - 1},
                                         {"tilt", "render", 64, 63},
                                         {"second-tilt", "render", 64, 64 + 140},
                                         {"first-flight", "render", 1024, 1023},
                                         {"second-flight", "render", 1024, 1024},
                                         {"third-flight", "render", 1024, 1024},
                                         {"zoom", "render", 247, 247}});
}

TEST(IntroRun, ScrollerShowsSixHundredTwentyFramesOnePerRefresh) {
    const auto frames = complete_run().events("scroller");
    ASSERT_EQ(frames.size(), 620u);
    // m falls from 320 to -299, and 320 + 299 + 1 is the 620 frames.
    EXPECT_EQ(frames.front()->number("m"), 320);
    EXPECT_EQ(frames.back()->number("m"), -299);
    for (const TraceLine* f : frames) {
        // Both colours checked fit 5 plus the low six bits of m: -64 has 0 there and gives 5, 63
        // has 63 and gives 68.
        if (f->number("m") == -64) {
            EXPECT_EQ(f->number("colour"), 5);
        }
        if (f->number("m") == 63) {
            EXPECT_EQ(f->number("colour"), 68);
        }
        EXPECT_GE(f->number("row"), 25);
        EXPECT_LE(f->number("row"), 125);
    }
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i]->tick, frames[i - 1]->tick + 1);
}

TEST(IntroRun, CreditsAreWrittenAtFramesOne129_257And385) {
    const IntroRun& run = complete_run();
    int renders_in_turn = 0;
    std::vector<int> written_at;
    bool in_turn = false;
    for (const TraceLine& t : run.trace) {
        if (t.event == "credits") {
            in_turn = true;
            // The credits line is traced before its frame is rendered, so the frame it belongs to
            // is the one after those counted so far.
            written_at.push_back(renders_in_turn + 1);
        }
        // Only the credits turn renders with debug on; the turn and tilt after it use the same
        // texture with debug 0 and must not be counted.
        if (in_turn && t.event == "render" && t.value("debug") == "1") ++renders_in_turn;
    }
    // The lines are 128 frames apart, and the last is written for the final frame, 3 * 128 + 1 =
    // 385.
    EXPECT_EQ(written_at, (std::vector<int>{1, 129, 257, 385}));
    EXPECT_EQ(renders_in_turn, 385);
    const auto overlay = run.renders("tex3");
    ASSERT_FALSE(overlay.empty());
    EXPECT_EQ(overlay.front()->value("beta"), "74");
    EXPECT_EQ(overlay.front()->value("z"), "187");
    EXPECT_EQ(overlay.front()->value("y"), "-48");
}

TEST(IntroRun, TurnAndTiltsDrawTheirAnglesOnce) {
    std::vector<const TraceLine*> turn_and_tilt;
    // The credits frames also use tex3, so debug 0 picks out the 64 frames of the turn and the 64
    // of the tilt, in that order.
    for (const TraceLine* r : complete_run().renders("tex3"))
        if (r->value("debug") == "0") turn_and_tilt.push_back(r);
    ASSERT_EQ(turn_and_tilt.size(), 128u);
    for (int i = 0; i < 64; ++i) { // the turn: gamma 64 down to 1, never 0
        EXPECT_EQ(turn_and_tilt[size_t(i)]->number("gamma"), 64 - i);
        EXPECT_EQ(turn_and_tilt[size_t(i)]->number("beta"), 0);
    }
    for (int i = 0; i < 64; ++i) { // the tilt: beta 0 to 63
        EXPECT_EQ(turn_and_tilt[size_t(64 + i)]->number("gamma"), 0);
        EXPECT_EQ(turn_and_tilt[size_t(64 + i)]->number("beta"), i);
    }
    // With 256 steps to a turn, 192 is the same as -64: the second picture swings up from a
    // quarter turn before the front and stops one step short of it.
    const auto second_tilt = complete_run().renders("tex4"); // 192 to 255, never 0
    ASSERT_EQ(second_tilt.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(second_tilt[size_t(i)]->number("beta"), 192 + i);
}

TEST(IntroRun, FlightsAndZoomAdvanceOneStepPerRenderedFrame) {
    const IntroRun& run = complete_run();
    EXPECT_EQ(run.renders("tex0").size(), 1024u);
    EXPECT_EQ(run.renders("tex1").size(), 1024u);
    const auto third = run.renders("tex2");
    // tex2 serves both the third flight and the zoom, so the first 1024 frames are the flight and
    // there must be more after them.
    ASSERT_GT(third.size(), 1024u);
    // The zoom from 377: by 1 down to 200, by 2 below 200, 4 below 100, 6 below 50, 9 below 30.
    std::vector<int> expected;
    // Each test looks at z as already lowered, so their order counts: 51 goes to 50, to 48 and
    // then, being below 50, to 46. The end is tested only at the top of the loop, so 6 drops
    // through 5, 3 and 1 to -2, which is still expected as the last of 247 frames.
    for (int z = 377; z > 0;) {
        if (z < 200) z -= 1;
        if (z < 100) z -= 2;
        if (z < 50) z -= 2;
        if (z < 30) z -= 3;
        expected.push_back(z);
        z -= 1;
    }
    std::vector<int> zoom;
    for (size_t i = 1024; i < third.size(); ++i) zoom.push_back(third[i]->number("z"));
    EXPECT_EQ(zoom, expected);
    // Index 177 is the last step of one, since 377 - 177 = 200; the next z, 199, is lowered to 198
    // before it is drawn.
    EXPECT_EQ(zoom[177], 200);
    EXPECT_EQ(zoom[178], 198);
    // One frame per refresh at the default machine speed.
    for (size_t i = 1; i < third.size(); ++i) ASSERT_EQ(third[i]->tick, third[i - 1]->tick + 1) << i;
}

TEST(IntroRun, PausesTakeTheirMachineTime) {
    const IntroRun& run = complete_run();
    std::vector<int> lengths;
    for (const TraceLine* pause : run.events("pause")) {
        // 2000 ms are 140.17 refreshes, 1000 ms 70.09: the pause ends 140 (70) or 141 (71) refreshes
        // after the one it began in.
        const long refreshes = pause->tick - pause->number("began");
        const int ms = pause->number("ms");
        EXPECT_GE(refreshes, ms == 2000 ? 140 : 70);
        EXPECT_LE(refreshes, ms == 2000 ? 141 : 71);
        lengths.push_back(ms);
    }
    // In order: three pauses around the picture, then one each after the credits, the turn and the
    // second tilt.
    EXPECT_EQ(lengths, (std::vector<int>{2000, 2000, 2000, 1000, 2000, 2000}));
}

TEST(IntroRun, UnlimitedMachineSpeedTakesNoTimeIn3dPhases) {
    const IntroRun run = run_intro({"--machine-fps=0"});
    const auto flights = run.renders("tex0");
    ASSERT_EQ(flights.size(), 1024u);
    // The first flight and the end of the zoom fall in the same refresh, so three flights of 1024
    // frames and the zoom took no machine time.
    EXPECT_EQ(flights.front()->tick, run.renders("tex2").back()->tick);
    EXPECT_EQ(run.result.exit_status, 1);
}

TEST(IntroRun, KeyDuringThePauseAfterTheTurnCutsTheFlightsShort) {
    // The first pause after the credits starts right behind the last credits line, and the one
    // wanted about 70 + 64 refreshes later, after the short pause and the turn. The limit of 100
    // lies between the two.
    const auto turn_pause =
        std::find_if(complete_run().trace.begin(), complete_run().trace.end(), [](const TraceLine& t) {
            return t.event == "pause" &&
                   t.number("began") > complete_run().events("credits").back()->tick + 100;
        });
    ASSERT_NE(turn_pause, complete_run().trace.end());
    // The virtual clock makes both runs alike up to the key, so a tick from the complete run can
    // be used here. Ten refreshes in is well inside a pause of 140.
    const IntroRun run = run_intro({"--key-at=" + std::to_string(turn_pause->number("began") + 10)});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_EQ(run.renders("tex4").size(), 64u); // the tilts do not look at the keyboard
    // The key is still seen after the pause: each flight and the zoom draw one frame before they
    // stop.
    EXPECT_EQ(run.renders("tex0").size(), 1u);
    EXPECT_EQ(run.renders("tex1").size(), 1u);
    EXPECT_EQ(run.renders("tex2").size(), 2u); // one flight frame and one zoom frame
    EXPECT_EQ(run.trace.back().value("status"), "1");
}

TEST(IntroRun, KeyInTheScrollerAbortsAtOnce) {
    const IntroRun run = run_intro({"--key-at=100"});
    EXPECT_EQ(run.result.exit_status, 1);
    // Each scroller frame takes one refresh, so a key at refresh 100 leaves 100 frames. The later
    // phases draw nothing, but text mode is still set.
    EXPECT_EQ(run.events("scroller").size(), 100u);
    EXPECT_TRUE(run.renders("tex3").empty());
    EXPECT_EQ(run.trace[run.trace.size() - 2].value("mode"), "3");
}

TEST(IntroRun, MissingPaletteFileEndsInGraphicsModeWithTheMessage) {
    const std::string dir = make_temp_dir("intro-missing");
    write_intro_data(dir);
    std::filesystem::remove(dir + "/pal2.pal");
    const ChildResult result =
        run_program(INTRO, {"--headless", "--data=" + dir, "--trace=" + dir + "/trace"});
    // A complete run also ends with status 1, so it is the message that tells this failure from a
    // normal end.
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "Error Opening File\n");
    const std::string trace = read_file(dir + "/trace");
    EXPECT_EQ(trace.find("mode=3"), std::string::npos); // intro has nothing to shut down
    std::filesystem::remove_all(dir);
}

TEST(IntroRun, MissingStartPaletteIsAClearError) {
    const std::string dir = make_temp_dir("intro-empty");
    // The folder has no files at all, so the run stops at the first one it needs, the start
    // palette.
    const ChildResult result = run_program(INTRO, {"--headless", "--data=" + dir});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "Error Opening File\n");
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(IntroRun, EveryFrameReachesTheScreenAtTheDefaultMachineSpeed) {
    // The trace gives the refresh in which each frame was copied to video memory: two in one refresh
    // would mean that the first was copied over before the display showed it.
    const IntroRun& run = complete_run();
    const auto renders = run.events("render");
    // Strictly greater is enough: pauses may leave gaps between frames, but two frames must not
    // share a refresh.
    for (size_t i = 1; i < renders.size(); ++i) ASSERT_GT(renders[i]->tick, renders[i - 1]->tick) << i;
}

TEST(IntroRun, FirstFramesAfterAPauseAreCaptured) {
    const std::string dir = make_temp_dir("intro-data");
    write_intro_data(dir);
    const std::string capture = dir + "/capture";
    // run_show is called directly because run_intro deletes its folder, and the captured pictures
    // are read after the run.
    const IntroRun run = run_show(INTRO, dir, {"--capture=" + capture});
    const auto frame = [&capture](long k) {
        // The fixed part has 11 characters and a 64-bit long at most 20, so with the closing zero
        // 32 is just enough.
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06ld.png", k);
        return capture + name;
    };
    // The credits turn follows the pause after the picture: its first frame, with beta 74, is on screen.
    const auto turn = run.renders("tex3");
    ASSERT_GE(turn.size(), 2u);
    // A frame copied during refresh n is seen in the picture of refresh n + 1. From the first
    // frame to the second, beta falls by 2 and y by 1 while z grows by 3.
    EXPECT_TRUE(frame_shows_overlay(frame(turn[0]->tick + 1), "DEBUG bet:74 y:-48 z:187"));
    EXPECT_TRUE(frame_shows_overlay(frame(turn[1]->tick + 1), "DEBUG bet:72 y:-49 z:190"));
    std::filesystem::remove_all(dir);
}

} // namespace
