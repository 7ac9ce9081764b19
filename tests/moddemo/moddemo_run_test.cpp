// moddemo end to end: headless runs with the virtual clock, read through their traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/moddemo/moddemo_fixture.h"
#include "tests/support/phase_check.h"

namespace {

std::vector<int> scroller_positions(const ShowRun& run) {
    std::vector<int> m;
    for (const TraceLine* t : run.events("scroller")) m.push_back(t->number("m"));
    return m;
}

TEST(ModdemoRun, EndsInTextModeWithStatusOneAfterTheKitIsStopped) {
    const ShowRun& run = complete_moddemo_run();
    EXPECT_EQ(run.result.exit_status, 1) << run.result.err;
    EXPECT_EQ(run.result.out, "");
    EXPECT_EQ(run.result.err, "");
    const std::vector<const TraceLine*> modes = run.events("mode");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0]->value("mode"), "13h");
    EXPECT_EQ(modes[1]->value("mode"), "3");
    // Text mode first, then the music and its timer stop, and nothing after them.
    ASSERT_NE(run.before_exit(), nullptr);
    EXPECT_EQ(run.before_exit()->event, "retrace_timer");
    EXPECT_EQ(run.before_exit()->value("action"), "stop");
    EXPECT_EQ(&run.trace[run.trace.size() - 3], modes[1]);
    EXPECT_EQ(run.trace.back().value("status"), "1");
}

TEST(ModdemoRun, ScrollerDrawsSixHundredTwentyFramesOnePerTick) {
    const std::vector<const TraceLine*> frames = complete_moddemo_run().events("scroller");
    ASSERT_EQ(frames.size(), 620u);
    EXPECT_EQ(frames.front()->number("m"), 320);
    EXPECT_EQ(frames.back()->number("m"), -299);
    for (const TraceLine* f : frames) {
        const int m = f->number("m");
        if (m == 0) { // the first copy at the bottom of its triangle wave, the second at the top
            EXPECT_EQ(f->number("colour"), 37);
            EXPECT_EQ(f->number("second_colour"), 5);
            EXPECT_EQ(f->number("row"), 75);
        }
        EXPECT_GE(f->number("colour"), 5);
        EXPECT_LE(f->number("colour"), 37);
    }
    for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i]->tick, frames[i - 1]->tick + 1) << i;
}

TEST(ModdemoRun, ScrollerAtSpeedTwoDrawsThreeHundredTen) {
    const std::vector<int> m = scroller_positions(run_moddemo({"2", "--key-at=1000"}));
    ASSERT_EQ(m.size(), 310u);
    EXPECT_EQ(m.front(), 320);
    EXPECT_EQ(m[1], 318);
    EXPECT_EQ(m.back(), -298);
}

// The one argument gives the speed factor; the scroller's first step shows it.
struct SpeedCase {
    std::vector<std::string> arguments;
    int first_step; // 0: refused
};

TEST(ModdemoRun, ArgumentGivesTheSpeedOrIsRefused) {
    const std::vector<SpeedCase> cases = {
        {{}, 1},    {{"2"}, 2},  {{"65537"}, 1}, {{" +3 frames"}, 3}, {{"7", "9"}, 1},
        {{"0"}, 0}, {{"-3"}, 0}, {{"abc"}, 0},   {{"2147483648"}, 0}, // beyond the long's range: its largest
                                                                      // value, whose low 16 bits are -1
    };
    for (const SpeedCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--key-at=3");
        const ShowRun run = run_moddemo(arguments);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(run.result.exit_status, 1) << label;
        const std::vector<int> m = scroller_positions(run);
        if (c.first_step == 0) {
            EXPECT_TRUE(m.empty()) << label;
            EXPECT_TRUE(run.events("mode").empty()) << label; // refused before anything else
            EXPECT_NE(run.result.err.find("usage: moddemo [SPEED]"), std::string::npos) << label;
            EXPECT_EQ(run.result.err.find('\n'), run.result.err.size() - 1) << label; // one line
        } else {
            ASSERT_GE(m.size(), 2u) << label;
            EXPECT_EQ(m[0] - m[1], c.first_step) << label;
        }
    }
}

TEST(ModdemoRun, CreditsTurnWritesItsBlocksAtEachVisitOf74) {
    const ShowRun& run = complete_moddemo_run();
    const std::vector<const TraceLine*> turn = run.renders("tex5");
    ASSERT_EQ(turn.size(), 1281u);
    std::vector<int> at_74;
    for (size_t i = 0; i < turn.size(); ++i)
        if (turn[i]->number("beta") == 74) at_74.push_back(int(i) + 1);
    EXPECT_EQ(at_74, (std::vector<int>{1, 257, 513, 769, 1025, 1281}));
    EXPECT_EQ(turn.front()->number("z"), 187);
    EXPECT_EQ(turn.front()->number("y"), -48);
    EXPECT_EQ(turn.front()->value("debug"), "1");
    std::vector<int> blocks;
    for (const TraceLine* b : run.events("credits")) blocks.push_back(b->number("block"));
    EXPECT_EQ(blocks, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ModdemoRun, PhasesDrawTheirFramesAtSpeedOne) {
    const ShowRun& run = complete_moddemo_run();
    // A paced phase lasts a tick a frame plus its waits: the pause and the turn 70, the second tilt
    // 140, the picture three holds of 140 and two fades; the unpaced flights and the zoom one refresh
    // a frame at the default machine speed. The end lasts until the exit line.
    expect_phases(run.trace, {{"scroller", "scroller", 620, 619},
                              {"picture", "render", 0, 673},
                              {"credits", "render", 1281, 1281},
                              {"pause", "render", 0, 71},
                              {"turn", "render", 65, 65 + 70},
                              {"tilt", "render", 64, 64},
                              {"second-tilt", "render", 64, 64 + 140},
                              {"first-flight", "render", 1024, 1024},
                              {"second-flight", "render", 1024, 1024},
                              {"third-flight", "render", 1024, 1024},
                              {"zoom", "render", 138, 138},
                              {"end", "render", 1, 71}});
    const std::vector<TracedPhase> phases = traced_phases(run.trace);
    ASSERT_EQ(phases.size(), 12u);
    const auto turn = phases[4].events("render"), second_tilt = phases[6].events("render");
    EXPECT_EQ(turn.front()->number("gamma"), 64);
    EXPECT_EQ(turn.back()->number("gamma"), 0);
    EXPECT_EQ(second_tilt.front()->number("beta"), 192);
    EXPECT_EQ(second_tilt.back()->number("beta"), 255);
    // The first flight shows the overlay; the speed follows the ticks inside it only.
    EXPECT_EQ(phases[7].events("render").front()->value("debug"), "1");
    EXPECT_EQ(phases[8].events("render").front()->value("debug"), "0");
    EXPECT_EQ(phases[9].events("render").back()->number("z"), 377);
    EXPECT_EQ(phases[10].events("render").back()->number("z"), 1); // the zoom's last frame leaves -1
    EXPECT_EQ(phases[11].events("render").back()->number("z"), 5); // the closing frame
    const std::map<std::string, std::string> records = {
        {"credits", "tex5"},      {"turn", "tex3"},         {"tilt", "tex3"},
        {"second-tilt", "tex4"},  {"first-flight", "tex0"}, {"second-flight", "tex1"},
        {"third-flight", "tex2"}, {"zoom", "tex2"},         {"end", "tex2"}};
    for (const TracedPhase& phase : phases)
        for (const TraceLine* r : phase.events("render"))
            ASSERT_EQ(r->value("record"), records.at(phase.name));
}

TEST(ModdemoRun, PhasesAtSpeedTwo) {
    const ShowRun run = run_moddemo({"2"});
    EXPECT_EQ(run.result.exit_status, 1);
    const std::vector<TracedPhase> phases = traced_phases(run.trace);
    ASSERT_EQ(phases.size(), 12u);
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"credits", 1281},        {"turn", 33},           {"tilt", 32},
        {"second-tilt", 32},      {"first-flight", 1024}, {"second-flight", 4 * 128},
        {"third-flight", 4 * 128}};
    for (const auto& [name, frames] : expected) {
        const std::string& phase = name; // clang before version 16 cannot capture a structured binding
        const auto found = std::find_if(phases.begin(), phases.end(),
                                        [&phase](const TracedPhase& p) { return p.name == phase; });
        ASSERT_NE(found, phases.end()) << name;
        EXPECT_EQ(found->events("render").size(), frames) << name;
    }
    EXPECT_EQ(phases[7].events("render").front()->value("speed"), "1"); // the ticks, not the argument
    EXPECT_EQ(phases[8].events("render").front()->value("speed"), "2"); // given back after the flight
    EXPECT_GE(phases[10].events("render").size(), 1u);
}

TEST(ModdemoRun, EveryFrameReachesTheScreenAtTheDefaultMachineSpeed) {
    // The trace gives the refresh in which each frame was copied to video memory: two frames in one
    // refresh would mean the first was copied over before the display showed it.
    const ShowRun& run = complete_moddemo_run();
    const TraceLine* previous = nullptr;
    for (const TraceLine* r : run.events("render")) {
        if (previous) {
            ASSERT_GT(r->tick, previous->tick) << r->detail;
        }
        previous = r;
    }
}

TEST(ModdemoRun, UnlimitedMachineSpeedRunsTheUnpacedPhasesInNoTime) {
    const ShowRun run = run_moddemo({"--machine-fps=0"});
    EXPECT_EQ(run.result.exit_status, 1);
    const std::vector<TracedPhase> phases = traced_phases(run.trace);
    ASSERT_EQ(phases.size(), 12u);
    // The second and third flight and the zoom take no time; the end's frame comes in the same tick.
    EXPECT_EQ(phases[8].first_tick, phases[11].events("render").back()->tick);
    for (size_t k : {8u, 9u, 10u}) EXPECT_EQ(phases[k].ticks, 0) << phases[k].name;
    EXPECT_EQ(phases[7].events("render").size(), 1024u); // the first flight keeps its pace
    EXPECT_EQ(phases[7].ticks, 1024);
}

TEST(ModdemoRun, KeyDuringTheSecondFlightLetsEachLaterPhaseDrawOneFrame) {
    const std::vector<TracedPhase> phases = traced_phases(complete_moddemo_run().trace);
    ASSERT_EQ(phases.size(), 12u);
    const long key_at = phases[8].events("render")[500]->tick;
    const ShowRun run = run_moddemo({"--key-at=" + std::to_string(key_at)});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_LT(run.renders("tex1").size(), 1024u);
    const std::vector<const TraceLine*> last = run.renders("tex2");
    ASSERT_EQ(last.size(), 3u); // one third-flight frame, one zoom frame, the closing frame
    EXPECT_EQ(last[0]->number("z"), 378);
    EXPECT_EQ(last[2]->number("z"), 5);
    // The wait after the closing frame ends the program at its first tick.
    const std::vector<const TraceLine*> modes = run.events("mode");
    EXPECT_EQ(modes.back()->value("mode"), "3");
    EXPECT_LE(modes.back()->tick - last[2]->tick, 1);
}

TEST(ModdemoRun, KeyInTheScrollerEndsAtOnce) {
    const ShowRun run = run_moddemo({"--key-at=100"});
    EXPECT_EQ(run.result.exit_status, 1);
    const std::vector<const TraceLine*> frames = run.events("scroller");
    ASSERT_FALSE(frames.empty());
    EXPECT_LE(frames.back()->tick, 100);
    EXPECT_TRUE(run.events("render").empty());
    EXPECT_EQ(run.events("mode").back()->value("mode"), "3");
    EXPECT_EQ(run.before_exit()->value("action"), "stop");
}

TEST(ModdemoRun, KeyInAWaitEndsAtTheNextTick) {
    const std::vector<const TraceLine*> waits = complete_moddemo_run().events("wait");
    ASSERT_GE(waits.size(), 4u);
    const long key_at = waits[3]->tick + 20; // the pause after the credits turn
    const ShowRun run = run_moddemo({"--key-at=" + std::to_string(key_at)});
    EXPECT_EQ(run.result.exit_status, 1);
    EXPECT_TRUE(run.renders("tex3").empty());
    EXPECT_LE(run.events("mode").back()->tick - key_at, 1);
}

} // namespace
