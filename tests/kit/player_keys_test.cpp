// modplay's keys on the terminal it runs from: Right and Left step one order, Space pauses, q ends;
// Ctrl+C ends with status 130 after the usual shut-down, and the terminal gets its settings back.
#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>

#include <chrono>
#include <thread>

#include "tests/kit/kit_test_support.h"
#include "tests/support/terminal.h"
#include "tests/support/trace_reader.h"

namespace {

// Runs the built modplay headless on a pseudo-terminal, once with scripted keys whose effects are
// read back from the trace, and once with a signal sent while it plays, comparing the terminal's
// settings around the run.
const std::string MODPLAY = std::string(DEMO_BIN_DIR) + "/modplay";
const std::string LIVE_MOD = std::string(DEMO_DATA_DIR) + "/live.mod";

// modplay playing live.mod in real time, its keys read from the terminal `name`; -1 if fork failed.
pid_t start_player_on(const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        const int input = open(name.c_str(), O_RDWR | O_NOCTTY);
        dup2(input, 0);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, 1);
        execl(MODPLAY.c_str(), "modplay", "--headless", "--clock=real", LIVE_MOD.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

TEST(PlayerKeys, ArrowsStepOneOrderAndQEnds) {
    const TempFolder folder;
    const std::string trace = folder.path + "/trace";
    // The keys are Right, Right, Left, Space and q, so the order goes 0, 1, 2, 1; q adds no player
    // event to the list below.
    const ChildResult result =
        run_on_terminal(MODPLAY, {"--headless", "--trace=" + trace, LIVE_MOD}, "\x1b[C\x1b[C\x1b[D q");
    EXPECT_EQ(result.exit_status, 0) << result.err;
    std::vector<std::string> actions;
    for (const TraceLine& line : trace_events(read_trace(trace), "player")) {
        std::string action = line.value("action");
        // A pause carries no order and stays a bare word.
        if (!line.value("order").empty()) action.append(" ").append(line.value("order"));
        actions.push_back(action);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"skip 1", "skip 2", "skip 1", "pause"}));
}

// Seek by 10 s, the loop toggle and the gain's steps reach the kit as typed: the position moves by the
// song's time, the song loops and comes back to its count, the gain goes up and down by 1 dB.
TEST(PlayerKeys, SeekLoopAndGainKeysActInOrder) {
    const TempFolder folder;
    const std::string trace = folder.path + "/trace";
    const ChildResult result =
        run_on_terminal(MODPLAY, {"--headless", "--trace=" + trace, LIVE_MOD}, "]][ll++-q");
    EXPECT_EQ(result.exit_status, 0) << result.err;
    std::vector<std::string> actions;
    for (const TraceLine& line : trace_events(read_trace(trace), "player"))
        actions.push_back(line.value("action") + " " + line.value("seconds") + line.value("count") +
                          line.value("decibel"));
    EXPECT_EQ(actions, (std::vector<std::string>{"seek 10", "seek 10", "seek -10", "repeats -1", "repeats 0",
                                                 "gain 1", "gain 2", "gain 1"}));
}

TEST(PlayerKeys, CtrlCEndsWithStatus130AndGivesTheTerminalBack) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string name = ptsname(terminal);
    const pid_t child = start_player_on(name);
    ASSERT_GT(child, 0); // a failed fork's -1 would make the kill below signal every process
    const int side = open(name.c_str(), O_RDWR | O_NOCTTY);
    termios before{};
    ASSERT_EQ(tcgetattr(side, &before), 0);
    // Playing, the terminal taken: typed keys are not echoed.
    termios during{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tcgetattr(side, &during) == 0 && (during.c_lflag & ECHO) != 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(during.c_lflag & ECHO, 0u);
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    termios after{};
    ASSERT_EQ(tcgetattr(side, &after), 0);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), before.c_lflag & (ECHO | ICANON));
    close(side);
    close(terminal);
}

// After Ctrl+Z the shell gives the terminal its own line mode back; after fg (SIGCONT) modplay takes
// its own mode again instead of reading echoed lines.
TEST(PlayerKeys, AfterFgTheTerminalIsInTheProgramsModeAgain) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string name = ptsname(terminal);
    const pid_t child = start_player_on(name);
    ASSERT_GT(child, 0); // a failed fork's -1 would make the kills below signal every process
    const int side = open(name.c_str(), O_RDWR | O_NOCTTY);
    const auto echo_off = [side] {
        for (int i = 0; i < 200; ++i) {
            termios mode{};
            if (tcgetattr(side, &mode) == 0 && (mode.c_lflag & ECHO) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    };
    EXPECT_TRUE(echo_off()); // playing, the terminal taken
    kill(child, SIGSTOP);
    termios line_mode{};
    tcgetattr(side, &line_mode);
    line_mode.c_lflag |= ECHO | ICANON; // what the shell leaves after a stop
    tcsetattr(side, TCSANOW, &line_mode);
    kill(child, SIGCONT);
    const bool taken_again = echo_off();
    EXPECT_TRUE(taken_again);
    kill(child, taken_again ? SIGINT : SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130);
    close(side);
    close(terminal);
}

} // namespace
