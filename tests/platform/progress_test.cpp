// The progress line of a long headless run: on a terminal it rewrites itself and is gone at the
// end; with --quiet there is none (and none when standard error is a file: the other tests' runs).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

namespace {

// Runs a program with standard error on a pseudo-terminal; what it wrote there.
std::string standard_error_on_terminal(const std::string& program,
                                       const std::vector<std::string>& arguments) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return "no terminal";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        dup2(side, 2);
        const int null_io = open("/dev/null", O_RDWR);
        dup2(null_io, 0);
        dup2(null_io, 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    std::string text;
    char buffer[4096];
    for (;;) { // until the program has gone and the terminal is drained
        pollfd ready{terminal, POLLIN, 0};
        const bool gone = waitpid(pid, nullptr, WNOHANG) == pid;
        if (poll(&ready, 1, gone ? 0 : 100) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n > 0) text.append(buffer, size_t(n));
            if (n > 0) continue;
        }
        if (gone) break;
    }
    close(terminal);
    return text;
}

struct ProgressRun {
    std::string dir = make_temp_dir("progress-test");
    ~ProgressRun() { std::filesystem::remove_all(dir); }
    std::vector<std::string> arguments(const std::string& output) const {
        return {"--headless", std::string("--data=") + DEMO_DATA_DIR, "--key-at=2500",
                output + "=" + dir + "/out"};
    }
};

TEST(ProgressLine, RewritesItselfOnATerminalAndIsClearedAtTheEnd) {
    ProgressRun run;
    std::vector<std::string> arguments = run.arguments("--capture");
    const std::string text = standard_error_on_terminal(std::string(DEMO_BIN_DIR) + "/moddemo", arguments);
    const size_t first = text.find("\rmoddemo: refresh ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(" of about ", first), std::string::npos) << text;
    EXPECT_NE(text.find("x real time", first), std::string::npos) << text;
    EXPECT_NE(text.find(" PNG", first), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text; // one line, never scrolled
    const std::string cleared = "\r\033[K";
    ASSERT_GE(text.size(), cleared.size());
    EXPECT_EQ(text.substr(text.size() - cleared.size()), cleared) << text;
}

TEST(ProgressLine, IsNotShownWithQuiet) {
    ProgressRun run;
    std::vector<std::string> arguments = run.arguments("--capture");
    arguments.push_back("--quiet");
    EXPECT_EQ(standard_error_on_terminal(std::string(DEMO_BIN_DIR) + "/moddemo", arguments), "");
}

} // namespace
